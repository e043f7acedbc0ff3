#pragma once

#include "engine/Ref.h"
#include "engine/Time.h"

namespace engine {

class Node;

// Something that changes a node over time. Actions are started by Node::runAction, stepped
// by the ActionManager once per frame, and removed when done or stopped.
class Action : public Ref {
public:
    static constexpr int kNoTag = -1;

    // A fresh, unstarted copy (sequences and repeats need their own instances).
    virtual Action* clone() const = 0;
    // Binds the action to `target` and captures what it starts from.
    virtual void startWithTarget(Node* target);
    // Called when the action is removed, done or not; the node stays as it is.
    virtual void stop();
    virtual bool isDone() const;
    // Advances by `dt` of game time.
    virtual void step(Seconds dt) = 0;
    // Applies progress `t` in 0..1 (finite actions).
    virtual void update(float t);

    Node* target() const { return m_target; }
    int tag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }

protected:
    Action() = default;
    Node* m_target = nullptr; // borrowed: the action manager keeps the target alive
    int m_tag = kNoTag;
};

// An action with a known length.
class FiniteTimeAction : public Action {
public:
    Seconds duration() const { return m_duration; }
    FiniteTimeAction* clone() const override = 0;

protected:
    explicit FiniteTimeAction(Seconds duration) : m_duration(duration) {}
    Seconds m_duration;
};

// An action that runs over its duration. Zero (and tiny) durations complete on the first
// step. `step` returns through `update(t)` with t = elapsed / duration clamped to 1.
class IntervalAction : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void step(Seconds dt) override;
    bool isDone() const override;
    Seconds elapsed() const { return m_elapsed; }
    // Time left over after the action completed during the last step (sequences hand it on).
    Seconds overshoot() const;

protected:
    explicit IntervalAction(Seconds duration) : FiniteTimeAction(duration) {}
    Seconds m_elapsed{0};
    bool m_firstStep = true;
};

// An action that happens at once, on its first step.
class InstantAction : public FiniteTimeAction {
public:
    void step(Seconds dt) override;
    bool isDone() const override { return m_done; }
    void startWithTarget(Node* target) override;

protected:
    InstantAction() : FiniteTimeAction(Seconds(0)) {}
    bool m_done = false;
};

} // namespace engine
