#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Image.h"
#include "engine/Renderer.h"

namespace engine {

class Texture;

// A rectangle of frame-buffer pixels, rows counted from the top as in frameImage.
struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
    constexpr bool operator==(const PixelRect&) const = default;
};

// Draws quads with the CPU into a frame buffer, or into a texture's pixels between
// pushTarget and popTarget (how render textures draw).
//
// Pixels are premultiplied while drawing: textures are premultiplied once when first drawn
// (and again whenever their version changes; the copy goes with the texture), and the frame buffer and
// texture targets keep premultiplied pixels. Images read out of it (frameImage, a target's texture image) are
// straight again, and a pixel whose alpha was erased to 0 reads out as (0, 0, 0, 0).
//
// Blending follows the GL factors of BlendFunc on premultiplied colour; a source factor of
// SrcAlpha counts as One, so straight-alpha "over" and additive settings look as intended.
//
//     SoftwareRenderer renderer(768, 1024);
//     renderer.clear({0, 0, 0, 255});
//     scene->visit(renderer, Affine::identity(), 255);
//     renderer.frameImage().savePng(path, false);
//
// Drawing is immediate, except for the frames between beginFrame and endFrame: their quads
// are kept, compared with the last such frame's, and only the rectangles where the two
// differ are drawn again into the frame buffer, which keeps the rest of the last frame. The
// pixels are byte for byte what drawing the whole frame gives. Render textures drawn into
// meanwhile are still drawn at once.
class SoftwareRenderer : public Renderer {
  public:
    // A frame buffer of `width` x `height` pixels, transparent.
    SoftwareRenderer(int width, int height);
    ~SoftwareRenderer() override;
    SoftwareRenderer(const SoftwareRenderer&) = delete;
    SoftwareRenderer& operator=(const SoftwareRenderer&) = delete;

    // Size of the frame buffer.
    int width() const;
    int height() const;

    // Draws into the current target: the innermost pushed texture, else the frame buffer.
    void drawQuad(const Quad& quad) override;
    // The colour-write mask applies to every target until changed.
    void setColorMask(ColorMask mask) override;
    ColorMask colorMask() const override;

    // Fills the current target with `color` (straight).
    void clear(Rgba color);

    // Draws into `texture` (y up, one unit a texel, origin at its bottom-left) until the
    // matching popTarget. Targets nest. The texture is kept alive meanwhile.
    void pushTarget(Texture* texture);
    // Ends drawing into the innermost texture: its image now holds the result and its
    // version has moved on. Does nothing when no texture is pushed.
    void popTarget();
    // The texture being drawn into, or null for the frame buffer.
    Texture* currentTarget() const;

    // The frame buffer with straight alpha, row 0 at the top (upright, ready to save).
    Image frameImage() const;
    // The same into an existing image, reusing its memory when the size matches.
    void readFrame(Image& out) const;
    // Only the rectangles `only` of the frame into `out`, which must hold an earlier frame of
    // this size (otherwise the whole frame is read): with frameDamage, what a window needs.
    void readFrame(Image& out, const std::vector<PixelRect>& only) const;

    // Starts a frame that fills the frame buffer with `clearColor` (straight) and then holds
    // the quads drawn into it until endFrame. Everything else stays immediate.
    void beginFrame(Rgba clearColor);
    // Brings the frame buffer up to the frame begun: draws again what changed since the last
    // frame, or everything when that cannot be known.
    void endFrame();
    // Makes the next frame draw the whole frame buffer.
    void invalidateFrame();
    // The rectangles the last endFrame drew again, not overlapping one another (all of the
    // frame after a full redraw, none when nothing changed): what a window needs to present.
    const std::vector<PixelRect>& frameDamage() const;
    // For checking: endFrame also draws the whole frame aside and compares it with the frame
    // buffer, pixel by pixel.
    void setCheckRedraw(bool check);
    // Whether the last endFrame's frame buffer was what drawing the whole frame gives (always
    // true when not checking).
    bool lastFrameMatchedFullRedraw() const;

    // The prepared copies kept now. A copy holds no reference to its texture: it goes when
    // the texture is destroyed or leaves the texture cache (see TextureWatcher), whether or
    // not a frame is drawn.
    std::size_t cachedTextureCount() const;

  private:
    struct Data;
    std::unique_ptr<Data> m_data;
};

} // namespace engine
