#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/KeyListener.h"
#include "engine/Math.h"
#include "engine/Time.h"

namespace app {

// A headless session on the virtual clock, in 1/60 s frames, over a booted game: input in
// design coordinates (origin bottom-left, y up), screenshots, scene dumps, lifecycle calls,
// scripts and the monkey. Files named without a folder land in the output folder.
class Session {
  public:
    static constexpr engine::Seconds kFrame{1.0f / 60.0f};

    explicit Session(std::string outputFolder);

    // Advances whole frames covering `duration` (at least one for any positive duration).
    void wait(engine::Seconds duration);
    void stepFrames(int frames);
    // A finger down and up at `point`, one frame between and one after.
    void tap(engine::Point point);
    // Down at `from`, `steps` moves along the line to `to` (a frame after each), up at `to`.
    void drag(engine::Point from, engine::Point to, int steps);
    // A key release, then one frame.
    void key(engine::KeyCode code);
    // The game's background and return handlers.
    void background();
    void foreground();
    // The running scene drawn into the frame buffer (engine::FrameBuffer, at the view's frame
    // size) and saved as PNG. Frames are drawn only here, not on every step.
    bool shot(const std::string& file);
    // The running scene's dump (one line per node) written to `file`.
    bool dump(const std::string& file);

    // Runs a script: one command a line, '#' starts a comment.
    //   wait S | tap X Y | drag X1 Y1 X2 Y2 STEPS | key [CODE] | shot FILE.png | dump FILE
    //   | background | foreground
    // Stops at the first line it cannot run; `error` then says which and why.
    bool runScript(std::string_view script, std::string* error);

    struct MonkeyReport {
        int actions = 0;
        std::size_t peakNodes = 0;  // the most nodes the running scene held after an action
        std::size_t finalNodes = 0; // after the last action
        bool overLimit = false;     // peakNodes went beyond the limit
        // The screens that ran (the type of the running scene's first child; transitions left
        // out), in the order first seen.
        std::vector<std::string> screensSeen;
    };
    // `actions` random taps, drags and key releases anywhere on the screen, each followed by
    // a random wait; the choices come from `seed` alone. Stops early once the running scene
    // holds more than `nodeLimit` nodes.
    MonkeyReport monkey(int actions, std::uint32_t seed, std::size_t nodeLimit);

    std::string outputPath(const std::string& file) const;

  private:
    std::string m_output;
};

// "back" (also "escape"), "menu", "enter", "space", "left", "right", "up", "down", "other".
std::optional<engine::KeyCode> keyCodeNamed(std::string_view name);
// The number of nodes in the running scene's tree; 0 without one.
std::size_t runningSceneNodeCount();

} // namespace app
