#pragma once

#include "engine/Node.h"

namespace harness {

// A node of kind `Base` (Node, Layer, Scene...) that sets a flag when it is destroyed, to
// prove who keeps it alive. The flag must outlive the node.
template <class Base = engine::Node> class Tracked : public Base {
  public:
    static Tracked* create(bool* destroyed) {
        auto* node = new Tracked(destroyed);
        node->autorelease();
        return node;
    }
    ~Tracked() override { *m_destroyed = true; }

  protected:
    explicit Tracked(bool* destroyed) : m_destroyed(destroyed) {}

  private:
    bool* m_destroyed;
};

} // namespace harness
