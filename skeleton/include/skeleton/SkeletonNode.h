#pragma once

#include "engine/Node.h"
#include "engine/Ref.h"
#include "engine/Renderer.h"
#include "engine/Texture.h"
#include "skeleton/Skeleton.h"
#include "skeleton/SkeletonData.h"
#include "skeleton/SkeletonLoader.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace skeleton {

// A node that shows one posed skeleton and plays its animations on numbered tracks. The
// skeleton's origin sits on the node's position (the anchor point is put there), so the node
// rotates and scales about it; the content size is the box of the setup pose, which is what
// hit tests and bounding boxes see. Region attachments are drawn in slot order from the atlas
// pages, loaded through the director's texture cache; the node's colour and displayed opacity
// multiply into every slot's colour.
//
// While the node is in a running scene it is updated every frame (and pauses with the node):
// the tracks advance, the animations pose the skeleton, the world transforms follow.
//
//     auto* character = skeleton::SkeletonNode::create("Character.json", "Character.atlas", 1);
//     character->setAnimation(1, "Idle", true);
//     layer->addChild(character);
//
// A node whose data could not be loaded is still a node: it draws nothing, its animations do
// not start, and loadError() says why. The node logs nothing itself; whoever loads decides.
class SkeletonNode : public engine::Node {
  public:
    // The loading step: the skeleton file and the atlas file, lengths and positions scaled
    // by `scale`, to shared data or an error text. loadSkeletonData is the usual one; a game
    // puts its own in front of it (a cache, say).
    using Loader =
        std::function<LoadResult(const std::string& skeletonFile, const std::string& atlasFile, float scale)>;

    // Loads the pair through `loader` (loadSkeletonData when empty). Never null.
    static SkeletonNode* create(const std::string& skeletonFile, const std::string& atlasFile,
                                float scale = 1, const Loader& loader = {});
    // Shows `data` (null gives a node without data). The node shares the data and never
    // disposes it while others still hold it, so a cache may hand the same data to many nodes.
    static SkeletonNode* createWithData(std::shared_ptr<const SkeletonData> data);

    bool hasData() const { return m_skeleton.hasData(); }
    // Why loading failed (the loader's error text); empty when the node has data or was
    // made from data.
    const std::string& loadError() const { return m_loadError; }
    // The files the node was created from; empty for a node made from data.
    const std::string& skeletonFile() const { return m_skeletonFile; }
    const std::string& atlasFile() const { return m_atlasFile; }

    // The posed skeleton, for reading bones and slots or adjusting them between frames.
    Skeleton& skeleton() { return m_skeleton; }
    const Skeleton& skeleton() const { return m_skeleton; }

    // Track control, as Skeleton has it. False when there is no such animation (always on a
    // node without data). The new pose shows from the next update on.
    bool setAnimation(int track, std::string_view name, bool loop);
    bool addAnimation(int track, std::string_view name, bool loop, float delaySeconds = 0);
    void clearTrack(int track) { m_skeleton.clearTrack(track); }
    void clearTracks() { m_skeleton.clearTracks(); }
    // Speeds every track up (above 1) or slows it down; 0 or less holds them.
    void setTimeScale(float scale) { m_skeleton.setTimeScale(scale); }
    float timeScale() const { return m_skeleton.timeScale(); }

    // The setup pose's box in skeleton space (y up, origin at the skeleton's origin); empty
    // without data or attachments.
    const engine::Rect& setupBounds() const { return m_setupBounds; }

    void onEnter() override;
    void onExit() override;
    // Advances the tracks by `dt`, poses the skeleton and computes its world transforms.
    void update(engine::Seconds dt) override;
    void draw(engine::Renderer& renderer, const engine::Affine& nodeToTarget,
              std::uint8_t displayedOpacity) override;

    // The node's line with the skeleton and atlas files and what each track plays.
    std::string describe() const override;
    const char* typeName() const override { return "SkeletonNode"; }
    // The first atlas page's image file; empty without data.
    std::string textureFile() const override;

  protected:
    SkeletonNode();
    ~SkeletonNode() override;

    // Takes `data` (may be null): new skeleton at the setup pose, page textures, bounds.
    void setData(std::shared_ptr<const SkeletonData> data);

  private:
    Skeleton m_skeleton;
    std::vector<engine::RefPtr<engine::Texture>> m_pages; // by atlas page index; null when unreadable
    engine::Rect m_setupBounds;
    std::string m_skeletonFile;
    std::string m_atlasFile;
    std::string m_loadError;
};

// The engine blend factors that draw a slot of `mode` over premultiplied pixels.
engine::BlendFunc blendFuncFor(BlendMode mode);

} // namespace skeleton
