/*
 * Runs the built desktop program on a private X server and checks what it puts on the screen, what
 * it prints and how it exits. The picture test writes a two-colour background, starts Xvfb, learns
 * its display number, points the runner at it and decodes an xwd dump of the whole screen. The
 * server has to be up before the runner starts and is stopped after it. Without a desktop build
 * the tests skip, and those that need Xvfb or xwd also skip when the tool is missing.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "child_process.h"
#include "engine/Image.h"

namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

constexpr const char* kXvfb = "/usr/bin/Xvfb";
constexpr const char* kXwd = "/usr/bin/xwd";

// The header of a dump is stored with the highest byte first, whatever the machine. Each byte
// passes through uint8_t because char may be signed: 0x80 would otherwise widen to 0xFFFFFF80 and
// overwrite the higher bytes. The caller makes sure that at + 3 lies inside the text.
std::uint32_t bigEndian32(const std::string& bytes, std::size_t at) {
    auto byte = [&](std::size_t i) { return std::uint32_t(std::uint8_t(bytes[at + i])); };
    return byte(0) << 24 | byte(1) << 16 | byte(2) << 8 | byte(3);
}

// The shift that brings a channel down to bit 0: 16 for the mask 0xFF0000. An empty mask gives 0
// instead of looping for ever.
int lowestBit(std::uint32_t mask) {
    int shift = 0;
    while (mask && !(mask & 1u)) {
        mask >>= 1;
        ++shift;
    }
    return shift;
}

// A true-colour window dump as xwd writes it (ZPixmap, 3 or 4 bytes a pixel); empty for any other kind.
engine::Image decodeXwd(const std::string& bytes) {
    // The fixed header is 25 words of 4 bytes. The last one read below is number 19, at bytes 76
    // to 79.
    if (bytes.size() < 100) return {};
    auto field = [&](int index) { return bigEndian32(bytes, std::size_t(index) * 4); };
    std::uint32_t headerSize = field(0), format = field(2), width = field(4), height = field(5);
    std::uint32_t byteOrder = field(7), bitsPerPixel = field(11), bytesPerLine = field(12);
    std::uint32_t redMask = field(14), greenMask = field(15), blueMask = field(16), colours = field(19);
    // The pixels come after the header and a colour table of 12 bytes an entry: a header of 104
    // bytes with 256 colours puts them at 104 + 3072 = 3176.
    std::size_t pixels = std::size_t(headerSize) + std::size_t(colours) * 12;
    // NOTE: pixels may be packed in 3 bytes while lines keep the length of 4-byte pixels.
    std::uint32_t bytesPerPixel = bitsPerPixel / 8;
    if (format != 2 || (bytesPerPixel != 3 && bytesPerPixel != 4) ||
        std::size_t(width) * bytesPerPixel > bytesPerLine ||
        bytes.size() < pixels + std::size_t(bytesPerLine) * height)
        return {};
    engine::Image image{int(width), int(height)};
    for (std::uint32_t y = 0; y < height; ++y)
        for (std::uint32_t x = 0; x < width; ++x) {
            // The checks above keep this index inside the dump: a row's pixels fit its line, and
            // all the lines fit the text. Rows step by bytesPerLine, not by width, because lines
            // may end in padding.
            std::size_t at = pixels + std::size_t(y) * bytesPerLine + std::size_t(x) * bytesPerPixel;
            std::uint32_t value = 0;
            for (std::uint32_t i = 0; i < bytesPerPixel; ++i) {
                std::uint32_t byte = std::uint8_t(bytes[at + i]);
                // With byteOrder 0 the first byte is the lowest: 28 28 DC in hex becomes 0xDC2828,
                // whose red under the mask 0xFF0000 is 0xDC, or 220. In the other order the same
                // bytes become 0x2828DC.
                value |= byteOrder == 0 ? byte << (8 * i) : byte << (8 * (bytesPerPixel - 1 - i));
            }
            auto channel = [&](std::uint32_t mask) {
                return std::uint8_t((value & mask) >> lowestBit(mask));
            };
            image.setPixel(int(x), int(y), {channel(redMask), channel(greenMask), channel(blueMask), 255});
        }
    return image;
}

// A private X server that says its display number on its standard output.
std::vector<std::string> xvfbCommand() {
    // The server picks a free display itself, so runs at the same time do not compete for a fixed
    // number. The 24-bit screen suits decodeXwd, which takes only 3 or 4 bytes a pixel.
    return {kXvfb, "-displayfd", "1", "-screen", "0", "800x1000x24", "-nolisten", "tcp"};
}
// The server's display (":N"), or empty when it did not start.
std::string displayOf(app_test::ChildProcess& xvfb) {
    std::optional<std::string> display = xvfb.readLine(20s);
    return display && !display->empty() ? ":" + *display : std::string();
}

// Looks at every fourth pixel both ways, 200 x 250 samples on the 800x1000 screen. A picture of a
// single colour counts as blank, and so does an empty one.
bool isBlank(const engine::Image& image) {
    std::set<std::uint32_t> colours;
    for (int y = 0; y < image.height(); y += 4)
        for (int x = 0; x < image.width(); x += 4) {
            engine::Rgba p = image.pixel(x, y);
            colours.insert(std::uint32_t(p.r) << 16 | std::uint32_t(p.g) << 8 | p.b);
        }
    return colours.size() < 2;
}

// The limits leave a margin around the painted 220, 40, 40 for small changes in scaling, while
// black, white and grey fail both this test and the blue one.
bool isReddish(engine::Rgba p) {
    return p.r > 150 && p.g < 90 && p.b < 90;
}
bool isBluish(engine::Rgba p) {
    return p.b > 150 && p.r < 90 && p.g < 90;
}

TEST(DesktopRunner, ShowsTheFrameScaledIntoItsWindowUnderXvfb) {
#ifndef BRIMWELL_DESKTOP_RUNNER
    GTEST_SKIP() << "the desktop runner is not built here (no SDL2)";
#else
    if (access(kXvfb, X_OK) != 0 || access(kXwd, X_OK) != 0)
        GTEST_SKIP() << "Xvfb or xwd is missing (scripts/setup.sh installs xvfb and x11-apps); "
                        "the desktop runner was not started";

    std::string pattern = (fs::temp_directory_path() / "brimwell-desktop-test-XXXXXX").string();
    // mkdtemp writes the chosen name over the X's in place, so the folder path must be taken from
    // the pattern afterwards.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    fs::path folder = pattern;
    fs::create_directories(folder / "assets");
    // The title screen's background: red above, blue below, so the shot shows which way is up.
    engine::Image background(768, 1024, {220, 40, 40, 255});
    for (int y = 512; y < 1024; ++y)
        for (int x = 0; x < 768; ++x)
            background.setPixel(x, y, {40, 40, 220, 255});
    ASSERT_TRUE(background.savePng((folder / "assets" / "MainScreen_Bg.png").string(), false));

    // Declared before the runner, so that when an assertion returns early the runner is destroyed
    // first and its server after it.
    app_test::ChildProcess xvfb(xvfbCommand(), {}, (folder / "xvfb.log").string());
    std::string displayName = displayOf(xvfb);
    ASSERT_FALSE(displayName.empty()) << "Xvfb did not start";

    // NOTE: the window system's own libraries (D-Bus, drivers unloaded at exit) leave
    // allocations that LeakSanitizer cannot attribute; the game's leaks are checked headless.
    app_test::ChildProcess runner({BRIMWELL_DESKTOP_RUNNER, "--assets", (folder / "assets").string(),
                                   "--writable", (folder / "writable").string(), "--window", "384x512"},
                                  {"DISPLAY=" + displayName, "ASAN_OPTIONS=detect_leaks=0"},
                                  (folder / "runner.log").string());
    std::optional<std::string> line;
    // Skips other output until the wanted line. The loop also ends with an empty line variable
    // when the output closes or nothing arrives for 60 s; the assertion below tells the two
    // endings apart.
    while ((line = runner.readLine(60s)) && line->find("showing the game") == std::string::npos) {
    }
    ASSERT_TRUE(line) << "the runner did not show the game; see " << (folder / "runner.log");

    engine::Image shot;
    // An empty shot, from a failed xwd or a dump that cannot be decoded, is retried just like a
    // blank one. Fifty attempts have 49 pauses between them, 9.8 s plus the time xwd itself takes.
    for (int attempt = 0; attempt < 50 && (shot.empty() || isBlank(shot)); ++attempt) {
        if (attempt) std::this_thread::sleep_for(200ms); // the server maps the window in its own time
        shot = decodeXwd(app_test::runProgram({kXwd, "-root", "-silent", "-display", displayName}, 30s).out);
    }
    ASSERT_FALSE(shot.empty()) << "xwd gave no picture";
    EXPECT_FALSE(isBlank(shot));

    // Down the middle of the screen: the frame's red top half above its blue bottom half.
    int firstRed = -1, lastBlue = -1, redRows = 0, blueRows = 0;
    // Rows are counted instead of being looked up at fixed heights, so the window's vertical place
    // does not matter; it only has to cross the middle column.
    for (int y = 0; y < shot.height(); ++y) {
        engine::Rgba p = shot.pixel(shot.width() / 2, y);
        if (isReddish(p)) {
            ++redRows;
            if (firstRed < 0) firstRed = y;
        }
        if (isBluish(p)) {
            ++blueRows;
            lastBlue = y;
        }
    }
    EXPECT_GT(firstRed, -1);
    // In a picture shown upside down, the last blue row would lie above the first red one.
    EXPECT_LT(firstRed, lastBlue);
    // The 1024-pixel frame fits the 512-pixel-high window: about 256 rows of each colour.
    EXPECT_NEAR(redRows, 256, 4);
    EXPECT_NEAR(blueRows, 256, 4);

    runner.terminate();
    // Zero means that the runner handled SIGTERM and ended by itself; killed by the signal it
    // would give 128 + 15 = 143.
    EXPECT_EQ(runner.wait(30s), 0);
    xvfb.terminate();
    xvfb.wait(10s);
    std::error_code ignored;
    fs::remove_all(folder, ignored);
#endif
}

TEST(DesktopRunner, RefusesALevelThatIsNotOne) {
#ifndef BRIMWELL_DESKTOP_RUNNER
    GTEST_SKIP() << "the desktop runner is not built here (no SDL2)";
#else
    // Two numbers and a word, so both the range and the parsing are tried. No server is started
    // here: the refusal must come without one.
    for (const char* level : {"0", "5", "two"}) {
        app_test::RunResult result = app_test::runProgram({BRIMWELL_DESKTOP_RUNNER, "--level", level}, 60s);
        EXPECT_EQ(result.exitCode, 1) << level;
        EXPECT_NE(result.err.find("usage: brimwell"), std::string::npos) << level << ": " << result.err;
    }
#endif
}

TEST(DesktopRunner, OpensALevelAndSaysWhatAFrameCost) {
#ifndef BRIMWELL_DESKTOP_RUNNER
    GTEST_SKIP() << "the desktop runner is not built here (no SDL2)";
#else
    // No picture is taken in this test, so xwd is not needed.
    if (access(kXvfb, X_OK) != 0) GTEST_SKIP() << "Xvfb is missing (scripts/setup.sh installs xvfb)";
    std::string pattern = (fs::temp_directory_path() / "brimwell-desktop-test-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    fs::path folder = pattern;
    app_test::ChildProcess xvfb(xvfbCommand(), {}, (folder / "xvfb.log").string());
    std::string displayName = displayOf(xvfb);
    ASSERT_FALSE(displayName.empty()) << "Xvfb did not start";

    // The build's own assets, found by the runner itself.
    app_test::RunResult result = app_test::runProgram(
        {BRIMWELL_DESKTOP_RUNNER, "--writable", (folder / "writable").string(), "--level", "2", "--frames",
         "20", "--window", "288x384"},
        240s, {"DISPLAY=" + displayName, "ASAN_OPTIONS=detect_leaks=0", "SDL_AUDIODRIVER=dummy"});
    // The runner ends by itself after its 20 frames, so runProgram can simply wait for it. The
    // measured figures differ from machine to machine; only the fixed words around them are looked
    // for.
    EXPECT_EQ(result.exitCode, 0) << result.out << result.err;
    EXPECT_NE(result.out.find("brimwell: 20 frames, "), std::string::npos) << result.out;
    EXPECT_NE(result.out.find(" ms of CPU a frame, "), std::string::npos) << result.out;

    xvfb.terminate();
    xvfb.wait(10s);
    std::error_code ignored;
    fs::remove_all(folder, ignored);
#endif
}

} // namespace
