// The hair salon (level 1): its heaviest moments belong here beside the idle frame.
#include "scene_bench.h"

namespace {

void BM_HairSalonIdle(benchmark::State& state) {
    scene_bench::Game game;
    if (!game.enterLevel(1)) return state.SkipWithError("level 1 did not open");
    scene_bench::measureFrames(state, "hair salon: idle");
}
SCENE_BENCHMARK(BM_HairSalonIdle);

} // namespace
