#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/KeyListener.h"
#include "engine/Math.h"
#include "engine/Time.h"

// The headless runner's script language, read without a game: one command a line, '#' starts a
// comment, numbers in design units and seconds. Every number is checked against the limits
// below, so that a script can neither overflow a frame count nor send a touch to a place no
// screen has.
namespace app {

// The longest `wait` (a day of game time) and the most steps of a `drag` or `move`.
inline constexpr float kMaxWaitSeconds = 86400;
inline constexpr int kMaxSteps = 10000;
// How far from the design's origin a touch may land, either way on either axis.
inline constexpr float kMaxCoordinate = 10000;

struct ScriptCommand {
    enum class Kind { Wait, Tap, Drag, Down, Move, Up, Cancel, Key, Shot, Dump, Background, Foreground };
    Kind kind = Kind::Wait;
    engine::Seconds duration{0};                 // wait
    engine::Point at;                            // tap, down, move; where a drag starts
    engine::Point to;                            // where a drag ends
    int steps = 1;                               // drag, move
    engine::KeyCode key = engine::KeyCode::Back; // key
    std::string file;                            // shot, dump
};

// One line read: a command, nothing for a blank or comment line, or why it cannot be read.
struct ScriptLine {
    std::optional<ScriptCommand> command;
    std::string error;
};
// Reads one line of a script (without its newline).
ScriptLine parseScriptLine(std::string_view line);

// Reads `script` line by line, handing each command to `run` as soon as its line is read; `run`
// answers why it could not run it, or nothing. Stops at the first line that cannot be read or
// run, false, with "line N: why" in `error`.
bool forEachScriptCommand(std::string_view script,
                          const std::function<std::string(const ScriptCommand&)>& run, std::string* error);
// Every command of `script`, up to the first line that cannot be read (said in `error`).
std::vector<ScriptCommand> parseScript(std::string_view script, std::string* error);

// Whole frames of `frameLength` covering `duration`: 0 for none, at least 1 for any positive
// duration; a duration beyond kMaxWaitSeconds counts as that.
int framesCovering(engine::Seconds duration, engine::Seconds frameLength);

// "back" (also "escape"), "menu", "enter", "space", "left", "right", "up", "down", "other".
std::optional<engine::KeyCode> keyCodeNamed(std::string_view name);

} // namespace app
