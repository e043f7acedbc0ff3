/*
 * Checks the engine's random sources in both modes: values played back from a script, and real
 * draws that a seed makes repeatable. The sources are static state shared by the tests, so the
 * fixture resets them after each one and a script left in place cannot feed the next.
 */
#include "engine/Random.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace engine {
namespace {

class RandomTest : public ::testing::Test {
  protected:
    void TearDown() override { Random::reset(); }
};

TEST_F(RandomTest, ScriptedSequencesRepeatAndRandSharesTheLrand48Stream) {
    Random::scriptLrand48({5, 0x7fffffffL, 0});
    Random::scriptArc4random({0xffffffffu, 7u});
    EXPECT_EQ(Random::lrand48(), 5);
    // rand() takes the second scripted value and the next lrand48() the third, so both move one
    // cursor; the fourth draw wraps round to 5.
    EXPECT_EQ(Random::rand(), 0x7fffffff);
    EXPECT_EQ(Random::lrand48(), 0);
    EXPECT_EQ(Random::rand(), 5);
    EXPECT_EQ(Random::arc4random(), 0xffffffffu);
    EXPECT_EQ(Random::arc4random(), 7u);
    EXPECT_EQ(Random::arc4random(), 0xffffffffu);
}

TEST_F(RandomTest, ScriptingAgainStartsFromTheFirstValue) {
    Random::scriptArc4random({1u, 2u, 3u});
    Random::arc4random();
    // One of three values has been used, yet the new script must begin at 9, not at its second
    // value, 8.
    Random::scriptArc4random({9u, 8u});
    EXPECT_EQ(Random::arc4random(), 9u);
}

TEST_F(RandomTest, RealSourcesStayInRangeAfterReset) {
    Random::scriptLrand48({1});
    Random::scriptArc4random({1u});
    Random::reset();
    bool lrandVaries = false, arcVaries = false;
    long firstLrand = Random::lrand48();
    std::uint32_t firstArc = Random::arc4random();
    for (int i = 0; i < 64; ++i) {
        long value = Random::lrand48();
        EXPECT_GE(value, 0);
        EXPECT_LE(value, 0x7fffffffL);
        // One differing draw out of 64 is enough, so an occasional repeat does no harm.
        lrandVaries = lrandVaries || value != firstLrand;
        arcVaries = arcVaries || Random::arc4random() != firstArc;
    }
    EXPECT_TRUE(lrandVaries);
    EXPECT_TRUE(arcVaries);
}

TEST_F(RandomTest, ASeedStartsBothSourcesOverAndAScriptStillWins) {
    // Packs an lrand48 draw above an arc4random draw, so one comparison covers both sources.
    auto draw = [] {
        std::vector<std::uint64_t> values;
        for (int i = 0; i < 8; ++i)
            values.push_back(std::uint64_t(Random::lrand48()) << 32 | Random::arc4random());
        return values;
    };
    Random::seed(7);
    std::vector<std::uint64_t> first = draw();
    Random::seed(7);
    EXPECT_EQ(draw(), first);
    Random::seed(8);
    EXPECT_NE(draw(), first);
    Random::scriptArc4random({3u});
    EXPECT_EQ(Random::arc4random(), 3u);
}

} // namespace
} // namespace engine
