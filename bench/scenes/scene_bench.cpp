#include "scene_bench.h"

#include <sched.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <utility>
#include <vector>

#include "app/GameHost.h"
#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/FrameBuffer.h"
#include "engine/GLView.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Ref.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"
#include "engine/Texture.h"

#ifdef BRIMWELL_HAVE_PIXMAN
#include "pixman_peer.h"
#endif

namespace scene_bench {

namespace {

struct Row {
    double medianMs = 0;
    double p90Ms = 0;
    int frames = 0;
    double pixmanMedianMs = 0; // 0: not measured
    // How far pixman's picture of the replayed frame is from ours (mean and largest channel
    // difference): a check that both drew the same.
    double meanDifference = 0;
    int largestDifference = 0;
};

// Every `kSampleEvery`th frame's quads are kept (the heaviest of them) for pixman to replay
// that many times.
constexpr int kSampleEvery = 60;
constexpr int kPeerRuns = 60;

// A Renderer that keeps the quads drawn through it, and the textures they draw, and passes
// them on to `forward` when there is one.
class QuadRecorder : public engine::Renderer {
  public:
    explicit QuadRecorder(engine::Renderer* forward = nullptr) : m_forward(forward) {}

    void drawQuad(const engine::Quad& quad) override {
        m_quads.push_back(quad);
        if (quad.texture) m_textures.emplace_back(const_cast<engine::Texture*>(quad.texture));
        if (m_forward) m_forward->drawQuad(quad);
    }
    void setColorMask(engine::ColorMask mask) override {
        m_mask = mask;
        if (m_forward) m_forward->setColorMask(mask);
    }
    engine::ColorMask colorMask() const override { return m_mask; }

    const std::vector<engine::Quad>& quads() const { return m_quads; }
    // The target pixels the quads' boxes cover, counted once per quad: how heavy the frame is.
    double coverage(int width, int height) const {
        double pixels = 0;
        for (const engine::Quad& q : m_quads) {
            engine::Rect box = q.toTarget.apply(engine::Rect(0, 0, q.size.width, q.size.height));
            double w = std::min<double>(box.maxX(), width) - std::max<double>(box.minX(), 0);
            double h = std::min<double>(box.maxY(), height) - std::max<double>(box.minY(), 0);
            if (w > 0 && h > 0) pixels += w * h;
        }
        return pixels;
    }

  private:
    engine::Renderer* m_forward;
    engine::ColorMask m_mask;
    std::vector<engine::Quad> m_quads;
    std::vector<engine::RefPtr<engine::Texture>> m_textures;
};

// The quads of the running scene's frame as the frame buffer draws them, drawn nowhere.
std::unique_ptr<QuadRecorder> recordFrame(engine::Scene& scene) {
    auto recorder = std::make_unique<QuadRecorder>();
    engine::Affine designToFrame = engine::Affine::identity();
    if (engine::GLView* view = engine::Director::instance().glView())
        designToFrame = engine::Affine::scaling(view->scaleX(), view->scaleY());
    scene.visit(*recorder, designToFrame, 255);
    return recorder;
}

double medianOf(std::vector<double> seconds) {
    std::sort(seconds.begin(), seconds.end());
    return seconds[seconds.size() / 2];
}

// A frame kept for pixman: our picture of it and, where pixman is built in, its quads with
// their pictures copied as they were (render textures change later).
struct Sample {
    Sample(const QuadRecorder& recorded, const engine::FrameBuffer& frame) : ours(frame.image()) {
#ifdef BRIMWELL_HAVE_PIXMAN
        for (const engine::Quad& q : recorded.quads())
            replay.add(q, ours.width(), ours.height());
#endif
    }
    engine::Image ours;
#ifdef BRIMWELL_HAVE_PIXMAN
    pixman_peer::Replay replay;
#endif
};

// Pixman's median for clearing a frame and compositing the sample's quads into it, and how its
// picture compares with ours; nothing where pixman is not built in.
void measurePixman(const Sample& sample, engine::Rgba clear, Row& row) {
#ifdef BRIMWELL_HAVE_PIXMAN
    const engine::Image& ours = sample.ours;
    pixman_peer::Canvas canvas(ours.width(), ours.height());
    std::vector<double> seconds;
    for (int run = -3; run < kPeerRuns; ++run) {
        auto start = std::chrono::steady_clock::now();
        canvas.fill(clear);
        sample.replay.draw(canvas);
        benchmark::DoNotOptimize(canvas.pixels().data());
        benchmark::ClobberMemory();
        if (run >= 0)
            seconds.push_back(
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    row.pixmanMedianMs = medianOf(seconds) * 1e3;
    double total = 0;
    for (int y = 0; y < ours.height(); ++y)
        for (int x = 0; x < ours.width(); ++x) {
            engine::Rgba a = ours.pixel(x, y), b = canvas.pixel(x, y);
            int d = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
            total += d;
            row.largestDifference = std::max(row.largestDifference, d);
        }
    row.meanDifference = total / (double(ours.width()) * ours.height());
#else
    (void)sample, (void)clear, (void)row;
#endif
}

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
    std::unique_ptr<Sample> heaviest;
    double heaviestCoverage = -1;
    int index = 0;
    for (auto _ : state) {
        if (beforeFrame) beforeFrame(index);
        auto start = std::chrono::steady_clock::now();
        director.step(app::Session::kFrame);
        engine::Scene* scene = director.runningScene();
        if (scene) frame.drawScene(*scene);
        benchmark::ClobberMemory();
        double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(elapsed);
        seconds.push_back(elapsed);
        // Untimed: the frame just drawn, drawn again into a recorder.
        ++index;
        if (scene && index % kSampleEvery == 0) {
            std::unique_ptr<QuadRecorder> recorded = recordFrame(*scene);
            double coverage = recorded->coverage(frame.width(), frame.height());
            if (coverage > heaviestCoverage) {
                heaviestCoverage = coverage;
                heaviest = std::make_unique<Sample>(*recorded, frame);
            }
        }
    }
    if (seconds.empty()) return;
    std::sort(seconds.begin(), seconds.end());
    Row row;
    row.medianMs = seconds[seconds.size() / 2] * 1e3;
    row.p90Ms = seconds[seconds.size() * 9 / 10] * 1e3;
    row.frames = int(seconds.size());
    if (heaviest) measurePixman(*heaviest, frame.clearColor(), row);
    state.counters["median_ms"] = row.medianMs;
    state.counters["p90_ms"] = row.p90Ms;
    if (row.pixmanMedianMs > 0) {
        state.counters["pixman_median_ms"] = row.pixmanMedianMs;
        state.counters["ratio_ours_pixman"] = row.medianMs / row.pixmanMedianMs;
    }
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

    // Pixman composites the quads of the heaviest sampled frame of the same screen, cleared first.
    // The last column: pixman's picture against ours, mean / largest channel difference.
    std::printf("\n%-36s %10s %10s %12s %10s %8s %12s\n", "screen (one frame: update + draw)", "median ms",
                "pixman ms", "ours/pixman", "p90 ms", "frames", "pixman diff");
    for (const auto& [name, row] : scene_bench::table()) {
        std::printf("%-36s %10.3f ", name.c_str(), row.medianMs);
        if (row.pixmanMedianMs > 0)
            std::printf("%10.3f %12.2f ", row.pixmanMedianMs, row.medianMs / row.pixmanMedianMs);
        else
            std::printf("%10s %12s ", "-", "-");
        std::printf("%10.3f %8d", row.p90Ms, row.frames);
        if (row.pixmanMedianMs > 0) std::printf(" %7.2f / %3d", row.meanDifference, row.largestDifference);
        std::printf("\n");
    }
    return 0;
}
