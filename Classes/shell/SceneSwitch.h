#pragma once

namespace engine {
class Scene;
}

// The ad band: the host may show an advertising band along the bottom (or top) of the window
// and tell the game how much height it may keep. The running scene is squeezed vertically and
// the squeeze, kept in the stored "Scale_Ratio", is given to every scene that follows. These
// are the values start-up stores, and what the switch assumes while nothing is stored.
inline constexpr float kDefaultScaleRatio = 1.0f;
inline constexpr bool kDefaultAdGravityBottom = true;

// The game's scene replacement, through which every change of screen goes: as the director's
// replacement, then the ad-band step. Before any scene exists it runs `scene` as the first one.
// Replacing with the scene already pending does nothing at all.
void replaceSceneScaled(engine::Scene* scene);
// The director's push, then the ad-band step. Only the first scene is pushed.
void pushSceneScaled(engine::Scene* scene);
// Runs the first scene (a push with the ad-band step); when a scene exists already this is a
// replacement (logged).
void runWithSceneScaled(engine::Scene* scene);
// The ad-band step alone: the running scene stops its actions and gets vertical scale 1 again;
// then `scene` gets the stored "Scale_Ratio" as its vertical scale.
void applyAdBandScale(engine::Scene* scene);
