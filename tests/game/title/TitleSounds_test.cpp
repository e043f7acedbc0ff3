// The title screen's music and vocal from the generated sound pack, through the recording
// backend: the files are found, so they get ids and nothing is reported missing.
#include <chrono>

#include <gtest/gtest.h>

#include "engine/Audio.h"
#include "engine/Log.h"
#include "title_fixture.h"

using namespace std::chrono_literals;

namespace title_test {
namespace {

using TitleSoundsTest = TitleTest;

TEST_F(TitleSoundsTest, AfterTwoSecondsTheTitleMusicLoopsAndTheVocalPlaysFromThePack) {
    engine::LogCapture log;
    step(2.0s);
    const engine::AudioCall* music = nullptr;
    const engine::AudioCall* vocal = nullptr;
    for (const engine::AudioCall& call : audio().calls()) {
        if (call.kind == engine::AudioCall::Kind::PlayMusic) music = &call;
        if (call.kind == engine::AudioCall::Kind::PlayEffect && call.file == "BRIMWELL .mp3") vocal = &call;
    }
    ASSERT_TRUE(music);
    EXPECT_EQ(music->file, "main screen.mp3");
    EXPECT_TRUE(music->loop);
    EXPECT_TRUE(music->found);
    EXPECT_TRUE(engine::AudioEngine::isBackgroundMusicPlaying());
    ASSERT_TRUE(vocal);
    EXPECT_TRUE(vocal->found);
    EXPECT_FALSE(vocal->loop);
    EXPECT_NE(vocal->id, 0u);
    EXPECT_EQ(log.count("not found in the search paths"), 0u);
}

TEST_F(TitleSoundsTest, EveryClickOnTheWayToTheLevelSelectIsFound) {
    engine::LogCapture log;
    step(4.5s);
    tapAndStep({70, 970}); // the panel's toggle
    step(3.0s);
    tapAndStep({399, 392}); // play
    step(3.0s);
    bool levelMusic = false;
    for (const engine::AudioCall& call : audio().calls()) {
        if (call.kind == engine::AudioCall::Kind::PlayEffect ||
            call.kind == engine::AudioCall::Kind::PlayMusic) {
            EXPECT_TRUE(call.found) << call.describe();
        }
        levelMusic |= call.kind == engine::AudioCall::Kind::PlayMusic && call.file == "Level Screen.mp3";
    }
    EXPECT_TRUE(levelMusic) << "the level select did not start";
    EXPECT_GE(effectsPlayed().size(), 3u); // the vocal, the toggle's click and the play sound
    EXPECT_EQ(log.count("not found in the search paths"), 0u);
}

} // namespace
} // namespace title_test
