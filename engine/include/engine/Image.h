#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/Math.h"

namespace engine {

// A picture in memory: RGBA, 8 bits a channel, straight (not premultiplied) alpha,
// rows from the top of the picture down.
class Image {
  public:
    Image() = default;
    // A picture of `width` x `height` pixels, every pixel `fill`.
    Image(int width, int height, Rgba fill = {});

    // Size in pixels; an empty picture (a failed load) is 0 x 0.
    int width() const { return m_width; }
    int height() const { return m_height; }
    bool empty() const { return m_width == 0 || m_height == 0; }

    // Pixel access; (0, 0) is the top-left pixel.
    Rgba pixel(int x, int y) const;
    void setPixel(int x, int y, Rgba value);
    // The pixels as bytes R, G, B, A, row after row from the top.
    std::uint8_t* data() { return m_pixels.data(); }
    const std::uint8_t* data() const { return m_pixels.data(); }

    // Asked for the size a PNG's header declares before a pixel is decoded; false refuses the
    // picture, with the reason in `why`.
    using SizeCheck = std::function<bool(int width, int height, std::string& why)>;

    // Decodes a PNG file (any colour type and depth, converted to RGBA8). On failure returns
    // nothing and, when `error` is given, says why. `accept`, when given, may refuse the size.
    static std::optional<Image> loadPng(const std::string& path, std::string* error = nullptr,
                                        const SizeCheck& accept = {});
    // Decodes PNG bytes already in memory.
    static std::optional<Image> decodePng(const std::vector<std::uint8_t>& bytes,
                                          std::string* error = nullptr, const SizeCheck& accept = {});
    // Writes the picture as PNG, with its alpha channel or as plain RGB. Returns false on failure.
    bool savePng(const std::string& path, bool withAlpha, std::string* error = nullptr) const;

  private:
    int m_width = 0;
    int m_height = 0;
    std::vector<std::uint8_t> m_pixels;
};

} // namespace engine
