#pragma once

#include <cstdint>
#include <vector>

#include "engine/Image.h"
#include "engine/Math.h"

namespace app {

// A rectangle of whole pixels, y down.
struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    constexpr bool operator==(const PixelRect&) const = default;
    bool contains(int px, int py) const { return px >= x && px < x + width && py >= y && py < y + height; }
};

// Pixels a picture is shown in (a window's surface): 32 bits a pixel in the machine's byte
// order, `pitch` bytes a row, each colour's 8 bits at its shift; `opaque` is or-ed into every
// pixel written (the alpha bits, where the pixels have them).
struct PixelTarget {
    std::uint8_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    int pitch = 0;
    int redShift = 16;
    int greenShift = 8;
    int blueShift = 0;
    std::uint32_t opaque = 0;
};

// Shows the game's frame in a window: scaled smoothly to fit (aspect kept, centred, a plain
// border round it), and from one frame to the next rewriting only the window pixels that the
// frame's changes reach, so an idle screen costs a comparison and no scaling.
//
//     FramePresenter presenter;
//     renderer.readFrame(picture);
//     for (const PixelRect& r : presenter.present(picture, target)) ... show r ...
class FramePresenter {
  public:
    static constexpr engine::Rgba kBorder{24, 24, 28, 255};

    // Where a frame of `frameWidth` x `frameHeight` sits in a window of `windowWidth` x
    // `windowHeight` pixels.
    static PixelRect fit(int windowWidth, int windowHeight, int frameWidth, int frameHeight);

    // Writes `frame` (upright) into `target`: all of it on the first call, after forget() and
    // when either size changes; otherwise only where `frame` differs from the last frame
    // presented. Returns the rectangles of `target` written, empty when nothing changed.
    const std::vector<PixelRect>& present(const engine::Image& frame, const PixelTarget& target);
    // The next present writes the whole target (its pixels were lost or replaced).
    void forget() { m_last = engine::Image(); }

  private:
    // One output column or row: the two source pixels it blends and the second one's weight
    // in 256ths.
    struct Tap {
        int first = 0;
        int second = 0;
        std::uint32_t weight = 0;
    };

    void prepare(const engine::Image& frame, const PixelTarget& target);
    // The frame's rectangles (in cells of kCell pixels) that differ from the last frame; the
    // last frame takes their new pixels.
    void findChanges(const engine::Image& frame, std::vector<PixelRect>& changed);
    // The output pixels (relative to the fitted place) that read from `source`.
    PixelRect reach(const PixelRect& source) const;
    // Scales the fitted place's pixels in `part` (relative to it) from `frame` into `target`.
    void scale(const engine::Image& frame, const PixelTarget& target, const PixelRect& part) const;

    engine::Image m_last;
    int m_targetWidth = 0;
    int m_targetHeight = 0;
    PixelRect m_place;
    std::vector<Tap> m_columns;
    std::vector<Tap> m_rows;
    std::vector<PixelRect> m_changed;
    std::vector<PixelRect> m_written;
};

} // namespace app
