#include "SpaViewConfig.h"

#include "readers_fixture.h"

namespace {

using engine::Point;
using readers_test::family;
using readers_test::ReaderTest;

const char* kObjects = R"(
    <key>CharacterBody</key><dict><key>PosX</key><string>384</string><key>PosY</key><real>520.75</real></dict>
    <key>DirtyMask_Nose</key><dict><key>PosX</key><integer>383</integer></dict>)";

class SpaViewConfigTest : public ReaderTest {};

TEST_F(SpaViewConfigTest, ObjectsReadEveryNumberKindAsDecimalReals) {
    write("SpaConfig.plist", kObjects);
    SpaViewConfig::Initialize();
    EXPECT_EQ(SpaViewConfig::PositionOfObject("CharacterBody"), Point(384, 520.75f));
    EXPECT_EQ(SpaViewConfig::PositionOfObject("DirtyMask_Nose"), Point(383, 0));
    EXPECT_EQ(SpaViewConfig::PositionOfObject("Snow_FaceMask"), Point(0, 0));
}

TEST_F(SpaViewConfigTest, MembersAreKeyedFromOne) {
    write("SpaConfig.plist", family("Pimple", 1, 9) + family("EyebrowHair", 0, 8));
    SpaViewConfig::Initialize();
    EXPECT_EQ(SpaViewConfig::totalPimple(), 9);
    EXPECT_EQ(SpaViewConfig::PositionOfPimple(9), Point(18, 509));
    EXPECT_EQ(SpaViewConfig::PositionOfPimple(0), Point(0, 0)); // the format has no "0"
    // Numbered from 0: still 9 members, but member 9 has no entry and "0" is never asked for.
    EXPECT_EQ(SpaViewConfig::totalEyebrowhair(), 9);
    EXPECT_EQ(SpaViewConfig::PositionOfEyebrow(9), Point(0, 0));
    EXPECT_EQ(SpaViewConfig::PositionOfEyebrow(8), Point(16, 508));
}

TEST_F(SpaViewConfigTest, CountsIgnoreKeyTextsAndAMissingFamilyCountsZero) {
    write("SpaConfig.plist", R"(
        <key>Pimple</key><dict><key>PosX</key><dict><key>x</key><real>1</real><key>y</key><real>2</real></dict></dict>)");
    SpaViewConfig::Initialize();
    EXPECT_EQ(SpaViewConfig::totalPimple(), 2);
    EXPECT_EQ(SpaViewConfig::totalEyebrowhair(), 0);
}

TEST_F(SpaViewConfigTest, PositionsDoubleInADoubleSizedWindowAndStayInLandscape) {
    write("SpaConfig.plist", kObjects + family("Pimple", 1, 2) + family("EyebrowHair", 1, 2));
    SpaViewConfig::Initialize();
    useWindow(1536, 2048);
    EXPECT_EQ(SpaViewConfig::PositionOfObject("CharacterBody"), Point(768, 1041.5f));
    EXPECT_EQ(SpaViewConfig::PositionOfPimple(2), Point(8, 1004));
    EXPECT_EQ(SpaViewConfig::PositionOfEyebrow(1), Point(4, 1002));
    useWindow(1024, 768);
    EXPECT_EQ(SpaViewConfig::PositionOfObject("CharacterBody"), Point(384, 520.75f));
    EXPECT_EQ(SpaViewConfig::PositionOfEyebrow(2), Point(4, 502));
}

TEST_F(SpaViewConfigTest, EveryInitializeReadsTheFileAgain) {
    write("SpaConfig.plist", kObjects + family("Pimple", 1, 9));
    SpaViewConfig::Initialize();
    const Point body = SpaViewConfig::PositionOfObject("CharacterBody");
    SpaViewConfig::Initialize(); // the scene's own load, file unchanged
    EXPECT_EQ(SpaViewConfig::PositionOfObject("CharacterBody"), body);
    EXPECT_EQ(SpaViewConfig::totalPimple(), 9);

    write("SpaConfig.plist", family("Pimple", 1, 3));
    SpaViewConfig::Initialize();
    EXPECT_EQ(SpaViewConfig::totalPimple(), 3);
    EXPECT_EQ(SpaViewConfig::PositionOfObject("CharacterBody"), Point(0, 0));
}

TEST_F(SpaViewConfigTest, MoreMembersThanTheSceneHoldsAreCappedWithOneLogLinePerLoad) {
    write("SpaConfig.plist", family("Pimple", 1, 12) + family("EyebrowHair", 1, 40));
    for (int load = 0; load < 2; ++load) {
        SpaViewConfig::Initialize();
        engine::LogCapture capture;
        for (int asked = 0; asked < 3; ++asked) {
            EXPECT_EQ(SpaViewConfig::totalPimple(), SpaViewConfig::kMaxPimples);
            EXPECT_EQ(SpaViewConfig::totalEyebrowhair(), SpaViewConfig::kMaxEyebrowHairs);
        }
        ASSERT_EQ(capture.lines().size(), 2u);
        EXPECT_EQ(capture.lines()[0].text, "SpaConfig.plist: Pimple / PosX entries is 12; the scene holds 9, so 9 are used");
        EXPECT_EQ(capture.lines()[1].text,
                  "SpaConfig.plist: EyebrowHair / PosX entries is 40; the scene holds 29, so 29 are used");
    }
}

TEST_F(SpaViewConfigTest, AMissingListGivesZerosAndOneLogLine) {
    engine::LogCapture capture;
    SpaViewConfig::Initialize();
    EXPECT_EQ(capture.lines().size(), 1u);
    EXPECT_EQ(SpaViewConfig::totalPimple(), 0);
    EXPECT_EQ(SpaViewConfig::totalEyebrowhair(), 0);
    EXPECT_EQ(SpaViewConfig::PositionOfObject("CharacterBody"), Point(0, 0));
    EXPECT_EQ(SpaViewConfig::PositionOfPimple(1), Point(0, 0));
}

TEST_F(SpaViewConfigTest, ShippedListHoldsWhatTheSceneAsksFor) {
    if (!useShipped("SpaConfig.plist")) GTEST_SKIP() << "no generated SpaConfig.plist";
    engine::LogCapture capture;
    SpaViewConfig::Initialize();
    EXPECT_EQ(SpaViewConfig::totalPimple(), 9);
    EXPECT_EQ(SpaViewConfig::totalEyebrowhair(), 29);
    EXPECT_EQ(capture.lines().size(), 0u);
    for (const char* name : {"CharacterBody", "CharacterEyesLash", "CharacterEyesAnimation", "Bubble_FaceMask",
                             "Snow_FaceMask", "Spray_FaceMask", "DirtyMask_DotDirt", "DirtyMask_Nose", "DirtyMask_EyeDirt"}) {
        SCOPED_TRACE(name);
        EXPECT_NE(SpaViewConfig::PositionOfObject(name), Point(0, 0));
    }
    for (int i = 1; i <= SpaViewConfig::totalPimple(); ++i)
        EXPECT_NE(SpaViewConfig::PositionOfPimple(i), Point(0, 0)) << "pimple " << i;
    for (int i = 1; i <= SpaViewConfig::totalEyebrowhair(); ++i)
        EXPECT_NE(SpaViewConfig::PositionOfEyebrow(i), Point(0, 0)) << "eyebrow hair " << i;
}

} // namespace
