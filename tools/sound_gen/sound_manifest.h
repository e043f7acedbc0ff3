#pragma once

// The sound manifest (assets/sounds): every sound file the game plays, its kind and how it
// is made. Shared by the generator and by the tests that check the generated sounds.
//
// One sound per line; '#' starts a comment line; tokens as in the picture manifest (double
// quotes hold blanks):
//
//   FILE KIND key=value ...
//
// Kinds and their keys:
//   click, effect, loop   len=SECONDS, sox="..." and optionally sox2=".." .. sox6="..": sox
//                         effect chains after `sox -n OUT`, each rendered alone and summed;
//                         $LEN stands for the length to render (a loop renders a little
//                         more, which is folded back over its start so that it joins up)
//   voice                 say="WORDS" (espeak-ng), optionally fx="..." (sox effects after it)
//   music                 bpm=N bars=N chords="C G Am F" melody="E5/2 G5/2 r/1 ..." (pitch or
//                         r for a rest, then its length in eighths), groove=straight|skip
// Every kind also has sound="..." saying how it sounds.

#include "manifest.h"

#include <optional>
#include <string>
#include <vector>

namespace soundgen {

enum class Kind { Click, Effect, Loop, Voice, Music };

struct SoundEntry {
    std::string name;
    Kind kind = Kind::Click;
    assetgen::Params params;
    int line = 0;
};

struct SoundManifest {
    std::vector<SoundEntry> sounds;
};

// The durations, in seconds, that a sound of each kind may have.
struct DurationRange {
    double shortest = 0;
    double longest = 0;
};
DurationRange durationRange(Kind kind);
const char* kindName(Kind kind);

// Parses manifest text. On the first error returns nothing and says which line and why.
std::optional<SoundManifest> parseSoundManifest(const std::string& text, std::string* error = nullptr);
std::optional<SoundManifest> loadSoundManifest(const std::string& path, std::string* error = nullptr);

// The effect chains of a click, effect or loop entry: sox, sox2, .. sox6, in that order.
std::vector<std::string> soxChains(const SoundEntry& entry);

} // namespace soundgen
