#pragma once

#include "engine/Math.h"
#include "skeleton/SkeletonData.h"

#include <array>
#include <deque>
#include <map>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

namespace skeleton {

struct AtlasRegion;

// A bone's current pose: local values relative to the parent, and the world transform
// (skeleton space, y up) that updateWorldTransforms derives from them.
struct BonePose {
    float x = 0, y = 0;
    float rotation = 0; // degrees counter-clockwise
    float scaleX = 1, scaleY = 1;
    float shearX = 0, shearY = 0;
    engine::Affine world;

    engine::Point worldPosition() const { return {world.tx, world.ty}; }
    // The angle of the bone's x axis in skeleton space, degrees counter-clockwise.
    float worldRotation() const;
};

struct SlotPose {
    Color color;
    int attachment = -1; // index into SkeletonData::attachments, -1 for none
};

// An animation playing on a numbered track.
struct TrackEntry {
    const Animation* animation = nullptr;
    bool loop = false;
    double trackTimeSeconds = 0; // time since it started; negative while a delayed start waits
    float timeScale = 1;
    float alpha = 1; // 1 replaces what lower tracks posed, less blends towards it

    // Where in the animation the track is: wrapped when looping, held at the end otherwise.
    float animationTimeSeconds() const;
};

// One region attachment as it is to be drawn, in skeleton space.
struct DrawQuad {
    int slot = 0;
    const AtlasRegion* region = nullptr;           // its page is region->page of the data's atlas
    std::array<engine::Point, 4> corners{};        // bottom-left, bottom-right, top-right, top-left
    std::array<engine::Point, 4> textureCorners{}; // page-normalised, y down
    Color color;
    BlendMode blend = BlendMode::Normal;
};

// One posed instance of shared skeleton data, with its animation tracks. A skeleton made
// without data has no bones or slots and draws nothing.
//
//     skeleton::Skeleton character(data);
//     character.setAnimation(1, "Idle", true);
//     // every frame:
//     character.update(dt);
//     character.apply();
//     character.updateWorldTransforms();
//     for (const skeleton::DrawQuad& quad : character.drawQuads()) { ... }
class Skeleton {
  public:
    explicit Skeleton(std::shared_ptr<const SkeletonData> data);

    bool hasData() const { return m_data != nullptr; }
    const SkeletonData& data() const;
    const std::shared_ptr<const SkeletonData>& sharedData() const { return m_data; }

    // Puts every bone and slot back to the setup pose (world transforms follow on the next
    // updateWorldTransforms).
    void setToSetupPose();
    void setBonesToSetupPose();
    void setSlotsToSetupPose();

    // Starts `name` on `track` from its beginning, dropping whatever the track played or
    // had queued. False (track unchanged) when there is no such animation or the track is negative.
    bool setAnimation(int track, std::string_view name, bool loop);
    // Queues `name` to start `delaySeconds` after the current one ends (a looping one at the
    // end of the loop in progress); on an empty track it starts after `delaySeconds`.
    bool addAnimation(int track, std::string_view name, bool loop, float delaySeconds = 0);
    void clearTrack(int track);
    void clearTracks();
    // The entry playing on `track`, or null.
    const TrackEntry* track(int track) const;
    // The numbers of the tracks that have an entry, ascending.
    std::vector<int> trackNumbers() const;
    // Sets how strongly `track` overrides the tracks below it (0..1); kept when the track's
    // animation is set again.
    void setTrackAlpha(int track, float alpha);
    void setTimeScale(float scale) { m_timeScale = scale; }
    float timeScale() const { return m_timeScale; }

    // Advances every track; non-positive or non-finite steps are ignored.
    void update(float deltaSeconds);
    // Poses from the setup pose: each track's animation in ascending track order at its
    // current time. Bones may be adjusted by hand between this and updateWorldTransforms.
    void apply();
    // World transforms of all bones, parents first.
    void updateWorldTransforms();

    std::span<const BonePose> bones() const { return m_bones; }
    std::span<BonePose> bones() { return m_bones; }
    // The bone called `name`, or null.
    const BonePose* findBone(std::string_view name) const;
    BonePose* findBone(std::string_view name);
    std::span<const SlotPose> slots() const { return m_slots; }
    std::span<SlotPose> slots() { return m_slots; }

    void setColor(const Color& color) { m_color = color; }
    const Color& color() const { return m_color; }

    // The slots' region attachments in draw order, placed by the current world transforms.
    std::vector<DrawQuad> drawQuads() const;

  private:
    struct Queued {
        TrackEntry entry;
        float delaySeconds = 0;
    };
    struct Track {
        TrackEntry current;
        std::deque<Queued> queue;
        double endSeconds = 0; // track time at which the first queued entry takes over
    };

    static double endOfCurrent(const TrackEntry& entry);

    std::shared_ptr<const SkeletonData> m_data;
    std::vector<BonePose> m_bones;
    std::vector<SlotPose> m_slots;
    std::map<int, Track> m_tracks;
    Color m_color;
    float m_timeScale = 1;
};

} // namespace skeleton
