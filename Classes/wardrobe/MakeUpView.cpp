#include "wardrobe/MakeUpView.h"

#include "activity/SettingPanel.h"
#include "engine/Layer.h"
#include "engine/MenuImageItem.h"
#include "engine/Sprite.h"
#include "shell/GameGlobals.h"
#include "shell/ScreenFactory.h"

MakeUpView::MakeUpView() : ActivityScene(activitySceneFigures(3)) {}

MakeUpView* MakeUpView::create() {
    return createScreen<MakeUpView>();
}

engine::Scene* MakeUpView::scene() {
    return sceneWithScreen<MakeUpView>();
}

bool MakeUpView::init() {
    if (!Layer::init()) return false;

    settingMP = addToolbar();
    if (isIphone5 && settingMP) {
        settingMP->setPosition(5, 96);
        settingMP->setScaleY(myScaleY * 0.9f);
    }

    background = addBackground("MV_Bg_Ipad.png");

    characterLayer = engine::Layer::create();
    addChild(characterLayer, 0);
    if (isIphone5) characterLayer->setScale(1.14f, 0.88f);

    if (isIphone5) background->setPositionY(background->position().y + float(I5_Height));

    addLevelButton();
    listenForInput(true);
    return true;
}

void MakeUpView::hideOnShare() {
    setOpacities({mainPrevItem, mainNextItem}, 0);
}

void MakeUpView::showOnShare() {
    setOpacities({mainPrevItem, mainNextItem}, 255);
}

void MakeUpView::layoutForSharePicture(bool forPicture) {
    // NOTE: after the picture the layer takes the tall layout's scale whatever it held
    // before; every device counts as a tall phone, so that is the scale it had.
    if (characterLayer) characterLayer->setScale(forPicture ? 1.0f : 1.14f, forPicture ? 1.0f : 0.88f);
}
