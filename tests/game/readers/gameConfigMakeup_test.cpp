/*
 * Runs the makeup list through Initialize and the static getters, with most of the attention on
 * one strip key that holds a control byte in the middle of its name. Hand-made lists built by one
 * helper vary how that key is spelled and show which spellings the lookup accepts, then cover
 * paging, arrows and a reload. The last test loads the shipped list and checks its limits and that
 * nothing was logged.
 */
#include "readers/gameConfigMakeup.h"

#include "readers_fixture.h"

namespace {

using engine::Point;
using readers_test::ReaderTest;

class gameConfigMakeupTest : public ReaderTest {};

// The strip section with its background under `stripKey` (as written in the XML).
std::string strip(const std::string& stripKey) {
    // The numbers mix kinds: the visible count is a string, the background x a real with a
    // fraction and the previous arrow's x an empty string, so one list exercises several
    // conversions.
    return "<key>MainLabel</key><dict><key>TotalObject</key><integer>7</integer>"
           "<key>AtATimeVisible</key><string>2</string>"
           "<key>" +
           stripKey +
           "</key><dict><key>PositionX</key><real>120.9</real><key>PositionY</key><integer>930</integer></"
           "dict>"
           "<key>NextButtonPosition</key><dict><key>PositionX</key><integer>740</integer><key>PositionY</"
           "key><integer>930</integer></dict>"
           "<key>PrevButtonPosition</key><dict><key>PositionX</key><string></string><key>PositionY</"
           "key><integer>930</integer></dict>"
           "</dict>";
}

TEST_F(gameConfigMakeupTest, StripKeyIsMainThenByte0x10ThenPanelPosition) {
    // Four letters, the control byte and thirteen letters make the 18 bytes.
    const std::string_view expected(
        "\x4D\x61\x69\x6E\x10\x50\x61\x6E\x65\x6C\x50\x6F\x73\x69\x74\x69\x6F\x6E", 18);
    EXPECT_EQ(gameConfigMakeup::kMainPanelPositionKey, expected);
}

TEST_F(gameConfigMakeupTest, StripBackgroundIsFoundByThe18ByteKeyOnly) {
    // However the list writes the control byte, the loaded key is the same 18 bytes.
    for (const char* written :
         {"Main&#16;PanelPosition", "Main&#x10;PanelPosition", "Main\x10PanelPosition"}) {
        // The first two spellings are references to the same character, decimal 16 and hexadecimal
        // 10; the third puts the raw byte in the file. XML 1.0 permits this character in none of
        // these forms, so a strictly conforming parser would reject all three lists and break this
        // test.
        SCOPED_TRACE(written);
        write("MakeUpConfig.plist", strip(written));
        gameConfigMakeup::Initialize();
        // The x of 120.9 comes back as 120, cut rather than rounded.
        EXPECT_EQ(gameConfigMakeup::getMainPanelPosition(gameConfigMakeup::kMainPanelPositionKey),
                  Point(120, 930));
        // The same letters without the control byte miss the entry and give the far-off point, so
        // names are matched byte for byte.
        EXPECT_EQ(gameConfigMakeup::getMainPanelPosition("MainPanelPosition"), Point(10000, 10000));
    }
}

TEST_F(gameConfigMakeupTest, APlain17LetterStripKeyLeavesTheBackgroundOutOfSight) {
    write("MakeUpConfig.plist", strip("MainPanelPosition"));
    gameConfigMakeup::Initialize();
    EXPECT_EQ(gameConfigMakeup::getMainPanelPosition(gameConfigMakeup::kMainPanelPositionKey),
              Point(10000, 10000));
    EXPECT_EQ(gameConfigMakeup::getTotalObjectOfMainPanel(), 7); // the buttons still come
}

TEST_F(gameConfigMakeupTest, StripPagingAndArrows) {
    write("MakeUpConfig.plist", strip("Main&#16;PanelPosition"));
    gameConfigMakeup::Initialize();
    EXPECT_EQ(gameConfigMakeup::getAtATimeVisibleObjectOfMainPanel(), 2);
    EXPECT_EQ(gameConfigMakeup::getMainPanelPosition("NextButtonPosition"), Point(740, 930));
    EXPECT_EQ(gameConfigMakeup::getMainPanelPosition("PrevButtonPosition"),
              Point(0, 930)); // empty text reads 0
    EXPECT_EQ(gameConfigMakeup::getMainPanelPosition("Nowhere"), Point(10000, 10000));

    // The second load finds an empty section, so the 2 read from the first list must not survive
    // it; a missing count reads 0.
    write("MakeUpConfig.plist", "<key>MainLabel</key><dict/>");
    gameConfigMakeup::Initialize();
    EXPECT_EQ(gameConfigMakeup::getAtATimeVisibleObjectOfMainPanel(), 0);
}

TEST_F(gameConfigMakeupTest, ShippedTableKeepsTheLimitsTheSceneReliesOn) {
    if (!useShipped("MakeUpConfig.plist")) GTEST_SKIP() << "BRIMWELL_ASSETS is not set";
    engine::LogCapture capture;
    gameConfigMakeup::Initialize();
    EXPECT_EQ(gameConfigMakeup::getTotalObjectOfMainPanel(), 7);
    EXPECT_GE(gameConfigMakeup::getAtATimeVisibleObjectOfMainPanel(), 1);
    // The names are wrapped as views because a braced list in a range-for needs a single element
    // type. A failure prints the length, since the control byte would not show in the output.
    for (std::string_view name :
         {gameConfigMakeup::kMainPanelPositionKey, std::string_view("NextButtonPosition"),
          std::string_view("PrevButtonPosition")})
        EXPECT_NE(gameConfigMakeup::getMainPanelPosition(name), Point(10000, 10000))
            << "strip key of " << name.size() << " bytes";
    for (const char* name :
         {"SubPanelPosition", "SubNextButtonPosition", "SubPrevButtonPosition", "SubCloseButtonPosition"})
        EXPECT_NE(gameConfigMakeup::getSubPanelPosition(name), Point(10000, 10000)) << name;
    // Called only for what they might log; the positions themselves are not checked.
    for (const char* name : {"ClothPosition", "EyeBackPosition", "LeftEyeBallPosition",
                             "RightEyeBallPosition", "CharacterPosition"})
        gameConfigMakeup::getCharacterObjectPosition(name);
    for (int c = 0; c < gameConfigMakeup::getTotalObjectOfMainPanel(); ++c) {
        SCOPED_TRACE("Label" + std::to_string(c));
        EXPECT_GE(gameConfigMakeup::getTotalObjectOfSubPanel(c), 1);
        EXPECT_GE(gameConfigMakeup::getAtATimeVisibleObjectOfSubPanel(c), 1);
        EXPECT_NE(gameConfigMakeup::getBigImagePositionOfSubPanel(c), Point(10000, 10000000));
    }
    EXPECT_EQ(capture.lines().size(), 0u); // no assertion, no capped count
}

} // namespace
