#include "engine/SoftwareRenderer.h"

#include <cassert>
#include <unordered_map>
#include <vector>

#include "engine/Ref.h"
#include "engine/Texture.h"
#include "raster.h"

namespace engine {

namespace {

// A texture's pixels, premultiplied, as of `version`. While the texture is a target this is
// the surface drawn into; its image catches up at popTarget.
struct Prepared {
    Texture* texture = nullptr; // not owned: the entry goes when the texture does
    std::uint64_t version = 0;
    raster::Surface pixels;
};

struct Target {
    RefPtr<Texture> texture; // alive while drawn into
    Prepared* entry = nullptr;
    raster::PixelBox dirty;
};

} // namespace

struct SoftwareRenderer::Data final : TextureWatcher {
    raster::Surface frame;
    ColorMask mask;
    std::unordered_map<const Texture*, std::unique_ptr<Prepared>> cache;
    std::vector<Target> targets;

    Prepared& prepare(const Texture* texture) {
        std::unique_ptr<Prepared>& slot = cache[texture];
        if (!slot) {
            slot = std::make_unique<Prepared>();
            slot->texture = const_cast<Texture*>(texture);
            slot->version = texture->version() - 1;
        }
        const Image& image = texture->image();
        if (slot->version != texture->version() || slot->pixels.width != image.width() ||
            slot->pixels.height != image.height()) {
            slot->pixels = raster::premultipliedCopy(image);
            slot->version = texture->version();
        }
        if (slot->pixels.borderStale) raster::refreshBorder(slot->pixels);
        return *slot;
    }

    // NOTE: a texture being drawn into is kept alive by its target, and keeps its copy even
    // when it leaves the texture cache meanwhile: the copy is what is being drawn.
    void textureReleased(const Texture& texture) override {
        auto found = cache.find(&texture);
        if (found != cache.end() && !isTarget(found->second.get())) cache.erase(found);
    }

    raster::Surface& current() { return targets.empty() ? frame : targets.back().entry->pixels; }

    bool isTarget(const Prepared* entry) const {
        for (const Target& t : targets)
            if (t.entry == entry) return true;
        return false;
    }
};

SoftwareRenderer::SoftwareRenderer(int width, int height) : m_data(std::make_unique<Data>()) {
    m_data->frame = raster::Surface(width, height);
    Texture::addWatcher(m_data.get());
}

SoftwareRenderer::~SoftwareRenderer() {
    Texture::removeWatcher(m_data.get());
}

int SoftwareRenderer::width() const {
    return m_data->frame.width;
}
int SoftwareRenderer::height() const {
    return m_data->frame.height;
}

void SoftwareRenderer::drawQuad(const Quad& quad) {
    raster::Surface& target = m_data->current();
    const raster::Surface* source = nullptr;
    raster::Surface copy;
    if (quad.texture) {
        source = &m_data->prepare(quad.texture).pixels;
        // Drawing a texture into itself reads what it held before this quad.
        if (source == &target) {
            copy = target;
            source = &copy;
        }
    }
    raster::PixelBox touched = raster::drawQuad(target, source, quad, m_data->mask);
    if (!m_data->targets.empty()) m_data->targets.back().dirty.include(touched);
}

void SoftwareRenderer::setColorMask(ColorMask mask) {
    m_data->mask = mask;
}
ColorMask SoftwareRenderer::colorMask() const {
    return m_data->mask;
}

void SoftwareRenderer::clear(Rgba color) {
    raster::Surface& target = m_data->current();
    raster::fill(target, raster::premultiply(color));
    if (!m_data->targets.empty()) m_data->targets.back().dirty.include({0, 0, target.width, target.height});
}

void SoftwareRenderer::pushTarget(Texture* texture) {
    assert(texture && "pushTarget needs a texture; draw into the frame buffer by popping every target");
    if (!texture) return;
    m_data->targets.push_back({RefPtr<Texture>(texture), &m_data->prepare(texture), {}});
}

void SoftwareRenderer::popTarget() {
    if (m_data->targets.empty()) return;
    Target done = m_data->targets.back();
    m_data->targets.pop_back();
    if (done.dirty.empty()) return;
    Texture* texture = done.texture.get();
    // Only what was drawn is converted back, so a short stroke costs a short write-back.
    raster::writeStraight(done.entry->pixels, done.dirty, texture->mutableImage());
    texture->markChanged();
    done.entry->version = texture->version();
}

Texture* SoftwareRenderer::currentTarget() const {
    return m_data->targets.empty() ? nullptr : m_data->targets.back().texture.get();
}

Image SoftwareRenderer::frameImage() const {
    Image out;
    readFrame(out);
    return out;
}

void SoftwareRenderer::readFrame(Image& out) const {
    const raster::Surface& frame = m_data->frame;
    raster::writeStraight(frame, {0, 0, frame.width, frame.height}, out);
}

std::size_t SoftwareRenderer::cachedTextureCount() const {
    return m_data->cache.size();
}

} // namespace engine
