#include "wardrobe/DressupView.h"

#include "activity/SettingPanel.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "shell/GameGlobals.h"
#include "shell/ScreenFactory.h"

DressupView::DressupView() : ActivityScene(activitySceneFigures(4)) {}

DressupView* DressupView::create() {
    return createScreen<DressupView>();
}

engine::Scene* DressupView::scene() {
    return sceneWithScreen<DressupView>();
}

bool DressupView::init() {
    if (!Layer::init()) return false;

    settingDP = addToolbar();
    background = addBackground("Dressup_Background.png");

    addLevelButton();

    if (isIphone5) {
        engine::log("I5");
        setScaleY(0.8f);
        background->setScaleY(1.25f);
        if (settingDP) settingDP->setPositionY(100);
    }

    listenForInput(true);
    return true;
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
