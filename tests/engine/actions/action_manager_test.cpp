/*
 * Checks how actions are counted, paused, stopped and ordered while the test clock moves in frames
 * of 1/60 s. One parameterized test runs a table of action factories and pins the frame on which a
 * node's running count falls from 1 to 0. Single tests then cover stopping, pausing, tags and an
 * action offered to a second node. The last group changes the running actions from inside a
 * callback, so there the order of the runAction calls decides which action is stepped first.
 */
#include "engine/ActionManager.h"

#include <gmock/gmock.h>

#include "action_test.h"

namespace engine::testing {
namespace {

using namespace std::chrono_literals;
using ::testing::ElementsAre;

// --- The running count as a lock ------------------------------------------------------------

struct LockCase {
    // GoogleTest finds this by argument-dependent lookup and prints the case's name in a failure
    // instead of the raw bytes of the struct.
    friend void PrintTo(const LockCase& c, std::ostream* os) { *os << c.name; }
    const char* name;
    // A factory rather than an action, because the table is built before any test's SetUp has run;
    // the action itself is created in the test body.
    ActionFactory make;
    int frames; // frames of 1/60 s after which the action has completed
};

class RunningCountTest : public ActionTest, public ::testing::WithParamInterface<LockCase> {};

TEST_P(RunningCountTest, CountsFromRunActionUntilTheFrameItCompletes) {
    const LockCase& c = GetParam();
    Node* node = makeNode();
    // Must equal the target angle of the rotateToSameAngle case, or that rotation would really
    // turn the node.
    node->setRotation(30);
    node->runAction(c.make());
    EXPECT_EQ(node->numberOfRunningActions(), 1u) << "right after runAction";
    // For a case of one frame this steps nothing, so the next check repeats the one after
    // runAction.
    stepFrames(c.frames - 1);
    EXPECT_EQ(node->numberOfRunningActions(), 1u) << "one frame before the end";
    stepFrames(1);
    EXPECT_EQ(node->numberOfRunningActions(), 0u) << "once complete";
    stepFrames(3);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

// A sequence holds the count for the sum of its parts: flash takes 0.3 s + 0.3 s, which is 36
// frames. The zeroLength case shows that even an action without duration counts until the first
// step has run it.
INSTANTIATE_TEST_SUITE_P(
    Locks, RunningCountTest,
    ::testing::Values(LockCase{"delay", [] { return DelayTime::create(0.4s); }, 24},
                      // A rotation to the angle the node already has changes nothing but still locks.
                      LockCase{"rotateToSameAngle", [] { return RotateTo::create(0.4s, 30); }, 24},
                      LockCase{"flyHome", [] { return MoveTo::create(0.3s, Point(5, 5)); }, 18},
                      LockCase{
                          "delayThenCall",
                          [] {
                              return Sequence::create({DelayTime::create(0.5s), CallFunc::create([] {})});
                          },
                          30},
                      LockCase{"flash",
                               [] {
                                   return Sequence::create({TintTo::create(0.3s, 150, 150, 150),
                                                            TintTo::create(0.3s, 255, 255, 255)});
                               },
                               36},
                      LockCase{"spawn",
                               [] {
                                   // The longest part decides: 0.4 s gives 24 frames, while the
                                   // parts one after another would take 30.
                                   return Spawn::create({FadeOut::create(0.4s), DelayTime::create(0.1s)});
                               },
                               24},
                      LockCase{"zeroLength", [] { return MoveTo::create(0s, Point(9, 9)); }, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ActionTest, StopAllActionsReleasesTheLockAndLeavesTheNodeWhereItIs) {
    Node* node = makeNode(Point(0, 0));
    node->runAction(MoveBy::create(1s, Point(60, 0)));
    node->runAction(RepeatForever::create(RotateBy::create(1s, 90)));
    EXPECT_EQ(node->numberOfRunningActions(), 2u);
    advance(0.5s);
    const Point halfway = node->position();
    const float turned = node->rotation();
    // Both the finite move and the endless rotation have to go, and neither may jump to its end
    // value or back to its start.
    node->stopAllActions();
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
    advance(1s);
    EXPECT_EQ(node->position(), halfway);
    EXPECT_EQ(node->rotation(), turned);
    // The move covers 60 units in 60 frames, so a tolerance of 0.6 is less than one frame of
    // movement.
    EXPECT_NEAR(halfway.x, 30, 0.6f);
}

TEST_F(ActionTest, ActionsAddedPausedCountAndWaitForResume) {
    Node* node = makeNode();
    // The last argument adds the action paused. It counts at once, so a node can be locked by an
    // action that has not begun to move it.
    actions().addAction(MoveBy::create(0.5s, Point(10, 0)), node, true);
    EXPECT_EQ(node->numberOfRunningActions(), 1u);
    EXPECT_TRUE(actions().isTargetPaused(node));
    advance(1s);
    EXPECT_EQ(node->position(), Point(0, 0));
    EXPECT_EQ(node->numberOfRunningActions(), 1u);
    actions().resumeTarget(node);
    // The paused second must not be charged to the action: it still needs its full 0.5 s from here
    // to reach x = 10.
    advance(0.5s);
    EXPECT_EQ(node->position(), Point(10, 0));
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

TEST_F(ActionTest, PausedNodesPauseTheirActionsAndHiddenNodesDoNot) {
    Node* paused = makeNode();
    Node* hidden = makeNode();
    hidden->setVisible(false);
    paused->runAction(MoveBy::create(0.5s, Point(10, 0)));
    hidden->runAction(MoveBy::create(0.5s, Point(10, 0)));
    advance(0.25s);
    paused->pause();
    advance(1s);
    // Half of the 0.5 s had passed before the pause, so x stays near 5 for the whole second. One
    // frame moves the node by a third of a unit, just more than the tolerance allows.
    EXPECT_NEAR(paused->position().x, 5, 0.3f);
    EXPECT_EQ(hidden->position(), Point(10, 0));
    paused->resume();
    // The remaining 0.25 s finishes the move, which shows that resuming goes on from the stored
    // progress and does not restart.
    advance(0.25s);
    EXPECT_EQ(paused->position(), Point(10, 0));
}

TEST_F(ActionTest, AnActionAlreadyRunningIsRefusedOnASecondNode) {
    Node* first = makeNode();
    Node* second = makeNode();
    Action* move = MoveBy::create(0.5s, Point(10, 0));
    first->runAction(move);
    // The refusal is only logged and the second node's count stays 0. The first node must keep the
    // action and finish its move undisturbed.
    second->runAction(move);
    EXPECT_EQ(second->numberOfRunningActions(), 0u);
    EXPECT_TRUE(logs().contains("already runs"));
    advance(0.5s);
    EXPECT_EQ(first->position(), Point(10, 0));
    EXPECT_EQ(second->position(), Point(0, 0));
}

TEST_F(ActionTest, TagsFindAndStopOneAction) {
    Node* node = makeNode();
    Action* wobble = RepeatForever::create(RotateBy::create(1s, 10));
    wobble->setTag(7);
    node->runAction(DelayTime::create(5s));
    node->runAction(wobble);
    EXPECT_EQ(node->actionByTag(7), wobble);
    EXPECT_EQ(node->actionByTag(8), nullptr);
    // Only the tagged rotation goes; the untagged delay keeps the count at 1.
    node->stopActionByTag(7);
    EXPECT_EQ(node->actionByTag(7), nullptr);
    EXPECT_EQ(node->numberOfRunningActions(), 1u);
}

// --- Changes from inside a step -------------------------------------------------------------

TEST_F(ActionTest, ActionsStepInTheOrderTheyWereAdded) {
    std::vector<int> order;
    Node* a = makeNode();
    Node* b = makeNode();
    // Node b gets the first action although a was created first. Actions are stepped node by node,
    // in the order in which the nodes got their first action, so b's second callback (3) comes
    // before a's only one (2).
    b->runAction(CallFunc::create([&] { order.push_back(1); }));
    a->runAction(CallFunc::create([&] { order.push_back(2); }));
    b->runAction(CallFunc::create([&] { order.push_back(3); }));
    stepFrames(1);
    EXPECT_THAT(order, ElementsAre(1, 3, 2));
}

TEST_F(ActionTest, AnActionStartedFromACallbackFirstStepsInTheNextFrame) {
    Node* node = makeNode();
    node->runAction(CallFuncN::create([](Node* self) { self->runAction(MoveBy::create(1s, Point(60, 0))); }));
    stepFrames(1);
    EXPECT_EQ(node->position(), Point(0, 0));
    // The finished callback has left the count and the new move has joined it, hence 1 and not 2.
    EXPECT_EQ(node->numberOfRunningActions(), 1u);
    // The move had no share of the first frame, so it needs 60 whole frames for its 1 s.
    stepFrames(60);
    EXPECT_EQ(node->position(), Point(60, 0));
}

TEST_F(ActionTest, ACallbackStoppingAnotherNodesActionsSkipsThem) {
    Node* victim = makeNode();
    Node* killer = makeNode();
    // Added before the victim's move so that it is stepped first; in the other order the victim
    // would already have moved when it was stopped.
    killer->runAction(CallFunc::create([victim] { victim->stopAllActions(); }));
    victim->runAction(MoveBy::create(0.1s, Point(10, 0)));
    stepFrames(1);
    EXPECT_EQ(victim->position(), Point(0, 0));
    EXPECT_EQ(victim->numberOfRunningActions(), 0u);
}

TEST_F(ActionTest, ACallbackDestroyingAnotherNodeIsSafe) {
    bool destroyed = false;
    // The flag is set when the node is destroyed, so the test can tell without touching the dead
    // node.
    Node* victim = harness::Tracked<>::create(&destroyed);
    parent()->addChild(victim);
    Node* killer = makeNode();
    killer->runAction(CallFunc::create([victim] { victim->removeFromParent(); }));
    victim->runAction(MoveBy::create(0.1s, Point(10, 0)));
    victim->runAction(CallFunc::create([] { ADD_FAILURE() << "a removed node's action ran"; }));
    AutoreleasePool::drain(); // from here the parent and the action manager own the victim
    stepFrames(1);
    EXPECT_TRUE(destroyed);
    // More frames after the destruction, in which the manager must no longer step the victim's
    // actions.
    stepFrames(2);
}

TEST_F(ActionTest, RemovingEverythingFromACallbackIsSafe) {
    Node* node = makeNode();
    Node* other = makeNode();
    // The manager is emptied while it is stepping this very callback, with the other node's move
    // still to come in the same frame.
    node->runAction(CallFunc::create([this] { actions().removeAllActions(); }));
    other->runAction(MoveBy::create(1s, Point(10, 0)));
    stepFrames(1);
    EXPECT_EQ(actions().numberOfRunningActions(), 0u);
    EXPECT_EQ(other->position(), Point(0, 0));
}

} // namespace
} // namespace engine::testing
