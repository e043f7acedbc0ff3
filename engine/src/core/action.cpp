/*
 * Turns elapsed time into progress. An interval action adds up its steps and hands update a
 * fraction that reaches 1 at the end, while an instant action finishes on its first step. Both
 * report unused time as overshoot, so a composite can pass it on.
 */
#include "engine/Action.h"

#include <algorithm>

namespace engine {

void Action::startWithTarget(Node* target) {
    m_target = target;
}

void Action::stop() {
    m_target = nullptr;
}

bool Action::isDone() const {
    return false;
}

void Action::update(float) {}

void IntervalAction::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    m_elapsed = 0;
    m_done = false;
}

void IntervalAction::step(Seconds dt) {
    if (m_done) return;
    m_elapsed += std::max(0.0, double(dt.count()));
    const double duration = m_duration.count();
    float t = 1;
    // The tolerance ends an action that rounding leaves a hair short of its duration. A zero
    // duration skips the division and gives t = 1 on the first step.
    if (duration > kInstantSeconds && m_elapsed + kInstantSeconds < duration) t = float(m_elapsed / duration);
    if (t >= 1) m_done = true;
    // NOTE: done is set before update so that a callback reached from update (a composite's
    // child) already sees this action as finished.
    update(std::min(t, 1.0f));
}

Seconds IntervalAction::overshoot() const {
    if (!m_done) return Seconds(0);
    return Seconds(float(std::max(0.0, m_elapsed - double(m_duration.count()))));
}

void InstantAction::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    m_done = false;
    m_overshoot = Seconds(0);
}

void InstantAction::step(Seconds dt) {
    if (m_done) return;
    m_done = true;
    m_overshoot = std::max(dt, Seconds(0));
    update(1);
}

} // namespace engine
