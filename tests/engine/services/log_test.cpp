/*
 * Logs through both calls while captures are alive, then checks the recorded lines, the counting
 * filters and logging from several threads. Captures nest: a line reaches each one alive when it
 * is logged.
 */
#include "engine/Log.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace engine {
namespace {

TEST(LogTest, CapturesRecordBothLogsAndNest) {
    LogCapture outer;
    log("value of var_done_btn is =%d", 7);
    {
        LogCapture inner;
        androidLog(LogPriority::Error, "assert", "%s function:%s line:%d", "Classes/x", "Initialize", 12);
        ASSERT_EQ(inner.lines().size(), 1u);
        EXPECT_TRUE(inner.lines()[0].android);
        EXPECT_EQ(inner.lines()[0].tag, "assert");
        EXPECT_EQ(inner.lines()[0].text, "Classes/x function:Initialize line:12");
    }
    // The outer capture holds its own line and the one logged while the inner capture was alive,
    // in that order.
    ASSERT_EQ(outer.lines().size(), 2u);
    EXPECT_EQ(outer.lines()[0].text, "value of var_done_btn is =7");
    EXPECT_FALSE(outer.lines()[0].android);
    EXPECT_EQ(outer.count("var_done_btn"), 1u);
    EXPECT_EQ(outer.count(LogPriority::Error, "assert", "line:12"), 1u);
    // Without a text argument, priority and tag alone decide; both must match.
    EXPECT_EQ(outer.count(LogPriority::Error, "assert"), 1u);
    EXPECT_EQ(outer.count(LogPriority::Debug, "assert"), 0u);
    EXPECT_EQ(outer.count(LogPriority::Error, "main"), 0u);
    outer.clear();
    EXPECT_TRUE(outer.lines().empty());
}

TEST(LogTest, LinesFromManyThreadsAreAllKept) {
    LogCapture capture;
    std::vector<std::thread> writers;
    for (int t = 0; t < 4; ++t)
        writers.emplace_back([t] {
            for (int i = 0; i < 100; ++i)
                androidLog(LogPriority::Debug, "main", "thread %d line %d", t, i);
        });
    // The writers must be finished before counting: four threads with 100 lines each make 400.
    for (std::thread& writer : writers)
        writer.join();
    EXPECT_EQ(capture.count(LogPriority::Debug, "main", "thread"), 400u);
}

} // namespace
} // namespace engine
