#include "hair_salon/HairSalon.h"

#include "activity/ActivityScene.h"
#include "activity/SettingPanel.h"
#include "engine/Director.h"
#include "engine/Sprite.h"
#include "shell/GameGlobals.h"
#include "shell/ScreenFactory.h"
#include "shell/ScreenInput.h"

using namespace std::chrono_literals;

namespace {
constexpr int kToolbarZ = 1000000;
constexpr int kArrowZ = 6012;
} // namespace

HairSalon* HairSalon::create() {
    return createScreen<HairSalon>();
}

engine::Scene* HairSalon::scene() {
    return sceneWithScreen<HairSalon>();
}

bool HairSalon::init() {
    if (!Layer::init()) return false;
    engine::Size window = engine::Director::instance().windowSize();
    DesignScale s = getDesignScale();

    settingHS = addSceneToolbar(this, kToolbarZ, false, true, 4);

    setLayerInput(this, false);
    scheduleOnce([this](engine::Seconds) { setTouch(); }, 3.0s, "setTouch");

    background = engine::Sprite::create("HV_Background.png");
    background->setPosition(window.width / 2, window.height / 2);
    background->setScale(s.POSX, 1.1f * s.POSY);
    addChild(background, 0);

    nextButton = engine::Sprite::create("HV_Next_Button.png");
    prevButton = engine::Sprite::create("HV_Prev_Button.png");
    bool portrait = window.width <= window.height;
    nextButton->setPosition(designPoint(portrait ? 726 : 994, portrait ? 250 : 193));
    prevButton->setPosition(designPoint(portrait ? 50 : 30, portrait ? 250 : 199));
    for (engine::Sprite* arrow : {nextButton, prevButton}) {
        arrow->setScale(s.POSX, s.POSY);
        addChild(arrow, kArrowZ);
    }
    prevButton->setVisible(false);

    levelMenu = addLevelMenu(
        this, levelButton, [this] { method_level(); }, {s.POSX, s.POSY}, designPoint(60, 1215));

    if (isIphone5) squeezeForTallPhone(this, settingHS, background);

    keyListener = listenForKeyRelease(this, [this] { onKeyReleased(); });
    return true;
}

void HairSalon::setTouch() {
    setLayerInput(this, true);
}

void HairSalon::method_level() {
    leaveByLevelButton(this, levelButton);
}

void HairSalon::onKeyReleased() {
    leaveByKeyRelease(this);
}

void HairSalon::hideOnShare() {
    setOpacities({nextButton, prevButton}, 0);
}

void HairSalon::showOnShare() {
    setOpacities({nextButton, prevButton}, 255);
}
