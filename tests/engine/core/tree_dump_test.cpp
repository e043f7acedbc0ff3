/*
 * Checks the walk over a node tree that the dump and the node count are about: its order, the
 * depth given for each node, and the place of a transition's scenes. Small trees are built from
 * tagged nodes, so that the order can be read off the tags.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Node.h"
#include "engine/TransitionScene.h"
#include "engine/TreeDump.h"
#include "harness/EngineTest.h"

namespace {

using harness::EngineTest;
using TreeDump = EngineTest;

// The parent keeps the node; the returned pointer is borrowed.
engine::Node* tagged(engine::Node* parent, int tag, int z) {
    engine::Node* node = engine::Node::create();
    node->setTag(tag);
    parent->addChild(node, z);
    return node;
}

TEST_F(TreeDump, VisitsInDrawingOrderWithDepths) {
    engine::Node* root = engine::Node::create();
    engine::RefPtr<engine::Node> keep(root);
    tagged(root, 2, 1);
    engine::Node* back = tagged(root, 1, -1);
    tagged(back, 11, 0);
    tagged(back, 10, -1);
    tagged(root, 3, 1);
    std::vector<std::string> seen;
    engine::forEachNode(root, [&](engine::Node& node, int depth) {
        seen.push_back(std::to_string(node.tag()) + "@" + std::to_string(depth));
    });
    // Children with a negative z come before their parent, the others after it, and equal z keeps
    // the order of adding, as 2 and 3 show. The root was given no tag and reads -1.
    EXPECT_EQ(seen, (std::vector<std::string>{"10@2", "1@1", "11@2", "-1@0", "2@1", "3@1"}));
    EXPECT_EQ(engine::countNodes(root), 6u);
    EXPECT_EQ(engine::countNodes(nullptr), 0u);
}

TEST_F(TreeDump, ATransitionsScenesCountAsItsChildren) {
    engine::Scene* outgoing = runScene(engine::Scene::create());
    tagged(outgoing, 7, 0);
    engine::Scene* incoming = engine::Scene::create();
    tagged(incoming, 8, 0);
    engine::TransitionScene* transition = engine::TransitionScene::create(engine::Seconds(1), incoming);
    tagged(transition, 9, 0);
    runScene(transition);

    std::string dump = engine::dumpTree(transition);
    // Both scenes come first, each with its own child one level deeper, and the transition's
    // ordinary child follows them.
    std::string expected = transition->describe() + "\n  " + outgoing->describe() + "\n    " +
                           outgoing->children().front()->describe() + "\n  " + incoming->describe() +
                           "\n    " + incoming->children().front()->describe() + "\n  " +
                           transition->children().front()->describe() + "\n";
    EXPECT_EQ(dump, expected);
}

} // namespace
