/*
 * Makes the level 1 screen and its scene through the ScreenFactory templates.
 */
#include "HairSalon.h"

#include "ScreenFactory.h"

HairSalon* HairSalon::create() {
    return createScreen<HairSalon>();
}

engine::Scene* HairSalon::scene() {
    return sceneWithScreen<HairSalon>();
}
