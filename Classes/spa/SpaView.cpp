#include "spa/SpaView.h"

#include "engine/Sprite.h"
#include "shell/GameGlobals.h"
#include "shell/ScreenFactory.h"

namespace {
constexpr int kArrowZ = 10;
} // namespace

SpaView::SpaView() : ActivityScene(activitySceneFigures(2)) {}

SpaView* SpaView::create() {
    return createScreen<SpaView>();
}

engine::Scene* SpaView::scene() {
    return sceneWithScreen<SpaView>();
}

bool SpaView::init() {
    if (!Layer::init()) return false;
    DesignScale s = getDesignScale();

    settingSpa = addToolbar();
    background = addBackground("SV_Background.png");

    nextButton = engine::Sprite::create("Button_Next1.png");
    nextButton->setPosition(designPoint(718, 100));
    prevButton = engine::Sprite::create("Button_Prev.png");
    prevButton->setPosition(designPoint(50, 100));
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

void SpaView::hideOnShare() {
    setOpacities({nextButton, prevButton}, 0);
}

void SpaView::showOnShare() {
    setOpacities({nextButton, prevButton}, 255);
}
