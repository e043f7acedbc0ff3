/*
 * Plays animations on tracks and turns the result into bone transforms and textured quads. A frame
 * runs in a fixed order: update() moves the track clocks, apply() rebuilds the local pose from the
 * setup pose and the tracks, updateWorldTransforms() derives the world matrices, and drawQuads()
 * reads them. Skipping a step leaves the later ones working on the previous state. Bones and slots
 * are matched to the shared SkeletonData by index, so the pose vectors keep the sizes they get in
 * the constructor.
 */
#include "skeleton/Skeleton.h"

#include "skeleton/Atlas.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numbers>

namespace skeleton {

namespace {

// Full alpha returns the target itself, free of rounding; otherwise 10 towards 20 at 0.25 gives
// 12.5.
float mix(float current, float target, float alpha) {
    return alpha >= 1 ? target : current + (target - current) * alpha;
}

float clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

engine::Affine localTransform(const BonePose& bone) {
    constexpr double kRadians = std::numbers::pi / 180.0;
    double rx = (static_cast<double>(bone.rotation) + bone.shearX) * kRadians;
    double ry = (static_cast<double>(bone.rotation) + bone.shearY) * kRadians;
    // The x axis turns by rotation + shearX, the y axis by rotation + shearY (plus its quarter turn).
    return {static_cast<float>(std::cos(rx) * bone.scaleX),
            static_cast<float>(std::sin(rx) * bone.scaleX),
            static_cast<float>(-std::sin(ry) * bone.scaleY),
            static_cast<float>(std::cos(ry) * bone.scaleY),
            bone.x,
            bone.y};
}

void applyCurve(const CurveTimeline& timeline, float time, float alpha, const SkeletonData& data,
                std::span<BonePose> bones, std::span<SlotPose> slots) {
    std::array<float, kMaxCurveChannels> v{};
    // A timeline that has no values for this time leaves the pose as the earlier tracks made it.
    if (!timeline.valuesAt(time, v)) return;
    auto target = static_cast<std::size_t>(timeline.target);
    bool isSlot = timeline.property == CurveProperty::SlotColor ||
                  timeline.property == CurveProperty::SlotRgb ||
                  timeline.property == CurveProperty::SlotAlpha;
    if (isSlot) {
        // A negative target has become a huge number in the cast, so this one test refuses it too.
        if (target >= slots.size()) return;
        Color& c = slots[target].color;
        if (timeline.property != CurveProperty::SlotAlpha) {
            c.r = mix(c.r, clamp01(v[0]), alpha);
            c.g = mix(c.g, clamp01(v[1]), alpha);
            c.b = mix(c.b, clamp01(v[2]), alpha);
        }
        // Alpha is the fourth channel of a full colour key but the first and only one of an alpha
        // key.
        if (timeline.property == CurveProperty::SlotColor) c.a = mix(c.a, clamp01(v[3]), alpha);
        if (timeline.property == CurveProperty::SlotAlpha) c.a = mix(c.a, clamp01(v[0]), alpha);
        return;
    }
    if (target >= bones.size() || target >= data.bones.size()) return;
    BonePose& bone = bones[target];
    const BoneData& setup = data.bones[target];
    if (timeline.property == CurveProperty::Rotate) {
        float goal = setup.rotation + v[0];
        // The remainder picks the shorter way round: from 170 to -170 the difference of -340
        // becomes 20, so half alpha gives 180 and not 0.
        bone.rotation =
            alpha >= 1 ? goal : bone.rotation + std::remainder(goal - bone.rotation, 360.0f) * alpha;
        return;
    }
    // Keys are relative to the setup pose: offsets for positions and shears, factors for scales.
    struct Fields {
        // A timeline for a single axis leaves the second pointer null, which ends the loop below
        // after one pass.
        float BonePose::*pose[2];
        float BoneData::*setup[2];
        bool factor;
    };
    Fields f{};
    switch (timeline.property) {
    case CurveProperty::Translate:
        f = {{&BonePose::x, &BonePose::y}, {&BoneData::x, &BoneData::y}, false};
        break;
    case CurveProperty::TranslateX:
        f = {{&BonePose::x}, {&BoneData::x}, false};
        break;
    case CurveProperty::TranslateY:
        f = {{&BonePose::y}, {&BoneData::y}, false};
        break;
    case CurveProperty::Scale:
        f = {{&BonePose::scaleX, &BonePose::scaleY}, {&BoneData::scaleX, &BoneData::scaleY}, true};
        break;
    case CurveProperty::ScaleX:
        f = {{&BonePose::scaleX}, {&BoneData::scaleX}, true};
        break;
    case CurveProperty::ScaleY:
        f = {{&BonePose::scaleY}, {&BoneData::scaleY}, true};
        break;
    case CurveProperty::Shear:
        f = {{&BonePose::shearX, &BonePose::shearY}, {&BoneData::shearX, &BoneData::shearY}, false};
        break;
    case CurveProperty::ShearX:
        f = {{&BonePose::shearX}, {&BoneData::shearX}, false};
        break;
    case CurveProperty::ShearY:
        f = {{&BonePose::shearY}, {&BoneData::shearY}, false};
        break;
    default:
        return;
    }
    for (std::size_t c = 0; c < 2 && f.pose[c]; ++c) {
        float base = setup.*f.setup[c];
        // A setup x of 10 with a key of 5 aims at 15, and a setup scale of 2 with a key of 1.5
        // aims at 3. `alpha` then decides how far the current pose moves there.
        bone.*f.pose[c] = mix(bone.*f.pose[c], f.factor ? base * v[c] : base + v[c], alpha);
    }
}

void applyAnimation(const Animation& animation, float time, float alpha, const SkeletonData& data,
                    std::span<BonePose> bones, std::span<SlotPose> slots) {
    for (const CurveTimeline& timeline : animation.curves)
        applyCurve(timeline, time, alpha, data, bones, slots);
    // An attachment cannot be half shown: the track that blends in at least half decides.
    if (alpha < 0.5f) return;
    for (const AttachmentTimeline& timeline : animation.attachments) {
        int attachment = -1;
        // When the timeline has nothing for this time, the slot keeps the attachment it already
        // had.
        if (static_cast<std::size_t>(timeline.slot) < slots.size() && timeline.attachmentAt(time, attachment))
            slots[static_cast<std::size_t>(timeline.slot)].attachment = attachment;
    }
}

} // namespace

// The angle of the bone's x axis in degrees, from -180 to 180, with the parents' turns included.
// It is as fresh as the last updateWorldTransforms().
float BonePose::worldRotation() const {
    return static_cast<float>(std::atan2(world.b, world.a) * 180.0 / std::numbers::pi);
}

float TrackEntry::animationTimeSeconds() const {
    double duration = animation ? animation->durationSeconds : 0.0;
    double t = std::max(trackTimeSeconds, 0.0);
    if (duration <= 0) return 0;
    // With a duration of 2 and a track time of 5, a looping entry is at 1 and a single run stays
    // at 2. A loop at exactly 2 is back at 0.
    return static_cast<float>(loop ? std::fmod(t, duration) : std::min(t, duration));
}

Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data) : m_data(std::move(data)) {
    // The vectors get their sizes first, because the setup methods loop over them. The two calls
    // at the end make a new skeleton drawable before its first update.
    m_bones.resize(this->data().bones.size());
    m_slots.resize(this->data().slots.size());
    setToSetupPose();
    updateWorldTransforms();
}

const SkeletonData& Skeleton::data() const {
    static const SkeletonData kEmpty;
    return m_data ? *m_data : kEmpty;
}

void Skeleton::setToSetupPose() {
    setBonesToSetupPose();
    setSlotsToSetupPose();
}

// Resets the local values only; `world` stays stale until updateWorldTransforms() runs.
void Skeleton::setBonesToSetupPose() {
    const SkeletonData& d = data();
    for (std::size_t i = 0; i < m_bones.size(); ++i) {
        const BoneData& setup = d.bones[i];
        BonePose& bone = m_bones[i];
        bone.x = setup.x;
        bone.y = setup.y;
        bone.rotation = setup.rotation;
        bone.scaleX = setup.scaleX;
        bone.scaleY = setup.scaleY;
        bone.shearX = setup.shearX;
        bone.shearY = setup.shearY;
    }
}

void Skeleton::setSlotsToSetupPose() {
    const SkeletonData& d = data();
    for (std::size_t i = 0; i < m_slots.size(); ++i) {
        m_slots[i].color = d.slots[i].color;
        m_slots[i].attachment = d.slots[i].attachment;
    }
}

bool Skeleton::setAnimation(int track, std::string_view name, bool loop) {
    const Animation* animation = data().findAnimation(name);
    // Checked before m_tracks is indexed, since indexing would create an empty track for a wrong
    // name.
    if (track < 0 || !animation) return false;
    Track& t = m_tracks[track];
    // A replaced animation passes its alpha on, so a track's blend outlives the change; a track
    // just created starts at 1.
    float alpha = t.current.animation ? t.current.alpha : 1.0f;
    t.current = TrackEntry{animation, loop, 0.0, 1.0f, alpha};
    t.queue.clear();
    return true;
}

bool Skeleton::addAnimation(int track, std::string_view name, bool loop, float delaySeconds) {
    const Animation* animation = data().findAnimation(name);
    if (track < 0 || !animation) return false;
    if (!std::isfinite(delaySeconds)) delaySeconds = 0;
    TrackEntry entry{animation, loop, 0.0, 1.0f, 1.0f};
    auto found = m_tracks.find(track);
    if (found == m_tracks.end()) {
        // On an unused track the delay is a negative start time: 0.5 starts at -0.5, and apply()
        // skips the entry until the clock reaches 0. A negative delay counts as 0 here.
        entry.trackTimeSeconds = -std::max(delaySeconds, 0.0f);
        m_tracks[track].current = entry;
        return true;
    }
    Track& t = found->second;
    entry.alpha = t.current.alpha;
    // endSeconds is the moment when the front of the queue takes over, so it is set only when this
    // entry becomes the front. A negative delay moves that moment before the end of the current
    // animation.
    if (t.queue.empty()) t.endSeconds = endOfCurrent(t.current) + delaySeconds;
    t.queue.push_back({entry, delaySeconds});
    return true;
}

// The track time at which `entry` has played to its end: the end of the loop in progress
// for a looping one, never earlier than now.
double Skeleton::endOfCurrent(const TrackEntry& entry) {
    double duration = entry.animation ? entry.animation->durationSeconds : 0.0;
    double now = entry.trackTimeSeconds;
    // An animation without length is over at once; leaving here also avoids dividing by zero
    // below.
    if (duration <= 0) return std::max(now, 0.0);
    if (!entry.loop) return std::max(duration, now);
    // The entry is still waiting to start, so its first round ends at `duration`; the formula
    // below would give an earlier multiple.
    if (now < 0) return duration;
    // With a duration of 2, a time of 3 gives 4, and a time of exactly 4 gives 6, the end of the
    // round just begun.
    return (std::floor(now / duration) + 1) * duration;
}

void Skeleton::clearTrack(int track) {
    m_tracks.erase(track);
}

void Skeleton::clearTracks() {
    m_tracks.clear();
}

// Null when the track is not in use. The pointer leads into m_tracks, so clearing the track ends
// its life.
const TrackEntry* Skeleton::track(int track) const {
    auto found = m_tracks.find(track);
    return found == m_tracks.end() ? nullptr : &found->second.current;
}

std::vector<int> Skeleton::trackNumbers() const {
    std::vector<int> numbers;
    numbers.reserve(m_tracks.size());
    for (const auto& [number, t] : m_tracks)
        numbers.push_back(number);
    return numbers;
}

void Skeleton::setTrackAlpha(int track, float alpha) {
    auto found = m_tracks.find(track);
    if (found == m_tracks.end() || !std::isfinite(alpha)) return;
    found->second.current.alpha = std::clamp(alpha, 0.0f, 1.0f);
    // Queued entries carry their own alpha, so they are changed too; otherwise the blend would
    // jump when the next one starts.
    for (Queued& q : found->second.queue)
        q.entry.alpha = found->second.current.alpha;
}

void Skeleton::update(float deltaSeconds) {
    // `!(x > 0)` holds all tracks for zero and negative values alike.
    if (!std::isfinite(deltaSeconds) || !(deltaSeconds > 0) || !std::isfinite(m_timeScale) ||
        !(m_timeScale > 0))
        return;
    double step = static_cast<double>(deltaSeconds) * m_timeScale;
    for (auto& [number, t] : m_tracks) {
        if (std::isfinite(t.current.timeScale) && t.current.timeScale > 0)
            t.current.trackTimeSeconds += step * t.current.timeScale;
        // Time past the end carries into the next entry, so fixed steps do not drift.
        while (!t.queue.empty() && t.current.trackTimeSeconds >= t.endSeconds) {
            // A clock at 2.1 with an end of 2 starts the next entry at 0.1. One long step may pass
            // several entries, and each pass takes one off the queue.
            double overflow = std::max(t.current.trackTimeSeconds - t.endSeconds, 0.0);
            t.current = t.queue.front().entry;
            t.current.trackTimeSeconds = overflow;
            t.queue.pop_front();
            // Has to follow the new track time, because endOfCurrent() depends on it.
            if (!t.queue.empty()) t.endSeconds = endOfCurrent(t.current) + t.queue.front().delaySeconds;
        }
    }
}

void Skeleton::apply() {
    // Starting from the setup pose keeps blends from piling up over frames. It also wipes changes
    // made to bones or slots by hand, so those belong after apply() and before
    // updateWorldTransforms().
    setToSetupPose();
    const SkeletonData& d = data();
    for (const auto& [number, t] : m_tracks) {
        const TrackEntry& entry = t.current;
        // Skips entries still waiting out their delay and those with no alpha to show.
        if (!entry.animation || entry.trackTimeSeconds < 0 || !(entry.alpha > 0)) continue;
        applyAnimation(*entry.animation, entry.animationTimeSeconds(), std::min(entry.alpha, 1.0f), d,
                       m_bones, m_slots);
    }
}

void Skeleton::updateWorldTransforms() {
    const SkeletonData& d = data();
    for (std::size_t i = 0; i < m_bones.size(); ++i) {
        engine::Affine local = localTransform(m_bones[i]);
        int parent = d.bones[i].parent;
        // One pass is enough because a parent stands before its children, so its matrix is already
        // new. A bone whose parent index is negative or not below its own is treated as a root. A
        // child at x 5 under a parent at (10, 0) turned by 90 lands at (10, 5).
        m_bones[i].world = parent >= 0 && static_cast<std::size_t>(parent) < i
                               ? m_bones[static_cast<std::size_t>(parent)].world * local
                               : local;
    }
}

const BonePose* Skeleton::findBone(std::string_view name) const {
    int i = data().findBone(name);
    return i < 0 ? nullptr : &m_bones[static_cast<std::size_t>(i)];
}

// Gives write access to the pose; the index found in the data fits m_bones because both have the
// same order.
BonePose* Skeleton::findBone(std::string_view name) {
    int i = data().findBone(name);
    return i < 0 ? nullptr : &m_bones[static_cast<std::size_t>(i)];
}

std::vector<DrawQuad> Skeleton::drawQuads() const {
    std::vector<DrawQuad> quads;
    const SkeletonData& d = data();
    if (!d.atlas) return quads;
    for (std::size_t i = 0; i < m_slots.size(); ++i) {
        int index = m_slots[i].attachment;
        // A negative index means that the slot shows nothing.
        if (index < 0 || static_cast<std::size_t>(index) >= d.attachments.size()) continue;
        const RegionAttachment& attachment = d.attachments[static_cast<std::size_t>(index)];
        if (attachment.region < 0 || static_cast<std::size_t>(attachment.region) >= d.atlas->regions.size())
            continue;
        // Attachment corners are relative to the slot's bone, so its world matrix alone places
        // them.
        const engine::Affine& world = m_bones[static_cast<std::size_t>(d.slots[i].bone)].world;
        DrawQuad quad;
        quad.slot = static_cast<int>(i);
        // Points into the shared atlas, so the quad must not outlive the data.
        quad.region = &d.atlas->regions[static_cast<std::size_t>(attachment.region)];
        for (std::size_t c = 0; c < 4; ++c)
            quad.corners[c] = world.apply(attachment.corners[c]);
        quad.textureCorners = attachment.textureCorners;
        // The three tints multiply: a skeleton alpha of 0.5 and a slot alpha of 0.5 with an opaque
        // attachment give 0.25.
        quad.color = m_color * m_slots[i].color * attachment.color;
        quad.blend = d.slots[i].blend;
        quads.push_back(quad);
    }
    return quads;
}

} // namespace skeleton
