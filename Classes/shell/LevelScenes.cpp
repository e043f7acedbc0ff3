/*
 * Turns an activity number into its scene and fades over to it. The choice is read from whichLevel
 * at the moment of the call, so it must be set beforehand.
 */
#include "shell/LevelScenes.h"

#include "hair_salon/HairSalon.h"
#include "shell/GameGlobals.h"
#include "shell/SceneSwitch.h"
#include "shell/TransitionRoundFade.h"
#include "spa/SpaView.h"
#include "wardrobe/DressupView.h"
#include "wardrobe/MakeUpView.h"

using namespace std::chrono_literals;

engine::Scene* levelScene(int level) {
    switch (level) {
    case 1:
        return HairSalon::scene();
    case 2:
        return SpaView::scene();
    case 3:
        return MakeUpView::scene();
    case 4:
        return DressupView::scene();
    default:
        return nullptr;
    }
}

void openLevelScene() {
    engine::Scene* scene = levelScene(whichLevel);
    // An unknown number, such as 5, leaves the current scene running.
    if (!scene) return;
    replaceSceneScaled(TransitionRoundFade::create(1.5s, scene));
}
