#include "spa/SpaTables.h"
#include "spa_fixture.h"

namespace spa_test {
namespace {

TEST_F(SpaTest, CheckPointsAreInvisibleButShownWhereTheTableSays) {
    SpaView* s = spa();
    ASSERT_EQ(s->checkPoints.size(), 137u);
    ASSERT_EQ(s->checkPointPositions.size(), 137u);
    EXPECT_EQ(s->checkPointPositions[0], engine::Point(341.15f, 744.55f));
    EXPECT_EQ(s->checkPointPositions[136], engine::Point(478.93f, 455.16f));
    for (std::size_t k = 0; k < 137; ++k) {
        const engine::Sprite* point = s->checkPoints[k];
        EXPECT_EQ(point->position(), s->checkPointPositions[k]);
        EXPECT_EQ(point->opacity(), 0);
        EXPECT_TRUE(point->isVisible());
        EXPECT_EQ(point->localZOrder(), 20);
        EXPECT_EQ(point->textureFile(), "SV_Pimple1.png");
    }
    // Opacity 0 is not covered.
    EXPECT_FALSE(s->Check_Hidden_Points());
    EXPECT_TRUE(logs().contains("0 of 137"));
}

// A 30 x 30 probe beside point 0 (itself 30 x 30): touching edges hide it, a gap does not.
TEST_F(SpaTest, InterSectHidesOnlyPointsWhoseBoxesTouchOrOverlap) {
    SpaView* s = spa();
    engine::Sprite* probe = engine::Sprite::create("SV_Pimple1.png");
    s->addChild(probe);
    engine::Point p0 = s->checkPointPositions[0];
    struct Case {
        engine::Point offset;
        bool hides;
    };
    const Case cases[] = {
        {{30.5f, 0}, false}, {{30, 0}, true},     {{0, -30}, true},
        {{-30, 30}, true},   {{0, 30.5f}, false}, {{5, 5}, true},
    };
    for (const Case& c : cases) {
        s->Reset_Hidden_Points();
        probe->setPosition(p0 + c.offset);
        s->InterSect_Hidden_Points(probe);
        EXPECT_EQ(!s->checkPoints[0]->isVisible(), c.hides) << c.offset.x << ", " << c.offset.y;
    }
    // Nothing is ever shown by it: a probe far away leaves hidden points hidden.
    probe->setPosition(p0);
    s->InterSect_Hidden_Points(probe);
    probe->setPosition(5000, 5000);
    s->InterSect_Hidden_Points(probe);
    EXPECT_FALSE(s->checkPoints[0]->isVisible());
}

TEST_F(SpaTest, CheckIsAllOrNothing) {
    SpaView* s = spa();
    for (std::size_t k = 0; k < 136; ++k)
        s->checkPoints[k]->setVisible(false);
    EXPECT_FALSE(s->Check_Hidden_Points());
    EXPECT_TRUE(logs().contains("136 of 137"));
    s->checkPoints[136]->setVisible(false);
    EXPECT_TRUE(s->Check_Hidden_Points());
    EXPECT_TRUE(logs().contains("137 of 137"));
}

// Which pick-ups give the coverage back: the brushes and showers do, the spray does not (it
// keeps what was hidden since its page was entered), and every page change does.
TEST_F(SpaTest, CheckPointsComeBackAtTheCoveragePickUpsAndPageChanges) {
    struct Case {
        int page;
        int tool;
        bool resets;
    };
    const Case cases[] = {
        {1, BubbleBrush, true},    {1, BubbleShower, true}, {2, SnowMaskBrush, true},
        {2, SnowMaskShower, true}, {5, Spray, false},       {3, PimpleRemover, false},
    };
    for (const Case& c : cases) {
        turnTo(c.page);
        EXPECT_EQ(hiddenCheckPoints(), 0) << "the page change shows every point";
        for (engine::Sprite* point : spa()->checkPoints)
            point->setVisible(false);
        downOn(spa()->panelSprites[std::size_t(c.tool)]);
        ASSERT_NE(spa()->Which_Tool_To_Move, 0);
        EXPECT_EQ(hiddenCheckPoints(), c.resets ? 0 : 137)
            << "page " << c.page << " tool " << spa()->Which_Tool_To_Move;
        up();
        step(0.5s);
        for (engine::Sprite* point : spa()->checkPoints)
            point->setVisible(false);
        turnTo(6);
    }
}

} // namespace
} // namespace spa_test
