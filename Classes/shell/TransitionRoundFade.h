#pragma once

#include "engine/TransitionScene.h"

// The game's screen change: a round picture closes in on the old screen, the screens swap
// while it covers the window, and it opens again on the new one; each half takes half the
// duration. At the end it hands over through the game's scene replacement, so the incoming
// screen gets the ad-band squeeze.
class TransitionRoundFade : public engine::TransitionScene {
  public:
    // The tag of the round picture while the transition plays.
    static constexpr int kPictureTag = static_cast<int>(0xFADEFADEu);
    static constexpr const char* kPictureFile = "VoTransitionRoundFade.png";
    // The picture's scale when the window is uncovered (start and end); 1 covers it.
    static constexpr float kOpenScale = 17.0f;

    // A transition of `duration` into `scene`, autoreleased; null without a scene.
    static TransitionRoundFade* create(engine::Seconds duration, engine::Scene* scene);

    void onEnter() override;
    void onExit() override;
    void handOver(engine::Scene* incoming) override;
    const char* typeName() const override { return "TransitionRoundFade"; }

  protected:
    TransitionRoundFade() = default;

  private:
    void swapScreens();
};
