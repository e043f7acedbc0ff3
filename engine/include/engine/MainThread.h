#pragma once

#include <cstddef>
#include <functional>

namespace engine {

// The thread that owns the game: the one that drives the director. Scenes, globals and stored
// settings are touched only there, without locks; work that arrives on another thread (a host
// callback on a phone's UI thread) is queued here and runs at the start of the next frame.
//
// The main thread is the one that made the director, and from then on the one that steps it.
// Before the director exists no thread is the main thread, so everything is queued.
//
//     engine::MainThread::perform([figure] { ScalePixels = figure + 1; });
class MainThread {
  public:
    MainThread() = delete;

    // True on the main thread.
    static bool isCurrent();
    // Makes the calling thread the main thread (the director does this; runners need not).
    static void adoptCurrentThread();

    // Runs `task` at once on the main thread; from any other thread, queues it (see post).
    static void perform(std::function<void()> task);
    // Queues `task` for the start of the next frame, whatever thread calls. Tasks run in the
    // order they were posted.
    static void post(std::function<void()> task);
    static std::size_t pendingCount();

    // Runs the tasks queued so far, oldest first; a task posted meanwhile waits for the next
    // call. The director calls this at the start of every frame, on the main thread.
    static void runPending();
    // Drops every queued task without running it (a director reset: they belong to the old game).
    static void discardPending();
};

} // namespace engine
