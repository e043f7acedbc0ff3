/*
 * Checks the scene tree: child order, drawing, geometry, opacity and what removal stops. Drawing
 * is watched through probe nodes, which append an entry to a shared list as they are drawn, so the
 * list tells how visit walked the tree. Transform and opacity are handed down from parent to child
 * during visit, while the conversion functions go through the ancestors on their own. Timers and
 * listeners are counted through the director.
 */
#include "engine/Node.h"

#include "engine/ActionsInterval.h"
#include "engine/Layer.h"
#include "engine/RenderTarget.h"
#include "engine/Scene.h"
#include "engine/TouchListener.h"
#include "harness/EngineTest.h"
#include "harness/RecordingRenderer.h"
#include "probe_node.h"

#include <gmock/gmock.h>

#include <cmath>

namespace engine {
namespace {

using namespace std::chrono_literals;
using harness::EngineTest;
using testing::DrawnProbe;
using ::testing::ElementsAre;
using testing::names;
using testing::ProbeNode;

class NodeTest : public EngineTest {
  protected:
    std::vector<std::string> childTags(const Node& parent) {
        std::vector<std::string> tags;
        for (const RefPtr<Node>& child : parent.children())
            tags.push_back(std::to_string(child->tag()));
        return tags;
    }
    // Probes get a pointer to this list and add to it as they are drawn; a second visit appends,
    // so clear it in between.
    std::vector<DrawnProbe> drawn;
};

// Children are kept sorted by z, and equals by arrival: 13 has z -1, 11 and 14 have 0, 10 and 12
// have 1. Setting a z works like taking the child out and putting it back behind its equals, so
// even an unchanged z alters the order.
TEST_F(NodeTest, ChildrenAreOrderedByZThenArrivalAndReorderingGoesLastAmongItsZ) {
    Node* parent = Node::create();
    parent->addChild(Node::create(), 1, 10);
    parent->addChild(Node::create(), 0, 11);
    parent->addChild(Node::create(), 1, 12);
    parent->addChild(Node::create(), -1, 13);
    parent->addChild(Node::create(), 0, 14);
    EXPECT_THAT(childTags(*parent), ElementsAre("13", "11", "14", "10", "12"));

    // The same z again still moves the child behind its equals.
    parent->reorderChild(parent->childByTag(11), 0);
    EXPECT_THAT(childTags(*parent), ElementsAre("13", "14", "11", "10", "12"));
    parent->childByTag(10)->setLocalZOrder(1);
    EXPECT_THAT(childTags(*parent), ElementsAre("13", "14", "11", "12", "10"));
    parent->childByTag(13)->setLocalZOrder(5);
    EXPECT_THAT(childTags(*parent), ElementsAre("14", "11", "12", "10", "13"));
}

// The children are added in an order that differs from the drawing order, so the result comes from
// z alone. hidden has z 1 and would stand between zero and front; its visible child is skipped
// with it.
TEST_F(NodeTest, NegativeZChildrenDrawBeforeTheirParentAndHiddenSubtreesNotAtAll) {
    ProbeNode* parent = ProbeNode::create("parent", &drawn);
    parent->addChild(ProbeNode::create("front", &drawn), 2);
    parent->addChild(ProbeNode::create("zero", &drawn), 0);
    parent->addChild(ProbeNode::create("back", &drawn), -1);
    ProbeNode* hidden = ProbeNode::create("hidden", &drawn);
    hidden->addChild(ProbeNode::create("under-hidden", &drawn));
    hidden->setVisible(false);
    parent->addChild(hidden, 1);

    harness::RecordingRenderer renderer;
    parent->visit(renderer, Affine::identity(), 255);
    EXPECT_THAT(names(drawn), ElementsAre("back", "parent", "zero", "front"));
}

struct BoxCase {
    const char* name;
    Point position, anchor;
    Size size;
    float scaleX, scaleY, rotation;
    Rect box;
};

class BoundingBoxTest : public NodeTest, public ::testing::WithParamInterface<BoxCase> {};

TEST_P(BoundingBoxTest, IsTheContentRectangleThroughTheNodeTransform) {
    const BoxCase& c = GetParam();
    Node* node = Node::create();
    node->setPosition(c.position);
    node->setAnchorPoint(c.anchor);
    node->setContentSize(c.size);
    node->setScale(c.scaleX, c.scaleY);
    node->setRotation(c.rotation);
    node->setVisible(false); // visibility and opacity do not matter
    node->setOpacity(0);
    Rect box = node->boundingBox();
    EXPECT_NEAR(box.origin.x, c.box.origin.x, 1e-3) << c.name;
    EXPECT_NEAR(box.origin.y, c.box.origin.y, 1e-3) << c.name;
    EXPECT_NEAR(box.size.width, c.box.size.width, 1e-3) << c.name;
    EXPECT_NEAR(box.size.height, c.box.size.height, 1e-3) << c.name;
}

// In the case scaled about anchor, the anchor lies at (50, 25) in the content, or (100, 12.5)
// after scaling, so the corner is (100 - 100, 100 - 12.5) = (0, 87.5). In negative both, x runs
// from -25 to 75 about the anchor, and times -2 that is -150 to 50, so the box keeps a positive
// width of 200. At 45 degrees the width is the diagonal of the square, 141.4214.
INSTANTIATE_TEST_SUITE_P(
    Cases, BoundingBoxTest,
    ::testing::Values(
        BoxCase{"plain", {10, 20}, {0, 0}, {100, 50}, 1, 1, 0, {10, 20, 100, 50}},
        BoxCase{"centre anchor", {100, 100}, {0.5f, 0.5f}, {100, 50}, 1, 1, 0, {50, 75, 100, 50}},
        BoxCase{"scaled about anchor", {100, 100}, {0.5f, 0.5f}, {100, 50}, 2, 0.5f, 0, {0, 87.5f, 200, 25}},
        BoxCase{"negative x scale mirrors", {100, 100}, {0, 0}, {100, 50}, -1, 1, 0, {0, 100, 100, 50}},
        BoxCase{"negative both", {0, 0}, {0.25f, 0}, {100, 40}, -2, -1, 0, {-150, -40, 200, 40}},
        BoxCase{
            "zero scale collapses to the anchor", {30, 40}, {0.5f, 0.5f}, {100, 50}, 0, 0, 0, {30, 40, 0, 0}},
        BoxCase{"quarter turn swaps the sides", {0, 0}, {0, 0}, {100, 50}, 1, 1, 90, {0, -100, 50, 100}},
        BoxCase{"45 degrees about the centre",
                {0, 0},
                {0.5f, 0.5f},
                {100, 100},
                1,
                1,
                45,
                {-70.7107f, -70.7107f, 141.4214f, 141.4214f}}),
    [](const auto& info) {
        // GoogleTest allows only letters, digits and underscores in these names, so spaces become
        // underscores. The names must still differ after that.
        std::string name = info.param.name;
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

TEST_F(NodeTest, ASqueezedLayerMapsItsYToScreenAboutItsCentre) {
    // A layer ignores its anchor for position but scales about it: 512 is half of 1024.
    Scene* scene = Scene::create();
    Layer* layer = Layer::create();
    layer->setScaleY(0.8f);
    layer->setPositionY(-110);
    scene->addChild(layer);
    for (float y : {0.0f, 100.0f, 512.0f, 1024.0f}) {
        Point screen = layer->convertToWorldSpace(Point(50, y));
        // The fixed point is 512, so the offset is -110 + 512 - 0.8 * 512 = -7.6; for example 100
        // goes to 72.4.
        EXPECT_NEAR(screen.y, 0.8f * y - 7.6f, 1e-3) << y;
        EXPECT_NEAR(screen.x, 50, 1e-3);
        Point back = layer->convertToNodeSpace(screen);
        EXPECT_NEAR(back.y, y, 1e-3);
    }
}

TEST_F(NodeTest, ConversionThroughEveryAncestorIncludesTheScenesOwnSqueeze) {
    // The scene scales about the middle of its top edge: the top stays put.
    Scene* scene = Scene::create();
    scene->setScaleY(0.9f);
    Node* child = Node::create();
    child->setPosition(100, 200);
    child->setRotation(90);
    scene->addChild(child);
    // The quarter turn sends (10, 0) to (0, -10), and the child's position makes that (100, 190).
    // The scene then shrinks the 834 up to its top edge to 750.6, which gives 273.4.
    Point screen = child->convertToWorldSpace(Point(10, 0));
    EXPECT_NEAR(screen.x, 100, 1e-3);
    EXPECT_NEAR(screen.y, 1024 - (1024 - 190) * 0.9f, 1e-3);
    Point local = child->convertToNodeSpace(screen);
    EXPECT_NEAR(local.x, 10, 1e-3);
    EXPECT_NEAR(local.y, 0, 1e-3);
}

// A parent squeezed to zero has no inverse, and a fallback of (0, 0) would count as inside the
// child, since edges count. The result has to be finite and outside the content, so that a hit
// test misses.
TEST_F(NodeTest, AZeroScaleAncestorSendsPointsFarAwayWithoutNaN) {
    Node* root = Node::create();
    Node* parent = Node::create();
    Node* child = Node::create();
    child->setContentSize(Size(100, 100));
    root->addChild(parent);
    parent->addChild(child);
    // The last pair is not zero, but its determinant of 1e-60 is below what a float can hold.
    for (auto [sx, sy] : {std::pair{0.0f, 1.0f}, {1.0f, 0.0f}, {0.0f, 0.0f}, {1e-30f, 1e-30f}}) {
        parent->setScale(sx, sy);
        Point p = child->convertToNodeSpace(Point(0, 0));
        EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y)) << sx << " " << sy;
        EXPECT_FALSE(Rect(Point(), child->contentSize()).containsPoint(p));
    }
}

// The flag belongs to the node that hands its opacity down: with it on outer and middle, inner is
// dimmed although the test does not set inner's own flag.
TEST_F(NodeTest, OpacityCascadesOnlyWhereANodeSaysSo) {
    ProbeNode* outer = ProbeNode::create("outer", &drawn);
    ProbeNode* middle = ProbeNode::create("middle", &drawn);
    ProbeNode* inner = ProbeNode::create("inner", &drawn);
    outer->addChild(middle);
    middle->addChild(inner);
    outer->setOpacity(128);
    middle->setOpacity(128);
    inner->setOpacity(255);

    // Without cascading each node is drawn with its own opacity.
    harness::RecordingRenderer renderer;
    outer->visit(renderer, Affine::identity(), 255);
    EXPECT_EQ(drawn[2].opacity, 255);

    outer->setCascadeOpacityEnabled(true);
    middle->setCascadeOpacityEnabled(true);
    drawn.clear();
    outer->visit(renderer, Affine::identity(), 255);
    EXPECT_EQ(drawn[0].opacity, 128);
    // 128 * 128 / 255 is about 64.25, kept as 64; inner then multiplies by 255 / 255 and stays at
    // 64.
    EXPECT_EQ(drawn[1].opacity, 64);
    EXPECT_EQ(drawn[2].opacity, 64);
    EXPECT_EQ(inner->displayedOpacity(), 64);
    EXPECT_EQ(inner->opacity(), 255); // reading gives the node's own
}

TEST_F(NodeTest, VisitWithoutArgumentsDrawsIntoTheCurrentTargetIgnoringAncestors) {
    Node* ancestor = Node::create();
    ancestor->setPosition(500, 500);
    ancestor->setOpacity(10);
    ancestor->setCascadeOpacityEnabled(true);
    ProbeNode* node = ProbeNode::create("node", &drawn);
    node->setPosition(3, 4);
    ancestor->addChild(node);

    node->visit(); // no target: nothing happens
    EXPECT_TRUE(drawn.empty());

    harness::RecordingRenderer renderer;
    // The target brings its own transform, so the node at (3, 4) lands at (103, 4). The ancestor's
    // (500, 500) and opacity of 10 are left out. Push and pop must balance, which the depth check
    // at the end confirms.
    pushRenderTarget({&renderer, Affine::translation(100, 0)});
    node->visit();
    popRenderTarget();
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].opacity, 255);
    EXPECT_EQ(drawn[0].toTarget.apply(Point(0, 0)), Point(103, 4));
    EXPECT_EQ(renderTargetDepth(), 0u);
}

// A pass goes over the children that were there when it began. One removed in the meantime is
// skipped, one added is left out of this pass, and the loop still reaches third. Of the three
// children two leave and one arrives, so two remain.
TEST_F(NodeTest, TheTreeMayChangeWhileItIsBeingDrawn) {
    ProbeNode* parent = ProbeNode::create("parent", &drawn);
    ProbeNode* first = ProbeNode::create("first", &drawn);
    ProbeNode* second = ProbeNode::create("second", &drawn);
    ProbeNode* third = ProbeNode::create("third", &drawn);
    parent->addChild(first);
    parent->addChild(second);
    parent->addChild(third);
    // The first child takes the second out and adds a new one while being drawn.
    first->onDraw = [&] {
        parent->removeChild(second);
        parent->addChild(ProbeNode::create("late", &drawn));
        // first leaves the tree from within its own callback, so it has to stay alive until the
        // callback returns.
        first->removeFromParent();
    };
    harness::RecordingRenderer renderer;
    parent->visit(renderer, Affine::identity(), 255);
    EXPECT_THAT(names(drawn), ElementsAre("parent", "first", "third"));
    EXPECT_EQ(parent->childCount(), 2u);
}

TEST_F(NodeTest, RemovingWithCleanupStopsActionsTimersAndListenersOfTheWholeSubtree) {
    Scene* scene = Scene::create();
    Node* branch = Node::create();
    Node* leaf = Node::create();
    scene->addChild(branch);
    branch->addChild(leaf);
    runScene(scene);
    for (Node* node : {branch, leaf}) {
        node->runAction(DelayTime::create(10s));
        node->schedule([](Seconds) {}, 1s, "tick");
        node->scheduleUpdate();
        director().eventDispatcher().addListenerWithSceneGraphPriority(TouchListener::create(), node);
    }
    ASSERT_EQ(leaf->numberOfRunningActions(), 1u);

    // Removal drops the parent's reference. This one keeps branch alive for the checks, and branch
    // in turn holds leaf.
    RefPtr<Node> keep(branch);
    branch->removeFromParent(true);
    for (Node* node : {branch, leaf}) {
        EXPECT_EQ(node->numberOfRunningActions(), 0u);
        EXPECT_FALSE(node->isScheduled("tick"));
        EXPECT_EQ(director().scheduler().timerCount(node), 0u);
        EXPECT_EQ(director().eventDispatcher().listenerCount(node), 0u);
        EXPECT_FALSE(node->isRunning());
    }
}

// Without cleanup the child is only detached: its action and timer stay registered, so it can be
// added elsewhere and carry on.
TEST_F(NodeTest, RemovingWithoutCleanupKeepsTimersAndActions) {
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    child->runAction(DelayTime::create(10s));
    child->schedule([](Seconds) {}, 1s, "tick");
    RefPtr<Node> keep(child);
    child->removeFromParent(false);
    EXPECT_EQ(child->numberOfRunningActions(), 1u);
    EXPECT_TRUE(child->isScheduled("tick"));
    EXPECT_EQ(child->parent(), nullptr);
}

// The text is compared whole, so a change in field order or number format shows up here. Whole
// numbers carry no decimals, and z=3 comes from addChild, not from a setter. Colour and anchor are
// the defaults.
TEST_F(NodeTest, DescribeGivesTypeTagGeometryLookAndActions) {
    Node* node = Node::create();
    node->setTag(7);
    node->setPosition(1.5f, -2);
    node->setScale(0.5f, 2);
    node->setRotation(180);
    node->setVisible(false);
    node->setOpacity(254);
    Node* parent = Node::create();
    parent->addChild(node, 3);
    node->runAction(DelayTime::create(1s));
    EXPECT_EQ(node->describe(),
              "Node tag=7 pos=(1.5,-2) scale=(0.5,2) rot=180 z=3 visible=0 opacity=254 actions=1 "
              "color=(255,255,255) anchor=(0,0)");
}

// Angles are not wrapped into one turn: 720 reads back as 720, although it looks the same as 0.
// These values are exact in a float, so plain equality works.
TEST_F(NodeTest, RotationIsKeptExactlyAsSet) {
    Node* node = Node::create();
    for (float degrees : {180.0f, 720.0f, -450.0f, 1e6f}) {
        node->setRotation(degrees);
        EXPECT_EQ(node->rotation(), degrees);
    }
}

} // namespace
} // namespace engine
