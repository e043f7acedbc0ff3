#pragma once

// What every screen's frame benchmark shares: the game booted as the headless runner boots it
// (silent, seeded, a fresh writable folder, the 768 x 1024 frame) on the virtual clock, the
// player's way to each screen, and the measurement of a frame: one step of 1/60 s (update,
// actions, timers) plus drawing the running scene into the frame buffer.
//
// Each area keeps its benchmarks in its own file here (shell.cpp, hair_salon.cpp, spa.cpp,
// wardrobe.cpp); a benchmark sets up the moment it wants, then hands over to measureFrames:
//
//     void BM_SpaIdle(benchmark::State& state) {
//         scene_bench::Game game;
//         if (!game.enterLevel(2)) return state.SkipWithError("the spa did not open");
//         scene_bench::measureFrames(state, "spa: idle");
//     }
//     SCENE_BENCHMARK(BM_SpaIdle);

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <string>

#include "app/Session.h"

namespace engine {
class LogCapture;
}

namespace scene_bench {

// Frames measured per benchmark: ten seconds of play.
inline constexpr int kFramesMeasured = 600;

// The booted game for one benchmark; shut down again when it goes.
class Game {
  public:
    Game();
    ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    bool launched() const { return m_launched; }
    // The session that drives it (taps, drags, held fingers, waits), frames not drawn.
    app::Session& session() { return m_session; }

    // The title screen once its opening (title drop, character slide-in) has played.
    bool enterTitle();
    // The level-select screen, through play.
    bool enterLevelSelect();
    // Level 1..4 through play, the carousel arrows and the card, its opening played.
    bool enterLevel(int level);

  private:
    std::unique_ptr<engine::LogCapture> m_quiet;
    std::string m_writable;
    bool m_launched = false;
    app::Session m_session;
};

// Measures frames of whatever runs now: before each, `beforeFrame` (may be empty) does the
// moment's input untimed; then one frame is timed (step plus draw). Reports the median frame
// and records it under `name` for the table printed at the end. Every 60th frame's quads are
// recorded, untimed, and the heaviest of them (the most pixels under its quads) replayed
// through pixman (bench/pixman_peer.h), whose median stands beside ours as pixman_median_ms.
void measureFrames(benchmark::State& state, const std::string& name,
                   const std::function<void(int frame)>& beforeFrame = {});

} // namespace scene_bench

// Registers a screen benchmark with the settings every one shares.
#define SCENE_BENCHMARK(function)                                                                            \
    BENCHMARK(function)                                                                                      \
        ->Iterations(scene_bench::kFramesMeasured)                                                           \
        ->UseManualTime()                                                                                    \
        ->Unit(benchmark::kMillisecond)
