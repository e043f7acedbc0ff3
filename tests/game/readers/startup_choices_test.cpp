// Start-up clears the item choices by the category counts of the makeup and dress-up tables,
// on the game booted as the host boots it.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "engine/Log.h"
#include "game_harness/GameTest.h"
#include "readers/gameConfigDressup2.h"
#include "readers/gameConfigMakeup.h"
#include "shell/GameGlobals.h"

namespace {

constexpr int kStale = 5; // a choice left over from an earlier visit

class StartupChoices : public game_harness::GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        std::fill(std::begin(DressupIteamDefault), std::end(DressupIteamDefault), kStale);
        std::fill(std::begin(MakeupIteamDefault), std::end(MakeupIteamDefault), kStale);
    }

    // A table whose main section declares `categories`, searched before the shipped pack.
    void writeTable(const char* file, const char* mainSection, int categories) {
        std::filesystem::path folder = std::filesystem::path(writableFolder()) / "layouts";
        std::filesystem::create_directories(folder);
        std::ofstream(folder / file)
            << "<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\"><dict><key>" << mainSection
            << "</key><dict><key>TotalObject</key><integer>" << categories
            << "</integer></dict></dict></plist>\n";
        addAssetFolder(folder.string());
    }

    // How many leading entries are cleared, and whether every later one kept its choice.
    static int clearedPrefix(const int (&choices)[kItemChoiceSlots]) {
        const int* firstKept =
            std::find_if(std::begin(choices), std::end(choices), [](int v) { return v != 0; });
        EXPECT_TRUE(std::all_of(firstKept, std::end(choices), [](int v) { return v == kStale; }));
        return static_cast<int>(firstKept - std::begin(choices));
    }
};

TEST_F(StartupChoices, TheShippedCategoryCountsAreCleared) {
    ASSERT_TRUE(launch());
    EXPECT_EQ(gameConfigDressup2::getTotalObjectOfMainPanel(), 7);
    EXPECT_EQ(gameConfigMakeup::getTotalObjectOfMainPanel(), 7);
    EXPECT_EQ(clearedPrefix(DressupIteamDefault), 7);
    EXPECT_EQ(clearedPrefix(MakeupIteamDefault), 7);
}

TEST_F(StartupChoices, SixtyDeclaredCategoriesClearTheFiftyChoicesAndLogTheBound) {
    writeTable("DressUpConfig.plist", "MainPanel", 60);
    writeTable("MakeUpConfig.plist", "MainLabel", 60);
    engine::LogCapture capture;
    ASSERT_TRUE(launch());
    EXPECT_EQ(clearedPrefix(DressupIteamDefault), kItemChoiceSlots);
    EXPECT_EQ(clearedPrefix(MakeupIteamDefault), kItemChoiceSlots);
    // One line per table, however often start-up and the title screen ask for the count.
    EXPECT_EQ(capture.count(
                  "DressUpConfig.plist: MainPanel / TotalObject is 60; the scene holds 50, so 50 are used"),
              1u);
    EXPECT_EQ(capture.count(
                  "MakeUpConfig.plist: MainLabel / TotalObject is 60; the scene holds 50, so 50 are used"),
              1u);
}

} // namespace
