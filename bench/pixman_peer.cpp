/*
 * Turns quads into pixman composites that can be replayed many times. Replay::add does the costly
 * work once: it finds or builds the quad's Picture, inverts its transform for pixman and trims its
 * box. Replay::draw then only sets each transform and composites. The steps hold raw pointers to
 * Pictures owned by the replay's map, so they stay valid for the replay's life. The target size
 * given to add is baked into the y flip and the clipping, so the canvas drawn into must have that
 * size.
 */
#include "pixman_peer.h"

#include <algorithm>
#include <cmath>

#include "engine/Texture.h"

namespace pixman_peer {

namespace {

std::uint32_t premultiplied(engine::Rgba c) {
    // Adding 127 rounds to the nearest: 200 at alpha 128 gives 25727 / 255 = 100. A channel never
    // ends up above its alpha.
    auto times = [&](std::uint32_t v) { return (v * c.a + 127) / 255; };
    return std::uint32_t(c.a) << 24 | times(c.r) << 16 | times(c.g) << 8 | times(c.b);
}

// Our blend factors as the Porter-Duff operator that computes the same on premultiplied
// pixels (the renderer counts a source factor of SrcAlpha as One).
pixman_op_t operatorFor(engine::BlendFunc blend) {
    using engine::BlendFactor;
    bool sourceWhole = blend.src == BlendFactor::One || blend.src == BlendFactor::SrcAlpha;
    if (sourceWhole && blend.dst == BlendFactor::OneMinusSrcAlpha) return PIXMAN_OP_OVER;
    if (sourceWhole && blend.dst == BlendFactor::One) return PIXMAN_OP_ADD;
    if (sourceWhole && blend.dst == BlendFactor::Zero) return PIXMAN_OP_SRC;
    if (blend.src == BlendFactor::Zero && blend.dst == BlendFactor::OneMinusSrcAlpha)
        return PIXMAN_OP_OUT_REVERSE;
    if (blend.src == BlendFactor::DstColor) return PIXMAN_OP_MULTIPLY;
    return PIXMAN_OP_OVER;
}

int rounded(float v) {
    return int(std::lround(v));
}

} // namespace

// Pixman draws straight into m_pixels, so the vector must not be resized while m_image lives. The
// stride is in bytes, four per pixel.
Canvas::Canvas(int width, int height)
    : m_width(width), m_height(height), m_pixels(std::size_t(width) * std::size_t(height)),
      m_image(pixman_image_create_bits(PIXMAN_a8r8g8b8, width, height, m_pixels.data(), width * 4)) {}

Canvas::~Canvas() {
    pixman_image_unref(m_image);
}

void Canvas::fill(engine::Rgba color) {
    std::fill(m_pixels.begin(), m_pixels.end(), premultiplied(color));
}

engine::Rgba Canvas::pixel(int x, int y) const {
    std::uint32_t p = m_pixels[std::size_t(y) * std::size_t(m_width) + std::size_t(x)];
    std::uint32_t a = p >> 24;
    // Divides the alpha back out, rounding to nearest. Opaque pixels return exactly; others can
    // lose a little: 200 at alpha 128 is stored as 100 and reads back as 199.
    auto straight = [&](std::uint32_t v) {
        return std::uint8_t(a ? std::min<std::uint32_t>(255, (v * 255 + a / 2) / a) : 0);
    };
    return {straight((p >> 16) & 0xFF), straight((p >> 8) & 0xFF), straight(p & 0xFF), std::uint8_t(a)};
}

Picture::Picture(const engine::Image& source, const engine::Quad& quad) {
    constexpr int kLargest = 4096;
    const engine::Rgba tint = quad.color;
    // The region as it lies in the texture, and the upright picture's size.
    int rx = 0, ry = 0, rw = 0, rh = 0;
    if (quad.texture) {
        // The origin is clamped first so the size can be limited to what remains: origin 90 and
        // width 20 in a 100-wide image leave 10.
        rx = std::clamp(rounded(quad.source.origin.x), 0, source.width());
        ry = std::clamp(rounded(quad.source.origin.y), 0, source.height());
        rw = std::clamp(rounded(quad.source.size.width), 0, source.width() - rx);
        rh = std::clamp(rounded(quad.source.size.height), 0, source.height() - ry);
        width = quad.sourceRotated ? rh : rw;
        height = quad.sourceRotated ? rw : rh;
    } else {
        width = std::clamp(rounded(quad.size.width), 1, kLargest);
        height = std::clamp(rounded(quad.size.height), 1, kLargest);
    }
    // At least one pixel each way, since add divides by scales derived from this size.
    width = std::max(width, 1);
    height = std::max(height, 1);
    pixels.assign(std::size_t(width) * std::size_t(height), 0);
    // The ink box starts inside out, so the first inked pixel sets all sides and a wholly clear
    // picture keeps inkX1 <= inkX0, which add tests.
    inkX0 = width, inkY0 = height;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            engine::Rgba c{255, 255, 255, 255};
            if (quad.texture && rw > 0 && rh > 0) {
                // Flips act on the upright picture, before the turn is undone. A turned 3x2 region
                // makes a 2x3 picture whose unflipped pixel (0, 0) reads (rx + 2, ry).
                int ux = quad.flipX ? width - 1 - x : x, uy = quad.flipY ? height - 1 - y : y;
                // A region stored turned clockwise: the picture's top row is its right column.
                c = quad.sourceRotated ? source.pixel(rx + (height - 1 - uy), ry + ux)
                                       : source.pixel(rx + ux, ry + uy);
            }
            engine::Rgba tinted{
                std::uint8_t((c.r * tint.r + 127) / 255), std::uint8_t((c.g * tint.g + 127) / 255),
                std::uint8_t((c.b * tint.b + 127) / 255), std::uint8_t((c.a * tint.a + 127) / 255)};
            std::uint32_t p = premultiplied(tinted);
            pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)] = p;
            if (tinted.a) {
                inkX0 = std::min(inkX0, x), inkX1 = std::max(inkX1, x + 1);
                inkY0 = std::min(inkY0, y), inkY1 = std::max(inkY1, y + 1);
            }
        }
    image = pixman_image_create_bits(PIXMAN_a8r8g8b8, width, height, pixels.data(), width * 4);
    pixman_image_set_filter(image, PIXMAN_FILTER_BILINEAR, nullptr, 0);
    pixman_image_set_repeat(image, PIXMAN_REPEAT_NONE);
}

Picture::~Picture() {
    if (image) pixman_image_unref(image);
}

void Replay::add(const engine::Quad& quad, int width, int height) {
    // Written as a negated test so that NaN sizes are turned away too; both sizes are divisors
    // below.
    if (!(quad.size.width > 0) || !(quad.size.height > 0)) return;
    const engine::Rect& s = quad.source;
    // Holds what shapes the picture's pixels; blend and transform belong to the step. Without a
    // texture the origin slots carry the quad's size, which then sets the picture's dimensions. A
    // new texture version gets a new picture.
    Key key{quad.texture,
            quad.texture ? quad.texture->version() : 0,
            quad.texture ? s.origin.x : quad.size.width,
            quad.texture ? s.origin.y : quad.size.height,
            s.size.width,
            s.size.height,
            int(quad.sourceRotated) | int(quad.flipX) << 1 | int(quad.flipY) << 2,
            std::uint32_t(quad.color.r) << 24 | std::uint32_t(quad.color.g) << 16 |
                std::uint32_t(quad.color.b) << 8 | quad.color.a};
    std::unique_ptr<Picture>& slot = m_pictures[key];
    if (!slot) slot = std::make_unique<Picture>(quad.texture ? quad.texture->image() : engine::Image(), quad);
    const Picture& picture = *slot;
    pixman_op_t op = operatorFor(quad.blend);
    // PIXMAN_OP_SRC is exempt because it writes clear pixels over the target as well.
    if (picture.inkX1 <= picture.inkX0 && op != PIXMAN_OP_SRC) return;

    // Pixman asks, for each target pixel (y down), where in the picture (y down) it lies: the
    // inverse of the quad's transform, between units (y up) and the picture's pixels.
    const int h = height;
    // Picture pixels per unit: a 64-pixel picture on a 32-unit quad gives 2.
    const double sx = picture.width / double(quad.size.width), sy = picture.height / double(quad.size.height);
    engine::Affine m = quad.toTarget.inverted();
    pixman_f_transform f{};
    f.m[0][0] = sx * m.a;
    f.m[0][1] = -sx * m.c;
    f.m[0][2] = sx * (double(m.c) * h + m.tx);
    f.m[1][0] = -sy * m.b;
    f.m[1][1] = sy * m.d;
    // Both y axes flip here. With h 100, a 20-unit-high quad raised by 10 and sy 2, this is 2 *
    // (20 - 90) = -140, so target row 70 maps to picture row 0.
    f.m[1][2] = sy * (double(quad.size.height) - (double(m.d) * h + m.ty));
    f.m[2][2] = 1;
    Step step{&picture, op, {}, 0, 0, 0, 0};
    // Pixman's transforms are 16.16 fixed point; a quad whose entries do not fit adds no step.
    if (!pixman_transform_from_pixman_f_transform(&step.transform, &f)) return;

    // The inked part, a texel wider for the filter's reach, in units and then in the target.
    int x0 = std::max(picture.inkX0 - 1, 0), x1 = std::min(picture.inkX1 + 1, picture.width);
    int y0 = std::max(picture.inkY0 - 1, 0), y1 = std::min(picture.inkY1 + 1, picture.height);
    if (op == PIXMAN_OP_SRC) x0 = 0, y0 = 0, x1 = picture.width, y1 = picture.height;
    engine::Rect ink(float(x0 / sx), float(quad.size.height - y1 / sy), float((x1 - x0) / sx),
                     float((y1 - y0) / sy));
    engine::Rect box = quad.toTarget.apply(ink);
    // Rounded outwards to keep partly covered pixels, then clipped to the target.
    step.x0 = std::max(0, int(std::floor(box.minX())));
    step.x1 = std::min(width, int(std::ceil(box.maxX())));
    step.y0 = std::max(0, int(std::floor(h - box.maxY())));
    step.y1 = std::min(h, int(std::ceil(h - box.minY())));
    if (step.x1 > step.x0 && step.y1 > step.y0) m_steps.push_back(step);
}

void Replay::draw(Canvas& target) const {
    for (const Step& s : m_steps) {
        // The transform lives on the image, which several steps may share, so it must be set right
        // before each composite.
        pixman_image_set_transform(s.picture->image, &s.transform);
        // The source offset is the target position itself, because the transform maps target
        // pixels to picture pixels.
        pixman_image_composite32(s.op, s.picture->image, nullptr, target.image(), s.x0, s.y0, 0, 0, s.x0,
                                 s.y0, s.x1 - s.x0, s.y1 - s.y0);
    }
}

} // namespace pixman_peer
