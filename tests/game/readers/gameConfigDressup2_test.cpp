/*
 * Puts a dress-up list in place, has Initialize load it, then checks what the static getters
 * answer; the list must be in place before Initialize runs. One test uses a small hand-made list
 * to pin which key feeds which getter and what absent entries yield, the other walks the shipped
 * list and checks limits for each category it declares.
 */
#include "readers/gameConfigDressup2.h"

#include "readers_fixture.h"

namespace {

using engine::Point;
using readers_test::ReaderTest;

class gameConfigDressup2Test : public ReaderTest {};

TEST_F(gameConfigDressup2Test, CategoryButtonsStandWhereTheirEntrySays) {
    // Label0 has only "ButtonPosition" and Label1 only "Position", so a getter falling back to the
    // other key would fail below.
    write("DressUpConfig.plist", R"(
        <key>MainPanel</key><dict><key>TotalObject</key><integer>2</integer></dict>
        <key>SubPanel</key><dict><key>Labels</key><dict>
          <key>Label0</key><dict><key>ButtonPosition</key><dict>
            <key>PositionX</key><string>66.6</string><key>PositionY</key><integer>880</integer></dict></dict>
          <key>Label1</key><dict><key>Position</key><dict>
            <key>PositionX</key><integer>384</integer><key>PositionY</key><integer>500</integer></dict></dict>
        </dict></dict>)");
    gameConfigDressup2::Initialize();
    // The text "66.6" reads as 66: the fraction is dropped, not rounded up to 67.
    EXPECT_EQ(gameConfigDressup2::getButtonPositionOfSubPanel(0), Point(66, 880));
    // Without "ButtonPosition" the button is out of reach, whatever else the entry holds.
    EXPECT_EQ(gameConfigDressup2::getButtonPositionOfSubPanel(1), Point(10000, 10000000));
    EXPECT_EQ(gameConfigDressup2::getBigImagePositionOfSubPanel(1), Point(384, 500));
    EXPECT_EQ(gameConfigDressup2::getBigImagePositionOfSubPanel(0), Point(10000, 10000000));
    // There is no Label2; a missing category gives the same far-off point as a category without
    // the key.
    EXPECT_EQ(gameConfigDressup2::getButtonPositionOfSubPanel(2), Point(10000, 10000000));
}

TEST_F(gameConfigDressup2Test, ShippedTableKeepsTheLimitsTheSceneReliesOn) {
    if (!useShipped("DressUpConfig.plist")) GTEST_SKIP() << "BRIMWELL_ASSETS is not set";
    // Opened before Initialize so that lines logged while loading count in the last check too.
    engine::LogCapture capture;
    gameConfigDressup2::Initialize();
    EXPECT_EQ(gameConfigDressup2::getTotalObjectOfMainPanel(), 7);
    for (const char* name :
         {"SubPanelPosition", "SubNextButtonPosition", "SubPrevButtonPosition", "SubCloseButtonPosition"})
        EXPECT_NE(gameConfigDressup2::getSubPanelPosition(name), Point(10000, 10000)) << name;
    // The results are dropped: these lookups matter only for lines they might log, which the
    // closing check would catch.
    for (const char* name :
         {"LeftEyeBackPosition", "RightEyeBackPosition", "LeftEyeBallPosition", "RightEyeBallPosition",
          "CharacterPosition", "EyeShadowPosition", "EyeLashesPosition", "LipsPosition", "BlushPosition"})
        gameConfigDressup2::getCharacterObjectPosition(name);
    for (int c = 0; c < gameConfigDressup2::getTotalObjectOfMainPanel(); ++c) {
        SCOPED_TRACE("Label" + std::to_string(c));
        EXPECT_GE(gameConfigDressup2::getTotalObjectOfSubPanel(c), 1);
        EXPECT_GE(gameConfigDressup2::getAtATimeVisibleObjectOfSubPanel(c), 1);
        EXPECT_NE(gameConfigDressup2::getBigImagePositionOfSubPanel(c), Point(10000, 10000000));
        EXPECT_NE(gameConfigDressup2::getButtonPositionOfSubPanel(c), Point(10000, 10000000));
    }
    EXPECT_EQ(capture.lines().size(), 0u); // no assertion, no capped count
}

} // namespace
