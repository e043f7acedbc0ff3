/*
 * Runs the headless game as a separate process and judges it by its exit code, its two output
 * streams and the files it leaves. The fixture gives a test its own temporary folder, starts the
 * runner with the test's arguments and removes the folder afterwards. Scripts are written into
 * that folder first, then passed by path. The tests expect exit code 0 for success, 1 for a usage
 * error, 2 for a script error and 7 for an unusable assets folder, so a change of those codes has
 * to be made here too.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "child_process.h"
#include "engine/Image.h"

namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

// Owns a temporary folder for the length of one test, so runs cannot meet each other's files.
class HeadlessRunner : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "brimwell-headless-test-XXXXXX").string();
        // mkdtemp replaces the X's in the string itself, so it needs a writable buffer, and the
        // folder's real name is known only after the call. A failure here skips the test body.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_folder = pattern;
    }
    void TearDown() override {
        // The error code keeps a failed removal from throwing. TearDown also runs when SetUp
        // failed; m_folder is empty then and nothing is removed.
        std::error_code ignored;
        fs::remove_all(m_folder, ignored);
    }
    // Takes the arguments without the program, which is put in front here. `args` is a copy, so a
    // caller's list stays as it was.
    app_test::RunResult run(std::vector<std::string> args, std::chrono::milliseconds limit = 300s) {
        args.insert(args.begin(), BRIMWELL_HEADLESS_RUNNER);
        return app_test::runProgram(args, limit);
    }
    // `name` must be relative: joining an absolute path would replace the folder instead of
    // extending it.
    std::string path(const std::string& name) const { return (m_folder / name).string(); }
    // The second word of every line of `script` that starts with `command`.
    static std::vector<std::string> filesOf(const std::string& script, const std::string& command) {
        std::ifstream in(script);
        std::vector<std::string> files;
        for (std::string line; std::getline(in, line);) {
            std::istringstream words(line);
            std::string first, second;
            // A line of one word fails the second read and is skipped, and words after the second
            // are ignored. "shot a.png" gives "a.png"; "# shot a.png" gives nothing, as its first
            // word is "#".
            if (words >> first >> second && first == command) files.push_back(second);
        }
        return files;
    }

    fs::path m_folder;
};

TEST_F(HeadlessRunner, TheTourWritesItsScreenshotsAndDumps) {
    app_test::RunResult result =
        run({"--script", BRIMWELL_TOUR_SCRIPT, "--out", path("out"), "--writable", path("writable")});
    // Fatal, because the file checks below would otherwise bury the runner's own error message
    // under missing files.
    ASSERT_EQ(result.exitCode, 0) << result.err;
    std::vector<std::string> shots = filesOf(BRIMWELL_TOUR_SCRIPT, "shot");
    // A script that could not be opened also gives an empty list, and the loop below would then
    // pass without checking a picture.
    ASSERT_FALSE(shots.empty());
    for (const std::string& shot : shots) {
        std::optional<engine::Image> picture = engine::Image::loadPng(path("out/" + shot));
        ASSERT_TRUE(picture) << shot;
        // No --frame was given, so this is the default size.
        EXPECT_EQ(picture->width(), 768);
        EXPECT_EQ(picture->height(), 1024);
    }
    for (const std::string& dump : filesOf(BRIMWELL_TOUR_SCRIPT, "dump")) {
        std::ifstream in(path("out/" + dump));
        std::string first;
        ASSERT_TRUE(std::getline(in, first)) << dump;
        // rfind from position 0 can match at the very start alone, which makes this a test for a
        // prefix.
        EXPECT_EQ(first.rfind("Scene", 0), 0u) << first;
    }
    EXPECT_NE(result.out.find(fs::absolute(path("out")).string()), std::string::npos) << result.out;
}

// The whole game, every screen it wanders into, drawn now and then.
TEST_F(HeadlessRunner, TwoThousandMonkeyActionsEndCleanly) {
    // The fixed seed keeps the run repeatable. Frames of 192x256 have a sixteenth of the default's
    // pixels, which keeps the drawing cheap.
    app_test::RunResult result = run({"--monkey", "2000", "--seed", "7", "--draw-every", "240", "--frame",
                                      "192x256", "--out", path("out")});
    ASSERT_EQ(result.exitCode, 0) << result.out << result.err;
    EXPECT_NE(result.out.find("monkey: 2000 actions (seed 7)"), std::string::npos) << result.out;
    // It got past the title screen.
    EXPECT_NE(result.out.find("LevelScreen"), std::string::npos) << result.out;
}

TEST_F(HeadlessRunner, AScriptErrorNamesTheLine) {
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // the runner opens it. Its second line is a tap without a Y.
    std::ofstream(path("bad.txt")) << "wait 0.1\ntap 1\n";
    app_test::RunResult result = run({"--script", path("bad.txt"), "--out", path("out")});
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_NE(result.err.find("line 2: tap X Y"), std::string::npos) << result.err;
}

TEST_F(HeadlessRunner, WithoutAScriptOrTheMonkeyItShowsHowToUseIt) {
    // In turn: nothing to do, a count that is no number, an option without its value, an unknown
    // option, levels outside the range, a level without the monkey, and a negative interval.
    for (const std::vector<std::string>& args :
         std::vector<std::vector<std::string>>{{},
                                               {"--monkey", "ten"},
                                               {"--script"},
                                               {"--colour", "red", "--monkey", "1"},
                                               {"--monkey", "1", "--level", "5"},
                                               {"--monkey", "1", "--level", "0"},
                                               {"--script", "x.txt", "--level", "2"},
                                               {"--monkey", "1", "--draw-every", "-3"}}) {
        app_test::RunResult result = run(args);
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_NE(result.err.find("usage: brimwell-headless"), std::string::npos) << result.err;
    }
}

// Every number an option takes is used as written or refused: none wraps, none reads as 0,
// none is quietly ignored.
TEST_F(HeadlessRunner, ANumberOutOfItsRangeIsAUsageError) {
    // Twenty digits, more than an unsigned 64-bit integer holds, so a parser that ignores overflow
    // would be caught.
    const std::string huge = "99999999999999999999";
    // 4294967297 is 2^32 + 1 and would become seed 1 if it wrapped. 1000000001 and 8193 lie one
    // above their limits. Where the full message is checked once, the later cases need just its
    // beginning.
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"--monkey", "1", "--seed", huge}, "--seed wants a whole number from 0 to 4294967295"},
        {{"--monkey", "1", "--seed", "4294967297"}, "--seed wants"},
        {{"--monkey", "1", "--seed", "-1"}, "--seed wants"},
        {{"--monkey", huge}, "--monkey wants a whole number from 0 to 1000000000"},
        {{"--monkey", "1000000001"}, "--monkey wants"},
        {{"--monkey", "1", "--max-nodes", huge}, "--max-nodes wants"},
        {{"--monkey", "1", "--draw-every", huge}, "--draw-every wants"},
        {{"--monkey", "1", "--max-growth", huge}, "--max-growth wants a whole number from 0 to 1000000"},
        {{"--monkey", "1", "--level", huge}, "--level wants"},
        {{"--monkey", "1", "--frame", "8193x100"}, "--frame wants WIDTHxHEIGHT, each from 1 to 8192"},
        {{"--monkey", "1", "--frame", "100x" + huge}, "--frame wants"},
        {{"--monkey", "1", "--frame", "0x100"}, "--frame wants"},
        {{"--monkey", "1", "--frame", "100x100x2"}, "--frame wants"}};
    // Both the specific message and the usage text must appear on the error stream.
    for (const auto& [args, error] : cases) {
        app_test::RunResult result = run(args);
        EXPECT_EQ(result.exitCode, 1) << args.back();
        EXPECT_NE(result.err.find(error), std::string::npos) << result.err;
        EXPECT_NE(result.err.find("usage: brimwell-headless"), std::string::npos) << result.err;
    }
}

TEST_F(HeadlessRunner, TheLargestSeedIsUsedAsWritten) {
    app_test::RunResult result = run({"--monkey", "1", "--seed", "4294967295", "--out", path("out")});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    // 4294967295 is 2^32 - 1; passed through a signed 32-bit integer it would be reported as -1.
    EXPECT_NE(result.out.find("monkey: 1 actions (seed 4294967295)"), std::string::npos) << result.out;
}

TEST_F(HeadlessRunner, AWaitOfMoreFramesThanAnIntIsAScriptError) {
    // At 60 frames a second 1e9 seconds are 6e10 frames, far above the 2147483647 an int holds.
    // The valid first line makes sure the right line is named.
    std::ofstream(path("long.txt")) << "wait 0.1\nwait 1e9\n";
    app_test::RunResult result = run({"--script", path("long.txt"), "--out", path("out")});
    EXPECT_EQ(result.exitCode, 2) << result.err;
    EXPECT_NE(result.err.find("line 2: wait SECONDS (from 0 to 86400)"), std::string::npos) << result.err;
}

// A shot or dump is written over a regular file or under a new name only; a link, a pipe or a
// folder at its name is an error naming the path, and stays as it was.
TEST_F(HeadlessRunner, AShotOrDumpLeavesWhatIsNotARegularFileAlone) {
    fs::create_directories(path("out"));
    std::ofstream(path("victim.png")) << "keep me";
    // Writing through this link would overwrite the victim while the link itself stayed in place,
    // so the victim's text is checked at the end too.
    fs::create_symlink(path("victim.png"), path("out/link.png"));
    fs::create_symlink("/dev/null", path("out/null.txt"));
    // Opening a pipe for writing blocks while it has no reader, so a runner that simply opened it
    // would hang; hence the shorter limit on the run below.
    ASSERT_EQ(::mkfifo(path("out/pipe.txt").c_str(), 0600), 0);
    fs::create_directory(path("out/folder.png"));
    const std::vector<std::pair<std::string, fs::file_type>> cases = {
        {"shot link.png", fs::file_type::symlink},
        {"dump null.txt", fs::file_type::symlink},
        {"dump pipe.txt", fs::file_type::fifo},
        {"shot folder.png", fs::file_type::directory}};
    for (const auto& [line, stays] : cases) {
        // "shot " and "dump " are both five characters long, so the rest is the file name.
        std::string file = line.substr(5);
        std::ofstream(path("odd.txt")) << "wait 0.1\n" << line << "\n";
        app_test::RunResult result = run({"--script", path("odd.txt"), "--out", path("out")}, 120s);
        EXPECT_EQ(result.exitCode, 2) << line << result.err;
        EXPECT_NE(result.err.find("line 2: cannot write " + path("out/" + file)), std::string::npos)
            << result.err;
        // symlink_status looks at the link itself. status would follow it and report the type of
        // what it points to.
        EXPECT_EQ(fs::symlink_status(path("out/" + file)).type(), stays) << line;
    }
    std::ifstream victim(path("victim.png"));
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(victim), {}), "keep me");
}

// A missing or empty assets folder would boot to a black screen; both runners refuse it with
// its own exit code, before anything is made.
TEST_F(HeadlessRunner, AMissingOrEmptyAssetsFolderIsItsOwnError) {
    fs::create_directories(path("empty"));
    // With "missing", which is not created at all, this makes three kinds of unusable folder.
    std::ofstream(path("file")) << "not a folder";
    std::vector<std::string> runners = {BRIMWELL_HEADLESS_RUNNER};
#ifdef BRIMWELL_DESKTOP_RUNNER
    // The desktop runner joins the list just in builds that define its path.
    runners.push_back(BRIMWELL_DESKTOP_RUNNER);
#endif
    for (const std::string& runner : runners)
        for (const char* folder : {"missing", "empty", "file"}) {
            std::vector<std::string> args = {runner, "--assets", path(folder), "--writable",
                                             path("writable")};
            // The headless runner needs something to do; without it the arguments would be refused
            // with exit code 1 before telling anything about the assets.
            if (runner == BRIMWELL_HEADLESS_RUNNER) args.insert(args.end(), {"--monkey", "1"});
            app_test::RunResult result = app_test::runProgram(args, 60s);
            EXPECT_EQ(result.exitCode, 7) << runner << " " << folder << result.err;
            EXPECT_NE(result.err.find("the assets folder " + path(folder) + " is missing or empty"),
                      std::string::npos)
                << result.err;
            // The refusal has to come before the writable folder is created.
            EXPECT_FALSE(fs::exists(path("writable"))) << runner;
        }
}

TEST_F(HeadlessRunner, HelpPrintsTheUsageAndSucceeds) {
    std::vector<std::string> runners = {BRIMWELL_HEADLESS_RUNNER};
#ifdef BRIMWELL_DESKTOP_RUNNER
    runners.push_back(BRIMWELL_DESKTOP_RUNNER);
#endif
    for (const std::string& runner : runners)
        for (const char* help : {"--help", "-h"}) {
            app_test::RunResult result = app_test::runProgram({runner, help}, 60s);
            // Help that was asked for goes to standard output with code 0, unlike the usage text
            // after a mistake, which goes to the error stream with code 1.
            EXPECT_EQ(result.exitCode, 0) << runner << " " << help << result.err;
            EXPECT_NE(result.out.find("usage: brimwell"), std::string::npos) << runner << " " << help;
            EXPECT_NE(result.out.find("--writable DIR"), std::string::npos) << runner << " " << help;
        }
}

TEST_F(HeadlessRunner, TheMonkeyStaysInItsLevelAndDrawsAsItGoes) {
    app_test::RunResult result =
        run({"--monkey", "60", "--level", "3", "--seed", "4", "--draw-every", "10", "--frame", "192x256"});
    ASSERT_EQ(result.exitCode, 0) << result.out << result.err;
    // Screens first seen after each action: the level alone, however often it was left.
    EXPECT_NE(result.out.find("screens: MakeUpView\n"), std::string::npos) << result.out;
    // The newline in the text checked above ends the list of screens right after the level's own,
    // so a second screen in it would fail that check.
    EXPECT_NE(result.out.find("returns into level 3"), std::string::npos) << result.out;
}

TEST_F(HeadlessRunner, TheDefaultWritableFolderIsFreshAndRemovedAfterwards) {
    app_test::RunResult result = run({"--monkey", "5", "--out", path("out")});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    std::string marker = "writable folder: ";
    std::size_t at = result.out.find(marker);
    // Must be fatal: adding to npos wraps round, and the code below would cut a name from an
    // unrelated place.
    ASSERT_NE(at, std::string::npos) << result.out;
    std::string folder = result.out.substr(at + marker.size());
    // The path ends at the first blank or line end. If neither follows, find_first_of gives npos
    // and the rest is kept.
    folder = folder.substr(0, folder.find_first_of(" \n"));
    EXPECT_FALSE(fs::exists(folder)) << folder;
}

} // namespace
