// The spa (level 2): the idle frame and its heaviest moments: the foam brush and the shower
// dragged over the face (every move stamps into a full-window render texture while the
// particle systems run), strokes of 40, 400 and 1,300 units in one move, and the moment a
// mask is finished (its grid of 900 stamps).
#include <cmath>
#include <functional>

#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "scene_bench.h"
#include "spa/SpaView.h"

namespace {

// The running spa, or null.
SpaView* runningSpa() {
    engine::Scene* scene = engine::Director::instance().runningScene();
    if (!scene) return nullptr;
    for (const auto& child : scene->children())
        if (auto* spa = dynamic_cast<SpaView*>(child.get())) return spa;
    return nullptr;
}

// The finger on frame `frame` of a back-and-forth sweep across the face (layer space), rows
// 12 apart, `unitsPerFrame` along the row each frame.
engine::Point sweepPoint(int frame, float unitsPerFrame) {
    constexpr float kLeft = 250, kWidth = 280, kBottom = 360, kRows = 30;
    float travelled = float(frame) * unitsPerFrame;
    int row = int(travelled / kWidth) % int(kRows);
    float x = std::fmod(travelled, kWidth);
    if (row % 2) x = kWidth - x;
    return {kLeft + x, kBottom + 12 * float(row)};
}

// The finger on frame `frame` of flings of `length` units corner to corner through the middle
// of the window (its diagonal is 1,280), one every `every` frames, back and forth; between
// them the finger rests.
engine::Point flingPoint(int frame, float length, int every) {
    int fling = frame / every;
    float half = fling % 2 ? length / 2 : -length / 2;
    return {384 + 0.6f * half, 512 + 0.8f * half};
}

// Picks `tool` (a page-1 tool) up by its panel sprite and moves the finger to `path(frame)` inside every
// measured frame, so the stroke counts in the frame's time.
void measureDrag(benchmark::State& state, int tool, const std::function<engine::Point(int)>& path,
                 const char* name) {
    scene_bench::Game game;
    if (!game.enterLevel(2)) return state.SkipWithError("level 2 did not open");
    SpaView* spa = runningSpa();
    if (!spa) return state.SkipWithError("no spa");
    game.session().down(spa->convertToWorldSpace(spa->panelSprites[std::size_t(tool)]->position()));
    game.session().move(spa->convertToWorldSpace(path(0)), 1);
    if (spa->Which_Tool_To_Move == 0) return state.SkipWithError("the tool was not picked up");
    int frame = 0;
    spa->schedule(
        [spa, &frame, &path](engine::Seconds) {
            engine::Director& director = engine::Director::instance();
            engine::Point world = spa->convertToWorldSpace(path(++frame));
            director.eventDispatcher().touchMoved(0, director.convertToView(world));
        },
        engine::Seconds(0), "bench stroke");
    scene_bench::measureFrames(state, name);
    spa->unschedule("bench stroke");
    game.session().up();
}

void BM_SpaIdle(benchmark::State& state) {
    scene_bench::Game game;
    if (!game.enterLevel(2)) return state.SkipWithError("level 2 did not open");
    scene_bench::measureFrames(state, "spa: idle");
}
SCENE_BENCHMARK(BM_SpaIdle);

// The foam brush (stamps at 0.4) swept 12 units a frame.
void BM_SpaFoamBrushDrag(benchmark::State& state) {
    measureDrag(
        state, BubbleBrush, [](int frame) { return sweepPoint(frame, 12); }, "spa: foam brush drag");
}
SCENE_BENCHMARK(BM_SpaFoamBrushDrag);

// The shower (stamps at 0.75, its water running) swept 40 units a frame: 40 stamps a frame.
void BM_SpaShowerStroke40(benchmark::State& state) {
    measureDrag(
        state, BubbleShower, [](int frame) { return sweepPoint(frame, 40); },
        "spa: shower, 40-stamp strokes");
}
SCENE_BENCHMARK(BM_SpaShowerStroke40);

// A 400-unit stroke with the shower every fourth frame: 400 stamps each, a frame's share at
// once and the rest over the frames after.
void BM_SpaShowerStroke400(benchmark::State& state) {
    measureDrag(
        state, BubbleShower, [](int frame) { return flingPoint(frame, 400, 4); },
        "spa: shower, 400-stamp strokes");
}
SCENE_BENCHMARK(BM_SpaShowerStroke400);

// A fling of 1,300 units (one stamp per unit, as always) every twelfth frame: the worst a
// finger does, five times a second.
void BM_SpaShowerFling1300(benchmark::State& state) {
    measureDrag(
        state, BubbleShower, [](int frame) { return flingPoint(frame, 1300, 12); },
        "spa: shower, 1300-stamp flings");
}
SCENE_BENCHMARK(BM_SpaShowerFling1300);

// The moment a mask step is rewarded, once a frame: Mask_Done's grid of 900 stamps at the
// shower's scale, then the picture cleared, as every caller does.
void BM_SpaMaskDone(benchmark::State& state) {
    scene_bench::Game game;
    if (!game.enterLevel(2)) return state.SkipWithError("level 2 did not open");
    SpaView* spa = runningSpa();
    if (!spa) return state.SkipWithError("no spa");
    spa->schedule(
        [spa](engine::Seconds) {
            spa->Next_Tag = 1;
            spa->Which_Tool_To_Move = BubbleShower;
            spa->Mask_Done();
            spa->Clear_Texture();
        },
        engine::Seconds(0), "bench mask done");
    scene_bench::measureFrames(state, "spa: Mask_Done and the clear");
    spa->unschedule("bench mask done");
}
SCENE_BENCHMARK(BM_SpaMaskDone);

} // namespace
