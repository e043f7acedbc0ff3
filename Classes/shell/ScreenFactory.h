#pragma once

#include "engine/Scene.h"

// What every screen's `create` and `scene` do: allocate the screen value-initialised (so
// every member starts at zero, false or null), initialise it, and hand it to reference
// counting; null when initialisation fails. A screen befriends createScreen.
template <class Screen> Screen* createScreen() {
    Screen* screen = new Screen();
    if (!screen->init()) {
        screen->release();
        return nullptr;
    }
    screen->autorelease();
    return screen;
}

// A new scene with a new `Screen` as its only child (an empty scene when the screen fails).
template <class Screen> engine::Scene* sceneWithScreen() {
    engine::Scene* scene = engine::Scene::create();
    if (Screen* screen = Screen::create()) scene->addChild(screen);
    return scene;
}
