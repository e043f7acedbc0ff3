#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Ref.h"
#include "engine/Time.h"

namespace engine {

class Node;

// Per-node timers and per-frame updates. The director owns one and updates it once a frame,
// before the actions. Targets are retained while they have anything scheduled, so a callback
// never outlives its node; cleanup (or unscheduleAllForTarget) lets them go.
//
// Firing order is deterministic: timers fire in the order they were scheduled, then the
// per-frame updates in the order they were requested. Callbacks may schedule and cancel
// anything, their own timer included: the frame works on a snapshot, a cancelled timer never
// fires again, and a timer scheduled during the frame starts counting on the next one.
class Scheduler {
  public:
    using Callback = std::function<void(Seconds)>;
    static constexpr unsigned kRepeatForever = 0xffffffffu;

    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Calls `callback` every `interval` (zero = every frame), first after `delay` + `interval`,
    // then `repeat` more times (kRepeatForever: until cancelled). A timer of `target` with the
    // same `key` is replaced and starts afresh. `paused` timers wait for resumeTarget.
    void schedule(Callback callback, Node* target, Seconds interval, unsigned repeat, Seconds delay,
                  bool paused, const std::string& key);
    // Cancels one timer of `target`; a no-op when there is none.
    void unschedule(const std::string& key, const Node* target);
    bool isScheduled(const std::string& key, const Node* target) const;

    // Calls target->update(dt) every frame; asking twice keeps one.
    void scheduleUpdate(Node* target, bool paused);
    void unscheduleUpdate(const Node* target);
    bool isUpdateScheduled(const Node* target) const;

    // Cancels the timers and the update of `target` only (not of its children).
    void unscheduleAllForTarget(const Node* target);
    // Cancels everything (director reset).
    void unscheduleAll();

    // Paused timers keep their progress and continue from there on resume.
    void pauseTarget(const Node* target);
    void resumeTarget(const Node* target);

    // Timers and updates still scheduled, over all targets (tests check nothing is left behind).
    std::size_t timerCount() const;
    std::size_t timerCount(const Node* target) const;

    // Advances every unpaused timer by `dt` and fires the due ones, then calls the updates.
    void update(Seconds dt);

  private:
    struct Timer;
    struct Updater;
    void compact();

    std::vector<std::shared_ptr<Timer>> m_timers;
    std::vector<std::shared_ptr<Updater>> m_updaters;
    int m_updateDepth = 0;
};

} // namespace engine
