#pragma once

#include <cstddef>
#include <functional>
#include <string_view>

namespace engine {

// The thread that owns the game: the one that drives the director. Scenes, globals and stored
// settings are touched only there, without locks; work that arrives on another thread (a host
// callback on a phone's UI thread) is queued here and runs at the start of the next frame.
//
// The main thread is the one that made the director, and from then on the one that steps it.
// Before the director exists no thread is the main thread, so everything is queued.
//
// The queue is bounded: with no frames running (an app in the background) a caller on another
// thread must not be able to pile up work without end. A task may carry a kind; a newer task
// of a kind replaces the one of that kind still waiting (for work whose latest call says all).
//
//     engine::MainThread::perform([figure] { ScalePixels = figure + 1; });
class MainThread {
  public:
    MainThread() = delete;

    // True on the main thread.
    static bool isCurrent();
    // Makes the calling thread the main thread (the director does this; runners need not).
    static void adoptCurrentThread();

    // How many tasks may wait at once.
    static constexpr std::size_t kMaxPending = 64;

    // What became of a task handed over.
    enum class Handoff {
        ran,      // on the main thread, at once (or there was nothing to run)
        queued,   // waits for the next frame
        replaced, // waits for the next frame in place of the older task of its kind, dropped
        dropped,  // not kept: kMaxPending tasks already wait
    };

    // Runs `task` at once on the main thread; from any other thread, queues it (see post).
    static Handoff perform(std::function<void()> task, std::string_view kind = {});
    // Queues `task` for the start of the next frame, whatever thread calls. Tasks run in the
    // order they were posted; one that replaces an older task of its `kind` (when not empty)
    // takes the end of the queue. The caller reports what is replaced or dropped.
    static Handoff post(std::function<void()> task, std::string_view kind = {});
    static std::size_t pendingCount();

    // Runs the tasks queued so far, oldest first; a task posted meanwhile waits for the next
    // call. The director calls this at the start of every frame, on the main thread.
    static void runPending();
    // Drops every queued task without running it (a director reset: they belong to the old game).
    static void discardPending();
};

} // namespace engine
