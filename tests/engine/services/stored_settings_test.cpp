/*
 * Checks the settings store against real files in a scratch folder: defaults, type conversion,
 * persistence, and recovery from bad or half-finished files. A change lives in memory until
 * flush() writes it to a property list in the writable folder, and restartForTesting() stands in
 * for a new launch, after which values come from the file again. The store is one shared object,
 * so the fixture first points the writable path at its own folder, then restarts the store, and
 * restarts it once more at the end.
 */
#include "engine/StoredSettings.h"

#include "engine/Files.h"
#include "engine/Log.h"
#include "harness/ScratchFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace engine {
namespace {

using harness::ScratchFolder;

// Reads in binary so that zero bytes and line ends compare exactly; a file that cannot be opened
// gives an empty string.
std::string contentsOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class StoredSettingsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Files::setWritablePath(m_scratch.path());
        settings().restartForTesting();
    }
    void TearDown() override {
        // Drops whatever the test left in memory, so that a later test in the same process does
        // not read it.
        settings().restartForTesting();
        Files::setWritablePath("");
    }
    static StoredSettings& settings() { return StoredSettings::shared(); }
    // Built from the scratch folder and not from the current writable path, so it keeps naming the
    // same file when a test moves that path.
    std::string file() const { return m_scratch / StoredSettings::kFileName; }

    ScratchFolder m_scratch;
};

TEST_F(StoredSettingsTest, AbsentKeysGiveTheDefaults) {
    EXPECT_FALSE(settings().getBool("IsLocalAppLanguage"));
    EXPECT_TRUE(settings().getBool("IsLocalAppLanguage", true));
    EXPECT_EQ(settings().getInt("SpineResetData"), 0);
    EXPECT_EQ(settings().getInt("SpineResetData", 7), 7);
    EXPECT_FLOAT_EQ(settings().getFloat("Scale_Ratio", 0.5f), 0.5f);
    EXPECT_EQ(settings().getString("1000"), "");
    EXPECT_EQ(settings().getString("1000", "none"), "none");
    EXPECT_FALSE(settings().has("1000"));
    // Reading settings, with or without a default, must not create the file; that is left to a
    // flush.
    EXPECT_FALSE(std::filesystem::exists(file()));
}

TEST_F(StoredSettingsTest, FlushedValuesComeBackAfterARestartAndUnflushedOnesDoNot) {
    // Markup characters, quotes and a control character that XML 1.0 does not allow must survive
    // in a key, and in the value below along with a line break. The hex escape ends before K,
    // which is not a hex digit.
    const std::string oddKey = "Main\x10Key <&> \"'";
    settings().setBool("Ad_Gravity_Bottom", true);
    settings().setInt("MyMultiLanguageID", 19);
    // The lowest int is written as a subtraction because 2147483648 does not fit an int, so
    // negating that literal would give a wider type.
    settings().setInt("Negative", -2147483647 - 1);
    settings().setFloat("Scale_Ratio", 0.1f);
    settings().setString("1000", "Character.atlas");
    settings().setString(oddKey, "a\x10<b>&\r\n");
    ASSERT_TRUE(settings().flush());
    settings().setInt("MyMultiLanguageID", 3); // never flushed

    settings().restartForTesting();
    EXPECT_TRUE(settings().getBool("Ad_Gravity_Bottom"));
    EXPECT_EQ(settings().getInt("MyMultiLanguageID"), 19);
    EXPECT_EQ(settings().getInt("Negative"), -2147483647 - 1);
    // Exact equality on purpose: the float must come back from the file with no rounding at all.
    EXPECT_EQ(settings().getFloat("Scale_Ratio"), 0.1f);
    EXPECT_EQ(settings().getString("1000"), "Character.atlas");
    EXPECT_EQ(settings().getString(oddKey), "a\x10<b>&\r\n");
    // The file is an ordinary property list that other tools can read.
    EXPECT_EQ(PropertyList::loadFile(file())["MyMultiLanguageID"].asInteger(), 19);
}

TEST_F(StoredSettingsTest, ValuesReadUnderAnotherTypeConvert) {
    settings().setInt("n", 3);
    settings().setFloat("f", 2.75f);
    settings().setBool("b", true);
    settings().setString("s", "12abc");
    EXPECT_FLOAT_EQ(settings().getFloat("n"), 3.0f);
    // 2.75 is cut to 2, not rounded to 3.
    EXPECT_EQ(settings().getInt("f"), 2);
    EXPECT_EQ(settings().getInt("b"), 1);
    // The leading digits are used and the rest is ignored, so 12abc reads as 12.
    EXPECT_EQ(settings().getInt("s"), 12);
    EXPECT_EQ(settings().getString("n"), "3");
    EXPECT_EQ(settings().getString("b"), "true");
    EXPECT_TRUE(settings().getBool("n"));
    settings().remove("n");
    // A removed key behaves like one never set: the default of -1 comes back, not the earlier 3.
    EXPECT_EQ(settings().getInt("n", -1), -1);
}

TEST_F(StoredSettingsTest, ACrashBetweenWritingAsideAndRenamingKeepsTheLastFlush) {
    settings().setInt("SpineIndex", 1);
    ASSERT_TRUE(settings().flush());
    std::string before = contentsOf(file());

    settings().setInt("SpineIndex", 2);
    // A flush writes the new contents to the aside path and then renames that file over the real
    // one. This stops it between the two steps, so the flush reports failure, the old file keeps
    // its bytes and the aside file is left lying there.
    settings().crashBeforeNextRenameForTesting();
    EXPECT_FALSE(settings().flush());
    EXPECT_EQ(contentsOf(file()), before);
    EXPECT_TRUE(std::filesystem::exists(Files::asidePathFor(file())));

    LogCapture capture;
    settings().restartForTesting();
    // The value of the last completed flush, 1, is loaded, and the leftover aside file disappears
    // without a log line, since nothing that was flushed has been lost.
    EXPECT_EQ(settings().getInt("SpineIndex"), 1);
    EXPECT_TRUE(capture.lines().empty());
    EXPECT_FALSE(std::filesystem::exists(Files::asidePathFor(file())));

    // The simulated crash covers a single rename, so this flush goes through.
    settings().setInt("SpineIndex", 3);
    ASSERT_TRUE(settings().flush());
    settings().restartForTesting();
    EXPECT_EQ(settings().getInt("SpineIndex"), 3);
}

TEST_F(StoredSettingsTest, AnUnreadableFileIsSetAsideAndDefaultsApply) {
    // The junk case gives its length, 10, because it begins with a zero byte that would otherwise
    // end the string at once. The last case is well formed, but its root is an array where
    // settings need a dictionary.
    const std::pair<const char*, std::string> cases[] = {
        {"truncated", "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>SpineIndex</key><integer>4"},
        {"empty", ""},
        {"junk", std::string("\x00\xff\x10garbage", 10)},
        {"not a dictionary", "<plist><array><integer>1</integer></array></plist>"},
    };
    for (const auto& [what, bytes] : cases) {
        SCOPED_TRACE(what);
        m_scratch.write(StoredSettings::kFileName, bytes);
        // Removes the copy kept for the previous case, so the check below can only see the one
        // made for this case.
        std::filesystem::remove(file() + ".corrupt");
        settings().restartForTesting();

        LogCapture capture;
        // By the end of this first read the file has been found unreadable: one log line names it,
        // its bytes are kept unchanged under the .corrupt name, and the original name is free.
        EXPECT_EQ(settings().getInt("SpineIndex", 9), 9);
        ASSERT_EQ(capture.lines().size(), 1u);
        EXPECT_NE(capture.lines()[0].text.find(file()), std::string::npos) << capture.lines()[0].text;
        EXPECT_NE(capture.lines()[0].text.find("defaults apply"), std::string::npos);
        EXPECT_EQ(contentsOf(file() + ".corrupt"), bytes);
        EXPECT_FALSE(std::filesystem::exists(file()));

        // The next flush starts a sound file again.
        settings().setInt("SpineIndex", 5);
        ASSERT_TRUE(settings().flush());
        settings().restartForTesting();
        EXPECT_EQ(settings().getInt("SpineIndex"), 5);
        // Still the one line from before, so reading the new file raised no complaint.
        EXPECT_EQ(capture.lines().size(), 1u);
    }
}

// With a relative writable folder (--writable w) and the game's asset folder as the search
// path, as the runners launch, the settings of one launch come back at the next.
TEST_F(StoredSettingsTest, ARelativeWritableFolderKeepsItsSettingsFromLaunchToLaunch) {
    // The working directory and the search paths belong to the whole process, so both are saved
    // here and put back at the end. Changing directory first makes the relative folder w land
    // inside the scratch folder.
    std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(m_scratch.path());
    std::vector<std::string> searchPaths = Files::searchPaths();
    Files::setSearchPaths({m_scratch / "assets"});
    LogCapture capture;
    for (int launch = 1; launch <= 3; ++launch) {
        Files::setWritablePath("w");
        settings().restartForTesting();
        // Launch 1 finds the default 0, launch 2 finds 1 and launch 3 finds 2, each being the
        // number flushed by the launch before.
        EXPECT_EQ(settings().getInt("launches", 0), launch - 1);
        settings().setInt("launches", launch);
        EXPECT_TRUE(settings().flush());
    }
    // A .corrupt copy would mean that some launch had taken its own settings file for an
    // unreadable one.
    EXPECT_FALSE(
        std::filesystem::exists(m_scratch / ("w/" + std::string(StoredSettings::kFileName) + ".corrupt")));
    EXPECT_EQ(capture.count("unreadable"), 0u);
    Files::setSearchPaths(searchPaths);
    std::filesystem::current_path(before);
}

TEST_F(StoredSettingsTest, MovingTheWritableFolderRebindsToTheFileThere) {
    settings().setString("where", "first");
    ASSERT_TRUE(settings().flush());
    ScratchFolder other;
    Files::setWritablePath(other.path());
    // No restart is asked for: changing the folder alone makes the store let go of the first
    // folder's values, and changing back loads them again from the file flushed there.
    EXPECT_EQ(settings().getString("where"), "");
    Files::setWritablePath(m_scratch.path());
    EXPECT_EQ(settings().getString("where"), "first");
}

TEST_F(StoredSettingsTest, AFailedFlushSaysSoAndKeepsMemory) {
    // A regular file stands where a parent folder is needed, so the folder below it cannot be
    // created, whatever permissions the test runs with.
    std::string blocker = m_scratch.write("blocker", "a file where a folder should be");
    Files::setWritablePath(blocker + "/inside");
    LogCapture capture;
    settings().setInt("k", 1);
    EXPECT_FALSE(settings().flush());
    EXPECT_FALSE(capture.lines().empty());
    EXPECT_EQ(settings().getInt("k"), 1);
}

// The flush replaces the settings file only when it is one: a link put in its place is neither
// followed nor replaced, and the flush says it failed.
TEST_F(StoredSettingsTest, AFlushLeavesALinkInPlaceOfTheFileAlone) {
    settings().setInt("SpineIndex", 1);
    std::string victim = m_scratch.write("elsewhere.txt", "keep me");
    // Nothing has been flushed yet, so the settings file's name is still free; create_symlink
    // throws if the name is taken.
    std::filesystem::create_symlink(victim, file());
    LogCapture capture;
    EXPECT_FALSE(settings().flush());
    // The failure text checks for an empty log first, because front() must not be called on an
    // empty list.
    EXPECT_TRUE(capture.contains(file())) << (capture.lines().empty() ? "" : capture.lines().front().text);
    EXPECT_TRUE(std::filesystem::is_symlink(file()));
    EXPECT_EQ(contentsOf(victim), "keep me");
}

} // namespace
} // namespace engine
