/*
 * Supplies the small atlas and the matching two-bone skeleton that the skeleton tests read.
 * chainAtlas parses the atlas text, chainJson builds the skeleton text with optional curves and
 * version, and chainData joins the two through readSkeletonJson. The attachment names in the JSON
 * must match region names in the atlas, except for the mesh, whose path is meant to be absent.
 */
#pragma once

#include "skeleton/Atlas.h"
#include "skeleton/SkeletonJson.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace skeleton::testing {

// One 64 x 32 page with three regions; "lower" is packed turned and trimmed.
inline constexpr std::string_view kChainAtlas = R"(
chain.png
size: 64,32
format: RGBA8888
filter: Linear,Linear
repeat: none
upper
  rotate: false
  xy: 0, 0
  size: 16, 8
  orig: 16, 8
  offset: 0, 0
  index: -1
lower
  rotate: true
  xy: 16, 0
  size: 16, 8
  orig: 20, 10
  offset: 2, 1
  index: -1
lower-open
  rotate: false
  xy: 32, 0
  size: 20, 10
  orig: 20, 10
  offset: 0, 0
  index: -1
)";

// A two-bone chain: "upper" (length 10) at the root, "lower" at its tip. "bend" turns the
// upper bone a quarter turn and pushes the lower one 10 further out over one second; the
// first keys' curves are spliced in by chainJson.
inline std::string chainJson(std::string_view rotateCurve = "", std::string_view translateCurve = "",
                             std::string_view version = "3.6.53") {
    std::string json = R"({
  "skeleton": { "spine": ")" +
                       std::string(version) + R"(", "width": 40, "height": 20 },
  "bones": [
    { "name": "root" },
    { "name": "upper", "parent": "root", "length": 10 },
    { "name": "lower", "parent": "upper", "length": 10, "x": 10 }
  ],
  "slots": [
    { "name": "upperSlot", "bone": "upper", "attachment": "upper" },
    { "name": "lowerSlot", "bone": "lower", "color": "ff800080", "attachment": "lower" }
  ],
  "skins": { "default": {
    "upperSlot": { "upper": { "x": 5, "width": 16, "height": 8 } },
    "lowerSlot": {
      "lower": { "x": 5, "width": 20, "height": 10 },
      "lower-open": { "x": 5, "width": 20, "height": 10, "color": "ffffff80" },
      "ghost": { "type": "mesh", "path": "not-in-atlas" }
    }
  } },
  "animations": {
    "bend": { "bones": {
      "upper": { "rotate": [ { "time": 0, "angle": 0 ROTATE_CURVE }, { "time": 1, "angle": 90 } ] },
      "lower": { "translate": [ { "time": 0, "x": 0, "y": 0 TRANSLATE_CURVE }, { "time": 1, "x": 10, "y": 0 } ] }
    } },
    "open": { "slots": { "lowerSlot": {
      "attachment": [ { "time": 0.5, "name": "lower-open" }, { "time": 1, "name": null } ],
      "color": [ { "time": 0, "color": "ffffffff" }, { "time": 1, "color": "00000000" } ]
    } } },
    "wave": { "bones": { "lower": { "rotate": [ { "time": 0, "angle": 0 }, { "time": 2, "angle": 40 } ] } } }
  }
})";
    // Replaces a placeholder inside a key object. Non-empty text gets a leading comma and becomes
    // one more member: "curve": "stepped" turns the first rotate key into { "time": 0, "angle": 0
    // , "curve": "stepped" }. Empty text just removes the mark. The mark must be present, or
    // replace throws out_of_range.
    auto splice = [&json](std::string_view mark, std::string_view text) {
        std::size_t at = json.find(mark);
        json.replace(at, mark.size(), text.empty() ? std::string() : ", " + std::string(text));
    };
    splice("ROTATE_CURVE", rotateCurve);
    splice("TRANSLATE_CURVE", translateCurve);
    return json;
}

inline std::shared_ptr<const Atlas> chainAtlas() {
    ReadResult<Atlas> atlas = readAtlas(kChainAtlas);
    // ASSERT_TRUE returns without a value, so it can't be used in a function with a result. A
    // failure is recorded here, and callers check the pointer before they use it.
    EXPECT_TRUE(atlas) << atlas.error;
    return atlas.value;
}

// The atlas is parsed afresh on each call. Scale is passed on to the reader, with 1 keeping the
// lengths as written.
inline std::shared_ptr<const SkeletonData> chainData(const std::string& json = chainJson(), float scale = 1) {
    ReadResult<SkeletonData> data = readSkeletonJson(json, chainAtlas(), scale);
    EXPECT_TRUE(data) << data.error;
    return data.value;
}

} // namespace skeleton::testing
