#include "skeleton/Skeleton.h"

#include "fixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

namespace skeleton {
namespace {

using testing::chainData;
using testing::chainJson;

constexpr float kTolerance = 1e-3f;

// Poses `skeleton` at `time` into the animation playing on track 0.
void poseAt(Skeleton& skeleton, const char* animation, float time, bool loop = false) {
    ASSERT_TRUE(skeleton.setAnimation(0, animation, loop));
    skeleton.update(time);
    skeleton.apply();
    skeleton.updateWorldTransforms();
}

// Where the chain's lower bone must be when the upper one has turned `degrees` and the
// lower one sits `along` out along it.
engine::Point chainTip(float degrees, float along) {
    double r = degrees * std::numbers::pi / 180;
    return {static_cast<float>(along * std::cos(r)), static_cast<float>(along * std::sin(r))};
}

void expectNear(engine::Point actual, engine::Point expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, kTolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, kTolerance) << what;
}

TEST(SkeletonTest, TwoBoneChainFollowsRotateAndTranslateKeys) {
    // 1/3 and 2/3 time handles with both value handles at the start make the eased part
    // (value - start) / range = s^3 of the time fraction s.
    const std::string bezier3 = R"("curve": [0.3333333, 0, 0.6666667, 0])";
    const std::string bezier38 = R"("curve": 0.3333333, "c2": 0, "c3": 0.6666667)"
                                 R"(, "c4": 0)";
    // 4.x: absolute (time, value) handles, one set per channel.
    const std::string bezier4Rotate = R"("curve": [0.3333333, 0, 0.6666667, 0])";
    const std::string bezier4Translate =
        R"("curve": [0.3333333, 0, 0.6666667, 0, 0.3333333, 0, 0.6666667, 0])";
    struct Case {
        std::string name;
        std::string json;
        float time;
        float upperDegrees; // expected
        float lowerAlong;   // expected distance of the lower bone along the upper one
    };
    const Case cases[] = {
        {"linear at the first key", chainJson(), 0, 0, 10},
        {"linear half-way", chainJson(), 0.5f, 45, 15},
        {"linear at the last key", chainJson(), 1, 90, 20},
        {"linear past the end", chainJson(), 3, 90, 20},
        {"stepped half-way", chainJson(R"("curve": "stepped")", R"("curve": "stepped")"), 0.5f, 0, 10},
        {"stepped just before the key", chainJson(R"("curve": "stepped")", R"("curve": "stepped")"), 0.99f, 0,
         10},
        {"stepped at the last key", chainJson(R"("curve": "stepped")", R"("curve": "stepped")"), 1, 90, 20},
        {"3.x bezier half-way", chainJson(bezier3), 0.5f, 90 * 0.125f, 15},
        {"3.x bezier at a quarter", chainJson(bezier3, bezier3), 0.25f, 90 / 64.0f, 10 + 10 / 64.0f},
        {"3.8 bezier half-way", chainJson(bezier38, bezier38), 0.5f, 90 * 0.125f, 10 + 10 * 0.125f},
        {"4.x bezier half-way", chainJson(bezier4Rotate, bezier4Translate, "4.0.64"), 0.5f, 90 * 0.125f,
         10 + 10 * 0.125f},
    };
    for (const Case& c : cases) {
        Skeleton skeleton(chainData(c.json));
        poseAt(skeleton, "bend", c.time);
        const BonePose* upper = skeleton.findBone("upper");
        const BonePose* lower = skeleton.findBone("lower");
        ASSERT_TRUE(upper && lower) << c.name;
        EXPECT_NEAR(upper->rotation, c.upperDegrees, kTolerance) << c.name;
        expectNear(upper->worldPosition(), {0, 0}, c.name);
        expectNear(lower->worldPosition(), chainTip(c.upperDegrees, c.lowerAlong), c.name);
        EXPECT_NEAR(lower->worldRotation(), c.upperDegrees, kTolerance) << c.name;
    }
}

// One bone "arm" under "root", one slot on it, and animation "m" made of `timelines`.
std::string armJson(const std::string& version, const std::string& boneTimelines,
                    const std::string& slotTimelines = "{}") {
    return R"({"skeleton": {"spine": ")" + version + R"("},
      "bones": [{"name": "root"}, {"name": "arm", "parent": "root", "x": 2, "rotation": 10, "scaleY": 2}],
      "slots": [{"name": "s", "bone": "arm", "color": "ffffff80"}],
      "animations": {"m": {"bones": {"arm": )" +
           boneTimelines + R"(}, "slots": {"s": )" + slotTimelines + "}}}}";
}

TEST(SkeletonTest, RotateKeysTurnTheShortWayIn3xAndAsWrittenIn4x) {
    const std::string spin = R"({"rotate": [{"time": 0, "angle": 170}, {"time": 1, "angle": -170}]})";
    const std::string spin4 = R"({"rotate": [{"time": 0, "value": 170}, {"time": 1, "value": -170}]})";
    Skeleton older(chainData(armJson("3.7.94", spin)));
    Skeleton newer(chainData(armJson("4.0.64", spin4)));
    poseAt(older, "m", 0.5f);
    poseAt(newer, "m", 0.5f);
    EXPECT_NEAR(older.findBone("arm")->rotation, 10 + 180, kTolerance); // 170 on through 180 to 190
    EXPECT_NEAR(newer.findBone("arm")->rotation, 10 + 0, kTolerance);   // 170 back through 0 to -170
}

TEST(SkeletonTest, SingleChannelAndSlotTimelinesOf4x) {
    const std::string bones = R"({
        "translatex": [{"value": 4}, {"time": 1, "value": 8}],
        "scaley": [{"value": 0.5}],
        "shear": [{"x": 10, "y": 20}]})";
    const std::string slots = R"({
        "rgb": [{"color": "ff0000"}, {"time": 1, "color": "0000ff"}],
        "alpha": [{"time": 0.5, "value": 0.25}]})";
    Skeleton skeleton(chainData(armJson("4.2.11", bones, slots), 2));
    poseAt(skeleton, "m", 0.25f);
    const BonePose& arm = *skeleton.findBone("arm");
    EXPECT_NEAR(arm.x, 4 + 2 * 5, kTolerance); // setup 2 scaled, plus 5 scaled
    EXPECT_EQ(arm.y, 0);
    EXPECT_EQ(arm.scaleX, 1);
    EXPECT_EQ(arm.scaleY, 1); // setup 2 times the keyed 0.5
    EXPECT_EQ(arm.shearX, 10);
    EXPECT_EQ(arm.shearY, 20);
    EXPECT_NEAR(skeleton.slots()[0].color.r, 0.75f, kTolerance);
    EXPECT_NEAR(skeleton.slots()[0].color.b, 0.25f, kTolerance);
    EXPECT_EQ(skeleton.slots()[0].color.a, 128 / 255.0f); // the alpha keys start later
    poseAt(skeleton, "m", 0.75f);
    EXPECT_NEAR(skeleton.slots()[0].color.b, 0.75f, kTolerance);
    EXPECT_EQ(skeleton.slots()[0].color.a, 0.25f);
}

TEST(SkeletonTest, ScaleAppliesToPositionsAndKeyedOffsets) {
    Skeleton skeleton(chainData(chainJson(), 2));
    expectNear(skeleton.findBone("lower")->worldPosition(), {20, 0}, "setup pose");
    poseAt(skeleton, "bend", 1);
    expectNear(skeleton.findBone("lower")->worldPosition(), {0, 40}, "last key");
}

TEST(SkeletonTest, LoopedAnimationWrapsAndAOneShotHolds) {
    Skeleton looped(chainData());
    ASSERT_TRUE(looped.setAnimation(0, "bend", true));
    // Fixed 1/60 s frames, as the director steps: 75 frames are 1.25 s.
    for (int frame = 0; frame < 75; ++frame)
        looped.update(1.0f / 60);
    looped.apply();
    EXPECT_NEAR(looped.track(0)->animationTimeSeconds(), 0.25f, 1e-4);
    EXPECT_NEAR(looped.findBone("upper")->rotation, 22.5f, 0.01f);

    Skeleton once(chainData());
    poseAt(once, "bend", 1.25f);
    EXPECT_EQ(once.track(0)->animationTimeSeconds(), 1);
    EXPECT_NEAR(once.findBone("upper")->rotation, 90, kTolerance);
}

TEST(SkeletonTest, AttachmentKeySwapsTheDrawnRegion) {
    Skeleton skeleton(chainData());
    auto drawnRegions = [&skeleton](float time) {
        poseAt(skeleton, "open", time);
        std::vector<std::string> names;
        for (const DrawQuad& quad : skeleton.drawQuads())
            names.push_back(quad.region->name);
        return names;
    };
    using Names = std::vector<std::string>;
    EXPECT_EQ(drawnRegions(0.25f), (Names{"upper", "lower"}));
    EXPECT_EQ(drawnRegions(0.5f), (Names{"upper", "lower-open"}));
    EXPECT_EQ(drawnRegions(1.0f), (Names{"upper"})); // a null name hides the slot
    // Setting the track again starts from the setup attachment.
    EXPECT_EQ(drawnRegions(0.0f), (Names{"upper", "lower"}));
}

TEST(SkeletonTest, DrawQuadsArePlacedByTheirBonesAndTinted) {
    Skeleton skeleton(chainData());
    skeleton.setColor({0.5f, 1, 1, 1});
    std::vector<DrawQuad> quads = skeleton.drawQuads();
    ASSERT_EQ(quads.size(), 2u);
    // The lower bone sits at (10, 0), unturned: its trimmed quad from (-3, -4) to (13, 4) moves along.
    const engine::Point lower[] = {{7, -4}, {23, -4}, {23, 4}, {7, 4}};
    for (std::size_t i = 0; i < 4; ++i)
        expectNear(quads[1].corners[i], lower[i], "corner " + std::to_string(i));
    EXPECT_EQ(quads[1].slot, 1);
    EXPECT_EQ(quads[1].textureCorners, skeleton.data().atlas->textureCorners(*quads[1].region));
    EXPECT_EQ(quads[1].color, (Color{0.5f, 128 / 255.0f, 0, 128 / 255.0f}));

    // A quarter turn of the upper bone carries the lower quad round the root.
    poseAt(skeleton, "bend", 1);
    quads = skeleton.drawQuads();
    expectNear(quads[1].corners[0], {4, 17}, "turned bottom-left"); // (-3, -4) + 10 along, turned
    // Keyed colours replace the setup colour: half-way from white to clear.
    poseAt(skeleton, "open", 0.5f);
    EXPECT_NEAR(skeleton.slots()[1].color.r, 0.5f, kTolerance);
    EXPECT_NEAR(skeleton.slots()[1].color.a, 0.5f, kTolerance);
}

TEST(SkeletonTest, TracksApplyInOrderAndBlendByAlpha) {
    Skeleton skeleton(chainData());
    // The title character plays on track 1 with track 0 empty.
    ASSERT_TRUE(skeleton.setAnimation(1, "bend", false));
    EXPECT_EQ(skeleton.track(0), nullptr);
    skeleton.update(1);
    skeleton.apply();
    EXPECT_NEAR(skeleton.findBone("upper")->rotation, 90, kTolerance);

    skeleton.setTrackAlpha(1, 0.5f);
    skeleton.apply();
    EXPECT_NEAR(skeleton.findBone("upper")->rotation, 45, kTolerance);

    // A higher track overrides a lower one where both key the same bone: track 0 alone
    // would turn the lower bone 40 degrees.
    ASSERT_TRUE(skeleton.setAnimation(0, "wave", false));
    skeleton.update(1);
    ASSERT_TRUE(skeleton.setAnimation(2, "wave", false));
    skeleton.update(1);
    skeleton.apply();
    EXPECT_NEAR(skeleton.findBone("lower")->rotation, 20, kTolerance);

    skeleton.clearTracks();
    skeleton.apply();
    EXPECT_EQ(skeleton.findBone("upper")->rotation, 0);
}

TEST(SkeletonTest, QueuedAnimationStartsWhenTheCurrentOneEnds) {
    Skeleton skeleton(chainData());
    ASSERT_TRUE(skeleton.setAnimation(0, "bend", false));
    ASSERT_TRUE(skeleton.addAnimation(0, "wave", true));
    skeleton.update(0.75f);
    EXPECT_EQ(skeleton.track(0)->animation->name, "bend");
    skeleton.update(0.5f);
    skeleton.apply();
    EXPECT_EQ(skeleton.track(0)->animation->name, "wave");
    EXPECT_NEAR(skeleton.track(0)->trackTimeSeconds, 0.25, 1e-6);
    EXPECT_NEAR(skeleton.findBone("lower")->rotation, 5, kTolerance);
    EXPECT_EQ(skeleton.findBone("upper")->rotation, 0); // "bend" no longer poses it

    // A looping animation hands over at the end of the loop in progress when the next one
    // was queued (2 s here), after the delay.
    ASSERT_TRUE(skeleton.addAnimation(0, "bend", false, 0.5f));
    skeleton.update(2.0f); // wave at 2.25: looped, not yet past 2 + 0.5
    EXPECT_EQ(skeleton.track(0)->animation->name, "wave");
    skeleton.update(0.5f); // 2.75
    EXPECT_EQ(skeleton.track(0)->animation->name, "bend");
    EXPECT_NEAR(skeleton.track(0)->trackTimeSeconds, 0.25, 1e-6);

    // On an empty track a queued animation waits out its delay before posing.
    Skeleton later(chainData());
    ASSERT_TRUE(later.addAnimation(3, "bend", false, 0.5f));
    later.update(0.25f);
    later.apply();
    EXPECT_EQ(later.findBone("upper")->rotation, 0);
    later.update(0.75f);
    later.apply();
    EXPECT_NEAR(later.findBone("upper")->rotation, 45, kTolerance);
}

TEST(SkeletonTest, RefusesUnknownAnimationsAndBadSteps) {
    Skeleton skeleton(chainData());
    EXPECT_FALSE(skeleton.setAnimation(0, "Idle", true));
    EXPECT_FALSE(skeleton.addAnimation(0, "Idle", true));
    EXPECT_FALSE(skeleton.setAnimation(-1, "bend", true));
    EXPECT_EQ(skeleton.track(0), nullptr);
    ASSERT_TRUE(skeleton.setAnimation(0, "bend", true));
    for (float step :
         {-1.0f, 0.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()})
        skeleton.update(step);
    EXPECT_EQ(skeleton.track(0)->trackTimeSeconds, 0);
    // A failed set leaves the track as it was.
    EXPECT_FALSE(skeleton.setAnimation(0, "nope", false));
    EXPECT_EQ(skeleton.track(0)->animation->name, "bend");
}

TEST(SkeletonTest, WithoutDataNothingIsPosedOrDrawn) {
    Skeleton skeleton(nullptr);
    EXPECT_FALSE(skeleton.hasData());
    EXPECT_FALSE(skeleton.setAnimation(1, "Idle", true));
    skeleton.update(1.0f / 60);
    skeleton.apply();
    skeleton.updateWorldTransforms();
    EXPECT_TRUE(skeleton.bones().empty());
    EXPECT_TRUE(skeleton.drawQuads().empty());
    EXPECT_EQ(skeleton.findBone("root"), nullptr);
}

TEST(SkeletonTest, HandMadeAttachmentIndexesOutOfRangeAreNotDrawn) {
    Skeleton skeleton(chainData());
    skeleton.slots()[0].attachment = 99;
    EXPECT_EQ(skeleton.drawQuads().size(), 1u);
}

} // namespace
} // namespace skeleton
