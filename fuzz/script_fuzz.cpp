// Feeds arbitrary text to the headless runner's script reader. Every command read must keep
// within the reader's limits and read back the same from the line written for it; nothing may
// crash, leak or trip the sanitizers.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "app/ScriptCommand.h"

namespace {

using app::ScriptCommand;
using Kind = ScriptCommand::Kind;

// The line shown is the command as lineFor rewrote it, except for a bad error text, which is shown
// itself.
[[noreturn]] void fail(const char* what, const std::string& line) {
    std::fprintf(stderr, "%s: \"%s\"\n", what, line.c_str());
    std::abort();
}

// Nine significant digits bring any finite float back to exactly the same value, which same()
// relies on: 0.1f is written as 0.100000001. With fewer digits, neighbouring floats could share
// one text.
std::string number(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", double(value));
    return text;
}

std::string point(engine::Point p) {
    return number(p.x) + " " + number(p.y);
}

// Finds the name by asking the reader's own keyCodeNamed about each candidate, so a code reached
// only by a name not listed here comes out as "none".
const char* keyName(engine::KeyCode code) {
    for (const char* name : {"back", "menu", "enter", "space", "left", "right", "up", "down", "other"})
        if (app::keyCodeNamed(name) == code) return name;
    return "none";
}

// The line that reads as `command`.
std::string lineFor(const ScriptCommand& command) {
    switch (command.kind) {
    case Kind::Wait:
        return "wait " + number(command.duration.count());
    case Kind::Tap:
        return "tap " + point(command.at);
    case Kind::Drag:
        return "drag " + point(command.at) + " " + point(command.to) + " " + std::to_string(command.steps);
    case Kind::Down:
        return "down " + point(command.at);
    case Kind::Move:
        return "move " + point(command.at) + " " + std::to_string(command.steps);
    case Kind::Up:
        return "up";
    case Kind::Cancel:
        return "cancel";
    case Kind::Key:
        return std::string("key ") + keyName(command.key);
    case Kind::Shot:
        return "shot " + command.file;
    case Kind::Dump:
        return "dump " + command.file;
    case Kind::Background:
        return "background";
    case Kind::Foreground:
        return "foreground";
    }
    return {};
}

// The limit itself is allowed. A NaN coordinate fails, since any ordered comparison with NaN is
// false.
bool within(engine::Point p) {
    return std::abs(p.x) <= app::kMaxCoordinate && std::abs(p.y) <= app::kMaxCoordinate;
}

// Compares every field whatever the kind, so fields lineFor leaves out, such as the steps of a
// tap, must come out alike from both readings.
bool same(const ScriptCommand& a, const ScriptCommand& b) {
    return a.kind == b.kind && a.duration == b.duration && a.at == b.at && a.to == b.to &&
           a.steps == b.steps && a.key == b.key && a.file == b.file;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    std::vector<ScriptCommand> commands = app::parseScript(text, &error);
    // Searching back from position 0 can match only at the start of the text. Commands returned
    // along with an error are still checked below.
    if (!error.empty() && error.rfind("line ", 0) != 0) fail("an error that names no line", error);
    const int mostFrames = int(app::kMaxWaitSeconds) * 60;
    for (const ScriptCommand& command : commands) {
        std::string line = lineFor(command);
        float seconds = command.duration.count();
        if (!(seconds >= 0 && seconds <= app::kMaxWaitSeconds)) fail("a wait out of range", line);
        int frames = app::framesCovering(command.duration, engine::Seconds(1.0f / 60.0f));
        // A wait above zero must take at least one frame and a zero wait none: 0.001 s may not
        // round down to 0 frames at 60 a second.
        if (frames < 0 || frames > mostFrames || (seconds > 0) != (frames > 0)) fail("a wait's frames", line);
        if (!within(command.at) || !within(command.to)) fail("a point out of range", line);
        if (command.steps < 1 || command.steps > app::kMaxSteps) fail("steps out of range", line);
        // The explicit length of 8 keeps the final NUL in the set; a view made from the literal
        // alone would end before it.
        if ((command.kind == Kind::Shot || command.kind == Kind::Dump) &&
            (command.file.empty() ||
             command.file.find_first_of(std::string_view(" \t\r\n\v\f#\0", 8)) != std::string::npos))
            fail("a file name the runner would cut", line);
        app::ScriptLine again = app::parseScriptLine(line);
        if (!again.command || !same(*again.command, command)) fail("does not read back the same", line);
    }
    return 0;
}
