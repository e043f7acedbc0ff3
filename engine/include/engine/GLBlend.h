#pragma once

#include <cstdint>
#include <optional>

#include "engine/Renderer.h"

namespace engine {

// The engine's blend factor for a GL blend-factor number as description files and GL code
// write them: 0 ZERO, 1 ONE, 0x300 SRC_COLOR ... 0x307 ONE_MINUS_DST_COLOR (0x302 SRC_ALPHA,
// 0x303 ONE_MINUS_SRC_ALPHA). Nothing for any other number.
std::optional<BlendFactor> blendFactorFromGL(std::int64_t glFactor);

} // namespace engine
