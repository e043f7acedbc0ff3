// brimwell-headless: the game on the virtual clock with silent audio, driven by a script or
// by the monkey, writing screenshots and scene dumps.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <system_error>

#include "app/DepthReport.h"
#include "app/GameHost.h"
#include "app/MonkeyGuide.h"
#include "app/Session.h"
#include "engine/Audio.h"
#include "engine/Files.h"
#include "engine/FrameBuffer.h"
#include "engine/Random.h"
#include "options.h"

namespace {

// The exit codes listed in this text repeat the Exit enum below, and the defaults repeat those in
// main(); a change to one needs the same change in the other.
constexpr const char* kUsage =
    "usage: brimwell-headless (--script FILE | --monkey N [--level L]) [--seed S] [--draw-every N]\n"
    "                         [--assets DIR] [--writable DIR] [--out DIR] [--frame WxH] [--max-nodes N]\n"
    "                         [--max-growth MB] [--stay N] [--guided P]\n"
    "                         [--check-redraw 1]\n"
    "  --script FILE   one command a line, in design units (768 x 1024, origin bottom-left):\n"
    "                  wait S | tap X Y | drag X1 Y1 X2 Y2 STEPS | down X Y | move X Y [STEPS] |\n"
    "                  up | cancel | key [CODE] | shot FILE.png | dump FILE | background |\n"
    "                  foreground\n"
    "  --monkey N      N random taps, drags, held fingers (lifted or cancelled), key releases and\n"
    "                  trips to the background\n"
    "  --level L       the monkey plays inside level L (1 to 4), entered the player's way and\n"
    "                  entered again whenever the game leaves it\n"
    "  --seed S        seeds the game's random sources and the monkey's choices (default 1)\n"
    "  --draw-every N  also draws a frame every N frames (default 0: only for shot)\n"
    "  --assets DIR    the game's assets (default: BRIMWELL_ASSETS, else the build's assets)\n"
    "  --writable DIR  stored settings and saved pictures (default: a fresh temporary folder,\n"
    "                  removed at the end)\n"
    "  --out DIR       where screenshots and dumps go (default: the current folder)\n"
    "  --frame WxH     the device frame in pixels, each side 1 to 8192 (default 768x1024)\n"
    "  --max-nodes N   the monkey fails when a scene holds more nodes (default 5000)\n"
    "  --max-growth MB the monkey fails when the most resident memory of its last tenth of actions\n"
    "                  is more than MB above that of its first tenth (default: no limit)\n"
    "  --stay N        with --level: the monkey's random actions keep off the level's ways out\n"
    "                  (the level button, the toolbar's home, next and previous, key releases)\n"
    "                  and leave on purpose about once every N actions (0: never)\n"
    "  --guided P      with --level: P percent of the actions play the level's own moves, found\n"
    "                  in the live scene; the rest stay as --stay does (default: one exit in 1000)\n"
    "  --check-redraw 1  also draws every drawn frame whole and exits 8 when one differs from the\n"
    "                  frame drawn from what changed (the first such frame is named)\n"
    "  --help, -h      this text\n"
    "N is a whole number up to 1000000000, S up to 4294967295, MB up to 1000000\n"
    "exit: 0 all went well, 1 usage error, 2 a script line cannot run, 3 the monkey's scene grew\n"
    "too large, 4 the game did not launch, 5 the monkey could not get (back) into its level,\n"
    "6 the monkey's memory kept growing, 7 the assets folder is missing or empty, 8 a frame drawn\n"
    "from what changed differs from its whole redraw (--check-redraw 1), 9 a --stay session reached\n"
    "none of its level's deep states, or a --guided one not all\n";

// These values are the program's interface to the scripts that call it, as promised in kUsage, so
// existing numbers should keep their meaning. kNoAssets takes its value from the app's shared
// constant.
enum Exit {
    kOk = 0,
    kUsageError = 1,
    kScriptError = 2,
    kNodeGrowth = 3,
    kBootFailed = 4,
    kLevelLost = 5,
    kMemoryGrowth = 6,
    kNoAssets = app::kExitNoAssets,
    kRedrawDiffered = 8,
    kDepthNotReached = 9
};

// The largest 32-bit value, so that the casts of the seed to std::uint32_t in main() lose nothing.
constexpr long long kMaxSeed = 0xffffffffLL;
constexpr long long kMaxGrowthMb = 1'000'000;

// mkdtemp() replaces the X's in `pattern` itself, which is why the string's own buffer is passed
// and then returned. An empty result means failure, and main() checks for it before using the
// name.
std::string freshTemporaryFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "brimwell-headless-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return {};
    return pattern;
}

// Judged by the error code, not by the return value: create_directories() returns false for a
// folder that already exists, which is fine here.
bool makeFolder(const std::string& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    return !error;
}

} // namespace

// Runs in stages: options and input files are checked first, then the game is booted, the script
// and the monkey are played, the results are judged, and the game is shut down before the folders
// are reported. Up to the boot a failure returns at once; after a successful boot it is kept in
// `exitCode`, so that the shutdown and the clean-up at the end still happen.
int main(int argc, char** argv) {
    if (app::asksForHelp(argc, argv)) {
        std::printf("%s", kUsage);
        return kOk;
    }
    app::Options options(argc, argv);
    std::optional<std::string> script = options.value("script");
    // For this option, as for max-growth, stay and guided, -1 means it was not given, because 0 is
    // a value the user may ask for.
    long long monkeyActions = options.count("monkey", -1, app::kMaxCount);
    long long seed = options.count("seed", 1, kMaxSeed);
    std::optional<std::string> assets = options.value("assets");
    std::optional<std::string> writable = options.value("writable");
    std::string out = options.value("out").value_or(".");
    engine::Size frame = options.size("frame", app::kFrameSize, engine::FrameBuffer::kMaxSide);
    long long maxNodes = options.count("max-nodes", 5000, app::kMaxCount);
    long long drawEvery = options.count("draw-every", 0, app::kMaxCount);
    long long level = options.count("level", 0, app::kMaxCount);
    long long maxGrowthMb = options.count("max-growth", -1, kMaxGrowthMb);
    bool checkRedraw = options.count("check-redraw", 0, 1) > 0;
    long long stayLeaveEvery = options.count("stay", -1, app::kMaxCount);
    long long guidedPercent = options.count("guided", -1, 100);
    // Either option selects the DeepMonkey further down; without both of them the session's own
    // monkey plays.
    const bool deep = stayLeaveEvery >= 0 || guidedPercent >= 0;
    // Problems are gathered rather than reported one at a time, so the user sees them together,
    // followed by the usage text.
    std::string problems = options.problems();
    // Whether the option is present is asked separately, since its default of 0 would otherwise be
    // refused as an invalid level.
    if (options.value("level") && (level < 1 || level > 4)) problems += "--level wants 1, 2, 3 or 4\n";
    if (options.value("level") && monkeyActions < 0) problems += "--level goes with --monkey\n";
    // A level below 1 also covers the case where --level is missing.
    if (deep && (level < 1 || monkeyActions < 0))
        problems += "--stay and --guided go with --monkey and --level\n";
    if (guidedPercent > 100) problems += "--guided wants a percentage, 0 to 100\n";
    // Without a script and without a monkey there is nothing to run, which is a usage error even
    // when no problem was noted. Giving both is allowed: the script runs first and the monkey
    // carries on from where it stopped.
    if (!problems.empty() || (!script && monkeyActions < 0)) {
        std::fprintf(stderr, "%s%s", problems.c_str(), kUsage);
        return kUsageError;
    }

    std::string scriptText;
    if (script) {
        // Read before the game boots and before a temporary folder is made, so a mistyped file
        // name ends the run with nothing to clean up.
        std::optional<std::string> text = engine::Files::readText(*script);
        if (!text) {
            std::fprintf(stderr, "brimwell-headless: cannot read the script %s\n", script->c_str());
            return kUsageError;
        }
        scriptText = std::move(*text);
    }
    std::string assetFolder = assets.value_or(app::defaultAssetsFolder());
    // Checked ahead of the boot to give a missing or empty folder its own message and exit code,
    // apart from a game that fails to launch.
    if (!app::isAssetFolder(assetFolder)) {
        std::fprintf(stderr, "brimwell-headless: the assets folder %s is missing or empty\n",
                     assetFolder.c_str());
        return kNoAssets;
    }
    std::string writableFolder = writable ? *writable : freshTemporaryFolder();
    // The empty name, which stands for a failed mkdtemp(), is tested first, so makeFolder() is not
    // called with it.
    if (writableFolder.empty() || !makeFolder(writableFolder) || !makeFolder(out)) {
        std::fprintf(stderr, "brimwell-headless: cannot make the writable folder or %s\n", out.c_str());
        return kUsageError;
    }

    app::HostOptions host;
    host.assetFolders.push_back(assetFolder);
    host.writableFolder = writableFolder;
    host.frameSize = frame;
    host.audio = std::make_unique<engine::SilentAudioBackend>();
    // NOTE: seeded from the launch on, so that the same script or monkey replays exactly; the
    // desktop runner leaves the sources unseeded, as on a phone.
    engine::Random::seed(std::uint32_t(seed));
    if (!app::bootGame(std::move(host))) {
        std::fprintf(stderr, "brimwell-headless: the game did not launch\n");
        return kBootFailed;
    }

    // Switched on before the session plays anything, so the frames drawn by the script and by the
    // monkey are both compared.
    engine::FrameBuffer::shared().setCheckRedraw(checkRedraw);
    app::Session session(out);
    session.drawEvery(int(drawEvery));
    int exitCode = kOk;
    if (script) {
        std::string error;
        if (!session.runScript(scriptText, &error)) {
            std::fprintf(stderr, "brimwell-headless: %s: %s\n", script->c_str(), error.c_str());
            exitCode = kScriptError;
        }
    }
    // A failed script leaves the game in a state nobody asked for, so the monkey does not start
    // after one.
    if (exitCode == kOk && monkeyActions >= 0) {
        const int actions = int(monkeyActions);
        // Filled by the plain monkey's callback alone; a DeepMonkey brings its own probe, and
        // `depth` below picks the one that was used.
        app::DepthProbe plainDepth(actions);
        std::optional<app::DeepMonkey> deepMonkey;
        app::Session::MonkeyReport report;
        if (deep) {
            app::DeepMonkeyOptions deepOptions;
            deepOptions.actions = actions;
            deepOptions.seed = std::uint32_t(seed);
            deepOptions.nodeLimit = std::size_t(maxNodes);
            deepOptions.level = int(level);
            // --stay sets the odds of leaving, where 0 means never. With --guided alone the value
            // is still -1 and becomes 1000, one exit in about a thousand actions. The upper bound
            // keeps the cast to int in range.
            deepOptions.leaveEvery =
                int(std::min<long long>(stayLeaveEvery >= 0 ? stayLeaveEvery : 1000, 1 << 30));
            // Without --guided, -1 becomes 0 and the monkey plays random actions only.
            deepOptions.guidedPercent = int(std::max<long long>(guidedPercent, 0));
            deepMonkey.emplace(session, deepOptions);
            report = deepMonkey->run();
        } else {
            // The callback holds plainDepth by reference, so the probe has to stay alive for as
            // long as session.monkey() runs.
            session.onMonkeyAction([&](int action) { plainDepth.observe(action); });
            report = session.monkey(actions, std::uint32_t(seed), std::size_t(maxNodes), int(level));
        }
        const app::DepthProbe& depth = deepMonkey ? deepMonkey->depth() : plainDepth;
        std::string screens;
        for (const std::string& screen : report.screensSeen)
            screens += (screens.empty() ? "" : ", ") + screen;
        std::printf("monkey: %d actions (seed %lld), peak %zu nodes, %zu at the end; screens: %s\n",
                    report.actions, seed, report.peakNodes, report.finalNodes, screens.c_str());
        std::printf("monkey: %d held fingers (%d cancelled), %d trips to the background", report.holds,
                    report.cancels, report.backgrounds);
        if (level > 0) std::printf(", %d returns into level %lld", report.levelReturns, level);
        std::printf("\n");
        if (report.residentAtEndKb > 0)
            std::printf(
                "monkey: resident at most %.1f MB in the first tenth of the actions, %.1f MB in the last\n",
                double(report.residentAtTenthKb) / 1024, double(report.residentAtEndKb) / 1024);
        if (deepMonkey) std::printf("monkey: %d exits on purpose\n", deepMonkey->leaves());
        std::printf("%s", depth.report(int(level)).c_str());
        // Subtracted as signed numbers: memory that shrank has to come out negative, not as a huge
        // unsigned growth.
        long long grownKb = (long long)report.residentAtEndKb - (long long)report.residentAtTenthKb;
        // One exit code is chosen, and the order of these tests decides which when several apply:
        // node growth comes before memory growth, then a lost level, then depth.
        if (report.overLimit) {
            std::fprintf(stderr, "brimwell-headless: the running scene grew beyond %lld nodes\n", maxNodes);
            // The limit is in megabytes and the samples in kilobytes. From 102400 KB to 153600 KB
            // is a growth of 51200 KB, which breaks a limit of 40 MB (40960 KB) but not one of 50
            // MB (51200 KB), as reaching the limit exactly still passes. Without a first sample
            // there is nothing to compare.
            exitCode = kNodeGrowth;
        } else if (maxGrowthMb >= 0 && report.residentAtTenthKb > 0 && grownKb > maxGrowthMb * 1024) {
            std::fprintf(stderr,
                         "brimwell-headless: the resident memory grew by %.1f MB, more than %lld MB\n",
                         double(grownKb) / 1024, maxGrowthMb);
            exitCode = kMemoryGrowth;
        } else if (report.lostLevel) {
            std::fprintf(stderr,
                         "brimwell-headless: the monkey could not get into level %lld (the screen is %s)\n",
                         level, app::Session::currentScreen().c_str());
            // A guided monkey has to reach the level's deep states completely, so anything missing
            // fails it. One that merely stays fails only if it reached none.
            exitCode = kLevelLost;
        } else if (deep && (guidedPercent > 0 ? !depth.missing(int(level)).empty()
                                              : depth.reached(int(level)) == 0)) {
            std::fprintf(stderr, "brimwell-headless: the monkey did not reach level %lld's deep states\n",
                         level);
            exitCode = kDepthNotReached;
        }
    }
    // Has to be read before shutdownGame() destroys the frame buffer. Zero means that no mismatch
    // was found.
    if (std::uint64_t frame = engine::FrameBuffer::shared().firstRedrawMismatch(); frame > 0) {
        std::fprintf(stderr,
                     "brimwell-headless: frame %llu drawn from what changed differs from the whole frame\n",
                     (unsigned long long)frame);
        // The message is printed in either case, but an earlier failure keeps its exit code.
        if (exitCode == kOk) exitCode = kRedrawDiffered;
    }
    // The game is taken down before its writable folder may be removed.
    app::shutdownGame();
    std::printf("screenshots and dumps: %s\n", std::filesystem::absolute(out).c_str());
    if (writable) {
        std::printf("writable folder: %s\n", writableFolder.c_str());
    } else {
        // A run without --writable starts like a fresh install and leaves nothing behind.
        std::error_code ignored;
        // A clean-up that fails does not change the exit code; the outcome of the run itself
        // counts.
        std::filesystem::remove_all(writableFolder, ignored);
        std::printf("writable folder: %s (temporary, removed)\n", writableFolder.c_str());
    }
    return exitCode;
}
