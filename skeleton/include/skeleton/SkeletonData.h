#pragma once

#include "engine/Math.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace skeleton {

struct Atlas;

// A colour with channels in 0..1, straight alpha; colours of the skeleton, a slot and an
// attachment multiply together.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;

    constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr bool operator==(const Color&) const = default;
};

enum class BlendMode { Normal, Additive, Multiply, Screen };

// A bone's setup pose, relative to its parent: lengths in skeleton units (already scaled),
// angles in degrees counter-clockwise, y up.
struct BoneData {
    std::string name;
    int parent = -1; // index of an earlier bone, or -1 for a root
    float length = 0;
    float x = 0, y = 0;
    float rotation = 0;
    float scaleX = 1, scaleY = 1;
    float shearX = 0, shearY = 0;
};

struct SlotData {
    std::string name;
    int bone = 0;
    Color color;
    std::string attachmentName; // the setup attachment as written; empty for none
    int attachment = -1;        // that attachment in SkeletonData::attachments, or -1
    BlendMode blend = BlendMode::Normal;
};

// A textured quad of the default skin, placed in its bone's space.
struct RegionAttachment {
    std::string name; // the skin's name for it, as attachment keys use it
    int slot = 0;
    std::string path; // the atlas region it shows
    int region = 0;   // index into the atlas's regions
    float x = 0, y = 0;
    float rotation = 0;
    float scaleX = 1, scaleY = 1;
    float width = 0, height = 0;
    Color color;
    // Corners in the bone's space, bottom-left, bottom-right, top-right, top-left; trimmed
    // borders of the packed image are already taken off.
    std::array<engine::Point, 4> corners{};
    // The matching page-normalised texture coordinates (y down).
    std::array<engine::Point, 4> textureCorners{};
};

enum class CurveType : std::uint8_t { Linear, Stepped, Bezier };

// Bezier handles of one channel between two keys, in absolute (seconds, value) units.
struct BezierHandles {
    float time1 = 0, value1 = 0, time2 = 0, value2 = 0;
};

// What a keyed curve drives. Two-channel properties take (x, y); colours (r, g, b, a).
enum class CurveProperty : std::uint8_t {
    Rotate,
    Translate,
    TranslateX,
    TranslateY,
    Scale,
    ScaleX,
    ScaleY,
    Shear,
    ShearX,
    ShearY,
    SlotColor,
    SlotRgb,
    SlotAlpha,
};

constexpr int kMaxCurveChannels = 4;

struct CurveKey {
    float timeSeconds = 0;
    std::array<float, kMaxCurveChannels> values{};
    CurveType curve = CurveType::Linear; // how the value moves from this key to the next
    std::array<BezierHandles, kMaxCurveChannels> bezier{};
};

// Keys of one bone or slot property, sorted by time.
struct CurveTimeline {
    CurveProperty property = CurveProperty::Rotate;
    int target = 0; // bone index, or slot index for the slot properties
    int channels = 1;
    std::vector<CurveKey> keys;

    // The keyed values at `timeSeconds` into `out`; false before the first key, where the
    // timeline leaves its property alone. After the last key the last values hold.
    bool valuesAt(float timeSeconds, std::array<float, kMaxCurveChannels>& out) const;
};

struct AttachmentKey {
    float timeSeconds = 0;
    int attachment = -1; // index into SkeletonData::attachments, -1 hides the slot
};

struct AttachmentTimeline {
    int slot = 0;
    std::vector<AttachmentKey> keys;

    // The attachment shown at `timeSeconds`; false before the first key.
    bool attachmentAt(float timeSeconds, int& attachment) const;
};

struct Animation {
    std::string name;
    float durationSeconds = 0; // the time of its last key
    std::vector<CurveTimeline> curves;
    std::vector<AttachmentTimeline> attachments;
};

// Everything read from a skeleton file: the setup pose, the default skin's region
// attachments and the animations. Immutable once read and shared by every skeleton made
// from it; it keeps the atlas its regions come from alive.
struct SkeletonData {
    std::string version; // the editor version the file names, e.g. "3.8.99"
    float width = 0, height = 0;
    std::vector<BoneData> bones; // parents before children
    std::vector<SlotData> slots; // in draw order
    std::vector<RegionAttachment> attachments;
    std::vector<Animation> animations;
    std::shared_ptr<const Atlas> atlas;

    // Indexes by name, -1 when missing.
    int findBone(std::string_view name) const;
    int findSlot(std::string_view name) const;
    int findAttachment(int slot, std::string_view name) const;
    const Animation* findAnimation(std::string_view name) const;
};

} // namespace skeleton
