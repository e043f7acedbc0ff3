// brimwell-headless: the game on the virtual clock with silent audio, driven by a script or
// by the monkey, writing screenshots and scene dumps.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <system_error>

#include "app/GameHost.h"
#include "app/Session.h"
#include "engine/Audio.h"
#include "engine/Files.h"
#include "options.h"

namespace {

constexpr const char* kUsage =
    "usage: brimwell-headless (--script FILE | --monkey N [--seed S]) [--assets DIR] [--writable DIR]\n"
    "                         [--out DIR] [--frame WxH] [--max-nodes N]\n"
    "  --script FILE   one command a line, in design units (768 x 1024, origin bottom-left):\n"
    "                  wait S | tap X Y | drag X1 Y1 X2 Y2 STEPS | key [CODE] | shot FILE.png |\n"
    "                  dump FILE | background | foreground\n"
    "  --monkey N      N random taps, drags and key releases (choices from --seed, default 1)\n"
    "  --assets DIR    the game's assets (default: BRIMWELL_ASSETS, else the build's assets)\n"
    "  --writable DIR  stored settings and saved pictures (default: a fresh temporary folder,\n"
    "                  removed at the end)\n"
    "  --out DIR       where screenshots and dumps go (default: the current folder)\n"
    "  --frame WxH     the device frame in pixels (default 768x1024)\n"
    "  --max-nodes N   the monkey fails when a scene holds more nodes (default 5000)\n";

enum Exit { kOk = 0, kUsageError = 1, kScriptError = 2, kNodeGrowth = 3, kBootFailed = 4 };

std::string freshTemporaryFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "brimwell-headless-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return {};
    return pattern;
}

bool makeFolder(const std::string& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    return !error;
}

} // namespace

int main(int argc, char** argv) {
    app::Options options(argc, argv);
    std::optional<std::string> script = options.value("script");
    long long monkeyActions = options.count("monkey", -1);
    long long seed = options.count("seed", 1);
    std::optional<std::string> assets = options.value("assets");
    std::optional<std::string> writable = options.value("writable");
    std::string out = options.value("out").value_or(".");
    engine::Size frame = options.size("frame", app::kFrameSize);
    long long maxNodes = options.count("max-nodes", 5000);
    std::string problems = options.problems();
    if (!problems.empty() || (!script && monkeyActions < 0)) {
        std::fprintf(stderr, "%s%s", problems.c_str(), kUsage);
        return kUsageError;
    }

    std::string scriptText;
    if (script) {
        std::optional<std::string> text = engine::Files::readText(*script);
        if (!text) {
            std::fprintf(stderr, "brimwell-headless: cannot read the script %s\n", script->c_str());
            return kUsageError;
        }
        scriptText = std::move(*text);
    }
    std::string writableFolder = writable ? *writable : freshTemporaryFolder();
    if (writableFolder.empty() || !makeFolder(writableFolder) || !makeFolder(out)) {
        std::fprintf(stderr, "brimwell-headless: cannot make the writable folder or %s\n", out.c_str());
        return kUsageError;
    }

    app::HostOptions host;
    if (assets) host.assetFolders.push_back(*assets);
    host.writableFolder = writableFolder;
    host.frameSize = frame;
    host.audio = std::make_unique<engine::SilentAudioBackend>();
    if (!app::bootGame(std::move(host))) {
        std::fprintf(stderr, "brimwell-headless: the game did not launch\n");
        return kBootFailed;
    }

    app::Session session(out);
    int exitCode = kOk;
    if (script) {
        std::string error;
        if (!session.runScript(scriptText, &error)) {
            std::fprintf(stderr, "brimwell-headless: %s: %s\n", script->c_str(), error.c_str());
            exitCode = kScriptError;
        }
    }
    if (exitCode == kOk && monkeyActions >= 0) {
        app::Session::MonkeyReport report = session.monkey(int(std::min<long long>(monkeyActions, 1 << 30)),
                                                           std::uint32_t(seed), std::size_t(maxNodes));
        std::string screens;
        for (const std::string& screen : report.screensSeen)
            screens += (screens.empty() ? "" : ", ") + screen;
        std::printf("monkey: %d actions (seed %lld), peak %zu nodes, %zu at the end; screens: %s\n",
                    report.actions, seed, report.peakNodes, report.finalNodes, screens.c_str());
        if (report.overLimit) {
            std::fprintf(stderr, "brimwell-headless: the running scene grew beyond %lld nodes\n", maxNodes);
            exitCode = kNodeGrowth;
        }
    }
    app::shutdownGame();
    std::printf("screenshots and dumps: %s\n", std::filesystem::absolute(out).c_str());
    if (writable) {
        std::printf("writable folder: %s\n", writableFolder.c_str());
    } else {
        // A run without --writable starts like a fresh install and leaves nothing behind.
        std::error_code ignored;
        std::filesystem::remove_all(writableFolder, ignored);
        std::printf("writable folder: %s (temporary, removed)\n", writableFolder.c_str());
    }
    return exitCode;
}
