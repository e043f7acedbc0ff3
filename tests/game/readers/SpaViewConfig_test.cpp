/*
 * Checks that the shipped spa list loads without a log line and holds the counts and positions the
 * scene asks for. The test is skipped when the shipped assets are not available.
 */
#include "readers/SpaViewConfig.h"

#include "readers_fixture.h"

namespace {

using engine::Point;
using readers_test::ReaderTest;

class SpaViewConfigTest : public ReaderTest {};

TEST_F(SpaViewConfigTest, ShippedListHoldsWhatTheSceneAsksFor) {
    if (!useShipped("SpaConfig.plist")) GTEST_SKIP() << "BRIMWELL_ASSETS is not set";
    // Starts before Initialize(), so messages from the load itself are counted too.
    engine::LogCapture capture;
    SpaViewConfig::Initialize();
    EXPECT_EQ(SpaViewConfig::totalPimple(), 9);
    EXPECT_EQ(SpaViewConfig::totalEyebrowhair(), 29);
    EXPECT_EQ(capture.lines().size(), 0u); // loaded, and within what the scene holds
    for (const char* name :
         {"CharacterBody", "CharacterEyesLash", "CharacterEyesAnimation", "Bubble_FaceMask", "Snow_FaceMask",
          "Spray_FaceMask", "DirtyMask_DotDirt", "DirtyMask_Nose", "DirtyMask_EyeDirt"})
        EXPECT_NE(SpaViewConfig::PositionOfObject(name), Point(0, 0)) << name;
    // Pimples and eyebrow hairs are numbered from 1, so the total itself is a valid number, unlike
    // the hair strands that start at 0.
    for (int i = 1; i <= SpaViewConfig::totalPimple(); ++i) {
        Point p = SpaViewConfig::PositionOfPimple(i);
        EXPECT_TRUE(p.x != 0 && p.y != 0) << "pimple " << i;
    }
    for (int i = 1; i <= SpaViewConfig::totalEyebrowhair(); ++i) {
        Point p = SpaViewConfig::PositionOfEyebrow(i);
        EXPECT_TRUE(p.x != 0 && p.y != 0) << "eyebrow hair " << i;
    }
}

} // namespace
