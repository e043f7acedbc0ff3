// The spa's touch began and ended: picking up a tool or giving a hint, putting the tool back,
// and turning the tool pages.

#include "activity/SettingPanel.h"
#include "engine/Actions.h"
#include "engine/ActionsEase.h"
#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/Layer.h"
#include "engine/Log.h"
#include "engine/MenuImageItem.h"
#include "engine/ParticleSystem.h"
#include "engine/RenderTexture.h"
#include "engine/Sprite.h"
#include "shell/GameGlobals.h"
#include "spa/EraserStamp.h"
#include "spa/SpaView.h"

using namespace std::chrono_literals;

namespace {
constexpr const char* kTapSound = "SV_tap_button.mp3";
constexpr engine::Point kParkedEraserAtRest{64654.0f, 456564.0f};
constexpr engine::Point kParkedSliceOrPad{64564564.0f, 64654.0f};
constexpr engine::Point kParkedShowerWater{645564.0f, 45564.0f};
constexpr engine::Point kParkedProbe{4564564.0f, 4564564.0f};
constexpr engine::Point kParkedBrushParticle{65464.0f, 64654.0f};
constexpr int kJiggleTag = 7302;

void tap() {
    engine::AudioEngine::playEffect(kTapSound);
}
} // namespace

bool SpaView::isHit(const engine::Node* sprite, bool mustBeVisible) const {
    if (mustBeVisible && !sprite->isVisible()) return false;
    return sprite->numberOfRunningActions() == 0 && sprite->boundingBox().containsPoint(touchPoint);
}

bool SpaView::standIsHit(const engine::Sprite* stand) const {
    // NOTE: the stand answers left of its middle, not around it: the rectangle ends 2 units
    // short of the stand's centre. Intended; the brush beside it takes the rest.
    engine::Size size = stand->contentSize();
    engine::Point at = stand->position();
    engine::Rect area(at.x - size.width - 2, at.y - size.height / 2, size.width, size.height);
    return stand->numberOfRunningActions() == 0 && area.containsPoint(touchPoint);
}

void SpaView::giveHint(engine::Sprite* standOrBottle, engine::Sprite* brush) {
    DesignScale s = getDesignScale();
    standOrBottle->runAction(engine::Sequence::create(
        {engine::TintTo::create(0.3s, 150, 150, 150), engine::TintTo::create(0.3s, 255, 255, 255)}));
    brush->runAction(engine::JumpBy::create(0.3s, {0, 0}, 25 * s.POSY, 1));
}

void SpaView::freezeMask(engine::Sprite* mask) {
    m_stamp->flush();
    layerTexture->begin();
    mask->visit();
    faceSnapshotTexture->visit();
    layerTexture->end();
    engine::flushRenderer();
    Clear_Texture();
    mask->setVisible(false);
}

bool SpaView::onTouchBegan(engine::Touch* touch, engine::Event*) {
    touchPoint = touchPointOf(touch);
    if (isSettingWork) return true;
    pickOnPage();
    return true;
}

bool SpaView::pickOnPage() {
    DesignScale s = getDesignScale();
    auto raise = [](engine::Sprite* sprite) { sprite->setLocalZOrder(page_z::raised); };
    auto takeHome = [this](engine::Sprite* sprite) { toolHome = sprite->position(); };
    auto loop = [this](const char* file) {
        engine::AudioEngine::stopEffect(toolLoopSoundId);
        toolLoopSoundId = engine::AudioEngine::playEffect(file, true);
    };
    auto brushPickUp = [&](int tool, engine::Sprite* brush) {
        Which_Tool_To_Move = tool;
        Reset_Hidden_Points();
        clearLayerTexture();
        visitData();
        eraserBrush->setScale(0.4f * s.POSAVG);
        takeHome(brush);
        raise(brush);
        tap();
    };
    auto showerPickUp = [&](int tool, engine::Sprite* shower, engine::ParticleSystem* water,
                            engine::Sprite* mask) {
        shower->setTexture("SV_Panel_Shower_Use.png");
        Which_Tool_To_Move = tool;
        Reset_Hidden_Points();
        takeHome(shower);
        raise(shower);
        eraserBrush->setScale(0.75f * s.POSAVG);
        loop("SV_shower.mp3");
        if (water) water->setPosition(toolHome + designPoint(-60, 100));
        tap();
        freezeMask(mask);
    };
    auto plainPickUp = [&](int tool, engine::Sprite* sprite) {
        Which_Tool_To_Move = tool;
        takeHome(sprite);
        raise(sprite);
    };
    auto itemPickUp = [&](int tool, engine::Sprite* panel, engine::Sprite* item) {
        Which_Tool_To_Move = tool;
        panel->setVisible(false);
        item->setPosition(touchPoint);
    };

    switch (Next_Tag) {
    case 1:
        if (standIsHit(bubbleStand))
            giveHint(bubbleStand, bubbleBrushSprite);
        else if (isHit(bubbleBrushSprite))
            brushPickUp(BubbleBrush, bubbleBrushSprite);
        else if (isHit(bubbleShowerSprite))
            showerPickUp(BubbleShower, bubbleShowerSprite, bubbleShowerWater, bubbleMask);
        else
            return false;
        return true;
    case 2:
        if (standIsHit(snowMaskStand))
            giveHint(snowMaskStand, snowMaskBrushSprite);
        else if (isHit(snowMaskBrushSprite))
            brushPickUp(SnowMaskBrush, snowMaskBrushSprite);
        else if (isHit(snowMaskShowerSprite))
            showerPickUp(SnowMaskShower, snowMaskShowerSprite, snowMaskShowerWater, creamMask);
        else if (isHit(plateCucumberLeft, true)) {
            itemPickUp(CucumberLeft, plateCucumberLeft, cucumberSliceLeft);
            engine::AudioEngine::playEffect("SV_cucumber_pick_out.mp3");
        } else if (isHit(plateCucumberRight, true)) {
            itemPickUp(CucumberRight, plateCucumberRight, cucumberSliceRight);
            engine::AudioEngine::playEffect("SV_cucumber_pick_out.mp3");
        } else
            return false;
        return true;
    case 3:
        if (isHit(pimpleSmootherBottle))
            giveHint(pimpleSmootherBottle, pimpleSmootherSprite);
        else if (isHit(pimpleRemoverSprite)) {
            plainPickUp(PimpleRemover, pimpleRemoverSprite);
            tap();
        } else if (isHit(pimpleSmootherSprite)) {
            plainPickUp(PimpleSmoother, pimpleSmootherSprite);
            pimpleSmootherSprite->runAction(engine::RotateTo::create(0.3s, 30));
            tap();
        } else
            return false;
        return true;
    case 4:
        if (isHit(panelEyePadLeft, true)) {
            itemPickUp(EyeMarkRemoverLeft, panelEyePadLeft, eyePadLeft);
            tap();
        } else if (isHit(panelEyePadRight, true)) {
            itemPickUp(EyeMarkRemoverRight, panelEyePadRight, eyePadRight);
            tap();
        } else if (isHit(eyebrowRemoverSprite, true)) {
            plainPickUp(EyebrowRemover, eyebrowRemoverSprite);
            eyebrowRemoverSprite->setScaleX(-1);
            tap();
        } else
            return false;
        return true;
    case 5:
        if (noseMaskRemoverSprite->isVisible() && noseStrip->numberOfRunningActions() == 0 &&
            noseMaskRemoverSprite->boundingBox().containsPoint(touchPoint)) {
            Which_Tool_To_Move = NoseMaskRemover;
            takeHome(noseMaskRemoverSprite);
            tap();
        } else if (isHit(steamerSprite, true)) {
            plainPickUp(Steamer, steamerSprite);
            toolCounter[Steamer] = 255;
            loop("SV_steam_machine.mp3");
            tap();
        } else if (isHit(spraySprite)) {
            Which_Tool_To_Move = Spray;
            loop("SV_spray.mp3");
            takeHome(spraySprite);
            raise(spraySprite);
            sprayParticle->setPosition(toolHome + designPoint(-20, 80));
            tap();
            clearLayerTexture();
            visitData();
            sprayMask->setVisible(true);
        } else
            return false;
        return true;
    case 6:
        if (isHit(glowBottle))
            giveHint(glowBottle, glowBrushSprite);
        else if (isHit(shinerBottle))
            giveHint(shinerBottle, shinerBrushSprite);
        else if (isHit(glowBrushSprite)) {
            plainPickUp(GlowBrush, glowBrushSprite);
            tap();
        } else if (isHit(shinerBrushSprite)) {
            plainPickUp(ShinerBrush, shinerBrushSprite);
            toolCounter[ShinerBrush] = 255;
            shinerBrushSprite->runAction(engine::RotateTo::create(0.3s, -54));
            tap();
        } else
            return false;
        return true;
    default:
        return false;
    }
}

void SpaView::flyHome(engine::Sprite* tool, float seconds) {
    // A pimple tool's jiggle may still be under way; its leftover would add to the flight
    // and leave the tool beside its home.
    tool->stopActionByTag(kJiggleTag);
    tool->runAction(engine::Sequence::create(
        {engine::MoveTo::create(engine::Seconds(seconds), toolHome), engine::Place::create(toolHome)}));
    tool->setLocalZOrder(page_z::tool);
}

bool SpaView::sliceLiesOnEye() const {
    for (const engine::Sprite* slice : {cucumberSliceLeft, cucumberSliceRight})
        for (const engine::Sprite* slot : {cucumberSlotLeft, cucumberSlotRight})
            if (slice->position().x == slot->position().x) return true;
    return false;
}

bool SpaView::padLiesOnEye() const {
    for (const engine::Sprite* pad : {eyePadLeft, eyePadRight})
        for (const engine::Sprite* slot : {eyePadSlotLeft, eyePadSlotRight})
            if (pad->position().x == slot->position().x) return true;
    return false;
}

void SpaView::returnActiveTool() {
    int tool = Which_Tool_To_Move;
    if (tool < 1 || tool > kSpaToolCount || kToolPage[std::size_t(tool)] != Next_Tag) return;
    DesignScale s = getDesignScale();
    auto sendBack = [](engine::Sprite* item, engine::Sprite* panel) {
        item->runAction(engine::Sequence::create(
            {engine::MoveTo::create(0.3s, panel->position()), engine::Place::create(kParkedSliceOrPad)}));
        panel->runAction(engine::Sequence::create({engine::DelayTime::create(0.3s), engine::Show::create()}));
        item->setLocalZOrder(spa_z::floating);
    };
    if (Next_Tag == 1) setEyeBlink();
    switch (tool) {
    case BubbleBrush:
    case SnowMaskBrush:
        flyHome(panelSpriteOf(tool));
        if (tool == SnowMaskBrush && !sliceLiesOnEye()) setEyeBlink();
        stopFaceSound();
        break;
    case BubbleShower:
        bubbleShowerSprite->setTexture("SV_Panel_Shower.png");
        flyHome(bubbleShowerSprite);
        bubbleShowerWater->setPosition(kParkedShowerWater);
        engine::AudioEngine::stopEffect(toolLoopSoundId);
        break;
    case SnowMaskShower:
        if (!sliceLiesOnEye() || cucumberWashed) {
            cucumberWashed = false;
            cucumberSlotLeft->setRotation(0);
            cucumberSlotRight->setRotation(0);
            setEyeBlink();
        }
        snowMaskShowerSprite->setTexture("SV_Panel_Shower.png");
        flyHome(snowMaskShowerSprite);
        snowMaskShowerWater->setPosition(kParkedShowerWater);
        engine::AudioEngine::stopEffect(toolLoopSoundId);
        break;
    case CucumberLeft:
    case CucumberRight:
        sendBack(tool == CucumberLeft ? cucumberSliceLeft : cucumberSliceRight, panelSpriteOf(tool));
        if (!sliceLiesOnEye()) setEyeBlink();
        break;
    case PimpleRemover:
    case PimpleSmoother:
        tipProbe->setPosition(kParkedProbe);
        flyHome(panelSpriteOf(tool));
        if (tool == PimpleSmoother) pimpleSmootherSprite->runAction(engine::RotateTo::create(0.3s, 0));
        break;
    case EyeMarkRemoverLeft:
    case EyeMarkRemoverRight:
        if (!padLiesOnEye()) setEyeBlink();
        sendBack(tool == EyeMarkRemoverLeft ? eyePadLeft : eyePadRight, panelSpriteOf(tool));
        break;
    case EyebrowRemover:
        tipProbe->setPosition(45654.0f, 456456.0f);
        flyHome(eyebrowRemoverSprite);
        eyebrowRemoverSprite->runAction(engine::Sequence::create(
            {engine::RotateTo::create(0.3s, 0), engine::ScaleTo::create(engine::Seconds(0), 1, 1)}));
        break;
    case NoseMaskRemover:
        noseStrip->runAction(
            engine::Sequence::create({engine::MoveTo::create(0.3s, toolHome),
                                      engine::MoveTo::create(0.0001s, {54654564.0f, 645564.0f})}));
        noseStripTarget->stopAllActions();
        noseStripTarget->setOpacity(0);
        break;
    case Steamer:
        steamerSprite->setTexture("SV_Panel_Steamer.png");
        flyHome(steamerSprite, 0.1f);
        steamParticle->setPosition(5855565.0f * s.POSX, 155558.0f * s.POSY);
        engine::AudioEngine::stopEffect(toolLoopSoundId);
        break;
    case Spray:
        setEyeBlink();
        flyHome(spraySprite);
        engine::AudioEngine::stopEffect(toolLoopSoundId);
        sprayParticle->setPosition(123456.0f, 123456.0f);
        break;
    case GlowBrush:
        flyHome(glowBrushSprite);
        glowParticle->setPosition(kParkedBrushParticle);
        stopFaceSound();
        break;
    case ShinerBrush:
        flyHome(shinerBrushSprite);
        shinerBrushSprite->runAction(engine::RotateTo::create(0.3s, -24));
        shineParticle->setPosition(kParkedBrushParticle);
        stopFaceSound();
        break;
    default:
        break;
    }
}

void SpaView::endDrag() {
    engine::log("%d : touch (%.2f, %.2f)", touchLogCounter, touchPoint.x, touchPoint.y);
    ++touchLogCounter;
    if (settingSpa) settingSpa->setVisible(true);
    if (levelButton) levelButton->setVisible(true);
    if (Which_Tool_To_Move != NoTool) {
        engine::log("Next_Tag Which_Tool_To_Move = %d,%d", Next_Tag, Which_Tool_To_Move);
        returnActiveTool();
    }
    Which_Tool_To_Move = NoTool;
    eraserBrush->setPosition(kParkedEraserAtRest);
}

void SpaView::onTouchEnded(engine::Touch* touch, engine::Event*) {
    touchPoint = touchPointOf(touch);
    if (isSettingWork) return;
    endDrag();
    if (isHit(nextButton, true))
        turnPage(+1);
    else if (isHit(prevButton, true))
        turnPage(-1);
}

void SpaView::onTouchCancelled(engine::Touch* touch, engine::Event*) {
    touchPoint = touchPointOf(touch);
    if (isSettingWork) return;
    // A cancelled finger never lifted over an arrow: the tool goes home, no page turns.
    endDrag();
}

void SpaView::turnPage(int direction) {
    engine::Size window = engine::Director::instance().windowSize();
    engine::Sprite* tapped = direction > 0 ? nextButton : prevButton;
    engine::Sprite* other = direction > 0 ? prevButton : nextButton;
    foamCovered = false;
    creamCovered = false;
    tapped->runAction(engine::RotateTo::create(0.4s, 0));
    other->setVisible(true);
    int oldPage = Next_Tag;
    Next_Tag += direction;
    tap();
    ResetAllTools();
    for (int page = 1; page <= kSpaPageCount; ++page) {
        engine::Layer* layer = toolPages[std::size_t(page)];
        // A slide still under way from the other arrow would add to the new one.
        layer->stopAllActions();
        layer->setPosition(0, 0);
        layer->setVisible(false);
    }
    engine::Layer* leaving = toolPages[std::size_t(oldPage)];
    engine::Layer* coming = toolPages[std::size_t(Next_Tag)];
    leaving->setVisible(true);
    leaving->runAction(
        engine::EaseBackOut::create(engine::MoveTo::create(0.4s, {-direction * window.width, 0})));
    coming->setVisible(true);
    coming->setPositionX(direction * window.width);
    coming->runAction(engine::EaseBackOut::create(engine::MoveTo::create(0.4s, {0, 0})));
    if (Next_Tag == kSpaPageCount) nextButton->setVisible(false);
    if (Next_Tag == 1) prevButton->setVisible(false);
    clearBothTextures();
    for (engine::Sprite* mask : {bubbleMask, creamMask, sprayMask})
        mask->setVisible(false);
}
