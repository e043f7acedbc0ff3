#include "wardrobe/MakeUpView.h"

#include "activity/ActivityScene.h"
#include "activity/SettingPanel.h"
#include "engine/Director.h"
#include "engine/MenuImageItem.h"
#include "engine/Sprite.h"
#include "shell/GameGlobals.h"
#include "shell/ScreenFactory.h"
#include "shell/ScreenInput.h"

using namespace std::chrono_literals;

namespace {
constexpr int kToolbarZ = 1000;
} // namespace

MakeUpView* MakeUpView::create() {
    return createScreen<MakeUpView>();
}

engine::Scene* MakeUpView::scene() {
    return sceneWithScreen<MakeUpView>();
}

bool MakeUpView::init() {
    if (!Layer::init()) return false;
    engine::Size window = engine::Director::instance().windowSize();
    DesignScale s = getDesignScale();

    settingMP = addSceneToolbar(this, kToolbarZ, true, true, 4);
    if (isIphone5 && settingMP) {
        settingMP->setPosition(5, 96);
        settingMP->setScaleY(myScaleY * 0.9f);
    }

    setLayerInput(this, false);
    scheduleOnce([this](engine::Seconds) { touch_On(); }, 3.0s, "touch_On");

    background = engine::Sprite::create("MV_Bg_Ipad.png");
    background->setScale(s.POSX, s.POSY);
    background->setPosition(window.width / 2, window.height / 2);
    addChild(background, 0);

    characterLayer = engine::Layer::create();
    addChild(characterLayer, 0);
    if (isIphone5) characterLayer->setScale(1.14f, 0.88f);

    if (isIphone5) background->setPositionY(background->position().y + float(I5_Height));

    levelMenu = addLevelMenu(
        this, levelButton, [this] { method_level(); }, {s.POSX, 0.8f * s.POSY}, designPoint(60, 970));

    keyboardListener = listenForKeyRelease(this, [this] { onKeyReleased(); });
    return true;
}

void MakeUpView::touch_On() {
    setLayerInput(this, true);
}

void MakeUpView::method_level() {
    leaveByLevelButton(this, levelButton);
}

void MakeUpView::onKeyReleased() {
    leaveByKeyRelease(this);
}

void MakeUpView::hideOnShare() {
    setOpacities({mainPrevItem, mainNextItem}, 0);
}

void MakeUpView::showOnShare() {
    setOpacities({mainPrevItem, mainNextItem}, 255);
}
