/*
 * Drives the director singleton by hand, so a test decides when frames pass and when input
 * arrives. SetUp must run first, because the other methods reach the director through the
 * singleton that it resets and gives a view. Touches are converted from GL to view coordinates and
 * go straight to the event dispatcher. The held-finger methods sit on top of the raw touch methods
 * and use m_held to refuse phases that come out of order. Look-ups start at the running scene and
 * are done by the NodeQuery functions.
 */
#include "harness/EngineTest.h"

#include "engine/Director.h"
#include "engine/GLView.h"
#include "engine/Scene.h"
#include "harness/NodeQuery.h"

#include <algorithm>
#include <cmath>

namespace harness {

using engine::Director;
using engine::Point;

// Made in the constructor, so the capture covers SetUp and TearDown as well as the test body.
EngineTest::EngineTest() : m_log(std::make_unique<engine::LogCapture>(true)) {}

EngineTest::~EngineTest() = default;

void EngineTest::SetUp() {
    Director::reset();
    engine::GLView* view = engine::GLView::create("AndroidSampleProject", kDesignSize);
    view->setDesignResolutionSize(kDesignSize.width, kDesignSize.height, engine::ResolutionPolicy::ExactFit);
    Director::instance().setGLView(view);
}

void EngineTest::TearDown() {
    // A finger still held is forgotten without an ended or cancelled event.
    m_held.reset();
    Director::reset();
}

// Rounds up to whole frames: 0.51 s is 30.6 frames and runs 31, while a zero duration runs none.
int EngineTest::step(engine::Seconds duration) {
    // The small allowance keeps 0.5 s at 30 frames instead of 31 through float rounding.
    int frames = int(std::ceil(double(duration.count()) / double(kFrame.count()) - 1e-3));
    stepFrames(frames);
    return frames;
}

void EngineTest::stepFrames(int frames) {
    for (int i = 0; i < frames; ++i)
        director().step(kFrame);
}

// Runs the scene directly when the director has no scene at all, and otherwise replaces the
// current one. The result is read back after the frame, so it is whatever the director then
// reports as running, which need not be `scene`.
engine::Scene* EngineTest::runScene(engine::Scene* scene) {
    if (!director().runningScene() && director().sceneStackSize() == 0)
        director().runWithScene(scene);
    else
        director().replaceScene(scene);
    stepFrames(1);
    return director().runningScene();
}

void EngineTest::touchBegan(Point point, int id) {
    director().eventDispatcher().touchBegan(id, director().convertToView(point));
}

void EngineTest::touchMoved(Point point, int id) {
    director().eventDispatcher().touchMoved(id, director().convertToView(point));
}

void EngineTest::touchEnded(Point point, int id) {
    director().eventDispatcher().touchEnded(id, director().convertToView(point));
}

void EngineTest::touchCancelled(Point point, int id) {
    director().eventDispatcher().touchCancelled(id, director().convertToView(point));
}

void EngineTest::touchDown(Point point) {
    if (m_held) {
        ADD_FAILURE() << "touchDown while a finger is already held at (" << m_held->x << ", " << m_held->y
                      << ")";
        return;
    }
    // Set before the event goes out, so a listener that asks heldTouch() already sees the finger.
    m_held = point;
    touchBegan(point);
}

void EngineTest::touchMove(Point point, int steps, int framesPerStep) {
    if (!m_held) {
        ADD_FAILURE() << "touchMove with no finger held";
        return;
    }
    Point from = *m_held;
    // A count of zero or less becomes one move, which also keeps the division below away from
    // zero.
    steps = std::max(steps, 1);
    for (int i = 1; i <= steps; ++i) {
        // The last move takes `point` itself, so float rounding cannot leave the finger slightly
        // off target. Points are measured from the copy in `from`, since m_held changes on each
        // pass.
        m_held = i == steps ? point : from + (point - from) * (float(i) / float(steps));
        touchMoved(*m_held);
        stepFrames(framesPerStep);
    }
}

void EngineTest::touchUp() {
    if (!m_held) {
        ADD_FAILURE() << "touchUp with no finger held";
        return;
    }
    Point at = *m_held;
    // The position is copied and the finger released before the event, so a listener reacting to
    // it finds no finger held.
    m_held.reset();
    touchEnded(at);
}

void EngineTest::touchCancel() {
    if (!m_held) {
        ADD_FAILURE() << "touchCancel with no finger held";
        return;
    }
    Point at = *m_held;
    m_held.reset();
    touchCancelled(at);
}

void EngineTest::tap(Point point) {
    touchBegan(point);
    touchEnded(point);
}

// Uses the raw touch methods and leaves m_held alone. With `steps` at zero the loop is skipped and
// the touch goes from began to ended with no move.
void EngineTest::drag(Point from, Point to, int steps) {
    touchBegan(from);
    for (int i = 1; i <= steps; ++i) {
        float t = float(i) / float(steps);
        touchMoved(from + (to - from) * t);
    }
    touchEnded(to);
}

void EngineTest::releaseKey(engine::KeyCode code) {
    director().eventDispatcher().keyReleased(code);
}

engine::Node* EngineTest::findByTag(int tag) const {
    return harness::findByTag(runningScene(), tag);
}

engine::Node* EngineTest::findByTexture(const std::string& file) const {
    return harness::findByTexture(runningScene(), file);
}

engine::Node* EngineTest::findIf(const std::function<bool(const engine::Node&)>& predicate) const {
    return findFirst(runningScene(), predicate);
}

} // namespace harness
