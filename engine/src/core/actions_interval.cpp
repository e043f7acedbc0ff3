/*
 * Changes a node's position, scale, rotation, opacity, colour or visibility over time. Starting an
 * action records the node's present state, and each update computes the new value from that record
 * and t rather than from the previous value, so rounding does not build up. Motions also track
 * what others do to the position, so several can run on one node. Clones are made from the
 * settings and take their start values when they are started.
 */
#include "engine/ActionsInterval.h"

#include <algorithm>
#include <cmath>

#include "engine/Node.h"

namespace engine {

namespace {

// Exactly `to` at the end, so chained actions and tests see the value they asked for.
float lerp(float from, float to, float t) {
    return t == 1 ? to : from + (to - from) * t;
}

std::uint8_t lerpChannel(std::uint8_t from, std::uint8_t to, float t) {
    const float value = std::round(lerp(float(from), float(to), t));
    // Easing can push t outside 0..1, and a float beyond the range of a byte must not be
    // converted. From 200 to 255 at t = 1.1 the value is about 260 and is held at 255.
    return std::uint8_t(std::clamp(value, 0.0f, 255.0f));
}

} // namespace

// --- Motions --------------------------------------------------------------------------------

void MotionAction::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    m_startPosition = target->position();
    m_lastSet = m_startPosition;
    m_drift = Point();
    m_end = m_startPosition + m_delta;
}

// Needs the start position, so it may be called only after MotionAction::startWithTarget, whose
// end point it replaces.
void MotionAction::aimAt(Point end) {
    m_delta = end - m_startPosition;
    m_end = end;
}

void MotionAction::placeAt(Point ownPosition) {
    // NOTE: while nothing else moves the node the drift stays exactly zero, so a lone motion
    // ends exactly on its end point.
    const Point now = m_target->position();
    // Whatever moved the node since the last update is added to the drift. If this motion set x to
    // 10 and another then moved the node to 15, the drift is 5, and an own position of 20 is
    // placed at 25.
    if (now != m_lastSet) m_drift += now - m_lastSet;
    m_lastSet = ownPosition + m_drift;
    m_target->setPosition(m_lastSet);
}

MoveBy* MoveBy::create(Seconds duration, Point delta) {
    return autoreleased(new MoveBy(duration, delta));
}

MoveBy* MoveBy::clone() const {
    return create(m_duration, m_delta);
}

void MoveBy::update(float t) {
    // At the end the stored end point is used, because start + delta * t may round to something
    // slightly different.
    placeAt(t == 1 ? m_end : m_startPosition + m_delta * t);
}

MoveTo* MoveTo::create(Seconds duration, Point position) {
    return autoreleased(new MoveTo(duration, position));
}

MoveTo* MoveTo::clone() const {
    return create(m_duration, m_position);
}

void MoveTo::startWithTarget(Node* target) {
    MotionAction::startWithTarget(target);
    // The distance is worked out at each start, so a restarted action heads for the same point
    // from wherever the node is then.
    aimAt(m_position);
}

JumpBy* JumpBy::create(Seconds duration, Point delta, float height, unsigned jumps) {
    return autoreleased(new JumpBy(duration, delta, height, jumps));
}

JumpBy* JumpBy::clone() const {
    return create(m_duration, m_delta, m_height, m_jumps);
}

void JumpBy::update(float t) {
    if (t == 1) return placeAt(m_end);
    const float phase = std::fmod(t * float(m_jumps), 1.0f);
    // A parabola that is 0 at both ends of a hop and m_height in the middle. With two jumps, t =
    // 0.25 gives phase 0.5 and the full height, and t = 0.5 gives phase 0, back on the straight
    // path.
    const float hop = m_height * 4 * phase * (1 - phase);
    placeAt(m_startPosition + Point(m_delta.x * t, m_delta.y * t + hop));
}

JumpTo* JumpTo::create(Seconds duration, Point position, float height, unsigned jumps) {
    return autoreleased(new JumpTo(duration, position, height, jumps));
}

JumpTo* JumpTo::clone() const {
    return create(m_duration, m_position, m_height, m_jumps);
}

void JumpTo::startWithTarget(Node* target) {
    MotionAction::startWithTarget(target);
    aimAt(m_position);
}

// --- Scale ----------------------------------------------------------------------------------

ScaleTo* ScaleTo::create(Seconds duration, float scale) {
    return create(duration, scale, scale);
}

ScaleTo* ScaleTo::create(Seconds duration, float scaleX, float scaleY) {
    return autoreleased(new ScaleTo(duration, scaleX, scaleY));
}

ScaleTo* ScaleTo::clone() const {
    return create(m_duration, m_endX, m_endY);
}

void ScaleTo::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    m_startX = target->scaleX();
    m_startY = target->scaleY();
}

void ScaleTo::update(float t) {
    m_target->setScale(lerp(m_startX, m_endX, t), lerp(m_startY, m_endY, t));
}

ScaleBy* ScaleBy::create(Seconds duration, float factor) {
    return create(duration, factor, factor);
}

ScaleBy* ScaleBy::create(Seconds duration, float factorX, float factorY) {
    return autoreleased(new ScaleBy(duration, factorX, factorY));
}

ScaleBy* ScaleBy::clone() const {
    return create(m_duration, m_factorX, m_factorY);
}

void ScaleBy::startWithTarget(Node* target) {
    ScaleTo::startWithTarget(target);
    // The base start has to run first, since it reads the current scale. A scale of 2 with factor
    // 1.5 ends at 3, and a second run goes on from there to 4.5.
    m_endX = m_startX * m_factorX;
    m_endY = m_startY * m_factorY;
}

// --- Rotation -------------------------------------------------------------------------------

RotateBy* RotateBy::create(Seconds duration, float degrees) {
    return autoreleased(new RotateBy(duration, degrees));
}

RotateBy* RotateBy::clone() const {
    return create(m_duration, m_turn);
}

void RotateBy::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    m_start = target->rotation();
    // Taken from the angle at the start, so repeated turns add up: three runs of 90 from 0 end at
    // 270.
    m_end = m_start + m_turn;
}

void RotateBy::update(float t) {
    m_target->setRotation(t == 1 ? m_end : m_start + m_turn * t);
}

RotateTo* RotateTo::create(Seconds duration, float degrees) {
    return autoreleased(new RotateTo(duration, degrees));
}

RotateTo* RotateTo::clone() const {
    return create(m_duration, m_angle);
}

void RotateTo::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    m_start = target->rotation();
    // The turn, brought into -180..180: the shorter way round (half a turn goes clockwise).
    float turn = std::fmod(m_angle - m_start, 360.0f);
    // fmod leaves a value strictly between -360 and 360, so one correction is enough. From 10 to
    // 350 the difference is 340, which becomes -20.
    if (turn > 180) turn -= 360;
    if (turn <= -180) turn += 360;
    m_turn = turn;
    // NOTE: intended: the rotation ends on the angle asked for, even when the shorter way
    // arrives at an equivalent one (350 -> 10 turns +20 and ends at 10, not 370).
    m_end = m_angle;
}

// --- Look -----------------------------------------------------------------------------------

FadeTo* FadeTo::create(Seconds duration, std::uint8_t opacity) {
    return autoreleased(new FadeTo(duration, opacity));
}

FadeTo* FadeTo::clone() const {
    return create(m_duration, m_to);
}

void FadeTo::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    // Fading begins at the opacity the node has now, so a fade that replaces another one continues
    // without a jump.
    m_from = target->opacity();
}

void FadeTo::update(float t) {
    m_target->setOpacity(lerpChannel(m_from, m_to, t));
}

TintTo* TintTo::create(Seconds duration, Rgb color) {
    return autoreleased(new TintTo(duration, color));
}

TintTo* TintTo::clone() const {
    return create(m_duration, m_to);
}

void TintTo::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    m_from = target->color();
}

void TintTo::update(float t) {
    m_target->setColor(Rgb{lerpChannel(m_from.r, m_to.r, t), lerpChannel(m_from.g, m_to.g, t),
                           lerpChannel(m_from.b, m_to.b, t)});
}

Blink* Blink::create(Seconds duration, unsigned times) {
    return autoreleased(new Blink(duration, times));
}

Blink* Blink::clone() const {
    return create(m_duration, m_times);
}

void Blink::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    // Kept so that the last update can give back the visibility the node had, whether it was shown
    // or hidden.
    m_wasVisible = target->isVisible();
}

void Blink::update(float t) {
    if (t >= 1) return m_target->setVisible(m_wasVisible);
    // Avoids the division by zero below; the node stays as it is.
    if (m_times == 0) return;
    const float slice = 1.0f / float(m_times);
    const float within = std::fmod(t, slice);
    // Each slice begins hidden and ends shown. With two blinks a slice is 0.5, so the node is
    // hidden up to t = 0.25, shown until 0.5, and then the same again.
    m_target->setVisible(within > slice / 2);
}

DelayTime* DelayTime::create(Seconds duration) {
    return autoreleased(new DelayTime(duration));
}

DelayTime* DelayTime::clone() const {
    return create(m_duration);
}

} // namespace engine
