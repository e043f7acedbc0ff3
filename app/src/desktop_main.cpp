// brimwell: the game in a window. The 768 x 1024 frame is scaled to fit the window, the mouse
// is finger 0, Escape and Backspace are the back key, sound goes through SDL2_mixer, and
// minimising and restoring the window are the app going to the background and returning.
#include <SDL.h>
#include <time.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/FramePresenter.h"
#include "app/GameHost.h"
#include "app/Session.h"
#include "engine/Application.h"
#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/FrameBuffer.h"
#include "engine/GLView.h"
#include "options.h"

namespace {

constexpr const char* kUsage =
    "usage: brimwell [--assets DIR] [--writable DIR] [--window WxH] [--frames N]\n"
    "  --assets DIR    the game's assets (default: BRIMWELL_ASSETS, else the build's assets)\n"
    "  --writable DIR  stored settings and saved pictures (default: the user's data folder)\n"
    "  --window WxH    the window's size in pixels, each side 1 to 8192 (default 576x768)\n"
    "  --frames N      quit after N frames, N up to 1000000000 (default: run until the window\n"
    "                  closes), then say how much CPU a frame took\n"
    "  --level L       open level L (1 to 4) the player's way before the window shows\n"
    "  --help, -h      this text\n"
    "exit: 0 the window closed or the frames ran, 1 usage error, no window or the game did not\n"
    "launch, 7 the assets folder is missing or empty\n";

// Real time per frame is capped so a stall (a breakpoint, a dragged window) does not jump the game.
constexpr double kLongestFrameSeconds = 1.0 / 30.0;

double cpuSeconds(clockid_t clock) {
    timespec now{};
    clock_gettime(clock, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

engine::KeyCode keyCodeOf(SDL_Keycode key) {
    switch (key) {
    case SDLK_ESCAPE:
    case SDLK_BACKSPACE:
    case SDLK_AC_BACK:
        return engine::KeyCode::Back;
    case SDLK_MENU:
        return engine::KeyCode::Menu;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return engine::KeyCode::Enter;
    case SDLK_SPACE:
        return engine::KeyCode::Space;
    case SDLK_LEFT:
        return engine::KeyCode::Left;
    case SDLK_RIGHT:
        return engine::KeyCode::Right;
    case SDLK_UP:
        return engine::KeyCode::Up;
    case SDLK_DOWN:
        return engine::KeyCode::Down;
    default:
        return engine::KeyCode::Other;
    }
}

class Window {
  public:
    ~Window() {
        if (m_staging) SDL_FreeSurface(m_staging);
        if (m_window) SDL_DestroyWindow(m_window);
    }

    bool open(engine::Size windowSize, engine::Size frame) {
        m_frame = frame;
        // The frame is drawn in software already: it is scaled straight into the window's own
        // pixels, and only where the renderer drew it again, which costs far less CPU than
        // handing it to a GL driver (on a machine without a GPU, Xvfb or a software GL, that
        // copy alone takes more than the game's frame) or to SDL's renderer (a copy, then a
        // scaling of all of it).
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        m_window = SDL_CreateWindow("Brimwell", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                    int(windowSize.width), int(windowSize.height), SDL_WINDOW_RESIZABLE);
        return m_window && SDL_GetWindowSurface(m_window);
    }

    void present(engine::FrameBuffer& frameBuffer) {
        SDL_Surface* surface = SDL_GetWindowSurface(m_window);
        if (!surface) return;
        // A new surface (a resize, a lost one) holds none of the last picture.
        if (surface != m_surface) m_presenter.forget();
        m_surface = surface;
        SDL_Surface* drawn = surface->format->BytesPerPixel == 4 ? surface : staging(surface->w, surface->h);
        if (!drawn || SDL_LockSurface(drawn) != 0) return;
        app::PixelTarget target{static_cast<std::uint8_t*>(drawn->pixels),
                                drawn->w,
                                drawn->h,
                                drawn->pitch,
                                drawn->format->Rshift,
                                drawn->format->Gshift,
                                drawn->format->Bshift,
                                drawn->format->Amask};
        const std::vector<app::PixelRect>& written = m_presenter.present(frameBuffer, target);
        SDL_UnlockSurface(drawn);
        m_rects.clear();
        for (const app::PixelRect& r : written)
            m_rects.push_back(SDL_Rect{r.x, r.y, r.width, r.height});
        if (drawn != surface)
            for (SDL_Rect& r : m_rects) {
                SDL_Rect to = r;
                SDL_BlitSurface(drawn, &r, surface, &to);
            }
        if (m_exposed) {
            SDL_UpdateWindowSurface(m_window);
            m_exposed = false;
        } else if (!m_rects.empty()) {
            SDL_UpdateWindowSurfaceRects(m_window, m_rects.data(), int(m_rects.size()));
        }
    }

    // The window system lost what the window showed: all of it is shown again next frame.
    void exposed() { m_exposed = true; }

    // A window point in the view's coordinates (frame pixels, y down).
    engine::Point toView(int x, int y) const {
        int width = 0, height = 0;
        SDL_GetWindowSize(m_window, &width, &height);
        app::PixelRect place =
            app::FramePresenter::fit(width, height, int(m_frame.width), int(m_frame.height));
        return engine::Point(float(x - place.x) * m_frame.width / float(place.width),
                             float(y - place.y) * m_frame.height / float(place.height));
    }

  private:
    // A 32-bit picture of the window's size, for a window whose pixels are not 32-bit.
    SDL_Surface* staging(int width, int height) {
        if (m_staging && (m_staging->w != width || m_staging->h != height)) {
            SDL_FreeSurface(m_staging);
            m_staging = nullptr;
        }
        if (!m_staging) {
            m_staging = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGB888);
            m_presenter.forget();
        }
        return m_staging;
    }

    SDL_Window* m_window = nullptr;
    SDL_Surface* m_surface = nullptr;
    SDL_Surface* m_staging = nullptr;
    bool m_exposed = false;
    engine::Size m_frame;
    app::FramePresenter m_presenter;
    std::vector<SDL_Rect> m_rects;
};

} // namespace

int main(int argc, char** argv) {
    if (app::asksForHelp(argc, argv)) {
        std::printf("%s", kUsage);
        return 0;
    }
    app::Options options(argc, argv);
    std::optional<std::string> assets = options.value("assets");
    std::optional<std::string> writable = options.value("writable");
    engine::Size windowSize = options.size("window", engine::Size(576, 768), engine::FrameBuffer::kMaxSide);
    long long frames = options.count("frames", 0, app::kMaxCount);
    long long level = options.count("level", 0, app::kMaxCount);
    std::string problems = options.problems();
    if (options.value("level") && (level < 1 || level > 4)) problems += "--level wants 1, 2, 3 or 4\n";
    if (!problems.empty()) {
        std::fprintf(stderr, "%s%s", problems.c_str(), kUsage);
        return 1;
    }
    std::string assetFolder = assets.value_or(app::defaultAssetsFolder());
    if (!app::isAssetFolder(assetFolder)) {
        std::fprintf(stderr, "brimwell: the assets folder %s is missing or empty\n", assetFolder.c_str());
        return app::kExitNoAssets;
    }
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "brimwell: no window can be opened here (%s)\n", SDL_GetError());
        return 1;
    }

    Window window;
    bool windowOpen = false;
    app::HostOptions host;
    host.assetFolders.push_back(assetFolder);
    host.writableFolder = writable.value_or("");
    // Music and effects through SDL2_mixer; without a sound device the game runs silent,
    // said in one line.
    std::string noSound;
    host.audio = engine::makeSdlMixerAudioBackend(&noSound);
    if (!host.audio)
        std::fprintf(stderr, "brimwell: no sound, the game plays silent (%s)\n", noSound.c_str());
    host.makeWindow = [&] {
        // NOTE: the frame is drawn by the software renderer, so the surface wishes of the
        // game (engine::GLView::glContextAttrs) need no GL context here.
        windowOpen = window.open(windowSize, app::kFrameSize);
    };
    bool launched = app::bootGame(std::move(host));
    if (!windowOpen || !launched) {
        std::fprintf(stderr, "brimwell: %s\n", windowOpen ? "the game did not launch" : SDL_GetError());
        app::shutdownGame();
        SDL_Quit();
        return 1;
    }

    // On the virtual clock and undrawn, so the window opens on the level at once.
    if (level > 0 && !app::Session(std::string()).enterLevel(int(level))) {
        std::fprintf(stderr, "brimwell: level %lld did not open\n", level);
        app::shutdownGame();
        SDL_Quit();
        return 1;
    }

    engine::Director& director = engine::Director::instance();
    // Bound after the boot: the boot's fresh director has no draw hook.
    engine::FrameBuffer::attachToDirector();
    engine::EventDispatcher& input = director.eventDispatcher();
    bool running = true;
    bool inBackground = false;
    bool fingerDown = false;
    const double ticksPerSecond = double(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    const double processStart = cpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
    double presenting = 0;
    long long shown = 0;
    for (long long frame = 0; running && (frames == 0 || frame < frames); ++frame) {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            switch (event.type) {
            case SDL_QUIT:
                running = false;
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (event.button.button == SDL_BUTTON_LEFT && !fingerDown) {
                    fingerDown = true;
                    input.touchBegan(0, window.toView(event.button.x, event.button.y));
                }
                break;
            case SDL_MOUSEMOTION:
                if (fingerDown) input.touchMoved(0, window.toView(event.motion.x, event.motion.y));
                break;
            case SDL_MOUSEBUTTONUP:
                if (event.button.button == SDL_BUTTON_LEFT && fingerDown) {
                    fingerDown = false;
                    input.touchEnded(0, window.toView(event.button.x, event.button.y));
                }
                break;
            case SDL_KEYUP:
                input.keyReleased(keyCodeOf(event.key.keysym.sym));
                break;
            case SDL_WINDOWEVENT:
                if (event.window.event == SDL_WINDOWEVENT_MINIMIZED && !inBackground) {
                    inBackground = true;
                    engine::Application::instance()->enterBackground();
                } else if (event.window.event == SDL_WINDOWEVENT_RESTORED && inBackground) {
                    inBackground = false;
                    engine::Application::instance()->returnToForeground();
                }
                if (event.window.event == SDL_WINDOWEVENT_EXPOSED) window.exposed();
                break;
            default:
                break;
            }
        }
        Uint64 now = SDL_GetPerformanceCounter();
        double elapsed = double(now - last) / ticksPerSecond;
        last = now;
        director.step(engine::Seconds(float(std::min(elapsed, kLongestFrameSeconds))));
        double presentStart = cpuSeconds(CLOCK_THREAD_CPUTIME_ID);
        window.present(engine::FrameBuffer::shared());
        presenting += cpuSeconds(CLOCK_THREAD_CPUTIME_ID) - presentStart;
        ++shown;
        if (frame == 0) {
            std::printf("brimwell: showing the game\n");
            std::fflush(stdout);
        }
        double spent = double(SDL_GetPerformanceCounter() - now) / ticksPerSecond;
        double wanted = double(director.animationInterval().count());
        if (spent < wanted) SDL_Delay(Uint32((wanted - spent) * 1000.0));
    }

    if (frames > 0 && shown > 0) {
        // The whole process (the sound's thread among it), and the part that only shows the frame.
        double total = cpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - processStart;
        std::printf("brimwell: %lld frames, %.2f ms of CPU a frame, %.2f ms of it presenting\n", shown,
                    total * 1e3 / double(shown), presenting * 1e3 / double(shown));
    }
    app::shutdownGame();
    SDL_Quit();
    return 0;
}
