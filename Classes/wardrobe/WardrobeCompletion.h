#pragma once

namespace engine {
class Node;
class ParticleSystem;
} // namespace engine

// The completion count both item scenes keep: a category counts once, on its first real
// put-on ("none" and take-offs never count), and the seventh count asks for the celebration,
// which the scene's one-second check then shows once.
struct WardrobeCompletion {
    static constexpr int kFlags = 8;
    static constexpr int kCategoriesToComplete = 7;

    bool isCategoryUndone[kFlags] = {};
    int var_done_btn = 0;
    bool isCelebrationPending = false;

    // Every flag set, nothing counted (the scene's creation).
    void reset();
    // The first real pick of flag `index`: counts it once. Indices outside the flags never
    // count (the layout table may name more categories than there are flags).
    void countFirstPick(int index);
    // True once when the count has reached seven and the celebration is still pending; the
    // pending request is consumed.
    bool takeCelebration();
};

// The completion sparkle ("PhaseCompleteParticle.plist") at the screen's centre, added to
// `scene` at z 5000; it removes itself when it has finished.
engine::ParticleSystem* addCompletionParticle(engine::Node* scene);
