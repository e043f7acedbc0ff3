/*
 * Static AudioEngine calls resolve file names to paths, clean up volumes and pans, and pass the
 * request to one replaceable backend. Backend, volumes, effect ids and the names already logged
 * live in a single shared state, which starts with a silent backend so calls work before
 * setBackend. The silent backend plays nothing but tracks whether music would be playing; the
 * recording one builds on it and also keeps a list of calls that can be read back as text. An
 * empty path means the file was not found, and it still reaches the backend.
 */
#include "engine/Audio.h"

#include "engine/Files.h"
#include "engine/Log.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>

namespace engine {

namespace {

struct AudioState {
    // Never null: it starts out silent and setBackend ignores a null pointer, so backend() can
    // dereference it unchecked.
    std::unique_ptr<AudioBackend> backend = std::make_unique<SilentAudioBackend>();
    float musicVolume = 1.0f;
    float effectsVolume = 1.0f;
    unsigned nextEffectId = 1;
    std::set<std::string> reported; // names already logged as unplayable
};

// Built on the first call, so audio calls made while other static objects are being constructed
// still find a ready state.
AudioState& state() {
    static AudioState s;
    return s;
}

// Holds a volume in 0..1: -0.2 becomes 0 and 1.5 becomes 1.
float clampedVolume(float volume) {
    // NOTE: NaN fails both comparisons and would reach the device; treat it as silence.
    if (!(volume >= 0.0f)) return 0.0f;
    return std::min(volume, 1.0f);
}

// NaN needs its own test because std::clamp would hand it back unchanged; it becomes 0, the middle
// of -1..1.
float clampedPan(float pan) {
    return std::isnan(pan) ? 0.0f : std::clamp(pan, -1.0f, 1.0f);
}

// A missing or broken sound is worth one line, not one per button tap.
void reportOnce(const std::string& file, bool found) {
    // The set is keyed by name alone, so a file logged as not found stays quiet if it later turns
    // up but cannot be played. setBackend empties the set.
    if (!state().reported.insert(file).second) return;
    const std::string why = found ? state().backend->lastFailure() : std::string();
    if (found && !why.empty())
        log("AudioEngine: %s cannot be played: it %s", file.c_str(), why.c_str());
    else if (found)
        log("AudioEngine: %s cannot be played", file.c_str());
    else
        log("AudioEngine: %s not found in the search paths", file.c_str());
}

// With no default case, compilers that check enum switches can warn when a new Kind has no name
// here; the "?" covers values outside the enum.
const char* kindName(AudioCall::Kind kind) {
    switch (kind) {
    case AudioCall::Kind::PlayMusic:
        return "playBackgroundMusic";
    case AudioCall::Kind::StopMusic:
        return "stopBackgroundMusic";
    case AudioCall::Kind::PauseMusic:
        return "pauseBackgroundMusic";
    case AudioCall::Kind::ResumeMusic:
        return "resumeBackgroundMusic";
    case AudioCall::Kind::SetMusicVolume:
        return "setBackgroundMusicVolume";
    case AudioCall::Kind::PlayEffect:
        return "playEffect";
    case AudioCall::Kind::StopEffect:
        return "stopEffect";
    case AudioCall::Kind::StopAllEffects:
        return "stopAllEffects";
    case AudioCall::Kind::PauseAllEffects:
        return "pauseAllEffects";
    case AudioCall::Kind::ResumeAllEffects:
        return "resumeAllEffects";
    case AudioCall::Kind::SetEffectsVolume:
        return "setEffectsVolume";
    }
    return "?";
}

} // namespace

// ---- silent -------------------------------------------------------------------------

bool SilentAudioBackend::playMusic(const std::string&, const std::string& path, bool) {
    // A missing file also ends the music that was playing, as far as this state goes.
    m_music = path.empty() ? Music::Stopped : Music::Playing;
    return !path.empty();
}

void SilentAudioBackend::pauseMusic() {
    // Only playing music can be paused; otherwise pause and then resume after a stop would bring
    // stopped music back as playing.
    if (m_music == Music::Playing) m_music = Music::Paused;
}

void SilentAudioBackend::resumeMusic() {
    if (m_music == Music::Paused) m_music = Music::Playing;
}

bool SilentAudioBackend::playEffect(unsigned, const std::string&, const std::string& path, bool, float, float,
                                    float) {
    // Effects are not tracked, so a found file is all that success takes.
    return !path.empty();
}

// ---- recording ----------------------------------------------------------------------

std::string AudioCall::describe() const {
    // Gives one line per call, for example: playEffect "tap.wav" loop=0 pitch=1 pan=0 gain=0.5
    // id=3
    std::string line = kindName(kind);
    char buffer[160];
    switch (kind) {
    case Kind::PlayMusic:
        line += " \"" + file + "\"" + (loop ? " loop=1" : " loop=0");
        break;
    case Kind::PlayEffect:
        // Only numbers go through the fixed buffer; the file name is appended as a string, so a
        // long one is not cut short.
        std::snprintf(buffer, sizeof buffer, " loop=%d pitch=%g pan=%g gain=%g id=%u", loop ? 1 : 0,
                      double(pitch), double(pan), double(gain), id);
        line += " \"" + file + "\"" + buffer;
        break;
    case Kind::StopEffect:
        line += " id=" + std::to_string(id);
        break;
    case Kind::SetMusicVolume:
    case Kind::SetEffectsVolume:
        std::snprintf(buffer, sizeof buffer, " %g", double(volume));
        line += buffer;
        break;
    default:
        break;
    }
    if ((kind == Kind::PlayMusic || kind == Kind::PlayEffect) && !found) line += " missing";
    return line;
}

std::vector<std::string> RecordingAudioBackend::lines() const {
    std::vector<std::string> out;
    out.reserve(m_calls.size());
    for (const AudioCall& call : m_calls)
        out.push_back(call.describe());
    return out;
}

// Appends an entry with only its kind set and returns it for the caller to fill in. Finish with
// the reference before recording again, since another append may move the entries.
AudioCall& RecordingAudioBackend::record(AudioCall::Kind kind) {
    m_calls.emplace_back();
    m_calls.back().kind = kind;
    return m_calls.back();
}

bool RecordingAudioBackend::playMusic(const std::string& file, const std::string& path, bool loop) {
    AudioCall& call = record(AudioCall::Kind::PlayMusic);
    call.file = file;
    call.found = !path.empty();
    call.loop = loop;
    // The entry is complete before the base class decides the result, so failed plays are listed
    // too. The base call keeps the playing state in step with the list.
    return SilentAudioBackend::playMusic(file, path, loop);
}

void RecordingAudioBackend::stopMusic() {
    record(AudioCall::Kind::StopMusic);
    SilentAudioBackend::stopMusic();
}

void RecordingAudioBackend::pauseMusic() {
    record(AudioCall::Kind::PauseMusic);
    SilentAudioBackend::pauseMusic();
}

void RecordingAudioBackend::resumeMusic() {
    record(AudioCall::Kind::ResumeMusic);
    SilentAudioBackend::resumeMusic();
}

void RecordingAudioBackend::setMusicVolume(float volume) {
    record(AudioCall::Kind::SetMusicVolume).volume = volume;
}

bool RecordingAudioBackend::playEffect(unsigned id, const std::string& file, const std::string& path,
                                       bool loop, float pitch, float pan, float gain) {
    AudioCall& call = record(AudioCall::Kind::PlayEffect);
    call.id = id;
    call.file = file;
    call.found = !path.empty();
    call.loop = loop;
    call.pitch = pitch;
    call.pan = pan;
    call.gain = gain;
    return SilentAudioBackend::playEffect(id, file, path, loop, pitch, pan, gain);
}

void RecordingAudioBackend::stopEffect(unsigned id) {
    record(AudioCall::Kind::StopEffect).id = id;
}
void RecordingAudioBackend::stopAllEffects() {
    record(AudioCall::Kind::StopAllEffects);
}
void RecordingAudioBackend::pauseAllEffects() {
    record(AudioCall::Kind::PauseAllEffects);
}
void RecordingAudioBackend::resumeAllEffects() {
    record(AudioCall::Kind::ResumeAllEffects);
}
void RecordingAudioBackend::setEffectsVolume(float volume) {
    record(AudioCall::Kind::SetEffectsVolume).volume = volume;
}

// ---- engine -------------------------------------------------------------------------

AudioBackend& AudioEngine::setBackend(std::unique_ptr<AudioBackend> backend) {
    AudioState& s = state();
    // Drops everything at once: the old backend is destroyed, volumes return to 1, ids restart at
    // 1 and the logged names are forgotten. References obtained earlier from backend() dangle
    // after this. Volumes are not sent to the new backend here.
    s = AudioState();
    if (backend) s.backend = std::move(backend);
    return *s.backend;
}

AudioBackend& AudioEngine::backend() {
    return *state().backend;
}

void AudioEngine::playBackgroundMusic(const std::string& file, bool loop) {
    std::string path = Files::fullPathFor(file);
    // The backend is called even when the path is empty, which lets a recording show the missing
    // file. The path then tells the log whether the file was absent or merely unplayable.
    if (!backend().playMusic(file, path, loop)) reportOnce(file, !path.empty());
}

void AudioEngine::stopBackgroundMusic() {
    backend().stopMusic();
}
void AudioEngine::pauseBackgroundMusic() {
    backend().pauseMusic();
}
void AudioEngine::resumeBackgroundMusic() {
    backend().resumeMusic();
}

void AudioEngine::setBackgroundMusicVolume(float volume) {
    state().musicVolume = clampedVolume(volume);
    // The backend gets the clamped value, the same one backgroundMusicVolume() returns.
    backend().setMusicVolume(state().musicVolume);
}

float AudioEngine::backgroundMusicVolume() {
    return state().musicVolume;
}
bool AudioEngine::isBackgroundMusicPlaying() {
    return backend().isMusicPlaying();
}

unsigned AudioEngine::playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) {
    std::string path = Files::fullPathFor(file);
    // Stays 0 for a file that was not found, so a miss uses up no id; a found file that the
    // backend refuses does use one.
    unsigned id = 0;
    if (!path.empty()) {
        id = state().nextEffectId++;
        // Wrapping past the largest id must never hand out 0, which means "nothing played".
        if (state().nextEffectId == 0) state().nextEffectId = 1;
    }
    // Pan and gain are clamped on the way, while pitch is passed as given.
    if (!backend().playEffect(id, file, path, loop, pitch, clampedPan(pan), clampedVolume(gain))) {
        reportOnce(file, !path.empty());
        return 0;
    }
    return id;
}

void AudioEngine::stopEffect(unsigned id) {
    backend().stopEffect(id);
}
void AudioEngine::stopAllEffects() {
    backend().stopAllEffects();
}
void AudioEngine::pauseAllEffects() {
    backend().pauseAllEffects();
}
void AudioEngine::resumeAllEffects() {
    backend().resumeAllEffects();
}

void AudioEngine::setEffectsVolume(float volume) {
    // Kept apart from the gain of each effect: the two are not multiplied here, and the backend
    // receives them in separate calls.
    state().effectsVolume = clampedVolume(volume);
    backend().setEffectsVolume(state().effectsVolume);
}

float AudioEngine::effectsVolume() {
    return state().effectsVolume;
}

} // namespace engine
