#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "child_process.h"
#include "engine/Image.h"

namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

class HeadlessRunner : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "brimwell-headless-test-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_folder = pattern;
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(m_folder, ignored);
    }
    app_test::RunResult run(std::vector<std::string> args, std::chrono::milliseconds limit = 300s) {
        args.insert(args.begin(), BRIMWELL_HEADLESS_RUNNER);
        return app_test::runProgram(args, limit);
    }
    std::string path(const std::string& name) const { return (m_folder / name).string(); }
    // The second word of every line of `script` that starts with `command`.
    static std::vector<std::string> filesOf(const std::string& script, const std::string& command) {
        std::ifstream in(script);
        std::vector<std::string> files;
        for (std::string line; std::getline(in, line);) {
            std::istringstream words(line);
            std::string first, second;
            if (words >> first >> second && first == command) files.push_back(second);
        }
        return files;
    }

    fs::path m_folder;
};

TEST_F(HeadlessRunner, TheTourWritesItsScreenshotsAndDumps) {
    app_test::RunResult result =
        run({"--script", BRIMWELL_TOUR_SCRIPT, "--out", path("out"), "--writable", path("writable")});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    std::vector<std::string> shots = filesOf(BRIMWELL_TOUR_SCRIPT, "shot");
    ASSERT_FALSE(shots.empty());
    for (const std::string& shot : shots) {
        std::optional<engine::Image> picture = engine::Image::loadPng(path("out/" + shot));
        ASSERT_TRUE(picture) << shot;
        EXPECT_EQ(picture->width(), 768);
        EXPECT_EQ(picture->height(), 1024);
    }
    for (const std::string& dump : filesOf(BRIMWELL_TOUR_SCRIPT, "dump")) {
        std::ifstream in(path("out/" + dump));
        std::string first;
        ASSERT_TRUE(std::getline(in, first)) << dump;
        EXPECT_EQ(first.rfind("Scene", 0), 0u) << first;
    }
    EXPECT_NE(result.out.find(fs::absolute(path("out")).string()), std::string::npos) << result.out;
}

// The whole game, every screen it wanders into, drawn now and then.
TEST_F(HeadlessRunner, TwoThousandMonkeyActionsEndCleanly) {
    app_test::RunResult result = run({"--monkey", "2000", "--seed", "7", "--draw-every", "240", "--frame",
                                      "192x256", "--out", path("out")});
    ASSERT_EQ(result.exitCode, 0) << result.out << result.err;
    EXPECT_NE(result.out.find("monkey: 2000 actions (seed 7)"), std::string::npos) << result.out;
    // It got past the title screen.
    EXPECT_NE(result.out.find("LevelScreen"), std::string::npos) << result.out;
}

TEST_F(HeadlessRunner, AScriptErrorNamesTheLine) {
    std::ofstream(path("bad.txt")) << "wait 0.1\ntap 1\n";
    app_test::RunResult result = run({"--script", path("bad.txt"), "--out", path("out")});
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_NE(result.err.find("line 2: tap X Y"), std::string::npos) << result.err;
}

TEST_F(HeadlessRunner, WithoutAScriptOrTheMonkeyItShowsHowToUseIt) {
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

TEST_F(HeadlessRunner, HelpPrintsTheUsageAndSucceeds) {
    std::vector<std::string> runners = {BRIMWELL_HEADLESS_RUNNER};
#ifdef BRIMWELL_DESKTOP_RUNNER
    runners.push_back(BRIMWELL_DESKTOP_RUNNER);
#endif
    for (const std::string& runner : runners)
        for (const char* help : {"--help", "-h"}) {
            app_test::RunResult result = app_test::runProgram({runner, help}, 60s);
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
    EXPECT_NE(result.out.find("returns into level 3"), std::string::npos) << result.out;
}

TEST_F(HeadlessRunner, TheDefaultWritableFolderIsFreshAndRemovedAfterwards) {
    app_test::RunResult result = run({"--monkey", "5", "--out", path("out")});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    std::string marker = "writable folder: ";
    std::size_t at = result.out.find(marker);
    ASSERT_NE(at, std::string::npos) << result.out;
    std::string folder = result.out.substr(at + marker.size());
    folder = folder.substr(0, folder.find_first_of(" \n"));
    EXPECT_FALSE(fs::exists(folder)) << folder;
}

} // namespace
