#pragma once

#include "engine/Action.h"

namespace engine {

// Easing curves: progress 0..1 in, eased progress out. Every curve gives exactly 0 at 0 and
// exactly 1 at 1; the back curves pass beyond 1 (or below 0) on the way.
enum class EaseCurve {
    BackIn,  // pulls back a little, then goes
    BackOut, // overshoots a little, then settles
    BackInOut,
    SineIn,
    SineOut,
    SineInOut,
    PowerIn,  // t^rate
    PowerOut, // t^(1/rate)
    PowerInOut,
};

// The eased progress of `t` along `curve`; `rate` is used by the power curves only.
float easeProgress(EaseCurve curve, float t, float rate = 2);

// Runs an interval action with its progress passed through an easing curve; lasts as long
// as that action. Make one through the named forms below (EaseBackOut::create(move)).
class EaseAction : public IntervalAction {
  public:
    // Eases a copy of `action`; null (logged) for a null action.
    static EaseAction* create(IntervalAction* action, EaseCurve curve, float rate = 2);
    EaseAction* clone() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    // The curve the progress goes through.
    EaseCurve curve() const { return m_curve; }

  private:
    EaseAction(IntervalAction* action, EaseCurve curve, float rate);
    RefPtr<IntervalAction> m_action;
    EaseCurve m_curve;
    float m_rate;
};

// EaseBackOut::create(action) and its siblings; the power forms take a rate.
template <EaseCurve Curve> struct EaseWith {
    static EaseAction* create(IntervalAction* action) { return EaseAction::create(action, Curve); }
};

template <EaseCurve Curve> struct EaseWithRate {
    static EaseAction* create(IntervalAction* action, float rate) {
        return EaseAction::create(action, Curve, rate);
    }
};

using EaseBackIn = EaseWith<EaseCurve::BackIn>;
using EaseBackOut = EaseWith<EaseCurve::BackOut>;
using EaseBackInOut = EaseWith<EaseCurve::BackInOut>;
using EaseSineIn = EaseWith<EaseCurve::SineIn>;
using EaseSineOut = EaseWith<EaseCurve::SineOut>;
using EaseSineInOut = EaseWith<EaseCurve::SineInOut>;
using EaseIn = EaseWithRate<EaseCurve::PowerIn>;
using EaseOut = EaseWithRate<EaseCurve::PowerOut>;
using EaseInOut = EaseWithRate<EaseCurve::PowerInOut>;

} // namespace engine
