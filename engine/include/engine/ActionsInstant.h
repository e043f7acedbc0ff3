#pragma once

#include <functional>

#include "engine/Action.h"
#include "engine/Math.h"

namespace engine {

// Actions that act at once, on their first step: in a sequence, at the moment the sequence
// reaches them. Each `create` returns an autoreleased action.

// Makes the node visible or invisible (an invisible node keeps running its actions and
// timers). Made by Show::create and Hide::create.
class VisibilityAction : public InstantAction {
  public:
    // Shows (`visible`) or hides the node.
    static VisibilityAction* create(bool visible);
    VisibilityAction* clone() const override;
    void update(float t) override;

  private:
    explicit VisibilityAction(bool visible) : m_visible(visible) {}
    bool m_visible;
};

// Makes the node visible.
struct Show {
    static VisibilityAction* create() { return VisibilityAction::create(true); }
};

// Makes the node invisible.
struct Hide {
    static VisibilityAction* create() { return VisibilityAction::create(false); }
};

// Sets the node's position outright; a move running at the same time ends shifted by the jump.
class Place : public InstantAction {
  public:
    // Puts the node at `position`, in its parent's space.
    static Place* create(Point position);
    Place* clone() const override;
    void update(float t) override;

  private:
    explicit Place(Point position) : m_position(position) {}
    Point m_position;
};

// Removes the node from its parent, by default with clean-up (which stops this action too).
class RemoveSelf : public InstantAction {
  public:
    // Removes the node, with or without clean-up (see Node::removeFromParent).
    static RemoveSelf* create(bool cleanup = true);
    RemoveSelf* clone() const override;
    void update(float t) override;

  private:
    explicit RemoveSelf(bool cleanup) : m_cleanup(cleanup) {}
    bool m_cleanup;
};

// Calls a function with the node the action runs on. The function may stop this action,
// run others, or remove the node. Made by the three call forms below.
class CallAction : public InstantAction {
  public:
    using Callback = std::function<void(Node*)>;
    // Calls `callback` with the node; an empty function does nothing.
    static CallAction* create(Callback callback);
    CallAction* clone() const override;
    void update(float t) override;

  private:
    explicit CallAction(Callback callback) : m_callback(std::move(callback)) {}
    Callback m_callback;
};

// Calls `callback` with no argument.
struct CallFunc {
    // See CallAction::create.
    static CallAction* create(std::function<void()> callback);
};

// Calls `callback` with the node.
struct CallFuncN {
    static CallAction* create(std::function<void(Node*)> callback) {
        return CallAction::create(std::move(callback));
    }
};

// Calls `callback` with the node and a value given here (borrowed: the caller keeps
// whatever `value` points to alive while the action may run).
struct CallFuncND {
    static CallAction* create(std::function<void(Node*, void*)> callback, void* value);
};

} // namespace engine
