#pragma once

namespace engine {
class Node;
class Sprite;
} // namespace engine

// The voice that praises a pick, at most once every 3 s. The cool-down is a delay running on
// `appreciationTimer`, an imageless sprite of the scene.
class PraiseVoice {
  public:
    // The ten answers, by lrand48 mod 10; entry 3 is silence.
    static constexpr const char* kVoices[10] = {
        "MV GOOD 1 .mp3",
        "MV FANTASTIC .mp3",
        "MV GREAT CHOICE .mp3",
        nullptr,
        "MV GREAT JOB .mp3",
        "MV I JUST LOVED IT .mp3",
        "MV THAT'S BEAUTIFUL .mp3",
        "MV IT'S BEAUTIFUL .mp3",
        "MV THIS LOOKS EXCELLENT .mp3",
        "MV WOW THIS 1 LOOKS BEAUTIFUL .mp3",
    };

    // Adds the cool-down sprite to `scene` at z 0.
    void attach(engine::Node* scene);
    // While cooling down: nothing. Otherwise starts the 3 s cool-down, stops every sound effect
    // and plays the drawn voice (or, for silence, nothing).
    void Appriciation();

    engine::Sprite* appreciationTimer = nullptr;
};
