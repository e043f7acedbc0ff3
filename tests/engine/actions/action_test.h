#pragma once

#include <algorithm>
#include <functional>

#include "engine/Actions.h"
#include "engine/Node.h"
#include "harness/EngineTest.h"
#include "harness/Tracked.h"

namespace engine::testing {

// Builds a fresh action for one case of a table.
using ActionFactory = std::function<Action*()>;

// A director on the virtual clock with one parent node to hang test nodes on.
class ActionTest : public harness::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        m_parent = Node::create();
    }
    void TearDown() override {
        m_parent = nullptr;
        EngineTest::TearDown();
    }

    ActionManager& actions() const { return director().actionManager(); }
    Node* parent() const { return m_parent.get(); }

    // A node at `position`, a child of parent().
    Node* makeNode(Point position = Point()) {
        Node* node = Node::create();
        node->setPosition(position);
        m_parent->addChild(node);
        return node;
    }

    // Advances the director by `total` in frames of `frame` (the last one may be shorter).
    void advance(Seconds total, Seconds frame = harness::kFrame) {
        double left = total.count();
        while (left > 1e-6) {
            const float dt = float(std::min(left, double(frame.count())));
            director().step(Seconds(dt));
            left -= dt;
        }
    }

  private:
    RefPtr<Node> m_parent;
};

} // namespace engine::testing
