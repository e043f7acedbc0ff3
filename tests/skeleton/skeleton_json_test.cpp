/*
 * Checks how skeleton JSON becomes bones, slots, attachments and animations, and what the reader
 * says when it can't use a file. The good cases start from the chain fixture, changed where
 * needed, and read it against the matching atlas. The broken ones mostly wrap a fragment in the
 * smallest skeleton that gets as far as the part under test. Names in the JSON end up as indexes
 * into the data's vectors, with -1 for none, and several checks follow those indexes.
 */
#include "skeleton/SkeletonJson.h"

#include "fixtures.h"

#include <gtest/gtest.h>

#include <string>

namespace skeleton {
namespace {

using testing::chainAtlas;
using testing::chainData;
using testing::chainJson;

TEST(SkeletonJsonTest, ReadsTheSetupPoseSlotsAndDefaultSkin) {
    std::shared_ptr<const SkeletonData> data = chainData();
    ASSERT_TRUE(data);
    EXPECT_EQ(data->version, "3.6.53");
    ASSERT_EQ(data->bones.size(), 3u);
    EXPECT_EQ(data->bones[0].parent, -1);
    EXPECT_EQ(data->bones[2].name, "lower");
    // Parents are indexes in file order: root is 0, upper is 1 and lower is 2.
    EXPECT_EQ(data->bones[2].parent, 1);
    EXPECT_EQ(data->bones[2].x, 10);
    EXPECT_EQ(data->bones[2].scaleX, 1);

    ASSERT_EQ(data->slots.size(), 2u);
    const SlotData& lowerSlot = data->slots[1];
    EXPECT_EQ(lowerSlot.bone, 2);
    // Colours are RRGGBBAA, each byte divided by 255, so "ff800080" gives 1, 128/255, 0 and
    // 128/255. The inner parentheses keep the commas from splitting the macro's arguments.
    EXPECT_EQ(lowerSlot.color, (Color{1, 128 / 255.0f, 0, 128 / 255.0f}));
    EXPECT_EQ(data->slots[0].color, Color{});

    // The mesh is skipped, so its missing region does not matter.
    ASSERT_EQ(data->attachments.size(), 3u);
    // Attachments are looked up by slot index and name together, and -1 means there is none.
    EXPECT_EQ(data->findAttachment(1, "ghost"), -1);
    int lower = data->findAttachment(1, "lower");
    ASSERT_GE(lower, 0);
    EXPECT_EQ(lowerSlot.attachment, lower);
    EXPECT_EQ(data->attachments[static_cast<std::size_t>(data->findAttachment(1, "lower-open"))].color.a,
              128 / 255.0f);
    // "lower" is trimmed: 2 of 20 pixels off the left, 1 of 10 off the bottom, so its quad
    // spans 80% of the 20 x 10 attachment around (5, 0).
    const RegionAttachment& att = data->attachments[static_cast<std::size_t>(lower)];
    EXPECT_EQ(data->atlas->regions[static_cast<std::size_t>(att.region)].name, "lower");
    // The full attachment spans x -5 to 15 and y -5 to 5. Trimming takes 2 pixels off the left and
    // 20 - 2 - 16 = 2 off the right, and 1 each off bottom and top, which leaves -3 to 13 and -4
    // to 4.
    const engine::Point expected[] = {{-3, -4}, {13, -4}, {13, 4}, {-3, 4}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(att.corners[static_cast<std::size_t>(i)].x, expected[i].x, 1e-4) << i;
        EXPECT_NEAR(att.corners[static_cast<std::size_t>(i)].y, expected[i].y, 1e-4) << i;
    }
    EXPECT_EQ(att.textureCorners, data->atlas->textureCorners(*data->atlas->findRegion("lower")));

    const Animation* bend = data->findAnimation("bend");
    ASSERT_NE(bend, nullptr);
    EXPECT_EQ(bend->durationSeconds, 1);
    // One curve timeline for each keyed property of a bone: the rotation of "upper" and the
    // translation of "lower".
    EXPECT_EQ(bend->curves.size(), 2u);
    EXPECT_EQ(data->findAnimation("wave")->durationSeconds, 2);
    EXPECT_EQ(data->findAnimation("open")->attachments.size(), 1u);
}

TEST(SkeletonJsonTest, SkinsAsAnArrayReadLikeSkinsByName) {
    std::string json = chainJson();
    std::size_t start = json.find("\"skins\": { \"default\": {");
    std::size_t end = json.find("\"animations\"");
    // The searched text is 23 characters long, and the 24th is the line break after it, so the
    // slice starts inside the default skin. This relies on the exact layout of chainJson, and a
    // change to its spacing there must be carried over here.
    std::string skinBody = json.substr(start + 24, end - (start + 24));
    skinBody = skinBody.substr(0, skinBody.rfind('}')); // drop the outer object's brace
    // The slice still ends with the brace that closed the default skin, and that brace now closes
    // "attachments". The skin named "other" comes first and is empty, so a reader that took the
    // first entry instead of looking for "default" would find no attachments.
    std::string arrayForm = json.substr(0, start) +
                            "\"skins\": [ { \"name\": \"other\" }, { \"name\": \"default\", " +
                            "\"attachments\": {" + skinBody + "} ],\n  " + json.substr(end);
    std::shared_ptr<const SkeletonData> byName = chainData(json);
    std::shared_ptr<const SkeletonData> inArray = chainData(arrayForm);
    ASSERT_TRUE(byName && inArray);
    ASSERT_EQ(inArray->attachments.size(), byName->attachments.size());
    for (std::size_t i = 0; i < byName->attachments.size(); ++i) {
        EXPECT_EQ(inArray->attachments[i].name, byName->attachments[i].name);
        // Equal corners show that position, size and trimming were read alike, beyond the names
        // matching.
        EXPECT_EQ(inArray->attachments[i].corners, byName->attachments[i].corners);
    }
    EXPECT_EQ(inArray->slots[1].attachment, byName->slots[1].attachment);
}

TEST(SkeletonJsonTest, ScaleMultipliesLengthsAndPositionsOnly) {
    std::shared_ptr<const SkeletonData> one = chainData(chainJson(), 1);
    std::shared_ptr<const SkeletonData> two = chainData(chainJson(), 2);
    ASSERT_TRUE(one && two);
    EXPECT_EQ(two->width, 80);
    EXPECT_EQ(two->bones[2].x, 20);
    EXPECT_EQ(two->bones[2].length, 20);
    // A bone's scale is a ratio, so it stays 1 while the bone's position and length double.
    EXPECT_EQ(two->bones[2].scaleX, 1);
    const RegionAttachment& a1 = one->attachments[0];
    const RegionAttachment& a2 = two->attachments[0];
    EXPECT_EQ(a2.x, 2 * a1.x);
    EXPECT_EQ(a2.width, 2 * a1.width);
    // The corners are worked out from scaled sizes, so the trimming must scale too, or they would
    // not be exactly double.
    EXPECT_EQ(a2.corners[2], a1.corners[2] * 2);
    // Translate keys are positions; rotate keys are not.
    const Animation* bend = two->findAnimation("bend");
    for (const CurveTimeline& t : bend->curves) {
        if (t.property == CurveProperty::Translate) {
            EXPECT_EQ(t.keys[1].values[0], 20);
        }
        if (t.property == CurveProperty::Rotate) {
            EXPECT_EQ(t.keys[1].values[0], 90);
        }
    }
}

// A skeleton with one bone "a" and one slot "s" around `extra` members.
std::string small(const std::string& extra) {
    // The fragment lands just before the closing brace, so it has to start with its own comma, as
    // in , "skins": 5.
    return R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a"}])" + extra + "}";
}

TEST(SkeletonJsonTest, BrokenFilesFailWithTheirOwnText) {
    struct Case {
        std::string json;
        std::string error;
    };
    // The cases run from the whole file inwards to single keys. Bytes count from 1, but bones and
    // keys count from 0, so the second rotate key is "key 1". A parent must be listed before its
    // child: "b" exists in its case, yet it comes after "a" and is not found. The limit on numbers
    // is tighter than the range of float, which could still hold 1e31.
    const Case cases[] = {
        {"", "Invalid skeleton JSON at byte 1."},
        {"[]", "Skeleton JSON is not an object."},
        {"{}", "Skeleton JSON has no bones."},
        {R"({"bones": 3})", "Skeleton JSON has no bones."},
        {R"({"bones": [], "slots": []})", "Skeleton JSON has no bones."},
        {R"({"skeleton": 1, "bones": [{"name": "a"}]})", "Skeleton JSON: \"skeleton\" is not an object."},
        {R"({"bones": [7]})", "Bone 0 is not an object."},
        {R"({"bones": [{"x": 1}]})", "Bone 0 has no \"name\"."},
        {R"({"bones": [{"name": 5}]})", "Bone 0: \"name\" is not a string."},
        {R"({"bones": [{"name": "a", "x": "1"}]})", "Bone \"a\": \"x\" is not a number."},
        {R"({"bones": [{"name": "a", "x": 1e31}]})", "Bone \"a\": \"x\" is out of range."},
        {R"({"bones": [{"name": "a", "parent": "b"}, {"name": "b"}]})",
         "Bone \"a\": parent \"b\" not found."},
        {R"({"bones": [{"name": "a"}, {"name": "a"}]})", "Bone \"a\" is defined twice."},
        {R"({"bones": [{"name": "a"}], "slots": {}})", "Skeleton JSON: \"slots\" is not an array."},
        {R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "z"}]})",
         "Slot \"s\": bone \"z\" not found."},
        {R"({"bones": [{"name": "a"}], "slots": [{"name": "s"}]})", "Slot \"s\" has no \"bone\"."},
        {R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a", "color": "fff"}]})",
         "Slot \"s\": \"color\" is not a colour: \"fff\"."},
        {small(R"(, "skins": 5)"), "Skeleton JSON: \"skins\" is neither an object nor an array."},
        {small(R"(, "skins": {"default": {"t": {}}})"), "Skin attachments for unknown slot \"t\"."},
        {small(R"(, "skins": {"default": {"s": {"x": {"path": "nope"}}}})"),
         "Region not found in atlas: \"nope\" (Attachment \"x\" of slot \"s\")."},
        {small(R"(, "skins": [{"name": "default", "attachments": {"s": {"upper": {"width": []}}}}])"),
         "Attachment \"upper\" of slot \"s\": \"width\" is not a number."},
        {small(R"(, "animations": [])"), "Skeleton JSON: \"animations\" is not an object."},
        {small(R"(, "animations": {"m": {"bones": {"z": {}}}})"), "Animation \"m\": bone \"z\" not found."},
        {small(R"(, "animations": {"m": {"slots": {"z": {}}}})"), "Animation \"m\": slot \"z\" not found."},
        {small(R"(, "animations": {"m": {"bones": {"a": {"rotate": {}}}}})"),
         "Animation \"m\", bone \"a\" rotate: keys are not an array."},
        {small(R"(, "animations": {"m": {"bones": {"a": {"rotate": [{"time": 1}, {"time": 0.5}]}}}})"),
         "Animation \"m\", bone \"a\" rotate key 1: keys are out of time order."},
        {small(R"(, "animations": {"m": {"bones": {"a": {"rotate": [{"time": -1}]}}}})"),
         "Animation \"m\", bone \"a\" rotate key 0: \"time\" is negative."},
        {small(R"(, "animations": {"m": {"bones": {"a": {"scale": [{"curve": "wobbly"}]}}}})"),
         "Animation \"m\", bone \"a\" scale key 0: unknown curve \"wobbly\"."},
        {small(R"(, "animations": {"m": {"bones": {"a": {"scale": [{"curve": [1, 2]}]}}}})"),
         "Animation \"m\", bone \"a\" scale key 0: \"curve\" needs 4 numbers."},
        {small(R"(, "animations": {"m": {"bones": {"a": {"scale": [{"curve": [1, 2, "3", 4]}]}}}})"),
         "Animation \"m\", bone \"a\" scale key 0: \"curve\" holds a bad number."},
        {small(R"(, "animations": {"m": {"slots": {"s": {"color": [{"color": "12345"}]}}}})"),
         "Animation \"m\", slot \"s\" color key 0: \"color\" is not a colour: \"12345\"."},
        {small(R"(, "animations": {"m": {"slots": {"s": {"attachment": [{"name": 3}]}}}})"),
         "Animation \"m\", slot \"s\" attachment key 0: \"name\" is not a string."},
    };
    for (const Case& c : cases) {
        // The real atlas is passed so that a case naming the region "upper" gets past the region
        // lookup and fails on its width instead.
        ReadResult<SkeletonData> data = readSkeletonJson(c.json, chainAtlas());
        EXPECT_FALSE(data) << c.json;
        EXPECT_EQ(data.error, c.error) << c.json;
    }
}

TEST(SkeletonJsonTest, TruncatedFileNamesWhereItStops) {
    std::string json = chainJson();
    // The cuts leave a lone opening brace, a break somewhere inside, and a text that lacks only
    // its last line break and the brace that closes the whole object.
    for (std::size_t length : {std::size_t{1}, json.size() / 3, json.size() - 2}) {
        ReadResult<SkeletonData> data = readSkeletonJson(json.substr(0, length), chainAtlas());
        EXPECT_FALSE(data);
        // rfind with position 0 can match only at the start, so this tests the prefix. The byte
        // number after it depends on the cut and is left open.
        EXPECT_EQ(data.error.rfind("Invalid skeleton JSON at byte ", 0), 0u) << data.error;
    }
}

TEST(SkeletonJsonTest, WithoutAnAtlasEveryRegionIsMissing) {
    // A null atlas is accepted as an argument and leads to an ordinary error, not a crash, at the
    // first region that has to be looked up.
    ReadResult<SkeletonData> data = readSkeletonJson(chainJson(), nullptr);
    EXPECT_FALSE(data);
    EXPECT_EQ(data.error.rfind("Region not found in atlas: ", 0), 0u) << data.error;
}

TEST(SkeletonJsonTest, TimesOfTimelinesNotPlayedStillSetTheLength) {
    // The event at 3 s comes after the last rotate key at 1 s, so the length must be 3. Taking it
    // from the bone curves alone would give 1 and end the animation early.
    ReadResult<SkeletonData> data = readSkeletonJson(
        small(
            R"(, "animations": {"m": {"events": [{"time": 3, "name": "e"}], "bones": {"a": {"rotate": [{"time": 1}]}}}})"),
        chainAtlas());
    ASSERT_TRUE(data) << data.error;
    EXPECT_EQ(data.value->findAnimation("m")->durationSeconds, 3);
}

} // namespace
} // namespace skeleton
