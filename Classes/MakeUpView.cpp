/*
 * Makes the level 3 screen and its scene through the ScreenFactory templates.
 */
#include "MakeUpView.h"

#include "ScreenFactory.h"

MakeUpView* MakeUpView::create() {
    return createScreen<MakeUpView>();
}

engine::Scene* MakeUpView::scene() {
    return sceneWithScreen<MakeUpView>();
}
