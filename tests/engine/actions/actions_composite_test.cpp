/*
 * Checks actions built from other actions: sequences, spawns and repeats. The first tests run one
 * long sequence with very different frame lengths and compare the end states, since a sequence has
 * to pass unused time of a step on to its next part. Later tests cover how long composites last
 * and how often a repeat runs its part. The last group uses callbacks that remove the node or stop
 * its actions while the composite holding the callback is still being stepped.
 */
#include "engine/ActionsComposite.h"

#include <gmock/gmock.h>

#include <cmath>
#include <string>

#include "action_test.h"

namespace engine::testing {
namespace {

using namespace std::chrono_literals;
using ::testing::ElementsAre;

// Everything an action can change on a node, for comparing end states.
struct NodeState {
    Point position;
    float scaleX, scaleY, rotation;
    bool visible;
    std::uint8_t opacity;
    Rgb color;
};

NodeState stateOf(const Node* n) {
    return {n->position(), n->scaleX(), n->scaleY(), n->rotation(), n->isVisible(), n->opacity(), n->color()};
}

void expectSameState(const NodeState& a, const NodeState& b, const std::string& label) {
    // Positions may differ by rounding because relative moves add up over a different number of
    // steps; the other properties are compared exactly.
    EXPECT_NEAR(a.position.x, b.position.x, 1e-3f) << label;
    EXPECT_NEAR(a.position.y, b.position.y, 1e-3f) << label;
    EXPECT_EQ(a.scaleX, b.scaleX) << label;
    EXPECT_EQ(a.scaleY, b.scaleY) << label;
    EXPECT_EQ(a.rotation, b.rotation) << label;
    EXPECT_EQ(a.visible, b.visible) << label;
    EXPECT_EQ(a.opacity, b.opacity) << label;
    EXPECT_EQ(a.color, b.color) << label;
}

// --- Sequences hand on leftover time --------------------------------------------------------

// A chain that mixes every kind of part; `calls` records the callbacks in order.
Action* busySequence(std::vector<std::string>* calls) {
    // The parts last about 1.75 s together: 0.3 + 0.15 + 0.45 for the spawn, 3 × 0.15 for the
    // repeat, then 0.0001, 0.001 and 0.4. The tint and the long move are far shorter than a frame,
    // so a single step has to finish several parts.
    return Sequence::create({
        MoveBy::create(0.3s, Point(0, 40)),
        CallFunc::create([calls] { calls->push_back("moved"); }),
        DelayTime::create(0.15s),
        Spawn::create({ScaleTo::create(0.2s, 0.5f), FadeTo::create(0.45s, 100)}),
        Place::create(Point(7, 7)),
        Repeat::create(Sequence::create({RotateBy::create(0.1s, 15), MoveBy::create(0.05s, Point(1, 0))}), 3),
        Hide::create(),
        TintTo::create(0.0001s, 150, 150, 150),
        MoveTo::create(0.001s, Point(54564, 564564)),
        RotateTo::create(0.4s, 181),
        CallFunc::create([calls] { calls->push_back("done"); }),
    });
}

TEST_F(ActionTest, ASequenceEndsInTheSameStateHoweverTheFramesAreSliced) {
    // From 180 small steps down to one: advance cuts the 5 s frame to the 3 s asked for, so there
    // the entire sequence runs in a single step.
    const float frames[] = {1.0f / 60, 1.0f / 7, 0.5f, 5.0f};
    std::vector<NodeState> ends;
    for (float frame : frames) {
        std::vector<std::string> calls;
        Node* node = makeNode(Point(10, 10));
        node->runAction(busySequence(&calls));
        advance(3s, Seconds(frame));
        EXPECT_EQ(node->numberOfRunningActions(), 0u) << frame;
        // Each callback must run exactly once and in order, even when one step passes both.
        EXPECT_THAT(calls, ElementsAre("moved", "done")) << frame;
        ends.push_back(stateOf(node));
    }
    // Place and MoveTo set absolute positions, so nothing of the earlier relative moves remains;
    // likewise RotateTo replaces the 45 degrees gathered by the repeat.
    EXPECT_EQ(ends[0].position, Point(54564, 564564));
    EXPECT_EQ(ends[0].rotation, 181);
    EXPECT_FALSE(ends[0].visible);
    // The run at 1/60 s is checked against fixed values above and then serves as the reference for
    // the coarser ones.
    for (std::size_t i = 1; i < ends.size(); ++i)
        expectSameState(ends[0], ends[i], std::to_string(frames[i]));
}

TEST_F(ActionTest, ASequencePassesTheRestOfAStepToTheNextPart) {
    Node* node = makeNode();
    node->runAction(
        Sequence::create({MoveBy::create(0.1s, Point(0, 10)), MoveBy::create(0.1s, Point(0, 20))}));
    // The first move uses 0.1 s and adds 10; the remaining 0.05 s is half of the second move and
    // adds another 10. If the rest were dropped, y would stop at 10.
    director().step(0.15s);
    EXPECT_NEAR(node->position().y, 20, 1e-3f);
}

TEST_F(ActionTest, ASequenceLastsAsLongAsItsPartsTogether) {
    Sequence* sequence =
        Sequence::create({DelayTime::create(0.25s), CallFunc::create([] {}), MoveBy::create(0.5s, Point())});
    EXPECT_FLOAT_EQ(sequence->duration().count(), 0.75f);
    Node* node = makeNode();
    node->runAction(sequence);
    // The callback adds no time, so 0.75 s is 45 frames, and the sequence must still run after 44.
    stepFrames(44);
    EXPECT_EQ(node->numberOfRunningActions(), 1u);
    stepFrames(1);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

TEST_F(ActionTest, CompositesCopyTheirPartsSoOnePartCanBeSharedAndNullsAreLeftOut) {
    FiniteTimeAction* move = MoveBy::create(0.2s, Point(5, 0));
    Node* a = makeNode();
    Node* b = makeNode();
    // The same action object appears twice here and twice in the spawn below. That works only if
    // every place gets its own copy, as each run keeps its own progress.
    a->runAction(Sequence::create({move, nullptr, move}));
    b->runAction(Spawn::create({move, move}));
    advance(0.5s);
    EXPECT_EQ(a->position(), Point(10, 0));
    // Both copies move the node during the same 0.2 s. Their steps add up to 10, so a relative
    // move must add to the current position instead of setting start plus offset.
    EXPECT_NEAR(b->position().x, 10, 1e-3f);
    EXPECT_TRUE(logs().contains("null action"));
}

// --- Spawn ----------------------------------------------------------------------------------

TEST_F(ActionTest, ASpawnRunsItsPartsTogetherAndLastsAsLongAsTheLongest) {
    Spawn* spawn =
        Spawn::create({MoveBy::create(0.2s, Point(0, -200)), DelayTime::create(0.5s), FadeOut::create(0.3s)});
    EXPECT_FLOAT_EQ(spawn->duration().count(), 0.5f);
    Node* node = makeNode();
    node->runAction(spawn);
    // 18 frames are 0.3 s: the 0.2 s move is over and the node must stay at its end while the
    // other parts go on.
    stepFrames(18);
    EXPECT_EQ(node->position(), Point(0, -200));
    EXPECT_LT(node->opacity(), 255);
    // Frame 29 is one short of the 0.5 s delay, which alone keeps the spawn running after the fade
    // has ended.
    stepFrames(11);
    EXPECT_EQ(node->opacity(), 0);
    EXPECT_EQ(node->numberOfRunningActions(), 1u);
    stepFrames(1);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

// --- Repeats --------------------------------------------------------------------------------

struct RepeatCase {
    friend void PrintTo(const RepeatCase& c, std::ostream* os) { *os << c.name; }
    const char* name;
    unsigned times;
    float partSeconds;
    float frame;
};

class RepeatTest : public ActionTest, public ::testing::WithParamInterface<RepeatCase> {};

TEST_P(RepeatTest, RunsThePartExactlyThatManyTimes) {
    const RepeatCase& c = GetParam();
    int calls = 0;
    Node* node = makeNode();
    // The callback comes first in the part, so it counts runs as they start; one run too many
    // would show at once, even if it never finished.
    node->runAction(Repeat::create(Sequence::create({CallFunc::create([&calls] { ++calls; }),
                                                     DelayTime::create(Seconds(c.partSeconds))}),
                                   c.times));
    // Half a second more than the repeat needs, to give a surplus run time to appear.
    advance(Seconds(c.partSeconds * float(c.times) + 0.5f), Seconds(c.frame));
    EXPECT_EQ(calls, int(c.times));
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

// In severalPerFrame a step of 1/7 s is longer than all 12 runs of 0.01 s, so one step has to
// complete them all. The cases with no repetitions and with a part of no duration must end too.
INSTANTIATE_TEST_SUITE_P(Counts, RepeatTest,
                         ::testing::Values(RepeatCase{"never", 0, 0.1f, 1.0f / 60},
                                           RepeatCase{"once", 1, 0.1f, 1.0f / 60},
                                           RepeatCase{"threeTimes", 3, 0.1f, 1.0f / 60},
                                           RepeatCase{"severalPerFrame", 12, 0.01f, 1.0f / 7},
                                           RepeatCase{"instantPart", 5, 0.0f, 1.0f / 60}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ActionTest, ARepeatOfOneAndAHalfBillionBehavesAsForever) {
    Node* node = makeNode();
    // One pulse lasts 1 s, so the total is about 1.4 billion seconds; the checks below show that a
    // single pulse is still timed finely within it.
    Repeat* pulse = Repeat::create(Sequence::create({ScaleTo::create(0.5s, 0.9f), ScaleTo::create(0.5s, 1)}),
                                   1410065408u);
    EXPECT_GT(pulse->duration().count(), 1e9f);
    node->runAction(
        Sequence::create({DelayTime::create(0.5s), EaseBackOut::create(ScaleTo::create(0.5s, 1)), pulse}));
    // The pulses start after 1 s, so 599.5 s of them have passed: 599 whole pulses and the first
    // half of the next, where the scale reaches 0.9. Steps of 0.25 s are exact in binary and add
    // no rounding of their own.
    advance(600.5s, 0.25s); // ten minutes in, at the bottom of a pulse
    EXPECT_EQ(node->numberOfRunningActions(), 1u);
    EXPECT_NEAR(node->scaleX(), 0.9f, 1e-4f);
    // A quarter second further is halfway back from 0.9 to 1, hence 0.95.
    advance(0.25s, 0.25s);
    EXPECT_NEAR(node->scaleX(), 0.95f, 1e-4f);
}

TEST_F(ActionTest, RepeatForeverRestartsThePartFromWhereTheNodeIs) {
    Node* node = makeNode();
    auto* forever = RepeatForever::create(MoveBy::create(0.1s, Point(1, 0)));
    node->runAction(forever);
    advance(1s);
    // Ten runs of one unit each. If every run began from the first starting point, x would never
    // pass 1.
    EXPECT_NEAR(node->position().x, 10, 1e-3f);
    EXPECT_EQ(forever->completedRuns(), 10u);
    EXPECT_FALSE(forever->isDone());
    EXPECT_EQ(node->numberOfRunningActions(), 1u);
}

// A part without duration uses up none of the step's time, so repeating until the time is spent
// would never end; one run per step is the rule instead.
TEST_F(ActionTest, RepeatForeverOfAnInstantPartRunsItOncePerStep) {
    int calls = 0;
    Node* node = makeNode();
    node->runAction(RepeatForever::create(CallFunc::create([&calls] { ++calls; })));
    stepFrames(5);
    EXPECT_EQ(calls, 5);
}

// --- Callbacks that change the node ---------------------------------------------------------

TEST_F(ActionTest, ACallbackThatRemovesItsNodeEndsTheSequenceSafely) {
    bool destroyed = false;
    Node* node = harness::Tracked<>::create(&destroyed);
    parent()->addChild(node);
    // The callback removes the node in the middle of its own sequence, so the sequence must notice
    // that it was stopped before it starts the next part.
    node->runAction(Sequence::create({
        MoveBy::create(0.1s, Point(5, 0)),
        CallFuncN::create([](Node* self) { self->removeFromParent(); }),
        CallFunc::create([] { ADD_FAILURE() << "ran after its node was removed"; }),
    }));
    // Gives up the pool's references, so that removal from the parent can really destroy the node
    // and set the flag.
    AutoreleasePool::drain();
    advance(0.5s);
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(parent()->childCount(), 0u);
}

TEST_F(ActionTest, RemoveSelfWithCleanupEndsTheSequenceAndWithoutItGoesOn) {
    int after = 0;
    Node* cleaned = makeNode();
    Node* kept = makeNode();
    // Removal from the parent would otherwise let the nodes be destroyed before the checks below
    // read them; the releases at the end balance this.
    cleaned->retain();
    kept->retain();
    // Builds a new sequence per node, with all of them adding to the same counter.
    auto chain = [&after](bool cleanup) {
        return Sequence::create(
            {DelayTime::create(0.1s), RemoveSelf::create(cleanup), CallFunc::create([&after] { ++after; })});
    };
    cleaned->runAction(chain(true));
    kept->runAction(chain(false));
    advance(0.5s);
    EXPECT_EQ(cleaned->parent(), nullptr);
    EXPECT_EQ(kept->parent(), nullptr);
    EXPECT_EQ(after, 1) << "only the node removed without clean-up goes on";
    cleaned->release();
    kept->release();
}

TEST_F(ActionTest, ACallbackThatStopsItsNodesActionsStopsTheRestOfTheSequence) {
    Node* node = makeNode();
    // A second action on the same node, to show that the callback stops the others as well as its
    // own sequence.
    node->runAction(RepeatForever::create(RotateBy::create(1s, 90)));
    node->runAction(Sequence::create({
        DelayTime::create(0.1s),
        CallFuncN::create([](Node* self) { self->stopAllActions(); }),
        Place::create(Point(99, 99)),
    }));
    advance(0.5s);
    EXPECT_EQ(node->position(), Point(0, 0));
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
    // Compared again after another 0.5 s, in which a rotation still running would have turned the
    // node by 45 degrees.
    const float rotation = node->rotation();
    advance(0.5s);
    EXPECT_EQ(node->rotation(), rotation);
}

TEST_F(ActionTest, ACallbackInsideARepeatThatStopsItEndsTheRepeat) {
    int calls = 0;
    Node* node = makeNode();
    node->runAction(Repeat::create(CallFuncN::create([&calls](Node* self) {
                                       // Stops the repeat from inside its second run of ten; the
                                       // three frames below leave time for a third call, which
                                       // must not come.
                                       if (++calls == 2) self->stopAllActions();
                                   }),
                                   10));
    stepFrames(3);
    EXPECT_EQ(calls, 2);
}

TEST_F(ActionTest, ACallbackWithAValueGetsTheNodeAndTheValue) {
    int value = 41;
    Node* seen = nullptr;
    Node* node = makeNode();
    node->runAction(CallFuncND::create(
        [&seen](Node* self, void* data) {
            seen = self;
            // The pointer is handed through as given, so the callback changes the test's own
            // variable, from 41 to 42.
            ++*static_cast<int*>(data);
        },
        &value));
    stepFrames(1);
    EXPECT_EQ(seen, node);
    EXPECT_EQ(value, 42);
}

} // namespace
} // namespace engine::testing
