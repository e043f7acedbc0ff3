#include "hair_salon/HairSalon.h"

#include "engine/Director.h"
#include "engine/Sprite.h"
#include "shell/GameGlobals.h"
#include "shell/ScreenFactory.h"

namespace {
constexpr int kArrowZ = 6012;
} // namespace

HairSalon::HairSalon() : ActivityScene(activitySceneFigures(1)) {}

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

    settingHS = addToolbar();
    background = addBackground("HV_Background.png", 1.1f);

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

    addLevelButton();
    if (isIphone5) squeezeForTallPhone(background);
    listenForInput(true);
    return true;
}

void HairSalon::hideOnShare() {
    setOpacities({nextButton, prevButton}, 0);
}

void HairSalon::showOnShare() {
    setOpacities({nextButton, prevButton}, 255);
}
