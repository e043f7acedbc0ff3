/*
 * Tests the monkey that plays the game by itself, the parsing of numbers in picture names and the
 * headless runner. The fixture tests launch the game inside the test process, play one session
 * through play with a fixed seed and judge its report. The runner test starts the built program
 * through runProgram instead and sees only its exit code and printed text.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "app/MonkeyGuide.h"
#include "app/SceneQuery.h"
#include "app/Session.h"
#include "child_process.h"
#include "game_harness/GameTest.h"

namespace {

using namespace std::chrono_literals;

class DeepMonkeyTest : public game_harness::GameTest {
  protected:
    // Session and monkey live only for this call, so whatever a test wants from them must leave
    // through the report or the two optional pointers. Both pointers are filled after run(), when
    // the depth record and the count of leaves are final. The game must have been launched before.
    app::Session::MonkeyReport play(int level, int actions, int guidedPercent, int leaveEvery,
                                    std::vector<std::string>* missing = nullptr, int* leaves = nullptr) {
        app::Session session(writableFolder());
        app::DeepMonkeyOptions options;
        options.actions = actions;
        options.seed = 11;
        options.level = level;
        options.guidedPercent = guidedPercent;
        options.leaveEvery = leaveEvery;
        app::DeepMonkey monkey(session, options);
        app::Session::MonkeyReport report = monkey.run();
        if (missing) *missing = monkey.depth().missing(level);
        if (leaves) *leaves = monkey.leaves();
        return report;
    }
};

TEST_F(DeepMonkeyTest, AStayingMonkeyKeepsOffTheWaysOutThatThePlainOneKeepsTaking) {
    ASSERT_TRUE(launch());
    app::Session session(writableFolder());
    app::Session::MonkeyReport plain = session.monkey(200, 11, 5000, 3);
    ASSERT_FALSE(plain.lostLevel);
    // This is the baseline: the plain session has to show that the level can be left and entered
    // again, or the zero returns expected below would prove nothing.
    EXPECT_GT(plain.levelReturns, 10); // key releases and the level button leave

    app::Session::MonkeyReport staying = play(3, 200, 0, 0);
    // A session that did nothing would also report no returns, so the number of actions and the
    // holds are checked too.
    EXPECT_EQ(staying.actions, 200);
    EXPECT_FALSE(staying.lostLevel);
    EXPECT_EQ(staying.levelReturns, 0);
    EXPECT_GT(staying.holds, 0);
}

TEST_F(DeepMonkeyTest, LeavingOnPurposeIsFollowedByTheWayBackIn) {
    ASSERT_TRUE(launch());
    int leaves = 0;
    app::Session::MonkeyReport report = play(4, 60, 0, 5, nullptr, &leaves);
    EXPECT_FALSE(report.lostLevel);
    // Sixty actions hold twelve stretches of five, so asking for more than 3 leaves plenty of
    // room.
    EXPECT_GT(leaves, 3);
    // Every exit is taken back; a leave during the toolbar's opening lock may change nothing.
    EXPECT_GT(report.levelReturns, 0);
    // More returns than leaves would mean that the monkey also got out without intending to.
    EXPECT_LE(report.levelReturns, leaves);
}

TEST_F(DeepMonkeyTest, GuidedMakeupReachesItsCompletion) {
    ASSERT_TRUE(launch());
    std::vector<std::string> missing;
    app::Session::MonkeyReport report = play(3, 120, 60, 0, &missing);
    EXPECT_FALSE(report.lostLevel);
    // The message is built only when the check fails, that is when the list has entries, so
    // front() is not called on an empty one.
    EXPECT_TRUE(missing.empty()) << missing.front();
}

TEST_F(DeepMonkeyTest, GuidedDressUpReachesTheFinalLookTheShareAndHome) {
    ASSERT_TRUE(launch());
    std::vector<std::string> missing;
    app::Session::MonkeyReport report = play(4, 200, 60, 0, &missing);
    EXPECT_FALSE(report.lostLevel);
    EXPECT_TRUE(missing.empty()) << missing.front();
    // The depth record is the monkey's own account; the picture in the writable folder is a trace
    // on disk besides it.
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(writableFolder()) / "Image_Save.png"));
}

TEST(SceneQuery, ReadsTheNumbersInPictureNames) {
    // Zero stands for a number that was not found. "Setting_2_1.png" holds two numbers and still
    // gives {0, 0}, so digits alone are not enough; the name has to fit the pattern.
    const std::pair<std::string, std::pair<int, int>> thumbnails[] = {
        {"MV_ThumbImage_3_Iteam_12.png", {3, 12}},
        {"DV_ThumbImage_7_Iteam_1.png", {7, 1}},
        {"MV_BigImage_1_Iteam_0.png", {1, 0}},
        {"Setting_2_1.png", {0, 0}},
        {"", {0, 0}}};
    for (const auto& [file, numbers] : thumbnails)
        EXPECT_EQ(app::scene::thumbnailNumbers(file), numbers) << file;
    EXPECT_EQ(app::scene::numberAfter("Dressup_Button3.png", "Dressup_Button"), 3);
    EXPECT_EQ(app::scene::numberAfter("MV_MainPanel_Obj_7.png", "MV_MainPanel_Obj_"), 7);
    // The prefix does not occur in this name, so the answer is 0.
    EXPECT_EQ(app::scene::numberAfter("MV_MainPanel_NextButton.png", "MV_MainPanel_Obj_"), 0);
}

// The runner as a program: the depth report and the exit of a deep session that reached nothing.
TEST(DeepMonkeyRunner, ReportsDepthAndFailsADeepSessionThatReachedNothing) {
    std::string out = (std::filesystem::temp_directory_path() / "brimwell-deep-test").string();
    app_test::RunResult plain = app_test::runProgram(
        {BRIMWELL_HEADLESS_RUNNER, "--monkey", "20", "--level", "2", "--frame", "192x256", "--out", out},
        300s);
    EXPECT_EQ(plain.exitCode, 0) << plain.err;
    // Each search starts where the last text was found, so the lines must also come in this order.
    // The assertion has to stop at the first missing one, since a search from npos finds nothing
    // more.
    std::size_t at = 0;
    for (const char* line :
         {"depth: visits SpaView=", "depth: hair salon tools=0/12 dyes=0/12 most-bubbles=0",
          "depth: spa most-rewards=", "depth: makeup completions=0",
          "depth: dress-up completions=0 final-looks=0 shares=0 homes=0", "depth: most-nodes=",
          "depth: resident-mb by tenth ", "depth: level 2 reached 0 of 1 deep states; missing: "}) {
        at = plain.out.find(line, at);
        ASSERT_NE(at, std::string::npos) << line << "\n" << plain.out;
    }

    // Staying without ever leaving, the spa's fourteen steps are out of reach in a few actions.
    app_test::RunResult staying =
        app_test::runProgram({BRIMWELL_HEADLESS_RUNNER, "--monkey", "20", "--level", "2", "--stay", "0",
                              "--frame", "192x256", "--out", out},
                             300s);
    // The plain run above missed its deep state as well and still ended with 0; with --stay the
    // same miss gives exit code 9.
    EXPECT_EQ(staying.exitCode, 9) << staying.out << staying.err;
    EXPECT_NE(staying.out.find("monkey: 0 exits on purpose"), std::string::npos) << staying.out;

    // One set gives --stay without a --level, one asks for 101 percent, one joins --guided to a
    // script. All three must end with 1.
    for (const std::vector<std::string>& args :
         std::vector<std::vector<std::string>>{{"--monkey", "5", "--stay", "10"},
                                               {"--monkey", "5", "--level", "1", "--guided", "101"},
                                               {"--script", "x.txt", "--guided", "10"}}) {
        std::vector<std::string> argv = {BRIMWELL_HEADLESS_RUNNER};
        argv.insert(argv.end(), args.begin(), args.end());
        app_test::RunResult wrong = app_test::runProgram(argv, 60s);
        EXPECT_EQ(wrong.exitCode, 1) << args.back();
    }
    std::error_code ignored;
    // With the error code given, a failed clean-up does not throw and spoil the result.
    std::filesystem::remove_all(out, ignored);
}

} // namespace
