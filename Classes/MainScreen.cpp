/*
 * Makes the title screen, whose init centres one background picture in the window, scaled by the
 * design factors.
 */
#include "MainScreen.h"

#include "GameGlobals.h"
#include "ScreenFactory.h"
#include "engine/Director.h"
#include "engine/Sprite.h"

MainScreen* MainScreen::create() {
    return createScreen<MainScreen>();
}

engine::Scene* MainScreen::scene() {
    return sceneWithScreen<MainScreen>();
}

bool MainScreen::init() {
    // When the base layer fails, nothing is added and background stays null.
    if (!Layer::init()) return false;
    engine::Size window = engine::Director::instance().windowSize();
    DesignScale scale = getDesignScale();
    background = engine::Sprite::create("MainScreen_Bg.png");
    background->setPosition(window.width / 2, window.height / 2);
    background->setScale(scale.POSX, scale.POSY);
    addChild(background, 0);
    return true;
}
