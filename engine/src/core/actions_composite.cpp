/*
 * Builds larger actions out of smaller ones: in a row, side by side, a number of times or without
 * end. A composite owns clones of its parts and starts, steps and stops them itself, so the parts
 * are not registered with the action manager. Time that a finished part leaves over goes to the
 * next part or run within the same step, which keeps long chains from lagging. A callback inside a
 * part may stop the composite, so it checks that it is still started after stepping a part.
 */
#include "engine/ActionsComposite.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/Node.h"

namespace engine {

namespace {

struct Runs {
    std::uint64_t completed = 0;
    Seconds leftover{0}; // what the last completed run left of the step
    bool ownerStopped = false;
};

// Steps `part` by `dt`, starting it afresh each time it completes, until `wanted` runs are
// complete, `cap` runs happened in this step, or the time is used up.
Runs stepRuns(Action& owner, FiniteTimeAction& part, Seconds dt, std::uint64_t wanted, std::uint64_t cap) {
    Runs runs;
    Node* target = owner.target();
    Seconds remaining = dt;
    for (;;) {
        part.step(remaining);
        if (!owner.isStarted()) {
            runs.ownerStopped = true; // a callback stopped the whole repeat
            return runs;
        }
        if (!part.isDone()) return runs;
        // Has to be read before the restart, which resets it. With a 0.3 s part and a 1 s step,
        // three runs leave about 0.7, 0.4 and 0.1 s, and the fourth run begins with that 0.1 s.
        remaining = part.overshoot();
        part.stop();
        ++runs.completed;
        runs.leftover = remaining;
        if (runs.completed >= wanted) return runs;
        part.startWithTarget(target);
        // Checked after the restart, so the next step finds the part running. Time left when the
        // cap is reached is not carried over.
        if (runs.completed >= cap) return runs;
    }
}

bool isZeroLength(const FiniteTimeAction& action) {
    return double(action.duration().count()) <= IntervalAction::kInstantSeconds;
}

} // namespace

// --- Groups ---------------------------------------------------------------------------------

ActionGroup::ActionGroup(Parts actions, Timing timing)
    : FiniteTimeAction(Seconds(0)), m_actions(std::move(actions)) {
    // Parts of 1 s and 2 s make 3 s one after another and 2 s together.
    for (const auto& action : m_actions)
        m_duration = timing == Timing::Together ? std::max(m_duration, action->duration())
                                                : m_duration + action->duration();
}

// Cloning gives every part its own run state, so a caller may list the same action twice or use it
// again elsewhere.
ActionGroup::Parts ActionGroup::copiesOf(const std::vector<FiniteTimeAction*>& actions, const char* who) {
    Parts copies;
    copies.reserve(actions.size());
    for (FiniteTimeAction* action : actions) {
        if (action)
            copies.emplace_back(action->clone());
        else
            log("%s: a null action was given; it is left out", who);
    }
    return copies;
}

ActionGroup::Parts ActionGroup::copies() const {
    Parts copies;
    copies.reserve(m_actions.size());
    for (const RefPtr<FiniteTimeAction>& action : m_actions)
        copies.emplace_back(action->clone());
    return copies;
}

void ActionGroup::stop() {
    // In a sequence the finished parts are already stopped and the later ones not yet started,
    // hence the check on each.
    for (const auto& action : m_actions)
        if (action->isStarted()) action->stop();
    FiniteTimeAction::stop();
}

// --- Sequence -------------------------------------------------------------------------------

Sequence::Sequence(Parts actions) : ActionGroup(std::move(actions), Timing::OneAfterAnother) {}

Sequence* Sequence::create(std::initializer_list<FiniteTimeAction*> actions) {
    return create(std::vector<FiniteTimeAction*>(actions));
}

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
    return autoreleased(new Sequence(copiesOf(actions, "Sequence")));
}

Sequence* Sequence::clone() const {
    return autoreleased(new Sequence(copies()));
}

void Sequence::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    m_current = 0;
    m_done = false;
    m_overshoot = Seconds(0);
    // Later parts start only when their turn comes, so they read the node's position, scale and so
    // on as the earlier parts left them.
    if (!m_actions.empty()) m_actions.front()->startWithTarget(target);
}

void Sequence::step(Seconds dt) {
    if (m_done) return;
    Seconds remaining = std::max(dt, Seconds(0));
    for (;;) {
        // Reached after the last part, and at once by an empty sequence, which then hands back the
        // whole step as overshoot.
        if (m_current >= m_actions.size()) {
            m_done = true;
            m_overshoot = remaining;
            return;
        }
        FiniteTimeAction& part = *m_actions[m_current];
        part.step(remaining);
        if (!isStarted()) return; // a callback stopped the sequence
        if (!part.isDone()) return;
        // A 1.5 s step over parts of 1 s and 2 s finishes the first and gives the remaining 0.5 s
        // to the second in the next pass of the loop.
        remaining = part.overshoot();
        part.stop();
        if (++m_current < m_actions.size()) m_actions[m_current]->startWithTarget(m_target);
    }
}

// --- Spawn ----------------------------------------------------------------------------------

Spawn::Spawn(Parts actions) : ActionGroup(std::move(actions), Timing::Together) {}

Spawn* Spawn::create(std::initializer_list<FiniteTimeAction*> actions) {
    return create(std::vector<FiniteTimeAction*>(actions));
}

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) {
    return autoreleased(new Spawn(copiesOf(actions, "Spawn")));
}

Spawn* Spawn::clone() const {
    return autoreleased(new Spawn(copies()));
}

void Spawn::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    m_elapsed = 0;
    m_done = false;
    for (const auto& action : m_actions)
        action->startWithTarget(target);
}

void Spawn::step(Seconds dt) {
    if (m_done) return;
    dt = std::max(dt, Seconds(0));
    m_elapsed += double(dt.count());
    // Stays true when there are no parts, so an empty spawn is done on its first step.
    bool allDone = true;
    for (const auto& action : m_actions) {
        if (!action->isStarted()) continue; // finished in an earlier step
        action->step(dt);
        if (!isStarted()) return; // a callback stopped the spawn
        // Stopping a finished part is what marks it: later steps skip it because it is no longer
        // started.
        if (action->isDone())
            action->stop();
        else
            allDone = false;
    }
    m_done = allDone;
}

Seconds Spawn::overshoot() const {
    if (!m_done) return Seconds(0);
    // Measured against the longest part: with parts of 1 s and 2 s and 2.5 s elapsed, 0.5 s is
    // left over.
    return Seconds(float(std::max(0.0, m_elapsed - double(m_duration.count()))));
}

// --- Repeat ---------------------------------------------------------------------------------

Repeat::Repeat(FiniteTimeAction* action, std::uint32_t times)
    : FiniteTimeAction(action->duration() * float(times)), m_action(action), m_times(times) {}

Repeat* Repeat::create(FiniteTimeAction* action, std::uint32_t times) {
    if (!action) {
        log("Repeat: the action to repeat is null");
        return nullptr;
    }
    return autoreleased(new Repeat(action->clone(), times));
}

Repeat* Repeat::clone() const {
    return create(m_action.get(), m_times);
}

void Repeat::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    m_completed = 0;
    m_done = false;
    m_overshoot = Seconds(0);
    // Happens even for zero repeats, where the part is never stepped; stop then puts it back.
    m_action->startWithTarget(target);
}

void Repeat::stop() {
    // After the last run stepRuns leaves the part stopped, but a repeat ended half-way still has
    // it running.
    if (m_action->isStarted()) m_action->stop();
    FiniteTimeAction::stop();
}

void Repeat::step(Seconds dt) {
    if (m_done) return;
    dt = std::max(dt, Seconds(0));
    if (m_completed >= m_times) { // zero times: done at once
        m_done = true;
        m_overshoot = dt;
        return;
    }
    // Only the runs still missing are asked for. An instant part uses no time, so several of its
    // runs can complete in one step, up to the cap, and the full step remains as leftover.
    const Runs runs = stepRuns(*this, *m_action, dt, m_times - m_completed, kMaxRunsPerStep);
    if (runs.ownerStopped) return;
    m_completed += runs.completed;
    if (m_completed >= m_times) {
        m_done = true;
        m_overshoot = runs.leftover;
    }
}

// --- RepeatForever --------------------------------------------------------------------------

RepeatForever::RepeatForever(FiniteTimeAction* action) : m_action(action) {}

RepeatForever* RepeatForever::create(FiniteTimeAction* action) {
    if (!action) {
        log("RepeatForever: the action to repeat is null");
        return nullptr;
    }
    return autoreleased(new RepeatForever(action->clone()));
}

RepeatForever* RepeatForever::clone() const {
    return create(m_action.get());
}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    m_completed = 0;
    m_action->startWithTarget(target);
}

void RepeatForever::stop() {
    if (m_action->isStarted()) m_action->stop();
    Action::stop();
}

void RepeatForever::step(Seconds dt) {
    // NOTE: a zero-length action would otherwise run without end inside one step.
    const std::uint64_t cap = isZeroLength(*m_action) ? 1 : Repeat::kMaxRunsPerStep;
    // No run count is aimed at, so the loop ends when the time is used up, the cap is reached or a
    // callback stops the repeat.
    const Runs runs = stepRuns(*this, *m_action, std::max(dt, Seconds(0)), UINT64_MAX, cap);
    m_completed += runs.completed;
}

} // namespace engine
