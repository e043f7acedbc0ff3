#pragma once

namespace engine {

// What an application asks of the drawing surface before it is made: bits per colour
// channel, depth and stencil. Zero means no wish (the platform's default).
struct GLContextAttrs {
    int redBits = 0;
    int greenBits = 0;
    int blueBits = 0;
    int alphaBits = 0;
    int depthBits = 0;
    int stencilBits = 0;
    constexpr bool operator==(const GLContextAttrs&) const = default;
};

} // namespace engine
