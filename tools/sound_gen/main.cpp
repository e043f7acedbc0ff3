// sound_gen: makes every sound of the sound manifest, as MP3 files in the asset folder.
//
//   sound_gen --manifest FILE --out DIR --work DIR [--jobs N]
//
// sox synthesises the tones, noise and envelopes, espeak-ng speaks the voices and lame encodes;
// this program runs them side by side, joins the loops and evens the levels (every peak at
// -2 dBFS). WORK is its scratch folder; nothing of it is needed afterwards.

#include "common/parallel.h"
#include "render.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <set>
#include <thread>

using namespace soundgen;

namespace {

constexpr double kPeakDb = -2.0;
constexpr double kPeakToleranceDb = 0.6;
// Clicks, effects and voices start and end on a short fade so that their edges do not click.
constexpr double kEdgeFadeSeconds = 0.002;
// How much of a loop's extra rendering is blended over its start.
constexpr double kLoopBlendSeconds = 0.15;

int usage() {
    std::fprintf(stderr, "usage: sound_gen --manifest FILE --out DIR --work DIR [--jobs N]\n");
    return 2;
}

std::vector<std::string> soxNew(const std::string& file) {
    std::vector<std::string> argv = {"sox", "-R", "-n"};
    for (const std::string& a : soxRaw())
        argv.push_back(a);
    argv.push_back(file);
    return argv;
}

void mixInto(Samples& into, const Samples& part) {
    for (size_t i = 0; i < std::min(into.size(), part.size()); ++i)
        into[i] += part[i];
}

// Blends the rendering past `length` over the start, so that sample length-1 is followed by
// what the rendering had after it: the loop's end runs on into its start.
void joinLoop(Samples& samples, size_t length) {
    const size_t blend = std::min(samples.size() - length, length);
    for (size_t i = 0; i < blend; ++i) {
        const double w = std::cos(M_PI / 2 * double(i) / double(blend));
        samples[i] = float(samples[i] * (1 - w * w) + samples[length + i] * w * w);
    }
    samples.resize(length);
}

void fadeEdges(Samples& samples) {
    const size_t n = std::min(samples.size() / 2, size_t(kEdgeFadeSeconds * kRate));
    for (size_t i = 0; i < n; ++i) {
        const float w = float(i) / float(n);
        samples[i] *= w;
        samples[samples.size() - 1 - i] *= w;
    }
}

float peakOf(const Samples& samples) {
    float peak = 0;
    for (float s : samples)
        peak = std::max(peak, std::fabs(s));
    return peak;
}

bool normalise(Samples& samples, std::string* error) {
    const float peak = peakOf(samples);
    if (!(peak > 1e-4f)) {
        *error = "the rendering is silent";
        return false;
    }
    const float gain = float(std::pow(10.0, kPeakDb / 20.0)) / peak;
    for (float& s : samples)
        s *= gain;
    return true;
}

bool make(const SoundEntry& entry, const std::string& out, const std::string& work, std::string* error) {
    std::filesystem::create_directories(work);
    Samples samples;
    bool made = false;
    switch (entry.kind) {
    case Kind::Voice:
        made = renderVoice(entry, work, samples, error);
        break;
    case Kind::Music:
        made = renderMusic(entry, work, samples, error);
        break;
    default:
        made = renderSynth(entry, work, samples, error);
        break;
    }
    if (!made) return false;
    if (entry.kind != Kind::Loop && entry.kind != Kind::Music) fadeEdges(samples);
    if (!normalise(samples, error)) return false;
    // The encoder moves sharp peaks by up to a decibel; the decoded peak is measured and the
    // level mended until it sits at the target.
    const std::string wav = work + "/sound.wav", mp3 = work + "/sound.mp3", check = work + "/check.raw";
    for (int attempt = 0;; ++attempt) {
        if (!writeWav(wav, samples)) {
            *error = "cannot write " + wav;
            return false;
        }
        if (!runProgram({"lame", "--quiet", "--noreplaygain", "-m", "m", "-b", "128", wav, mp3}, mp3, error))
            return false;
        std::vector<std::string> decode = {"sox", mp3};
        for (const std::string& a : soxRaw())
            decode.push_back(a);
        decode.push_back(check);
        Samples decoded;
        if (!runProgram(decode, check, error) || !readRaw(check, decoded)) return false;
        const double peakDb = 20 * std::log10(std::max(1e-6, double(peakOf(decoded))));
        if (std::fabs(peakDb - kPeakDb) <= kPeakToleranceDb) break;
        if (attempt == 3) {
            *error = "the encoded peak stays at " + seconds(peakDb) + " dBFS";
            return false;
        }
        const float gain = float(std::pow(10.0, 0.8 * (kPeakDb - peakDb) / 20.0));
        for (float& s : samples)
            s *= gain;
    }
    // In place at once, so a reader never sees half a file.
    std::error_code moved;
    std::filesystem::rename(mp3, out + "/" + entry.name, moved);
    if (moved) *error = "cannot place " + entry.name + ": " + moved.message();
    return !moved;
}

} // namespace

namespace soundgen {

bool renderSynth(const SoundEntry& entry, const std::string& work, Samples& out, std::string* error) {
    const double len = assetgen::number(entry.params, "len", 0);
    if (len <= 0) {
        *error = "len must be positive";
        return false;
    }
    const auto length = static_cast<size_t>(std::lround(len * kRate));
    const bool loop = entry.kind == Kind::Loop;
    const size_t rendered = length + (loop ? size_t(kLoopBlendSeconds * kRate) : 0);
    out.assign(rendered, 0.0f);
    int part = 0;
    for (const std::string& chain : soxChains(entry)) {
        const std::string file = work + "/part" + std::to_string(part++) + ".raw";
        std::vector<std::string> argv = soxNew(file);
        for (const std::string& a : chainArguments(chain, "$LEN", seconds(double(rendered) / kRate)))
            argv.push_back(a);
        Samples samples;
        if (!runProgram(argv, file, error)) return false;
        if (!readRaw(file, samples)) {
            *error = "cannot read " + file;
            return false;
        }
        mixInto(out, samples);
    }
    if (loop) joinLoop(out, length);
    out.resize(length, 0.0f);
    return true;
}

bool renderVoice(const SoundEntry& entry, const std::string& work, Samples& out, std::string* error) {
    // A bright young voice: espeak-ng's fourth female variant, a little quick and high, lifted
    // further by sox and given some air.
    const std::string spoken = work + "/spoken.wav", file = work + "/voice.raw";
    const std::string speed = assetgen::text(entry.params, "speed", "150");
    const std::string pitch = assetgen::text(entry.params, "pitch", "70");
    if (!runProgram({"espeak-ng", "-v", "en-us+f4", "-s", speed, "-p", pitch, "-a", "180", "-w", spoken,
                     assetgen::text(entry.params, "say")},
                    spoken, error))
        return false;
    std::vector<std::string> argv = {"sox", "-R", spoken};
    for (const std::string& a : soxRaw())
        argv.push_back(a);
    argv.push_back(file);
    const std::string fx = assetgen::text(entry.params, "fx", "pitch 200 highpass 110 treble +4 3500");
    for (const std::string& a :
         chainArguments(fx + " silence 1 0.01 0.5% reverse silence 1 0.01 0.5% reverse", "", ""))
        argv.push_back(a);
    Samples spokenSamples;
    if (!runProgram(argv, file, error)) return false;
    if (!readRaw(file, spokenSamples)) {
        *error = "cannot read " + file;
        return false;
    }
    // A breath of silence either side, as a recorded line would have.
    out.assign(size_t(0.04 * kRate), 0.0f);
    out.insert(out.end(), spokenSamples.begin(), spokenSamples.end());
    out.resize(out.size() + size_t(0.08 * kRate), 0.0f);
    return true;
}

} // namespace soundgen

int main(int argc, char** argv) {
    std::string manifestPath, out, work;
    unsigned jobs = std::max(2u, std::thread::hardware_concurrency());
    for (int i = 1; i < argc; ++i) {
        const bool hasValue = i + 1 < argc;
        if (!std::strcmp(argv[i], "--manifest") && hasValue)
            manifestPath = argv[++i];
        else if (!std::strcmp(argv[i], "--out") && hasValue)
            out = argv[++i];
        else if (!std::strcmp(argv[i], "--work") && hasValue)
            work = argv[++i];
        else if (!std::strcmp(argv[i], "--jobs") && hasValue)
            jobs = unsigned(std::max(1, std::atoi(argv[++i])));
        else
            return usage();
    }
    if (manifestPath.empty() || out.empty() || work.empty()) return usage();
    std::string error;
    const auto manifest = loadSoundManifest(manifestPath, &error);
    if (!manifest) {
        std::fprintf(stderr, "sound_gen: %s: %s\n", manifestPath.c_str(), error.c_str());
        return 1;
    }
    std::error_code made;
    std::filesystem::remove_all(work, made);
    std::filesystem::create_directories(work, made);
    std::filesystem::create_directories(out, made);
    if (made) {
        std::fprintf(stderr, "sound_gen: cannot make %s: %s\n", out.c_str(), made.message().c_str());
        return 1;
    }

    const auto start = std::chrono::steady_clock::now();
    // The music takes longest, so it starts first.
    std::vector<size_t> order(manifest->sounds.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::stable_partition(order.begin(), order.end(),
                          [&](size_t i) { return manifest->sounds[i].kind == Kind::Music; });
    const int failures = tools::runInParallel(
        order.size(), jobs,
        [&](std::size_t k) {
            std::string why;
            if (!make(manifest->sounds[order[k]], out, work + "/" + std::to_string(order[k]), &why) &&
                why.empty())
                why = "not made";
            return why;
        },
        [&](std::size_t k, const std::string& why) {
            const SoundEntry& entry = manifest->sounds[order[k]];
            std::fprintf(stderr, "sound_gen: %s (manifest line %d): %s\n", entry.name.c_str(), entry.line,
                         why.c_str());
        });
    std::filesystem::remove_all(work, made);
    // A sound taken out of the manifest leaves the pack too.
    std::set<std::string> listed;
    for (const SoundEntry& entry : manifest->sounds)
        listed.insert(entry.name);
    for (const auto& file : std::filesystem::directory_iterator(out, made))
        if (file.path().extension() == ".mp3" && !listed.count(file.path().filename().string()))
            std::filesystem::remove(file.path(), made);
    const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("sound_gen: %zu sounds in %.2f s%s\n", manifest->sounds.size(), took,
                failures ? " with errors" : "");
    return failures ? 1 : 0;
}
