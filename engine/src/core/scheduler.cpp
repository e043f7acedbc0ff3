/*
 * Runs timed callbacks and per-frame updates for nodes. Cancelling only marks an entry; compact
 * takes it out of the lists later, and does nothing while update is running. update works on
 * copies of both lists, timers first and then updaters, so callbacks can change the real lists
 * meanwhile. Entries hold a RefPtr to their target, so a scheduled node stays alive until its
 * entry is dropped.
 */
#include "engine/Scheduler.h"

#include "engine/Node.h"

#include <algorithm>
#include <iterator>

namespace engine {

namespace {
// Sums of float frame times drift below round figures (60 x 1/60 < 1); a timer due within
// this much of now fires now rather than a frame late.
constexpr double kDueTolerance = 1e-5;
// A timer catches up on missed intervals within one frame, up to this many calls.
constexpr unsigned kMaxCallsPerFrame = 1000;
} // namespace

struct Scheduler::Timer {
    RefPtr<Node> target;
    std::string key;
    Callback callback;
    double interval = 0;
    double delay = 0;
    unsigned repeat = 0; // calls after the first
    unsigned calls = 0;
    double elapsed = 0;
    bool paused = false;
    bool cancelled = false;
};

struct Scheduler::Updater {
    RefPtr<Node> target;
    bool paused = false;
    bool cancelled = false;
};

Scheduler::Scheduler() = default;

Scheduler::~Scheduler() {
    unscheduleAll();
}

void Scheduler::schedule(Callback callback, Node* target, Seconds interval, unsigned repeat, Seconds delay,
                         bool paused, const std::string& key) {
    if (!target || !callback) return;
    // A live timer with the same target and key is replaced, not doubled; its call count and
    // elapsed time start over.
    for (auto& timer : m_timers)
        if (!timer->cancelled && timer->target.get() == target && timer->key == key) timer->cancelled = true;
    auto timer = std::make_shared<Timer>();
    timer->target = target;
    timer->key = key;
    timer->callback = std::move(callback);
    timer->interval = std::max(0.0, double(interval.count()));
    timer->delay = std::max(0.0, double(delay.count()));
    timer->repeat = repeat;
    timer->paused = paused;
    m_timers.push_back(std::move(timer));
    compact();
}

void Scheduler::unschedule(const std::string& key, const Node* target) {
    for (auto& timer : m_timers)
        if (timer->target.get() == target && timer->key == key) timer->cancelled = true;
    compact();
}

bool Scheduler::isScheduled(const std::string& key, const Node* target) const {
    return std::any_of(m_timers.begin(), m_timers.end(), [&](const std::shared_ptr<Timer>& timer) {
        return !timer->cancelled && timer->target.get() == target && timer->key == key;
    });
}

void Scheduler::scheduleUpdate(Node* target, bool paused) {
    if (!target || isUpdateScheduled(target)) return;
    auto updater = std::make_shared<Updater>();
    updater->target = target;
    updater->paused = paused;
    m_updaters.push_back(std::move(updater));
}

void Scheduler::unscheduleUpdate(const Node* target) {
    for (auto& updater : m_updaters)
        if (updater->target.get() == target) updater->cancelled = true;
    compact();
}

bool Scheduler::isUpdateScheduled(const Node* target) const {
    return std::any_of(m_updaters.begin(), m_updaters.end(), [&](const std::shared_ptr<Updater>& updater) {
        return !updater->cancelled && updater->target.get() == target;
    });
}

void Scheduler::unscheduleAllForTarget(const Node* target) {
    for (auto& timer : m_timers)
        if (timer->target.get() == target) timer->cancelled = true;
    for (auto& updater : m_updaters)
        if (updater->target.get() == target) updater->cancelled = true;
    compact();
}

void Scheduler::unscheduleAll() {
    for (auto& timer : m_timers)
        timer->cancelled = true;
    for (auto& updater : m_updaters)
        updater->cancelled = true;
    compact();
}

void Scheduler::pauseTarget(const Node* target) {
    // Paused entries keep their elapsed time, so a timer resumes where it stood. Entries added
    // afterwards are not affected.
    for (auto& timer : m_timers)
        if (timer->target.get() == target) timer->paused = true;
    for (auto& updater : m_updaters)
        if (updater->target.get() == target) updater->paused = true;
}

void Scheduler::resumeTarget(const Node* target) {
    for (auto& timer : m_timers)
        if (timer->target.get() == target) timer->paused = false;
    for (auto& updater : m_updaters)
        if (updater->target.get() == target) updater->paused = false;
}

// Per-frame updaters count too, so one timer and one updater give 2.
std::size_t Scheduler::timerCount() const {
    auto live = [](const auto& entry) { return !entry->cancelled; };
    return std::size_t(std::count_if(m_timers.begin(), m_timers.end(), live) +
                       std::count_if(m_updaters.begin(), m_updaters.end(), live));
}

std::size_t Scheduler::timerCount(const Node* target) const {
    auto live = [target](const auto& entry) { return !entry->cancelled && entry->target.get() == target; };
    return std::size_t(std::count_if(m_timers.begin(), m_timers.end(), live) +
                       std::count_if(m_updaters.begin(), m_updaters.end(), live));
}

void Scheduler::update(Seconds dt) {
    // A counter rather than a flag, so that a nested update does not compact while the outer one
    // is still running.
    ++m_updateDepth;
    // A negative dt counts as zero for timers; the updaters below receive dt unchanged.
    double step = std::max(0.0, double(dt.count()));
    // Snapshots: entries added meanwhile wait for the next frame, cancelled ones are skipped.
    std::vector<std::shared_ptr<Timer>> timers = m_timers;
    for (const std::shared_ptr<Timer>& timer : timers) {
        if (timer->cancelled || timer->paused) continue;
        timer->elapsed += step;
        // With interval 0.1, no delay and a step of 0.35, three calls run and about 0.05 stays in
        // elapsed. The flags are tested again each round because the callback may cancel or pause
        // its own timer. When the cap ends the loop, the time left over waits for the next frame.
        for (unsigned calls = 0; calls < kMaxCallsPerFrame && !timer->cancelled && !timer->paused; ++calls) {
            // The delay comes on top of the first interval: delay 1 and interval 0.5 fire first at
            // 1.5, then every 0.5.
            double due = timer->calls == 0 ? timer->delay + timer->interval : timer->interval;
            if (timer->elapsed + kDueTolerance < due) break;
            double passed = due;
            if (timer->interval <= 0) {
                // Without an interval the callback gets all the time gathered since its last call,
                // the delay included, because due is 0 after the first call.
                passed = timer->elapsed;
                timer->elapsed = 0;
            } else {
                // Firing slightly early would make this negative: 0.999995 against a due time of 1
                // is clamped to 0.
                timer->elapsed = std::max(0.0, timer->elapsed - due);
            }
            // With repeat 2 the timer is marked cancelled just before its third call, as 3 > 2.
            ++timer->calls;
            // Marked before the call, so the last call may schedule the same key afresh.
            if (timer->repeat != kRepeatForever && timer->calls > timer->repeat) timer->cancelled = true;
            timer->callback(Seconds(float(passed)));
            if (timer->interval <= 0) break; // at most once a frame
        }
    }
    // Copied after the timers have run, so an updater scheduled by a timer callback already runs
    // in this frame. The shared pointers keep entries valid even if they are cancelled during the
    // loop.
    std::vector<std::shared_ptr<Updater>> updaters = m_updaters;
    for (const std::shared_ptr<Updater>& updater : updaters)
        if (!updater->cancelled && !updater->paused) updater->target->update(dt);
    --m_updateDepth;
    compact();
}

void Scheduler::compact() {
    if (m_updateDepth > 0) return;
    // Dropping an entry may release its target's last reference; do that after the lists are
    // consistent again, since a destructor may come back here.
    std::vector<std::shared_ptr<Timer>> goneTimers;
    std::vector<std::shared_ptr<Updater>> goneUpdaters;
    // The stable partition keeps live entries in the order they were scheduled, which is the order
    // update calls them in.
    auto splitTimers =
        std::stable_partition(m_timers.begin(), m_timers.end(), [](auto& t) { return !t->cancelled; });
    std::move(splitTimers, m_timers.end(), std::back_inserter(goneTimers));
    m_timers.erase(splitTimers, m_timers.end());
    auto splitUpdaters =
        std::stable_partition(m_updaters.begin(), m_updaters.end(), [](auto& u) { return !u->cancelled; });
    std::move(splitUpdaters, m_updaters.end(), std::back_inserter(goneUpdaters));
    m_updaters.erase(splitUpdaters, m_updaters.end());
}

} // namespace engine
