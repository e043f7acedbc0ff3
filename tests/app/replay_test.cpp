#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "child_process.h"

namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

std::string bytesOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The same script played twice by two fresh processes gives the same screenshots, byte for byte,
// and the same scene dumps: nothing in a session depends on the wall clock or on the machine.
TEST(HeadlessReplay, TheSameScriptGivesTheSameFramesAndDumps) {
    std::string pattern = (fs::temp_directory_path() / "brimwell-replay-test-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    fs::path folder = pattern;
    fs::path script = fs::path(BRIMWELL_TOUR_SCRIPT).parent_path() / "level_walk.txt";
    ASSERT_TRUE(fs::exists(script)) << script;

    for (const char* run : {"first", "second"}) {
        app_test::RunResult result = app_test::runProgram(
            {BRIMWELL_HEADLESS_RUNNER, "--script", script.string(), "--out", (folder / run).string(),
             "--writable", (folder / (std::string(run) + "-writable")).string()},
            300s);
        ASSERT_EQ(result.exitCode, 0) << result.err;
    }

    int compared = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder / "first")) {
        fs::path twin = folder / "second" / entry.path().filename();
        ASSERT_TRUE(fs::exists(twin)) << twin;
        EXPECT_TRUE(bytesOf(entry.path()) == bytesOf(twin)) << entry.path().filename() << " differs";
        ++compared;
    }
    EXPECT_GT(compared, 10);

    std::error_code ignored;
    fs::remove_all(folder, ignored);
}

// The hair salon draws random numbers for the girl's moods, blinks and glances: seeded from
// --seed, two processes play the same session byte for byte, and another seed plays another.
// The finger also goes through every phase on the way in (a cancel on play, then play held,
// moved and lifted).
TEST(HeadlessReplay, ASeededSessionWithRandomMoodsReplaysExactly) {
    std::string pattern = (fs::temp_directory_path() / "brimwell-replay-random-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    fs::path folder = pattern;
    std::string script = "wait 2.5\n"
                         "down 399 392\nmove 420 400 5\ncancel\n"
                         "down 399 392\nmove 401 394 3\nup\n"
                         "wait 2.5\ntap 384 512\nwait 3.5\n";
    for (int i = 1; i <= 8; ++i)
        script +=
            "wait 2.5\nshot mood-" + std::to_string(i) + ".png\ndump mood-" + std::to_string(i) + ".txt\n";
    std::ofstream(folder / "moods.txt") << script;

    auto play = [&](const std::string& run, const std::string& seed) {
        app_test::RunResult result =
            app_test::runProgram({BRIMWELL_HEADLESS_RUNNER, "--script", (folder / "moods.txt").string(),
                                  "--seed", seed, "--out", (folder / run).string()},
                                 300s);
        EXPECT_EQ(result.exitCode, 0) << result.err;
    };
    play("first", "1");
    play("second", "1");
    play("other", "2");
    ASSERT_NE(bytesOf(folder / "first/mood-1.txt").find("HairSalon"), std::string::npos)
        << "not in the salon";

    int differing = 0;
    for (int i = 1; i <= 8; ++i)
        for (const char* kind : {".png", ".txt"}) {
            std::string name = "mood-" + std::to_string(i) + kind;
            std::string first = bytesOf(folder / "first" / name);
            ASSERT_FALSE(first.empty()) << name;
            EXPECT_TRUE(first == bytesOf(folder / "second" / name)) << name << " differs between two runs";
            if (first != bytesOf(folder / "other" / name)) ++differing;
        }
    EXPECT_GT(differing, 0) << "another seed played the very same session: nothing random was drawn";

    std::error_code ignored;
    fs::remove_all(folder, ignored);
}

} // namespace
