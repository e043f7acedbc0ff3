/*
 * Keeps the running scene and the stack it belongs to, and drives each frame. Requests to run,
 * push, replace or pop a scene edit the stack and park the target in m_next; step() makes the
 * switch at the start of a frame, so the running scene is not exited in the middle of its own
 * update. A frame then advances timers and actions, calls the draw hook and drains the autorelease
 * pool. reset() ends all of this, after which instance() builds a new director.
 */
#include "engine/Director.h"

#include "engine/Log.h"
#include "engine/MainThread.h"
#include "engine/PropertyListCache.h"
#include "engine/Scene.h"
#include "engine/TextureCache.h"
#include "engine/TransitionScene.h"

namespace engine {

namespace {
Director*& current() {
    static Director* director = nullptr;
    return director;
}
} // namespace

Director& Director::instance() {
    // NOTE: never destroyed at exit; nodes released during static destruction may still ask for it.
    if (!current()) current() = new Director();
    return *current();
}

// teardown() runs while current() still points here, because exit and cleanup code calls
// instance(); with the pointer cleared first, that code would build a second director.
void Director::reset() {
    Director* director = current();
    if (!director) return;
    director->teardown();
    MainThread::discardPending();
    current() = nullptr;
    delete director;
}

Director::Director() {
    MainThread::adoptCurrentThread();
}

Director::~Director() = default;

void Director::teardown() {
    RefPtr<Scene> running = std::move(m_running);
    RefPtr<Scene> next = std::move(m_next);
    // A pending scene may already run if it entered inside a transition, so onExit() is called
    // only then; one that never entered gets cleanup() alone.
    if (next && next != running) {
        if (next->isRunning()) next->onExit();
        next->cleanup();
    }
    if (running) {
        running->onExitTransitionDidStart();
        running->onExit();
        running->cleanup();
    }
    std::vector<RefPtr<Scene>> stack;
    // Swapped out before the walk, so a cleanup() that touches m_stack cannot invalidate the loop.
    stack.swap(m_stack);
    for (RefPtr<Scene>& scene : stack)
        if (scene != running && scene != next) scene->cleanup();
    stack.clear();
    running.reset();
    next.reset();
    m_scheduler.unscheduleAll();
    m_actionManager.removeAllActions();
    m_eventDispatcher.removeAllListeners();
    if (m_textureCache) m_textureCache->removeAllTextures();
    m_view.reset();
    m_drawHook = nullptr;
    // Draining may autorelease more (destructors); drain until nothing is left.
    for (int round = 0; round < 16 && AutoreleasePool::pendingCount() > 0; ++round)
        AutoreleasePool::drain();
}

TextureCache& Director::textureCache() {
    if (!m_textureCache) m_textureCache = std::make_unique<TextureCache>();
    return *m_textureCache;
}

PropertyListCache& Director::propertyLists() {
    if (!m_propertyLists) m_propertyLists = std::make_unique<PropertyListCache>();
    return *m_propertyLists;
}

Size Director::windowSize() const {
    return m_view ? m_view->windowSize() : Size();
}

Point Director::convertToGL(Point viewPoint) const {
    return m_view ? m_view->convertToGL(viewPoint) : viewPoint;
}

Point Director::convertToView(Point glPoint) const {
    return m_view ? m_view->convertToView(glPoint) : glPoint;
}

bool Director::isTransitionRunning() const {
    return dynamic_cast<TransitionScene*>(m_running.get()) != nullptr;
}

void Director::runWithScene(Scene* scene) {
    if (!scene) {
        log("Director: runWithScene needs a scene");
        return;
    }
    // Between the first request and the first step() m_running is still null, so the stack is
    // checked too.
    if (m_running || !m_stack.empty()) {
        log("Director: runWithScene while a scene runs; use replaceScene");
        replaceScene(scene);
        return;
    }
    pushScene(scene);
}

void Director::pushScene(Scene* scene) {
    if (!scene) {
        log("Director: pushScene needs a scene");
        return;
    }
    if (scene == m_next.get() || (scene == m_running.get() && !m_next)) return;
    m_stack.emplace_back(scene);
    setNextScene(scene);
    // The scene pushed over stays on the stack and may come back, so it exits without cleanup()
    // and keeps its timers and actions.
    m_cleanupOutgoing = false;
}

void Director::replaceScene(Scene* scene) {
    if (!scene) {
        log("Director: replaceScene needs a scene");
        return;
    }
    // runWithScene() calls back here only when this condition is false, so the two cannot loop.
    if (!m_running && m_stack.empty()) {
        runWithScene(scene);
        return;
    }
    if (scene == m_next.get()) return;
    if (scene == m_running.get() && !m_next) return;
    // Only the top entry changes: with A and B stacked, replacing by C leaves A and C, and
    // popScene() then returns to A.
    if (m_stack.empty())
        m_stack.emplace_back(scene);
    else
        m_stack.back() = scene;
    setNextScene(scene);
    m_cleanupOutgoing = true;
}

void Director::popScene() {
    if (m_stack.size() < 2) {
        log("Director: popScene needs a scene below the top one");
        return;
    }
    // If the popped scene is running, m_running holds it until the switch; if it was only pending,
    // m_next holds it and setNextScene() ends it.
    m_stack.pop_back();
    setNextScene(m_stack.back().get());
    m_cleanupOutgoing = true;
}

void Director::setNextScene(Scene* scene) {
    RefPtr<Scene> dropped = std::move(m_next);
    m_next = scene;
    // A pending scene that is replaced before it took over is ended here.
    if (dropped && dropped != m_next && dropped != m_running) {
        if (dropped->isRunning()) dropped->onExit();
        dropped->cleanup();
    }
}

void Director::switchToNextScene() {
    RefPtr<Scene> next = m_next;
    RefPtr<Scene> old = m_running;
    auto* transition = dynamic_cast<TransitionScene*>(next.get());
    // A transition takes the outgoing scene over and ends it itself.
    bool handedToTransition = transition && old && transition->outScene() == old.get();
    if (old && old != next && !handedToTransition) {
        old->onExitTransitionDidStart();
        old->onExit();
        if (m_cleanupOutgoing) old->cleanup();
    }
    m_running = next;
    // An exit callback above may have asked for yet another scene; that request stays in m_next
    // for the next step().
    if (m_next == next) m_next = nullptr;
    if (next->isRunning()) {
        // It entered inside a transition already.
        next->onEnterTransitionDidFinish();
    } else {
        next->onEnter();
        next->onEnterTransitionDidFinish();
    }
}

void Director::step(Seconds dt) {
    // Work handed over from other threads (host callbacks) runs first, even while paused.
    MainThread::adoptCurrentThread();
    // Runs before the switch, so a task that requests a scene takes effect in this same frame.
    MainThread::runPending();
    if (m_next) switchToNextScene();
    // Pausing stops timers and actions only; scene switches, drawing and the pool drain go on.
    if (!m_paused) {
        m_scheduler.update(dt);
        m_actionManager.update(dt);
    }
    drawScene();
    AutoreleasePool::drain();
    ++m_frames;
}

void Director::drawScene() {
    RefPtr<Scene> scene = m_running;
    if (scene && m_drawHook) m_drawHook(*scene);
}

} // namespace engine
