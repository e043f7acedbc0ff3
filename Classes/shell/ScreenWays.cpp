/*
 * Leads from one screen to another through function pointers stored at start-up. Each way calls
 * its maker for a new scene and passes it, mostly wrapped in a round fade, to replaceSceneScaled.
 */
#include "shell/ScreenWays.h"

#include "shell/GameGlobals.h"
#include "shell/SceneSwitch.h"
#include "shell/TransitionRoundFade.h"

using namespace std::chrono_literals;

namespace {
ScreenMakers makers;

void fadeTo(engine::Scene* scene, engine::Seconds fade) {
    // The level maker gives null for an unknown level; no transition is then built.
    if (scene) replaceSceneScaled(TransitionRoundFade::create(fade, scene));
}
} // namespace

void setScreenMakers(const ScreenMakers& given) {
    makers = given;
}

void fadeToTitle(engine::Seconds fade) {
    if (makers.title) fadeTo(makers.title(), fade);
}

void replaceWithTitle() {
    if (makers.title) replaceSceneScaled(makers.title());
}

void fadeToLevelSelect(engine::Seconds fade) {
    if (makers.levelSelect) fadeTo(makers.levelSelect(), fade);
}

void openLevelScene() {
    if (makers.level) fadeTo(makers.level(whichLevel), 1.5s);
}
