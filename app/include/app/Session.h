#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/ScriptCommand.h"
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
    // One finger, phase by phase, each followed by one frame: down at `point`; moved from where
    // it is to `point` in `steps` equal moves, a frame after each (a move to where it already
    // is is delivered too); lifted or cancelled (the system took it away) where it is. Each
    // answers false, sending nothing, for a down while a finger is held or a move, lift or
    // cancel with none.
    bool down(engine::Point point);
    bool move(engine::Point point, int steps);
    bool up();
    bool cancel();
    // Where the held finger is (design units), or nothing.
    std::optional<engine::Point> heldTouch() const { return m_held; }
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
    //   wait S | tap X Y | drag X1 Y1 X2 Y2 STEPS | down X Y | move X Y [STEPS] | up | cancel
    //   | key [CODE] | shot FILE.png | dump FILE | background | foreground
    // Stops at the first line it cannot run; `error` then says which and why.
    bool runScript(std::string_view script, std::string* error);

    // From now on, every `frames` frames stepped draw the running scene into the frame buffer
    // (nothing is saved), so that drawing and render textures run as on a phone; 0: frames are
    // drawn only by shot.
    void drawEvery(int frames) { m_drawEvery = frames; }

    // The screen the player sees: the type of the running scene's first child; empty while a
    // transition runs or with no scene.
    static std::string currentScreen();
    // The activity screen of `level` (1 HairSalon .. 4 DressupView); empty for another level.
    static std::string levelScreenName(int level);
    // Plays the player's way into `level` from wherever the game is: play on the title screen,
    // the level-select arrows to its card, the card; from another activity its way back first.
    // False when the level is not running after a generous number of tries.
    bool enterLevel(int level);
    // The same way as far as the level-select screen (play on the title screen; an activity's
    // way back).
    bool enterLevelSelect();

    struct MonkeyReport {
        int actions = 0;
        int holds = 0;   // fingers held down and moved in many steps, then lifted or cancelled
        int cancels = 0; // of those, cancelled
        int backgrounds = 0;
        int levelReturns = 0;       // times the game had left the monkey's level and was taken back
        bool lostLevel = false;     // the way back into the level failed
        std::size_t peakNodes = 0;  // the most nodes the running scene held after an action
        std::size_t finalNodes = 0; // after the last action
        bool overLimit = false;     // peakNodes went beyond the limit
        // The most resident memory the process held after an action of the first tenth of the
        // actions, and of the last tenth (0 where the system does not tell): a soak's memory
        // must level off between the two. Peaks, since what is resident after one action
        // depends on the screen that runs.
        std::size_t residentAtTenthKb = 0;
        std::size_t residentAtEndKb = 0;
        // The screens that ran (the type of the running scene's first child; transitions left
        // out), in the order first seen.
        std::vector<std::string> screensSeen;
    };
    // `actions` random taps, drags, held fingers (moved in many steps, then lifted or
    // cancelled), key releases and trips to the background and back, anywhere on the screen,
    // each followed by a random wait; the choices come from `seed` alone. With `level` 1..4 the
    // monkey first enters that level (enterLevel) and goes back into it whenever the game
    // leaves it. Stops early once the running scene holds more than `nodeLimit` nodes, or when
    // the way back into the level fails.
    MonkeyReport monkey(int actions, std::uint32_t seed, std::size_t nodeLimit, int level = 0);

    std::string outputPath(const std::string& file) const;

    // Called after each of the monkey's actions with the action's index, to follow how deep
    // the session goes; it only looks, so the monkey plays the same with or without it.
    void onMonkeyAction(std::function<void(int action)> observer) { m_monkeyObserver = std::move(observer); }

  private:
    // enterLevel's turns towards `level`, or towards the level-select screen for level 0.
    bool playTowards(int level);

    std::string m_output;
    std::optional<engine::Point> m_held;
    int m_drawEvery = 0;
    std::uint64_t m_framesStepped = 0;
    std::function<void(int action)> m_monkeyObserver;
};

// The number of nodes in the running scene's tree; 0 without one.
std::size_t runningSceneNodeCount();
// This process's resident memory in kilobytes, from /proc; 0 where there is none.
std::size_t residentKilobytes();

} // namespace app
