#pragma once

#include <cstdint>

#include "engine/Action.h"
#include "engine/Math.h"

namespace engine {

// Actions that change one property of their node over a duration. Each `create` returns an
// autoreleased action; run it with Node::runAction or put it in a sequence. The "To" forms
// capture where the node is when the action starts (at runAction, or when a sequence
// reaches it); the "By" forms add to it.

// Base of the moves and jumps. Motions add up: each step puts the node where this motion
// alone would have it, shifted by whatever moved the node since the motion began (another
// motion, or a setPosition from outside), so two motions on one node add their
// displacements and an outside move shifts where the motion ends.
class MotionAction : public IntervalAction {
  public:
    void startWithTarget(Node* target) override;

  protected:
    MotionAction(Seconds duration, Point delta) : IntervalAction(duration), m_delta(delta) {}
    // For the "To" forms, once started: the motion ends at `end`, the displacement follows.
    void aimAt(Point end);
    // Sets the node to `ownPosition` plus the drift gathered so far.
    void placeAt(Point ownPosition);
    Point m_startPosition;
    Point m_delta; // the displacement over the whole motion
    Point m_end;   // where the motion ends when nothing else moves the node

  private:
    Point m_lastSet;
    Point m_drift;
};

// Moves the node by `delta` in its parent's space.
class MoveBy : public MotionAction {
  public:
    // A move by `delta` over `duration`.
    static MoveBy* create(Seconds duration, Point delta);
    MoveBy* clone() const override;
    void update(float t) override;

  protected:
    MoveBy(Seconds duration, Point delta) : MotionAction(duration, delta) {}
};

// Moves the node to `position`; the displacement is fixed when the move starts.
class MoveTo : public MoveBy {
  public:
    // A move to `position` over `duration`; see MoveBy for an offset.
    static MoveTo* create(Seconds duration, Point position);
    MoveTo* clone() const override;
    void startWithTarget(Node* target) override;

  private:
    MoveTo(Seconds duration, Point position) : MoveBy(duration, Point()), m_position(position) {}
    Point m_position;
};

// Moves the node by `delta` in `jumps` hops, each rising `height` above the straight path.
// A jump by (0, 0) hops in place.
class JumpBy : public MotionAction {
  public:
    // `jumps` hops of `height` over `duration`, ending `delta` away.
    static JumpBy* create(Seconds duration, Point delta, float height, unsigned jumps);
    JumpBy* clone() const override;
    void update(float t) override;

  protected:
    JumpBy(Seconds duration, Point delta, float height, unsigned jumps)
        : MotionAction(duration, delta), m_height(height), m_jumps(jumps) {}
    float m_height;
    unsigned m_jumps;
};

// Jumps to `position`; the displacement is fixed when the jump starts.
class JumpTo : public JumpBy {
  public:
    // `jumps` hops of `height` over `duration`, ending at `position`; see JumpBy for an offset.
    static JumpTo* create(Seconds duration, Point position, float height, unsigned jumps);
    JumpTo* clone() const override;
    void startWithTarget(Node* target) override;

  private:
    JumpTo(Seconds duration, Point position, float height, unsigned jumps)
        : JumpBy(duration, Point(), height, jumps), m_position(position) {}
    Point m_position;
};

// Scales the node to `scale` on both axes, or to (`scaleX`, `scaleY`).
class ScaleTo : public IntervalAction {
  public:
    // Both axes to `scale`; or each axis to its own value.
    static ScaleTo* create(Seconds duration, float scale);
    static ScaleTo* create(Seconds duration, float scaleX, float scaleY);
    ScaleTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

  protected:
    ScaleTo(Seconds duration, float scaleX, float scaleY)
        : IntervalAction(duration), m_endX(scaleX), m_endY(scaleY) {}
    float m_startX = 1, m_startY = 1;
    float m_endX, m_endY;
};

// Multiplies the node's scale by `factor`, or by (`factorX`, `factorY`).
class ScaleBy : public ScaleTo {
  public:
    // Both axes times `factor`; or each axis times its own factor. See ScaleTo for an end value.
    static ScaleBy* create(Seconds duration, float factor);
    static ScaleBy* create(Seconds duration, float factorX, float factorY);
    ScaleBy* clone() const override;
    void startWithTarget(Node* target) override;

  private:
    ScaleBy(Seconds duration, float factorX, float factorY)
        : ScaleTo(duration, 1, 1), m_factorX(factorX), m_factorY(factorY) {}
    float m_factorX, m_factorY;
};

// Turns the node by `degrees` (clockwise positive).
class RotateBy : public IntervalAction {
  public:
    // A turn by `degrees` over `duration`, added to the rotation unwrapped (300 + 120 ends at 420).
    static RotateBy* create(Seconds duration, float degrees);
    RotateBy* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

  protected:
    RotateBy(Seconds duration, float degrees) : IntervalAction(duration), m_turn(degrees) {}
    float m_turn; // the turn over the whole action
    float m_start = 0;
    float m_end = 0; // the rotation set at the end, exactly
};

// Turns the node to `degrees` the shorter way round and ends with rotation() equal to
// `degrees` exactly (not to an equivalent angle).
class RotateTo : public RotateBy {
  public:
    // A turn to `degrees` over `duration`; see RotateBy for a turn of a given size.
    static RotateTo* create(Seconds duration, float degrees);
    RotateTo* clone() const override;
    void startWithTarget(Node* target) override;

  private:
    RotateTo(Seconds duration, float degrees) : RotateBy(duration, 0), m_angle(degrees) {}
    float m_angle;
};

// Changes the node's own opacity to `opacity`.
class FadeTo : public IntervalAction {
  public:
    // A fade to `opacity` (0..255) over `duration`; FadeIn and FadeOut below are its two ends.
    static FadeTo* create(Seconds duration, std::uint8_t opacity);
    FadeTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

  private:
    FadeTo(Seconds duration, std::uint8_t opacity) : IntervalAction(duration), m_to(opacity) {}
    std::uint8_t m_from = 255;
    std::uint8_t m_to;
};

// A fade to opacity 255.
struct FadeIn {
    static FadeTo* create(Seconds duration) { return FadeTo::create(duration, 255); }
};

// A fade to opacity 0.
struct FadeOut {
    static FadeTo* create(Seconds duration) { return FadeTo::create(duration, 0); }
};

// Changes the node's tint to `color`.
class TintTo : public IntervalAction {
  public:
    // A tint change to `color` over `duration`, or to (`r`, `g`, `b`).
    static TintTo* create(Seconds duration, Rgb color);
    static TintTo* create(Seconds duration, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
        return create(duration, Rgb{r, g, b});
    }
    TintTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

  private:
    TintTo(Seconds duration, Rgb color) : IntervalAction(duration), m_to(color) {}
    Rgb m_from;
    Rgb m_to;
};

// Hides and shows the node `times` times (hidden for the first half of each blink) and
// ends with the visibility it found. Stopped early, it leaves the node as it is.
class Blink : public IntervalAction {
  public:
    // `times` blinks spread evenly over `duration`.
    static Blink* create(Seconds duration, unsigned times);
    Blink* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

  private:
    Blink(Seconds duration, unsigned times) : IntervalAction(duration), m_times(times) {}
    unsigned m_times;
    bool m_wasVisible = true;
};

// Does nothing for its duration: a wait in a sequence, or a lock while it runs.
class DelayTime : public IntervalAction {
  public:
    // A wait of `duration`.
    static DelayTime* create(Seconds duration);
    DelayTime* clone() const override;

  private:
    explicit DelayTime(Seconds duration) : IntervalAction(duration) {}
};

} // namespace engine
