// The desktop's audio backend on SDL2_mixer, built only where SDL2_mixer is present. Music
// streams through Mix_Music, effects are decoded once into chunks and played on channels;
// MP3 goes through the mixer's own decoder. Tests open it on SDL's dummy driver.
#include "engine/Audio.h"

#include "engine/Log.h"
#include "mp3_check.h"

#ifdef BRIMWELL_HAVE_SDL_MIXER

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <map>
#include <unistd.h>
#include <vector>

namespace engine {

namespace {

constexpr int kChannels = 32;

int mixerVolume(float volume) {
    return std::clamp(static_cast<int>(volume * MIX_MAX_VOLUME + 0.5f), 0, MIX_MAX_VOLUME);
}

// While it lives, whatever the audio libraries print on stderr goes nowhere: with no sound
// card ALSA alone prints seven lines of configuration errors before SDL says "no device".
class QuietStderr {
  public:
    QuietStderr() {
        std::fflush(stderr);
        m_saved = dup(STDERR_FILENO);
        const int null = open("/dev/null", O_WRONLY);
        if (m_saved >= 0 && null >= 0) dup2(null, STDERR_FILENO);
        if (null >= 0) close(null);
    }
    ~QuietStderr() {
        if (m_saved < 0) return;
        std::fflush(stderr);
        dup2(m_saved, STDERR_FILENO);
        close(m_saved);
    }
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

  private:
    int m_saved = -1;
};

class SdlMixerAudioBackend final : public AudioBackend {
  public:
    ~SdlMixerAudioBackend() override {
        if (!m_open) return;
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
        if (m_music) Mix_FreeMusic(m_music);
        for (auto& [path, chunk] : m_chunks)
            Mix_FreeChunk(chunk);
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    // Empty when the device opened; otherwise why not.
    std::string open() {
        QuietStderr quiet;
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return SDL_GetError();
        Mix_Init(MIX_INIT_MP3);
        if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
            std::string why = Mix_GetError();
            Mix_Quit();
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return why;
        }
        m_open = true;
        Mix_AllocateChannels(kChannels);
        m_owner.assign(kChannels, 0);
        m_gain.assign(kChannels, 1.0f);
        return {};
    }

    bool playMusic(const std::string&, const std::string& path, bool loop) override {
        // A new request replaces the current music even when the new file cannot play.
        stopMusic();
        if (!usable(path)) return false;
        m_music = Mix_LoadMUS(path.c_str());
        if (!m_music) return failed(Mix_GetError());
        if (Mix_PlayMusic(m_music, loop ? -1 : 0) != 0) return failed(Mix_GetError()); // 0: once
        m_musicPaused = false;
        return true;
    }

    void stopMusic() override {
        Mix_HaltMusic();
        if (m_music) Mix_FreeMusic(m_music);
        m_music = nullptr;
        m_musicPaused = false;
    }

    void pauseMusic() override {
        if (!Mix_PlayingMusic()) return;
        Mix_PauseMusic();
        m_musicPaused = true;
    }
    void resumeMusic() override {
        Mix_ResumeMusic();
        m_musicPaused = false;
    }
    void setMusicVolume(float volume) override { Mix_VolumeMusic(mixerVolume(volume)); }
    // NOTE: Mix_PausedMusic answers 0 again once a paused music has been halted, so the
    // backend keeps its own word on pausing.
    bool isMusicPlaying() const override { return Mix_PlayingMusic() != 0 && !m_musicPaused; }

    // NOTE: SDL2_mixer cannot change pitch; effects play at their recorded pitch.
    bool playEffect(unsigned id, const std::string&, const std::string& path, bool loop, float, float pan,
                    float gain) override {
        Mix_Chunk* chunk = chunkFor(path);
        if (!chunk) return false;
        int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
        if (channel < 0) {
            // Every channel is busy: the oldest effect gives way.
            Mix_HaltChannel(Mix_GroupOldest(-1));
            channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
        }
        if (channel < 0 || channel >= kChannels) return failed("finds no free channel");
        m_owner[std::size_t(channel)] = id;
        m_gain[std::size_t(channel)] = gain;
        Mix_Volume(channel, mixerVolume(gain * m_effectsVolume));
        auto left = static_cast<Uint8>(255.0f * std::min(1.0f, 1.0f - pan));
        auto right = static_cast<Uint8>(255.0f * std::min(1.0f, 1.0f + pan));
        Mix_SetPanning(channel, left, right);
        return true;
    }

    void stopEffect(unsigned id) override {
        // Channels are reused: a finished effect's channel may carry a newer one, which
        // must not be stopped. The owner table says whose the channel is now.
        if (id == 0) return;
        for (int channel = 0; channel < kChannels; ++channel) {
            if (m_owner[std::size_t(channel)] == id) {
                Mix_HaltChannel(channel);
                m_owner[std::size_t(channel)] = 0;
            }
        }
    }

    void stopAllEffects() override {
        Mix_HaltChannel(-1);
        std::fill(m_owner.begin(), m_owner.end(), 0u);
    }
    void pauseAllEffects() override { Mix_Pause(-1); }
    void resumeAllEffects() override { Mix_Resume(-1); }

    void setEffectsVolume(float volume) override {
        m_effectsVolume = volume;
        for (int channel = 0; channel < kChannels; ++channel)
            Mix_Volume(channel, mixerVolume(m_gain[std::size_t(channel)] * volume));
    }

    std::string lastFailure() const override { return m_failure; }

  private:
    bool failed(const std::string& why) {
        m_failure = why;
        return false;
    }

    // A file the mixer may be given: found, and a whole MP3 stream.
    bool usable(const std::string& path) {
        if (path.empty()) return failed("is not found");
        std::string problem = mp3::problemWith(path);
        return problem.empty() || failed(problem);
    }

    Mix_Chunk* chunkFor(const std::string& path) {
        auto found = m_chunks.find(path);
        if (found != m_chunks.end()) return found->second;
        if (!usable(path)) return nullptr;
        Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
        if (!chunk) {
            failed(std::string("does not decode (") + Mix_GetError() + ")");
            return nullptr;
        }
        // Only decoded chunks are kept, so a file mended on disk plays next time.
        m_chunks.emplace(path, chunk);
        return chunk;
    }

    bool m_open = false;
    Mix_Music* m_music = nullptr;
    bool m_musicPaused = false;
    std::map<std::string, Mix_Chunk*>
        m_chunks;                  // kept until the backend goes: a playing chunk must stay alive
    std::vector<unsigned> m_owner; // per channel: the id of the effect it plays, 0 for none
    std::vector<float> m_gain;     // per channel: that effect's own gain
    float m_effectsVolume = 1.0f;
    std::string m_failure;
};

} // namespace

std::unique_ptr<AudioBackend> makeSdlMixerAudioBackend(std::string* problem) {
    auto backend = std::make_unique<SdlMixerAudioBackend>();
    std::string why = backend->open();
    if (why.empty()) return backend;
    if (problem)
        *problem = why;
    else
        log("AudioEngine: no audio device (%s)", why.c_str());
    return nullptr;
}

} // namespace engine

#else

namespace engine {

std::unique_ptr<AudioBackend> makeSdlMixerAudioBackend(std::string* problem) {
    const char* why = "built without SDL2_mixer";
    if (problem)
        *problem = why;
    else
        log("AudioEngine: %s; sound stays silent", why);
    return nullptr;
}

} // namespace engine

#endif
