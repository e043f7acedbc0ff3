#include "harness/EngineTest.h"

#include "engine/Director.h"
#include "engine/GLView.h"
#include "engine/Scene.h"
#include "harness/NodeQuery.h"

#include <cmath>

namespace harness {

using engine::Director;
using engine::Point;

EngineTest::EngineTest() : m_log(std::make_unique<engine::LogCapture>(true)) {}

EngineTest::~EngineTest() = default;

void EngineTest::SetUp() {
    Director::reset();
    engine::GLView* view = engine::GLView::create("AndroidSampleProject", kDesignSize);
    view->setDesignResolutionSize(kDesignSize.width, kDesignSize.height, engine::ResolutionPolicy::ExactFit);
    Director::instance().setGLView(view);
}

void EngineTest::TearDown() {
    Director::reset();
}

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

void EngineTest::tap(Point point) {
    touchBegan(point);
    touchEnded(point);
}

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
