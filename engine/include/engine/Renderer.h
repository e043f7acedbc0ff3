#pragma once

#include "engine/Math.h"

namespace engine {

class Texture;

// Blend factors, as in GL: result = source * srcFactor + destination * dstFactor.
enum class BlendFactor {
    Zero,
    One,
    SrcColor,
    OneMinusSrcColor,
    SrcAlpha,
    OneMinusSrcAlpha,
    DstAlpha,
    OneMinusDstAlpha,
    DstColor,
    OneMinusDstColor,
};

struct BlendFunc {
    BlendFactor src = BlendFactor::One;
    BlendFactor dst = BlendFactor::OneMinusSrcAlpha;
    constexpr bool operator==(const BlendFunc&) const = default;

    // Ordinary "over" drawing (textures are drawn as premultiplied).
    static constexpr BlendFunc normal() { return {BlendFactor::One, BlendFactor::OneMinusSrcAlpha}; }
    // Straight-alpha "over", as GL code sets it with (src alpha, one minus src alpha).
    static constexpr BlendFunc alphaNonPremultiplied() {
        return {BlendFactor::SrcAlpha, BlendFactor::OneMinusSrcAlpha};
    }
    // Adding light (particles): the source's colour is added to what is there.
    static constexpr BlendFunc additive() { return {BlendFactor::SrcAlpha, BlendFactor::One}; }
    // Erasing: (zero, one minus source alpha) removes destination where the source is opaque.
    static constexpr BlendFunc erase() { return {BlendFactor::Zero, BlendFactor::OneMinusSrcAlpha}; }
};

// Which channels drawing may write, as glColorMask.
struct ColorMask {
    bool r = true, g = true, b = true, a = true;
    constexpr bool operator==(const ColorMask&) const = default;
    // Every channel; or alpha alone, which with the erase blend makes a picture transparent.
    static constexpr ColorMask all() { return {}; }
    static constexpr ColorMask alphaOnly() { return {false, false, false, true}; }
};

// One textured rectangle to draw. The quad covers (0, 0)..(size) in its own units, y up;
// `toTarget` maps those units into the target (frame buffer or render texture), y up,
// origin bottom-left, one unit a target pixel.
struct Quad {
    const Texture* texture = nullptr; // null fills with `color`
    Rect source;                      // pixels of the texture, origin at the image's top-left
    // The source region is stored turned 90 degrees clockwise: `source` is still the region
    // as it lies in the texture, so its width is the picture's height.
    bool sourceRotated = false;
    Size size;
    Affine toTarget;
    Rgba color{255, 255, 255, 255}; // tint (rgb) and opacity (a), straight
    BlendFunc blend = BlendFunc::normal();
    bool flipX = false;
    bool flipY = false;
};

// Where nodes draw. The software renderer implements it for the frame buffer and for
// render textures; a frame with no renderer draws nothing.
class Renderer {
  public:
    virtual ~Renderer() = default;
    // Draws one quad into the current target, at once.
    virtual void drawQuad(const Quad& quad) = 0;
    // Which channels later quads may write, until changed.
    virtual void setColorMask(ColorMask mask) = 0;
    virtual ColorMask colorMask() const = 0;
};

} // namespace engine
