#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/ActionManager.h"
#include "engine/EventDispatcher.h"
#include "engine/GLView.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Scheduler.h"
#include "engine/Time.h"

namespace engine {

class PropertyListCache;
class Scene;
class TextureCache;

// Runs the scenes and the frame. One per process (`instance()`); tests start afresh with
// `reset()`. The director never reads a clock: whoever drives it calls step(dt).
//
// One frame: work handed over from other threads (MainThread, even while paused); switch to
// the pending next scene; the scheduler (timers, then per-frame updates), then the actions;
// draw the running scene through the draw hook; drain the autorelease pool. Input arrives
// between frames through eventDispatcher().
class Director {
  public:
    // The director, made on first use.
    static Director& instance();
    // Ends every scene, cancels every timer, action and listener, drains the autorelease
    // pool and forgets the view; the next instance() is a fresh director.
    static void reset();

    // The director's own timers, actions, input, textures and property lists read from files;
    // Node reaches them through here.
    Scheduler& scheduler() { return m_scheduler; }
    ActionManager& actionManager() { return m_actionManager; }
    EventDispatcher& eventDispatcher() { return m_eventDispatcher; }
    TextureCache& textureCache();
    PropertyListCache& propertyLists();

    // --- View ------------------------------------------------------------------------
    // The window the game draws into (retained); null until the runner or start-up sets one.
    void setGLView(GLView* view) { m_view = view; }
    GLView* glView() const { return m_view.get(); }
    // The design size once set, else the frame size; zero without a view.
    Size windowSize() const;
    // With exact fit the whole design area shows: the window size, from the origin.
    Size visibleSize() const { return windowSize(); }
    Point visibleOrigin() const { return Point(); }
    // View point (top-left origin, y down, frame pixels) to GL (bottom-left, y up, design units).
    Point convertToGL(Point viewPoint) const;
    // The other way round: GL point to view point.
    Point convertToView(Point glPoint) const;

    // --- Scenes ----------------------------------------------------------------------
    // Starts the first scene; it takes over at the start of the next frame.
    void runWithScene(Scene* scene);
    // Puts `scene` on top of the stack as the pending next scene; the scene below is kept.
    void pushScene(Scene* scene);
    // Makes `scene` the pending next scene in place of the top of the stack; the outgoing
    // scene is cleaned up when the switch happens. Replacing with the scene already pending
    // does nothing; a different pending scene is exited if running, cleaned up and dropped.
    // With no scene at all this is runWithScene.
    void replaceScene(Scene* scene);
    // Goes back to the scene below the top one, cleaning up the top one.
    void popScene();
    // The scene shown now, the one taking over at the next frame (or null), and how many
    // scenes the stack holds.
    Scene* runningScene() const { return m_running.get(); }
    Scene* nextScene() const { return m_next.get(); }
    std::size_t sceneStackSize() const { return m_stack.size(); }
    // True while the running scene is a transition (no input is delivered then).
    bool isTransitionRunning() const;

    // --- Frame -----------------------------------------------------------------------
    // Advances one frame by `dt` of game time.
    void step(Seconds dt);
    // Frames stepped since the director was made.
    std::uint64_t frameCount() const { return m_frames; }
    // The frame length the driver aims for (the desktop runner sleeps to it; tests ignore it).
    void setAnimationInterval(Seconds interval) { m_animationInterval = interval; }
    Seconds animationInterval() const { return m_animationInterval; }
    // Stops timers and actions; frames still switch scenes and draw. Input still arrives.
    void pause() { m_paused = true; }
    void resume() { m_paused = false; }
    bool isPaused() const { return m_paused; }

    // The render library installs this to draw the running scene; without one, nothing is drawn.
    using DrawHook = std::function<void(Scene&)>;
    void setDrawHook(DrawHook hook) { m_drawHook = std::move(hook); }
    // Draws the running scene through the hook now (the frame does it after the updates).
    void drawScene();

  private:
    Director();
    ~Director();
    void teardown();
    void setNextScene(Scene* scene);
    void switchToNextScene();

    Scheduler m_scheduler;
    ActionManager m_actionManager;
    EventDispatcher m_eventDispatcher;
    std::unique_ptr<TextureCache> m_textureCache;
    std::unique_ptr<PropertyListCache> m_propertyLists;
    RefPtr<GLView> m_view;
    RefPtr<Scene> m_running;
    RefPtr<Scene> m_next;
    std::vector<RefPtr<Scene>> m_stack;
    bool m_cleanupOutgoing = false;
    bool m_paused = false;
    Seconds m_animationInterval{1.0f / 60.0f};
    std::uint64_t m_frames = 0;
    DrawHook m_drawHook;
};

} // namespace engine
