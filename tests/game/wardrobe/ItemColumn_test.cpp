// The item column in the makeup scene (its dress-up form is in DressupView_test.cpp).
#include <string>
#include <vector>

#include "engine/Log.h"
#include "readers/gameConfigMakeup.h"
#include "wardrobe_fixture.h"

namespace wardrobe_test {
namespace {

// Starts with the makeup scene running, category 0 open and the toolbar lock over. Categories
// count from 0 here, while items and the numbers in picture names count from 1.
class MakeupColumnTest : public MakeupSceneTest {
  protected:
    ItemColumn& column() { return scene->column; }
    // Takes the item number from 1 up to the size of the open category; item n carries the tag
    // 2000 + n. Reopening a column rebuilds the thumbnails, so fetch the pointer again afterwards.
    engine::MenuImageItem* thumb(int n) { return column().thumbItems[std::size_t(n - 1)]; }
    // Opens category c through its strip button, paging the strip to it.
    void openCategory(int c) {
        CategoryStrip& strip = scene->strip;
        // At most one of the two loops turns pages, depending on which side the category's page
        // lies. The wait before each tap lets the half-second lock pass, since a locked tap would
        // leave whichPanel unchanged.
        while (strip.whichPanel < strip.layout().pageOf(c)) {
            step(0.55s);
            tapNode(strip.mainNextItem);
        }
        while (strip.whichPanel > strip.layout().pageOf(c)) {
            step(0.55s);
            tapNode(strip.mainPrevItem);
        }
        step(0.55s);
        tapNode(strip.mainButtons[std::size_t(c)]);
        // Leaves the lock expired and the thumbnails grown in, so a caller can tap straight away.
        step(0.55s);
    }
};

TEST_F(MakeupColumnTest, OpensCategoryZeroOnItsFirstPage) {
    ItemColumn& c = column();
    ASSERT_TRUE(c.isOpen());
    EXPECT_EQ(c.whichSubPanel, 0);
    ASSERT_EQ(c.thumbItems.size(), 8u);
    EXPECT_EQ(thumb(1)->tag(), 2001);
    EXPECT_EQ(thumb(8)->tag(), 2008);
    EXPECT_EQ(thumb(3)->textureFile(), "MV_ThumbImage_1_Iteam_3.png");
    EXPECT_EQ(shownThumbs(c), (std::vector<int>{2001, 2002, 2003, 2004}));
    // Item 5 belongs to the second page. Thumbnails of all pages exist from the start, and those
    // off the current page are scaled to 0.
    EXPECT_EQ(thumb(5)->scaleX(), 0);
    // Opacity 50 marks an arrow that leads nowhere, 255 one that can be used.
    EXPECT_EQ(c.subPrevMenu->opacity(), 50);
    EXPECT_EQ(c.subNextMenu->opacity(), 255);
    // The thumbnails belong to the background; on a tall phone they are drawn wider.
    EXPECT_EQ(thumb(1)->parent()->parent(), c.subPanelBackground);
    EXPECT_FLOAT_EQ(thumb(1)->scaleX(), 1.2f);
    EXPECT_FLOAT_EQ(thumb(1)->scaleY(), 1.0f);
}

TEST_F(MakeupColumnTest, TracesTheLayoutWithItsOwnTexts) {
    openCategory(5);
    // The numbers hang together: 620 / 130 leaves room for 4 thumbnails, and the remaining 620 - 4
    // * 130 = 100 is split into 5 gaps of 20. The last item placed is 9 because the ten items are
    // counted from 0.
    for (const char* line :
         {"whichSubPanel : 5", "SubLabel scaleY : 1.000000", "SubLabel content : 110,130.000000",
          "SubPanel_ObjectHeight height : 130.000000", "SubPanelHeight height : 620.000000",
          "SubPanel_TotalItemCanAdjust  : 4", "Final SubPanel_TotalItemCanAdjust  : 4",
          "Subpadding : 20.000000", "Item Placed : 9"})
        EXPECT_TRUE(logs().contains(line)) << line;
    EXPECT_FALSE(logs().contains("After Padding"));
}

TEST_F(MakeupColumnTest, PagesBetweenBothEndsUnderTheLocks) {
    openCategory(5); // ten items: pages of 4, 4 and 2
    ItemColumn& c = column();
    // Drops the clicks made by openCategory, so the count below covers just the dimmed arrow.
    audio().clear();
    tapNode(c.subPrevItem); // dimmed on page 0
    EXPECT_EQ(c.subPanelPage, 0);
    EXPECT_EQ(played("MV_Tap_Button.mp3"), 0);

    // Works without a wait, so the refused tap on the dimmed arrow must not have started the lock.
    tapNode(c.subNextItem);
    EXPECT_EQ(c.subPanelPage, 1);
    EXPECT_EQ(c.subPrevMenu->opacity(), 255);
    tapNode(c.subNextItem); // within 0.5 s: locked
    EXPECT_EQ(c.subPanelPage, 1);
    step(0.55s);
    EXPECT_EQ(shownThumbs(c), (std::vector<int>{2005, 2006, 2007, 2008}));

    tapNode(c.subNextItem);
    EXPECT_EQ(c.subPanelPage, 2);
    EXPECT_EQ(c.subNextMenu->opacity(), 50);
    EXPECT_TRUE(logs().contains("NotDone 5.000000"));
    step(0.55s);
    EXPECT_EQ(shownThumbs(c), (std::vector<int>{2009, 2010}));
    tapNode(c.subNextItem); // dimmed on the last page
    EXPECT_EQ(c.subPanelPage, 2);

    // From page 2 back to the first, waiting out the lock before each tap.
    for (int page : {1, 0}) {
        tapNodeLater(c.subPrevItem);
        EXPECT_EQ(c.subPanelPage, page);
    }
    EXPECT_EQ(c.subPrevMenu->opacity(), 50);
    step(0.55s);
    EXPECT_EQ(shownThumbs(c), (std::vector<int>{2001, 2002, 2003, 2004}));
}

TEST_F(MakeupColumnTest, ThumbnailAndArrowTapsShareTheHalfSecondLock) {
    ItemColumn& c = column();
    tapNode(thumb(2));
    // Refused because the thumbnail tap has just started the lock; the same tap succeeds after
    // 0.55 s.
    tapNode(c.subNextItem);
    EXPECT_EQ(c.subPanelPage, 0);
    step(0.55s);
    tapNode(c.subNextItem);
    EXPECT_EQ(c.subPanelPage, 1);
    tapNode(thumb(5)); // growing in: still locked
    // Item 5 would have been stored here had the tap gone through; the earlier choice 2 stands.
    EXPECT_EQ(MakeupIteamDefault[0], 2);
}

TEST_F(MakeupColumnTest, PutOnTakeOffAndNone) {
    ItemColumn& c = column();
    tapNode(thumb(2));
    EXPECT_EQ(MakeupIteamDefault[0], 2);
    // Category 0 is written to both lists. Opening the makeup scene takes this choice from the
    // dress-up list, so a pick stored in one list alone would be lost on return.
    EXPECT_EQ(DressupIteamDefault[0], 2);
    EXPECT_EQ(scene->bigImages[0]->textureFile(), "MV_BigImage_1_Iteam_2.png");
    // Sounds are numbered from the category index, 0 here, whereas the picture of the same
    // category carries a 1.
    EXPECT_EQ(played("MV_MainPanel_Sound0.mp3"), 1);
    EXPECT_EQ(scene->completion.var_done_btn, 1);
    EXPECT_EQ(thumb(2)->numberOfRunningActions(), 1u); // the wobble
    EXPECT_EQ(particlesOf("MV_ToolCompleteParticle.plist"), 1);
    EXPECT_FLOAT_EQ(c.itemParticle->position().y, scene->bigImages[0]->position().y + 350);

    tapNodeLater(thumb(2)); // the worn item again: off
    EXPECT_EQ(MakeupIteamDefault[0], 0);
    EXPECT_EQ(scene->bigImages[0]->textureFile(), "MV_BigImage_1_Iteam_0.png");
    // Taking an item off does not lower the count, which tracks first picks rather than what is
    // worn.
    EXPECT_EQ(scene->completion.var_done_btn, 1);

    openCategory(2); // "none" is item 1
    audio().clear();
    tapNode(thumb(1));
    EXPECT_EQ(MakeupIteamDefault[2], 1);
    // "None" is stored as 1 but hides the picture, plays the plain click and counts nothing. The
    // first real item then shows the picture again and raises the count to 2.
    EXPECT_FALSE(scene->bigImages[2]->isVisible());
    EXPECT_EQ(played("MV_Tap_Button.mp3"), 1);
    EXPECT_EQ(scene->completion.var_done_btn, 1);
    tapNodeLater(thumb(3));
    EXPECT_TRUE(scene->bigImages[2]->isVisible());
    EXPECT_EQ(played("MV_MainPanel_Sound2.mp3"), 1);
    EXPECT_EQ(scene->completion.var_done_btn, 2);
}

TEST_F(MakeupColumnTest, TheEyeBallsWearTheEyeCategory) {
    openCategory(1);
    tapNode(thumb(4));
    EXPECT_EQ(scene->eyes.leftEye->textureFile(), "MV_BigImage_2_Iteam_4.png");
    EXPECT_EQ(scene->eyes.rightEye->textureFile(), "MV_BigImage_2_Iteam_4.png");
    // The category's own picture stays scaled to 0, since the choice is drawn on the two eye balls
    // instead.
    EXPECT_EQ(scene->bigImages[1]->scaleX(), 0);
    tapNodeLater(thumb(4));
    EXPECT_EQ(scene->eyes.leftEye->textureFile(), "MV_BigImage_2_Iteam_0.png");
}

TEST_F(MakeupColumnTest, SevenFirstPicksCompleteOnce) {
    SettingPanel* toolbar = scene->toolbar();
    ASSERT_NE(toolbar, nullptr);
    // The button may already have actions running, so the celebration is checked as one more than
    // this baseline.
    std::size_t pulses = toolbar->nextLevelItem->numberOfRunningActions();
    for (int category = 0; category < 7; ++category) {
        openCategory(category);
        tapNode(thumb(3));
        tapNodeLater(thumb(4));                    // a change counts nothing more
        if (category == 2) tapNodeLater(thumb(1)); // nor does "none"
    }
    EXPECT_EQ(scene->completion.var_done_btn, 7);
    step(1.05s);
    EXPECT_EQ(toolbar->nextLevelItem->numberOfRunningActions(), pulses + 1);
    EXPECT_EQ(particlesOf("PhaseCompleteParticle.plist"), 1);
    openCategory(0);
    // Category 0 already had its first pick, so this change must neither raise the count nor start
    // a second celebration.
    tapNodeLater(thumb(2));
    step(3s);
    EXPECT_EQ(toolbar->nextLevelItem->numberOfRunningActions(), pulses + 1);
    EXPECT_EQ(scene->completion.var_done_btn, 7);
    // The sparkle has finished and left the scene; the scene's reference only keeps the object.
    step(2s);
    EXPECT_EQ(particlesOf("PhaseCompleteParticle.plist"), 0);
    EXPECT_EQ(scene->completionParticle->parent(), nullptr);
}

TEST_F(MakeupColumnTest, SparklesLeaveTheSceneWhenTheyHaveFinished) {
    for (int n : {2, 3, 4}) {
        tapNode(thumb(n));
        step(0.55s);
    }
    // Long enough for the sparkles of all three picks to end. The column still refers to the last
    // one, which can be asked for its state after leaving the scene.
    step(5s);
    EXPECT_EQ(particlesOf("MV_ToolCompleteParticle.plist"), 0);
    EXPECT_TRUE(column().itemParticle->isFinished());
}

TEST_F(MakeupColumnTest, CloseForgetsTheColumnAndReopenRebuildsIt) {
    ItemColumn& c = column();
    // Turning the page first gives the later check for page 0 a meaning: reopening must reset the
    // page, not keep 1.
    tapNode(c.subNextItem);
    step(0.55s);
    tapNode(c.subCloseItem);
    EXPECT_FALSE(c.isOpen());
    EXPECT_EQ(c.subPanelBackground, nullptr);
    EXPECT_EQ(c.subNextMenu, nullptr);
    EXPECT_TRUE(c.thumbItems.empty());
    EXPECT_TRUE(c.controls().empty());
    EXPECT_EQ(findByTexture("MV_SubPanel.png"), nullptr);
    // What later reached the closed column's pointers: the share hooks, another close, paging.
    scene->hideOnShare();
    scene->showOnShare();
    // These calls pass by doing no harm: with the column closed its pointers are null, and the
    // sender is null as well.
    c.SubPanelCloseAction(nullptr);
    c.SubNextAction(nullptr);

    openCategory(0);
    ASSERT_TRUE(c.isOpen());
    EXPECT_EQ(c.subPanelPage, 0);
    EXPECT_EQ(shownThumbs(c), (std::vector<int>{2001, 2002, 2003, 2004}));
    // Exactly one background means that reopening left no earlier panel behind in the scene.
    EXPECT_EQ(
        harness::findAll(runningScene(),
                         [](const engine::Node& node) { return node.textureFile() == "MV_SubPanel.png"; })
            .size(),
        1u);
}

TEST_F(MakeupColumnTest, CloseWorksWhileTheToolbarIsBusyButNotDuringTheArrowLock) {
    ItemColumn& c = column();
    tapNode(c.subNextItem);
    // Falls within the half second started by the arrow, so the column stays open.
    tapNode(c.subCloseItem);
    EXPECT_TRUE(c.isOpen());
    step(0.55s);
    // The busy flag does not hold back the close button, although it does stop touches from moving
    // the eyes.
    isSettingWork = true;
    tapNode(c.subCloseItem);
    EXPECT_FALSE(c.isOpen());
}

} // namespace
} // namespace wardrobe_test
