#include "skeleton/SkeletonNode.h"

#include "engine/Director.h"
#include "engine/TextureCache.h"
#include "skeleton/Atlas.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <utility>

namespace skeleton {

namespace {

std::uint8_t toByte(float unit) {
    if (!(unit > 0)) return 0; // NaN too
    return static_cast<std::uint8_t>(std::lround(std::min(unit, 1.0f) * 255.0f));
}

// Maps the quad's own (0, 0)..(w, h) onto the attachment's corners: bottom-left is the
// origin, the bottom edge the x axis, the left edge the y axis. Bone transforms are affine,
// so the four corners always form a parallelogram and the fourth one follows.
engine::Affine quadToSkeleton(const DrawQuad& quad, float width, float height) {
    engine::Point origin = quad.corners[0];
    engine::Point xAxis = (quad.corners[1] - origin) / width;
    engine::Point yAxis = (quad.corners[3] - origin) / height;
    return {xAxis.x, xAxis.y, yAxis.x, yAxis.y, origin.x, origin.y};
}

} // namespace

engine::BlendFunc blendFuncFor(BlendMode mode) {
    using engine::BlendFactor;
    switch (mode) {
    case BlendMode::Additive:
        return engine::BlendFunc::additive();
    case BlendMode::Multiply:
        return {BlendFactor::DstColor, BlendFactor::OneMinusSrcAlpha};
    case BlendMode::Screen:
        return {BlendFactor::One, BlendFactor::OneMinusSrcColor};
    case BlendMode::Normal:
        break;
    }
    return engine::BlendFunc::normal();
}

SkeletonNode* SkeletonNode::create(const std::string& skeletonFile, const std::string& atlasFile, float scale,
                                   const Loader& loader) {
    LoadResult loaded =
        loader ? loader(skeletonFile, atlasFile, scale) : loadSkeletonData(skeletonFile, atlasFile, scale);
    // NOTE: a loader may hand back an error text together with data; the data wins, since a
    // node that can draw is worth more than one that explains why it cannot.
    std::string error;
    if (!loaded.data) error = loaded.error.empty() ? std::string(kSkeletonReadError) : loaded.error;
    SkeletonNode* node = createWithData(std::move(loaded.data));
    node->m_skeletonFile = skeletonFile;
    node->m_atlasFile = atlasFile;
    node->m_loadError = std::move(error);
    return node;
}

SkeletonNode* SkeletonNode::createWithData(std::shared_ptr<const SkeletonData> data) {
    auto* node = new SkeletonNode();
    node->autorelease();
    node->setData(std::move(data));
    return node;
}

SkeletonNode::SkeletonNode() : m_skeleton(nullptr) {}

SkeletonNode::~SkeletonNode() = default;

void SkeletonNode::setData(std::shared_ptr<const SkeletonData> data) {
    m_skeleton = Skeleton(std::move(data));
    m_pages.clear();
    m_setupBounds = engine::Rect();
    const Atlas* atlas = m_skeleton.data().atlas.get();
    if (atlas) {
        engine::TextureCache& cache = engine::Director::instance().textureCache();
        for (const AtlasPage& page : atlas->pages)
            m_pages.emplace_back(cache.addImage(page.file));
    }

    std::vector<DrawQuad> quads = m_skeleton.drawQuads();
    if (!quads.empty()) {
        constexpr float kHuge = std::numeric_limits<float>::max();
        engine::Point low(kHuge, kHuge), high(-kHuge, -kHuge);
        for (const DrawQuad& quad : quads)
            for (engine::Point p : quad.corners) {
                low = {std::min(low.x, p.x), std::min(low.y, p.y)};
                high = {std::max(high.x, p.x), std::max(high.y, p.y)};
            }
        if (std::isfinite(low.x) && std::isfinite(low.y) && std::isfinite(high.x) && std::isfinite(high.y))
            m_setupBounds = engine::Rect(low, engine::Size(high.x - low.x, high.y - low.y));
    }
    // The content rectangle is the setup box; the anchor goes on the skeleton's origin so
    // that placing, scaling and turning the node work on the origin, not on a corner.
    setContentSize(m_setupBounds.size);
    float w = m_setupBounds.size.width, h = m_setupBounds.size.height;
    setAnchorPoint(
        engine::Point(w > 0 ? -m_setupBounds.origin.x / w : 0, h > 0 ? -m_setupBounds.origin.y / h : 0));
}

bool SkeletonNode::setAnimation(int track, std::string_view name, bool loop) {
    return m_skeleton.setAnimation(track, name, loop);
}

bool SkeletonNode::addAnimation(int track, std::string_view name, bool loop, float delaySeconds) {
    return m_skeleton.addAnimation(track, name, loop, delaySeconds);
}

void SkeletonNode::onEnter() {
    Node::onEnter();
    // NOTE: the scheduler retains what it updates, so the update is asked for only while the
    // node is in a running scene; a node made and never added does not outlive its frame.
    scheduleUpdate();
}

void SkeletonNode::onExit() {
    unscheduleUpdate();
    Node::onExit();
}

void SkeletonNode::update(engine::Seconds dt) {
    if (!hasData()) return;
    m_skeleton.update(dt.count());
    m_skeleton.apply();
    m_skeleton.updateWorldTransforms();
}

void SkeletonNode::draw(engine::Renderer& renderer, const engine::Affine& nodeToTarget,
                        std::uint8_t displayedOpacity) {
    if (!hasData()) return;
    const Atlas* atlas = m_skeleton.data().atlas.get();
    if (!atlas) return;
    // Skeleton space has its origin where the content rectangle has the setup box's corner.
    const engine::Affine skeletonToTarget =
        nodeToTarget * engine::Affine::translation(-m_setupBounds.origin.x, -m_setupBounds.origin.y);
    const engine::Rgb tint = color();
    const float opacity = static_cast<float>(displayedOpacity) / 255.0f;

    for (const DrawQuad& quad : m_skeleton.drawQuads()) {
        const AtlasRegion& region = *quad.region;
        auto page = static_cast<std::size_t>(region.page);
        if (region.page < 0 || page >= m_pages.size() || page >= atlas->pages.size() || !m_pages[page])
            continue;
        if (region.width <= 0 || region.height <= 0) continue;
        const engine::Texture& texture = *m_pages[page];
        engine::Quad out;
        out.color = {toByte(quad.color.r * static_cast<float>(tint.r) / 255.0f),
                     toByte(quad.color.g * static_cast<float>(tint.g) / 255.0f),
                     toByte(quad.color.b * static_cast<float>(tint.b) / 255.0f),
                     toByte(quad.color.a * opacity)};
        if (out.color.a == 0) continue; // nothing to see, whatever the blend

        // Region pixels are in the atlas's page size; the image may have been saved larger
        // or smaller than the atlas says.
        const AtlasPage& pageInfo = atlas->pages[page];
        float sx =
            pageInfo.widthPixels > 0 ? static_cast<float>(texture.pixelWidth()) / pageInfo.widthPixels : 1;
        float sy =
            pageInfo.heightPixels > 0 ? static_cast<float>(texture.pixelHeight()) / pageInfo.heightPixels : 1;
        out.texture = &texture;
        out.source = engine::Rect(static_cast<float>(region.x) * sx, static_cast<float>(region.y) * sy,
                                  static_cast<float>(region.pageWidth()) * sx,
                                  static_cast<float>(region.pageHeight()) * sy);
        // WARNING: the atlas stores turned regions a quarter turn counter-clockwise, the renderer
        // expects them clockwise; the half turn between the two is both flips together.
        out.sourceRotated = region.rotated;
        out.flipX = region.rotated;
        out.flipY = region.rotated;
        out.size = engine::Size(static_cast<float>(region.width), static_cast<float>(region.height));
        out.toTarget = skeletonToTarget * quadToSkeleton(quad, out.size.width, out.size.height);
        out.blend = blendFuncFor(quad.blend);
        renderer.drawQuad(out);
    }
}

std::string SkeletonNode::describe() const {
    std::string text = Node::describe();
    if (!m_skeletonFile.empty() || !m_atlasFile.empty())
        text += " skeleton=\"" + m_skeletonFile + "\" atlas=\"" + m_atlasFile + "\"";
    if (!hasData()) return text + " data=none";
    for (int number : m_skeleton.trackNumbers()) {
        const TrackEntry* entry = m_skeleton.track(number);
        if (!entry || !entry->animation) continue;
        text += " track" + std::to_string(number) + "=\"" + entry->animation->name + "\"" +
                (entry->loop ? " loop" : "");
    }
    return text;
}

std::string SkeletonNode::textureFile() const {
    const Atlas* atlas = m_skeleton.data().atlas.get();
    return atlas && !atlas->pages.empty() ? atlas->pages.front().file : std::string();
}

} // namespace skeleton
