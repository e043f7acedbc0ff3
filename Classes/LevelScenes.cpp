/*
 * Turns a level number into a newly made activity scene and fades the game over to the one for
 * whichLevel.
 */
#include "LevelScenes.h"

#include "DressupView.h"
#include "GameGlobals.h"
#include "HairSalon.h"
#include "MakeUpView.h"
#include "SceneSwitch.h"
#include "SpaView.h"
#include "TransitionRoundFade.h"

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
    // A level outside 1 to 4, such as 5, gives null and the current scene stays.
    if (!scene) return;
    replaceSceneScaled(TransitionRoundFade::create(1.5s, scene));
}
