#include "spa/SpaView.h"

#include "activity/ActivityScene.h"
#include "activity/SettingPanel.h"
#include "engine/Director.h"
#include "engine/Sprite.h"
#include "shell/GameGlobals.h"
#include "shell/ScreenFactory.h"
#include "shell/ScreenInput.h"

using namespace std::chrono_literals;

namespace {
constexpr int kToolbarZ = 10000;
constexpr int kArrowZ = 10;
} // namespace

SpaView* SpaView::create() {
    return createScreen<SpaView>();
}

engine::Scene* SpaView::scene() {
    return sceneWithScreen<SpaView>();
}

bool SpaView::init() {
    if (!Layer::init()) return false;
    engine::Size window = engine::Director::instance().windowSize();
    DesignScale s = getDesignScale();

    settingSpa = addSceneToolbar(this, kToolbarZ, true, true, 4);

    setLayerInput(this, false);
    scheduleOnce([this](engine::Seconds) { setTouch(); }, 3.0s, "setTouch");

    background = engine::Sprite::create("SV_Background.png");
    background->setPosition(window.width / 2, window.height / 2);
    background->setScale(s.POSX, s.POSY);
    addChild(background, 0);

    nextButton = engine::Sprite::create("Button_Next1.png");
    nextButton->setPosition(designPoint(718, 100));
    prevButton = engine::Sprite::create("Button_Prev.png");
    prevButton->setPosition(designPoint(50, 100));
    for (engine::Sprite* arrow : {nextButton, prevButton}) {
        arrow->setScale(s.POSX, s.POSY);
        addChild(arrow, kArrowZ);
    }
    prevButton->setVisible(false);

    levelMenu = addLevelMenu(
        this, levelButton, [this] { method_level(); }, {s.POSX, s.POSY}, designPoint(60, 1215));

    if (isIphone5) squeezeForTallPhone(this, settingSpa, background);

    keyboardListener = listenForKeyRelease(this, [this] { onKeyReleased(); });
    return true;
}

void SpaView::setTouch() {
    setLayerInput(this, true);
}

void SpaView::method_level() {
    leaveByLevelButton(this, levelButton);
}

void SpaView::onKeyReleased() {
    leaveByKeyRelease(this);
}

void SpaView::hideOnShare() {
    setOpacities({nextButton, prevButton}, 0);
}

void SpaView::showOnShare() {
    setOpacities({nextButton, prevButton}, 255);
}
