#pragma once

#include <cstddef>
#include <memory>

#include "engine/Time.h"

namespace engine {

class Action;
class Node;

// Runs every node's actions. The director owns one and steps it after the timers each
// frame. It retains the actions and their targets while they run. Actions may be added and
// removed, and nodes destroyed, from inside an action's step (a call action): the manager
// works on a snapshot and skips what was removed.
//
// Targets are stepped in the order their first running action arrived, and each target's
// actions in the order they were added; an action added during update first runs in the
// next update.
class ActionManager {
  public:
    ActionManager();
    ~ActionManager();
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    // Starts `action` on `target` now (it captures its starting state here); a paused one
    // waits for resumeTarget. `paused` only applies when the target has no running action
    // yet; otherwise the new action shares the target's current pause state. An action that
    // already runs somewhere is refused (logged).
    void addAction(Action* action, Node* target, bool paused);
    // Stops `action` and forgets it; unknown actions are ignored.
    void removeAction(Action* action);
    // Stops every action of `target` (not of its children); the node stays as it is.
    void removeAllActionsFromTarget(Node* target);
    // Stops the first action of `target` with `tag`.
    void removeActionByTag(int tag, Node* target);
    // The first running action of `target` with `tag`, or null.
    Action* actionByTag(int tag, const Node* target) const;
    // Actions added to `target` and not yet completed or removed, paused ones included.
    std::size_t numberOfRunningActionsInTarget(const Node* target) const;
    // Every running action of every target.
    std::size_t numberOfRunningActions() const;
    // Holds `target`'s actions where they are until resumeTarget; they keep counting as running.
    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    // True when `target` has running actions and they are paused.
    bool isTargetPaused(const Node* target) const;
    // Removes everything (tests, director reset).
    void removeAllActions();

    // Steps every unpaused action by `dt`, then removes the ones that are done.
    void update(Seconds dt);

  private:
    struct Data;
    std::unique_ptr<Data> m_data;
};

} // namespace engine
