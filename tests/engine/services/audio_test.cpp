/*
 * Drives AudioEngine's static calls against a recording backend and checks both what the engine
 * answers and what reached the backend. The fixture points the file search at a scratch folder of
 * empty sound files, hands the engine a backend, and keeps a pointer for reading the recorded
 * calls. The engine's state is shared by the whole process, so the fixture takes the backend out
 * again and puts the search paths back after each test. The cases cover call order, ids, missing
 * files, music state and volume limits.
 */
#include "engine/Audio.h"

#include "engine/Files.h"
#include "engine/Log.h"
#include "harness/ScratchFolder.h"

#include <gtest/gtest.h>

#include <cmath>

namespace engine {
namespace {

using harness::ScratchFolder;

class AudioTest : public ::testing::Test {
  protected:
    void SetUp() override {
        m_savedPaths = Files::searchPaths();
        // The silent and recording backends decode nothing, so empty files stand in for sounds.
        m_scratch.write("sounds/main screen.mp3", "");
        m_scratch.write("sounds/Other button.mp3", "");
        m_scratch.write("sounds/Girl's Hair Dryer.mp3", "");
        Files::setSearchPaths({m_scratch / "sounds"});
        auto recording = std::make_unique<RecordingAudioBackend>();
        // The pointer has to be taken before the move: afterwards the engine owns the backend and
        // `recording` is null. m_record only borrows it, so it is not to be used once another
        // backend has been set.
        m_record = recording.get();
        AudioEngine::setBackend(std::move(recording));
    }
    void TearDown() override {
        AudioEngine::setBackend(nullptr);
        Files::setSearchPaths(m_savedPaths);
    }

    ScratchFolder m_scratch;
    RecordingAudioBackend* m_record = nullptr;
    std::vector<std::string> m_savedPaths;
};

TEST_F(AudioTest, TheRecordTellsEveryCallInOrderWithItsArguments) {
    AudioEngine::playBackgroundMusic("main screen.mp3", true);
    unsigned click = AudioEngine::playEffect("Other button.mp3");
    // 1.5, -0.25 and 0.5 are exact in binary, so the recorded text shows them without rounding
    // digits.
    unsigned dryer = AudioEngine::playEffect("Girl's Hair Dryer.mp3", true, 1.5f, -0.25f, 0.5f);
    AudioEngine::setEffectsVolume(0.0f);
    AudioEngine::stopEffect(dryer);
    AudioEngine::pauseBackgroundMusic();
    AudioEngine::pauseAllEffects();
    AudioEngine::resumeBackgroundMusic();
    AudioEngine::resumeAllEffects();
    AudioEngine::setBackgroundMusicVolume(0.75f);
    AudioEngine::stopAllEffects();
    AudioEngine::stopBackgroundMusic();

    EXPECT_EQ(click, 1u);
    EXPECT_EQ(dryer, 2u);
    EXPECT_EQ(m_record->lines(),
              (std::vector<std::string>{
                  "playBackgroundMusic \"main screen.mp3\" loop=1",
                  "playEffect \"Other button.mp3\" loop=0 pitch=1 pan=0 gain=1 id=1",
                  "playEffect \"Girl's Hair Dryer.mp3\" loop=1 pitch=1.5 pan=-0.25 gain=0.5 id=2",
                  "setEffectsVolume 0",
                  "stopEffect id=2",
                  "pauseBackgroundMusic",
                  "pauseAllEffects",
                  "resumeBackgroundMusic",
                  "resumeAllEffects",
                  "setBackgroundMusicVolume 0.75",
                  "stopAllEffects",
                  "stopBackgroundMusic",
              }));
    // The structured record carries the same, for assertions on single fields.
    const AudioCall& dryerCall = m_record->calls()[2];
    EXPECT_EQ(dryerCall.kind, AudioCall::Kind::PlayEffect);
    EXPECT_TRUE(dryerCall.loop);
    EXPECT_FLOAT_EQ(dryerCall.gain, 0.5f);
}

TEST_F(AudioTest, MissingFilesPlayNothingAndAreLoggedOncePerName) {
    LogCapture capture;
    // Two requests for the same missing name, one of them looping, still give one log line; the
    // second name below gets a line of its own.
    EXPECT_EQ(AudioEngine::playEffect("nowhere.mp3"), 0u);
    EXPECT_EQ(AudioEngine::playEffect("nowhere.mp3", true), 0u);
    AudioEngine::playBackgroundMusic("no music.mp3");
    EXPECT_FALSE(AudioEngine::isBackgroundMusicPlaying());
    EXPECT_EQ(capture.count("nowhere.mp3"), 1u);
    EXPECT_EQ(capture.count("no music.mp3"), 1u);
    // The calls still reach the record, marked, so tests see what the game asked for.
    EXPECT_EQ(m_record->lines().front(),
              "playEffect \"nowhere.mp3\" loop=0 pitch=1 pan=0 gain=1 id=0 missing");
    // Ids of real plays are not used up by failed ones.
    EXPECT_EQ(AudioEngine::playEffect("Other button.mp3"), 1u);
}

TEST_F(AudioTest, StoppingZeroOrAFinishedIdIsHarmless) {
    unsigned id = AudioEngine::playEffect("Other button.mp3");
    AudioEngine::stopEffect(id);
    AudioEngine::stopEffect(id);
    AudioEngine::stopEffect(0);
    AudioEngine::stopEffect(12345);
    // One play and four stops make five: a stop that finds nothing to stop is recorded all the
    // same.
    EXPECT_EQ(m_record->calls().size(), 5u);
}

TEST_F(AudioTest, MusicStateFollowsPlayPauseResumeAndTheEnd) {
    struct Step {
        // A plain function pointer is enough because the lambdas below capture nothing.
        void (*action)();
        bool playing;
    };
    // The steps run in sequence on one engine, so each expected state depends on the steps before
    // it; reordering them changes the answers.
    const Step steps[] = {
        {[] { AudioEngine::playBackgroundMusic("main screen.mp3", false); }, true},
        {[] { AudioEngine::pauseBackgroundMusic(); }, false},
        {[] { AudioEngine::resumeBackgroundMusic(); }, true},
        {[] { AudioEngine::stopBackgroundMusic(); }, false},
        {[] { AudioEngine::resumeBackgroundMusic(); }, false}, // nothing to resume
        {[] { AudioEngine::playBackgroundMusic("main screen.mp3"); }, true},
        {[] { AudioEngine::playBackgroundMusic("missing.mp3"); }, false}, // replaces the old music
    };
    LogCapture quiet;
    int index = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(index++);
        step.action();
        EXPECT_EQ(AudioEngine::isBackgroundMusicPlaying(), step.playing);
    }
    AudioEngine::playBackgroundMusic("main screen.mp3", false);
    // The music was started without looping, so its end leaves nothing playing, with no stop call
    // from the game.
    m_record->finishMusic();
    EXPECT_FALSE(AudioEngine::isBackgroundMusicPlaying());
}

TEST_F(AudioTest, VolumesAreClampedAndReadBack) {
    // NaN needs a rule of its own, since it compares false with both limits and would slip through
    // a plain clamp; here it becomes 0.
    const std::pair<float, float> cases[] = {
        {0.5f, 0.5f}, {-1.0f, 0.0f}, {7.0f, 1.0f}, {std::nanf(""), 0.0f}};
    for (const auto& [given, kept] : cases) {
        SCOPED_TRACE(given);
        AudioEngine::setBackgroundMusicVolume(given);
        AudioEngine::setEffectsVolume(given);
        EXPECT_EQ(AudioEngine::backgroundMusicVolume(), kept);
        EXPECT_EQ(AudioEngine::effectsVolume(), kept);
        // The last recorded call is setEffectsVolume, and it carries the clamped value: given 7,
        // the backend is told 1.
        EXPECT_EQ(m_record->calls().back().volume, kept);
    }
    // A new backend starts from full volume.
    AudioEngine::setBackend(nullptr);
    // The last case left both volumes at 0, so a 1 here can only come from the change of backend.
    EXPECT_EQ(AudioEngine::backgroundMusicVolume(), 1.0f);
    EXPECT_EQ(AudioEngine::effectsVolume(), 1.0f);
}

} // namespace
} // namespace engine
