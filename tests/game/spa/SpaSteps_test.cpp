#include <functional>

#include "activity/SettingPanel.h"
#include "engine/MenuImageItem.h"
#include "engine/ParticleSystem.h"
#include "spa/SpaTables.h"
#include "spa_fixture.h"

namespace spa_test {
namespace {

// How a child plays each step, in layer coordinates: from picking the tool up to the move
// that completes it (the finger stays down; the test lifts it).
class SpaStepsTest : public SpaTest {
  public:
    // A foam or cream brush, or a shower, swept over the whole face in one drag.
    void coverFace(engine::Sprite* tool, engine::Point offset) {
        downOn(tool);
        sweepFace(offset);
    }
    // `moves` moves of the finger between two points a few units apart around `at`.
    void hold(engine::Point at, int moves) {
        for (int i = 0; i < moves; ++i)
            move({at.x + (i % 2 ? 3.0f : -3.0f), at.y});
    }
    // The finger at `target` minus the tool's offset from it.
    void reach(engine::Point target, engine::Point offset) {
        move({target.x - offset.x, target.y - offset.y}, 3);
    }

    void foam() { coverFace(spa()->panelSprites[BubbleBrush], {-20, 120}); }
    void foamRinse() { coverFace(spa()->panelSprites[BubbleShower], {-60, 120}); }
    void cream() { coverFace(spa()->panelSprites[SnowMaskBrush], {-20, 120}); }
    void creamRinse() { coverFace(spa()->panelSprites[SnowMaskShower], {-60, 120}); }
    void cucumbers() {
        SpaView* s = spa();
        downOn(s->panelSprites[CucumberLeft]);
        reach(s->cucumberSlotLeft->position(), {0, 50});
        up();
        downOn(s->panelSprites[CucumberRight]);
        reach(s->cucumberSlotRight->position(), {0, 50});
        up();
        downOn(s->panelSprites[SnowMaskShower]);
        move({660, 300});
    }
    void pimples(bool smoother) {
        SpaView* s = spa();
        downOn(smoother ? s->panelSprites[PimpleSmoother] : s->panelSprites[PimpleRemover]);
        step(0.35s); // the smoother's turn
        engine::Point probe = smoother ? engine::Point(-120, 95) : engine::Point(-95, 175);
        auto& targets = smoother ? s->pimpleMarks : s->pimpleHeads;
        // A target passed on the way may be taken early, and one reached while the tool
        // cools down is left: go round until none is left.
        for (int round = 0; round < 3; ++round)
            for (int i = 1; i <= s->pimpleCount; ++i)
                if (targets[std::size_t(i)]->isVisible()) {
                    reach(targets[std::size_t(i)]->position(), probe);
                    step(0.2s); // the cool-down
                }
    }
    void eyePads() {
        SpaView* s = spa();
        downOn(s->panelSprites[EyeMarkRemoverLeft]);
        reach(s->eyePadSlotLeft->position(), {0, 50});
        up();
        downOn(s->panelSprites[EyeMarkRemoverRight]);
        reach(s->eyePadSlotRight->position(), {0, 50});
    }
    void eyebrows() {
        SpaView* s = spa();
        downOn(s->panelSprites[EyebrowRemover]);
        for (int i = 1; i <= s->eyebrowHairCount; ++i)
            if (s->eyebrowHairs[std::size_t(i)]->opacity() == 255)
                reach(s->eyebrowHairs[std::size_t(i)]->position(), {89, 111});
    }
    void noseStrip() {
        downOn(spa()->panelSprites[NoseMaskRemover]);
        reach(spa()->noseStripTarget->position(), {0, 80});
    }
    void steam(int moves) {
        downOn(spa()->panelSprites[Steamer]);
        hold({384, 550}, moves);
    }
    void spray() {
        downOn(spa()->panelSprites[Spray]);
        sweepFace({-30, 70});
    }
    void glow(int moves) {
        downOn(spa()->panelSprites[GlowBrush]);
        engine::Point dirt = spa()->dotDirt->position();
        hold({dirt.x, dirt.y - 60}, moves);
    }
    void shine(int moves) {
        downOn(spa()->panelSprites[ShinerBrush]);
        hold({464, 550}, moves);
    }

    int rewards() const { return int(effectsNamed("particleSound.mp3").size()); }
};

// Every step, by the page it is played on: the step's flag is set by its last move, with one
// reward, and nothing else's flag.
TEST_F(SpaStepsTest, EveryStepCompletesByTouchAndRewardsOnce) {
    struct Case {
        int page;
        int step;
        std::function<void(SpaStepsTest&)> play;
    };
    const Case cases[] = {
        {1, FoamStep, [](SpaStepsTest& t) { t.foam(); }},
        {1, FoamRinseStep, [](SpaStepsTest& t) { t.foamRinse(); }},
        {2, CreamMaskStep, [](SpaStepsTest& t) { t.cream(); }},
        {2, CreamRinseStep, [](SpaStepsTest& t) { t.creamRinse(); }},
        {2, CucumberStep, [](SpaStepsTest& t) { t.cucumbers(); }},
        {3, PimpleHeadStep, [](SpaStepsTest& t) { t.pimples(false); }},
        {3, PimpleMarkStep, [](SpaStepsTest& t) { t.pimples(true); }},
        {4, DarkCircleStep, [](SpaStepsTest& t) { t.eyePads(); }},
        {4, EyebrowHairStep, [](SpaStepsTest& t) { t.eyebrows(); }},
        {5, NoseStripStep, [](SpaStepsTest& t) { t.noseStrip(); }},
        {5, SteamStep, [](SpaStepsTest& t) { t.steam(52); }},
        {5, SprayStep, [](SpaStepsTest& t) { t.spray(); }},
        {6, GlowStep, [](SpaStepsTest& t) { t.glow(52); }},
        {6, ShineStep, [](SpaStepsTest& t) { t.shine(52); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("step " + std::to_string(c.step));
        turnTo(c.page);
        step(0.5s);
        audio().clear();
        c.play(*this);
        SpaView* s = spa();
        EXPECT_TRUE(s->stepDone[std::size_t(c.step)]);
        for (int k = c.step + 1; k <= kSpaStepCount; ++k)
            EXPECT_FALSE(s->stepDone[std::size_t(k)]) << k;
        EXPECT_EQ(rewards(), 1);
        up();
        if (c.step != ShineStep) step(0.6s);
    }
    // The watcher: the next frame pulses the toolbar's next and shows the completion, once.
    SpaView* s = spa();
    EXPECT_TRUE(std::all_of(s->stepDone.begin() + 1, s->stepDone.end(), [](bool b) { return b; }));
    stepFrames(1);
    ASSERT_NE(s->completionParticle, nullptr);
    EXPECT_EQ(s->completionParticle->position(), engine::Point(384, 512));
    EXPECT_EQ(s->completionParticle->localZOrder(), 5000);
    EXPECT_TRUE(std::none_of(s->stepDone.begin(), s->stepDone.end(), [](bool b) { return b; }));
    EXPECT_GT(settingSpa->nextLevelItem->numberOfRunningActions(), 0u);
    engine::ParticleSystem* first = s->completionParticle;
    stepFrames(5);
    EXPECT_EQ(s->completionParticle, first);
    // The face is clean.
    for (engine::Sprite* dirt : {s->bubbleDirt, s->snowDirt, s->noseDirt, s->eyeDirt})
        EXPECT_TRUE(!dirt->isVisible() || dirt->position().x > 10000) << dirt->textureFile();
}

TEST_F(SpaStepsTest, ThirteenStepsNeverPulse) {
    SpaView* s = spa();
    for (int k = 1; k <= 13; ++k)
        s->stepDone[std::size_t(k)] = true;
    stepFrames(10);
    EXPECT_EQ(s->completionParticle, nullptr);
    EXPECT_EQ(settingSpa->nextLevelItem->numberOfRunningActions(), 0u);
}

// The foam with one check point left: no reward, and the next pick-up starts from zero.
TEST_F(SpaStepsTest, FoamShortOfOnePointGivesNothingAndStartsAgain) {
    SpaView* s = spa();
    downOn(s->panelSprites[BubbleBrush]);
    // The point nearest the top of the face is left out of the sweep.
    engine::Point missed = s->checkPointPositions[0];
    for (engine::Sprite* point : s->checkPoints)
        if (point != s->checkPoints[0]) point->setVisible(false);
    move({300, 420}, 3);
    move({330, 430}, 3);
    EXPECT_TRUE(s->checkPoints[0]->isVisible());
    EXPECT_FALSE(s->stepDone[FoamStep]);
    up();
    step(0.5s);
    downOn(s->panelSprites[BubbleBrush]);
    EXPECT_EQ(hiddenCheckPoints(), 0);
    // Sweeping over the missed point alone now finishes nothing either.
    reach(missed, {-20, 120});
    reach({missed.x + 20, missed.y}, {-20, 120});
    EXPECT_FALSE(s->stepDone[FoamStep]);
    up();
}

// Before the foam, the shower erases the frozen foam but hides no point; after the foam and a
// page change, it needs the foam again.
TEST_F(SpaStepsTest, TheRinseNeedsItsBrushInTheSameVisitOfThePage) {
    SpaView* s = spa();
    foamRinse();
    EXPECT_EQ(hiddenCheckPoints(), 0);
    EXPECT_FALSE(s->stepDone[FoamRinseStep]);
    up();
    step(0.5s);
    foam();
    up();
    ASSERT_TRUE(s->stepDone[FoamStep]);
    step(0.5s);
    turnTo(2);
    turnTo(1);
    foamRinse();
    EXPECT_FALSE(s->stepDone[FoamRinseStep]);
    up();
}

TEST_F(SpaStepsTest, HoldCountersCompleteOnTheFiftySecondMoveOfOneDrag) {
    struct Case {
        int page;
        int step;
        void (SpaStepsTest::*play)(int);
    };
    for (Case c : {Case{5, SteamStep, &SpaStepsTest::steam}, Case{6, ShineStep, &SpaStepsTest::shine}}) {
        turnTo(c.page);
        step(0.5s);
        (this->*c.play)(51);
        EXPECT_FALSE(spa()->stepDone[std::size_t(c.step)]);
        up();
        step(0.5s);
        // The count starts again at each pick-up: 51 more in a new drag are not enough either.
        (this->*c.play)(51);
        EXPECT_FALSE(spa()->stepDone[std::size_t(c.step)]);
        move({470, 550});
        EXPECT_TRUE(spa()->stepDone[std::size_t(c.step)]);
        up();
        step(0.5s);
    }
    // Outside the face the steamer never counts.
    turnTo(5);
    step(0.5s);
    spa()->toolDone[Steamer] = false;
    spa()->stepDone[SteamStep] = false;
    downOn(spa()->panelSprites[Steamer]);
    hold({660, 200}, 60);
    EXPECT_FALSE(spa()->stepDone[SteamStep]);
    up();
}

TEST_F(SpaStepsTest, TheGlowBrushFadesTheDotsAcrossDrags) {
    turnTo(6);
    step(0.5s);
    glow(30);
    up();
    step(0.5s);
    EXPECT_EQ(spa()->dotDirt->opacity(), 255 - 30 * 5);
    glow(21);
    EXPECT_EQ(spa()->dotDirt->opacity(), 0);
    EXPECT_FALSE(spa()->stepDone[GlowStep]);
    move({spa()->dotDirt->position().x, spa()->dotDirt->position().y - 60});
    EXPECT_TRUE(spa()->stepDone[GlowStep]);
    up();
}

// Both pads on the eyes: step 8 once, the pads taken off 0.4 s later; again without the eye
// dirt: the pads come off, no reward.
TEST_F(SpaStepsTest, EyePadsDecideTheDarkCirclesOnce) {
    turnTo(4);
    step(0.5s);
    SpaView* s = spa();
    eyePads();
    EXPECT_TRUE(s->stepDone[DarkCircleStep]);
    EXPECT_FALSE(s->eyeDirt->isVisible());
    EXPECT_EQ(s->eyePadSlotLeft->rotation(), 0);
    up();
    step(0.5s);
    EXPECT_GT(s->eyePadLeft->position().x, 10000);
    EXPECT_TRUE(s->panelSprites[EyeMarkRemoverLeft]->isVisible());
    s->stepDone[DarkCircleStep] = false;
    audio().clear();
    eyePads();
    up();
    EXPECT_FALSE(s->stepDone[DarkCircleStep]);
    EXPECT_EQ(rewards(), 0);
}

// The remover lifted during its jiggle comes to rest exactly at home, ready again; the next
// pick-up keeps the same home.
TEST_F(SpaStepsTest, PimpleToolsComeHomeExactlyAndReady) {
    turnTo(3);
    step(0.5s);
    SpaView* s = spa();
    engine::Point home = s->panelSprites[PimpleRemover]->position();
    for (int round = 0; round < 3; ++round) {
        downOn(s->panelSprites[PimpleRemover]);
        int i = round + 1;
        if (i > s->pimpleCount) break;
        reach(s->pimpleHeads[std::size_t(i)]->position(), {-95, 175});
        EXPECT_FALSE(s->pimpleHeads[std::size_t(i)]->isVisible());
        EXPECT_EQ(s->panelSprites[PimpleRemover]->opacity(), 254);
        step(0.05s);
        up();
        step(0.5s);
        EXPECT_EQ(s->panelSprites[PimpleRemover]->position(), home);
        EXPECT_EQ(s->panelSprites[PimpleRemover]->opacity(), 255);
        EXPECT_EQ(s->panelSprites[PimpleRemover]->numberOfRunningActions(), 0u);
    }
    downOn(s->panelSprites[PimpleRemover]);
    EXPECT_EQ(s->toolHome, home);
    up();
}

// A latch delay left from an earlier contact does not clear a newer latch.
TEST_F(SpaStepsTest, AnOldFaceSoundDelayDoesNotClearANewLatch) {
    SpaView* s = spa();
    downOn(s->panelSprites[BubbleBrush]);
    move({384, 540}, 2);
    ASSERT_TRUE(s->faceSoundLatch);
    up();
    EXPECT_FALSE(s->faceSoundLatch);
    step(0.5s);
    downOn(s->panelSprites[BubbleBrush]);
    move({384, 540}, 2);
    ASSERT_TRUE(s->faceSoundLatch);
    step(0.6s); // past the first contact's 0.96 s
    EXPECT_TRUE(s->faceSoundLatch);
    audio().clear();
    move({390, 540});
    EXPECT_TRUE(effectsNamed("SV_bluemask.mp3").empty());
    step(0.5s);
    EXPECT_FALSE(s->faceSoundLatch);
    up();
}

} // namespace
} // namespace spa_test
