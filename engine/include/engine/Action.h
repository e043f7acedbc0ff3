#pragma once

#include "engine/Ref.h"
#include "engine/Time.h"

namespace engine {

class Node;

// Something that changes a node over time. Actions are started by Node::runAction, stepped
// by the ActionManager once per frame, and removed when done or stopped.
//
// An action instance runs on one node at a time; composites (sequences, spawns, repeats)
// clone what they are given, so one action may be handed to several of them.
class Action : public Ref {
  public:
    static constexpr int kNoTag = -1;

    // A fresh, unstarted copy (sequences and repeats need their own instances).
    virtual Action* clone() const = 0;
    // Binds the action to `target` and captures what it starts from.
    virtual void startWithTarget(Node* target);
    // Called when the action is removed, done or not; the node stays as it is. Afterwards
    // target() is null, which is how a composite learns that a callback stopped it.
    virtual void stop();
    virtual bool isDone() const;
    // Advances by `dt` of game time.
    virtual void step(Seconds dt) = 0;
    // Applies progress `t` in 0..1 (finite actions; eased actions may pass a little beyond).
    virtual void update(float t);

    // The node the action runs on, or null when it is not running.
    Node* target() const { return m_target; }
    // True between startWithTarget and stop.
    bool isStarted() const { return m_target != nullptr; }
    // A number to find the action again (Node::actionByTag, stopActionByTag).
    int tag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }

  protected:
    Action() = default;
    // Hands a new action's first reference to the autorelease pool (for `create` functions).
    template <class T> static T* autoreleased(T* action) {
        action->autorelease();
        return action;
    }
    Node* m_target = nullptr; // borrowed: the action manager keeps the target alive
    int m_tag = kNoTag;
};

// An action with a known length.
class FiniteTimeAction : public Action {
  public:
    // The whole length; 0 for instant actions, never negative.
    Seconds duration() const { return m_duration; }
    FiniteTimeAction* clone() const override = 0;
    // Time left over after the action completed during its last step; sequences and repeats
    // hand it on, so a chain ends in the same state however the frames are sliced.
    virtual Seconds overshoot() const = 0;

  protected:
    explicit FiniteTimeAction(Seconds duration) : m_duration(duration < Seconds(0) ? Seconds(0) : duration) {}
    Seconds m_duration;
};

// An action that runs over its duration. Zero (and tiny) durations complete on the first
// step. `step` returns through `update(t)` with t = elapsed / duration clamped to 1.
class IntervalAction : public FiniteTimeAction {
  public:
    IntervalAction* clone() const override = 0;
    void startWithTarget(Node* target) override;
    void step(Seconds dt) override;
    bool isDone() const override { return m_done; }
    // Time stepped since the start, the last step's overshoot included.
    Seconds elapsed() const { return Seconds(float(m_elapsed)); }
    Seconds overshoot() const override;

    // Durations at or below this complete on their first step, whatever its length.
    static constexpr double kInstantSeconds = 1e-6;

  protected:
    explicit IntervalAction(Seconds duration) : FiniteTimeAction(duration) {}
    // NOTE: kept in double: a float sum of 1/60 s steps can fall a hair short of the
    // duration and cost a whole extra frame.
    double m_elapsed = 0;
    bool m_done = false;
};

// An action that happens at once, on its first step; update(1) does the work.
class InstantAction : public FiniteTimeAction {
  public:
    InstantAction* clone() const override = 0;
    void step(Seconds dt) override;
    bool isDone() const override { return m_done; }
    void startWithTarget(Node* target) override;
    // The whole of the step that carried it out.
    Seconds overshoot() const override { return m_overshoot; }

  protected:
    InstantAction() : FiniteTimeAction(Seconds(0)) {}
    bool m_done = false;
    Seconds m_overshoot{0};
};

} // namespace engine
