// The two music tracks: a small sequencer that places sox-synthesised notes (a plucked lead,
// off-beat chord stabs, a bass, a kick and hats) on a grid of eighths, adds a room, and folds
// the ringing tail back over the start so that the track loops without a seam.
#include "render.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <map>
#include <optional>
#include <sstream>

namespace soundgen {

namespace {

// One sox recipe with its level. The ring is added to the written length before $LEN is filled in,
// so the closing fade falls at the end of the ringing.
struct Instrument {
    const char* chain; // sox effects after -n OUT; $LEN the note's length, $FREQ its pitch
    double ring;       // seconds the note sounds past its written length
    float gain;
};

// The table is built on the first call and only read afterwards, so tracks rendered on several
// threads can share it. renderMusic looks names up with at(), which throws for a name without a
// row here.
const std::map<std::string, Instrument>& instruments() {
    static const std::map<std::string, Instrument> table = {
        {"lead", {"synth $LEN pluck $FREQ fade q 0.004 $LEN 0.2", 0.25, 0.50f}},
        {"sparkle", {"synth $LEN sine $FREQ fade q 0.003 $LEN 0.25", 0.2, 0.10f}},
        {"stab", {"synth $LEN pluck $FREQ fade q 0.003 $LEN 0.12", 0.1, 0.16f}},
        {"bass", {"synth $LEN triangle $FREQ fade q 0.01 $LEN 0.06 lowpass 900", 0.02, 0.42f}},
        {"kick", {"synth $LEN sine 150-45 fade q 0.002 $LEN 0.14", 0.18, 0.55f}},
        {"hat", {"synth $LEN noise highpass 7000 fade q 0.001 $LEN 0.04", 0.05, 0.10f}},
        {"clap", {"synth $LEN noise bandpass 1800 900h fade q 0.001 $LEN 0.1", 0.12, 0.22f}},
    };
    return table;
}

// "C5", "F#4", "Bb3" as a MIDI note number.
std::optional<int> midiOf(const std::string& name) {
    // Counted from C, where the octave number changes, which is why A and B hold the highest
    // values.
    static const int semitone[] = {9, 11, 0, 2, 4, 5, 7}; // A..G
    if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') return std::nullopt;
    int note = semitone[name[0] - 'A'];
    size_t at = 1;
    if (name[at] == '#')
        ++note, ++at;
    else if (name[at] == 'b')
        --note, ++at;
    // Insisting on a digit keeps std::stoi from throwing on a name such as "C#"; it also refuses
    // negative octaves.
    if (at >= name.size() || !std::isdigit(static_cast<unsigned char>(name[at]))) return std::nullopt;
    // "C5" gives 12 * (5 + 1) + 0 = 72 and "Bb3" gives 12 * 4 + 11 - 1 = 58. A flat may cross the
    // octave: "Cb4" is 59, the same note as "B3".
    return 12 * (std::stoi(name.substr(at)) + 1) + note;
}

// Equal temperament around A4, note 69, at 440 Hz; twelve steps up double it, so 81 gives 880.
double frequencyOf(int midi) {
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

struct Chord {
    int root = 0; // MIDI, octave 3
    bool minor = false;
};

// Reads a chord name without an octave: a closing "m" makes it minor and the rest is read as a
// note of octave 3. "F#m" becomes "F#3", root 54, minor.
std::optional<Chord> chordOf(const std::string& name) {
    Chord chord;
    std::string root = name;
    if (!root.empty() && root.back() == 'm') {
        chord.minor = true;
        root.pop_back();
    }
    const auto midi = midiOf(root + "3");
    if (!midi) return std::nullopt;
    chord.root = *midi;
    return chord;
}

// Times stay in eighths so that the tempo enters only when the notes are rendered and placed.
// Kick, hat and clap leave midi at 0, since their chains have no $FREQ.
struct Note {
    std::string instrument;
    double at = 0;     // eighths from the start
    double length = 0; // eighths
    int midi = 0;
    float gain = 1.0f;
};

std::vector<std::string> words(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> out;
    for (std::string w; in >> w;)
        out.push_back(w);
    return out;
}

} // namespace

// Works in stages: read the params, write the score as a list of notes, render and mix them, add
// the room, fold the tail. `out` is assigned only after the last step that can fail, and `error`
// must not be null because it is written without a check.
bool renderMusic(const SoundEntry& entry, const std::string& work, Samples& out, std::string* error) {
    const double bpm = assetgen::number(entry.params, "bpm", 0);
    const int bars = static_cast<int>(assetgen::number(entry.params, "bars", 0));
    const bool skip = assetgen::text(entry.params, "groove", "straight") == "skip";
    if (bpm <= 0 || bars <= 0) {
        *error = "bpm and bars must be positive";
        return false;
    }
    std::vector<Chord> chords;
    for (const std::string& name : words(assetgen::text(entry.params, "chords"))) {
        const auto chord = chordOf(name);
        if (!chord) {
            *error = "bad chord '" + name + "'";
            return false;
        }
        chords.push_back(*chord);
    }
    // A rest has no midi but still takes up its length.
    struct Step {
        std::optional<int> midi;
        double length;
    };
    std::vector<Step> melody;
    double melodyLength = 0;
    for (const std::string& token : words(assetgen::text(entry.params, "melody"))) {
        const auto slash = token.find('/');
        // A step is PITCH/LENGTH, so "E5/2" is note 76 for two eighths. A missing slash or a
        // length that is no number gives 0, which the check below refuses; the score loop relies
        // on positive lengths to come to an end.
        const double length = slash == std::string::npos ? 0 : std::atof(token.c_str() + slash + 1);
        const std::string pitch = token.substr(0, slash);
        const auto midi = pitch == "r" ? std::optional<int>() : midiOf(pitch);
        if (length <= 0 || (pitch != "r" && !midi)) {
            *error = "bad melody step '" + token + "'";
            return false;
        }
        melody.push_back({midi, length});
        melodyLength += length;
    }
    if (chords.empty() || melody.empty()) {
        *error = "chords and melody must not be empty";
        return false;
    }
    // Whole bars keep each repeat of the melody on a bar line, in step with the chords. The
    // comparison is exact, which suits lengths such as 0.5 or 1.5 that binary fractions hold
    // without rounding.
    if (std::fmod(melodyLength, 8.0) != 0.0) {
        *error = "the melody must fill whole bars of eight eighths";
        return false;
    }

    // The score: the melody repeats over the bars (sparkling an octave up on its repeats),
    // the chords take one bar each in turn.
    std::vector<Note> notes;
    const double total = bars * 8.0;
    double at = 0;
    for (int pass = 0; at < total; ++pass)
        for (const Step& step : melody) {
            // The last pass may be cut short: a melody of 32 eighths over 6 bars (48 eighths)
            // stops halfway through its second pass.
            if (at >= total) break;
            if (step.midi) {
                notes.push_back({"lead", at, step.length, *step.midi, 1.0f});
                if (pass % 2 == 1) notes.push_back({"sparkle", at, step.length, *step.midi + 12, 1.0f});
            }
            at += step.length;
        }
    for (int bar = 0; bar < bars; ++bar) {
        const Chord& chord = chords[size_t(bar) % chords.size()];
        const double start = bar * 8.0;
        // Semitones above the root: 4 or 3 for the third, 7 for the fifth. A minor has 57, 60 and
        // 64; the stabs play these an octave up, the bass takes root and fifth an octave down.
        const int third = chord.root + (chord.minor ? 3 : 4), fifth = chord.root + 7;
        for (int eighth : {1, 3, 5, 7})
            for (int midi : {chord.root + 12, third + 12, fifth + 12})
                notes.push_back(
                    {"stab", start + eighth, 0.5, midi, eighth == 3 || eighth == 7 ? 1.0f : 0.8f});
        const std::vector<std::pair<int, int>> bass =
            skip ? std::vector<std::pair<int, int>>{{0, chord.root - 12},
                                                    {3, chord.root - 12},
                                                    {4, fifth - 12},
                                                    {6, chord.root - 12}}
                 : std::vector<std::pair<int, int>>{
                       {0, chord.root - 12}, {4, fifth - 12}, {6, chord.root - 12}};
        for (const auto& [eighth, midi] : bass)
            notes.push_back({"bass", start + eighth, 1.5, midi, 1.0f});
        for (int eighth : {0, 4})
            notes.push_back({"kick", start + eighth, 1, 0, 1.0f});
        for (int eighth = 0; eighth < 8; ++eighth)
            notes.push_back({"hat", start + eighth, 0.25, 0, eighth % 2 ? 1.0f : 0.5f});
        if (skip)
            for (int eighth : {2, 6})
                notes.push_back({"clap", start + eighth, 0.5, 0, 1.0f});
    }

    // Each distinct note is synthesised once, then placed wherever the score has it.
    const double eighthSamples = kRate * 60.0 / bpm / 2.0;
    // The tempo counts quarters, hence the halving above: at 120 bpm an eighth lasts 0.25 s, and
    // 16 bars make 128 eighths or 32 s.
    const auto length = static_cast<size_t>(std::lround(total * eighthSamples));
    const size_t tail = 3 * kRate;
    Samples mix(length + tail, 0.0f);
    std::map<std::string, Samples> rendered;
    int part = 0;
    for (const Note& note : notes) {
        const Instrument& instrument = instruments().at(note.instrument);
        const std::string len = seconds(note.length * eighthSamples / kRate + instrument.ring);
        const std::string freq = seconds(frequencyOf(note.midi));
        // Gain and position stay out of the key, so the loud and the soft hats share one
        // rendering.
        const std::string key = note.instrument + " " + len + " " + freq;
        auto found = rendered.find(key);
        if (found == rendered.end()) {
            const std::string file = work + "/note" + std::to_string(part++) + ".raw";
            std::vector<std::string> argv = {"sox", "-R", "-n"};
            for (const std::string& a : soxRaw())
                argv.push_back(a);
            argv.push_back(file);
            for (std::string a : chainArguments(instrument.chain, "$LEN", len)) {
                // chainArguments has put in $LEN only; the pitch is filled in here, at each place
                // it occurs in the argument.
                for (auto p = a.find("$FREQ"); p != std::string::npos; p = a.find("$FREQ"))
                    a.replace(p, 5, freq);
                argv.push_back(a);
            }
            Samples samples;
            if (!runProgram(argv, file, error) || !readRaw(file, samples)) {
                // readRaw reports no reason, so one is supplied unless runProgram has already left
                // its own.
                if (error->empty()) *error = "cannot read " + file;
                return false;
            }
            found = rendered.emplace(key, std::move(samples)).first;
        }
        // Rounded from the start of the track for each note, so rounding errors do not add up from
        // bar to bar.
        const auto start = static_cast<size_t>(std::lround(note.at * eighthSamples));
        const float gain = instrument.gain * note.gain;
        for (size_t i = 0; i < found->second.size() && start + i < mix.size(); ++i)
            mix[start + i] += gain * found->second[i];
    }

    // A small room over the whole mix; its tail lands in the extra seconds.
    const std::string dry = work + "/dry.raw", wet = work + "/wet.raw";
    if (!writeRaw(dry, mix)) {
        *error = "cannot write " + dry;
        return false;
    }
    // Raw files carry no header, so the sample format is given twice, once before the input and
    // once before the output.
    std::vector<std::string> argv = {"sox", "-R"};
    for (const std::string& a : soxRaw())
        argv.push_back(a);
    argv.push_back(dry);
    for (const std::string& a : soxRaw())
        argv.push_back(a);
    argv.push_back(wet);
    for (const char* a : {"reverb", "30", "50", "60", "100", "10"})
        argv.push_back(a);
    Samples room;
    if (!runProgram(argv, wet, error) || !readRaw(wet, room)) return false;
    // Whatever length sox returned, the copy and the fold below can now index length + tail
    // samples.
    room.resize(length + tail, 0.0f);

    // What rings past the end is what the start hears when the track comes round again.
    out.assign(room.begin(), room.begin() + std::ptrdiff_t(length));
    // The tail is added at full strength, not cross-faded as in joinLoop, because it sounds
    // together with the opening notes. The modulo wraps it more than once when the track is
    // shorter than the tail. Louder sums are brought to level later by make, which also leaves
    // music without edge fades.
    for (size_t i = 0; i < tail; ++i)
        out[i % length] += room[length + i];
    return true;
}

} // namespace soundgen
