#pragma once

#include <string>

#include "engine/Node.h"
#include "engine/Renderer.h"
#include "engine/Texture.h"

namespace engine {

// A node that draws a texture, or a part of one, as one textured quad. Anchor (0.5, 0.5).
// A sprite asked for a file that is missing or not a readable PNG is empty (no texture,
// size 0, draws nothing); the texture cache logs one line naming the file. Never null.
class Sprite : public Node {
  public:
    // A sprite without image (size 0); it may still run actions and timers.
    static Sprite* create();
    // The whole image of `file`, through the texture cache.
    static Sprite* create(const std::string& file);
    // The whole `texture` (null gives an empty sprite).
    static Sprite* createWithTexture(Texture* texture);
    // The part `rect` of `texture`, in its pixels (origin top-left); see setTextureRect.
    static Sprite* createWithTexture(Texture* texture, const Rect& rect, bool rotated = false);

    // Draws `texture` whole from now on; the content size becomes its size (0 for null).
    void setTexture(Texture* texture);
    // The same with the image of `file` through the texture cache; a bad file empties the sprite.
    void setTexture(const std::string& file);
    // The texture drawn, or null for an empty sprite.
    Texture* texture() const { return m_texture.get(); }

    // Draws only `rect` of the texture (pixels as stored, origin top-left). A `rotated` region
    // is stored turned 90 degrees clockwise, so it shows rect.height wide and rect.width high.
    // The content size becomes the shown size.
    void setTextureRect(const Rect& rect, bool rotated = false);
    // The region drawn and whether it is stored turned.
    Rect textureRect() const { return m_rect; }
    bool isTextureRectRotated() const { return m_rectRotated; }

    // Mirrors the picture inside the sprite's box; the geometry does not change.
    void setFlippedX(bool flipped) { m_flipX = flipped; }
    void setFlippedY(bool flipped) { m_flipY = flipped; }
    bool isFlippedX() const { return m_flipX; }
    bool isFlippedY() const { return m_flipY; }

    // How the picture blends with what lies beneath; normal "over" unless changed.
    void setBlendFunc(BlendFunc blend) { m_blend = blend; }
    BlendFunc blendFunc() const { return m_blend; }

    void draw(Renderer& renderer, const Affine& nodeToTarget, std::uint8_t displayedOpacity) override;
    const char* typeName() const override { return "Sprite"; }
    // The node's line, with flip=(x,y) when the picture is mirrored, then missing=1 when the
    // file it was made from could not be loaded.
    std::string describe() const override;
    // The file the sprite was made from (even when it could not be loaded), else the texture's name.
    std::string textureFile() const override;

  protected:
    Sprite();

  private:
    RefPtr<Texture> m_texture;
    std::string m_file;
    Rect m_rect;
    bool m_rectRotated = false;
    bool m_flipX = false;
    bool m_flipY = false;
    BlendFunc m_blend = BlendFunc::normal();
};

} // namespace engine
