// The makeup scene: the girl dressed from the choices, the draw order, leaving by the toolbar's
// next into the dress-up scene, and layout lists too short for the scene.
#include <string>

#include "harness/ScratchFolder.h"
#include "wardrobe_fixture.h"

namespace wardrobe_test {
namespace {

using MakeupSceneTest = WardrobeTest;

TEST_F(MakeupSceneTest, DressesTheGirlFromTheChoices) {
    boot(); // the launch clears the choices
    DressupIteamDefault[0] = 3;
    MakeupIteamDefault[5] = 2;
    MakeUpView* scene = open<MakeUpView>(3);
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(MakeupIteamDefault[0], 3);
    EXPECT_EQ(scene->bigImages[0]->textureFile(), "MV_BigImage_1_Iteam_3.png");
    EXPECT_EQ(scene->bigImages[5]->textureFile(), "MV_BigImage_6_Iteam_2.png");
    EXPECT_EQ(scene->bigImages[6]->textureFile(), "MV_BigImage_7_Iteam_0.png");
    EXPECT_EQ(scene->eyes.leftEye->textureFile(), "MV_BigImage_2_Iteam_0.png");
    EXPECT_EQ(scene->bigImages[1]->scaleX(), 0);
    EXPECT_EQ(scene->bigImages[7], nullptr);
    for (int c = 0; c < 7; ++c) {
        EXPECT_EQ(scene->bigImages[c]->tag(), 8000 + c);
        EXPECT_EQ(scene->bigImages[c]->parent(), scene->characterLayer);
        EXPECT_EQ(scene->bigImages[c]->localZOrder(), 2);
    }
    // The body is drawn over the eye balls, the worn items over the body.
    const auto& parts = scene->characterLayer->children();
    EXPECT_EQ(parts[0].get(), scene->cloth);
    EXPECT_EQ(parts[2].get(), scene->eyes.leftEye);
    EXPECT_EQ(parts[4].get(), scene->body);
    EXPECT_FLOAT_EQ(scene->characterLayer->scaleX(), 1.14f);
    EXPECT_EQ(scene->background->position().y, 512 + 44);
    EXPECT_EQ(scene->toolbar()->position(), engine::Point(5, 96));
    EXPECT_FLOAT_EQ(scene->toolbar()->scaleY(), 0.9f);
    EXPECT_EQ(scene->toolbar()->localZOrder(), 1000);
    // The strip's opening click is silenced.
    EXPECT_EQ(played("MV_Tap_Button.mp3"), 0);
}

TEST_F(MakeupSceneTest, TheToolbarsNextLeadsIntoTheDressupSceneWearingTheMakeup) {
    MakeUpView* scene = makeup();
    ASSERT_NE(scene, nullptr);
    scene->column.CreateSubPanel(4);
    step(0.55s);
    tapNode(scene->column.thumbItems[3]);
    ASSERT_EQ(MakeupIteamDefault[4], 4);
    tapNode(scene->toolbar()->nextLevelItem);
    step(1.25s + 1.6s);
    DressupView* dressup = screen<DressupView>();
    ASSERT_NE(dressup, nullptr);
    EXPECT_EQ(whichLevel, 4);
    EXPECT_EQ(dressup->eyeShadow->textureFile(), "DV_EyeShadow_4.png");
}

// A layout list of its own, searched before the shipped one.
class ShortListTest : public WardrobeTest {
  protected:
    void useList(const std::string& mainLabel, const std::string& labels) {
        std::string list = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
<key>MainLabel</key><dict>)" +
                           mainLabel +
                           R"(</dict>
<key>SubLabel</key><dict><key>Labels</key><dict>)" +
                           labels + R"(</dict></dict>
</dict></plist>)";
        scratch.write("MakeUpConfig.plist", list);
        addAssetFolder(scratch.path());
    }
    // Everything a child could reach: each strip button, each arrow, each thumbnail, the close.
    void tapEverything(MakeUpView* scene) {
        // Held, since a tap may take other items away (a column rebuilt or closed).
        std::vector<engine::RefPtr<engine::Node>> items;
        for (engine::Node* node : harness::findAll(runningScene(), [](const engine::Node& node) {
                 return dynamic_cast<const engine::MenuImageItem*>(&node) != nullptr;
             }))
            if (node != scene->levelButton && node->parent()->parent() != scene->toolbar())
                items.emplace_back(node);
        for (const auto& item : items)
            tapNodeLater(item.get());
        step(2s);
    }
    harness::ScratchFolder scratch;
};

TEST_F(ShortListTest, NoCategoriesLeavesTheStripAndColumnEmpty) {
    useList("<key>TotalObject</key><integer>0</integer>", "");
    MakeUpView* scene = makeup();
    ASSERT_NE(scene, nullptr);
    EXPECT_TRUE(scene->strip.mainButtons.empty());
    EXPECT_FALSE(scene->column.isOpen());
    EXPECT_EQ(scene->bigImages[0], nullptr);
    tapEverything(scene);
    touchBegan({100, 100});
    touchCancelled({100, 100});
    step(13s);
    scene->hideOnShare();
    scene->showOnShare();
}

TEST_F(ShortListTest, CategoriesWithoutItemsOpenAnEmptyColumn) {
    // Two categories without entries, one with a single item, and no "AtATimeVisible" anywhere.
    useList("<key>TotalObject</key><integer>3</integer>",
            "<key>Label2</key><dict><key>TotalObject</key><integer>1</integer></dict>");
    MakeUpView* scene = makeup();
    ASSERT_NE(scene, nullptr);
    ASSERT_EQ(scene->strip.mainButtons.size(), 3u);
    EXPECT_EQ(scene->strip.TotalItemCanAdjust, 1);
    ASSERT_TRUE(scene->column.isOpen());
    EXPECT_TRUE(scene->column.thumbItems.empty());
    EXPECT_EQ(scene->column.subNextItem->position(), engine::Point(10000, 10000));
    tapEverything(scene);
    scene->column.CreateSubPanel(2);
    ASSERT_EQ(scene->column.thumbItems.size(), 1u);
    // The list places no column: it stands far off, so the calls come straight.
    step(0.55s);
    scene->column.subLabelAction(scene->column.thumbItems[0]);
    EXPECT_EQ(MakeupIteamDefault[2], 1);
    step(0.55s);
    scene->column.SubNextAction(scene->column.subNextItem);
    EXPECT_EQ(scene->column.subPanelPage, 0);
}

TEST(WardrobeCompletion, CountsOnlyTheFlagsItHas) {
    WardrobeCompletion completion;
    completion.reset();
    for (int index : {-1, 8, 20, 49, 0, 0, 3})
        completion.countFirstPick(index);
    EXPECT_EQ(completion.var_done_btn, 2);
    for (int index : {1, 2, 4, 5, 6})
        completion.countFirstPick(index);
    EXPECT_EQ(completion.var_done_btn, 7);
    EXPECT_TRUE(completion.takeCelebration());
    EXPECT_FALSE(completion.takeCelebration());
    completion.countFirstPick(7); // the eighth flag counts, but the celebration was once
    EXPECT_EQ(completion.var_done_btn, 8);
    EXPECT_FALSE(completion.takeCelebration());
}

} // namespace
} // namespace wardrobe_test
