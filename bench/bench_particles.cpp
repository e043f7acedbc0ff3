// A frame of a 200-particle system as the game's sparkles and sprays make them: one update
// of 1/60 s (emission and ageing) and the draw into the 768 x 1024 frame, additive blending.
// Linked into bench_render, which runs and reports it with the other frames.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/ParticleSystem.h"
#include "engine/PropertyList.h"
#include "engine/Random.h"
#include "engine/Ref.h"
#include "engine/SoftwareRenderer.h"
#include "engine/Texture.h"

namespace {

using namespace engine;

constexpr Seconds kFrame{1.0f / 60.0f};

PlistValue sparkleDescription() {
    // The 200 here is the load the benchmark is named for. A lifespan of 2 with a variance of 0.4
    // means particles live up to 2.4 seconds, which the warm-up below has to outlast.
    const std::pair<const char*, double> keys[] = {{"duration", -1},
                                                   {"maxParticles", 200},
                                                   {"particleLifespan", 2},
                                                   {"particleLifespanVariance", 0.4},
                                                   {"speed", 160},
                                                   {"speedVariance", 60},
                                                   {"angle", 90},
                                                   {"angleVariance", 35},
                                                   {"gravityy", -90},
                                                   {"radialAcceleration", 10},
                                                   {"tangentialAcceleration", 20},
                                                   {"startParticleSize", 48},
                                                   {"startParticleSizeVariance", 16},
                                                   {"finishParticleSize", 12},
                                                   {"rotationStart", 0},
                                                   {"rotationStartVariance", 180},
                                                   {"rotationEnd", 360},
                                                   {"startColorRed", 1},
                                                   {"startColorGreen", 0.8},
                                                   {"startColorBlue", 0.4},
                                                   {"startColorAlpha", 1},
                                                   {"startColorVarianceGreen", 0.2},
                                                   {"finishColorRed", 1},
                                                   {"finishColorGreen", 1},
                                                   {"finishColorBlue", 1},
                                                   {"finishColorAlpha", 0},
                                                   {"sourcePositionVariancex", 40},
                                                   {"sourcePositionVariancey", 10},
                                                   {"blendFuncSource", 0x302},
                                                   {"blendFuncDestination", 1}};
    // Values all go in as reals, whole ones such as maxParticles included, so the table needs just
    // one value type.
    PlistValue d = PlistValue::dictionary();
    for (const auto& [key, value] : keys)
        d.set(key, PlistValue::real(value));
    return d;
}

// A soft round 64 x 64 sparkle.
Image sparkleImage() {
    Image image(64, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            // Adding 0.5 measures from pixel centres, which keeps the disc symmetrical about the
            // point between pixels 31 and 32.
            float d = std::hypot(x + 0.5f - 32, y + 0.5f - 32);
            // Alpha falls in a straight line from the middle: 16 pixels out gives 0.5, stored as
            // 127. In the corners d is about 44.5 and the term negative, so the clamp is needed
            // before the conversion to a byte.
            image.setPixel(x, y, {255, 255, 255, std::uint8_t(std::clamp(1 - d / 32, 0.0f, 1.0f) * 255)});
        }
    return image;
}

// The argument is 1 for a system on screen, 0 for one parked at (123456, 123456).
void BM_ParticleFrame200(benchmark::State& state) {
    // A fixed random sequence, so every run draws the same particles.
    std::vector<long> values;
    std::uint32_t seed = 12345;
    // The unsigned product wraps at 32 bits by design, and the shift drops one bit so that values
    // stay in lrand48's range, below 2^31.
    for (int i = 0; i < 4099; ++i)
        values.push_back(long((seed = seed * 1664525u + 1013904223u) >> 1));
    // Set before the system is created, so that its very first particles already follow the
    // sequence.
    Random::scriptLrand48(values);

    RefPtr<Texture> sparkle = Texture::create(sparkleImage(), "sparkle");
    RefPtr<ParticleSystem> system;
    {
        LogCapture quiet; // the description names no texture file: the texture is set below
        system = ParticleSystem::createWithDescription(sparkleDescription(), "sparkle");
    }
    system->setTexture(sparkle.get());
    // (384, 300) lies inside the frame, centred across it. The parked position is far outside, so
    // that case leaves mainly the cost of the update and the clear.
    system->setPosition(state.range(0) ? Point(384, 300) : Point(123456, 123456));
    // Four seconds exceed the longest lifespan, so particles are already dying and being replaced
    // when timing starts.
    for (int i = 0; i < 240; ++i)
        system->update(kFrame); // four seconds: the system is full
    SoftwareRenderer renderer(768, 1024);
    // Clears out what the setup left in the pool before the timed loop; the texture and the system
    // stay alive through their RefPtrs.
    AutoreleasePool::drain();
    std::size_t particles = 0;
    for (auto _ : state) {
        system->update(kFrame);
        // The clear is part of the measured frame, in both cases alike.
        renderer.clear({0, 0, 0, 255});
        system->visit(renderer, Affine::identity(), 255);
        particles += system->particleCount();
        // Makes the compiler treat the pixels as read, so the drawing cannot be optimised away.
        benchmark::ClobberMemory();
    }
    // The average number of live particles per frame; well below 200 would mean lighter frames
    // than the name promises. The max avoids dividing by zero iterations.
    state.counters["particles"] = double(particles) / double(std::max<std::int64_t>(1, state.iterations()));
    // The scripted sequence is program-wide state, so it is undone before other benchmarks run.
    Random::reset();
}
// Comparing the two cases shows roughly what putting the particles on screen costs beyond updating
// them.
BENCHMARK(BM_ParticleFrame200)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

} // namespace
