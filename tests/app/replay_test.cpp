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

} // namespace
