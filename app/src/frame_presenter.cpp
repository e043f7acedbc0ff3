/*
 * Scales a finished RGBA picture into a window's pixel buffer, keeping its proportions and filling
 * the rest with a border colour. The frame-buffer overload of present() decides how much to read
 * from the renderer, then hands picture and changed rectangles to the image overload. That one
 * calls prepare() when the frame or target size differs from the remembered one, which rebuilds
 * the placement and the sampling tables; otherwise reach() maps each change to the output pixels
 * it affects and scale() redraws just those. Partial updates rely on the target still holding the
 * pixels of the previous present.
 */
#include "app/FramePresenter.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/FrameBuffer.h"

namespace app {

namespace {

// Built byte by byte, so red lands in the low eight bits whatever the machine's byte order;
// packed() and the border colour depend on that layout.
std::uint32_t load(const std::uint8_t* rgba) {
    return std::uint32_t(rgba[0]) | std::uint32_t(rgba[1]) << 8 | std::uint32_t(rgba[2]) << 16 |
           std::uint32_t(rgba[3]) << 24;
}

// p towards q by `weight` 256ths, on all four 8-bit lanes at once.
std::uint32_t blend(std::uint32_t p, std::uint32_t q, std::uint32_t weight) {
    // Both factors add up to 256, so a lane peaks at 255 * 256 = 65280, which fits its 16 bits and
    // never carries into its neighbour. A weight above 256 would wrap `keep` around; taps()
    // produces 0 to 255.
    std::uint32_t keep = 256 - weight;
    // Lanes 0 and 2 are multiplied in place and shifted back down. With p = 100, q = 200 and
    // weight 64 a lane gives (100 * 192 + 200 * 64) >> 8 = 125; fractions are cut off, not
    // rounded.
    std::uint32_t rb = (((p & 0x00FF00FFu) * keep + (q & 0x00FF00FFu) * weight) >> 8) & 0x00FF00FFu;
    // Lanes 1 and 3 are shifted down before the multiplication, which leaves their results in the
    // upper byte of each half, already where they belong. Masking is enough here.
    std::uint32_t ga = (((p >> 8) & 0x00FF00FFu) * keep + ((q >> 8) & 0x00FF00FFu) * weight) & 0xFF00FF00u;
    return rb | ga;
}

// The picture's own alpha is dropped: the target's `opaque` bits are ORed in instead, whatever the
// source pixel held.
std::uint32_t packed(std::uint32_t rgba, const PixelTarget& target) {
    return (rgba & 0xFFu) << target.redShift | ((rgba >> 8) & 0xFFu) << target.greenShift |
           ((rgba >> 16) & 0xFFu) << target.blueShift | target.opaque;
}

// Half-open on both axes: a rectangle at x 10 of width 5 holds 10 to 14, so an empty one holds no
// pixel.
bool inside(const PixelRect& r, int x, int y) {
    return x >= r.x && x < r.x + r.width && y >= r.y && y < r.y + r.height;
}

// The pitch counts bytes, not pixels, and may exceed width * 4. There is no bounds check here; the
// caller keeps x and y within the target.
void store(const PixelTarget& target, int x, int y, std::uint32_t value) {
    std::memcpy(target.pixels + std::size_t(y) * std::size_t(target.pitch) + std::size_t(x) * 4, &value, 4);
}

// How `outputs` pixels sample `inputs` pixels, centre on centre, clamped at the edges.
template <class Tap> std::vector<Tap> taps(int outputs, int inputs) {
    // Needs at least one input, since the clamp below would otherwise have its upper bound under
    // its lower. With no outputs the result is empty and the infinite step goes unused.
    std::vector<Tap> result(std::size_t(std::max(outputs, 0)));
    double step = double(inputs) / double(outputs);
    for (int i = 0; i < outputs; ++i) {
        // For 4 outputs from 2 inputs the step is 0.5 and the positions are -0.25, 0.25, 0.75 and
        // 1.25, clamped to 0, 0.25, 0.75 and 1. That gives weights 0, 64, 192 and 0, the last on
        // input 1.
        double at = std::clamp((i + 0.5) * step - 0.5, 0.0, double(inputs - 1));
        int first = int(at);
        auto weight = std::uint32_t(std::lround((at - first) * 256));
        // A fraction such as 0.999 rounds to 256 / 256, which is the next input at weight 0. Since
        // the position is at most inputs - 1, stepping `first` on stays in range.
        if (weight == 256) {
            ++first;
            weight = 0;
        }
        // At the last input both taps name the same pixel, so scale() never reads past the edge.
        result[std::size_t(i)] = {first, std::min(first + 1, inputs - 1), weight};
    }
    return result;
}

// The outputs whose taps read any input in [begin, end).
std::pair<int, int> outputsReading(const auto& taps, int begin, int end) {
    // Both searches need `first` and `second` to be non-decreasing along the table, which taps()
    // guarantees as positions only grow. With taps (0,1), (0,1), (0,1), (1,1), the input range [0,
    // 1) gives outputs [0, 3). Taps of weight 0 count as readers, so the range may be slightly too
    // wide but not too narrow.
    auto first =
        std::partition_point(taps.begin(), taps.end(), [&](const auto& t) { return t.second < begin; });
    auto last = std::partition_point(first, taps.end(), [&](const auto& t) { return t.first < end; });
    return {int(first - taps.begin()), int(last - taps.begin())};
}

} // namespace

// The smaller of the two ratios makes the whole frame fit. A 768 x 1024 frame in a 1000 x 1000
// window scales by 0.9765625 to 750 x 1000 and is placed at x 125, y 0. Sides are rounded, and at
// least 1 so that a very thin frame does not vanish.
PixelRect FramePresenter::fit(int windowWidth, int windowHeight, int frameWidth, int frameHeight) {
    if (frameWidth <= 0 || frameHeight <= 0) return {};
    float scale = std::min(float(windowWidth) / float(frameWidth), float(windowHeight) / float(frameHeight));
    int width = std::max(1, int(float(frameWidth) * scale + 0.5f));
    int height = std::max(1, int(float(frameHeight) * scale + 0.5f));
    return {(windowWidth - width) / 2, (windowHeight - height) / 2, width, height};
}

// The four sizes stored first are what present() compares against later; the placement and tables
// below hold for exactly those sizes.
void FramePresenter::prepare(const engine::Image& frame, const PixelTarget& target) {
    m_frameWidth = frame.width();
    m_frameHeight = frame.height();
    m_targetWidth = target.width;
    m_targetHeight = target.height;
    m_place = fit(target.width, target.height, frame.width(), frame.height());
    m_columns = taps<Tap>(m_place.width, frame.width());
    m_rows = taps<Tap>(m_place.height, frame.height());
    std::uint32_t border = packed(
        std::uint32_t(kBorder.r) | std::uint32_t(kBorder.g) << 8 | std::uint32_t(kBorder.b) << 16, target);
    // The border is painted here and nowhere else: scale() writes inside m_place, so later partial
    // presents leave these pixels alone.
    for (int y = 0; y < target.height; ++y)
        for (int x = 0; x < target.width; ++x)
            if (!inside(m_place, x, y)) store(target, x, y, border);
}

// The result is relative to the placed picture's corner, not to the window; scale() takes it as it
// is and present() adds m_place afterwards. An empty source could still yield outputs, because a
// tap spans two inputs, so callers skip those first.
PixelRect FramePresenter::reach(const PixelRect& source) const {
    auto [x0, x1] = outputsReading(m_columns, source.x, source.x + source.width);
    auto [y0, y1] = outputsReading(m_rows, source.y, source.y + source.height);
    return {x0, y0, x1 - x0, y1 - y0};
}

// Needs a preceding prepare() for the same sizes, as `part` indexes m_rows and m_columns.
void FramePresenter::scale(const engine::Image& frame, const PixelTarget& target,
                           const PixelRect& part) const {
    const std::size_t rowBytes = std::size_t(frame.width()) * 4;
    // Seen from the placed picture's corner, the target runs from -m_place.x to target.width -
    // m_place.x. Cutting `part` to that span keeps the writes inside the buffer.
    int x0 = std::max(part.x, -m_place.x), x1 = std::min(part.x + part.width, target.width - m_place.x);
    int y0 = std::max(part.y, -m_place.y), y1 = std::min(part.y + part.height, target.height - m_place.y);
    for (int y = y0; y < y1; ++y) {
        const Tap& row = m_rows[std::size_t(y)];
        // Source rows are taken to be tightly packed, four bytes a pixel; the target has its own
        // pitch.
        const std::uint8_t* upper = frame.data() + std::size_t(row.first) * rowBytes;
        const std::uint8_t* lower = frame.data() + std::size_t(row.second) * rowBytes;
        std::uint8_t* out = target.pixels + std::size_t(m_place.y + y) * std::size_t(target.pitch) +
                            std::size_t(m_place.x) * 4;
        for (int x = x0; x < x1; ++x) {
            const Tap& column = m_columns[std::size_t(x)];
            std::size_t a = std::size_t(column.first) * 4, b = std::size_t(column.second) * 4;
            // Bilinear: first across within the upper and the lower row, then down between the two
            // results. Blending happens in the picture's channel order, and packed() converts once
            // at the end.
            std::uint32_t top = blend(load(upper + a), load(upper + b), column.weight);
            std::uint32_t bottom = blend(load(lower + a), load(lower + b), column.weight);
            std::uint32_t value = packed(blend(top, bottom, row.weight), target);
            std::memcpy(out + std::size_t(x) * 4, &value, 4);
        }
    }
}

const std::vector<PixelRect>& FramePresenter::present(engine::FrameBuffer& frameBuffer,
                                                      const PixelTarget& target) {
    const engine::SoftwareRenderer& renderer = frameBuffer.renderer();
    // A picture is identified by its renderer and the number of frames that renderer has drawn.
    Shown now{&renderer, frameBuffer.framesDrawn()};
    bool sameBuffer = m_shown && m_shown->renderer == now.renderer;
    // Nothing new was drawn, so nothing is read; m_picture still holds the last frame, and a
    // resized target is repainted from it by the overload below.
    if (sameBuffer && now.frames == m_shown->frames) {
        m_read.clear();
    } else if (sameBuffer && now.frames == m_shown->frames + 1) {
        // A picture of another size is read whole, and then presented whole too.
        m_read = renderer.frameDamage();
        renderer.readFrame(m_picture, m_read);
    } else {
        renderer.readFrame(m_picture);
        m_read.assign(1, {0, 0, m_picture.width(), m_picture.height()});
    }
    m_shown = now;
    return present(m_picture, m_read, target);
}

// Returns the window rectangles that were written, for the caller to pass on. The reference is to
// m_written, which the next present clears.
const std::vector<PixelRect>& FramePresenter::present(const engine::Image& frame,
                                                      const std::vector<PixelRect>& changed,
                                                      const PixelTarget& target) {
    m_written.clear();
    if (frame.empty() || !target.pixels || target.width <= 0 || target.height <= 0) {
        // These changes are shown nowhere: the next target gets all of the frame.
        forget();
        return m_written;
    }
    bool whole = frame.width() != m_frameWidth || frame.height() != m_frameHeight ||
                 target.width != m_targetWidth || target.height != m_targetHeight;
    // With a new size the old tables and placement no longer apply, so `changed` is ignored and
    // the entire target, border included, is reported as written.
    if (whole) {
        prepare(frame, target);
        scale(frame, target, {0, 0, m_place.width, m_place.height});
        m_written.push_back({0, 0, target.width, target.height});
        return m_written;
    }
    for (const PixelRect& source : changed) {
        // reach() would widen an empty rectangle to the pixels around it.
        if (source.width <= 0 || source.height <= 0) continue;
        PixelRect part = reach(source);
        scale(frame, target, part);
        // In the window's pixels, clipped to them.
        int x0 = std::max(part.x + m_place.x, 0), y0 = std::max(part.y + m_place.y, 0);
        int x1 = std::min(part.x + part.width + m_place.x, target.width);
        int y1 = std::min(part.y + part.height + m_place.y, target.height);
        if (x1 > x0 && y1 > y0) m_written.push_back({x0, y0, x1 - x0, y1 - y0});
    }
    return m_written;
}

} // namespace app
