#include "skeleton/SkeletonData.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace skeleton {

namespace {

// Where `timeSeconds` falls: the index of the last key at or before it, or -1 before the first.
template <class Key> std::ptrdiff_t keyAt(const std::vector<Key>& keys, float timeSeconds) {
    auto after = std::upper_bound(keys.begin(), keys.end(), timeSeconds,
                                  [](float t, const Key& key) { return t < key.timeSeconds; });
    return (after - keys.begin()) - 1;
}

float cubic(double s, float p0, float p1, float p2, float p3) {
    double r = 1 - s;
    return static_cast<float>(r * r * r * p0 + 3 * r * r * s * p1 + 3 * r * s * s * p2 + s * s * s * p3);
}

// The curve's value at `timeSeconds`: finds the curve parameter whose time matches, then
// reads the value there. The reader keeps the handles' times between the keys, so time
// rises with the parameter and halving the interval converges.
float bezierValue(const BezierHandles& h, float t0, float v0, float t1, float v1, float timeSeconds) {
    double low = 0, high = 1;
    for (int i = 0; i < 40; ++i) {
        double mid = (low + high) / 2;
        if (cubic(mid, t0, h.time1, h.time2, t1) < timeSeconds)
            low = mid;
        else
            high = mid;
    }
    return cubic((low + high) / 2, v0, h.value1, h.value2, v1);
}

} // namespace

bool CurveTimeline::valuesAt(float timeSeconds, std::array<float, kMaxCurveChannels>& out) const {
    std::ptrdiff_t i = keyAt(keys, timeSeconds);
    if (i < 0) return false;
    const CurveKey& from = keys[static_cast<std::size_t>(i)];
    if (static_cast<std::size_t>(i) + 1 == keys.size() || from.curve == CurveType::Stepped) {
        out = from.values;
        return true;
    }
    // from.time <= t < to.time here, so the segment has a length.
    const CurveKey& to = keys[static_cast<std::size_t>(i) + 1];
    float span = to.timeSeconds - from.timeSeconds;
    float p = (timeSeconds - from.timeSeconds) / span;
    for (int c = 0; c < channels && c < kMaxCurveChannels; ++c) {
        float v0 = from.values[static_cast<std::size_t>(c)], v1 = to.values[static_cast<std::size_t>(c)];
        out[static_cast<std::size_t>(c)] =
            from.curve == CurveType::Bezier
                ? bezierValue(from.bezier[static_cast<std::size_t>(c)], from.timeSeconds, v0, to.timeSeconds,
                              v1, timeSeconds)
                : v0 + (v1 - v0) * p;
    }
    return true;
}

bool AttachmentTimeline::attachmentAt(float timeSeconds, int& attachment) const {
    std::ptrdiff_t i = keyAt(keys, timeSeconds);
    if (i < 0) return false;
    attachment = keys[static_cast<std::size_t>(i)].attachment;
    return true;
}

int SkeletonData::findBone(std::string_view name) const {
    for (std::size_t i = 0; i < bones.size(); ++i)
        if (bones[i].name == name) return static_cast<int>(i);
    return -1;
}

int SkeletonData::findSlot(std::string_view name) const {
    for (std::size_t i = 0; i < slots.size(); ++i)
        if (slots[i].name == name) return static_cast<int>(i);
    return -1;
}

int SkeletonData::findAttachment(int slot, std::string_view name) const {
    for (std::size_t i = 0; i < attachments.size(); ++i)
        if (attachments[i].slot == slot && attachments[i].name == name) return static_cast<int>(i);
    return -1;
}

const Animation* SkeletonData::findAnimation(std::string_view name) const {
    for (const Animation& animation : animations)
        if (animation.name == name) return &animation;
    return nullptr;
}

} // namespace skeleton
