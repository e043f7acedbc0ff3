/*
 * Bends the progress of an interval action along a curve. The wrapper keeps the time for the whole
 * duration, maps each t through easeProgress and passes the result straight to the update of its
 * own clone of the action.
 */
#include "engine/ActionsEase.h"

#include <cmath>
#include <numbers>

#include "engine/Log.h"

namespace engine {

namespace {
constexpr float kBack = 1.70158f;            // about a tenth of overshoot for the back curves
constexpr float kBackInOut = kBack * 1.525f; // the same overshoot on each half
constexpr float kHalfPi = std::numbers::pi_v<float> / 2;
} // namespace

float easeProgress(EaseCurve curve, float t, float rate) {
    // Both ends are exact for every curve, so an eased action still lands on its end value.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    switch (curve) {
    case EaseCurve::BackIn:
        // Dips below 0 early on: t = 0.5 gives 0.25 * (1.351 - 1.702), about -0.088. Eased actions
        // must therefore cope with progress outside 0..1.
        return t * t * ((kBack + 1) * t - kBack);
    case EaseCurve::BackOut: {
        const float u = t - 1;
        return u * u * ((kBack + 1) * u + kBack) + 1;
    }
    case EaseCurve::BackInOut: {
        float u = t * 2;
        if (u < 1) return u * u * ((kBackInOut + 1) * u - kBackInOut) / 2;
        u -= 2;
        return (u * u * ((kBackInOut + 1) * u + kBackInOut) + 2) / 2;
    }
    case EaseCurve::SineIn:
        return 1 - std::cos(t * kHalfPi);
    case EaseCurve::SineOut:
        return std::sin(t * kHalfPi);
    case EaseCurve::SineInOut:
        return (1 - std::cos(t * std::numbers::pi_v<float>)) / 2;
    case EaseCurve::PowerIn:
        return std::pow(t, rate);
    case EaseCurve::PowerOut:
        return rate > 0 ? std::pow(t, 1 / rate) : 1;
    case EaseCurve::PowerInOut: {
        const float u = t * 2;
        if (u < 1) return std::pow(u, rate) / 2;
        // Mirrors the first half: at rate 2, t = 0.25 gives 0.125 and t = 0.75 gives 0.875.
        return 1 - std::pow(2 - u, rate) / 2;
    }
    }
    return t;
}

EaseAction::EaseAction(IntervalAction* action, EaseCurve curve, float rate)
    : IntervalAction(action->duration()), m_action(action), m_curve(curve), m_rate(rate) {}

EaseAction* EaseAction::create(IntervalAction* action, EaseCurve curve, float rate) {
    if (!action) {
        log("EaseAction: the action to ease is null");
        return nullptr;
    }
    return autoreleased(new EaseAction(action->clone(), curve, rate));
}

EaseAction* EaseAction::clone() const {
    return create(m_action.get(), m_curve, m_rate);
}

void EaseAction::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    // The inner action needs its target and start values before update can reach it.
    m_action->startWithTarget(target);
}

void EaseAction::stop() {
    if (m_action->isStarted()) m_action->stop();
    IntervalAction::stop();
}

void EaseAction::update(float t) {
    // Calls update rather than step, so the inner action's own clock stands still and the wrapper
    // alone decides when it is done.
    m_action->update(easeProgress(m_curve, t, m_rate));
}

} // namespace engine
