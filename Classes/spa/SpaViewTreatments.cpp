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
constexpr engine::Point kParkedTaken{4654564.0f, 64654.0f};
constexpr engine::Point kParkedSlice{54564.0f, 564564.0f};
constexpr int kJiggleTag = 7302;
} // namespace

void SpaView::placeDragged(engine::Node* node, engine::Point offset) {
    node->setPosition(touchPoint + designPoint(offset.x, offset.y));
}

void SpaView::onTouchMoved(engine::Touch* touch, engine::Event*) {
    touchPoint = touchPointOf(touch);
    if (isSettingWork || Which_Tool_To_Move == NoTool) return;
    if (settingSpa) settingSpa->setVisible(false);
    if (levelButton) levelButton->setVisible(false);
    m_currentTouch = touch;
    int tool = Which_Tool_To_Move;
    if (tool < 1 || tool > kSpaToolCount || kToolPage[std::size_t(tool)] != Next_Tag) return;
    switch (tool) {
    case BubbleBrush:
    case BubbleShower:
        movePage1();
        break;
    case SnowMaskBrush:
    case SnowMaskShower:
        movePage2();
        break;
    case CucumberLeft:
        moveCucumber(cucumberSliceLeft);
        break;
    case CucumberRight:
        moveCucumber(cucumberSliceRight);
        break;
    case PimpleRemover:
        movePimpleTool(false);
        break;
    case PimpleSmoother:
        movePimpleTool(true);
        break;
    case EyeMarkRemoverLeft:
        moveEyePad(eyePadLeft);
        break;
    case EyeMarkRemoverRight:
        moveEyePad(eyePadRight);
        break;
    case EyebrowRemover:
        moveEyebrowRemover();
        break;
    case NoseMaskRemover:
        moveNoseStrip();
        break;
    case Steamer:
        moveSteamer();
        break;
    case Spray:
        moveSpray();
        break;
    case GlowBrush:
        moveGlowBrush();
        break;
    case ShinerBrush:
        moveShinerBrush();
        break;
    default:
        break;
    }
}

void SpaView::eraseStroke(engine::Touch* touch) {
    engine::Point current = touchPointOf(touch);
    engine::Point previous = convertToNodeSpace(touch->previousLocation());
    int tool = Which_Tool_To_Move;
    engine::RenderTexture* target =
        (tool == BubbleShower || tool == SnowMaskShower) ? layerTexture : faceSnapshotTexture;
    engine::Point offset = strokeOffsetOf(tool);
    m_stamp->eraseStroke(target, current, previous, designPoint(offset.x, offset.y));
}

void SpaView::movePage1() {
    stopEyeBlink();
    if (Which_Tool_To_Move == BubbleBrush) {
        placeDragged(bubbleBrushSprite, kDragOffsets[BubbleBrush].tool);
        faceContactSound(BubbleBrush, bubbleBrushSprite->position());
        InterSect_Hidden_Points(eraserBrush);
        if (Check_Hidden_Points()) foamCovered = true;
        if (Check_Hidden_Points() && !toolDone[BubbleBrush]) {
            toolDone[BubbleBrush] = true;
            reward(FoamStep);
            bubbleDirt->setPositionX(65465.0f);
            Mask_Done();
            clearBothTextures();
            return;
        }
    } else {
        placeDragged(bubbleShowerSprite, kDragOffsets[BubbleShower].tool);
        placeDragged(bubbleShowerWater, kDragOffsets[BubbleShower].companion);
        if (toolDone[BubbleBrush]) InterSect_Hidden_Points(eraserBrush);
        if (Check_Hidden_Points() && !toolDone[BubbleShower] && foamCovered) {
            foamCovered = false;
            toolDone[BubbleShower] = true;
            Mask_Done();
            reward(FoamRinseStep);
            clearBothTextures();
            return;
        }
    }
    eraseStroke(m_currentTouch);
}

void SpaView::movePage2() {
    stopEyeBlink();
    int tool = Which_Tool_To_Move;
    if (tool == SnowMaskBrush) {
        InterSect_Hidden_Points(eraserBrush);
        if (Check_Hidden_Points()) creamCovered = true;
        if (Check_Hidden_Points() && !toolDone[SnowMaskBrush]) {
            toolDone[SnowMaskBrush] = true;
            reward(CreamMaskStep);
            Mask_Done();
            clearBothTextures();
            return;
        }
    } else {
        if (toolDone[SnowMaskBrush]) InterSect_Hidden_Points(eraserBrush);
        if (Check_Hidden_Points() && !toolDone[SnowMaskShower] && creamCovered) {
            creamCovered = false;
            toolDone[SnowMaskShower] = true;
            reward(CreamRinseStep);
            Mask_Done();
            clearBothTextures();
            return;
        }
    }
    engine::log("whicWhich_Tool_To_Move - %d ", tool);
    if (tool == SnowMaskBrush) {
        placeDragged(snowMaskBrushSprite, kDragOffsets[SnowMaskBrush].tool);
        faceContactSound(SnowMaskBrush, snowMaskBrushSprite->position());
    } else {
        placeDragged(snowMaskShowerSprite, kDragOffsets[SnowMaskShower].tool);
        placeDragged(snowMaskShowerWater, kDragOffsets[SnowMaskShower].companion);
        washCucumbers();
    }
    eraseStroke(m_currentTouch);
}

void SpaView::washCucumbers() {
    struct Side {
        engine::Sprite* slice;
        engine::Sprite* plate;
        engine::Sprite* slot;
    };
    int washed = 0;
    for (Side side : {Side{cucumberSliceLeft, plateCucumberLeft, cucumberSlotLeft},
                      Side{cucumberSliceRight, plateCucumberRight, cucumberSlotRight}}) {
        float x = side.slice->position().x;
        bool onEye = side.slice->numberOfRunningActions() == 0 &&
                     (x == cucumberSlotLeft->position().x || x == cucumberSlotRight->position().x);
        if (!onEye) continue;
        cucumberWashed = true;
        side.slice->runAction(engine::Sequence::create(
            {engine::Spawn::create(
                 {engine::FadeOut::create(0.4s), engine::MoveBy::create(0.4s, designPoint(0, -200))}),
             engine::FadeTo::create(0.0001s, 255), engine::MoveTo::create(0.001s, kParkedSlice)}));
        side.plate->runAction(
            engine::Sequence::create({engine::DelayTime::create(0.4s), engine::Show::create()}));
        side.slot->setRotation(0);
        side.slice->setLocalZOrder(spa_z::floating);
        ++washed;
    }
    if (washed == 2) {
        engine::log("a==%d", washed);
        reward(CucumberStep);
    }
}

void SpaView::moveCucumber(engine::Sprite* slice) {
    placeDragged(slice, kDragOffsets[CucumberLeft].tool);
    engine::Rect box = slice->boundingBox();
    for (engine::Sprite* slot : {cucumberSlotLeft, cucumberSlotRight}) {
        if (slot->rotation() != 0 || !box.containsPoint(slot->position())) continue;
        stopEyeBlink();
        engine::AudioEngine::playEffect("SV_cucumber_put.mp3");
        slice->setPosition(slot->position());
        slot->setRotation(1);
        slice->setLocalZOrder(spa_z::settledCucumber);
        Which_Tool_To_Move = NoTool;
        return;
    }
}

void SpaView::movePimpleTool(bool smoother) {
    engine::Sprite* tool = smoother ? pimpleSmootherSprite : pimpleRemoverSprite;
    if (tool->opacity() != 255) return;
    const DragOffset& offsets = kDragOffsets[smoother ? PimpleSmoother : PimpleRemover];
    placeDragged(tool, offsets.tool);
    placeDragged(tipProbe, offsets.companion);
    engine::Rect probe = tipProbe->boundingBox();
    auto& targets = smoother ? pimpleMarks : pimpleHeads;
    for (int i = 1; i <= pimpleCount; ++i) {
        engine::Sprite* target = targets[std::size_t(i)];
        if (!probe.intersectsRect(target->boundingBox())) continue;
        if (smoother && pimpleHeads[std::size_t(i)]->isVisible()) continue;
        target->setPosition(kParkedTaken);
        target->setVisible(false);
        engine::Point at = tool->position();
        engine::Action* jiggle =
            engine::Sequence::create({engine::MoveTo::create(0.1s, at + designPoint(10, -10)),
                                      engine::MoveTo::create(0.1s, at + designPoint(-10, 10))});
        jiggle->setTag(kJiggleTag);
        tool->runAction(jiggle);
        if (tool->opacity() == 255) {
            tool->setOpacity(254);
            engine::AudioEngine::playEffect("SV_pimple_remove.mp3");
        }
        int taken = 0;
        for (int j = 1; j <= pimpleCount; ++j)
            if (!targets[std::size_t(j)]->isVisible()) {
                ++taken;
                engine::log(smoother ? "is Smoother Done : %d" : "is Done : %d", taken);
            }
        if (taken == pimpleCount) reward(smoother ? PimpleMarkStep : PimpleHeadStep);
        // The cool-down always ends ready, whatever else the tool is doing by then.
        tool->runAction(engine::Sequence::create(
            {engine::DelayTime::create(0.15s), engine::FadeTo::create(0.001s, 255)}));
    }
}

void SpaView::moveEyePad(engine::Sprite* pad) {
    placeDragged(pad, kDragOffsets[EyeMarkRemoverLeft].tool);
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

void SpaView::moveEyebrowRemover() {
    const DragOffset& offsets = kDragOffsets[EyebrowRemover];
    placeDragged(eyebrowRemoverSprite, offsets.tool);
    placeDragged(tipProbe, offsets.companion);
    engine::Rect probe = tipProbe->boundingBox();
    for (int i = 1; i <= eyebrowHairCount; ++i) {
        engine::Sprite* hair = eyebrowHairs[std::size_t(i)];
        if (hair->numberOfRunningActions() != 0 || !probe.intersectsRect(hair->boundingBox())) continue;
        float angle = float(engine::Random::arc4random() % 360);
        hair->runAction(engine::Sequence::create({engine::MoveBy::create(0.4s, designPoint(0, -100)),
                                                  engine::MoveTo::create(0.0001s, {654564.0f, 564564.0f})}));
        hair->runAction(engine::FadeOut::create(0.4s));
        hair->runAction(engine::RotateTo::create(0.4s, angle));
        if (hair->opacity() != 255) continue;
        hair->setOpacity(254);
        engine::AudioEngine::playEffect("SV_plucker.mp3");
        eyebrowRemoverSprite->runAction(engine::Animate::create(engine::Animation::create(
            {"SV_Panel_EyebrowRemover1.png", "SV_Panel_EyebrowRemover.png"}, engine::Seconds(0.2f))));
        int plucked = 0;
        for (int j = 1; j <= eyebrowHairCount; ++j)
            if (eyebrowHairs[std::size_t(j)]->opacity() != 255) ++plucked;
        engine::log("EyebrowHair Done : %d", plucked);
        engine::log("Total Done : %d", eyebrowHairCount);
        if (plucked == eyebrowHairCount) reward(EyebrowHairStep);
    }
}

void SpaView::moveNoseStrip() {
    if (noseStripTarget->numberOfRunningActions() == 0 && noseStrip->numberOfRunningActions() == 0)
        noseStripTarget->runAction(engine::RepeatForever::create(
            engine::Sequence::create({engine::FadeIn::create(0.8s), engine::FadeOut::create(0.8s)})));
    placeDragged(noseStrip, kDragOffsets[NoseMaskRemover].tool);
    if (!noseStrip->boundingBox().containsPoint(noseStripTarget->position())) return;
    noseStripTarget->stopAllActions();
    noseStripTarget->setOpacity(0);
    noseStrip->setPosition(noseStripTarget->position());
    noseStrip->runAction(engine::Sequence::create(
        {engine::DelayTime::create(0.5s), engine::FadeOut::create(0.5s),
         engine::MoveTo::create(0.0001s, {564564.0f, 564564.0f}), engine::FadeIn::create(0.0001s)}));
    if (noseDirt->isVisible()) {
        engine::log("DirtyMask_Nose Visible");
        reward(NoseStripStep);
    }
    engine::AudioEngine::playEffect("SV_dark_circle_remove.mp3");
    noseDirt->setVisible(false);
    noseDirt->setPosition(565646.0f, 6464);
    Which_Tool_To_Move = NoTool;
}

namespace {
// A hold counter: 51 moves down from 255, the 52nd completes. True on that move.
bool countHold(int& counter) {
    if (counter > 0) {
        counter -= 5;
        return false;
    }
    counter = -10;
    return true;
}
} // namespace

void SpaView::moveSteamer() {
    const DragOffset& offsets = kDragOffsets[Steamer];
    placeDragged(steamerSprite, offsets.tool);
    steamerSprite->setTexture("SV_Panel_Steamer_Use.png");
    placeDragged(steamParticle, offsets.companion);
    if (!faceArea->boundingBox().containsPoint(steamerSprite->position())) return;
    if (!countHold(toolCounter[Steamer]) || toolDone[Steamer]) return;
    toolDone[Steamer] = true;
    reward(SteamStep);
    bubbleDirt->setVisible(false);
}

void SpaView::moveSpray() {
    stopEyeBlink();
    const DragOffset& offsets = kDragOffsets[Spray];
    placeDragged(spraySprite, offsets.tool);
    placeDragged(sprayParticle, offsets.companion);
    InterSect_Hidden_Points(eraserBrush);
    if (Check_Hidden_Points() && !toolDone[Spray]) {
        toolDone[Spray] = true;
        reward(SprayStep);
        snowDirt->setVisible(false);
        Mask_Done();
        clearBothTextures();
        return;
    }
    eraseStroke(m_currentTouch);
}

void SpaView::moveGlowBrush() {
    const DragOffset& offsets = kDragOffsets[GlowBrush];
    placeDragged(glowBrushSprite, offsets.tool);
    placeDragged(glowParticle, offsets.companion);
    faceContactSound(GlowBrush, glowBrushSprite->position());
    if (!glowBrushSprite->boundingBox().containsPoint(dotDirt->position())) return;
    if (dotDirt->opacity() != 0) {
        dotDirt->setOpacity(std::uint8_t(dotDirt->opacity() - 5));
        return;
    }
    dotDirt->setPosition(654564.0f, 564654.0f);
    reward(GlowStep);
}

void SpaView::moveShinerBrush() {
    const DragOffset& offsets = kDragOffsets[ShinerBrush];
    placeDragged(shinerBrushSprite, offsets.tool);
    placeDragged(shineParticle, offsets.companion);
    faceContactSound(ShinerBrush, shinerBrushSprite->position());
    if (!faceArea->boundingBox().containsPoint(shineParticle->position())) return;
    if (!countHold(toolCounter[ShinerBrush]) || toolDone[ShinerBrush]) return;
    toolDone[ShinerBrush] = true;
    reward(ShineStep);
}
