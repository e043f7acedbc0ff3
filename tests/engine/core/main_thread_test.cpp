/*
 * Checks how work is handed to the main thread and when it runs. perform runs its work at once
 * when the caller is on the main thread and otherwise queues it, while post queues even there. The
 * queue has a bound and is emptied at the start of a frame, in order of arrival, and resetting the
 * director clears it. The main thread is the one that last made or stepped the director.
 */
#include "engine/MainThread.h"

#include "engine/Director.h"
#include "engine/Node.h"
#include "harness/EngineTest.h"

#include <thread>
#include <vector>

namespace engine {
namespace {

using harness::EngineTest;

// The fixture makes a fresh director on the test's thread, which is then the main thread.
class MainThreadTest : public EngineTest {};

TEST_F(MainThreadTest, TheThreadThatMadeTheDirectorActsAtOnce) {
    EXPECT_TRUE(MainThread::isCurrent());
    int runs = 0;
    MainThread::perform([&] { ++runs; });
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(MainThread::pendingCount(), 0u);
}

TEST_F(MainThreadTest, WorkFromAnotherThreadWaitsForTheStartOfTheNextFrame) {
    std::vector<int> order;
    bool otherIsMain = true;
    std::thread other([&] {
        otherIsMain = MainThread::isCurrent();
        MainThread::perform([&] { order.push_back(1); });
        MainThread::perform([&] { order.push_back(2); });
    });
    // The join makes the other thread's writes visible here, so the plain vector and flag need no
    // lock.
    other.join();
    EXPECT_FALSE(otherIsMain);
    EXPECT_TRUE(order.empty());
    EXPECT_EQ(MainThread::pendingCount(), 2u);
    stepFrames(1);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    EXPECT_EQ(MainThread::pendingCount(), 0u);
}

// With a bound of N, one band item and N - 1 plain ones fill the queue, so the next plain item is
// dropped. The second band item needs no new place: it removes the waiting one and goes to the
// end, which is why -2 comes last and -1 does not run.
TEST_F(MainThreadTest, AtMostTheBoundWaitsAndTheLatestOfAKindTakesTheOldersPlace) {
    std::vector<int> order;
    std::vector<MainThread::Handoff> handoffs;
    std::thread other([&] {
        handoffs.push_back(MainThread::post([&] { order.push_back(-1); }, "band"));
        // i is copied because the loop variable is gone when the work runs.
        for (std::size_t i = 1; i < MainThread::kMaxPending; ++i)
            handoffs.push_back(MainThread::post([&, i] { order.push_back(int(i)); }));
        handoffs.push_back(MainThread::post([&] { order.push_back(1000); }));
        handoffs.push_back(MainThread::post([&] { order.push_back(-2); }, "band"));
    });
    other.join();
    using Handoff = MainThread::Handoff;
    ASSERT_EQ(handoffs.size(), MainThread::kMaxPending + 2);
    EXPECT_EQ(handoffs.front(), Handoff::queued);
    EXPECT_EQ(handoffs[MainThread::kMaxPending - 1], Handoff::queued);
    EXPECT_EQ(handoffs[MainThread::kMaxPending], Handoff::dropped);
    EXPECT_EQ(handoffs.back(), Handoff::replaced);
    EXPECT_EQ(MainThread::pendingCount(), MainThread::kMaxPending);
    stepFrames(1);
    std::vector<int> expected;
    for (std::size_t i = 1; i < MainThread::kMaxPending; ++i)
        expected.push_back(int(i));
    expected.push_back(-2);
    EXPECT_EQ(order, expected);
}

TEST_F(MainThreadTest, PendingWorkRunsBeforeTheFramesTimersAndEvenWhilePaused) {
    std::vector<const char*> order;
    director().scheduler().schedule([&](Seconds) { order.push_back("timer"); }, Node::create(), Seconds(0), 0,
                                    Seconds(0), false, "timer");
    MainThread::post([&] { order.push_back("posted"); });
    stepFrames(1);
    EXPECT_EQ(order, (std::vector<const char*>{"posted", "timer"}));

    director().pause();
    int runs = 0;
    MainThread::post([&] { ++runs; });
    stepFrames(1);
    EXPECT_EQ(runs, 1);
}

TEST_F(MainThreadTest, WorkPostedByPendingWorkWaitsOneMoreFrame) {
    int inner = 0;
    // A frame runs only the work that was waiting when it began, so work that posts itself again
    // cannot hold up a frame.
    MainThread::post([&] { MainThread::post([&] { ++inner; }); });
    stepFrames(1);
    EXPECT_EQ(inner, 0);
    EXPECT_EQ(MainThread::pendingCount(), 1u);
    stepFrames(1);
    EXPECT_EQ(inner, 1);
}

TEST_F(MainThreadTest, ADirectorResetDropsWorkOfTheOldGame) {
    int runs = 0;
    MainThread::post([&] { ++runs; });
    Director::reset();
    EXPECT_EQ(MainThread::pendingCount(), 0u);
    director().step(harness::kFrame);
    EXPECT_EQ(runs, 0);
}

TEST_F(MainThreadTest, TheThreadThatStepsTheDirectorBecomesTheMainThread) {
    // Stepping moves the role to the driver thread, so perform below queues until this thread
    // steps and takes the role back.
    std::thread driver([&] { director().step(harness::kFrame); });
    driver.join();
    EXPECT_FALSE(MainThread::isCurrent());
    int runs = 0;
    MainThread::perform([&] { ++runs; });
    EXPECT_EQ(runs, 0);
    stepFrames(1);
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(MainThread::isCurrent());
}

} // namespace
} // namespace engine
