#pragma once

#include <cstdint>
#include <string>

#include "engine/Image.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace engine {

class Texture;

// Whoever keeps something made from a texture's pixels (the renderer's prepared copies) hears
// when the texture is destroyed or leaves the texture cache, and lets its copy go then,
// whether or not a frame is ever drawn again.
class TextureWatcher {
  public:
    // `texture` is being destroyed (its address may be reused afterwards), or was just
    // removed from the texture cache (it may still be alive and drawn later).
    virtual void textureReleased(const Texture& texture) = 0;

  protected:
    ~TextureWatcher() = default;
};

// Pixels that sprites draw from. Textures made from files are shared through TextureCache;
// render textures own one whose pixels change while the game runs.
class Texture : public Ref {
  public:
    // Takes the picture; `name` is the file it came from, or a label for made textures.
    static Texture* create(Image image, std::string name = {});

    // The file (or label) given at creation.
    const std::string& name() const { return m_name; }
    // Size in pixels.
    int pixelWidth() const { return m_image.width(); }
    int pixelHeight() const { return m_image.height(); }
    // Content size in design units (one unit a pixel).
    Size size() const { return Size(float(m_image.width()), float(m_image.height())); }

    // The pixels, straight alpha, row 0 at the top.
    const Image& image() const { return m_image; }
    // Writable pixels; call markChanged() after writing so caches built from them refresh.
    Image& mutableImage() { return m_image; }
    void markChanged() { ++m_version; }
    // Counts changes to the pixels; the renderer keys its prepared copies on it.
    std::uint64_t version() const { return m_version; }

    // Watchers are told of every texture released, in the order they were added.
    static void addWatcher(TextureWatcher* watcher);
    static void removeWatcher(TextureWatcher* watcher);
    // Tells every watcher that `texture` was released (the texture cache calls this).
    static void released(const Texture& texture);

  private:
    Texture(Image image, std::string name);
    ~Texture() override;
    Image m_image;
    std::string m_name;
    std::uint64_t m_version = 1;
};

} // namespace engine
