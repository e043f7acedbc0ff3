// The spa's touch moved: each tool's work on the face while it is dragged, and the steps it
// completes.

#include "activity/SettingPanel.h"
#include "engine/Actions.h"
#include "engine/Animation.h"
#include "engine/Audio.h"
#include "engine/Log.h"
#include "engine/MenuImageItem.h"
#include "engine/ParticleSystem.h"
#include "engine/Random.h"
#include "engine/RenderTexture.h"
#include "engine/Sprite.h"
#include "engine/Touch.h"
#include "shell/GameGlobals.h"
#include "spa/EraserStamp.h"
#include "spa/SpaView.h"

using namespace std::chrono_literals;

namespace {
// Off-screen spots for things taken off the face. There the tool's tip cannot touch them again,
// and a slice's x matches neither eye slot.
constexpr engine::Point kParkedTaken{4654564.0f, 64654.0f};
constexpr engine::Point kParkedSlice{54564.0f, 564564.0f};
} // namespace

// Once an item settles it sets NoTool, so the remaining moves of the same finger end at the first
// check. The previous location is converted to the layer's space because the strokes run from it
// to the current point.
void SpaView::onTouchMoved(engine::Touch* touch, engine::Event*) {
    engine::Point at = touchPointOf(touch);
    if (isSettingWork || Which_Tool_To_Move == NoTool) return;
    if (settingSpa) settingSpa->setVisible(false);
    if (levelButton) levelButton->setVisible(false);
    if (!activeToolIsOnPage()) return;
    drag(spaToolInfo(Which_Tool_To_Move), {at, convertToNodeSpace(touch->previousLocation())});
}

void SpaView::drag(const SpaToolInfo& info, const FingerMove& move) {
    using Handler = void (SpaView::*)(const SpaToolInfo&, const FingerMove&);
    // In SpaDrag's order.
    static constexpr Handler kHandlers[] = {
        &SpaView::dragFoam,       &SpaView::dragCream,       &SpaView::dragCucumber,
        &SpaView::dragPimpleTool, &SpaView::dragEyePad,      &SpaView::dragEyebrowRemover,
        &SpaView::dragNoseStrip,  &SpaView::dragSteamer,     &SpaView::dragSpray,
        &SpaView::dragGlowBrush,  &SpaView::dragShinerBrush,
    };
    // Checks the count alone; the order of the handlers has to follow SpaDrag by hand.
    static_assert(std::size(kHandlers) == std::size_t(kSpaDragKinds));
    (this->*kHandlers[std::size_t(info.drag)])(info, move);
}

// A rinse wipes the frozen copy in layerTexture, while the other tools wipe the face picture and
// so uncover the mask beneath it.
void SpaView::eraseStroke(const SpaToolInfo& info, const FingerMove& move) {
    engine::RenderTexture* target = strokesRinseLayer(info) ? layerTexture : faceSnapshotTexture;
    engine::Point offset = info.strokeOffset;
    m_stamp->eraseStroke(target, move.at, move.previous, designPoint(offset.x, offset.y));
}

// Serves the brush and its shower as two stages. The brush must cover the check points before the
// shower's passes count, and the shower needs foamCovered as well. toolDone lets each stage pay
// its reward once.
void SpaView::dragFoam(const SpaToolInfo& info, const FingerMove& move) {
    stopEyeBlink();
    motionOf(info).follow(move.at);
    if (info.tool == BubbleBrush) {
        faceContactSound(info, panelSprites[BubbleBrush]->position());
        InterSect_Hidden_Points(eraserBrush);
        // Set on every full coverage, even when the brush's step is already done, so foam put on
        // again after a page turn can be rinsed.
        if (Check_Hidden_Points()) foamCovered = true;
        if (Check_Hidden_Points() && !toolDone[BubbleBrush]) {
            toolDone[BubbleBrush] = true;
            reward(info.step);
            bubbleDirt->setPositionX(65465.0f);
            Mask_Done();
            clearBothTextures();
            // Both textures were just cleared, so the stroke at the end is skipped for this move.
            return;
        }
    } else {
        // The points were reset when the shower was picked up, so its coverage is counted
        // separately from the brush's.
        if (toolDone[BubbleBrush]) InterSect_Hidden_Points(eraserBrush);
        if (Check_Hidden_Points() && !toolDone[BubbleShower] && foamCovered) {
            foamCovered = false;
            toolDone[BubbleShower] = true;
            Mask_Done();
            reward(info.step);
            clearBothTextures();
            return;
        }
    }
    eraseStroke(info, move);
}

// Two stages like dragFoam, with creamCovered as the link between them. The shower also rinses off
// any cucumber slices, on each move that does not complete its step.
void SpaView::dragCream(const SpaToolInfo& info, const FingerMove& move) {
    stopEyeBlink();
    int tool = info.tool;
    if (tool == SnowMaskBrush) {
        InterSect_Hidden_Points(eraserBrush);
        if (Check_Hidden_Points()) creamCovered = true;
        if (Check_Hidden_Points() && !toolDone[SnowMaskBrush]) {
            toolDone[SnowMaskBrush] = true;
            reward(info.step);
            Mask_Done();
            clearBothTextures();
            return;
        }
    } else {
        if (toolDone[SnowMaskBrush]) InterSect_Hidden_Points(eraserBrush);
        if (Check_Hidden_Points() && !toolDone[SnowMaskShower] && creamCovered) {
            creamCovered = false;
            toolDone[SnowMaskShower] = true;
            reward(info.step);
            Mask_Done();
            clearBothTextures();
            return;
        }
    }
    engine::log("whicWhich_Tool_To_Move - %d ", tool);
    // NOTE: on this page the tool follows the finger only after the coverage is judged, so
    // the move that completes a step leaves it where the move before put it.
    motionOf(info).follow(move.at);
    if (tool == SnowMaskBrush)
        faceContactSound(info, panelSprites[SnowMaskBrush]->position());
    else
        washCucumbers();
    eraseStroke(info, move);
}

// Called on every shower move, so it must be harmless to repeat: a slice already falling has
// running actions and is passed over.
void SpaView::washCucumbers() {
    struct Side {
        engine::Sprite* slice;
        engine::Sprite* plate;
        engine::Sprite* slot;
    };
    int washed = 0;
    for (Side side : {Side{cucumberSliceLeft, panelSprites[CucumberLeft], cucumberSlotLeft},
                      Side{cucumberSliceRight, panelSprites[CucumberRight], cucumberSlotRight}}) {
        float x = side.slice->position().x;
        // Both slots are compared because a slice may have been dropped on the opposite eye.
        bool onEye = side.slice->numberOfRunningActions() == 0 &&
                     (x == cucumberSlotLeft->position().x || x == cucumberSlotRight->position().x);
        if (!onEye) continue;
        cucumberWashed = true;
        // Falls and fades for 0.4 s, then is made opaque again and parked, ready to be handed out
        // anew.
        side.slice->runAction(engine::Sequence::create(
            {engine::Spawn::create(
                 {engine::FadeOut::create(0.4s), engine::MoveBy::create(0.4s, designPoint(0, -200))}),
             engine::FadeTo::create(0.0001s, 255), engine::MoveTo::create(0.001s, kParkedSlice)}));
        // Waits out the same 0.4 s, so the slice reappears on the plate when the falling one is
        // gone.
        side.plate->runAction(
            engine::Sequence::create({engine::DelayTime::create(0.4s), engine::Show::create()}));
        side.slot->setRotation(0);
        side.slice->setLocalZOrder(spa_z::floating);
        ++washed;
    }
    // Slices on the eyes are rinsed in the same call, so two in place give 2 and the reward; a
    // single slice gives 1 and none.
    if (washed == 2) {
        engine::log("a==%d", washed);
        reward(CucumberStep);
    }
}

// A slot's rotation serves as its occupied flag: 0 is free, 1 is taken. The slice snaps on as soon
// as its box contains the centre of a free slot.
void SpaView::dragCucumber(const SpaToolInfo& info, const FingerMove& move) {
    engine::Sprite* slice = m_dragged[std::size_t(info.tool)];
    motionOf(info).follow(move.at);
    engine::Rect box = slice->boundingBox();
    for (engine::Sprite* slot : {cucumberSlotLeft, cucumberSlotRight}) {
        if (slot->rotation() != 0 || !box.containsPoint(slot->position())) continue;
        stopEyeBlink();
        engine::AudioEngine::playEffect("SV_cucumber_put.mp3");
        // Copied exactly, since sliceLiesOnEye and washCucumbers recognise a settled slice by
        // equal x.
        slice->setPosition(slot->position());
        slot->setRotation(1);
        slice->setLocalZOrder(spa_z::settledCucumber);
        // Ends the drag here, so the lift does not send the slice back.
        Which_Tool_To_Move = NoTool;
        return;
    }
}

// The smoother works on the marks and the other tool on the heads, with one loop for both. The
// tool's opacity doubles as its ready flag: 255 is ready, 254 is cooling down, and during the
// cool-down it neither follows the finger nor takes anything.
void SpaView::dragPimpleTool(const SpaToolInfo& info, const FingerMove& move) {
    bool smoother = info.tool == PimpleSmoother;
    engine::Sprite* tool = panelSprites[std::size_t(info.tool)];
    if (tool->opacity() != 255) return;
    motionOf(info).follow(move.at);
    engine::Rect probe = tipProbe->boundingBox();
    auto& targets = smoother ? pimpleMarks : pimpleHeads;
    for (int i = 1; i <= pimpleCount; ++i) {
        engine::Sprite* target = targets[std::size_t(i)];
        if (!probe.intersectsRect(target->boundingBox())) continue;
        // A mark cannot be smoothed while the head at the same index is still there.
        if (smoother && pimpleHeads[std::size_t(i)]->isVisible()) continue;
        // Parking stops further contacts; hiding is what the count below goes by.
        target->setPosition(kParkedTaken);
        target->setVisible(false);
        engine::Point at = tool->position();
        engine::Action* jiggle =
            engine::Sequence::create({engine::MoveTo::create(0.1s, at + designPoint(10, -10)),
                                      engine::MoveTo::create(0.1s, at + designPoint(-10, 10))});
        jiggle->setTag(SpaToolMotion::kJiggleTag);
        tool->runAction(jiggle);
        // One move may touch several targets. The first lowers the opacity, so the sound plays
        // once for all of them.
        if (tool->opacity() == 255) {
            tool->setOpacity(254);
            engine::AudioEngine::playEffect("SV_pimple_remove.mp3");
        }
        // Recounted from visibility each time: with 5 pimples the fourth taken gives 4 and no
        // reward, the fifth gives 5 and the reward.
        int taken = 0;
        for (int j = 1; j <= pimpleCount; ++j)
            if (!targets[std::size_t(j)]->isVisible()) {
                ++taken;
                engine::log(smoother ? "is Smoother Done : %d" : "is Done : %d", taken);
            }
        if (taken == pimpleCount) reward(info.step);
        // The cool-down always ends ready, whatever else the tool is doing by then.
        tool->runAction(engine::Sequence::create(
            {engine::DelayTime::create(0.15s), engine::FadeTo::create(0.001s, 255)}));
    }
}

// Uses the slots' rotation as the occupied flag, as dragCucumber does. The worn image belongs to
// the slot, so a pad dropped on the right eye gets the right-hand picture whichever pad it is.
void SpaView::dragEyePad(const SpaToolInfo& info, const FingerMove& move) {
    engine::Sprite* pad = m_dragged[std::size_t(info.tool)];
    motionOf(info).follow(move.at);
    engine::Rect box = pad->boundingBox();
    struct Slot {
        engine::Sprite* slot;
        const char* image;
    };
    for (Slot slot : {Slot{eyePadSlotLeft, "SV_Panel_EyeMarkRemover_L_Use.png"},
                      Slot{eyePadSlotRight, "SV_Panel_EyeMarkRemover_R_Use.png"}}) {
        if (slot.slot->rotation() != 0 || !box.containsPoint(slot.slot->position())) continue;
        Which_Tool_To_Move = NoTool;
        stopEyeBlink();
        pad->setTexture(slot.image);
        pad->setPosition(slot.slot->position());
        slot.slot->setRotation(1);
        pad->setLocalZOrder(page_z::tool);
        Check_EyeMarkRemover_Complete();
        return;
    }
}

void SpaView::dragEyebrowRemover(const SpaToolInfo& info, const FingerMove& move) {
    engine::Sprite* remover = panelSprites[std::size_t(info.tool)];
    motionOf(info).follow(move.at);
    engine::Rect probe = tipProbe->boundingBox();
    for (int i = 1; i <= eyebrowHairCount; ++i) {
        engine::Sprite* hair = eyebrowHairs[std::size_t(i)];
        // A hair with running actions is already falling and must not be plucked twice.
        if (hair->numberOfRunningActions() != 0 || !probe.intersectsRect(hair->boundingBox())) continue;
        float angle = float(engine::Random::arc4random() % 360);
        // Three actions run side by side: the hair drops, fades and turns for 0.4 s, and the first
        // then moves it out of the tip's reach.
        hair->runAction(engine::Sequence::create({engine::MoveBy::create(0.4s, designPoint(0, -100)),
                                                  engine::MoveTo::create(0.0001s, {654564.0f, 564564.0f})}));
        hair->runAction(engine::FadeOut::create(0.4s));
        hair->runAction(engine::RotateTo::create(0.4s, angle));
        if (hair->opacity() != 255) continue;
        // Marks the hair as plucked at once, before the fade has lowered its opacity. With two
        // hairs already gone, the third at 254 makes the count 3 straight away.
        hair->setOpacity(254);
        engine::AudioEngine::playEffect("SV_plucker.mp3");
        remover->runAction(engine::Animate::create(engine::Animation::create(
            {"SV_Panel_EyebrowRemover1.png", "SV_Panel_EyebrowRemover.png"}, engine::Seconds(0.2f))));
        int plucked = 0;
        for (int j = 1; j <= eyebrowHairCount; ++j)
            if (eyebrowHairs[std::size_t(j)]->opacity() != 255) ++plucked;
        engine::log("EyebrowHair Done : %d", plucked);
        engine::log("Total Done : %d", eyebrowHairCount);
        if (plucked == eyebrowHairCount) reward(info.step);
    }
}

void SpaView::dragNoseStrip(const SpaToolInfo& info, const FingerMove& move) {
    // The target pulses to show where the strip goes. The check for running actions keeps a second
    // pulse from being stacked on the first at every move.
    if (noseStripTarget->numberOfRunningActions() == 0 && noseStrip->numberOfRunningActions() == 0)
        noseStripTarget->runAction(engine::RepeatForever::create(
            engine::Sequence::create({engine::FadeIn::create(0.8s), engine::FadeOut::create(0.8s)})));
    motionOf(info).follow(move.at);
    if (!noseStrip->boundingBox().containsPoint(noseStripTarget->position())) return;
    noseStripTarget->stopAllActions();
    noseStripTarget->setOpacity(0);
    noseStrip->setPosition(noseStripTarget->position());
    // The strip rests for 0.5 s, fades for 0.5 s, is moved away and made opaque again for its next
    // use. toolIsHit hands out no other until this ends.
    noseStrip->runAction(engine::Sequence::create(
        {engine::DelayTime::create(0.5s), engine::FadeOut::create(0.5s),
         engine::MoveTo::create(0.0001s, {564564.0f, 564564.0f}), engine::FadeIn::create(0.0001s)}));
    // The dirt is hidden below, so a later strip still sticks and peels but earns nothing.
    if (noseDirt->isVisible()) {
        engine::log("DirtyMask_Nose Visible");
        reward(info.step);
    }
    engine::AudioEngine::playEffect("SV_dark_circle_remove.mp3");
    noseDirt->setVisible(false);
    noseDirt->setPosition(565646.0f, 6464);
    // Keeps the lift from running returnNoseStrip, whose move home would compete with the peeling
    // sequence.
    Which_Tool_To_Move = NoTool;
}

void SpaView::dragSteamer(const SpaToolInfo& info, const FingerMove& move) {
    engine::Sprite* steamer = panelSprites[std::size_t(info.tool)];
    motionOf(info).follow(move.at);
    steamer->setTexture("SV_Panel_Steamer_Use.png");
    if (!faceArea->boundingBox().containsPoint(steamer->position())) return;
    // The counter is worked once per move over the face, so progress comes from moving the finger
    // there, not from time passing. toolDone keeps the reward to one.
    if (!countHold(toolCounter[Steamer]) || toolDone[Steamer]) return;
    toolDone[Steamer] = true;
    reward(info.step);
    bubbleDirt->setVisible(false);
}

// A single stage: no rinse follows, so no covered flag is kept, and full coverage ends the step
// directly.
void SpaView::dragSpray(const SpaToolInfo& info, const FingerMove& move) {
    stopEyeBlink();
    motionOf(info).follow(move.at);
    InterSect_Hidden_Points(eraserBrush);
    if (Check_Hidden_Points() && !toolDone[Spray]) {
        toolDone[Spray] = true;
        reward(info.step);
        snowDirt->setVisible(false);
        Mask_Done();
        clearBothTextures();
        return;
    }
    eraseStroke(info, move);
}

void SpaView::dragGlowBrush(const SpaToolInfo& info, const FingerMove& move) {
    engine::Sprite* brush = panelSprites[std::size_t(info.tool)];
    motionOf(info).follow(move.at);
    faceContactSound(info, brush->position());
    if (!brush->boundingBox().containsPoint(dotDirt->position())) return;
    // Each move over the spot takes off 5. From 255 that is 51 moves to reach 0, and the next one
    // gives the reward. The opacity has to be a multiple of 5, or the unsigned value would wrap
    // past 0.
    if (dotDirt->opacity() != 0) {
        dotDirt->setOpacity(std::uint8_t(dotDirt->opacity() - 5));
        return;
    }
    // Out of the brush's reach, so the reward cannot come again on the next move.
    dotDirt->setPosition(654564.0f, 564654.0f);
    reward(info.step);
}

void SpaView::dragShinerBrush(const SpaToolInfo& info, const FingerMove& move) {
    motionOf(info).follow(move.at);
    faceContactSound(info, panelSprites[std::size_t(info.tool)]->position());
    // The particle's position decides whether the hold counts, whereas the contact sound goes by
    // the brush itself. As with the steamer, the count advances per move.
    if (!faceArea->boundingBox().containsPoint(shineParticle->position())) return;
    if (!countHold(toolCounter[ShinerBrush]) || toolDone[ShinerBrush]) return;
    toolDone[ShinerBrush] = true;
    reward(info.step);
}
