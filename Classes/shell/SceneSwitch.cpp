/*
 * Puts scenes on screen and gives each one the stored vertical scale. Run, replace and push fall
 * back on one another depending on whether the director has a scene yet, and the scaling step
 * comes last. A null scene goes to the director alone, since that step dereferences its argument.
 */
#include "shell/SceneSwitch.h"

#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/StoredSettings.h"

namespace {
bool hasNoScene(const engine::Director& director) {
    return !director.runningScene() && director.sceneStackSize() == 0;
}
} // namespace

// The running scene is reset before the ratio is set, so if `scene` is itself the running one it
// still ends with the stored ratio.
void applyAdBandScale(engine::Scene* scene) {
    engine::Director& director = engine::Director::instance();
    if (engine::Scene* running = director.runningScene()) {
        running->stopAllActions();
        running->setScaleY(1.0f);
    }
    float ratio = engine::StoredSettings::shared().getFloat("Scale_Ratio", kDefaultScaleRatio);
    if (scene->scaleY() != ratio) scene->setScaleY(ratio);
}

void replaceSceneScaled(engine::Scene* scene) {
    engine::Director& director = engine::Director::instance();
    if (!scene) {
        director.replaceScene(scene); // refused and logged there
        return;
    }
    if (hasNoScene(director)) {
        pushSceneScaled(scene);
        return;
    }
    // Returning here also skips the scaling step, which would otherwise stop the running scene's
    // actions again.
    if (scene == director.nextScene()) return;
    director.replaceScene(scene);
    applyAdBandScale(scene);
}

void pushSceneScaled(engine::Scene* scene) {
    engine::Director& director = engine::Director::instance();
    if (!scene) {
        director.pushScene(scene); // refused and logged there
        return;
    }
    director.pushScene(scene);
    applyAdBandScale(scene);
}

void runWithSceneScaled(engine::Scene* scene) {
    if (!hasNoScene(engine::Director::instance())) {
        engine::log("runWithSceneScaled: a scene runs already; replacing it");
        replaceSceneScaled(scene);
        return;
    }
    pushSceneScaled(scene);
}
