/*
 * Checks how lines of a session script become commands, and how waiting times become frame counts.
 * Two tables drive the single-line tests: one pairs lines with the command they must give, the
 * other pairs lines with a piece of the error they must give. A line has three outcomes, a
 * command, an error, or neither for a blank or a comment. Limits are tried from both sides, so a
 * changed limit needs a change in both tables.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "app/ScriptCommand.h"
#include "app/Session.h"

namespace {

using app::ScriptCommand;
using Kind = ScriptCommand::Kind;

// One line and the command it should give. Parts a command does not use are expected at their
// defaults: points at 0, 0, one step and no time.
struct GoodLine {
    const char* name;
    std::string line;
    Kind kind;
    engine::Point at;
    engine::Point to;
    int steps;
    float seconds;
};

class ScriptLineReads : public ::testing::TestWithParam<GoodLine> {};

TEST_P(ScriptLineReads, AsItSays) {
    const GoodLine& want = GetParam();
    app::ScriptLine read = app::parseScriptLine(want.line);
    ASSERT_TRUE(read.error.empty()) << read.error;
    // Fatal, since the checks below look into the command.
    ASSERT_TRUE(read.command);
    EXPECT_EQ(read.command->kind, want.kind);
    EXPECT_EQ(read.command->at, want.at);
    EXPECT_EQ(read.command->to, want.to);
    EXPECT_EQ(read.command->steps, want.steps);
    // An exact comparison, which works because the times in the table (0, 0.5 and 86400) have
    // exact float values.
    EXPECT_EQ(read.command->duration.count(), want.seconds);
}

// The limits themselves are allowed: a wait of 86400, coordinates of -10000 and 10000, and 10000
// steps. A trailing carriage return counts as blank, so scripts with Windows line ends can be
// read.
INSTANTIATE_TEST_SUITE_P(
    Lines, ScriptLineReads,
    ::testing::Values(
        GoodLine{"Wait", "wait 0.5", Kind::Wait, {}, {}, 1, 0.5f},
        GoodLine{"WaitOfADay", "wait 86400", Kind::Wait, {}, {}, 1, 86400},
        GoodLine{"WaitOfNothing", "wait 0", Kind::Wait, {}, {}, 1, 0},
        GoodLine{"TapWithBlanksAndAComment", "  tap\t1 2 # there", Kind::Tap, {1, 2}, {}, 1, 0},
        GoodLine{"TapAtTheFarCorners", "tap -10000 10000", Kind::Tap, {-10000, 10000}, {}, 1, 0},
        GoodLine{"Drag", "drag 0 0 30 60 3", Kind::Drag, {0, 0}, {30, 60}, 3, 0},
        GoodLine{"DragOfTheMostSteps", "drag 0 0 1 1 10000", Kind::Drag, {0, 0}, {1, 1}, 10000, 0},
        GoodLine{"MoveOfOneStep", "move 1 2", Kind::Move, {1, 2}, {}, 1, 0},
        GoodLine{"DownFromAWindowsLine", "down 5 6\r", Kind::Down, {5, 6}, {}, 1, 0},
        GoodLine{"UpFromAWindowsLine", "up\r", Kind::Up, {}, {}, 1, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// A line to refuse and a piece of the message it must give; the message is searched, not compared
// whole.
struct BadLine {
    const char* name;
    // A string with its own length, because two cases hold a NUL. "shot a\0b.png" is built with
    // length 12; as a plain C string it would end after "shot a" and the NUL would not reach the
    // parser.
    std::string line;
    const char* error;
};

class ScriptLineRefuses : public ::testing::TestWithParam<BadLine> {};

TEST_P(ScriptLineRefuses, SayingWhatTheLineShouldBe) {
    app::ScriptLine read = app::parseScriptLine(GetParam().line);
    // A refused line must not also hand out a half-read command.
    EXPECT_FALSE(read.command);
    EXPECT_NE(read.error.find(GetParam().error), std::string::npos) << read.error;
}

// Every number is bounded: a wait that would overflow a frame count, a touch no screen has, a
// step count beyond an int, a file name a NUL would cut short.
INSTANTIATE_TEST_SUITE_P(
    Lines, ScriptLineRefuses,
    ::testing::Values(BadLine{"WaitBeyondADay", "wait 86400.01", "wait SECONDS (from 0 to 86400)"},
                      BadLine{"WaitOfMoreFramesThanAnInt", "wait 4e7", "wait SECONDS"},
                      BadLine{"WaitBeyondAFloat", "wait 1e39", "wait SECONDS"},
                      BadLine{"WaitForEver", "wait inf", "wait SECONDS"},
                      BadLine{"TapFarOff", "tap 10000.5 0", "tap X Y (X and Y from -10000 to 10000)"},
                      BadLine{"DownFarOff", "down 0 -1e20", "down X Y"},
                      BadLine{"DragEndFarOff", "drag 0 0 1e6 0 3", "drag X1 Y1 X2 Y2 STEPS"},
                      BadLine{"DragOfTooManySteps", "drag 0 0 1 1 10001", "STEPS from 1 to 10000"},
                      BadLine{"DragStepsBeyondAnInt", "drag 0 0 1 1 99999999999", "STEPS from 1 to 10000"},
                      BadLine{"DragOfNegativeSteps", "drag 0 0 1 1 -3", "STEPS"},
                      BadLine{"MoveOfTooManySteps", "move 2 2 10001", "move X Y [STEPS]"},
                      BadLine{"MoveFarOff", "move nan 2", "move X Y [STEPS]"},
                      BadLine{"ShotNameWithANul", std::string("shot a\0b.png", 12), "shot FILE.png"},
                      BadLine{"DumpNameWithANul", std::string("dump \0", 6), "dump FILE"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ScriptLine, ABlankOrCommentLineIsNoCommandAndNoError) {
    // The lone "\r" is what an empty line of a Windows file leaves once it is split at "\n".
    for (const char* line : {"", "   ", "# a note", "\t# tap 1 2", "\r"}) {
        app::ScriptLine read = app::parseScriptLine(line);
        EXPECT_FALSE(read.command) << line;
        EXPECT_TRUE(read.error.empty()) << line << ": " << read.error;
    }
}

TEST(Script, StopsAtTheFirstBadLineNamingItAndKeepsTheCommandsBefore) {
    std::string error;
    std::vector<ScriptCommand> commands =
        app::parseScript("wait 1\n\n# note\ntap 1 2\nwait 1e9\ntap 3 4\n", &error);
    EXPECT_EQ(error, "line 5: wait SECONDS (from 0 to 86400)");
    // The two commands are the first wait and the tap; the good line after the error is not read
    // into the list.
    ASSERT_EQ(commands.size(), 2u);
    EXPECT_EQ(commands[1].kind, Kind::Tap);
}

TEST(FramesCovering, WholeFramesAtLeastOneForAnyPositiveTimeAndNeverBeyondADay) {
    const engine::Seconds frame = app::Session::kFrame;
    // A day at 60 frames a second is 86400 * 60 = 5184000 frames, well within an int.
    const int day = int(app::kMaxWaitSeconds) * 60;
    struct Case {
        float seconds;
        int frames;
    };
    // Part of a frame counts as a whole one, so 0.01 s, less than 1/60 s, gives 1. Half a second
    // must still give 30, not a 31st frame from rounding. Zero, negative times and NaN give 0, and
    // longer times, infinity included, stop at a day.
    const Case cases[] = {{0.5f, 30},
                          {1, 60},
                          {0.01f, 1},
                          {1e-9f, 1},
                          {0, 0},
                          {-1, 0},
                          {std::nanf(""), 0},
                          {86400, day},
                          {1e30f, day},
                          {std::numeric_limits<float>::infinity(), day}};
    for (const Case& c : cases)
        EXPECT_EQ(app::framesCovering(engine::Seconds(c.seconds), frame), c.frames) << c.seconds;
}

} // namespace
