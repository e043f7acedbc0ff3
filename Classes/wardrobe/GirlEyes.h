#pragma once

#include "engine/Math.h"

namespace engine {
class Node;
class Sprite;
} // namespace engine

// How far one scene's girl moves her eyes: the finger's offset from the eye centre times
// `followFactor`, and a glance of `glanceDistance` x POSX to one side.
struct EyeFigures {
    float followFactor = 0;
    float glanceDistance = 0;
};
inline constexpr EyeFigures kMakeupEyes{0.008f, 5.0f};
inline constexpr EyeFigures kDressupEyes{0.004f, 2.0f};

// The girl's two eye balls: they follow the finger from their rest positions, go back to rest
// when it lifts, and glance aside every 12 s while no finger is down. The glance timer runs on
// `scene` (the layer whose touches drive the eyes) under the key "random_EyeAction".
class GirlEyes {
  public:
    static constexpr const char* kGlanceTimer = "random_EyeAction";

    // The eye balls (children of one parent) at their rest positions.
    void attach(engine::Node* scene, engine::Sprite* left, engine::Sprite* right, EyeFigures figures);
    // The reference point of the eye offset, in the scene layer's space: the window's centre,
    // 50 x POSY higher.
    static engine::Point eyeCentre();

    // Both eyes at rest + (p - eye centre) x followFactor; the glance timer stops. Moves
    // already running on them go on.
    void Eye_Rotate(engine::Point p);
    // The finger lifted (or was taken away): back to rest in 0.5 s; the next glance comes 12 s
    // from now.
    void backToRest();
    // (Re)starts the glance timer, every 12 s.
    void startGlances();
    void stopGlances();
    // One glance: arc4random's lowest bit picks left (0) or right (1); out in 0.5 s, 3 s
    // there, back in 0.5 s.
    void random_EyeAction();

    engine::Sprite* leftEye = nullptr;
    engine::Sprite* rightEye = nullptr;
    engine::Point eyeBallRest[2];

  private:
    engine::Node* m_scene = nullptr;
    EyeFigures m_figures;
};
