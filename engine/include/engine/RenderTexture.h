#pragma once

#include <string>

#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Renderer.h"

namespace engine {

class SoftwareRenderer;
class Sprite;
class Texture;

enum class PixelFormat {
    RGBA8888, // 8 bits a channel, with alpha: the only format pictures are kept in
};

// A node that owns a picture it can draw into, and shows that picture as a sprite.
//
// Between begin() and end(), a bare node->visit() draws the node and its subtree into the
// picture with the node's own transform (its ancestors are ignored): design units land one
// to a pixel, origin at the picture's bottom-left. Blend functions and the colour-write mask
// (setColorMask below) apply as on screen. Drawing is immediate, so the picture is complete
// when end() returns. Render textures may be drawn into one another.
//
// In the scene it draws its picture centred on its content rectangle (anchor (0.5, 0.5),
// content size the picture's size); where alpha was erased to 0 nothing of it shows. A
// picture cleared to transparent outside begin and end, and not changed since, is skipped
// when drawn: a full-window picture that waits empty costs nothing a frame.
//
//     RenderTexture* picture = RenderTexture::create(768, 1024);
//     picture->beginWithClear({0, 0, 0, 0});
//     background->visit();
//     picture->end();
//     picture->saveToFile("Image_Save.png", true);
class RenderTexture : public Node {
  public:
    // Largest side accepted, in pixels.
    static constexpr int kMaxSide = 4096;

    // A transparent picture of `width` x `height` pixels; null (logged) for a size outside
    // 1..kMaxSide.
    static RenderTexture* create(int width, int height, PixelFormat format = PixelFormat::RGBA8888);

    // Fills the whole picture with `color` (straight alpha), between begin and end or not.
    void clear(Rgba color);
    // The same with channels 0..1, as GL clear colours are given.
    void clear(float r, float g, float b, float a);

    // Starts drawing into the picture; see the class comment. Begin/end pairs of different
    // render textures nest; a second begin on the same one is ignored (logged).
    void begin();
    void beginWithClear(Rgba color);
    void beginWithClear(float r, float g, float b, float a);
    // Ends drawing; the picture holds the result. An end without begin, or one that skips an
    // inner render texture still drawing, is ignored (logged).
    void end();
    bool isDrawing() const { return m_drawing; }

    // The sprite that shows the picture (blend function, opacity, flips are the game's to set).
    Sprite* sprite() const { return m_sprite.get(); }
    Texture* texture() const { return m_texture.get(); }
    PixelFormat pixelFormat() const { return m_format; }

    // A copy of the picture, upright (row 0 at the top), straight alpha; as of the last end().
    Image image() const;
    // Writes the picture as PNG into Files::writablePath() (an absolute path is used as it is),
    // with its alpha channel or as RGB, before returning. False, with one log line, on failure.
    bool saveToFile(const std::string& fileName, bool withAlpha) const;

    void draw(Renderer& renderer, const Affine& nodeToTarget, std::uint8_t displayedOpacity) override;
    const char* typeName() const override { return "RenderTexture"; }
    // The node's line, with the picture's size in pixels.
    std::string describe() const override;

  protected:
    RenderTexture();
    ~RenderTexture() override;
    bool initWithSize(int width, int height, PixelFormat format);

  private:
    RefPtr<Texture> m_texture;
    RefPtr<Sprite> m_sprite;
    PixelFormat m_format = PixelFormat::RGBA8888;
    SoftwareRenderer* m_renderer = nullptr; // borrowed between begin and end
    bool m_drawing = false;
    // The texture's version while it is known to be wholly transparent (0: not known).
    std::uint64_t m_transparentVersion = 0;
};

// Switches colour writes for everything drawn from now on: into the render texture being
// drawn, or else the frame. Writing alpha only (ColorMask::alphaOnly) with the erase blend
// function makes a picture transparent where a stamp is opaque. The frame itself always starts
// with all channels on.
void setColorMask(ColorMask mask);
ColorMask colorMask();

// Makes sure everything drawn so far has reached its picture. Drawing is immediate, so this
// does nothing; it stands where GL code forces the renderer to draw its queued commands.
inline void flushRenderer() {}

} // namespace engine
