#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

// Where the audio engine's calls end up: a device (SDL2_mixer on the desktop), nothing
// (headless) or a record (tests). Files arrive both as the game named them and as the full
// path the search paths found (empty when none did).
class AudioBackend {
  public:
    virtual ~AudioBackend() = default;

    // False when the file cannot be played (missing or undecodable).
    virtual bool playMusic(const std::string& file, const std::string& path, bool loop) = 0;
    // The music's controls, as AudioEngine's; the volume arrives clamped to 0..1.
    virtual void stopMusic() = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    virtual void setMusicVolume(float volume) = 0;
    virtual bool isMusicPlaying() const = 0;

    // `id` is the engine's id for this play (0 when the file was not found). False when it cannot play.
    virtual bool playEffect(unsigned id, const std::string& file, const std::string& path, bool loop,
                            float pitch, float pan, float gain) = 0;
    // The effects' controls, as AudioEngine's; ids that never played or have finished come here too.
    virtual void stopEffect(unsigned id) = 0;
    virtual void stopAllEffects() = 0;
    virtual void pauseAllEffects() = 0;
    virtual void resumeAllEffects() = 0;
    virtual void setEffectsVolume(float volume) = 0;

    // Why the last play that answered false could not play (e.g. "is truncated"); empty when
    // the backend cannot say.
    virtual std::string lastFailure() const { return {}; }
};

// Plays nothing, but keeps the music's state so that isMusicPlaying answers as a device would.
class SilentAudioBackend : public AudioBackend {
  public:
    bool playMusic(const std::string& file, const std::string& path, bool loop) override;
    void stopMusic() override { m_music = Music::Stopped; }
    void pauseMusic() override;
    void resumeMusic() override;
    void setMusicVolume(float) override {}
    bool isMusicPlaying() const override { return m_music == Music::Playing; }
    bool playEffect(unsigned id, const std::string& file, const std::string& path, bool loop, float pitch,
                    float pan, float gain) override;
    void stopEffect(unsigned) override {}
    void stopAllEffects() override {}
    void pauseAllEffects() override {}
    void resumeAllEffects() override {}
    void setEffectsVolume(float) override {}

    // Ends a music played once, as reaching its end would.
    void finishMusic() { m_music = Music::Stopped; }

  private:
    enum class Music { Stopped, Playing, Paused };
    Music m_music = Music::Stopped;
};

// One call that reached the backend.
struct AudioCall {
    enum class Kind {
        PlayMusic,
        StopMusic,
        PauseMusic,
        ResumeMusic,
        SetMusicVolume,
        PlayEffect,
        StopEffect,
        StopAllEffects,
        PauseAllEffects,
        ResumeAllEffects,
        SetEffectsVolume
    };
    Kind kind = Kind::StopMusic;
    std::string file;   // play calls: the name as the game gave it
    bool found = false; // play calls: whether the search paths found the file
    bool loop = false;
    unsigned id = 0;     // effect calls
    float volume = 0.0f; // volume calls
    float pitch = 1.0f, pan = 0.0f, gain = 1.0f;

    // One line, e.g. `playEffect "Other button.mp3" loop=0 pitch=1 pan=0 gain=1 id=3`
    // (with ` missing` when the file was not found).
    std::string describe() const;
};

// Records every call in order, for tests; otherwise silent.
class RecordingAudioBackend : public SilentAudioBackend {
  public:
    // Every call so far, oldest first.
    const std::vector<AudioCall>& calls() const { return m_calls; }
    // The calls as describe() lines, easy to compare with an expected list.
    std::vector<std::string> lines() const;
    // Forgets the calls so far.
    void clear() { m_calls.clear(); }

    bool playMusic(const std::string& file, const std::string& path, bool loop) override;
    void stopMusic() override;
    void pauseMusic() override;
    void resumeMusic() override;
    void setMusicVolume(float volume) override;
    bool playEffect(unsigned id, const std::string& file, const std::string& path, bool loop, float pitch,
                    float pan, float gain) override;
    void stopEffect(unsigned id) override;
    void stopAllEffects() override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void setEffectsVolume(float volume) override;

  private:
    AudioCall& record(AudioCall::Kind kind);
    std::vector<AudioCall> m_calls;
};

// The SDL2_mixer backend on the default audio device (SDL_AUDIODRIVER chooses the driver).
// It plays MP3 files only, and only whole ones: a file that is empty, truncated or not MP3
// plays nothing. Null when the build has no SDL2_mixer or no device opens; then `problem`
// gets the reason in a few words, or the reason is logged when `problem` is null. The audio
// library's own complaints while it looks for a device are kept off the terminal.
std::unique_ptr<AudioBackend> makeSdlMixerAudioBackend(std::string* problem = nullptr);

// Background music and sound effects, one per process, on the silent backend until another
// is installed. Files are found through the search paths; a missing or undecodable one
// plays nothing and is logged once per name.
class AudioEngine {
  public:
    // Installs `backend` (null: silent) with a fresh state: volumes 1, ids from 1, nothing
    // reported yet. Returns the installed backend.
    static AudioBackend& setBackend(std::unique_ptr<AudioBackend> backend);
    // The backend in use.
    static AudioBackend& backend();

    // Plays `file` as the background music, looped or once, in place of any music playing.
    static void playBackgroundMusic(const std::string& file, bool loop = true);
    // Stops the music; pause keeps its place for resume.
    static void stopBackgroundMusic();
    static void pauseBackgroundMusic();
    static void resumeBackgroundMusic();
    // Clamped to 0..1.
    static void setBackgroundMusicVolume(float volume);
    // The volume last set (1 at first).
    static float backgroundMusicVolume();
    // False while paused, stopped or after a music played once has ended.
    static bool isBackgroundMusicPlaying();

    // Starts an effect and returns its id (never 0), or 0 when it plays nothing. Pitch 1 is
    // the recorded pitch, pan -1..1 from left to right, gain 0..1 on top of the effects volume.
    static unsigned playEffect(const std::string& file, bool loop = false, float pitch = 1.0f,
                               float pan = 0.0f, float gain = 1.0f);
    // Stops one effect; 0 and ids that have finished or never played are accepted and do nothing.
    static void stopEffect(unsigned id);
    // Every effect at once: stop, or pause and resume where they were.
    static void stopAllEffects();
    static void pauseAllEffects();
    static void resumeAllEffects();
    // Clamped to 0..1.
    static void setEffectsVolume(float volume);
    // The volume last set (1 at first).
    static float effectsVolume();
};

} // namespace engine
