#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "engine/Director.h"
#include "engine/GLView.h"
#include "engine/KeyListener.h"
#include "engine/Log.h"
#include "engine/Math.h"
#include "engine/Time.h"

namespace engine {
class Node;
class Scene;
} // namespace engine

namespace harness {

// The design resolution and frame length every test runs at.
inline constexpr engine::Size kDesignSize = engine::kDefaultFrameSize;
inline constexpr engine::Seconds kFrame{1.0f / 60.0f};

// A GoogleTest fixture owning a fresh director on the virtual clock: a 768 x 1024 view with a
// 768 x 1024 design resolution (exact fit), no draw hook, and a quiet log capture. Input is
// given in GL (design) coordinates and dispatched as the runners do, between frames.
//
// WARNING: objects made with create() are autoreleased: the first step's drain destroys any
// that nothing retains (a scene kept only in a local pointer, for one). Add them to the tree,
// run them, or hold a RefPtr.
//
//     TEST_F(EngineTest, TapReachesTheLayer) {
//         auto* scene = engine::Scene::create();
//         ...
//         runScene(scene);
//         tap({100, 200});
//         step(0.5s);
//     }
class EngineTest : public ::testing::Test {
  protected:
    EngineTest();
    ~EngineTest() override;
    void SetUp() override;
    void TearDown() override;

    engine::Director& director() const { return engine::Director::instance(); }
    engine::Scene* runningScene() const { return director().runningScene(); }
    // Everything logged since the fixture started.
    engine::LogCapture& logs() { return *m_log; }

    // Advances by whole frames of 1/60 s covering at least `duration`; returns the frame count.
    int step(engine::Seconds duration);
    void stepFrames(int frames);
    // Hands `scene` to the director (run, or replace) and steps one frame so it is running.
    engine::Scene* runScene(engine::Scene* scene);

    // Finger 0 (or `id`) at GL point `point`.
    void touchBegan(engine::Point point, int id = 0);
    void touchMoved(engine::Point point, int id = 0);
    void touchEnded(engine::Point point, int id = 0);
    void touchCancelled(engine::Point point, int id = 0);
    // One held finger, phase by phase, in GL coordinates (design coordinates once the game has
    // launched): down at `point`; moved from where it is to `point` in `steps` equal moves, with
    // `framesPerStep` frames stepped after each (0: none, as drag does); lifted or cancelled
    // where it is. A move, lift or cancel with no finger held, or a second down, fails the test
    // and sends nothing.
    void touchDown(engine::Point point);
    void touchMove(engine::Point point, int steps = 1, int framesPerStep = 0);
    void touchUp();
    void touchCancel();
    // Where the held finger is, or nothing when none is held.
    std::optional<engine::Point> heldTouch() const { return m_held; }
    // Began and ended at `point`, with no frame between.
    void tap(engine::Point point);
    // Began at `from`, `steps` moves along the line to `to`, ended at `to`; no frames between.
    void drag(engine::Point from, engine::Point to, int steps);
    void releaseKey(engine::KeyCode code = engine::KeyCode::Back);

    // Look-ups in the running scene (a transition's two scenes included), in drawing order.
    engine::Node* findByTag(int tag) const;
    engine::Node* findByTexture(const std::string& file) const;
    engine::Node* findIf(const std::function<bool(const engine::Node&)>& predicate) const;

  private:
    std::unique_ptr<engine::LogCapture> m_log;
    std::optional<engine::Point> m_held;
};

} // namespace harness
