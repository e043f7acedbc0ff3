#pragma once

#include <cstdint>
#include <vector>

namespace engine {

// The one seam for the game's two random sources: the C library's lrand48 (and rand on
// top of it) and the system's arc4random. Left alone they are the real, unseeded sources;
// tests script each with a fixed sequence that repeats.
class Random {
  public:
    // 0 .. 2^31 - 1, the C library's lrand48 stream.
    static long lrand48();
    // The same stream as lrand48, as the platform's inline rand reads it.
    static int rand();
    // 32 random bits from the system's source.
    static std::uint32_t arc4random();

    // From now on lrand48/rand answer these values in order, starting again after the last.
    // Each must lie in 0 .. 2^31 - 1. An empty list goes back to the real source.
    static void scriptLrand48(std::vector<long> values);
    // The same for arc4random.
    static void scriptArc4random(std::vector<std::uint32_t> values);
    // Both back to the real sources.
    static void reset();
};

} // namespace engine
