/*
 * Turns script text into commands, one line at a time. A line is cut into words, its first word
 * picks the command, and the result holds a command, an error text, or neither for a blank line.
 * forEachScriptCommand() runs each command before it parses the next line, so earlier commands
 * have already taken effect when a later line fails. parseScript() uses the same loop with a
 * callback that only collects, which checks a whole script without running it. framesCovering()
 * stands apart and converts a duration into whole frames.
 */
#include "app/ScriptCommand.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <utility>

namespace app {

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

// The words of one script line, comment and blanks removed.
std::vector<std::string_view> wordsOf(std::string_view line) {
    // A # starts a comment anywhere, even inside a word, so a file name cannot contain one.
    if (auto hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
    std::vector<std::string_view> words;
    std::size_t at = 0;
    while (at < line.size()) {
        if (isBlank(line[at])) {
            ++at;
            continue;
        }
        std::size_t end = at;
        while (end < line.size() && !isBlank(line[end]))
            ++end;
        // The words are views into the caller's line and must not outlive its text.
        words.push_back(line.substr(at, end - at));
        at = end;
    }
    return words;
}

// A finite number within `limit` either way; std::from_chars refuses what does not fit a float.
bool parseNumber(std::string_view text, float limit, float& out) {
    // Requiring the parse to end at the last character rejects "12px". from_chars also accepts
    // "inf" and "nan", which is why the value must be finite as well.
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return error == std::errc() && end == text.data() + text.size() && std::isfinite(out) &&
           std::abs(out) <= limit;
}

bool parseSteps(std::string_view text, int& out) {
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return error == std::errc() && end == text.data() + text.size() && out >= 1 && out <= kMaxSteps;
}

bool parsePoint(std::string_view x, std::string_view y, engine::Point& out) {
    // out.x may already be changed when y fails, so callers drop the point on false.
    return parseNumber(x, kMaxCoordinate, out.x) && parseNumber(y, kMaxCoordinate, out.y);
}

// A file name as the runner will open it: a NUL would cut the path short.
bool isFileName(std::string_view text) {
    return !text.empty() && text.find('\0') == std::string_view::npos;
}

// These texts are built during static initialisation, so parseScriptLine() must not be called from
// another file's static initialiser.
const std::string kPointRange = " (X and Y from -" + std::to_string(int(kMaxCoordinate)) + " to " +
                                std::to_string(int(kMaxCoordinate)) + ")";
const std::string kStepsRange = " (STEPS from 1 to " + std::to_string(kMaxSteps) + ")";
const std::string kWaitUsage = "wait SECONDS (from 0 to " + std::to_string(int(kMaxWaitSeconds)) + ")";

ScriptLine failed(std::string why) {
    ScriptLine line;
    line.error = std::move(why);
    return line;
}

ScriptLine command(ScriptCommand command) {
    ScriptLine line;
    line.command = std::move(command);
    return line;
}

} // namespace

ScriptLine parseScriptLine(std::string_view line) {
    using Kind = ScriptCommand::Kind;
    std::vector<std::string_view> words = wordsOf(line);
    // An empty or comment-only line gives neither command nor error, and forEachScriptCommand()
    // passes over it.
    if (words.empty()) return {};
    std::string_view name = words[0];
    ScriptCommand read;
    if (name == "wait") {
        float seconds = 0;
        // The word count is tested first so that words[1] exists. parseNumber() allows both signs,
        // so negative waits are refused separately.
        if (words.size() != 2 || !parseNumber(words[1], kMaxWaitSeconds, seconds) || seconds < 0)
            return failed(kWaitUsage);
        read.kind = Kind::Wait;
        read.duration = engine::Seconds(seconds);
    } else if (name == "tap" || name == "down") {
        if (words.size() != 3 || !parsePoint(words[1], words[2], read.at))
            return failed(std::string(name) + " X Y" + kPointRange);
        read.kind = name == "tap" ? Kind::Tap : Kind::Down;
    } else if (name == "drag") {
        if (words.size() != 6 || !parsePoint(words[1], words[2], read.at) ||
            !parsePoint(words[3], words[4], read.to) || !parseSteps(words[5], read.steps))
            return failed("drag X1 Y1 X2 Y2 STEPS (STEPS at least 1)" + kPointRange + kStepsRange);
        read.kind = Kind::Drag;
    } else if (name == "move") {
        // STEPS is optional here; without it read.steps keeps the default from ScriptCommand.
        if (words.size() < 3 || words.size() > 4 || !parsePoint(words[1], words[2], read.at) ||
            (words.size() == 4 && !parseSteps(words[3], read.steps)))
            return failed("move X Y [STEPS] (STEPS at least 1)" + kPointRange + kStepsRange);
        read.kind = Kind::Move;
    } else if (name == "up" && words.size() == 1) {
        read.kind = Kind::Up;
    } else if (name == "cancel" && words.size() == 1) {
        read.kind = Kind::Cancel;
    } else if (name == "key") {
        // A bare "key" means Back, one more word is looked up by name, and anything longer gives
        // no code and so the usage text.
        std::optional<engine::KeyCode> code = words.size() == 1   ? engine::KeyCode::Back
                                              : words.size() == 2 ? keyCodeNamed(words[1])
                                                                  : std::nullopt;
        if (!code) return failed("key [back|menu|enter|space|left|right|up|down|other]");
        read.kind = Kind::Key;
        read.key = *code;
    } else if (name == "shot" || name == "dump") {
        if (words.size() != 2 || !isFileName(words[1]))
            return failed(name == "shot" ? "shot FILE.png" : "dump FILE");
        read.kind = name == "shot" ? Kind::Shot : Kind::Dump;
        read.file = std::string(words[1]);
    } else if (name == "background" && words.size() == 1) {
        read.kind = Kind::Background;
    } else if (name == "foreground" && words.size() == 1) {
        read.kind = Kind::Foreground;
    } else {
        return failed("unknown command \"" + std::string(line) + "\"");
    }
    return command(std::move(read));
}

bool forEachScriptCommand(std::string_view script,
                          const std::function<std::string(const ScriptCommand&)>& run, std::string* error) {
    int lineNumber = 0;
    while (!script.empty()) {
        std::size_t end = script.find('\n');
        std::string_view text = script.substr(0, end);
        // Dropping the newline with the line means a final newline adds no extra empty line;
        // without a newline, the rest of the script is the last line.
        script = end == std::string_view::npos ? std::string_view() : script.substr(end + 1);
        // Blank and comment lines are counted too, so the number in an error matches the line in
        // the script, starting at 1.
        ++lineNumber;
        ScriptLine line = parseScriptLine(text);
        // A non-empty text returned by run stops the script just as a parse error does, and gets
        // the same line prefix.
        std::string why = line.error.empty() && line.command ? run(*line.command) : line.error;
        if (!why.empty()) {
            // The error text is written only on failure, so a caller that judges by it must pass
            // in an empty string.
            if (error) *error = "line " + std::to_string(lineNumber) + ": " + why;
            return false;
        }
    }
    return true;
}

std::vector<ScriptCommand> parseScript(std::string_view script, std::string* error) {
    std::vector<ScriptCommand> commands;
    forEachScriptCommand(
        script,
        [&](const ScriptCommand& command) {
            commands.push_back(command);
            return std::string();
        },
        error);
    // After a failure this holds the commands before the bad line, so a non-empty result does not
    // mean the script was sound.
    return commands;
}

int framesCovering(engine::Seconds duration, engine::Seconds frameLength) {
    double seconds = double(duration.count());
    // Written as negated comparisons so that NaN gives 0 frames, as zero and negative values do.
    if (!(seconds > 0) || !(frameLength.count() > 0)) return 0;
    seconds = std::min(seconds, double(kMaxWaitSeconds));
    // The small allowance keeps 0.5 s at 30 frames despite float rounding.
    double frames = std::ceil(seconds / double(frameLength.count()) - 1e-3);
    // A partly used frame counts as whole: 0.25 s in 0.1 s frames is 2.5, so 3. The lower bound
    // gives a tiny positive wait one frame after the allowance is taken off, and the upper bound
    // keeps the cast to int in range.
    return int(std::clamp(frames, 1.0, double(std::numeric_limits<int>::max())));
}

std::optional<engine::KeyCode> keyCodeNamed(std::string_view name) {
    using engine::KeyCode;
    // Names match exactly and in lower case; "escape" is a second name for Back.
    static const std::pair<std::string_view, KeyCode> kNames[] = {
        {"back", KeyCode::Back},   {"escape", KeyCode::Back}, {"menu", KeyCode::Menu},
        {"enter", KeyCode::Enter}, {"space", KeyCode::Space}, {"left", KeyCode::Left},
        {"right", KeyCode::Right}, {"up", KeyCode::Up},       {"down", KeyCode::Down},
        {"other", KeyCode::Other}};
    for (const auto& [known, code] : kNames)
        if (known == name) return code;
    return std::nullopt;
}

} // namespace app
