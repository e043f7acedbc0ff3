#pragma once

namespace engine {
class Action;
class Node;
} // namespace engine

// The marks of the two item scenes: what a chosen button or thumbnail does while it is the
// chosen one. Each runs under its own action tag, so it can be stopped alone.
inline constexpr int kWobbleActionTag = 4101;
inline constexpr int kPulseActionTag = 4102;

// For ever: rotate to 5 degrees in 0.4 s, then to -5 degrees in 0.4 s.
engine::Action* wobble();
// For ever: scale to 0.9 `scale` in `half`, then back to `scale` in `half`.
engine::Action* pulse(float scale, float halfSeconds);
// Stops `node`'s wobble (and nothing else) and stands it upright.
void stopWobble(engine::Node* node);
// The page effects of the strip and the column, for one item and its one-item menu. In: the
// item grows from nothing to (scaleX, scaleY) while its menu fades in, over 0.5 s. Out: the
// item grows from nothing to `peak` while its menu fades out, then vanishes at once.
void pageIn(engine::Node* item, engine::Node* menu, float scaleX, float scaleY);
void pageOut(engine::Node* item, engine::Node* menu, float peak);
// Once: scale to `low` in 0.2 s, then to `high` in 0.2 s (the arrows' tap bounce).
engine::Action* arrowBounce(float low, float high);
