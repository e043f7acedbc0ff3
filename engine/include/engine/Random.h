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
    // Both sources start again from `seed`: lrand48 as after the C library's srand48(seed), and
    // arc4random from a generator of our own seeded with it (the system's cannot be seeded).
    // The headless runner does this so that a session replays exactly; a script still wins.
    static void seed(std::uint32_t seed);
    // Both back to the real, unseeded sources.
    static void reset();
};

} // namespace engine
