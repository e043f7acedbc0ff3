#pragma once

#include <chrono>

namespace engine {

// Every duration in the engine is in seconds of game time, as a float.
// `using namespace std::chrono_literals;` lets callers write 1.5s or 250ms.
using Seconds = std::chrono::duration<float>;

} // namespace engine
