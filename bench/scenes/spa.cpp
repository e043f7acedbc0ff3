// The spa (level 2): its heaviest moments belong here beside the idle frame.
#include "scene_bench.h"

namespace {

void BM_SpaIdle(benchmark::State& state) {
    scene_bench::Game game;
    if (!game.enterLevel(2)) return state.SkipWithError("level 2 did not open");
    scene_bench::measureFrames(state, "spa: idle");
}
SCENE_BENCHMARK(BM_SpaIdle);

} // namespace
