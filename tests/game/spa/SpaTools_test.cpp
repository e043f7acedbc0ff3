/*
 * Plays the spa scene through touches and checks what a press, a drag and a lift do to its tools,
 * stands and pages. A table-driven test takes each of the sixteen tools from its panel sprite to a
 * spot aside and back, and the shorter tests cover one rule each, such as a cancelled drag or a
 * page turn cut short. A lift only starts the flights and slides, so the tests step the clock
 * before they read resting positions. Sound checks search the recorded audio calls, which some
 * tests clear first so that older calls cannot match.
 */
#include "activity/SettingPanel.h"
#include "engine/Layer.h"
#include "engine/MenuImageItem.h"
#include "engine/ParticleSystem.h"
#include "spa/SpaTables.h"
#include "spa_fixture.h"

namespace spa_test {
namespace {

// A point away from the face and the slots, where no tool does anything.
constexpr engine::Point kAside{660, 300};

// File, loop flag and id must match in the same call, so a one-shot of the same file, or a loop
// started under another id, does not count.
bool playedLooped(const engine::RecordingAudioBackend& audio, const std::string& file, unsigned id) {
    for (const engine::AudioCall& call : audio.calls())
        if (call.kind == engine::AudioCall::Kind::PlayEffect && call.file == file && call.loop &&
            call.id == id)
            return true;
    return false;
}
// Matches by id alone, so the caller has to hold the id that the loop was started with.
bool stopped(const engine::RecordingAudioBackend& audio, unsigned id) {
    for (const engine::AudioCall& call : audio.calls())
        if (call.kind == engine::AudioCall::Kind::StopEffect && call.id == id) return true;
    return false;
}

// Every tool: what its pick-up sets up and how it goes home when the finger lifts aside.
struct ToolCase {
    int tool;                          // picked by its panel sprite
    engine::Sprite* SpaView::*dragged; // the sprite that follows the finger (null: the panel's)
    float eraserScale;                 // 0: left as it was
    const char* loop;                  // the looped sound, or null
    float flight;                      // seconds home
};
// The rows run in tool order, which is also page order, so the test below never turns back a page.
// A null loop or a scale of 0 skips the matching check rather than asserting silence or an
// unchanged scale.
const ToolCase kToolCases[] = {
    {1, nullptr, 0.4f, nullptr, 0.3f},
    {2, nullptr, 0.75f, "SV_shower.mp3", 0.3f},
    {3, nullptr, 0.4f, nullptr, 0.3f},
    {4, nullptr, 0.75f, "SV_shower.mp3", 0.3f},
    {5, &SpaView::cucumberSliceLeft, 0, nullptr, 0.3f},
    {6, &SpaView::cucumberSliceRight, 0, nullptr, 0.3f},
    {7, nullptr, 0, nullptr, 0.3f},
    {8, nullptr, 0, nullptr, 0.3f},
    {9, &SpaView::eyePadLeft, 0, nullptr, 0.3f},
    {10, &SpaView::eyePadRight, 0, nullptr, 0.3f},
    {11, nullptr, 0, nullptr, 0.3f},
    {12, &SpaView::noseStrip, 0, nullptr, 0.3f},
    {13, nullptr, 0, "SV_steam_machine.mp3", 0.1f},
    {14, nullptr, 0, "SV_spray.mp3", 0.3f},
    {15, nullptr, 0, nullptr, 0.3f},
    {16, nullptr, 0, nullptr, 0.3f},
};

TEST_F(SpaTest, EveryToolIsPickedUpDraggedAndReturned) {
    for (const ToolCase& c : kToolCases) {
        SCOPED_TRACE("tool " + std::to_string(c.tool));
        turnTo(spaToolInfo(c.tool).page);
        // Gives the page time to come to rest, so that the press lands on a tool that has stopped
        // moving.
        step(0.5s);
        SpaView* s = spa();
        engine::Sprite* picked = s->panelSprites[std::size_t(c.tool)];
        engine::Sprite* dragged = c.dragged ? s->*c.dragged : picked;
        // Home, z and rotation are read before the press because taking a tool up can change its z
        // and its turn.
        engine::Point home = picked->position();
        int homeZ = picked->localZOrder();
        float rotation = picked->rotation();
        audio().clear();

        downOn(picked);
        // An ASSERT, since with another tool in the hand the remaining checks of the row would
        // mean nothing.
        ASSERT_EQ(s->Which_Tool_To_Move, c.tool);
        // True for the slices and pads, whose panel sprite hides while a separate sprite is
        // dragged. The nose strip also drags its own sprite, but its panel sprite stays visible,
        // so it takes the other branch.
        bool item = c.dragged && c.tool != NoseMaskRemover;
        if (item) {
            EXPECT_FALSE(picked->isVisible());
        } else {
            EXPECT_EQ(s->toolHome, home);
            bool raised = c.tool != NoseMaskRemover;
            // A tool dragged by its own panel sprite is lifted to z 8 and must be back at 5 after
            // the flight; the nose strip's panel sprite keeps the z it had.
            EXPECT_EQ(picked->localZOrder(), raised ? 8 : homeZ);
        }
        if (c.eraserScale > 0) {
            EXPECT_FLOAT_EQ(s->eraserBrush->scale(), c.eraserScale);
        }
        if (c.loop) {
            EXPECT_TRUE(playedLooped(audio(), c.loop, s->toolLoopSoundId));
        }
        // The tap sound is expected for the eye pads and for the tools that are not items; the two
        // cucumber slices are left unchecked.
        if (!item || c.tool == EyeMarkRemoverLeft || c.tool == EyeMarkRemoverRight) {
            EXPECT_FALSE(effectsNamed("SV_tap_button.mp3").empty());
        }

        move(kAside, 4);
        EXPECT_FALSE(settingSpa->isVisible());
        EXPECT_FALSE(s->levelButton->isVisible());
        EXPECT_NE(dragged->position(), home);
        // Copied before the lift, so the stop check does not depend on what the release leaves in
        // the field.
        unsigned loopId = s->toolLoopSoundId;
        up();
        EXPECT_TRUE(settingSpa->isVisible());
        EXPECT_TRUE(s->levelButton->isVisible());
        EXPECT_EQ(s->Which_Tool_To_Move, 0);
        // This is the eraser's parking place, far outside the layer, where it can touch nothing on
        // the face.
        EXPECT_EQ(s->eraserBrush->position(), engine::Point(64654, 456564));
        if (c.loop) {
            EXPECT_TRUE(stopped(audio(), loopId));
        }
        EXPECT_TRUE(logs().contains("Next_Tag Which_Tool_To_Move = " +
                                    std::to_string(spaToolInfo(c.tool).page) + "," + std::to_string(c.tool)));

        // The extra 0.05 s carries the clock just past the landing: 0.15 s in all for the row with
        // a 0.1 s flight, 0.35 s for the others.
        step(engine::Seconds(c.flight + 0.05f));
        if (item) {
            EXPECT_TRUE(picked->isVisible());
            EXPECT_GT(dragged->position().x, 10000);
        } else if (c.tool == NoseMaskRemover) {
            EXPECT_EQ(picked->position(), home);
            EXPECT_GT(dragged->position().x, 10000);
            EXPECT_EQ(s->noseStripTarget->numberOfRunningActions(), 0u);
            EXPECT_EQ(s->noseStripTarget->opacity(), 0);
        } else {
            EXPECT_EQ(picked->position(), home);
            EXPECT_EQ(picked->localZOrder(), 5);
            // The turn back to rest may outlast a short flight, so rotation and scale are read
            // later than the position.
            step(0.3s);
            EXPECT_FLOAT_EQ(picked->rotation(), rotation);
            // The pimple remover lies mirrored on its shelf, so its resting scale is -1.
            EXPECT_FLOAT_EQ(picked->scaleX(), c.tool == PimpleRemover ? -1.0f : 1.0f);
        }
    }
}

// The stands answer a rectangle left of their middle: (x - w - 2) .. (x - 2).
TEST_F(SpaTest, StandsAnswerTheirRectangleWithOneHint) {
    SpaView* s = spa();
    engine::Point at = s->standSprites[BubbleBrush]->position();
    float w = s->standSprites[BubbleBrush]->contentSize().width;
    struct Case {
        float dx;
        bool hint;
    };
    // Both edges belong to the rectangle: -2 and -w - 2 still answer, while one unit further out,
    // at -1 and -w - 3, nothing happens.
    for (Case c :
         {Case{-3, true}, Case{-2, true}, Case{-1, false}, Case{-w - 2, true}, Case{-w - 3, false}}) {
        down({at.x + c.dx, at.y});
        up();
        EXPECT_EQ(s->standSprites[BubbleBrush]->numberOfRunningActions() > 0, c.hint) << c.dx;
        EXPECT_EQ(s->panelSprites[BubbleBrush]->numberOfRunningActions() > 0, c.hint) << c.dx;
        EXPECT_EQ(s->Which_Tool_To_Move, 0);
        // The hint has to run out before the next case, or its leftover actions would be counted
        // as an answer to a tap outside.
        step(0.7s);
        EXPECT_EQ(s->standSprites[BubbleBrush]->color(), (engine::Rgb{255, 255, 255}));
        EXPECT_EQ(s->panelSprites[BubbleBrush]->position(), engine::Point(261, 121));
    }
    // A second tap while it flashes does not start another flash.
    down({at.x - 3, at.y});
    up();
    step(0.2s);
    down({at.x - 3, at.y});
    up();
    EXPECT_EQ(s->standSprites[BubbleBrush]->numberOfRunningActions(), 1u);
}

// The second press comes 0.1 s into a 0.3 s flight and must not take the tool. Another 0.3 s
// brings the total to 0.4 s, past the landing, and the same press works again.
TEST_F(SpaTest, AToolFlyingHomeCannotBePicked) {
    SpaView* s = spa();
    downOn(s->panelSprites[BubbleBrush]);
    move(kAside, 3);
    up();
    step(0.1s);
    downOn(s->panelSprites[BubbleBrush]);
    EXPECT_NE(s->Which_Tool_To_Move, 1);
    up();
    step(0.3s);
    downOn(s->panelSprites[BubbleBrush]);
    EXPECT_EQ(s->Which_Tool_To_Move, 1);
    up();
}

TEST_F(SpaTest, PagesSlideOneStepPerTapAndStopAtTheEnds) {
    SpaView* s = spa();
    tapOn(s->nextButton);
    EXPECT_EQ(s->Next_Tag, 2);
    EXPECT_TRUE(s->prevButton->isVisible());
    // Read before any time passes: the incoming page starts one page width to the right, then both
    // pages move left by 768, which leaves page 1 at -768.
    EXPECT_EQ(s->toolPages[2]->position(), engine::Point(768, 0));
    step(0.45s);
    EXPECT_EQ(s->toolPages[1]->position(), engine::Point(-768, 0));
    EXPECT_EQ(s->toolPages[2]->position(), engine::Point(0, 0));
    for (int page = 3; page <= 6; ++page) {
        tapOn(s->nextButton);
        step(0.45s);
        EXPECT_EQ(s->Next_Tag, page);
    }
    EXPECT_FALSE(s->nextButton->isVisible());
    // The arrow is hidden on page 6, and a tap where it stood must not push the page number to 7.
    tapOn(s->nextButton);
    EXPECT_EQ(s->Next_Tag, 6);
}

// Next, then previous 0.1 s later while the pages still slide: each page comes to rest on
// its own place, not off it by the slide that was cut short.
TEST_F(SpaTest, APageTurnCutShortLeavesEveryPageInPlace) {
    SpaView* s = spa();
    tapOn(s->nextButton);
    step(0.1s);
    tapOn(s->prevButton);
    EXPECT_EQ(s->Next_Tag, 1);
    step(0.5s);
    EXPECT_EQ(s->toolPages[1]->position(), engine::Point(0, 0));
    EXPECT_EQ(s->toolPages[2]->position(), engine::Point(768, 0));
    EXPECT_TRUE(s->toolPages[1]->isVisible());
    EXPECT_FALSE(s->prevButton->isVisible());
    // A pick-up shows that page 1 also takes touches again, which its position and visibility
    // alone would not prove.
    downOn(s->panelSprites[BubbleBrush]);
    EXPECT_EQ(s->Which_Tool_To_Move, 1);
    up();
}

TEST_F(SpaTest, ReleasingAToolOverNextReturnsItAndTurnsThePage) {
    SpaView* s = spa();
    downOn(s->panelSprites[BubbleBrush]);
    touchMove(worldCentreOf(s->nextButton), 4);
    up();
    EXPECT_EQ(s->Next_Tag, 2);
    // Long enough for both the tool's 0.3 s flight and the page slide, which run at the same time
    // after the one lift.
    step(0.5s);
    EXPECT_EQ(s->panelSprites[BubbleBrush]->position(), engine::Point(261, 121));
}

// The system takes the finger mid-drag: the tool goes home, its loop stops, the toolbar and
// the level button come back, and the page does not turn even over the arrow.
TEST_F(SpaTest, ACancelledDragReturnsTheToolWithoutTurningThePage) {
    SpaView* s = spa();
    downOn(s->panelSprites[BubbleShower]);
    unsigned loop = s->toolLoopSoundId;
    touchMove(worldCentreOf(s->nextButton), 4);
    // Cleared after the drag, so the stop found below can only come from the cancel.
    audio().clear();
    cancel();
    EXPECT_EQ(s->Which_Tool_To_Move, 0);
    EXPECT_TRUE(stopped(audio(), loop));
    EXPECT_TRUE(settingSpa->isVisible());
    EXPECT_TRUE(s->levelButton->isVisible());
    // The finger is over the arrow just as in the release test above, where lifting it leads to
    // page 2; a cancel must stay on page 1.
    EXPECT_EQ(s->Next_Tag, 1);
    EXPECT_EQ(s->eraserBrush->position(), engine::Point(64654, 456564));
    step(0.4s);
    EXPECT_EQ(s->panelSprites[BubbleShower]->position(), engine::Point(604, 131));
    EXPECT_EQ(s->panelSprites[BubbleShower]->textureFile(), "SV_Panel_Shower.png");

    // The nose strip's blinking target stops with it.
    turnTo(5);
    downOn(s->panelSprites[NoseMaskRemover]);
    move(kAside, 2);
    EXPECT_GT(s->noseStripTarget->numberOfRunningActions(), 0u);
    cancel();
    EXPECT_EQ(s->noseStripTarget->numberOfRunningActions(), 0u);
}

TEST_F(SpaTest, TouchesWhileTheToolbarIsBusyAreClaimedButDoNothing) {
    SpaView* s = spa();
    isSettingWork = true;
    downOn(s->panelSprites[BubbleBrush]);
    EXPECT_EQ(s->Which_Tool_To_Move, 0);
    up();
    tapOn(s->nextButton);
    EXPECT_EQ(s->Next_Tag, 1);
    // Put back by hand. The checks above are EXPECTs, which do not leave the test on failure, so
    // this line is still reached.
    isSettingWork = false;
}

} // namespace
} // namespace spa_test
