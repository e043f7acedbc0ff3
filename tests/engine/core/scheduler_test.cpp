/*
 * Drives node timers and per-frame updates through the running director and checks on which frames
 * they fire. `step(duration)` and `stepFrames(n)` advance in ordinary frames of 1/60 s, while
 * `director().step(duration)` runs one single frame of that length, which is how the catch-up
 * cases are made. Callbacks record into `firedAt` or into locals captured by reference, and the
 * assertions read those afterwards. Several tests leave a node held by its timers alone, so
 * cancelling the last one can destroy it.
 */
#include "engine/Scheduler.h"

#include "engine/Node.h"
#include "harness/EngineTest.h"
#include "harness/Tracked.h"

#include <gmock/gmock.h>

#include <cmath>

namespace engine {
namespace {

using namespace std::chrono_literals;
using harness::EngineTest;
using ::testing::ElementsAre;

// A node that counts its per-frame updates and says when it is destroyed.
class Tracked : public harness::Tracked<Node> {
  public:
    // `destroyed` must outlive the node, because the destruction is reported through it. As with
    // other nodes, the caller gets a borrowed pointer.
    static Tracked* create(bool* destroyed) {
        auto* node = new Tracked(destroyed);
        node->autorelease();
        return node;
    }
    void update(Seconds) override { ++updates; }
    int updates = 0;

  private:
    using harness::Tracked<Node>::Tracked;
};

class SchedulerTest : public EngineTest {
  protected:
    // The frame numbers (1-based) at which a timer fired.
    std::vector<int> firedAt;
    // `frameCount()` does not yet include the frame in progress when a callback runs, so the first
    // frame reads 0 there and the 1 makes it frame 1.
    int frame() const { return int(director().frameCount()) + 1; }
    // Keeps `node` alive for the test (a node only a timer holds goes with its last timer).
    template <class T> T* kept(T* node) {
        m_kept.emplace_back(node);
        return node;
    }
    void TearDown() override {
        // Drops the kept nodes while the base fixture is still up; left to the member's
        // destructor, they would outlive its teardown.
        m_kept.clear();
        EngineTest::TearDown();
    }
    std::vector<RefPtr<Node>> m_kept;
    // The callback captures the fixture, so it may only run while the test object exists.
    Scheduler::Callback recorder() {
        return [this](Seconds) { firedAt.push_back(frame()); };
    }
};

// `repeat` counts the calls after the first one: 2 gives three calls, 0 gives one.
struct TimerCase {
    const char* name;
    float interval, delay;
    unsigned repeat;
    std::vector<int> frames; // within the first 40 frames
};

class TimerScheduleTest : public SchedulerTest, public ::testing::WithParamInterface<TimerCase> {};

// The first call comes at delay + interval, the later ones an interval apart. For "delayed" that
// is 5 + 10 = frame 15, then 15 + 10 = frame 25, where its single repeat ends it.
TEST_P(TimerScheduleTest, FiresAfterDelayPlusIntervalThenEveryInterval) {
    const TimerCase& c = GetParam();
    Node* node = kept(Node::create());
    node->schedule(recorder(), Seconds(c.interval), c.repeat, Seconds(c.delay), "t");
    stepFrames(40);
    EXPECT_EQ(firedAt, c.frames) << c.name;
}

// An interval of 0 means every frame, so two repeats fill frames 1, 2 and 3. With a delay of 12
// frames and no repeat, the one call falls on frame 12.
INSTANTIATE_TEST_SUITE_P(
    Cases, TimerScheduleTest,
    ::testing::Values(TimerCase{"every10frames", 10.0f / 60, 0, Scheduler::kRepeatForever, {10, 20, 30, 40}},
                      TimerCase{"twoRepeats", 10.0f / 60, 0, 2, {10, 20, 30}},
                      TimerCase{"delayed", 10.0f / 60, 5.0f / 60, 1, {15, 25}},
                      TimerCase{"everyFrameThreeTimes", 0, 0, 2, {1, 2, 3}},
                      TimerCase{"onceAfterDelay", 0, 12.0f / 60, 0, {12}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SchedulerTest, ScheduleOnceFiresOnceAfterItsDelay) {
    Node* node = kept(Node::create());
    node->scheduleOnce(recorder(), 3s, "once");
    // 2.99 s is 179.4 frames and is rounded up to 180, which is exactly 3 s, so the timer has
    // already fired here.
    EXPECT_EQ(step(2.99s), 180);
    EXPECT_THAT(firedAt, ElementsAre(180));
    step(5s);
    EXPECT_EQ(firedAt.size(), 1u);
    EXPECT_FALSE(node->isScheduled("once"));
}

TEST_F(SchedulerTest, ALongFrameCatchesUpOnMissedIntervals) {
    Node* node = kept(Node::create());
    int calls = 0;
    node->schedule([&](Seconds) { ++calls; }, 0.1s, "t");
    // One frame of 0.35 s holds three whole intervals of 0.1 s, so the callback runs three times
    // within it; the remaining 0.05 s is not enough for a fourth.
    director().step(0.35s);
    EXPECT_EQ(calls, 3);
}

TEST_F(SchedulerTest, ATimerCancellingItselfNeverFiresAgain) {
    Node* node = Node::create();
    int calls = 0;
    node->schedule(
        [&](Seconds) {
            // The cancel has to stop the catch-up loop at once. It may also drop the last
            // reference to the node, so nothing touches `node` after it.
            if (++calls == 2) node->unschedule("self");
        },
        0.1s, "self");
    director().step(1s); // ten intervals in one frame: stops at the cancel
    step(1s);
    EXPECT_EQ(calls, 2);
}

TEST_F(SchedulerTest, ATimerCancellingOthersInItsCallbackStopsThemInTheSameFrame) {
    Node* a = kept(Node::create());
    Node* b = kept(Node::create());
    std::vector<std::string> calls;
    // "a" is scheduled first and so fires first among three timers due in the same frame. Its
    // later calls cancel keys that are already gone, which must do no harm.
    a->schedule(
        [&](Seconds) {
            calls.push_back("a");
            b->unschedule("b");
            a->unschedule("a2");
        },
        0.5s, "a");
    a->schedule([&](Seconds) { calls.push_back("a2"); }, 0.5s, "a2");
    b->schedule([&](Seconds) { calls.push_back("b"); }, 0.5s, "b");
    // Two seconds hold four intervals of 0.5 s, hence four calls of "a" and none of the others.
    step(2s);
    EXPECT_THAT(calls, ElementsAre("a", "a", "a", "a"));
}

TEST_F(SchedulerTest, TimersScheduledInACallbackStartCountingNextFrame) {
    Node* node = Node::create();
    node->scheduleOnce(
        [&](Seconds) {
            firedAt.push_back(frame());
            node->scheduleOnce(recorder(), 0s, "second");
            node->scheduleOnce(recorder(), 0s, "first"); // same key as the running one: a new timer
        },
        0s, "first");
    // Frame 1 runs the outer callback and frame 2 both new timers. The spare frames would show a
    // timer that fired again.
    stepFrames(5);
    EXPECT_THAT(firedAt, ElementsAre(1, 2, 2));
}

TEST_F(SchedulerTest, SchedulingAKeyAgainReplacesTheTimerAndStartsAfresh) {
    Node* node = Node::create();
    node->scheduleOnce(recorder(), 1s, "k");
    step(0.5s);
    // The half second already counted is thrown away: 30 frames have passed and the new timer
    // needs 60 more, so it fires at 90, not at 60.
    node->scheduleOnce(recorder(), 1s, "k");
    step(3s);
    EXPECT_THAT(firedAt, ElementsAre(90));
}

TEST_F(SchedulerTest, TimersFireInSchedulingOrderThenUpdates) {
    bool gone = false;
    Tracked* node = Tracked::create(&gone);
    std::vector<std::string> order;
    Node* other = Node::create();
    // Asked for before any timer, yet the update still runs after them: the first frame's timer
    // reads 0 updates, the second frame's reads 1.
    node->scheduleUpdate();
    other->schedule([&](Seconds) { order.push_back("other"); }, 0s, "x");
    node->schedule(
        [&](Seconds) {
            order.push_back("node");
            order.push_back("updates=" + std::to_string(node->updates));
        },
        0s, "y");
    stepFrames(2);
    EXPECT_THAT(order, ElementsAre("other", "node", "updates=0", "other", "node", "updates=1"));
    EXPECT_EQ(node->updates, 2);
    node->unscheduleAllCallbacks(); // before `gone` leaves scope
    EXPECT_TRUE(gone);
}

TEST_F(SchedulerTest, PausingKeepsProgressAndResumingContinues) {
    Node* node = Node::create();
    node->schedule(recorder(), 1s, "t");
    step(0.5s);
    node->pause();
    step(5s);
    EXPECT_TRUE(firedAt.empty());
    node->resume();
    // 30 frames before the pause and 30 after it make up the second. The 300 paused frames count
    // only in the frame number, giving 360.
    step(0.5s);
    EXPECT_THAT(firedAt, ElementsAre(360));
    // Timers scheduled on a paused node wait too.
    node->pause();
    node->scheduleOnce(recorder(), 0s, "late");
    step(1s);
    EXPECT_EQ(firedAt.size(), 1u);
}

TEST_F(SchedulerTest, CancellingAllOfANodesCallbacksLeavesItsChildrenTheirs) {
    Node* parent = kept(Node::create());
    Node* child = Node::create();
    parent->addChild(child);
    parent->schedule([](Seconds) {}, 1s, "p");
    parent->scheduleUpdate();
    child->schedule(recorder(), 1s, "c");
    parent->unscheduleAllCallbacks();
    // Read before stepping, so the parent's timer must be gone at once and not merely be skipped
    // later. The child's own timer still fires after its second.
    EXPECT_EQ(director().scheduler().timerCount(parent), 0u);
    step(1s);
    EXPECT_EQ(firedAt.size(), 1u);
}

TEST_F(SchedulerTest, ScheduledTargetsStayAliveUntilCancelled) {
    bool gone = false;
    Tracked* node = Tracked::create(&gone);
    int calls = 0;
    node->schedule(
        [&](Seconds) {
            if (++calls == 3) node->unscheduleAllCallbacks();
        },
        0s, "t");
    // Calls 1 and 2. The third frame makes the call that cancels everything, and by the end of the
    // fourth the node must be destroyed.
    stepFrames(2);
    EXPECT_FALSE(gone); // only the scheduler holds it now
    stepFrames(2);
    EXPECT_TRUE(gone);
    EXPECT_EQ(calls, 3);
}

TEST_F(SchedulerTest, TheCallbackIsToldTheTimeSinceItsLastCall) {
    Node* node = Node::create();
    std::vector<float> seen;
    // The first call is told delay plus interval, 0.25 + 0.5 = 0.75 s, and the second the interval
    // alone.
    node->schedule([&](Seconds dt) { seen.push_back(dt.count()); }, 0.5s, 1, 0.25s, "t");
    step(2s);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_NEAR(seen[0], 0.75f, 1e-4);
    EXPECT_NEAR(seen[1], 0.5f, 1e-4);
}

} // namespace
} // namespace engine
