#include "HairSalonViewConfig.h"

#include <string>

#include "readers_fixture.h"

namespace {

using engine::Point;
using readers_test::family;
using readers_test::ReaderTest;

const char* kFaceParts = R"(
    <key>Character_Body</key><dict><key>PosX</key><string>384</string><key>PosY</key><real>500.5</real></dict>
    <key>Character_Lips</key><dict><key>PosX</key><integer>380</integer><key>PosY</key><string>412.25</string></dict>
    <key>Character_EyeBrow</key><dict><key>PosX</key><string>abc</string></dict>)";

class HairSalonViewConfigTest : public ReaderTest {};

TEST_F(HairSalonViewConfigTest, FacePartsReadEveryNumberKindAsDecimalReals) {
    write("HairSalonConfig.plist", kFaceParts);
    HairSalonViewConfig::Initialize();
    EXPECT_EQ(HairSalonViewConfig::PositionOfObject("Character_Body"), Point(384, 500.5f));
    EXPECT_EQ(HairSalonViewConfig::PositionOfObject("Character_Lips"), Point(380, 412.25f));
    // Not a number, a missing "PosY", a missing part: each absent coordinate reads 0.
    EXPECT_EQ(HairSalonViewConfig::PositionOfObject("Character_EyeBrow"), Point(0, 0));
    EXPECT_EQ(HairSalonViewConfig::PositionOfObject("Character_EyeLash"), Point(0, 0));
}

TEST_F(HairSalonViewConfigTest, StrandsAreKeyedFromZeroAndCountedByPosXEntries) {
    write("HairSalonConfig.plist", family("FrontHair", 0, 162) + family("BackHair", 1, 74));
    HairSalonViewConfig::Initialize();
    // "0" to "162": the entry under "162" counts as a 163rd strand.
    EXPECT_EQ(HairSalonViewConfig::totalFrontHair(), 163);
    EXPECT_EQ(HairSalonViewConfig::PositionOfFrontHair(0), Point(0, 500));
    EXPECT_EQ(HairSalonViewConfig::PositionOfFrontHair(161), Point(322, 661));
    // Numbered from 1: still 74 strands, but strand 0 has no entry and "74" is never asked for.
    EXPECT_EQ(HairSalonViewConfig::totalBackHair(), 74);
    EXPECT_EQ(HairSalonViewConfig::PositionOfBackHair(0), Point(0, 0));
    EXPECT_EQ(HairSalonViewConfig::PositionOfBackHair(73), Point(146, 573));
}

TEST_F(HairSalonViewConfigTest, CountsIgnoreKeyTextsAndPosY) {
    write("HairSalonConfig.plist", R"(
        <key>FrontHair</key><dict>
          <key>PosX</key><dict><key>a</key><real>1</real><key>b</key><real>2</real><key>07</key><real>3</real></dict>
          <key>PosY</key><dict><key>0</key><real>1</real></dict></dict>
        <key>BackHair</key><dict><key>PosY</key><dict><key>0</key><real>1</real></dict></dict>)");
    HairSalonViewConfig::Initialize();
    EXPECT_EQ(HairSalonViewConfig::totalFrontHair(), 3);
    EXPECT_EQ(HairSalonViewConfig::totalBackHair(), 0); // no "PosX" dictionary
    EXPECT_EQ(HairSalonViewConfig::PositionOfFrontHair(7), Point(0, 0)); // "7" is not "07"
}

TEST_F(HairSalonViewConfigTest, AStrandMissingFromPosYStandsAtYZero) {
    write("HairSalonConfig.plist", R"(
        <key>FrontHair</key><dict>
          <key>PosX</key><dict><key>0</key><real>10</real><key>1</key><real>20</real></dict>
          <key>PosY</key><dict><key>0</key><real>30</real></dict></dict>)");
    HairSalonViewConfig::Initialize();
    EXPECT_EQ(HairSalonViewConfig::PositionOfFrontHair(1), Point(20, 0));
}

TEST_F(HairSalonViewConfigTest, PositionsDoubleInADoubleSizedWindowAndStayInLandscape) {
    write("HairSalonConfig.plist", kFaceParts + family("FrontHair", 0, 1) + family("BackHair", 0, 1));
    HairSalonViewConfig::Initialize();
    useWindow(1536, 2048);
    EXPECT_EQ(HairSalonViewConfig::PositionOfObject("Character_Body"), Point(768, 1001));
    EXPECT_EQ(HairSalonViewConfig::PositionOfFrontHair(1), Point(4, 1002));
    EXPECT_EQ(HairSalonViewConfig::PositionOfBackHair(1), Point(4, 1002));
    useWindow(1024, 768);
    EXPECT_EQ(HairSalonViewConfig::PositionOfObject("Character_Body"), Point(384, 500.5f));
    EXPECT_EQ(HairSalonViewConfig::PositionOfBackHair(1), Point(2, 501));
}

TEST_F(HairSalonViewConfigTest, MoreStrandsThanTheSceneHoldsAreCappedWithOneLogLine) {
    write("HairSalonConfig.plist", family("FrontHair", 0, 319) + family("BackHair", 0, 299));
    HairSalonViewConfig::Initialize();
    engine::LogCapture capture;
    for (int asked = 0; asked < 3; ++asked) EXPECT_EQ(HairSalonViewConfig::totalFrontHair(), HairSalonViewConfig::kMaxStrands);
    EXPECT_EQ(HairSalonViewConfig::totalBackHair(), 300);
    ASSERT_EQ(capture.lines().size(), 1u);
    EXPECT_EQ(capture.lines()[0].text,
              "HairSalonConfig.plist: FrontHair / PosX entries is 320; the scene holds 300, so 300 are used");
}

TEST_F(HairSalonViewConfigTest, AMissingOrBrokenListGivesZerosAndOneLogLine) {
    for (bool broken : {false, true}) {
        SCOPED_TRACE(broken ? "broken" : "missing");
        if (broken) writeRaw("HairSalonConfig.plist", "<plist><dict><key>FrontHair</key>");
        engine::LogCapture capture;
        HairSalonViewConfig::Initialize();
        EXPECT_EQ(capture.lines().size(), 1u);
        EXPECT_EQ(HairSalonViewConfig::totalFrontHair(), 0);
        EXPECT_EQ(HairSalonViewConfig::totalBackHair(), 0);
        EXPECT_EQ(HairSalonViewConfig::PositionOfObject("Character_Body"), Point(0, 0));
        EXPECT_EQ(HairSalonViewConfig::PositionOfFrontHair(0), Point(0, 0));
    }
}

TEST_F(HairSalonViewConfigTest, ShippedListHoldsWhatTheSceneAsksFor) {
    if (!useShipped("HairSalonConfig.plist")) GTEST_SKIP() << "no generated HairSalonConfig.plist";
    engine::LogCapture capture;
    HairSalonViewConfig::Initialize();
    EXPECT_FALSE(capture.contains("HairSalonConfig.plist"));
    // The default hairdo shapes front strands 0..161 and back strands 0..73.
    EXPECT_GE(HairSalonViewConfig::totalFrontHair(), 162);
    EXPECT_GE(HairSalonViewConfig::totalBackHair(), 74);
    EXPECT_EQ(capture.lines().size(), 0u); // within the 300 the scene holds
    for (const char* part : {"Character_EyeWhitePart", "Character_EyeLance1", "Character_EyeLance2", "Character_Body",
                             "Character_EyeBrow", "Character_Lips", "Character_EyeLash", "Character_EyeAnimation"}) {
        SCOPED_TRACE(part);
        EXPECT_NE(HairSalonViewConfig::PositionOfObject(part), Point(0, 0));
    }
    for (int i = 0; i < HairSalonViewConfig::totalFrontHair(); ++i)
        EXPECT_NE(HairSalonViewConfig::PositionOfFrontHair(i), Point(0, 0)) << "front strand " << i;
    for (int i = 0; i < HairSalonViewConfig::totalBackHair(); ++i)
        EXPECT_NE(HairSalonViewConfig::PositionOfBackHair(i), Point(0, 0)) << "back strand " << i;
}

} // namespace
