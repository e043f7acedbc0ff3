/*
 * Reads arbitrary text as a skeleton against a small fixed atlas, then plays whatever animations
 * it holds. A refusal must give a reason, and each quad drawn after a step must have a region.
 */
#include "skeleton/Atlas.h"
#include "skeleton/Skeleton.h"
#include "skeleton/SkeletonJson.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace {

// Regions the seeds' attachments name.
constexpr std::string_view kAtlas =
    "chain.png\n"
    "size: 64,32\n"
    "upper\n  xy: 0, 0\n  size: 16, 8\n"
    "lower\n  rotate: true\n  xy: 16, 0\n  size: 16, 8\n  orig: 20, 10\n  offset: 2, 1\n"
    "lower-open\n  xy: 32, 0\n  size: 20, 10\n";

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    // Parsed on the first input and shared by all later ones, so only the skeleton text varies
    // between runs.
    static const std::shared_ptr<const skeleton::Atlas> atlas = skeleton::readAtlas(kAtlas).value;
    std::string_view text(reinterpret_cast<const char*>(bytes), size);
    skeleton::ReadResult<skeleton::SkeletonData> data = skeleton::readSkeletonJson(text, atlas, 1.5f);
    if (!data) {
        if (data.error.empty()) __builtin_trap();
        return 0;
    }
    skeleton::Skeleton pose(data.value);
    int track = 0;
    for (const skeleton::Animation& animation : data.value->animations) {
        // Tracks go round 0, 1, 2, so a fourth animation is set on track 0 again, after the first.
        pose.setAnimation(track % 3, animation.name, track % 2 == 0);
        pose.addAnimation(track % 3, animation.name, true, 0.25f);
        ++track;
    }
    pose.setTrackAlpha(1, 0.5f);
    // Steps of very different length, starting with none at all, run on the same pose, so each
    // starts from the state the last one left.
    for (float step : {0.0f, 1.0f / 60, 0.4f, 2.5f, 1.0f / 60}) {
        pose.update(step);
        pose.apply();
        pose.updateWorldTransforms();
        for (const skeleton::DrawQuad& quad : pose.drawQuads())
            if (quad.region == nullptr) __builtin_trap();
    }
    return 0;
}
