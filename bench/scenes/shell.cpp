// The game shell's screens: the title screen idling after its opening, and the level-select
// carousel standing on its first card.
#include "scene_bench.h"

namespace {

void BM_TitleIdle(benchmark::State& state) {
    scene_bench::Game game;
    if (!game.enterTitle()) return state.SkipWithError("the title screen did not come up");
    scene_bench::measureFrames(state, "title: idle");
}
SCENE_BENCHMARK(BM_TitleIdle);

void BM_LevelSelectIdle(benchmark::State& state) {
    scene_bench::Game game;
    if (!game.enterLevelSelect()) return state.SkipWithError("the level-select screen did not come up");
    scene_bench::measureFrames(state, "level select: idle");
}
SCENE_BENCHMARK(BM_LevelSelectIdle);

} // namespace
