#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "engine/Action.h"

namespace engine {

// Actions made of actions. Each `create` takes copies (clones) of what it is given, so the
// same action may go into several composites; null entries are skipped with a log line.
// Composites step their parts with the frame's time and hand on what a finished part left
// over, so they end in the same state however the frames are sliced.

// Base of Sequence and Spawn: owns copies of its parts.
class ActionGroup : public FiniteTimeAction {
  public:
    // Stops the parts that are running, then the group.
    void stop() override;
    bool isDone() const override { return m_done; }
    // How many parts the group holds (null ones were left out).
    std::size_t size() const { return m_actions.size(); }

  protected:
    using Parts = std::vector<RefPtr<FiniteTimeAction>>;
    enum class Timing { OneAfterAnother, Together };
    // The group lasts as long as its parts together, or as the longest of them.
    ActionGroup(Parts actions, Timing timing);
    // Copies of `actions`, without the null ones (logged with `who`).
    static Parts copiesOf(const std::vector<FiniteTimeAction*>& actions, const char* who);
    Parts copies() const;
    Parts m_actions;
    bool m_done = false;
};

// Runs its actions one after the other; lasts as long as all of them together.
class Sequence : public ActionGroup {
  public:
    // A sequence of copies of `actions`, in order.
    static Sequence* create(std::initializer_list<FiniteTimeAction*> actions);
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
    Sequence* clone() const override;
    void startWithTarget(Node* target) override;
    void step(Seconds dt) override;
    Seconds overshoot() const override { return m_overshoot; }

  private:
    explicit Sequence(Parts actions);
    std::size_t m_current = 0;
    Seconds m_overshoot{0};
};

// Runs its actions together; lasts as long as the longest.
class Spawn : public ActionGroup {
  public:
    // A spawn of copies of `actions`.
    static Spawn* create(std::initializer_list<FiniteTimeAction*> actions);
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
    Spawn* clone() const override;
    void startWithTarget(Node* target) override;
    void step(Seconds dt) override;
    Seconds overshoot() const override;

  private:
    explicit Spawn(Parts actions);
    double m_elapsed = 0;
};

// Runs `action` `times` times in a row, each time afresh from where the node then is.
// The count is exact for any 32-bit value: 1,410,065,408 repeats of a one-second pulse
// run for longer than any session.
class Repeat : public FiniteTimeAction {
  public:
    // Repeats a copy of `action`; null (logged) for a null action. Zero times is done at once.
    static Repeat* create(FiniteTimeAction* action, std::uint32_t times);
    Repeat* clone() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(Seconds dt) override;
    bool isDone() const override { return m_done; }
    Seconds overshoot() const override { return m_overshoot; }
    // Runs completed so far.
    std::uint64_t completedRuns() const { return m_completed; }

    // At most this many runs of a zero-length action happen in one step; the rest follow
    // in later steps, so a huge count of instant actions cannot freeze a frame.
    static constexpr unsigned kMaxRunsPerStep = 1000;

  private:
    Repeat(FiniteTimeAction* action, std::uint32_t times);
    RefPtr<FiniteTimeAction> m_action;
    std::uint32_t m_times;
    std::uint64_t m_completed = 0;
    bool m_done = false;
    Seconds m_overshoot{0};
};

// Runs `action` again and again until stopped; never done. A zero-length action runs once
// per step.
class RepeatForever : public Action {
  public:
    // Repeats a copy of `action`; null (logged) for a null action.
    static RepeatForever* create(FiniteTimeAction* action);
    RepeatForever* clone() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(Seconds dt) override;
    bool isDone() const override { return false; }
    // Runs completed so far.
    std::uint64_t completedRuns() const { return m_completed; }

  private:
    explicit RepeatForever(FiniteTimeAction* action);
    RefPtr<FiniteTimeAction> m_action;
    std::uint64_t m_completed = 0;
};

} // namespace engine
