/*
 * Checks the hair salon's strand counts and positions, first on a small generated list and then on
 * the shipped one. Each test puts a list in place, calls Initialize() and queries the static
 * reader, where a position that is not in the list reads (0, 0).
 */
#include "readers/HairSalonViewConfig.h"

#include "readers_fixture.h"

namespace {

using engine::Point;
using readers_test::family;
using readers_test::ReaderTest;

class HairSalonViewConfigTest : public ReaderTest {};

TEST_F(HairSalonViewConfigTest, AnEntryBeyondTheHairdoCountsAsOneMoreStrand) {
    // The front entries run from 0 to 162, both included, which makes 163; the back entries from 1
    // to 162 make 162.
    write("HairSalonConfig.plist", family("FrontHair", 0, 162) + family("BackHair", 1, 162));
    HairSalonViewConfig::Initialize();
    EXPECT_EQ(HairSalonViewConfig::totalFrontHair(), 163);
    EXPECT_EQ(HairSalonViewConfig::PositionOfFrontHair(161), Point(322, 661));
    // Numbered from 1: 162 strands, strand 0 at (0, 0), and the entry under "162" never asked for.
    EXPECT_EQ(HairSalonViewConfig::totalBackHair(), 162);
    EXPECT_EQ(HairSalonViewConfig::PositionOfBackHair(0), Point(0, 0));
}

TEST_F(HairSalonViewConfigTest, ShippedListHoldsWhatTheSceneAsksFor) {
    // Without the shipped assets the test is skipped, not failed.
    if (!useShipped("HairSalonConfig.plist")) GTEST_SKIP() << "BRIMWELL_ASSETS is not set";
    engine::LogCapture capture;
    HairSalonViewConfig::Initialize();
    // The default hairdo shapes front strands 0..161 and back strands 0..73.
    EXPECT_GE(HairSalonViewConfig::totalFrontHair(), 162);
    EXPECT_GE(HairSalonViewConfig::totalBackHair(), 74);
    EXPECT_EQ(capture.lines().size(), 0u); // loaded, and within the 300 the scene holds
    // Since (0, 0) stands for a missing entry, any other point shows that the part is listed.
    for (const char* part :
         {"Character_EyeWhitePart", "Character_EyeLance1", "Character_EyeLance2", "Character_Body",
          "Character_EyeBrow", "Character_Lips", "Character_EyeLash", "Character_EyeAnimation"})
        EXPECT_NE(HairSalonViewConfig::PositionOfObject(part), Point(0, 0)) << part;
    // Strands are asked for from 0 up to one below the total.
    for (int i = 0; i < HairSalonViewConfig::totalFrontHair(); ++i) {
        Point root = HairSalonViewConfig::PositionOfFrontHair(i);
        EXPECT_TRUE(root.x != 0 && root.y != 0) << "front strand " << i;
    }
    for (int i = 0; i < HairSalonViewConfig::totalBackHair(); ++i) {
        Point root = HairSalonViewConfig::PositionOfBackHair(i);
        EXPECT_TRUE(root.x != 0 && root.y != 0) << "back strand " << i;
    }
}

} // namespace
