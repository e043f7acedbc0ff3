#pragma once

#include <cstdint>

#include "engine/Time.h"

namespace engine {
class Action;
class ScaleTo;
class Sequence;
} // namespace engine

// The motions the title and level-select screens share, around their scale pair m
// (`myScaleX`, `myScaleY`): button pulses and bounces, and the title's idle wobble that the
// level cards run too.

struct ScalePair {
    float x = 1, y = 1;
    ScalePair times(float factor) const { return {x * factor, y * factor}; }
};

// m, as the globals hold it now.
ScalePair screenScale();

engine::ScaleTo* scaleTo(engine::Seconds duration, ScalePair scale);

// The pulses repeat this often, which outlasts any session.
inline constexpr std::uint32_t kPulseRepeats = 1410065408u;

// Down to 0.9 `scale` and back to `scale`, over `half` each way.
engine::Sequence* bounce(engine::Seconds half, ScalePair scale);

// Waits `wait`, grows to `grown` over 0.5 s with an overshoot, then bounces around `scale`
// (0.5 s each way) kPulseRepeats times.
engine::Action* delayedPulse(engine::Seconds wait, ScalePair grown, ScalePair scale);

// For ever, 4.4 s a round: to 1.05 and 0.95 `scale` (0.2 s each), rotate to -2, +2 and 0
// degrees (0.5 s, 1 s, 0.5 s), rest 1 s.
engine::Action* idleWobble(ScalePair scale);
