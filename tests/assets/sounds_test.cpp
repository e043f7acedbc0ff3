// The generated sounds: the manifest and the game's code name the same sounds, and every file
// decodes through SDL2_mixer (on SDL's dummy driver) with the length of its kind, an even
// level and, for loops, an end that runs on into the start.

#include "asset_fixture.h"
#include "sound_manifest.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

using namespace soundgen;

namespace {

// Parses the manifest at the first call and keeps it for the process. A parse error is thrown
// because ASSERT cannot be used in a function that returns a value; the test that called then
// fails with the message.
const SoundManifest& sounds() {
    static const SoundManifest loaded = [] {
        std::string error;
        auto m = loadSoundManifest(std::string(BRIMWELL_ASSET_SOURCES) + "/sounds", &error);
        if (!m) throw std::runtime_error("the sound manifest does not parse: " + error);
        return *m;
    }();
    return loaded;
}

// The pointer leads into the manifest held by sounds(), so it stays valid for the whole run. It is
// null when no entry has exactly this name, spaces and case included.
const SoundEntry* sound(const std::string& name) {
    for (const SoundEntry& e : sounds().sounds)
        if (e.name == name) return &e;
    return nullptr;
}

int categoryCount(const char* list, const char* labels) {
    return static_cast<int>(assettest::at(assettest::plist(list), labels).size());
}

// The numbers a numbered sound takes. The makeup column numbers its categories from 0, the
// dress-up column from 1, so together they take 0 to the larger count.
std::map<std::string, std::vector<int>> numberedSounds() {
    std::vector<int> categories;
    const int makeup = categoryCount("MakeUpConfig.plist", "SubLabel/Labels");
    const int dressup = categoryCount("DressUpConfig.plist", "SubPanel/Labels");
    // With seven categories in each list, makeup uses 0 to 6 and dress-up 1 to 7, so the loop
    // gives 0 to 7.
    for (int c = 0; c <= std::max(makeup - 1, dressup); ++c)
        categories.push_back(c);
    // The key must match the pattern in the game's code character for character. A new numbered
    // sound needs its own row here, or it is reported as unknown.
    return {{"MV_MainPanel_Sound%d.mp3", categories}};
}

// The code's names with every pattern expanded; a pattern of unknown numbers is reported.
std::set<std::string> soundsTheCodeAsksFor(std::vector<std::string>* unknownPatterns) {
    std::set<std::string> names;
    const auto numbered = numberedSounds();
    for (const std::string& name : assettest::namesInTheCode(".mp3")) {
        // Only the first "%d" is replaced: its two characters give way to the number, so 3 turns
        // the pattern into "MV_MainPanel_Sound3.mp3".
        const auto at = name.find("%d");
        if (at == std::string::npos) {
            names.insert(name);
            continue;
        }
        const auto numbers = numbered.find(name);
        // The pattern is reported to the caller instead of being added as a name, because no file
        // is called "%d".
        if (numbers == numbered.end()) {
            unknownPatterns->push_back(name);
            continue;
        }
        for (int n : numbers->second)
            names.insert(name.substr(0, at) + std::to_string(n) + name.substr(at + 2));
    }
    return names;
}

// A decoded sound: one channel of what SDL2_mixer plays, as 16-bit samples at 44.1 kHz.
struct Decoded {
    std::vector<int> samples;
    std::string error;
    double seconds() const { return double(samples.size()) / 44100.0; }
};

// Decodes each sound once and shares the result between the tests. References into a std::map
// survive later insertions, so a caller may keep one while other sounds are decoded. Failures are
// cached as well, with the reason in error and no samples.
const Decoded& decoded(const std::string& name) {
    static std::map<std::string, Decoded> cache;
    static const bool opened = [] {
        // The driver has to be chosen before the audio subsystem starts, because SDL reads the
        // variable at that moment. The dummy driver lets the test run on a machine without a sound
        // card.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        return SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 && Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) == 0;
    }();
    auto it = cache.find(name);
    if (it != cache.end()) return it->second;
    Decoded d;
    if (!opened) d.error = std::string("the mixer does not open: ") + Mix_GetError();
    Mix_Chunk* chunk = opened ? Mix_LoadWAV((assettest::assetDir() + "/" + name).c_str()) : nullptr;
    if (opened && !chunk) d.error = Mix_GetError();
    if (chunk) {
        const auto* s = reinterpret_cast<const Sint16*>(chunk->abuf);
        // alen counts bytes, so half of it is the number of 16-bit values, with left and right
        // taking turns. A step of 2 keeps the left channel: 16 bytes hold 8 values, of which 0, 2,
        // 4 and 6 are taken.
        for (Uint32 i = 0; i + 1 < chunk->alen / 2; i += 2)
            d.samples.push_back(s[i]);
        // The samples have been copied by now; s points into the chunk's buffer and must not be
        // used after this.
        Mix_FreeChunk(chunk);
    }
    return cache.emplace(name, std::move(d)).first->second;
}

// Level in decibels relative to 16-bit full scale: 32768 gives 0 and 16384 about -6. The tiny
// floor keeps silence from taking the logarithm of zero and gives a very low finite level instead.
double dbfs(double amplitude) {
    return 20 * std::log10(std::max(amplitude, 1e-9) / 32768.0);
}

// The range from..from+count must lie inside x and count must not be 0, for neither is checked
// here.
double rms(const std::vector<int>& x, size_t from, size_t count) {
    double sum = 0;
    for (size_t i = from; i < from + count; ++i)
        sum += double(x[i]) * x[i];
    return std::sqrt(sum / double(count));
}

// The words of a text, lower case, digits spoken ("1" is "one").
std::vector<std::string> wordsOf(const std::string& text) {
    // Only a word that is exactly one of these digits is replaced; "12" would stay as it is.
    static const std::map<std::string, std::string> digits = {{"1", "one"}, {"2", "two"}, {"3", "three"}};
    std::vector<std::string> words;
    std::string word;
    // Ends the current word. The empty check keeps runs of spaces or punctuation from adding empty
    // words.
    auto flush = [&] {
        if (word.empty()) return;
        words.push_back(digits.count(word) ? digits.at(word) : word);
        word.clear();
    };
    for (char c : text) {
        if (std::isalnum(static_cast<unsigned char>(c)) || c == '\'')
            word += char(std::tolower(static_cast<unsigned char>(c)));
        else
            flush();
    }
    // A text that ends in a letter has no separator after it, so its last word is added here.
    flush();
    return words;
}

TEST(SoundManifest, RefusesMalformedLinesSayingWhere) {
    struct Case {
        const char* text;
        const char* says;
    };
    const Case cases[] = {
        {"a.mp3\n", "line 1: a sound needs FILE KIND"},
        {"a.mp3 song sound=x\n", "line 1: unknown kind 'song'"},
        {"a.mp3 click len=0.1 sound=x\n", "line 1: 'a.mp3' needs sox="},
        {"a.mp3 voice sound=x\n", "line 1: 'a.mp3' needs say="},
        {"# c\na.mp3 voice say=hi sound=x\na.mp3 voice say=hi sound=x\n",
         "line 3: 'a.mp3' listed twice (first on line 2)"},
        {"a.mp3 voice say=\"hi sound=x\n", "line 1: unterminated quote"},
        {"a.mp3 voice hi\n", "line 1: expected key=value, got 'hi'"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(parseSoundManifest(c.text, &error)) << c.text;
        // The whole message is compared, not just its beginning, so a change in the parser's
        // wording has to be made here too.
        EXPECT_EQ(error, c.says) << c.text;
    }
    std::string error;
    // The third chain is written before the second on purpose: soxChains must order them by their
    // number, not by their place on the line.
    const auto m = parseSoundManifest("\"Odd name .mp3\" loop len=1.5 sound=hum sox=\"synth $LEN sine 100\" "
                                      "sox3=\"synth $LEN sine 200\" sox2=x\n",
                                      &error);
    ASSERT_TRUE(m) << error;
    EXPECT_EQ(m->sounds[0].name, "Odd name .mp3");
    EXPECT_EQ(m->sounds[0].kind, Kind::Loop);
    EXPECT_EQ(soxChains(m->sounds[0]),
              (std::vector<std::string>{"synth $LEN sine 100", "x", "synth $LEN sine 200"}));
}

TEST(SoundPack, ManifestListsEverySoundTheGameCodeAsksFor) {
    std::vector<std::string> unknown;
    const auto asked = soundsTheCodeAsksFor(&unknown);
    // The text after << is evaluated only when the check fails, so front() is never called on an
    // empty vector. The same holds for the lists of missing and unused sounds.
    EXPECT_TRUE(unknown.empty()) << "say which numbers this sound takes in numberedSounds(): "
                                 << unknown.front();
    // A wrong source path would give an empty set, and then no sound could be missing. The minimum
    // turns that into a failure.
    ASSERT_GT(asked.size(), 40u) << "the game's code was not found at " << BRIMWELL_GAME_SOURCES;
    std::vector<std::string> missing;
    for (const std::string& name : asked)
        if (!sound(name)) missing.push_back(name);
    EXPECT_TRUE(missing.empty()) << missing.size() << " sounds are not in the manifest, first: \""
                                 << missing.front() << "\"";
}

TEST(SoundPack, EverySoundOfTheManifestIsAskedForByTheGameCode) {
    // Sounds that the game will ask for once the scene that plays them is built. Each is
    // listed here until then; take it out when its scene lands.
    const std::set<std::string> notAskedForYet = {};
    std::vector<std::string> unknown;
    const auto asked = soundsTheCodeAsksFor(&unknown);
    std::vector<std::string> unused;
    // The reverse of the previous test: together they keep the manifest and the code's names the
    // same, apart from the exceptions listed above.
    for (const SoundEntry& e : sounds().sounds)
        if (!asked.count(e.name) && !notAskedForYet.count(e.name)) unused.push_back(e.name);
    EXPECT_TRUE(unused.empty()) << unused.size() << " sounds are never played, first: \"" << unused.front()
                                << "\"";
}

TEST(SoundPack, EverySoundDecodesWithTheLengthOfItsKindAtAnEvenLevel) {
    ASSERT_FALSE(assettest::assetDir().empty()) << "BRIMWELL_ASSETS is not set";
    for (const SoundEntry& e : sounds().sounds) {
        SCOPED_TRACE(e.name);
        const Decoded& d = decoded(e.name);
        ASSERT_TRUE(d.error.empty()) << d.error;
        const DurationRange range = durationRange(e.kind);
        EXPECT_GE(d.seconds(), range.shortest) << kindName(e.kind);
        EXPECT_LE(d.seconds(), range.longest) << kindName(e.kind);
        int peak = 0;
        for (int s : d.samples)
            peak = std::max(peak, std::abs(s));
        // The peak must fall between -3 and -1 dB, which is roughly 23,200 to 29,200 of 32,768.
        EXPECT_GE(dbfs(peak), -3.0);
        EXPECT_LE(dbfs(peak), -1.0); // and so nothing clips
        // A single loud click could meet the peak rule, so the average level over the whole sound
        // is checked as well.
        EXPECT_GT(dbfs(rms(d.samples, 0, d.samples.size())), -30.0) << "too quiet to hear";
    }
}

TEST(SoundPack, LoopsRunFromTheirEndIntoTheirStart) {
    for (const SoundEntry& e : sounds().sounds) {
        // Music repeats like a loop, so both kinds must join; other kinds are played through and
        // may end anywhere.
        if (e.kind != Kind::Loop && e.kind != Kind::Music) continue;
        SCOPED_TRACE(e.name);
        const std::vector<int>& x = decoded(e.name).samples;
        // More than one second is needed, which also guarantees that front(), back() and the
        // windows below have samples to read.
        ASSERT_GT(x.size(), 44100u);
        // The step from the last sample to the first is one the sound takes anyway.
        std::vector<int> steps;
        for (size_t i = 0; i + 1 < x.size(); ++i)
            steps.push_back(std::abs(x[i + 1] - x[i]));
        // Takes the step that about 999 in 1000 do not exceed, so a few sharp attacks do not set
        // the limit. With 100,000 steps this is index 99,900 in sorted order.
        const auto rank = steps.begin() + std::ptrdiff_t(steps.size() * 999 / 1000);
        // nth_element puts only the ranked value in its sorted place, which is all that is read,
        // and is cheaper than a full sort. The order of the steps is lost, and nothing below needs
        // it.
        std::nth_element(steps.begin(), rank, steps.end());
        const int usual = *rank;
        // The floor of 100 keeps a very smooth sound, whose usual steps are tiny, from failing
        // over a join nobody would hear.
        EXPECT_LE(std::abs(x.front() - x.back()), std::max(usual, 100)) << "a click at the join";
        // No gap either side of the join: it is no quieter than the quietest stretch of the loop.
        const size_t window = 441; // 10 ms
        double quietest = 1e9;
        // Starts one window in and stops one window short of the end, so the two edges being
        // judged do not lower the level they are compared with.
        for (size_t at = window; at + 2 * window <= x.size(); at += window)
            quietest = std::min(quietest, rms(x, at, window));
        // Half the amplitude is about 6 dB below the quietest inner stretch, which leaves room for
        // normal variation.
        EXPECT_GE(rms(x, 0, window), quietest * 0.5) << "the start is a gap";
        EXPECT_GE(rms(x, x.size() - window, window), quietest * 0.5) << "the end is a gap";
    }
}

TEST(SoundPack, WhatTheGameLoopsIsMadeAsALoop) {
    // These names are kept by hand: a sound that the game starts to loop has to be added here to
    // be checked.
    const char* looped[] = {"main screen.mp3",
                            "Level Screen.mp3",
                            "HV_shampoo rub.mp3",
                            "HV_towel.mp3",
                            "HV_shower.mp3",
                            "HV_hair restoration.mp3",
                            "HV_comb.mp3",
                            "HV_blower.mp3",
                            "HV_scissor cut.mp3",
                            "HV_hair trimmer.mp3",
                            "HV_hair straightener.mp3",
                            "HV_hair design machine sound.mp3",
                            "HV_razer.mp3",
                            "HV_spray.mp3",
                            "SV_shower.mp3",
                            "SV_steam_machine.mp3",
                            "SV_spray.mp3"};
    for (const char* name : looped) {
        const SoundEntry* e = sound(name);
        // ASSERT rather than EXPECT, because the next line reads through the pointer.
        ASSERT_TRUE(e) << name;
        EXPECT_TRUE(e->kind == Kind::Loop || e->kind == Kind::Music) << name;
    }
    // The face sounds restart every 0.96, 0.7 and 0.42 s: each ends before it is restarted.
    const std::pair<const char*, double> restarted[] = {
        {"SV_bluemask.mp3", 0.96}, {"SV_green_mask.mp3", 0.7}, {"SV_towel_drag.mp3", 0.42}};
    // The whole decoded length counts, trailing silence included.
    for (const auto& [name, every] : restarted)
        EXPECT_LE(decoded(name).seconds(), every) << name;
}

TEST(SoundPack, VoicesSayTheWordsOfTheirNames) {
    int voices = 0;
    for (const SoundEntry& e : sounds().sounds) {
        if (e.kind != Kind::Voice) continue;
        ++voices;
        std::string spoken = e.name.substr(0, e.name.size() - 4); // less ".mp3"
        if (spoken.rfind("MV ", 0) == 0) spoken.erase(0, 3);      // the makeup scene's prefix
        // Both sides go through wordsOf, so capitals, punctuation and the choice between "1" and
        // "one" do not matter, but the words and their order do.
        EXPECT_EQ(wordsOf(assetgen::text(e.params, "say")), wordsOf(spoken)) << e.name;
    }
    // The count is fixed at 1 + 9 + 1, so adding or removing a voice means changing this number
    // too.
    EXPECT_EQ(voices, 11); // the title, nine praise lines and the instruction
}

} // namespace
