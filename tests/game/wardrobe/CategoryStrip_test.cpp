/*
 * Exercises the makeup scene's category strip, where seven buttons stand two to a page, arrows
 * turn the pages and a button opens its category in the item column. The strip keeps its page in
 * whichPanel and the column keeps the open category in whichSubPanel, so most tests tap one and
 * read both. Page turns run as timed effects behind a lock, which is why taps are mixed with steps
 * of time.
 */
#include <vector>

#include "wardrobe/WardrobeMotions.h"
#include "wardrobe_fixture.h"

namespace wardrobe_test {
namespace {

class StripTest : public MakeupSceneTest {
  protected:
    CategoryStrip& strip() { return scene->strip; }
    // The buttons that can be seen and tapped now.
    std::vector<int> shownButtons() {
        // Buttons of other pages stay in the lists with their scale or their menu's opacity at
        // zero, so both have to be above zero for a button to count as shown.
        std::vector<int> tags;
        for (std::size_t c = 0; c < strip().mainButtons.size(); ++c)
            if (strip().mainButtons[c]->scaleX() > 0 && strip().mainMenus[c]->opacity() > 0)
                tags.push_back(strip().mainButtons[c]->tag());
        return tags;
    }
};

TEST_F(StripTest, StandsInItsSlotsWithTheFirstButtonWobbling) {
    CategoryStrip& s = strip();
    ASSERT_EQ(s.mainButtons.size(), 7u);
    EXPECT_EQ(s.mainButtons[0]->tag(), 1001);
    EXPECT_EQ(s.mainButtons[6]->textureFile(), "MV_MainPanel_Obj_7.png");
    EXPECT_EQ(s.TotalItemCanAdjust, 2);
    EXPECT_EQ(s.isMainPagingNeeded, 1);
    EXPECT_EQ(shownButtons(), (std::vector<int>{1001, 1002}));
    EXPECT_FLOAT_EQ(s.mainMenus[0]->position().x, 256);
    EXPECT_FLOAT_EQ(s.mainMenus[1]->position().x, 512);
    // Two buttons share the 768 width in thirds, at 256 and 512. The seventh is alone on the last
    // page and stands in the middle, at 384.
    EXPECT_FLOAT_EQ(s.mainMenus[6]->position().x, 384);
    EXPECT_FLOAT_EQ(s.mainMenus[0]->position().y, 70);
    EXPECT_NE(s.mainButtons[0]->actionByTag(kWobbleActionTag), nullptr);
    EXPECT_EQ(s.mainPrevMenu->opacity(), 50);
    EXPECT_EQ(s.mainPrevMenu->localZOrder(), 50);
}

TEST_F(StripTest, PagesToTheEndAndBack) {
    CategoryStrip& s = strip();
    const std::vector<std::vector<int>> pages = {{1001, 1002}, {1003, 1004}, {1005, 1006}, {1007}};
    for (int page = 1; page <= 3; ++page) {
        tapNodeLater(s.mainNextItem);
        EXPECT_EQ(s.whichPanel, page);
        step(0.55s);
        EXPECT_EQ(shownButtons(), pages[std::size_t(page)]);
    }
    EXPECT_EQ(s.mainNextMenu->opacity(), 50);
    // Seven buttons in twos make pages 0 to 3, so a further tap on the dimmed arrow must leave
    // whichPanel at 3.
    tapNodeLater(s.mainNextItem);
    EXPECT_EQ(s.whichPanel, 3);
    for (int page = 2; page >= 0; --page) {
        tapNodeLater(s.mainPrevItem);
        EXPECT_EQ(s.whichPanel, page);
    }
    EXPECT_EQ(s.mainPrevMenu->opacity(), 50);
    EXPECT_EQ(s.mainNextMenu->opacity(), 255);
}

TEST_F(StripTest, StripAndColumnArrowsShareOneLock) {
    tapNode(strip().mainNextItem);
    EXPECT_EQ(strip().whichPanel, 1);
    tapNode(strip().mainNextItem);
    // The first tap holds the lock for the length of the page effect, so neither the strip's
    // second tap nor the column's arrow gets through until the 0.55 s step below.
    tapNode(scene->column.subNextItem);
    EXPECT_EQ(strip().whichPanel, 1);
    EXPECT_EQ(scene->column.subPanelPage, 0);
    step(0.55s);
    tapNode(scene->column.subNextItem);
    EXPECT_EQ(scene->column.subPanelPage, 1);
}

TEST_F(StripTest, AButtonTapDuringAPageEffectOpensAtOnceAndLetsTheEffectFinish) {
    CategoryStrip& s = strip();
    tapNode(s.mainNextItem);
    step(0.2s);
    tapNode(s.mainButtons[2]); // growing in
    EXPECT_EQ(scene->column.whichSubPanel, 2);
    EXPECT_NE(s.mainButtons[2]->actionByTag(kWobbleActionTag), nullptr);
    EXPECT_EQ(s.mainButtons[0]->actionByTag(kWobbleActionTag), nullptr);
    EXPECT_EQ(s.mainButtons[0]->rotation(), 0);
    step(0.5s);
    // The buttons turned away went all the way out; they take no tap.
    EXPECT_EQ(s.mainButtons[0]->scaleX(), 0);
    EXPECT_EQ(s.mainMenus[1]->opacity(), 0);
    EXPECT_FLOAT_EQ(s.mainButtons[3]->scaleX(), 1);
    // The handler is called directly because a button of zero scale cannot be hit by a tap; it
    // must refuse such a button by itself.
    s.mainLabelAction(s.mainButtons[1]);
    EXPECT_EQ(scene->column.whichSubPanel, 2);
}

TEST_F(StripTest, TappingTheOpenCategoryAgainRebuildsItsColumnOnPageZero) {
    tapNode(scene->column.subNextItem);
    EXPECT_EQ(scene->column.subPanelPage, 1);
    // Opening the category that is already open is not ignored: the column is built anew, which
    // takes it from page 1 back to 0.
    tapNodeLater(strip().mainButtons[0]);
    EXPECT_EQ(scene->column.subPanelPage, 0);
    EXPECT_EQ(scene->column.subPrevMenu->opacity(), 50);
}

TEST_F(StripTest, ABusyToolbarHoldsTheStripBack) {
    isSettingWork = true;
    tapNode(strip().mainNextItem);
    // Button 1 is on the visible page, so it is the busy flag that turns this tap away, not a
    // hidden button.
    tapNode(strip().mainButtons[1]);
    EXPECT_EQ(strip().whichPanel, 0);
    EXPECT_EQ(scene->column.whichSubPanel, 0);
}

} // namespace
} // namespace wardrobe_test
