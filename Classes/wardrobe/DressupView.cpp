#include "wardrobe/DressupView.h"

#include "activity/ActivityScene.h"
#include "activity/SettingPanel.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "shell/GameGlobals.h"
#include "shell/ScreenFactory.h"
#include "shell/ScreenInput.h"

using namespace std::chrono_literals;

namespace {
constexpr int kToolbarZ = 10000;
} // namespace

DressupView* DressupView::create() {
    return createScreen<DressupView>();
}

engine::Scene* DressupView::scene() {
    return sceneWithScreen<DressupView>();
}

bool DressupView::init() {
    if (!Layer::init()) return false;
    engine::Size window = engine::Director::instance().windowSize();
    DesignScale s = getDesignScale();

    settingDP = addSceneToolbar(this, kToolbarZ, true, false, 5);

    setLayerInput(this, false);
    scheduleOnce([this](engine::Seconds) { setTouch(); }, 2.0s, "setTouch");

    background = engine::Sprite::create("Dressup_Background.png");
    background->setScale(s.POSX, s.POSY);
    background->setPosition(window.width / 2, window.height / 2);
    addChild(background, 0);

    levelMenu = addLevelMenu(
        this, levelButton, [this] { method_level(); }, {s.POSX, s.POSY}, designPoint(60, 1085));

    if (isIphone5) {
        engine::log("I5");
        setScaleY(0.8f);
        background->setScaleY(1.25f);
        if (settingDP) settingDP->setPositionY(100);
    }

    keyboardListener = listenForKeyRelease(this, [this] { onKeyReleased(); });
    return true;
}

void DressupView::setTouch() {
    setLayerInput(this, true);
}

void DressupView::method_level() {
    leaveByLevelButton(this, levelButton);
}

void DressupView::onKeyReleased() {
    leaveByKeyRelease(this);
}

void DressupView::hideOnShare() {
    setShareControlsVisible(false);
}

void DressupView::showOnShare() {
    setShareControlsVisible(true);
}

void DressupView::setShareControlsVisible(bool visible) {
    // NOTE: the done button, the open item column and the category menus join this list as
    // the scene grows them.
    if (settingDP) settingDP->setVisible(visible);
}
