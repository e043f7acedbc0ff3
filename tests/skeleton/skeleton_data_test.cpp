/*
 * Checks how timelines answer for a given moment: curve timelines with linear, stepped and Bézier
 * keys, and timelines that switch attachments. Keys are built by hand, so no JSON is involved.
 */
#include "skeleton/SkeletonData.h"

#include <gtest/gtest.h>

#include <cmath>

namespace skeleton {
namespace {

CurveTimeline oneChannel(std::vector<std::pair<float, float>> keys, CurveType curve = CurveType::Linear) {
    CurveTimeline timeline;
    for (auto [time, value] : keys) {
        CurveKey key;
        key.timeSeconds = time;
        key.values[0] = value;
        key.curve = curve;
        timeline.keys.push_back(key);
    }
    return timeline;
}

// Expects a value to exist, so it may only be asked for times at or after the first key.
float at(const CurveTimeline& timeline, float time) {
    std::array<float, kMaxCurveChannels> v{};
    EXPECT_TRUE(timeline.valuesAt(time, v)) << time;
    return v[0];
}

TEST(CurveTimelineTest, LeavesThePropertyAloneBeforeTheFirstKeyAndHoldsTheLast) {
    CurveTimeline timeline = oneChannel({{0.5f, 10}, {1.5f, 30}});
    std::array<float, kMaxCurveChannels> v{};
    EXPECT_FALSE(timeline.valuesAt(0.49f, v));
    EXPECT_FALSE(CurveTimeline{}.valuesAt(1, v));
    EXPECT_EQ(at(timeline, 0.5f), 10);
    EXPECT_EQ(at(timeline, 1.0f), 20);
    EXPECT_EQ(at(timeline, 1.5f), 30);
    EXPECT_EQ(at(timeline, 99.0f), 30);
}

TEST(CurveTimelineTest, SteppedHoldsUntilTheNextKeyAndEqualTimesJump) {
    CurveTimeline stepped = oneChannel({{0, 1}, {1, 2}, {2, 3}}, CurveType::Stepped);
    EXPECT_EQ(at(stepped, 0.999f), 1);
    EXPECT_EQ(at(stepped, 1.0f), 2);
    EXPECT_EQ(at(stepped, 1.5f), 2);
    // Two keys share time 1. Up to it the value heads for the first, so 0.5 s gives 2.5; at
    // exactly 1 the later key wins with 50, and from there it runs towards 60, giving 55 at 1.5 s.
    CurveTimeline jump = oneChannel({{0, 0}, {1, 5}, {1, 50}, {2, 60}});
    EXPECT_EQ(at(jump, 0.5f), 2.5f);
    EXPECT_EQ(at(jump, 1.0f), 50);
    EXPECT_EQ(at(jump, 1.5f), 55);
}

TEST(CurveTimelineTest, BezierFollowsTheCubicThroughItsHandles) {
    // Handles at a third and two thirds of the time make time linear in the curve
    // parameter s, so the value is the plain cubic: here 8 s^3 over 0..2 s.
    CurveTimeline timeline = oneChannel({{0, 0}, {2, 8}}, CurveType::Bezier);
    // Handles are absolute times and values, not fractions of the span. With values 0, 0, 0, 8,
    // halfway (1 s) gives 8 * 0.125 = 1.
    timeline.keys[0].bezier[0] = {2.0f / 3, 0, 4.0f / 3, 0};
    for (float s : {0.0f, 0.1f, 0.25f, 0.5f, 0.8f, 0.999f})
        EXPECT_NEAR(at(timeline, 2 * s), 8 * s * s * s, 1e-4) << s;
    EXPECT_EQ(at(timeline, 2), 8);
}

TEST(AttachmentTimelineTest, ShowsTheLatestKeyedAttachment) {
    AttachmentTimeline timeline;
    timeline.keys = {{0.5f, 3}, {1.0f, -1}};
    // Starts at a value no key holds, so that a write before the first key would be noticed. A
    // keyed -1 is still reported as true, unlike having no key yet.
    int attachment = 7;
    EXPECT_FALSE(timeline.attachmentAt(0.25f, attachment));
    EXPECT_EQ(attachment, 7);
    EXPECT_TRUE(timeline.attachmentAt(0.75f, attachment));
    EXPECT_EQ(attachment, 3);
    EXPECT_TRUE(timeline.attachmentAt(5, attachment));
    EXPECT_EQ(attachment, -1);
}

} // namespace
} // namespace skeleton
