#pragma once

// Our quads drawn through pixman on its fastest road, for the benchmarks that set our renderer
// beside it: every picture premultiplied a8r8g8b8 with the quad's tint and opacity multiplied in
// beforehand, bilinear filtering, and each quad's box trimmed to the part of its picture that
// has ink.
//
// NOTE: opaque pictures stay a8r8g8b8: as x8r8g8b8 they miss pixman's bilinear fast paths
// (the full-window layers took three times as long).
//
//     pixman_peer::Canvas canvas(768, 1024);
//     pixman_peer::Replay replay;
//     for (const engine::Quad& q : quads) replay.add(q, canvas.width(), canvas.height());
//     canvas.fill({0, 0, 0, 255});
//     replay.draw(canvas);

#include <pixman.h>

#include <cstdint>
#include <map>
#include <memory>
#include <tuple>
#include <vector>

#include "engine/Image.h"
#include "engine/Renderer.h"

namespace pixman_peer {

// A target's pixels, premultiplied a8r8g8b8, rows from the top.
class Canvas {
  public:
    Canvas(int width, int height);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    int width() const { return m_width; }
    int height() const { return m_height; }
    pixman_image_t* image() const { return m_image; }
    std::vector<std::uint32_t>& pixels() { return m_pixels; }
    const std::vector<std::uint32_t>& pixels() const { return m_pixels; }
    // Every pixel `color` (straight).
    void fill(engine::Rgba color);
    // The pixel at (x, y) from the top-left, straight again as far as opaque pixels go.
    engine::Rgba pixel(int x, int y) const;

  private:
    int m_width;
    int m_height;
    std::vector<std::uint32_t> m_pixels;
    pixman_image_t* m_image;
};

// A quad's picture as pixman draws it: the quad's region of its texture upright (turned back,
// flipped), tinted, premultiplied; `ink` is the box of its pixels that are not clear.
struct Picture {
    Picture(const engine::Image& image, const engine::Quad& quad);
    ~Picture();
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;

    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
    pixman_image_t* image = nullptr;
    int inkX0 = 0, inkY0 = 0, inkX1 = 0, inkY1 = 0; // empty when x1 <= x0
};

// Quads prepared for one target size; pictures shared between quads that draw the same.
class Replay {
  public:
    // Prepares `quad` (its texture's pixels are copied now) for drawing into a target of
    // `width` x `height` pixels. A quad with no ink that could change the target is dropped.
    void add(const engine::Quad& quad, int width, int height);
    // Composites every quad, in order, into `target`.
    void draw(Canvas& target) const;
    std::size_t size() const { return m_steps.size(); }

  private:
    struct Step {
        const Picture* picture;
        pixman_op_t op;
        pixman_transform_t transform;
        int x0, y0, x1, y1;
    };
    using Key = std::tuple<const void*, std::uint64_t, float, float, float, float, int, std::uint32_t>;
    std::map<Key, std::unique_ptr<Picture>> m_pictures;
    std::vector<Step> m_steps;
};

} // namespace pixman_peer
