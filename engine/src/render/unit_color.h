#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

// A colour channel given as 0..1 (GL clear colours, particle descriptions) as 0..255,
// rounded; values outside 0..1 are held at the ends.
inline std::uint8_t unitToByte(float unit) {
    return std::uint8_t(std::lround(std::clamp(unit, 0.0f, 1.0f) * 255.0f));
}

} // namespace engine
