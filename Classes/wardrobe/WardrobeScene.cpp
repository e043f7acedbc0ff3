/*
 * Turns touches into eye movements and polls once a second for a finished set of picks. The touch
 * point is stored even while takesTouches refuses, but the eyes then do not react.
 */
#include "wardrobe/WardrobeScene.h"

#include "engine/Log.h"
#include "engine/ParticleSystem.h"
#include "engine/Sprite.h"
#include "shell/GameGlobals.h"

using namespace std::chrono_literals;

// The column is given the scene while eyes, praise and completion, declared after it, are still
// unbuilt, so its constructor may keep these references but not call back through them.
WardrobeScene::WardrobeScene(const ActivitySceneFigures& figures, const ItemColumnStyle& style)
    : ActivityScene(figures), column(style, this, *this) {}

engine::Sprite* WardrobeScene::wornItem(int c) const {
    return c >= 0 && c < kItemChoiceSlots ? bigImages[c] : nullptr;
}

void WardrobeScene::startCompletionCheck() {
    completion.reset();
    schedule([this](engine::Seconds) { method_zoom_in_zoom_out(); }, 1.0s, kCompletionCheck);
}

void WardrobeScene::method_zoom_in_zoom_out() {
    if (!completion.takeCelebration()) return;
    celebrate();
    completionParticle.reset(addCompletionParticle(this));
}

bool WardrobeScene::takesTouches() const {
    return !isSettingWork;
}

bool WardrobeScene::onTouchBegan(engine::Touch* touch, engine::Event*) {
    touchPoint = touchPointOf(touch);
    // NOTE: a held-back touch is still claimed, so its moves and end come here too.
    if (!takesTouches()) return true;
    // Asked only when a touch begins: later moves turn the eyes even if the touch started on a
    // control.
    if (!touchBeganOnControls()) Eye_Rotate(touchPoint);
    return true;
}

void WardrobeScene::onTouchMoved(engine::Touch* touch, engine::Event*) {
    touchPoint = touchPointOf(touch);
    if (takesTouches()) Eye_Rotate(touchPoint);
}

void WardrobeScene::onTouchEnded(engine::Touch* touch, engine::Event*) {
    touchPoint = touchPointOf(touch);
    if (!takesTouches()) return;
    engine::log("Touch %d : %.0f, %.0f", ++touchLogCounter, double(touchPoint.x), double(touchPoint.y));
    eyes.backToRest();
}
