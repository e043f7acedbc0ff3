#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/Image.h"
#include "engine/Math.h"
#include "engine/SoftwareRenderer.h"

namespace engine {
class FrameBuffer;
} // namespace engine

namespace app {

// A rectangle of whole pixels, y down: the renderer's own, so its damage passes as it is.
using PixelRect = engine::PixelRect;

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
// border round it), and from one frame to the next reading and rewriting only the window
// pixels that the renderer's redrawn rectangles reach, so an idle screen costs nothing.
//
//     FramePresenter presenter;
//     director.step(kFrame);
//     for (const PixelRect& r : presenter.present(FrameBuffer::shared(), target)) ... show r ...
class FramePresenter {
  public:
    static constexpr engine::Rgba kBorder{24, 24, 28, 255};

    // Where a frame of `frameWidth` x `frameHeight` sits in a window of `windowWidth` x
    // `windowHeight` pixels.
    static PixelRect fit(int windowWidth, int windowHeight, int frameWidth, int frameHeight);

    // Brings `target` up to the frame buffer's frame. When exactly one frame was drawn since
    // the last call, only its redrawn rectangles are read and shown; when none was, nothing
    // is; otherwise (the first call, frames drawn meanwhile and never shown, another frame
    // buffer) all of it. Returns the rectangles of `target` written, as present below.
    const std::vector<PixelRect>& present(engine::FrameBuffer& frameBuffer, const PixelTarget& target);

    // Writes `frame` (upright) into `target`: all of it on the first call, after forget() and
    // when either size changes; otherwise only the window pixels that read from `changed`,
    // the rectangles of `frame` that may differ from the frame presented last (the rest must
    // not). Returns the rectangles of `target` written, empty when nothing was.
    const std::vector<PixelRect>& present(const engine::Image& frame, const std::vector<PixelRect>& changed,
                                          const PixelTarget& target);
    // The next present writes the whole target (its pixels were lost or replaced).
    void forget() { m_targetWidth = 0; }

  private:
    // One output column or row: the two source pixels it blends and the second one's weight
    // in 256ths.
    struct Tap {
        int first = 0;
        int second = 0;
        std::uint32_t weight = 0;
    };
    // The frame buffer shown last: which one (by its renderer) and how many frames it had drawn.
    struct Shown {
        const engine::SoftwareRenderer* renderer = nullptr;
        std::uint64_t frames = 0;
    };

    void prepare(const engine::Image& frame, const PixelTarget& target);
    // The output pixels (relative to the fitted place) that read from `source`.
    PixelRect reach(const PixelRect& source) const;
    // Scales the fitted place's pixels in `part` (relative to it) from `frame` into `target`.
    void scale(const engine::Image& frame, const PixelTarget& target, const PixelRect& part) const;

    int m_frameWidth = 0;
    int m_frameHeight = 0;
    int m_targetWidth = 0;
    int m_targetHeight = 0;
    PixelRect m_place;
    std::vector<Tap> m_columns;
    std::vector<Tap> m_rows;
    std::vector<PixelRect> m_written;
    // The frame buffer's picture as last shown, and the rectangles of it read anew.
    engine::Image m_picture;
    std::optional<Shown> m_shown;
    std::vector<PixelRect> m_read;
};

} // namespace app
