// The makeup table (level 3) and the dress-up wardrobe (level 4): their heaviest moments
// belong here beside the idle frames.
#include "scene_bench.h"

namespace {

void BM_MakeupIdle(benchmark::State& state) {
    scene_bench::Game game;
    if (!game.enterLevel(3)) return state.SkipWithError("level 3 did not open");
    scene_bench::measureFrames(state, "makeup: idle");
}
SCENE_BENCHMARK(BM_MakeupIdle);

void BM_DressupIdle(benchmark::State& state) {
    scene_bench::Game game;
    if (!game.enterLevel(4)) return state.SkipWithError("level 4 did not open");
    scene_bench::measureFrames(state, "dress-up: idle");
}
SCENE_BENCHMARK(BM_DressupIdle);

} // namespace
