/*
 * Drives the hair salon by touch and checks what a tap, a drag, a cancel or a page turn leaves
 * behind in tool flags, toolbar, sounds and strands. Each test starts on page 1 with Shampoo
 * chosen and an empty audio record, so the sound lists and stop counts hold just what the test's
 * own touches caused. Points are given in the layer's space and converted by the fixture, and
 * steps of virtual time let actions finish before their results are read. A test that counts
 * sounds after choosing tools must clear the record again, because the choosing taps are recorded
 * too.
 */
#include "activity/SettingPanel.h"
#include "engine/MenuImageItem.h"
#include "hair_salon_fixture.h"

namespace hair_test {
namespace {

class TouchRoad : public HairSalonTest {
  protected:
    // A fatal assertion in the base set-up only leaves that function, so the check here keeps a
    // failed boot from going on to use a null salon. The record is cleared last, which drops the
    // sounds of entering the level.
    void SetUp() override {
        HairSalonTest::SetUp();
        if (HasFatalFailure()) return;
        enterSalon();
        step(0.5s);
        audio().clear();
    }
    // From one point on the hair to another, both on many strands, far enough apart.
    engine::Point hairFrom() const { return along(salon->FrontHair[1], 0.5f); }
    // 60 units is well past the 10 a move must cover before the tool is applied.
    engine::Point hairTo() const { return hairFrom() + engine::Point(0, 60); }
    bool toolbarShown() const { return settingHS->isVisible() && salon->levelButton->isVisible(); }
};

TEST_F(TouchRoad, TheFirstAppliedMovePlaysTheLoopAndTheEndStopsIt) {
    downAt(hairFrom());
    moveTo(hairFrom() + engine::Point(0, 5)); // under 10 units: nothing applied
    EXPECT_TRUE(loopsPlayed().empty());
    EXPECT_TRUE(toolbarShown());
    // The 5 unit nudge left the toolbar up; this longer move is what hides it, starts the loop and
    // ends the hint for good.
    moveTo(hairTo(), 4);
    EXPECT_EQ(loopsPlayed(), std::vector<std::string>{"HV_shampoo rub.mp3"});
    EXPECT_FALSE(settingHS->isVisible());
    EXPECT_FALSE(salon->levelButton->isVisible());
    EXPECT_FALSE(salon->hintAllowed);
    EXPECT_FALSE(salon->hintHand->isVisible());
    EXPECT_EQ(salon->hintHand->numberOfRunningActions(), 0u);
    touchUp();
    EXPECT_TRUE(toolbarShown());
    // One stop for the one finished touch. The loop is pending again afterwards, which is what
    // lets the next drag start it a second time.
    EXPECT_EQ(stopAllCount(), 1);
    EXPECT_TRUE(salon->loopSoundPending);
    EXPECT_FALSE(salon->toolUsedThisTouch);

    // The record is not cleared in between, so the expected size of 2 is one loop from each drag.
    dragLayer(hairFrom(), hairTo(), 4);
    EXPECT_EQ(loopsPlayed().size(), 2u) << "each touch starts the loop again";
}

TEST_F(TouchRoad, ACancelledDragCleansUpAndSelectsNothing) {
    choose(Dryer);
    // Turning pages and tapping the tool end touches of their own, and each would add to the stop
    // count checked below.
    audio().clear();
    downAt(salon->dryerParticle->position()); // wherever: the flutter starts at once
    EXPECT_GT(salon->FrontHair[0]->numberOfRunningActions(), 0u);
    moveTo(hairTo(), 3);
    EXPECT_EQ(loopsPlayed(), std::vector<std::string>{"HV_blower.mp3"});
    // Fatal, because the check that the toolbar comes back means nothing unless the drag hid it
    // first.
    ASSERT_FALSE(settingHS->isVisible());
    touchCancel();
    stepFrames(1);
    EXPECT_TRUE(toolbarShown());
    EXPECT_EQ(stopAllCount(), 1);
    EXPECT_EQ(salon->FrontHair[0]->numberOfRunningActions(), 0u) << "the flutter ends";
    EXPECT_GT(salon->dryerParticle->position().x, 4000) << "parked";
    EXPECT_FALSE(salon->toolUsedThisTouch);
    EXPECT_TRUE(salon->loopSoundPending);
    EXPECT_TRUE(salon->flagOf(Dryer));

    // A cancel over a tool is no tap.
    downAt(salon->toolSprites[Comb]->position());
    touchCancel();
    stepFrames(1);
    EXPECT_TRUE(salon->flagOf(Dryer));
    EXPECT_FALSE(salon->flagOf(Comb));
}

// The offset (6, 5) is about 7.8 units long, under the 10 that would make it a drag, so the lift
// still selects the tool and no loop plays.
TEST_F(TouchRoad, AShortWanderOnAToolIsStillATap) {
    downAt(salon->toolSprites[Towel]->position());
    moveTo(salon->toolSprites[Towel]->position() + engine::Point(6, 5));
    touchUp();
    stepFrames(1);
    EXPECT_TRUE(salon->flagOf(Towel));
    EXPECT_TRUE(loopsPlayed().empty());
}

// What counts is where the touch began: a stroke that starts on the hair stays a stroke, even when
// it is lifted over the arrow.
TEST_F(TouchRoad, ADragThatEndsOnTheArrowTurnsNoPage) {
    downAt(hairFrom());
    moveTo(salon->nextButton->position(), 10);
    touchUp();
    stepFrames(1);
    EXPECT_EQ(salon->toolPage, 1);
    EXPECT_TRUE(salon->flagOf(Shampoo));
}

TEST_F(TouchRoad, TappingTheChosenToolChoosesNothing) {
    tapItem(salon->toolSprites[Shampoo]);
    EXPECT_TRUE(salon->flagOf(Shampoo));
    // The end of any touch stops the effects, even when the tap changes nothing, so one stop is
    // expected here along with no tap sound.
    EXPECT_EQ(stopAllCount(), 1);
    EXPECT_TRUE(effectsPlayed().empty()) << "no tap sound";
}

TEST_F(TouchRoad, TheShowerRisesThirtySixAndKeepsItsHook) {
    tapItem(salon->toolSprites[Shower]);
    // Gives the rise time to finish, so that the height read below is the final one: 230 + 36 =
    // 266.
    step(0.4s);
    EXPECT_TRUE(salon->flagOf(Shower));
    EXPECT_FALSE(salon->flagOf(Shampoo));
    EXPECT_EQ(effectsPlayed(), std::vector<std::string>{"HV_tap button.mp3"});
    EXPECT_NEAR(salon->toolSprites[Shower]->position().y, 230 + 36, 0.01f);
    EXPECT_EQ(salon->toolSprites[Shower]->anchorPoint(), engine::Point(0.7f, 0.85f));
    EXPECT_FALSE(salon->toolShadows[Shower]->isVisible());
    EXPECT_TRUE(salon->toolShadows[Shampoo]->isVisible());
    // The tool chosen before has to be back at its resting place with its shadow showing, or two
    // tools would look chosen.
    EXPECT_EQ(salon->toolSprites[Shampoo]->position(), engine::Point(113, 160));
}

TEST_F(TouchRoad, PagesTurnBothWaysAndStopAtTheEnds) {
    // What one page must look like on arrival. The two dye pages list no tools, so there every
    // tool sprite has to be hidden.
    struct Page {
        int page;
        int selected; // the tool chosen on arrival, or kDyeTool
        std::vector<int> shownTools;
    };
    // Starts at page 2 because the salon opens on page 1. Each row is reached by one more tap on
    // the arrow, so the rows must stay in page order.
    const Page forward[] = {{2, HairOil, {4, 5, 6}},
                            {3, Scissor, {7, 8, 12}},
                            {4, Straightener, {9, 10, 11}},
                            {5, kDyeTool, {}},
                            {6, kDyeTool, {}}};
    for (const Page& p : forward) {
        tapItem(salon->nextButton);
        step(0.4s);
        EXPECT_EQ(salon->toolPage, p.page);
        EXPECT_TRUE(salon->flagOf(p.selected)) << p.page;
        // Checks both directions: on page 3 tool 8 must show and tool 9 must not, so a sprite left
        // over from the page before fails too.
        for (int i = 1; i <= kToolCount; ++i)
            EXPECT_EQ(salon->toolSprites[i]->isVisible(),
                      std::find(p.shownTools.begin(), p.shownTools.end(), i) != p.shownTools.end())
                << "page " << p.page << " tool " << i;
    }
    EXPECT_FALSE(salon->nextButton->isVisible());
    // Arriving on page 6 chooses bottle 7, the first one shown there.
    EXPECT_EQ(salon->selectedDye, dyePalette(7));
    for (int i = 1; i <= kBottleCount; ++i)
        EXPECT_EQ(salon->dyeBottles[i]->isVisible(), i >= 7);
    tapLayer(salon->nextButton->position()); // hidden: nothing
    EXPECT_EQ(salon->toolPage, 6);

    for (int page = 5; page >= 1; --page) {
        tapItem(salon->prevButton);
        step(0.4s);
        EXPECT_EQ(salon->toolPage, page);
        // Visibility is checked on the way back as well, for the Razor on the pages on either side
        // of page 3.
        if (page == 2 || page == 4) {
            EXPECT_FALSE(salon->toolSprites[Razor]->isVisible());
        }
    }
    EXPECT_FALSE(salon->prevButton->isVisible());
    EXPECT_TRUE(salon->nextButton->isVisible());
    EXPECT_TRUE(salon->flagOf(Shampoo));
}

TEST_F(TouchRoad, ABottleTapSwapsWhichBottleStandsOpen) {
    // Four taps lead from page 1 to page 5. The comma keeps the wait inside the loop; each page
    // change gets its 0.4 s before the next tap.
    for (int i = 0; i < 4; ++i)
        tapItem(salon->nextButton), step(0.4s);
    ASSERT_EQ(salon->toolPage, 5);
    EXPECT_FALSE(salon->dyeCaps[1]->isVisible() && salon->dyeShadows[1]->isVisible());
    tapItem(salon->dyeBottles[3]);
    EXPECT_EQ(salon->selectedDye, dyePalette(3));
    for (int i = 1; i <= kBottleCount; ++i) {
        // Bottles 1 to 6 stand on this page, and the chosen one has neither cap nor shadow: true
        // for bottle 1, false for 3 (open) and for 7 (on the other page).
        bool capAndShadow = i <= 6 && i != 3;
        EXPECT_EQ(salon->dyeCaps[i]->isVisible(), capAndShadow) << i;
        EXPECT_EQ(salon->dyeShadows[i]->isVisible(), capAndShadow) << i;
    }
    EXPECT_EQ(salon->dyeBottles[1]->numberOfRunningActions(), 0u);
    // The dye colours the hair, one puff a strand.
    std::size_t before = salon->childCount();
    dragLayer(hairFrom(), hairTo(), 2);
    EXPECT_EQ(salon->FrontHair[1]->color(), dyePalette(3));
    EXPECT_EQ(loopsPlayed(), std::vector<std::string>{"HV_spray.mp3"});
    // The puffs are children of the salon while they live; after this wait the count must be back
    // where it was, or every stroke would leave nodes behind.
    step(0.2s);
    EXPECT_EQ(salon->childCount(), before);
}

// Choosing a tool starts a slow turn of one degree, front strands upwards and back strands
// downwards. Both start at 180 here, so they must end at 181 and 179.
TEST_F(TouchRoad, WetStrandsRelaxAfterTheNextChoiceUntilATouchEnds) {
    engine::Sprite* strand = salon->FrontHair[30];
    engine::Sprite* back = salon->BackHair[10];
    strand->setRotation(180);
    back->setRotation(180);
    tapItem(salon->toolSprites[Towel]);
    step(5.1s);
    EXPECT_FLOAT_EQ(strand->rotation(), 181);
    EXPECT_FLOAT_EQ(back->rotation(), 179);

    // Back to 180 for a second turn, this time cut short: after 1 s the angle must lie strictly
    // between 180 and 181.
    strand->setRotation(180);
    tapItem(salon->toolSprites[Shower]);
    step(1.0s);
    tapLayer({400, 700}); // any touch end stops the turn where it is
    float stopped = strand->rotation();
    EXPECT_GT(stopped, 180);
    EXPECT_LT(stopped, 181);
    // Long enough for the whole turn to finish if it were still running, so an unchanged angle
    // shows that it was really stopped.
    step(5.0s);
    EXPECT_EQ(strand->rotation(), stopped);
}

TEST_F(TouchRoad, EveryToolPlaysItsOwnLoop) {
    for (int tool = 1; tool <= kToolCount; ++tool) {
        choose(tool);
        ASSERT_TRUE(salon->flagOf(tool)) << tool;
        // Drops the taps of choosing, so the list holds nothing but the loop of this tool's drag.
        audio().clear();
        dragLayer(hairFrom(), hairTo(), 3);
        EXPECT_EQ(loopsPlayed(), std::vector<std::string>{hairToolInfo(tool).loopSound}) << tool;
        EXPECT_TRUE(toolbarShown());
    }
}

TEST_F(TouchRoad, InputWaitsWhileTheToolbarIsBusy) {
    // Raised by hand to stand for a toolbar in motion. The drag would show up as a loop or bubbles
    // and the tap as a changed choice, so the three checks cover both kinds of input.
    isSettingWork = true;
    dragLayer(hairFrom(), hairTo(), 4);
    tapItem(salon->toolSprites[Towel]);
    EXPECT_TRUE(loopsPlayed().empty());
    EXPECT_TRUE(salon->flagOf(Shampoo));
    EXPECT_TRUE(salon->liveBubbles().empty());
    isSettingWork = false;
}

} // namespace
} // namespace hair_test
