// The makeup table (level 3) and the dress-up wardrobe (level 4): the idle frames, and each
// scene's heaviest moment: the makeup column turning its pages, and the dress-up girl wearing
// every category while a pick flies onto her.
#include "scene_bench.h"

#include "engine/Math.h"

namespace {

// Where the scenes' controls stand on screen (the dress-up scene is drawn at 0.8 of its height
// about the middle).
constexpr engine::Point kMakeupColumnNext{662, 235};
constexpr engine::Point kMakeupColumnPrevious{662, 915};
constexpr engine::Point kDressupButtons[] = {{70, 846.4f}, {70, 754.4f}, {70, 662.4f}, {70, 570.4f},
                                             {70, 478.4f}, {70, 386.4f}, {70, 294.4f}};
constexpr engine::Point kDressupThumbs[] = {{682, 741}, {682, 614}, {682, 487}, {682, 361}};

void BM_MakeupIdle(benchmark::State& state) {
    scene_bench::Game game;
    if (!game.enterLevel(3)) return state.SkipWithError("level 3 did not open");
    scene_bench::measureFrames(state, "makeup: idle");
}
SCENE_BENCHMARK(BM_MakeupIdle);

void BM_MakeupColumnPaging(benchmark::State& state) {
    scene_bench::Game game;
    if (!game.enterLevel(3)) return state.SkipWithError("level 3 did not open");
    app::Session& session = game.session();
    session.wait(engine::Seconds(3.5f)); // the toolbar's lock
    // Category 0's two pages, turned forth and back: most measured frames fall in a page effect.
    bool forward = true;
    scene_bench::measureFrames(state, "makeup: column page effect", [&](int frame) {
        if (frame % 34 != 0) return;
        session.tap(forward ? kMakeupColumnNext : kMakeupColumnPrevious);
        forward = !forward;
    });
}
SCENE_BENCHMARK(BM_MakeupColumnPaging);

void BM_DressupIdle(benchmark::State& state) {
    scene_bench::Game game;
    if (!game.enterLevel(4)) return state.SkipWithError("level 4 did not open");
    scene_bench::measureFrames(state, "dress-up: idle");
}
SCENE_BENCHMARK(BM_DressupIdle);

void BM_DressupEverythingWornDuringAFlight(benchmark::State& state) {
    scene_bench::Game game;
    if (!game.enterLevel(4)) return state.SkipWithError("level 4 did not open");
    app::Session& session = game.session();
    session.wait(engine::Seconds(3.5f));
    for (engine::Point button : kDressupButtons) {
        session.tap(button);
        session.wait(engine::Seconds(0.6f));
        session.tap(kDressupThumbs[1]);
        session.wait(engine::Seconds(0.7f));
    }
    // Each round: a category opened, and another pick flies on (the items alternate, so none
    // is taken off); the sparkles of the landings run on.
    int round = 0;
    scene_bench::measureFrames(state, "dress-up: everything worn, a flight", [&](int frame) {
        if (frame % 36 == 0) session.tap(kDressupButtons[round % 7]);
        if (frame % 36 == 1) {
            session.tap(kDressupThumbs[(round / 7) % 2 == 0 ? 2 : 3]);
            ++round;
        }
    });
}
SCENE_BENCHMARK(BM_DressupEverythingWornDuringAFlight);

} // namespace
