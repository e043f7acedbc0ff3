#pragma once

#include "engine/Ref.h"

namespace engine {

class Node;

// Base of input listeners. A listener belongs to one node (its scene-graph priority) and is
// asked only while that node is running and not paused. The event dispatcher retains it while
// registered; the node's cleanup, or its destruction, unregisters it.
class EventListener : public Ref {
  public:
    enum class Kind { Touch, Key };

    // Touch or key: which of the dispatcher's deliveries it takes part in.
    Kind kind() const { return m_kind; }
    // A disabled listener is skipped but stays registered.
    void setEnabled(bool enabled) { m_enabled = enabled; }
    bool isEnabled() const { return m_enabled; }
    // The node it is registered with, or null when not registered.
    Node* owner() const { return m_owner; }
    // True while the dispatcher holds it.
    bool isRegistered() const { return m_owner != nullptr; }

  protected:
    explicit EventListener(Kind kind) : m_kind(kind) {}

  private:
    friend class EventDispatcher;
    Kind m_kind;
    bool m_enabled = true;
    Node* m_owner = nullptr; // borrowed: the owner unregisters its listeners before it goes
};

} // namespace engine
