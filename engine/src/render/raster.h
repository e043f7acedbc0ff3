#pragma once

// The pixel side of the software renderer: premultiplied RGBA surfaces and the quad
// rasteriser. Private to engine_render (and its tests and benchmarks).

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/Math.h"
#include "engine/Renderer.h"

namespace engine {
class Image;
}

namespace engine::raster {

static_assert(std::endian::native == std::endian::little,
              "pixels are read as R | G << 8 | B << 16 | A << 24");

// One pixel, premultiplied, bytes R, G, B, A in memory order.
using Pixel = std::uint32_t;

inline constexpr Pixel pack(std::uint32_t r, std::uint32_t g, std::uint32_t b, std::uint32_t a) {
    return r | g << 8 | b << 16 | a << 24;
}
inline constexpr std::uint32_t alphaOf(Pixel p) {
    return p >> 24;
}

// x * f / 255, correctly rounded, for x and f in 0..255.
inline constexpr std::uint32_t mul255(std::uint32_t x, std::uint32_t f) {
    std::uint32_t t = x * f + 128;
    return (t + (t >> 8)) >> 8;
}

Pixel premultiply(Rgba straight);
Rgba unpremultiply(Pixel premultiplied);

// Premultiplied pixels, rows from the top down, inside a border one pixel wide that repeats
// the edge pixels: filtering near an edge then reads the border instead of clamping.
struct Surface {
    int width = 0;
    int height = 0;
    int stride = 0; // width + 2
    std::vector<Pixel> pixels;
    // True when every pixel has alpha 255 (lets opaque copies skip blending).
    bool opaque = false;
    // Drawing into the surface leaves the border behind; refreshBorder before reading it.
    bool borderStale = false;

    Surface() = default;
    Surface(int w, int h, Pixel fill = 0);
    // Row y, from -1 (the border above) to height (the border below); column -1 is valid too.
    Pixel* row(int y) { return pixels.data() + std::ptrdiff_t(y + 1) * stride + 1; }
    const Pixel* row(int y) const { return pixels.data() + std::ptrdiff_t(y + 1) * stride + 1; }
    // The alpha channel alone, laid out as the pixels (border included); made when first
    // asked for, after the border is fresh. Erasing samples only alpha.
    const std::uint8_t* alphaRow(int y) const;

    // Each texel's alpha with its right, lower and lower-right neighbours' (bytes 0 to 3), laid
    // out as the pixels: the four alphas a filtered sample reads, in one word. Made with the
    // alpha plane (the last column and row leave out the neighbours they lack).
    const std::uint32_t* alphaBlockRow(int y) const;

    // Kept by alphaRow; anything that writes pixels clears alphaValid.
    mutable std::vector<std::uint8_t> alpha;
    mutable std::vector<std::uint32_t> alphaBlocks;
    mutable bool alphaValid = false;
    // The smallest box of pixels holding every pixel that is not clear; made when first
    // asked for (inkBox) and forgotten with the alpha plane.
    mutable int ink[4] = {};
    mutable bool inkValid = false;
    // Each row's longest run of opaque pixels, first and end (solidRuns), kept until pixels
    // are written.
    mutable std::vector<int> solid;
    mutable bool solidValid = false;
    // Boxes of texel cells (cell (c, r) holds texels c and c + 1 of rows r and r + 1) whose
    // every texel is opaque, x0, y0, x1, y1 by four; made with the solid runs.
    mutable std::vector<int> blocks;
};

// Columns and rows [x0, x1) x [y0, y1) outside which every pixel of `surface` is clear
// (all zero); empty when the whole surface is.
void inkBox(const Surface& surface, int& x0, int& y0, int& x1, int& y1);

// For each row y, the longest run [r[2 y], r[2 y + 1]) of pixels with alpha 255 (empty when
// the row has none).
const int* solidRuns(const Surface& surface);

// Boxes [x0, x1) x [y0, y1) of texel cells (cell (c, r): texels c and c + 1 of rows r and
// r + 1) all of whose texels are opaque, four ints a box: a filtered sample falling in one
// of them is opaque. Disjoint, taken from the solid runs, a few per picture.
const std::vector<int>& opaqueBlocks(const Surface& surface);

void refreshBorder(Surface& surface);

// Rows [y0, y1) and columns [x0, x1) of a surface.
struct PixelBox {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty() const { return x1 <= x0 || y1 <= y0; }
    void include(const PixelBox& o) {
        if (o.empty()) return;
        if (empty()) {
            *this = o;
            return;
        }
        x0 = std::min(x0, o.x0);
        y0 = std::min(y0, o.y0);
        x1 = std::max(x1, o.x1);
        y1 = std::max(y1, o.y1);
    }
};

// Converts a straight image to premultiplied pixels, or the box `box` of a surface back to a
// straight image of the surface's size (pixels outside the box are left as they are).
Surface premultipliedCopy(const Image& image);
void writeStraight(const Surface& surface, const PixelBox& box, Image& out);

void fill(Surface& target, Pixel value);

// Draws one quad into `target` (target coordinates y up, row 0 at the top). `source` is the
// premultiplied texture, or null to fill with the quad's colour; the quad's `texture` field
// is not read. Returns the pixels that may have changed.
PixelBox drawQuad(Surface& target, const Surface* source, const Quad& quad, ColorMask mask);
// The same drawn only inside `clips`, boxes that must not overlap one another: each pixel
// inside them comes out exactly as drawQuad makes it, and nothing outside them changes.
PixelBox drawQuadInside(Surface& target, const Surface* source, const Quad& quad, ColorMask mask,
                        const std::vector<PixelBox>& clips);
// The box outside which drawQuad leaves every pixel as it is (empty when it draws nothing).
PixelBox quadBounds(const Surface& target, const Surface* source, const Quad& quad, ColorMask mask);
// Disjoint boxes of `target` (perhaps none, never more) whose every pixel drawQuad makes
// opaque whatever was there before: the quad draws "over", untinted, unturned, and each of
// those pixels samples only opaque texels of its source. Appended to `out`.
void opaqueCover(const Surface& target, const Surface* source, const Quad& quad, ColorMask mask,
                 std::vector<PixelBox>& out);
// For each pixel of a frame, which of the frame's quads (by its number among the quads that
// own pixels; 0 for none) is the last to paint it opaque whatever lies beneath: the quads
// before that one need not draw it.
struct Owners {
    // Owners are numbered among the quads that own pixels, 1 to 255; a quad that comes after
    // the 255th may be given 255 too, and those quads are then drawn without owners.
    using Owner = std::uint8_t;
    static constexpr Owner kMostOwners = 255;

    int width = 0, height = 0;
    std::vector<Owner> cells;
    PixelBox marked;                           // every cell outside it is 0
    static constexpr std::size_t kPadding = 8; // cells past the last, read eight at a time

    void resize(int w, int h);
    // Back to 0 everywhere.
    void reset();
    Owner* row(int y) { return cells.data() + std::ptrdiff_t(y) * width; }
    const Owner* row(int y) const { return cells.data() + std::ptrdiff_t(y) * width; }
};
// Sets `owner` on pixels inside `limit` that drawQuad makes opaque whatever was there before
// (some of them, never more): the quad draws "over" at full opacity, tinted or not, turned or
// not, and those pixels sample only opaque texels. Returns whether it marked any.
bool markOpaque(const Surface& target, const Surface* source, const Quad& quad, ColorMask mask,
                Owners::Owner owner, const PixelBox& limit, Owners& owners);
// drawQuadInside that leaves out the pixels a later quad owns (an owner above `self`).
PixelBox drawQuadUnder(Surface& target, const Surface* source, const Quad& quad, ColorMask mask,
                       const std::vector<PixelBox>& clips, const Owners& owners, Owners::Owner self);
// The box of `target` holding every pixel whose colour under `quad` depends on the texels
// `texels` of its source; false when that cannot be told (a turned source region).
bool pixelsReadingTexels(const Surface& target, const Quad& quad, const PixelBox& texels, PixelBox& out);
// The smallest box holding every pixel where two surfaces of one size differ (empty when
// they are the same; all of both when their sizes differ).
PixelBox differingBox(const Surface& a, const Surface& b);
// Which loops draw filtered "over" spans and erase: the widest the processor runs (the
// default), the portable ones, or one pixel at a time. Every choice makes the same pixels;
// tests compare them.
enum class SpanLoops { Widest, Portable, OnePixel };
void useSpanLoops(SpanLoops loops);

// Fills the pixels of `box` (cut to the surface) with `value`; the border is not filled.
void fillBox(Surface& target, const PixelBox& box, Pixel value);
// Copies the pixels of `box` (cut to both surfaces) from `source` into `target`.
void copyBox(Surface& target, const Surface& source, const PixelBox& box);

} // namespace engine::raster
