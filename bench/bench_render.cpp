// Frames the game draws, through our software renderer and, side by side, through pixman
// from the same premultiplied images and the same transforms.
//
//   bench_render [--benchmark_filter=...]
//
// Prints each benchmark, then the ratios ours / pixman and ours / the case's memory floor (a
// plain copy of the same pixel bytes), and how far our frame is from pixman's.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/Image.h"
#include "engine/Ref.h"
#include "engine/SoftwareRenderer.h"
#include "engine/Texture.h"

#ifdef BRIMWELL_HAVE_PIXMAN
#include "pixman_peer.h"
#endif

namespace {

using namespace engine;

constexpr int kWidth = 768;
constexpr int kHeight = 1024;

// A deterministic sequence, so every run draws the same frame.
struct Lcg {
    std::uint32_t state = 12345;
    std::uint32_t next() { return state = state * 1664525u + 1013904223u; }
    float unit() { return float(next() >> 8) / float(1u << 24); }
};

Image backgroundImage() {
    Image image(kWidth, kHeight);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            image.setPixel(x, y,
                           {std::uint8_t(x * 255 / kWidth), std::uint8_t(y * 255 / kHeight),
                            std::uint8_t((x ^ y) & 0xFF), 255});
    return image;
}

// A soft-edged round picture with some colour detail, like the game's props and stamps.
Image softRound(int size, Rgba color, float softness) {
    Image image(size, size);
    float radius = size * 0.5f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float d = std::hypot(x + 0.5f - radius, y + 0.5f - radius);
            float a = std::clamp((radius - d) / (radius * softness), 0.0f, 1.0f);
            std::uint8_t shade = std::uint8_t(255 - (x * 64 / size));
            image.setPixel(x, y,
                           {std::uint8_t(color.r * shade / 255), color.g, color.b, std::uint8_t(a * 255)});
        }
    return image;
}

struct Sprite {
    RefPtr<Texture> texture;
    Affine toTarget;
    Rgba color;
};

struct Scene {
    RefPtr<Texture> background;
    std::vector<RefPtr<Texture>> pictures;
    std::vector<Sprite> sprites;
    RefPtr<Texture> stamp;
    RefPtr<Texture> face; // the render texture the stroke erases

    Scene() {
        background = Texture::create(backgroundImage(), "background");
        const int sizes[] = {32, 64, 96, 160, 256};
        for (int size : sizes)
            pictures.emplace_back(Texture::create(softRound(size, {230, 180, 90, 255}, 0.3f), "prop"));
        Lcg random;
        for (int i = 0; i < 60; ++i) {
            Sprite s;
            s.texture = pictures[std::size_t(i) % pictures.size()];
            float half = float(s.texture->pixelWidth()) / 2;
            float scale = 0.6f + random.unit() * 0.8f;
            s.toTarget = Affine::translation(random.unit() * kWidth, random.unit() * kHeight) *
                         Affine::rotationClockwise(random.unit() * 360) * Affine::scaling(scale, scale) *
                         Affine::translation(-half, -half);
            s.color = {std::uint8_t(128 + random.next() % 128), std::uint8_t(128 + random.next() % 128),
                       std::uint8_t(128 + random.next() % 128), std::uint8_t(i % 3 == 0 ? 180 : 255)};
            if (i % 4 == 0) s.color = {255, 255, 255, 255};
            sprites.push_back(s);
        }
        stamp = Texture::create(softRound(64, {255, 255, 255, 255}, 0.5f), "stamp");
        face = Texture::create(backgroundImage(), "face");
        AutoreleasePool::drain();
    }
};

Scene& scene() {
    static Scene instance;
    return instance;
}

Quad quadOf(const Texture* texture, const Affine& toTarget, Rgba color = {255, 255, 255, 255}) {
    Quad q;
    q.texture = texture;
    q.source = Rect(0, 0, float(texture->pixelWidth()), float(texture->pixelHeight()));
    q.size = texture->size();
    q.toTarget = toTarget;
    q.color = color;
    return q;
}

void drawFrame(SoftwareRenderer& renderer, const Scene& s) {
    renderer.drawQuad(quadOf(s.background.get(), Affine::identity()));
    for (const Sprite& sprite : s.sprites)
        renderer.drawQuad(quadOf(sprite.texture.get(), sprite.toTarget, sprite.color));
}

// One move of the spa's erasing finger: 100 stamps, one unit apart, at whole random angles.
// Strokes are laid side by side down the texture, so each one erases fresh pixels.
constexpr int kStrokeRows = 9;
struct Stamp {
    Affine toTarget;
};
std::vector<Stamp> strokeStamps(int row, float scale) {
    std::vector<Stamp> stamps;
    Lcg random;
    for (int i = 0; i < 100; ++i) {
        Point at(200 + float(i), 80 + float(row) * 100 + float(i) * 0.3f);
        float degrees = float(random.next() % 360);
        stamps.push_back({Affine::translation(at.x, at.y) * Affine::rotationClockwise(degrees) *
                          Affine::scaling(scale, scale) * Affine::translation(-32, -32)});
    }
    return stamps;
}

void eraseStroke(SoftwareRenderer& renderer, Texture* target, const Texture* stamp,
                 const std::vector<Stamp>& stamps) {
    renderer.pushTarget(target);
    for (const Stamp& s : stamps) {
        renderer.setColorMask(ColorMask::alphaOnly());
        Quad q = quadOf(stamp, s.toTarget);
        q.blend = BlendFunc::erase();
        renderer.drawQuad(q);
        renderer.setColorMask(ColorMask::all());
    }
    renderer.popTarget();
}

void BM_FrameOurs(benchmark::State& state) {
    Scene& s = scene();
    SoftwareRenderer renderer(kWidth, kHeight);
    for (auto _ : state) {
        drawFrame(renderer, s);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_FrameOurs)->Unit(benchmark::kMicrosecond);

// ---- Memory floors -----------------------------------------------------------------------
// What a case costs at the very least: reading and writing as many pixel bytes as it draws,
// with a plain copy, between buffers of the sizes the case uses. Each quad copies its area in
// target pixels from its picture's pixels into the target's.

// The area a quad covers in target pixels.
double areaOf(const Texture* texture, const Affine& toTarget) {
    double det = std::abs(double(toTarget.a) * toTarget.d - double(toTarget.b) * toTarget.c);
    return det * texture->pixelWidth() * texture->pixelHeight();
}

// Copies `pixels` pixels from `from` (wrapping round it) into `to` from `at` on (wrapping).
void copyPixels(const std::vector<std::uint32_t>& from, std::vector<std::uint32_t>& to, std::size_t at,
                std::size_t pixels) {
    std::size_t read = 0;
    while (pixels) {
        std::size_t n = std::min({pixels, from.size() - read, to.size() - at});
        std::memcpy(to.data() + at, from.data() + read, n * sizeof(std::uint32_t));
        pixels -= n;
        read = (read + n) % from.size();
        at = (at + n) % to.size();
    }
}

std::vector<std::uint32_t> pixelsOf(const Texture* texture) {
    return std::vector<std::uint32_t>(std::size_t(texture->pixelWidth()) * texture->pixelHeight(),
                                      0x80402010u);
}

void BM_FrameFloor(benchmark::State& state) {
    const Scene& s = scene();
    std::vector<std::uint32_t> frame(std::size_t(kWidth) * kHeight);
    std::vector<std::uint32_t> background = pixelsOf(s.background.get());
    std::vector<std::vector<std::uint32_t>> pictures;
    std::vector<std::size_t> areas, places;
    Lcg random;
    for (const Sprite& sprite : s.sprites) {
        pictures.push_back(pixelsOf(sprite.texture.get()));
        areas.push_back(std::size_t(areaOf(sprite.texture.get(), sprite.toTarget)));
        places.push_back(random.next() % frame.size());
    }
    for (auto _ : state) {
        copyPixels(background, frame, 0, frame.size());
        for (std::size_t i = 0; i < pictures.size(); ++i)
            copyPixels(pictures[i], frame, places[i], areas[i]);
        benchmark::DoNotOptimize(frame.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_FrameFloor)->Unit(benchmark::kMicrosecond);

void BM_EraseStrokeFloor(benchmark::State& state) {
    const Scene& s = scene();
    std::vector<std::uint32_t> face = pixelsOf(s.face.get());
    std::vector<std::uint32_t> stamp = pixelsOf(s.stamp.get());
    float scale = float(state.range(0)) / 100;
    std::size_t area = std::size_t(64 * 64 * scale * scale);
    for (auto _ : state) {
        for (int i = 0; i < 100; ++i)
            copyPixels(stamp, face, std::size_t(80 + i) * kWidth + 200 + std::size_t(i), area);
        benchmark::DoNotOptimize(face.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_EraseStrokeFloor)->Arg(100)->Arg(75)->Unit(benchmark::kMicrosecond);

// Reading the frame out with straight alpha, as the runners do for every frame they show.
void BM_ReadFrame(benchmark::State& state) {
    SoftwareRenderer renderer(kWidth, kHeight);
    drawFrame(renderer, scene());
    Image out;
    for (auto _ : state) {
        renderer.readFrame(out);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_ReadFrame)->Unit(benchmark::kMicrosecond);

// The argument is the stamp's scale in percent: 100 for the full 64 x 64 stamp, 75 for the
// showers' and the spray's 0.75.
void BM_EraseStrokeOurs(benchmark::State& state) {
    Scene& s = scene();
    SoftwareRenderer renderer(kWidth, kHeight);
    float scale = float(state.range(0)) / 100;
    std::vector<std::vector<Stamp>> strokes;
    for (int row = 0; row < kStrokeRows; ++row)
        strokes.push_back(strokeStamps(row, scale));
    const Image fresh = s.face->image();
    int row = 0;
    for (auto _ : state) {
        if (row == kStrokeRows) {
            state.PauseTiming();
            s.face->mutableImage() = fresh;
            s.face->markChanged();
            renderer.pushTarget(s.face.get()); // prepares the restored pixels
            renderer.popTarget();
            row = 0;
            state.ResumeTiming();
        }
        eraseStroke(renderer, s.face.get(), s.stamp.get(), strokes[std::size_t(row++)]);
        benchmark::ClobberMemory();
    }
    s.face->mutableImage() = fresh;
    s.face->markChanged();
}
BENCHMARK(BM_EraseStrokeOurs)->Arg(100)->Arg(75)->Unit(benchmark::kMicrosecond);

// The spa's own strokes: the real stamp picture ("Strock_1.png" of the asset pack, found
// through BRIMWELL_ASSETS or the build's assets beside this program) at the eraser's real
// scales, 0.4 for the brushes and 0.75 for the showers and the spray, one unit apart at whole
// random angles, erasing alpha only from a full-window picture.
Image spaStampImage() {
    std::string folder;
    if (const char* env = std::getenv("BRIMWELL_ASSETS")) folder = env;
    if (folder.empty()) {
        char self[4096] = {};
        ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
        std::string exe = length > 0 ? std::string(self, std::size_t(length)) : std::string();
        folder = exe.substr(0, exe.rfind('/')) + "/../assets";
    }
    std::optional<Image> image = Image::loadPng(folder + "/Strock_1.png");
    return image ? *image : Image();
}

// The stamps of one stroke of `count` units from (x, y) along a shallow slope, like a finger's.
std::vector<Stamp> spaStroke(const Texture* stamp, int count, float scale, Point from, Lcg& random) {
    std::vector<Stamp> stamps;
    float half = float(stamp->pixelWidth()) / 2;
    for (int i = 0; i < count; ++i) {
        Point at(from.x + float(i) * 0.8f, from.y + float(i) * 0.6f);
        float degrees = float(random.next() % 360);
        stamps.push_back({Affine::translation(at.x, at.y) * Affine::rotationClockwise(degrees) *
                          Affine::scaling(scale, scale) * Affine::translation(-half, -half)});
    }
    return stamps;
}

// The real stamp, an opaque full-window picture to erase and a renderer; `ready` is false
// (the benchmark skipped) when the asset pack is not found.
struct SpaErasing {
    explicit SpaErasing(benchmark::State& state) {
        Image picture = spaStampImage();
        ready = picture.width() > 0;
        if (!ready) {
            state.SkipWithError("no Strock_1.png: build the assets or set BRIMWELL_ASSETS");
            return;
        }
        stamp = Texture::create(picture, "Strock_1.png");
        face = Texture::create(fresh, "face");
    }
    // Puts the picture back as it was, its pixels prepared for drawing.
    void restore() {
        face->mutableImage() = fresh;
        face->markChanged();
        renderer.pushTarget(face.get());
        renderer.popTarget();
    }
    bool ready = false;
    const Image fresh = backgroundImage();
    RefPtr<Texture> stamp;
    RefPtr<Texture> face;
    SoftwareRenderer renderer{kWidth, kHeight};
};

// Arguments: stamps in the stroke, the eraser's scale in percent.
void BM_SpaStroke(benchmark::State& state) {
    SpaErasing e(state);
    if (!e.ready) return;
    int count = int(state.range(0));
    float scale = float(state.range(1)) / 100;
    Lcg random;
    std::vector<std::vector<Stamp>> strokes;
    for (int k = 0; k < 16; ++k)
        strokes.push_back(
            spaStroke(e.stamp.get(), count, scale, {float(40 + (k * 37) % 300), float(60 + k * 55)}, random));
    std::size_t k = 0;
    for (auto _ : state) {
        if (k == strokes.size()) {
            state.PauseTiming();
            e.restore();
            k = 0;
            state.ResumeTiming();
        }
        eraseStroke(e.renderer, e.face.get(), e.stamp.get(), strokes[k++]);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_SpaStroke)
    ->Args({40, 40})
    ->Args({40, 75})
    ->Args({400, 40})
    ->Args({400, 75})
    ->Args({1300, 75})
    ->Unit(benchmark::kMicrosecond);

// Mask_Done's grid: 30 x 30 stamps 15 apart from (191, 301) at the eraser's scale (percent)
// and the angle the last stroke left it at.
void BM_SpaMaskGrid(benchmark::State& state) {
    SpaErasing e(state);
    if (!e.ready) return;
    float scale = float(state.range(0)) / 100;
    float half = float(e.stamp->pixelWidth()) / 2;
    std::vector<Stamp> grid;
    for (int column = 0; column < 30; ++column)
        for (int row = 0; row < 30; ++row)
            grid.push_back({Affine::translation(191 + 15 * float(column), 301 + 15 * float(row)) *
                            Affine::rotationClockwise(float(state.range(1))) * Affine::scaling(scale, scale) *
                            Affine::translation(-half, -half)});
    for (auto _ : state) {
        state.PauseTiming();
        e.restore();
        state.ResumeTiming();
        eraseStroke(e.renderer, e.face.get(), e.stamp.get(), grid);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_SpaMaskGrid)->Args({75, 0})->Args({75, 37})->Args({40, 37})->Unit(benchmark::kMicrosecond);

#ifdef BRIMWELL_HAVE_PIXMAN

// The very quads ours draws, through pixman (pixman_peer.h: its fastest road).
struct PixmanScene {
    pixman_peer::Canvas frame{kWidth, kHeight};
    pixman_peer::Replay sprites;
    pixman_peer::Canvas face{kWidth, kHeight};
    std::vector<pixman_peer::Replay> strokes; // one a row

    PixmanScene() {
        const Scene& s = scene();
        sprites.add(quadOf(s.background.get(), Affine::identity()), kWidth, kHeight);
        for (const Sprite& sprite : s.sprites)
            sprites.add(quadOf(sprite.texture.get(), sprite.toTarget, sprite.color), kWidth, kHeight);
        for (int row = 0; row < kStrokeRows; ++row) {
            strokes.emplace_back();
            for (const Stamp& st : strokeStamps(row, 1.0f)) {
                Quad q = quadOf(s.stamp.get(), st.toTarget);
                q.blend = BlendFunc::erase();
                strokes.back().add(q, kWidth, kHeight);
            }
        }
        face.fill(kFaceGrey);
    }
    static constexpr Rgba kFaceGrey{128, 128, 128, 255};

    void drawFrame() { sprites.draw(frame); }
    void eraseStroke(int row) { strokes[std::size_t(row)].draw(face); }
};

PixmanScene& pixmanScene() {
    static PixmanScene instance;
    return instance;
}

void BM_FramePixman(benchmark::State& state) {
    PixmanScene& p = pixmanScene();
    for (auto _ : state) {
        p.drawFrame();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_FramePixman)->Unit(benchmark::kMicrosecond);

void BM_EraseStrokePixman(benchmark::State& state) {
    PixmanScene& p = pixmanScene();
    int row = 0;
    for (auto _ : state) {
        if (row == kStrokeRows) {
            state.PauseTiming();
            p.face.fill(PixmanScene::kFaceGrey);
            row = 0;
            state.ResumeTiming();
        }
        p.eraseStroke(row++);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_EraseStrokePixman)->Unit(benchmark::kMicrosecond);

// How far our frame is from pixman's, as a check that both drew the same picture.
void compareFrames() {
    SoftwareRenderer renderer(kWidth, kHeight);
    drawFrame(renderer, scene());
    Image ours = renderer.frameImage();
    PixmanScene& p = pixmanScene();
    p.drawFrame();
    long long total = 0;
    int worst = 0, differing = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            Rgba a = ours.pixel(x, y), b = p.frame.pixel(x, y);
            int d = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
            total += d;
            worst = std::max(worst, d);
            differing += d > 8;
        }
    std::printf("frames compared: mean difference %.3f, largest %d, pixels off by more than 8: %d of %d\n",
                double(total) / (kWidth * kHeight), worst, differing, kWidth * kHeight);
}

#endif

// Keeps each benchmark's time so the ratios can be printed after the run.
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        // With repetitions, the median stands for the benchmark.
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration || run.aggregate_name == "median")
                m_times[run.run_name.str()] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    // Ours beside pixman (where it was measured) and beside the case's memory floor.
    void printRatio(const char* what, const std::string& ours, const std::string& theirs,
                    const std::string& floor) const {
        auto a = m_times.find(ours), b = m_times.find(theirs), f = m_times.find(floor);
        if (a == m_times.end()) return;
        std::printf("%s: ours %.1f us", what, a->second);
        if (b != m_times.end() && b->second > 0)
            std::printf(", pixman %.1f us, ratio ours/pixman %.3f", b->second, a->second / b->second);
        if (f != m_times.end() && f->second > 0)
            std::printf(", floor %.1f us, ratio ours/floor %.2f", f->second, a->second / f->second);
        std::printf("\n");
    }

  private:
    std::map<std::string, double> m_times;
};

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatio("full-screen frame", "BM_FrameOurs", "BM_FramePixman", "BM_FrameFloor");
    reporter.printRatio("100-stamp erase stroke", "BM_EraseStrokeOurs/100", "BM_EraseStrokePixman",
                        "BM_EraseStrokeFloor/100");
    reporter.printRatio("100-stamp erase stroke at 0.75", "BM_EraseStrokeOurs/75", "",
                        "BM_EraseStrokeFloor/75");
#ifdef BRIMWELL_HAVE_PIXMAN
    compareFrames();
#endif
    benchmark::Shutdown();
    return 0;
}
