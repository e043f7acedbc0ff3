#pragma once

#include <cstddef>

#include "engine/Time.h"

namespace engine {

class Action;
class Node;

// Runs every node's actions. The director owns one and steps it after the timers each
// frame. It retains the actions and their targets while they run. Actions may be added and
// removed, and nodes destroyed, from inside an action's step (a call action): the manager
// works on a snapshot and skips what was removed.
class ActionManager {
public:
    ActionManager();
    ~ActionManager();
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    // Starts `action` on `target`; a paused one waits for resumeTarget.
    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeAllActionsFromTarget(Node* target);
    void removeActionByTag(int tag, Node* target);
    Action* actionByTag(int tag, const Node* target) const;
    std::size_t numberOfRunningActionsInTarget(const Node* target) const;
    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    // Removes everything (tests, director reset).
    void removeAllActions();

    // Steps every unpaused action by `dt`, then removes the ones that are done.
    void update(Seconds dt);

private:
    struct Data;
    Data* m_data;
};

} // namespace engine
