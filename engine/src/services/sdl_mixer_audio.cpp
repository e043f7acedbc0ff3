// The desktop's audio backend on SDL2_mixer. Built only where SDL2_mixer is present; never
// created by tests, so no test opens an audio device.
#include "engine/Audio.h"

#include "engine/Log.h"

#ifdef BRIMWELL_HAVE_SDL_MIXER

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <map>
#include <vector>

namespace engine {

namespace {

constexpr int kChannels = 32;

int mixerVolume(float volume) {
    return std::clamp(static_cast<int>(volume * MIX_MAX_VOLUME + 0.5f), 0, MIX_MAX_VOLUME);
}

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

    bool open() {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            log("AudioEngine: no audio (%s)", SDL_GetError());
            return false;
        }
        Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
        if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
            log("AudioEngine: no audio device (%s)", Mix_GetError());
            Mix_Quit();
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return false;
        }
        m_open = true;
        Mix_AllocateChannels(kChannels);
        m_owner.assign(kChannels, 0);
        m_gain.assign(kChannels, 1.0f);
        return true;
    }

    bool playMusic(const std::string&, const std::string& path, bool loop) override {
        // A new request replaces the current music even when the new file cannot play.
        stopMusic();
        if (path.empty()) return false;
        m_music = Mix_LoadMUS(path.c_str());
        if (!m_music) return false;
        return Mix_PlayMusic(m_music, loop ? -1 : 0) == 0; // 0: once
    }

    void stopMusic() override {
        Mix_HaltMusic();
        if (m_music) Mix_FreeMusic(m_music);
        m_music = nullptr;
    }

    void pauseMusic() override { Mix_PauseMusic(); }
    void resumeMusic() override { Mix_ResumeMusic(); }
    void setMusicVolume(float volume) override { Mix_VolumeMusic(mixerVolume(volume)); }
    bool isMusicPlaying() const override { return Mix_PlayingMusic() != 0 && Mix_PausedMusic() == 0; }

    // NOTE: SDL2_mixer cannot change pitch; effects play at their recorded pitch.
    bool playEffect(unsigned id, const std::string&, const std::string& path, bool loop, float, float pan,
                    float gain) override {
        if (path.empty()) return false;
        Mix_Chunk* chunk = chunkFor(path);
        if (!chunk) return false;
        int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
        if (channel < 0 || channel >= kChannels) return false;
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

  private:
    Mix_Chunk* chunkFor(const std::string& path) {
        auto found = m_chunks.find(path);
        if (found != m_chunks.end()) return found->second;
        Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
        // Undecodable files are not cached, so a file fixed on disk plays next time.
        if (chunk) m_chunks.emplace(path, chunk);
        return chunk;
    }

    bool m_open = false;
    Mix_Music* m_music = nullptr;
    std::map<std::string, Mix_Chunk*>
        m_chunks;                  // kept until the backend goes: a playing chunk must stay alive
    std::vector<unsigned> m_owner; // per channel: the id of the effect it plays, 0 for none
    std::vector<float> m_gain;     // per channel: that effect's own gain
    float m_effectsVolume = 1.0f;
};

} // namespace

std::unique_ptr<AudioBackend> makeSdlMixerAudioBackend() {
    auto backend = std::make_unique<SdlMixerAudioBackend>();
    if (!backend->open()) return nullptr;
    return backend;
}

} // namespace engine

#else

namespace engine {

std::unique_ptr<AudioBackend> makeSdlMixerAudioBackend() {
    log("AudioEngine: built without SDL2_mixer; sound stays silent");
    return nullptr;
}

} // namespace engine

#endif
