/*
 * Turns the text of the sound manifest into the entries that the renderers work from. Each
 * statement is tokenized, then parseLine takes the file name, the kind and the key=value params
 * and checks them against the entries already read. The first bad line ends the parse with its
 * line number in the error. Param values stay text here; the renderers convert them and refuse the
 * ones they cannot use.
 */
#include "sound_manifest.h"

#include <fstream>
#include <sstream>

namespace soundgen {

namespace {

// Returns false so that parseLine can report and leave in one statement; `error` may be null.
bool fail(std::string* error, int line, const std::string& why) {
    if (error) *error = "line " + std::to_string(line) + ": " + why;
    return false;
}

// Matches against kindName, so reading and printing share one spelling. A new kind must join this
// list too, or its word is refused as unknown.
std::optional<Kind> kindOf(const std::string& word) {
    for (Kind kind : {Kind::Click, Kind::Effect, Kind::Loop, Kind::Voice, Kind::Music})
        if (word == kindName(kind)) return kind;
    return std::nullopt;
}

// The keys each kind cannot do without.
std::vector<std::string> requiredKeys(Kind kind) {
    switch (kind) {
    case Kind::Click:
    case Kind::Effect:
    case Kind::Loop:
        return {"len", "sox", "sound"};
    case Kind::Voice:
        return {"say", "sound"};
    case Kind::Music:
        return {"bpm", "bars", "chords", "melody", "sound"};
    }
    return {};
}

// Appends the entry only after every check has passed, so a refused line leaves the manifest as it
// was.
bool parseLine(const std::vector<std::string>& tokens, int line, SoundManifest& manifest,
               std::string* error) {
    if (tokens.size() < 2) return fail(error, line, "a sound needs FILE KIND");
    SoundEntry entry;
    entry.name = tokens[0];
    entry.line = line;
    const auto kind = kindOf(tokens[1]);
    if (!kind) return fail(error, line, "unknown kind '" + tokens[1] + "'");
    entry.kind = *kind;
    for (size_t i = 2; i < tokens.size(); ++i) {
        // Only the first '=' splits, so a value may hold more of them: "a=b=c" gives key "a" and
        // value "b=c". An empty key is refused, an empty value is kept, and a repeated key takes
        // the last value.
        const auto eq = tokens[i].find('=');
        if (eq == std::string::npos || eq == 0)
            return fail(error, line, "expected key=value, got '" + tokens[i] + "'");
        entry.params[tokens[i].substr(0, eq)] = tokens[i].substr(eq + 1);
    }
    for (const std::string& key : requiredKeys(entry.kind))
        if (!entry.params.count(key)) return fail(error, line, "'" + entry.name + "' needs " + key + "=");
    // The name is also the output file name, so a second entry would overwrite the first one's
    // sound.
    for (const SoundEntry& other : manifest.sounds)
        if (other.name == entry.name)
            return fail(error, line,
                        "'" + entry.name + "' listed twice (first on line " + std::to_string(other.line) +
                            ")");
    manifest.sounds.push_back(std::move(entry));
    return true;
}

} // namespace

const char* kindName(Kind kind) {
    switch (kind) {
    case Kind::Click:
        return "click";
    case Kind::Effect:
        return "effect";
    case Kind::Loop:
        return "loop";
    case Kind::Voice:
        return "voice";
    case Kind::Music:
        return "music";
    }
    return "?";
}

DurationRange durationRange(Kind kind) {
    switch (kind) {
    case Kind::Click:
        return {0.03, 0.3};
    case Kind::Effect:
        return {0.1, 2.5};
    case Kind::Loop:
        return {1.0, 2.0};
    case Kind::Voice:
        return {0.3, 4.0};
    case Kind::Music:
        return {20.0, 40.0};
    }
    return {};
}

std::optional<SoundManifest> parseSoundManifest(const std::string& text, std::string* error) {
    SoundManifest manifest;
    std::istringstream in(text);
    std::string line;
    // Blank and comment lines are counted as well, so that reported numbers match the file.
    for (int number = 1; std::getline(in, line); ++number) {
        const auto first = line.find_first_not_of(" \t\r");
        if (first == std::string::npos || line[first] == '#') continue;
        std::string why;
        const auto tokens = assetgen::tokenize(line, &why);
        if (!tokens) {
            fail(error, number, why);
            return std::nullopt;
        }
        if (!parseLine(*tokens, number, manifest, error)) return std::nullopt;
    }
    return manifest;
}

std::optional<SoundManifest> loadSoundManifest(const std::string& path, std::string* error) {
    std::ifstream in(path);
    if (!in) {
        if (error) *error = "cannot read " + path;
        return std::nullopt;
    }
    std::stringstream text;
    text << in.rdbuf();
    return parseSoundManifest(text.str(), error);
}

// Layers come in the order of the keys listed here, and gaps are allowed: "sox" and "sox3" alone
// give two chains.
std::vector<std::string> soxChains(const SoundEntry& entry) {
    std::vector<std::string> chains;
    for (const char* key : {"sox", "sox2", "sox3", "sox4", "sox5", "sox6"}) {
        auto found = entry.params.find(key);
        if (found != entry.params.end()) chains.push_back(found->second);
    }
    return chains;
}

} // namespace soundgen
