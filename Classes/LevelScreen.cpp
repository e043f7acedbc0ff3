/*
 * Makes the level-select screen; OpenSubLevel logs whichLevel and leaves the scene change to
 * openLevelScene, which reads the same variable.
 */
#include "LevelScreen.h"

#include "GameGlobals.h"
#include "LevelScenes.h"
#include "ScreenFactory.h"
#include "engine/Log.h"

LevelScreen* LevelScreen::create() {
    return createScreen<LevelScreen>();
}

engine::Scene* LevelScreen::scene() {
    return sceneWithScreen<LevelScreen>();
}

void LevelScreen::OpenSubLevel() {
    engine::log("Level No : %d", whichLevel);
    openLevelScene();
}
