#pragma once

// Turning one manifest entry into samples. `work` is a scratch folder of the entry's own.

#include "sound_manifest.h"
#include "tools.h"

namespace soundgen {

// Clicks, effects and loops: the entry's sox chains, summed; a loop joins its end to its start.
bool renderSynth(const SoundEntry& entry, const std::string& work, Samples& out, std::string* error);
// Voices: espeak-ng speaking the entry's words.
bool renderVoice(const SoundEntry& entry, const std::string& work, Samples& out, std::string* error);
// Music: the entry's score, looping without a seam.
bool renderMusic(const SoundEntry& entry, const std::string& work, Samples& out, std::string* error);

} // namespace soundgen
