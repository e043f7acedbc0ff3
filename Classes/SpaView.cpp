/*
 * Makes the level 2 screen and its scene through the ScreenFactory templates.
 */
#include "SpaView.h"

#include "ScreenFactory.h"

SpaView* SpaView::create() {
    return createScreen<SpaView>();
}

engine::Scene* SpaView::scene() {
    return sceneWithScreen<SpaView>();
}
