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
    RefPtr<Texture> texture;
    std::uint64_t version = 0;
    raster::Surface pixels;
};

struct Target {
    Prepared* entry = nullptr;
    raster::PixelBox dirty;
};

} // namespace

struct SoftwareRenderer::Data {
    raster::Surface frame;
    ColorMask mask;
    std::unordered_map<const Texture*, std::unique_ptr<Prepared>> cache;
    std::vector<Target> targets;

    Prepared& prepare(const Texture* texture) {
        std::unique_ptr<Prepared>& slot = cache[texture];
        if (!slot) {
            slot = std::make_unique<Prepared>();
            // NOTE: the cache holds a reference so that the address cannot be reused by a new
            // texture while an entry for it exists; trimTextureCache lets it go.
            slot->texture.reset(const_cast<Texture*>(texture));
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

    raster::Surface& current() { return targets.empty() ? frame : targets.back().entry->pixels; }

    bool isTarget(const Prepared* entry) const {
        for (const Target& t : targets)
            if (t.entry == entry) return true;
        return false;
    }
};

SoftwareRenderer::SoftwareRenderer(int width, int height) : m_data(std::make_unique<Data>()) {
    m_data->frame = raster::Surface(width, height);
}

SoftwareRenderer::~SoftwareRenderer() = default;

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
    if (m_data->targets.empty())
        trimTextureCache();
    else
        m_data->targets.back().dirty.include({0, 0, target.width, target.height});
}

void SoftwareRenderer::pushTarget(Texture* texture) {
    assert(texture && "pushTarget needs a texture; draw into the frame buffer by popping every target");
    if (!texture) return;
    m_data->targets.push_back({&m_data->prepare(texture), {}});
}

void SoftwareRenderer::popTarget() {
    if (m_data->targets.empty()) return;
    Target done = m_data->targets.back();
    m_data->targets.pop_back();
    if (done.dirty.empty()) return;
    Texture* texture = done.entry->texture.get();
    // Only what was drawn is converted back, so a short stroke costs a short write-back.
    raster::writeStraight(done.entry->pixels, done.dirty, texture->mutableImage());
    texture->markChanged();
    done.entry->version = texture->version();
}

Texture* SoftwareRenderer::currentTarget() const {
    return m_data->targets.empty() ? nullptr : m_data->targets.back().entry->texture.get();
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

void SoftwareRenderer::trimTextureCache() {
    for (auto it = m_data->cache.begin(); it != m_data->cache.end();) {
        Prepared& entry = *it->second;
        if (entry.texture->referenceCount() == 1 && !m_data->isTarget(&entry))
            it = m_data->cache.erase(it);
        else
            ++it;
    }
}

std::size_t SoftwareRenderer::cachedTextureCount() const {
    return m_data->cache.size();
}

} // namespace engine
