#include "scene_bench.h"

#include <sched.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <utility>
#include <vector>

#include "app/GameHost.h"
#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/FrameBuffer.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Scene.h"

namespace scene_bench {

namespace {

struct Row {
    double medianMs = 0;
    double p90Ms = 0;
    int frames = 0;
};

// Filled as the benchmarks run, in that order, for the table.
std::vector<std::pair<std::string, Row>>& table() {
    static std::vector<std::pair<std::string, Row>> rows;
    return rows;
}

} // namespace

Game::Game() : m_quiet(std::make_unique<engine::LogCapture>(true)), m_session(std::string()) {
    std::string pattern = (std::filesystem::temp_directory_path() / "brimwell-bench-XXXXXX").string();
    if (mkdtemp(pattern.data())) m_writable = pattern;
    app::HostOptions host;
    host.writableFolder = m_writable;
    host.audio = std::make_unique<engine::SilentAudioBackend>();
    engine::Random::seed(1);
    // NOTE: the game launches even with no assets at all (every picture is then an empty
    // sprite), which would measure nothing; a missing pack counts as a failed launch.
    m_launched = !m_writable.empty() &&
                 std::filesystem::exists(std::filesystem::path(app::defaultAssetsFolder()) /
                                         "HairSalonConfig.plist") &&
                 app::bootGame(std::move(host));
    m_session.stepFrames(1);
}

Game::~Game() {
    app::shutdownGame();
    engine::Random::reset();
    std::error_code ignored;
    if (!m_writable.empty()) std::filesystem::remove_all(m_writable, ignored);
}

bool Game::enterTitle() {
    if (!m_launched || app::Session::currentScreen() != "MainScreen") return false;
    m_session.wait(engine::Seconds(3));
    return app::Session::currentScreen() == "MainScreen";
}

bool Game::enterLevelSelect() {
    if (!m_launched || !m_session.enterLevelSelect()) return false;
    m_session.wait(engine::Seconds(2));
    return app::Session::currentScreen() == "LevelScreen";
}

bool Game::enterLevel(int level) {
    if (!m_launched || !m_session.enterLevel(level)) return false;
    // The scene's opening (its toolbar's busy time among it) plays out first.
    m_session.wait(engine::Seconds(3.5f));
    return app::Session::currentScreen() == app::Session::levelScreenName(level);
}

void measureFrames(benchmark::State& state, const std::string& name,
                   const std::function<void(int frame)>& beforeFrame) {
    engine::Director& director = engine::Director::instance();
    engine::FrameBuffer& frame = engine::FrameBuffer::shared();
    std::vector<double> seconds;
    seconds.reserve(std::size_t(state.max_iterations));
    int index = 0;
    for (auto _ : state) {
        if (beforeFrame) beforeFrame(index);
        auto start = std::chrono::steady_clock::now();
        director.step(app::Session::kFrame);
        if (engine::Scene* scene = director.runningScene()) frame.drawScene(*scene);
        benchmark::ClobberMemory();
        double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(elapsed);
        seconds.push_back(elapsed);
        ++index;
    }
    if (seconds.empty()) return;
    std::sort(seconds.begin(), seconds.end());
    Row row;
    row.medianMs = seconds[seconds.size() / 2] * 1e3;
    row.p90Ms = seconds[seconds.size() * 9 / 10] * 1e3;
    row.frames = int(seconds.size());
    state.counters["median_ms"] = row.medianMs;
    state.counters["p90_ms"] = row.p90Ms;
    table().emplace_back(name, row);
}

} // namespace scene_bench

int main(int argc, char** argv) {
    // One core: the frame is single-threaded, and hopping cores only adds noise.
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(std::max(sched_getcpu(), 0), &one);
    sched_setaffinity(0, sizeof one, &one);

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    std::printf("\n%-36s %10s %10s %8s\n", "screen (one frame: update + draw)", "median ms", "p90 ms",
                "frames");
    for (const auto& [name, row] : scene_bench::table())
        std::printf("%-36s %10.3f %10.3f %8d\n", name.c_str(), row.medianMs, row.p90Ms, row.frames);
    return 0;
}
