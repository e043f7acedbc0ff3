/*
 * Makes the level 4 screen and its scene through the ScreenFactory templates.
 */
#include "DressupView.h"

#include "ScreenFactory.h"

DressupView* DressupView::create() {
    return createScreen<DressupView>();
}

engine::Scene* DressupView::scene() {
    return sceneWithScreen<DressupView>();
}
