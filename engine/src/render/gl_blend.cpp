/*
 * Translates OpenGL's numeric blend factors into the engine's own BlendFactor through a plain
 * switch. A number outside the ten handled cases gives nullopt, which leaves the choice of a
 * fallback to the caller, as the particle description reader makes it.
 */
#include "engine/GLBlend.h"

namespace engine {

std::optional<BlendFactor> blendFactorFromGL(std::int64_t glFactor) {
    switch (glFactor) {
    case 0:
        return BlendFactor::Zero;
    case 1:
        return BlendFactor::One;
    case 0x300:
        return BlendFactor::SrcColor;
    case 0x301:
        return BlendFactor::OneMinusSrcColor;
    case 0x302:
        return BlendFactor::SrcAlpha;
    case 0x303:
        return BlendFactor::OneMinusSrcAlpha;
    case 0x304:
        return BlendFactor::DstAlpha;
    case 0x305:
        return BlendFactor::OneMinusDstAlpha;
    case 0x306:
        return BlendFactor::DstColor;
    case 0x307:
        return BlendFactor::OneMinusDstColor;
    default:
        return std::nullopt;
    }
}

} // namespace engine
