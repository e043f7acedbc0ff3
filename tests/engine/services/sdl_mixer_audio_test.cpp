// The SDL2_mixer backend on SDL's dummy driver (which mixes in real time and plays to no
// device), fed with sounds from the generated pack. What it did is read back from the mixer.
#include "engine/Audio.h"

#include "engine/Files.h"
#include "engine/Log.h"
#include "harness/ScratchFolder.h"
#include "mp3_check.h"

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace engine {
namespace {

using harness::ScratchFolder;

// Without the environment variable the bare name is used, which resolves against the working
// directory.
std::string packFile(const std::string& name) {
    const char* dir = std::getenv("BRIMWELL_ASSETS");
    return dir ? std::string(dir) + "/" + name : name;
}

// A file that cannot be opened gives an empty string, just as an empty file does; SetUp relies on
// this to notice that the pack is absent.
std::string bytesOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

constexpr const char* kLoop = "HV_shower.mp3";    // 1.6 s, played looped it never ends
constexpr const char* kMusic = "main screen.mp3"; // 32 s
constexpr const char* kClick = "Other button.mp3";

// Gives each test its own mixer backend and a scratch folder, holding copies of the three pack
// sounds, as the only search path. Tests can therefore add broken files under any name without
// touching the pack.
class SdlMixerAudioTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_FALSE(bytesOf(packFile(kLoop)).empty()) << "the generated pack is missing";
        // SDL picks its audio driver from this variable when audio is initialised, so it has to be
        // set before the backend is made.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        std::string problem;
        auto backend = makeSdlMixerAudioBackend(&problem);
        ASSERT_TRUE(backend) << problem;
        // Ownership moves to the engine here. The raw pointer lets a test call the backend
        // directly and must not be used once TearDown has handed the engine a null backend.
        m_backend = &AudioEngine::setBackend(std::move(backend));
        m_savedPaths = Files::searchPaths();
        Files::setSearchPaths({m_scratch.path()});
        for (const char* name : {kLoop, kMusic, kClick})
            m_scratch.write(name, bytesOf(packFile(name)));
    }
    void TearDown() override {
        AudioEngine::setBackend(nullptr); // closes the device
        Files::setSearchPaths(m_savedPaths);
    }

    // The channel volume of every playing effect.
    static std::vector<int> playingVolumes() {
        std::vector<int> volumes;
        // Passing -1 to Mix_AllocateChannels or Mix_Volume reads the current value without
        // changing it. Volumes come out in channel order, which the comparisons in the tests
        // depend on.
        for (int channel = 0; channel < Mix_AllocateChannels(-1); ++channel)
            if (Mix_Playing(channel)) volumes.push_back(Mix_Volume(channel, -1));
        return volumes;
    }

    ScratchFolder m_scratch;
    AudioBackend* m_backend = nullptr;
    std::vector<std::string> m_savedPaths;
};

TEST_F(SdlMixerAudioTest, DamagedFilesAreNamedOnceAndPlayNothing) {
    const std::string whole = bytesOf(packFile(kClick));
    const std::string music = bytesOf(packFile(kMusic));
    struct Case {
        const char* name;
        std::string bytes;
        const char* says;
    };
    // The broken files are mostly derived from real sounds: half the click, the music cut one byte
    // past its middle, a three-byte start, and a whole click followed by 600 stray bytes. The
    // expected reason separates a stream that was cut short from data that is not MP3 at all.
    const Case cases[] = {
        {"empty.mp3", "", "is empty"},
        {"half.mp3", whole.substr(0, whole.size() / 2), "is truncated"},
        {"half music.mp3", music.substr(0, music.size() / 2 + 1), "is truncated"},
        {"header only.mp3", whole.substr(0, 3), "is not MP3"},
        {"text.mp3", "these are not the sounds you are looking for\n", "is not MP3"},
        {"garbage tail.mp3", whole + std::string(600, 'x'), "is damaged"},
        {"wave.mp3", "RIFF\x24\x00\x00\x00WAVEfmt ", "is not MP3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_scratch.write(c.name, c.bytes);
        // The same words are expected from the checker here and from the engine's log line below,
        // so changing the wording of a reason means changing both.
        EXPECT_EQ(mp3::problemWith(m_scratch / c.name), c.says);
        LogCapture log;
        // The file is requested as an effect, as a looped effect and as music; the three refusals
        // together may log only one line.
        EXPECT_EQ(AudioEngine::playEffect(c.name), 0u);
        EXPECT_EQ(AudioEngine::playEffect(c.name, true), 0u);
        AudioEngine::playBackgroundMusic(c.name);
        EXPECT_FALSE(AudioEngine::isBackgroundMusicPlaying());
        EXPECT_EQ(Mix_Playing(-1), 0);
        // Ends the test here unless exactly one line was logged, because the next check indexes
        // the first one.
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(log.lines()[0].text,
                  std::string("AudioEngine: ") + c.name + " cannot be played: it " + c.says);
    }
    // A file deleted after it was found, and one never there.
    m_scratch.write("gone.mp3", whole);
    const std::string gone = m_scratch / "gone.mp3";
    std::filesystem::remove(gone);
    EXPECT_EQ(mp3::problemWith(gone), "cannot be read");
    // Calling the backend directly skips the engine's search-path lookup, so the path of the
    // removed file really reaches it. The never.mp3 case below fails earlier, in that lookup, and
    // gets a different message.
    EXPECT_FALSE(m_backend->playEffect(1, "gone.mp3", gone, false, 1, 0, 1));
    EXPECT_FALSE(m_backend->playMusic("gone.mp3", gone, true));
    LogCapture log;
    EXPECT_EQ(AudioEngine::playEffect("never.mp3"), 0u);
    EXPECT_EQ(log.count("never.mp3 not found in the search paths"), 1u);
}

TEST_F(SdlMixerAudioTest, TheGeneratedPackIsWholeMp3) {
    // An empty string means no problem was found. This shows that the checker accepts whole files,
    // so its refusals of the damaged copies come from the damage.
    for (const char* name : {kLoop, kMusic, kClick})
        EXPECT_EQ(mp3::problemWith(m_scratch / name), "") << name;
}

TEST_F(SdlMixerAudioTest, ALoopPlaysUntilItsOwnIdIsStopped) {
    const unsigned loop = AudioEngine::playEffect(kLoop, true);
    ASSERT_NE(loop, 0u);
    EXPECT_EQ(Mix_Playing(-1), 1);
    // None of these is the loop's id: 0 is what a failed play returns, and the others are its
    // neighbour and a far-off number. Mix_Playing(-1) counts the playing channels, so it must stay
    // at 1.
    for (unsigned other : {0u, loop + 1, 4000000000u})
        AudioEngine::stopEffect(other);
    EXPECT_EQ(Mix_Playing(-1), 1);
    AudioEngine::stopEffect(loop);
    EXPECT_EQ(Mix_Playing(-1), 0);

    // The stopped loop's channel carries the next effect, which its old id must not stop.
    const unsigned next = AudioEngine::playEffect(kLoop, true);
    ASSERT_NE(next, loop);
    AudioEngine::stopEffect(loop);
    EXPECT_EQ(Mix_Playing(-1), 1);
    AudioEngine::stopAllEffects();
    EXPECT_EQ(Mix_Playing(-1), 0);
    AudioEngine::stopEffect(next); // already stopped: nothing happens
}

TEST_F(SdlMixerAudioTest, BackgroundMutesAndPausesAndTheReturnRestoresWhatIsSwitchedOn) {
    AudioEngine::playBackgroundMusic(kMusic, true);
    AudioEngine::playEffect(kLoop, true);
    // The last argument is the effect's own gain: 0.5 of MIX_MAX_VOLUME, which is 128, gives a
    // channel volume of 64.
    AudioEngine::playEffect(kLoop, true, 1.0f, 0.0f, 0.5f);
    ASSERT_TRUE(AudioEngine::isBackgroundMusicPlaying());
    EXPECT_EQ(playingVolumes(), (std::vector<int>{MIX_MAX_VOLUME, MIX_MAX_VOLUME / 2}));
    EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME);

    // What the game does when it goes to the background: the music keeps playing, silent.
    AudioEngine::pauseAllEffects();
    // The effects volume scales each effect's gain and does not overwrite it. That is why setting
    // it back to 1 later gives 128 and 64 again, not two equal volumes.
    AudioEngine::setEffectsVolume(0);
    AudioEngine::setBackgroundMusicVolume(0);
    EXPECT_EQ(Mix_Paused(-1), 2);
    EXPECT_EQ(playingVolumes(), (std::vector<int>{0, 0}));
    EXPECT_EQ(Mix_VolumeMusic(-1), 0);
    EXPECT_TRUE(AudioEngine::isBackgroundMusicPlaying());
    // An effect started meanwhile is silent too.
    AudioEngine::playEffect(kLoop, true);
    // Three entries, because SDL_mixer still reports the two paused loops as playing; only the new
    // one is not paused.
    EXPECT_EQ(playingVolumes(), (std::vector<int>{0, 0, 0}));

    // The return with the music switched off: effects back at full volume, music silent.
    AudioEngine::resumeAllEffects();
    AudioEngine::setEffectsVolume(1);
    EXPECT_EQ(Mix_Paused(-1), 0);
    EXPECT_EQ(playingVolumes(), (std::vector<int>{MIX_MAX_VOLUME, MIX_MAX_VOLUME / 2, MIX_MAX_VOLUME}));
    EXPECT_EQ(Mix_VolumeMusic(-1), 0);
    // Music switched on again: the same music, louder, not restarted.
    AudioEngine::setBackgroundMusicVolume(1);
    EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME);
    EXPECT_TRUE(AudioEngine::isBackgroundMusicPlaying());
}

TEST_F(SdlMixerAudioTest, MusicPausesResumesStopsAndIsReplacedEvenByABrokenFile) {
    AudioEngine::playBackgroundMusic(kMusic, true);
    EXPECT_TRUE(AudioEngine::isBackgroundMusicPlaying());
    AudioEngine::pauseBackgroundMusic();
    // Paused music counts as not playing here, whereas music muted through its volume still counts
    // as playing.
    EXPECT_FALSE(AudioEngine::isBackgroundMusicPlaying());
    AudioEngine::resumeBackgroundMusic();
    EXPECT_TRUE(AudioEngine::isBackgroundMusicPlaying());
    AudioEngine::stopBackgroundMusic();
    EXPECT_FALSE(AudioEngine::isBackgroundMusicPlaying());
    AudioEngine::pauseBackgroundMusic(); // nothing to pause
    // Resuming after a stop must not bring the stopped music back.
    AudioEngine::resumeBackgroundMusic();
    EXPECT_FALSE(AudioEngine::isBackgroundMusicPlaying());

    AudioEngine::playBackgroundMusic(kMusic, true);
    m_scratch.write("broken.mp3", "not music");
    LogCapture log;
    // Good music is playing when the broken file is requested. The request ends it even though
    // nothing can take its place, so the old music does not carry on.
    AudioEngine::playBackgroundMusic("broken.mp3", true);
    EXPECT_FALSE(AudioEngine::isBackgroundMusicPlaying());
    // Mix_PlayingMusic ignores pausing, so 0 shows that the old music was halted and not merely
    // paused.
    EXPECT_EQ(Mix_PlayingMusic(), 0);
}

TEST_F(SdlMixerAudioTest, AMendedFilePlaysOnTheNextTry) {
    const std::string click = bytesOf(packFile(kClick));
    // Losing its last 100 bytes is enough for the click to be refused.
    m_scratch.write("mended.mp3", click.substr(0, click.size() - 100));
    LogCapture log;
    EXPECT_EQ(AudioEngine::playEffect("mended.mp3"), 0u);
    m_scratch.write("mended.mp3", click);
    // The name is the same but the contents are whole again, so an earlier refusal must not be
    // held against the file.
    EXPECT_NE(AudioEngine::playEffect("mended.mp3"), 0u);
    // The single line comes from the failed first try; the successful one adds nothing.
    EXPECT_EQ(log.lines().size(), 1u);
}

} // namespace
} // namespace engine
