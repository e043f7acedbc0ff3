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
// Far outside any screen, so that between drags the eraser rests on no check point; endDrag puts
// it back here after each lift or cancel.
constexpr engine::Point kParkedEraserAtRest{64654.0f, 456564.0f};

void tap() {
    engine::AudioEngine::playEffect(kTapSound);
}
} // namespace

// A sprite with an action still running never counts as hit. That is what locks a tool while it
// flies home, a stand while it plays its hint and an arrow while its page slides.
bool SpaView::isHit(const engine::Node* sprite, engine::Point at, bool mustBeVisible) const {
    if (mustBeVisible && !sprite->isVisible()) return false;
    return sprite->numberOfRunningActions() == 0 && sprite->boundingBox().containsPoint(at);
}

bool SpaView::toolIsHit(const SpaToolInfo& info, engine::Point at) const {
    engine::Sprite* panel = panelSprites[std::size_t(info.tool)];
    switch (info.hit) {
    case SpaHit::Idle:
        return isHit(panel, at);
    case SpaHit::IdleAndShown:
        return isHit(panel, at, true);
    case SpaHit::StripIdleAndShown:
        // The panel sprite never leaves; the strip it hands out must be back.
        return panel->isVisible() && m_dragged[std::size_t(info.tool)]->numberOfRunningActions() == 0 &&
               panel->boundingBox().containsPoint(at);
    }
    return false;
}

// The stand darkens to 150 and returns to 255 while the brush hops on the spot, its jump having no
// net displacement. Both are busy meanwhile, so isHit turns down the brush for 0.3 s and a stand
// tested through it for 0.6 s.
void SpaView::giveHint(engine::Sprite* standOrBottle, engine::Sprite* brush) {
    DesignScale s = getDesignScale();
    standOrBottle->runAction(engine::Sequence::create(
        {engine::TintTo::create(0.3s, 150, 150, 150), engine::TintTo::create(0.3s, 255, 255, 255)}));
    brush->runAction(engine::JumpBy::create(0.3s, {0, 0}, 25 * s.POSY, 1));
}

// Copies the mask with the face picture over it into layerTexture, which then stands in for both
// while the shower wipes it. The copy has to come before the clearing and hiding, or the layer
// would record an emptied picture.
void SpaView::freezeMask(engine::Sprite* mask) {
    m_stamp->flush();
    layerTexture->begin();
    mask->visit();
    faceSnapshotTexture->visit();
    layerTexture->end();
    // The draws queued above must be carried out before Clear_Texture wipes the picture they read.
    engine::flushRenderer();
    Clear_Texture();
    mask->setVisible(false);
}

// One loop plays at a time: the id is overwritten below, so a loop not stopped first could no
// longer be reached.
void SpaView::playLoop(const char* file) {
    engine::AudioEngine::stopEffect(toolLoopSoundId);
    toolLoopSoundId = engine::AudioEngine::playEffect(file, true);
}

// Claims the touch even when nothing was picked, because the arrows are judged at the lift and
// need onTouchEnded to arrive.
bool SpaView::onTouchBegan(engine::Touch* touch, engine::Event*) {
    engine::Point at = touchPointOf(touch);
    if (isSettingWork) return true;
    pickOnPage(at);
    return true;
}

// The first entry of the page's pick order that is hit wins, so where areas overlap the order
// decides. An entry stands either for a tool to pick up or for its stand, which gives a hint and
// leaves the active tool unchanged.
bool SpaView::pickOnPage(engine::Point at) {
    for (SpaPick pick : pickOrder(Next_Tag)) {
        const SpaToolInfo& info = spaToolInfo(pick.tool);
        auto tool = std::size_t(pick.tool);
        if (pick.stand) {
            engine::Sprite* stand = standSprites[tool];
            bool hit = info.stand == SpaStand::Stand
                           ? stand->numberOfRunningActions() == 0 &&
                                 standArea(stand->position(), stand->contentSize()).containsPoint(at)
                           : isHit(stand, at);
            if (!hit) continue;
            giveHint(stand, panelSprites[tool]);
            return true;
        }
        if (!toolIsHit(info, at)) continue;
        pickUp(info, at);
        return true;
    }
    return false;
}

void SpaView::pickUp(const SpaToolInfo& info, engine::Point at) {
    using Handler = void (SpaView::*)(const SpaToolInfo&, engine::Point);
    // In SpaPickUp's order.
    static constexpr Handler kHandlers[] = {
        &SpaView::pickUpMaskBrush, &SpaView::pickUpShower, &SpaView::pickUpFaceItem,
        &SpaView::pickUpHolder,    &SpaView::pickUpSpray,
    };
    // Guards the number of handlers but not their order: two swapped entries would still compile
    // and run the wrong pick-up.
    static_assert(std::size(kHandlers) == std::size_t(kSpaPickUpKinds));
    (this->*kHandlers[std::size_t(info.pickUp)])(info, at);
}

// The active tool is set first because visitData takes no argument and goes by it. Coverage and
// the rinse layer are emptied before the new picture is taken, so each pick-up starts its stroke
// work afresh.
void SpaView::pickUpMaskBrush(const SpaToolInfo& info, engine::Point) {
    Which_Tool_To_Move = info.tool;
    Reset_Hidden_Points();
    clearLayerTexture();
    visitData();
    // The drag hands this sprite to InterSect_Hidden_Points, so its size matters for coverage as
    // well; the showers use the larger 0.75.
    eraserBrush->setScale(0.4f * getDesignScale().POSAVG);
    toolHome = motionOf(info).takeUp();
    engine::AudioEngine::playEffect(info.pickSound);
}

// Unlike the brushes, the shower takes no new face picture. It freezes the one already there
// together with its mask, so the strokes made so far become what is rinsed away.
void SpaView::pickUpShower(const SpaToolInfo& info, engine::Point) {
    SpaToolMotion motion = motionOf(info);
    panelSprites[std::size_t(info.tool)]->setTexture("SV_Panel_Shower_Use.png");
    Which_Tool_To_Move = info.tool;
    Reset_Hidden_Points();
    toolHome = motion.takeUp();
    eraserBrush->setScale(0.75f * getDesignScale().POSAVG);
    playLoop(info.loopSound);
    motion.placeCompanion(toolHome);
    engine::AudioEngine::playEffect(info.pickSound);
    freezeMask(m_masks[std::size_t(info.tool)]);
}

// The one pick-up that leaves toolHome alone; the item is given the finger's position instead.
void SpaView::pickUpFaceItem(const SpaToolInfo& info, engine::Point at) {
    Which_Tool_To_Move = info.tool;
    motionOf(info).takeItem(at);
    engine::AudioEngine::playEffect(info.pickSound);
}

void SpaView::pickUpHolder(const SpaToolInfo& info, engine::Point) {
    Which_Tool_To_Move = info.tool;
    toolHome = motionOf(info).takeUp();
    // The count restarts with each pick-up, so holding time gathered before a lift does not carry
    // over.
    if (info.holdCounter) toolCounter[std::size_t(info.tool)] = 255;
    if (info.loopSound) playLoop(info.loopSound);
    engine::AudioEngine::playEffect(info.pickSound);
}

void SpaView::pickUpSpray(const SpaToolInfo& info, engine::Point) {
    SpaToolMotion motion = motionOf(info);
    Which_Tool_To_Move = info.tool;
    playLoop(info.loopSound);
    toolHome = motion.takeUp();
    motion.placeCompanion(toolHome);
    engine::AudioEngine::playEffect(info.pickSound);
    clearLayerTexture();
    visitData();
    m_masks[std::size_t(info.tool)]->setVisible(true);
}

// The exact comparison of floats works because dragCucumber copies the slot's position into the
// slice unchanged. Either slice may lie on either eye, hence all four pairs.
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

// Runs while Which_Tool_To_Move still names the tool; endDrag clears it afterwards. The eyes come
// last.
void SpaView::returnActiveTool() {
    if (!activeToolIsOnPage()) return;
    const SpaToolInfo& info = spaToolInfo(Which_Tool_To_Move);
    switch (info.giveBack) {
    case SpaReturn::FlyHome:
        motionOf(info).flyHome(toolHome);
        stopToolSounds(info);
        break;
    case SpaReturn::SendBack:
        motionOf(info).sendBack();
        break;
    case SpaReturn::NoseStrip:
        returnNoseStrip();
        break;
    }
    openEyesAfterReturn(info);
}

// The strip glides home and then jumps out of sight, since the panel sprite it came from never
// left. Until that sequence ends, toolIsHit hands out no new strip.
void SpaView::returnNoseStrip() {
    noseStrip->runAction(engine::Sequence::create(
        {engine::MoveTo::create(0.3s, toolHome), engine::MoveTo::create(0.0001s, {54654564.0f, 645564.0f})}));
    noseStripTarget->stopAllActions();
    noseStripTarget->setOpacity(0);
}

void SpaView::openEyesAfterReturn(const SpaToolInfo& info) {
    switch (info.eyes) {
    case SpaEyes::Stay:
        return;
    case SpaEyes::Open:
        setEyeBlink();
        return;
    case SpaEyes::OpenUnlessSliceOnEye:
        if (!sliceLiesOnEye()) setEyeBlink();
        return;
    case SpaEyes::OpenUnlessPadOnEye:
        if (!padLiesOnEye()) setEyeBlink();
        return;
    case SpaEyes::OpenAfterRinse:
        // A slice being rinsed falls straight down and keeps its x, so sliceLiesOnEye can still
        // say true for it. cucumberWashed overrides that and lets the eyes open without waiting
        // for the fall to end.
        if (sliceLiesOnEye() && !cucumberWashed) return;
        cucumberWashed = false;
        // Rotation 0 marks a slot as free for the next slice; see dragCucumber.
        cucumberSlotLeft->setRotation(0);
        cucumberSlotRight->setRotation(0);
        setEyeBlink();
        return;
    }
}

void SpaView::stopToolSounds(const SpaToolInfo& info) {
    if (info.loopSound) engine::AudioEngine::stopEffect(toolLoopSoundId);
    if (info.faceSound) stopFaceSound();
}

void SpaView::endDrag(engine::Point at) {
    engine::log("%d : touch (%.2f, %.2f)", touchLogCounter, at.x, at.y);
    ++touchLogCounter;
    if (settingSpa) settingSpa->setVisible(true);
    if (levelButton) levelButton->setVisible(true);
    // An item that settled on the face has already set NoTool during the drag, so it stays where
    // it was put instead of being sent back.
    if (Which_Tool_To_Move != NoTool) {
        engine::log("Next_Tag Which_Tool_To_Move = %d,%d", Next_Tag, Which_Tool_To_Move);
        returnActiveTool();
    }
    Which_Tool_To_Move = NoTool;
    eraserBrush->setPosition(kParkedEraserAtRest);
}

// The tool goes home before the arrows are tested, and where the finger lifts is what counts.
// Hidden arrows are not hit, which keeps Next_Tag between 1 and kSpaPageCount.
void SpaView::onTouchEnded(engine::Touch* touch, engine::Event*) {
    engine::Point at = touchPointOf(touch);
    if (isSettingWork) return;
    endDrag(at);
    if (isHit(nextButton, at, true))
        turnPage(+1);
    else if (isHit(prevButton, at, true))
        turnPage(-1);
}

void SpaView::onTouchCancelled(engine::Touch* touch, engine::Event*) {
    engine::Point at = touchPointOf(touch);
    if (isSettingWork) return;
    // A cancelled finger never lifted over an arrow: the tool goes home, no page turns.
    endDrag(at);
}

void SpaView::turnPage(int direction) {
    engine::Size window = engine::Director::instance().windowSize();
    engine::Sprite* tapped = direction > 0 ? nextButton : prevButton;
    engine::Sprite* other = direction > 0 ? prevButton : nextButton;
    // The showers finish only with these flags set, so after a page turn the brush must cover the
    // face again first.
    foamCovered = false;
    creamCovered = false;
    // Keeps the tapped arrow busy for as long as the slide lasts, so isHit ignores a second tap on
    // it.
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
    // With a window 960 wide and direction +1, the old page slides from 0 to -960 while the new
    // one comes from 960 to 0; with -1 the signs swap.
    leaving->runAction(
        engine::EaseBackOut::create(engine::MoveTo::create(0.4s, {-direction * window.width, 0})));
    coming->setVisible(true);
    coming->setPositionX(direction * window.width);
    coming->runAction(engine::EaseBackOut::create(engine::MoveTo::create(0.4s, {0, 0})));
    // The other arrow was shown above, so just the end reached needs hiding: going from page 2 to
    // 1 leaves next visible and hides prev.
    if (Next_Tag == kSpaPageCount) nextButton->setVisible(false);
    if (Next_Tag == 1) prevButton->setVisible(false);
    clearBothTextures();
    for (engine::Sprite* mask : {bubbleMask, creamMask, sprayMask})
        mask->setVisible(false);
}
