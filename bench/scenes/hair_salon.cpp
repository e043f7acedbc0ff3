// The hair salon (level 1): the idle frame and its heaviest moments: a comb and a dryer
// dragged over the whole head (each dryer move reorders the front strands) and a head
// covered in 300 or 500 bubbles.
#include <cmath>

#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "hair_salon/HairSalon.h"
#include "scene_bench.h"

namespace {

// The running hair salon, or null.
HairSalon* runningSalon() {
    engine::Scene* scene = engine::Director::instance().runningScene();
    if (!scene) return nullptr;
    for (const auto& child : scene->children())
        if (auto* salon = dynamic_cast<HairSalon*>(child.get())) return salon;
    return nullptr;
}

// Where the finger is on frame `frame` of a back-and-forth sweep over the whole head, in the
// layer's space: rows 40 apart, 12 units a frame (over the 10-unit step).
engine::Point sweepPoint(int frame) {
    constexpr float kLeft = 150, kWidth = 470, kBottom = 450, kRows = 9, kStep = 12;
    float travelled = frame * kStep;
    int row = int(travelled / kWidth) % int(kRows);
    float x = std::fmod(travelled, kWidth);
    if (row % 2) x = kWidth - x;
    return {kLeft + x, kBottom + 40 * row};
}

// The tool on the shelf tapped, page by page, the way a player gets to it.
bool chooseTool(scene_bench::Game& game, HairSalon* salon, int tool) {
    while (salon->toolPage < hairToolInfo(tool).page) {
        game.session().tap(salon->convertToWorldSpace(salon->nextButton->position()));
        game.session().wait(engine::Seconds(0.4f));
    }
    if (!salon->flagOf(tool))
        game.session().tap(salon->convertToWorldSpace(salon->toolSprites[tool]->position()));
    game.session().wait(engine::Seconds(0.4f));
    return salon->flagOf(tool);
}

// A finger held on the head that moves one sweep step inside every measured frame, so the
// tool's work counts in the frame's time.
void measureSweep(benchmark::State& state, int tool, const char* name) {
    scene_bench::Game game;
    if (!game.enterLevel(1)) return state.SkipWithError("level 1 did not open");
    HairSalon* salon = runningSalon();
    if (!salon || !chooseTool(game, salon, tool)) return state.SkipWithError("the tool could not be chosen");
    game.session().down(salon->convertToWorldSpace(sweepPoint(0)));
    int frame = 0;
    salon->schedule(
        [salon, &frame](engine::Seconds) {
            engine::Director& director = engine::Director::instance();
            engine::Point world = salon->convertToWorldSpace(sweepPoint(++frame));
            director.eventDispatcher().touchMoved(0, director.convertToView(world));
        },
        engine::Seconds(0), "bench sweep");
    scene_bench::measureFrames(state, name);
    salon->unschedule("bench sweep");
    game.session().up();
}

void BM_HairSalonIdle(benchmark::State& state) {
    scene_bench::Game game;
    if (!game.enterLevel(1)) return state.SkipWithError("level 1 did not open");
    scene_bench::measureFrames(state, "hair salon: idle");
}
SCENE_BENCHMARK(BM_HairSalonIdle);

void BM_HairSalonCombDrag(benchmark::State& state) {
    measureSweep(state, Comb, "hair salon: comb drag");
}
SCENE_BENCHMARK(BM_HairSalonCombDrag);

void BM_HairSalonDryerDrag(benchmark::State& state) {
    measureSweep(state, Dryer, "hair salon: dryer drag");
}
SCENE_BENCHMARK(BM_HairSalonDryerDrag);

// The Shampoo is chosen on arrival: sweep until `bubbles` bubbles pulse on the head.
void measureBubbles(benchmark::State& state, std::size_t bubbles, const char* name) {
    scene_bench::Game game;
    if (!game.enterLevel(1)) return state.SkipWithError("level 1 did not open");
    HairSalon* salon = runningSalon();
    if (!salon) return state.SkipWithError("no hair salon");
    game.session().down(salon->convertToWorldSpace(sweepPoint(0)));
    for (int frame = 1; salon->liveBubbles().size() < bubbles && frame < 5000; ++frame)
        game.session().move(salon->convertToWorldSpace(sweepPoint(frame)), 1);
    game.session().up();
    if (salon->liveBubbles().size() < bubbles) return state.SkipWithError("the shampoo made too few bubbles");
    scene_bench::measureFrames(state, name);
}

void BM_HairSalon300Bubbles(benchmark::State& state) {
    measureBubbles(state, 300, "hair salon: 300 bubbles");
}
SCENE_BENCHMARK(BM_HairSalon300Bubbles);

void BM_HairSalon500Bubbles(benchmark::State& state) {
    measureBubbles(state, 500, "hair salon: 500 bubbles");
}
SCENE_BENCHMARK(BM_HairSalon500Bubbles);

} // namespace
