#include "engine/Files.h"
#include "hair_salon_fixture.h"
#include "harness/ScratchFolder.h"
#include "readers/HairSalonViewConfig.h"

namespace hair_test {
namespace {

// A layout with fewer strands than the default hairdo shapes, and a single front strand:
// the scene builds, the missing rows are passed over and every tool runs.
class ShortLayout : public HairSalonTest {
  protected:
    void SetUp() override {
        HairSalonTest::SetUp();
        if (HasFatalFailure()) return;
        m_folder.write("HairSalonConfig.plist", R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
<key>FrontHair</key><dict>
  <key>PosX</key><dict><key>0</key><string>380</string></dict>
  <key>PosY</key><dict><key>0</key><string>850</string></dict>
</dict>
<key>BackHair</key><dict>
  <key>PosX</key><dict><key>0</key><string>300</string><key>1</key><string>460</string></dict>
  <key>PosY</key><dict><key>0</key><string>860</string><key>1</key><string>860</string></dict>
</dict>
</dict></plist>)");
        engine::Files::addSearchPath(m_folder.path(), true);
        HairSalonViewConfig::Initialize();
    }
    void TearDown() override {
        auto paths = engine::Files::searchPaths();
        std::erase(paths, m_folder.path());
        engine::Files::setSearchPaths(paths);
        HairSalonViewConfig::Initialize();
        HairSalonTest::TearDown();
    }
    harness::ScratchFolder m_folder;
};

TEST_F(ShortLayout, BuildsWhatExistsAndEveryToolRuns) {
    ASSERT_EQ(HairSalonViewConfig::totalFrontHair(), 1);
    enterSalon();
    ASSERT_NE(salon, nullptr);
    EXPECT_EQ(salon->frontHairCount, 1);
    EXPECT_EQ(salon->backHairCount, 2);
    EXPECT_EQ(salon->strandAt(HairFamily::Front, 1), nullptr);
    EXPECT_FLOAT_EQ(salon->FrontHair[0]->rotation(), defaultHairTable.front[0].rotation);
    EXPECT_FLOAT_EQ(salon->BackHair[1]->scaleY(), defaultHairTable.back[1].length);
    step(0.5s);
    for (int tool = 1; tool <= kToolCount; ++tool) {
        choose(tool);
        // The dryer's air takes the second front strand's turn: there is none here.
        dragLayer({300, 800}, {460, 700}, 6);
    }
    EXPECT_TRUE(salon->flagOf(Razor));
}

} // namespace
} // namespace hair_test
