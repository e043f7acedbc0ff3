/*
 * Holds a latch between picks and the celebration: countFirstPick arms it, and takeCelebration,
 * polled by the scene, disarms it. The flags start out false, which reads as already counted, so
 * reset must run before any pick can count.
 */
#include "wardrobe/WardrobeCompletion.h"

#include "engine/Log.h"
#include "engine/ParticleSystem.h"
#include "shell/GameGlobals.h"

namespace {
constexpr int kParticleZ = 5000;
} // namespace

void WardrobeCompletion::reset() {
    for (bool& undone : isCategoryUndone)
        undone = true;
    var_done_btn = 0;
    isCelebrationPending = false;
}

void WardrobeCompletion::countFirstPick(int index) {
    if (index < 0 || index >= kFlags || !isCategoryUndone[index]) return;
    isCategoryUndone[index] = false;
    var_done_btn += 1;
    engine::log("value of var_done_btn is =%d", var_done_btn);
    // Equality holds on the step from 6 to 7 alone, since a repeated pick returns above before
    // reaching this test.
    if (var_done_btn == kCategoriesToComplete) isCelebrationPending = true;
}

bool WardrobeCompletion::takeCelebration() {
    if (var_done_btn != kCategoriesToComplete || !isCelebrationPending) return false;
    isCelebrationPending = false;
    return true;
}

engine::ParticleSystem* addCompletionParticle(engine::Node* scene) {
    DesignScale s = getDesignScale();
    engine::ParticleSystem* particle = engine::ParticleSystem::create("PhaseCompleteParticle.plist");
    particle->setScale(s.POSX, s.POSY);
    particle->setPosition(384 * s.POSX, 512 * s.POSY);
    particle->setAutoRemoveOnFinish(true);
    scene->addChild(particle, kParticleZ);
    return particle;
}
