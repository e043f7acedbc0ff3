/*
 * Checks the title screen by tapping it and stepping the clock: its opening timers, sounds,
 * settings panel, hidden corner switches, popup and picture sharing. The screen reads the
 * LanguageID, music and effects globals as it is built, so tests set those first and then run
 * MainScreen::scene() again. From creation, a first-visit record follows after 1 s, the spoken
 * title after 2 s and the first accepted title tap after 4.2 s, and many waits sit just before or
 * after such a moment. The share tests compare the saved PNG with the frame buffer, both in 768 x
 * 1024 design units.
 */
#include "title/MainScreen.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "bridge/demoClass.h"
#include "engine/Audio.h"
#include "engine/Files.h"
#include "engine/FrameBuffer.h"
#include "engine/Image.h"
#include "engine/MenuImageItem.h"
#include "engine/ParticleSystem.h"
#include "engine/Sprite.h"
#include "harness/NodeQuery.h"
#include "level/LevelScreen.h"
#include "readers/gameConfigDressup2.h"
#include "readers/gameConfigMakeup.h"
#include "shell/GameGlobals.h"
#include "shell/TransitionRoundFade.h"
#include "skeleton/SkeletonNode.h"
#include "title_fixture.h"

using namespace std::chrono_literals;

namespace title_test {
namespace {

constexpr const char* kTitleVocal = "BRIMWELL .mp3";
constexpr engine::Point kPlayPoint{399, 392};
// Folded out, the panel's buttons stand 95 apart, counted from the toggle: 70 + 95 = 165, then 260
// and 355.
constexpr engine::Point kTogglePoint{70, 970};
// Where the panel's music, effects and share buttons stand once folded out.
constexpr engine::Point kPanelMusicPoint{165, 970};
constexpr engine::Point kPanelEffectsPoint{260, 970};
constexpr engine::Point kPanelSharePoint{355, 970};

using MainScreenTest = TitleTest;

int countOf(const std::vector<std::string>& files, const std::string& file) {
    return int(std::count(files.begin(), files.end(), file));
}

TEST_F(MainScreenTest, TitleImageFollowsTheLanguage) {
    struct Case {
        int languageID;
        const char* image;
    };
    const Case cases[] = {
        {13, "English.png"}, {0, "English.png"}, {55, "English.png"}, {54, "Chinese(Simplified).png"},
        {19, "French.png"},  {2, "Arabic.png"},  {21, "Hindi.png"},   {1, "English.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.languageID);
        LanguageID = c.languageID;
        runScene(MainScreen::scene());
        ASSERT_NE(title(), nullptr);
        EXPECT_EQ(title()->titleSprite->textureFile(), c.image);
        EXPECT_NE(title()->titleSprite->texture(), nullptr);
    }
}

TEST_F(MainScreenTest, TitleAndCharacterDropIntoPlace) {
    MainScreen* screen = title();
    // The static_cast relies on the predicate accepting only SkeletonNode; a null result stays
    // null and stops at the ASSERT.
    auto* character = static_cast<skeleton::SkeletonNode*>(
        findIf([](const engine::Node& node) { return dynamic_cast<const skeleton::SkeletonNode*>(&node); }));
    ASSERT_NE(character, nullptr);
    EXPECT_GT(screen->titleSprite->position().y, 1500);
    EXPECT_LT(character->position().x, -400);
    step(0.6s);
    EXPECT_EQ(screen->titleSprite->position(), engine::Point(384, 774));
    // With the tall-layout offset of 44 the character stands at y = -196.
    EXPECT_EQ(character->position(), engine::Point(100, -196));
    EXPECT_TRUE(character->hasData());
    EXPECT_EQ(screen->playButton->position(), kPlayPoint);
    EXPECT_EQ(screen->languageButton->position(), engine::Point(230, 80));
    EXPECT_EQ(screen->background->position(), engine::Point(384, 512));
}

TEST_F(MainScreenTest, TitleTapsWaitUntilTheOpeningBounceEnds) {
    MainScreen* screen = title();
    engine::Point titlePoint(384, 774);
    step(1.0s);
    // Too early: title taps are ignored from creation on, not just after the title has been
    // spoken.
    tapAndStep(titlePoint);
    EXPECT_EQ(countOf(effectsPlayed(), kTitleVocal), 0);

    step(1.1s); // 2.1 s: TouchEnable has spoken the title and started its bounce
    EXPECT_EQ(countOf(effectsPlayed(), kTitleVocal), 1);
    step(2.0s); // 4.1 s
    tapAndStep(titlePoint);
    EXPECT_EQ(countOf(effectsPlayed(), kTitleVocal), 1);
    EXPECT_TRUE(screen->titleBusy);

    step(0.15s); // past 4.2 s: setIsTitleTap
    EXPECT_FALSE(screen->titleBusy);
    tapAndStep(titlePoint);
    EXPECT_EQ(countOf(effectsPlayed(), kTitleVocal), 2);
    EXPECT_TRUE(screen->titleBusy);

    // An accepted tap makes the title busy again for about 2.2 s: 2.1 s later a tap is still
    // ignored, and 0.15 s more brings it to 2.25 s and lets it through.
    step(2.1s);
    tapAndStep(titlePoint);
    EXPECT_EQ(countOf(effectsPlayed(), kTitleVocal), 2);
    step(0.15s);
    tapAndStep(titlePoint);
    EXPECT_EQ(countOf(effectsPlayed(), kTitleVocal), 3);
}

TEST_F(MainScreenTest, PlayInTheFirstSecondCancelsTheOpeningTimersAndASecondPlayDoesNothing) {
    MainScreen* main = title();
    // Before the 1 s and 2 s timers, so both are still pending when play is tapped.
    step(0.5s);
    tap(kPlayPoint);
    tap(kPlayPoint);
    stepFrames(1);
    // One tap lowers the opacity from 255 to 254; a single sound and a single particle system show
    // that the second tap added nothing.
    EXPECT_EQ(main->playButton->opacity(), 254);
    EXPECT_EQ(countOf(effectsPlayed(), "particleSound.mp3"), 1);
    auto particles = harness::findAll(runningScene(), [](const engine::Node& node) {
        return dynamic_cast<const engine::ParticleSystem*>(&node) != nullptr;
    });
    EXPECT_EQ(particles.size(), 1u);

    step(0.3s);
    EXPECT_NE(dynamic_cast<TransitionRoundFade*>(runningScene()), nullptr);
    step(2.5s);
    EXPECT_NE(findScreen<LevelScreen>(), nullptr);
    // About 3.3 s have gone by since creation, past both the 1 s visit record and the 2 s vocal,
    // so their absence means play cancelled them.
    EXPECT_EQ(countOf(effectsPlayed(), kTitleVocal), 0);
    EXPECT_FALSE(reloadedSettings().has("IsFirstPopUp"));
}

TEST_F(MainScreenTest, ACancelledTouchOnPlayTapsNothingAndLeavesTheTouchPointAlone) {
    MainScreen* main = title();
    step(0.5s);
    // Puts a known value in touchPoint first, so that the cancelled touch would be noticed if it
    // overwrote it.
    tap({600, 700});
    engine::Point before = main->touchPoint;
    touchDown(kPlayPoint);
    // Moving by only 4 units keeps the finger on the button, so it is the cancel and not sliding
    // off that stops the tap.
    touchMove(kPlayPoint + engine::Point(4, 4), 3, 1);
    touchCancel();
    step(1s);
    EXPECT_EQ(main->touchPoint, before);
    EXPECT_EQ(main->playButton->opacity(), 255);
    EXPECT_EQ(countOf(effectsPlayed(), "particleSound.mp3"), 0);
    EXPECT_EQ(findScreen<LevelScreen>(), nullptr);

    touchDown(kPlayPoint); // the next touch is an ordinary one
    touchUp();
    step(3s);
    EXPECT_NE(findScreen<LevelScreen>(), nullptr);
}

TEST_F(MainScreenTest, HomePopUpRecordsTheFirstVisitAfterOneSecond) {
    step(0.9s);
    EXPECT_FALSE(reloadedSettings().has("IsFirstPopUp"));
    step(0.2s);
    EXPECT_TRUE(reloadedSettings().getBool("IsFirstPopUp"));
}

TEST_F(MainScreenTest, MusicOnRestartsTheTitleMusicAtCreationAndAfterTwoSeconds) {
    provideSounds();
    runScene(MainScreen::scene());
    // With music on, creation stops the music and then starts it. The volume call belongs to
    // creation alone, so the restart after 2 s is checked against this list without its first
    // entry.
    std::vector<std::string> expected = {"setEffectsVolume 1", "stopBackgroundMusic",
                                         "playBackgroundMusic \"main screen.mp3\" loop=1"};
    EXPECT_EQ(audio().lines(), expected);
    EXPECT_TRUE(engine::AudioEngine::isBackgroundMusicPlaying());
    audio().clear();
    step(2.0s);
    std::vector<std::string> lines = audio().lines();
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 2),
              std::vector<std::string>(expected.begin() + 1, expected.end()));
}

TEST_F(MainScreenTest, MusicOffStillStartsTheTitleMusicMuted) {
    provideSounds();
    music = 0;
    runScene(MainScreen::scene());
    // With music off there is no stop call: the track still starts, and the mute comes after the
    // start.
    std::vector<std::string> expected = {
        "setEffectsVolume 1", "playBackgroundMusic \"main screen.mp3\" loop=1", "setBackgroundMusicVolume 0"};
    EXPECT_EQ(audio().lines(), expected);
    EXPECT_TRUE(engine::AudioEngine::isBackgroundMusicPlaying());
    EXPECT_EQ(engine::AudioEngine::backgroundMusicVolume(), 0.0f);
    MainScreen* screen = title();
    EXPECT_EQ(screen->musicSwitch->textureFile(), "vocal-off.png");
    // panelButtons is ordered toggle, music, effects, share, from 0 to 3.
    EXPECT_EQ(screen->panelButtons[1]->textureFile(), "Setting_3_2.png");

    // Switching music on in the panel raises the volume without restarting the music.
    tapAndStep(kTogglePoint);
    // The panel's buttons ignore taps for one second after opening, so the wait has to come first.
    step(1.0s);
    audio().clear();
    tapAndStep(kPanelMusicPoint);
    EXPECT_EQ(music, 1);
    EXPECT_EQ(engine::AudioEngine::backgroundMusicVolume(), 1.0f);
    for (const engine::AudioCall& call : audio().calls())
        EXPECT_NE(call.kind, engine::AudioCall::Kind::PlayMusic);
    EXPECT_EQ(screen->panelButtons[1]->textureFile(), "Setting_3_1.png");
}

TEST_F(MainScreenTest, EffectsOffMutesTheEffectsAtCreation) {
    effects = 0;
    runScene(MainScreen::scene());
    EXPECT_EQ(engine::AudioEngine::effectsVolume(), 0.0f);
    EXPECT_EQ(title()->effectsSwitch->textureFile(), "MainScreen_SoundOff.png");
    EXPECT_EQ(title()->panelButtons[2]->textureFile(), "Setting_4_2.png");
}

TEST_F(MainScreenTest, PanelButtonsAnswerOnlyOneSecondAfterOpening) {
    MainScreen* screen = title();
    tapAndStep(kTogglePoint);
    EXPECT_EQ(screen->isPanelOpen, 1);
    step(0.9s);
    // At 0.9 s the button is still disabled and music stays 1; the next 0.1 s completes the second
    // and the same tap turns it to 0.
    tapAndStep(kPanelMusicPoint);
    EXPECT_EQ(music, 1);
    step(0.1s);
    tapAndStep(kPanelMusicPoint);
    EXPECT_EQ(music, 0);
    EXPECT_EQ(engine::AudioEngine::backgroundMusicVolume(), 0.0f);
    EXPECT_EQ(screen->panelButtons[1]->textureFile(), "Setting_3_2.png");
}

TEST_F(MainScreenTest, ClosingAndReopeningRestartsTheOneSecondDelay) {
    MainScreen* screen = title();
    tapAndStep(kTogglePoint);
    step(0.6s);
    tapAndStep(kTogglePoint);
    EXPECT_EQ(screen->isPanelOpen, 0);
    step(0.1s);
    tapAndStep(kTogglePoint);
    EXPECT_EQ(screen->isPanelOpen, 1);
    step(0.6s); // 1.3 s after the first opening, 0.6 s after the second
    for (int i = 1; i <= 3; ++i)
        EXPECT_FALSE(screen->panelButtons[std::size_t(i)]->isEnabled()) << i;
    // 0.6 + 0.45 = 1.05 s after the second opening. Had the timer of the first opening survived
    // the close, the buttons would already have been enabled at the check before.
    step(0.45s);
    for (int i = 1; i <= 3; ++i)
        EXPECT_TRUE(screen->panelButtons[std::size_t(i)]->isEnabled()) << i;
    // Closing disables them at once and takes them home under the toggle.
    tapAndStep(kTogglePoint);
    EXPECT_FALSE(screen->panelButtons[1]->isEnabled());
    step(1.0s);
    EXPECT_EQ(screen->panelButtons[3]->position(), screen->panelButtons[0]->position());
}

TEST_F(MainScreenTest, EachPanelClickStopsThePreviousOne) {
    provideSounds();
    tapAndStep(kTogglePoint);
    unsigned first = title()->lastClickSoundId;
    ASSERT_NE(first, 0u);
    audio().clear();
    tapAndStep(kTogglePoint);
    ASSERT_GE(audio().calls().size(), 2u);
    // The stop has to come before the new play, so the order of the calls is checked and not just
    // their presence.
    EXPECT_EQ(audio().calls()[0].kind, engine::AudioCall::Kind::StopEffect);
    EXPECT_EQ(audio().calls()[0].id, first);
    EXPECT_EQ(audio().calls()[1].file, "Other button.mp3");
}

TEST_F(MainScreenTest, PanelEffectsSwitchStoresSoundUI) {
    MainScreen* screen = title();
    tapAndStep(kTogglePoint);
    step(1.0s);
    tapAndStep(kPanelEffectsPoint);
    EXPECT_EQ(effects, 0);
    EXPECT_EQ(engine::AudioEngine::effectsVolume(), 0.0f);
    // The default of -1 tells a stored 0 from a missing key.
    EXPECT_EQ(reloadedSettings().getInt("sound_UI", -1), 0);
    EXPECT_EQ(screen->panelButtons[2]->textureFile(), "Setting_4_2.png");
    tapAndStep(kPanelEffectsPoint);
    EXPECT_EQ(effects, 1);
    EXPECT_EQ(engine::AudioEngine::effectsVolume(), 1.0f);
    EXPECT_EQ(reloadedSettings().getInt("sound_UI", -1), 1);
}

TEST_F(MainScreenTest, HiddenSwitchesAnswerOnlyOnTheirOwnPoint) {
    struct Case {
        engine::Point point;
        int effectsAfter;
        int musicAfter;
    };
    // While hidden, each switch answers only an exact hit on its point: (80, 80) for effects,
    // (688, 80) for music. Half a unit off, as in (79.5, 80), changes nothing.
    const Case cases[] = {
        {{80, 80}, 0, 1},    {{688, 80}, 1, 0}, {{81, 80}, 1, 1},     {{80, 81}, 1, 1},
        {{79.5f, 80}, 1, 1}, {{687, 80}, 1, 1}, {{688, 80.5f}, 1, 1}, {{384, 512}, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.point.x << ", " << c.point.y);
        effects = music = 1;
        runScene(MainScreen::scene());
        audio().clear();
        tapAndStep(c.point);
        EXPECT_EQ(effects, c.effectsAfter);
        EXPECT_EQ(music, c.musicAfter);
    }
}

TEST_F(MainScreenTest, TheEffectsSwitchAppearsWhenUsedAndFlipsBack) {
    MainScreen* screen = title();
    tapAndStep({80, 80});
    EXPECT_EQ(effects, 0);
    EXPECT_EQ(engine::AudioEngine::effectsVolume(), 0.0f);
    EXPECT_EQ(screen->effectsSwitch->textureFile(), "MainScreen_SoundOff.png");
    EXPECT_EQ(countOf(effectsPlayed(), "Other button.mp3"), 1);
    // Unlike the panel's effects button, which stores 0 or 1 under this key, the corner switch
    // leaves it unwritten.
    EXPECT_FALSE(reloadedSettings().has("sound_UI"));
    step(0.3s);
    EXPECT_EQ(screen->effectsSwitch->scaleX(), 1.0f);
    // Now shown, it answers anywhere on its picture.
    tapAndStep({100, 100});
    EXPECT_EQ(effects, 1);
    EXPECT_EQ(engine::AudioEngine::effectsVolume(), 1.0f);
    EXPECT_EQ(screen->effectsSwitch->textureFile(), "MainScreen_SoundOn.png");
}

TEST_F(MainScreenTest, TheMusicSwitchMutesWithoutStopping) {
    provideSounds();
    runScene(MainScreen::scene());
    MainScreen* screen = title();
    audio().clear();
    tapAndStep({688, 80});
    EXPECT_EQ(music, 0);
    EXPECT_EQ(engine::AudioEngine::backgroundMusicVolume(), 0.0f);
    EXPECT_TRUE(engine::AudioEngine::isBackgroundMusicPlaying());
    EXPECT_EQ(screen->musicSwitch->textureFile(), "vocal-off.png");
}

TEST_F(MainScreenTest, EveryVisitClearsTheItemChoices) {
    int makeupCategories = gameConfigMakeup::getTotalObjectOfMainPanel();
    int dressupCategories = gameConfigDressup2::getTotalObjectOfMainPanel();
    // With a count of 0 the loops below would check nothing and still pass.
    ASSERT_GT(makeupCategories, 0);
    ASSERT_GT(dressupCategories, 0);
    for (int visit = 0; visit < 2; ++visit) {
        SCOPED_TRACE(visit);
        // Nonzero markers, different in the two arrays, so that a cleared entry (0) can be told
        // from an untouched one (5 or 7).
        std::fill(std::begin(MakeupIteamDefault), std::end(MakeupIteamDefault), 5);
        std::fill(std::begin(DressupIteamDefault), std::end(DressupIteamDefault), 7);
        runScene(MainScreen::scene());
        for (int i = 0; i < makeupCategories; ++i)
            EXPECT_EQ(MakeupIteamDefault[i], 0) << i;
        for (int i = 0; i < dressupCategories; ++i)
            EXPECT_EQ(DressupIteamDefault[i], 0) << i;
        // Only the categories the layout lists name are choices.
        EXPECT_EQ(MakeupIteamDefault[makeupCategories], 5);
        // The entry just past the last category keeps its marker, so the arrays must be longer
        // than the category counts.
        EXPECT_EQ(DressupIteamDefault[dressupCategories], 7);
    }
}

TEST_F(MainScreenTest, TheLanguageButtonOpensThePopupOverTheScreen) {
    MainScreen* screen = title();
    tapAndStep({230, 80});
    LanguageSelection* opened = popup();
    ASSERT_NE(opened, nullptr);
    EXPECT_TRUE(isMultiLanguagePopupOpen);
    EXPECT_EQ(opened->localZOrder(), 50);
    EXPECT_EQ(opened->parent(), screen);
    EXPECT_EQ(countOf(effectsPlayed(), "Other button.mp3"), 1);
}

TEST_F(MainScreenTest, AKeyReleaseClosesAnOpenPopupAndOtherwiseAsksTheHost) {
    MainScreen* screen = title();
    tapAndStep({230, 80});
    ASSERT_NE(popup(), nullptr);
    hostCalls();
    releaseKey();
    stepFrames(1);
    EXPECT_EQ(popup(), nullptr);
    EXPECT_FALSE(isMultiLanguagePopupOpen);
    EXPECT_TRUE(logs().contains("Multi"));
    EXPECT_EQ(title(), screen);
    // With the popup open the release is used up by closing it; only a release without a popup
    // reaches the host.
    EXPECT_EQ(hostCalls(), std::vector<std::string>{});

    releaseKey();
    stepFrames(1);
    EXPECT_EQ(hostCalls(), std::vector<std::string>{"getInstance()"});
    EXPECT_EQ(title(), screen);
}

// --- The share ---------------------------------------------------------------------------

class MainScreenShareTest : public MainScreenTest {
  protected:
    std::string picturePath() const { return engine::Files::writablePath() + demoClass::kSavedPicture; }
    void openPanelAndShare() {
        step(1.0s); // the opening animations are over
        tapAndStep(kTogglePoint);
        // Past the one-second delay before the panel's buttons answer; without it the share tap
        // would be ignored.
        step(1.1s);
        // Discards what was sent to the host earlier, so the tests see only the calls made by the
        // share.
        hostCalls();
        // No frame after it: the picture and frame() below show the same moment.
        tap(kPanelSharePoint);
    }
    // The running scene as the runners draw it.
    static engine::Image frame() {
        engine::FrameBuffer& buffer = engine::FrameBuffer::shared();
        buffer.drawScene(*engine::Director::instance().runningScene());
        return buffer.image();
    }
    // A design point (y up) of a 768 x 1024 picture (rows from the top).
    static engine::Rgba at(const engine::Image& image, engine::Point point) {
        // Flips y, since design points count from the bottom and rows from the top: (760, 120)
        // reads row 1023 - 120 = 903. The point must lie inside the picture; nothing is clamped
        // here.
        return image.pixel(int(point.x), 1023 - int(point.y));
    }
    // Sum of the three colour differences, 0 to 765. Alpha is left out, as the saved picture has
    // none.
    static int distance(engine::Rgba a, engine::Rgba b) {
        return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
    }
    // The share of the pixels in `box` (design units) where the two pictures differ by more
    // than `threshold`.
    static double shareDiffering(const engine::Image& one, const engine::Image& other, engine::Rect box,
                                 int threshold) {
        int total = 0;
        int differing = 0;
        for (int y = int(box.minY()) + 1; y < int(box.maxY()); ++y)
            for (int x = int(box.minX()) + 1; x < int(box.maxX()); ++x) {
                if (x < 0 || y < 0 || x >= 768 || y >= 1024) continue;
                ++total;
                engine::Point point{float(x), float(y)};
                if (distance(at(one, point), at(other, point)) > threshold) ++differing;
            }
        // A box that is empty or wholly outside gives 0.0 instead of dividing by zero, which fails
        // a check for a large share but passes one for a small share.
        return total ? double(differing) / total : 0.0;
    }
};

TEST_F(MainScreenShareTest, ThePictureIsSavedBeforeTheHostIsTold) {
    // Text that is no PNG stands at the path, so loading succeeds below only if the share replaced
    // it.
    std::ofstream(picturePath()) << "an earlier picture";
    openPanelAndShare();
    EXPECT_EQ(hostCalls(), std::vector<std::string>{"SaveImageAndroidJNI(Image_Save.png)"});
    EXPECT_TRUE(logs().contains("Image Captured Successfully"));
    std::optional<engine::Image> picture = engine::Image::loadPng(picturePath());
    ASSERT_TRUE(picture.has_value());
    EXPECT_EQ(picture->width(), 768);
    EXPECT_EQ(picture->height(), 1024);
    // Saved as RGB: byte 25 of a PNG is its colour type, 2 for RGB without alpha.
    std::ifstream file(picturePath(), std::ios::binary);
    std::vector<char> header(26);
    file.read(header.data(), 26);
    EXPECT_EQ(header[25], 2);
}

TEST_F(MainScreenShareTest, ThePictureShowsTheTitleAndCharacterWithoutButtonsOrPanel) {
    MainScreen* screen = title();
    openPanelAndShare();
    std::optional<engine::Image> picture = engine::Image::loadPng(picturePath());
    ASSERT_TRUE(picture.has_value());
    engine::Image screenNow = frame();

    // What is hidden: the play and language buttons and the panel's four buttons; what the
    // screen shows there is (mostly) not in the picture.
    std::vector<const engine::Node*> hidden = {screen->playButton, screen->languageButton};
    for (engine::MenuImageItem* button : screen->panelButtons)
        hidden.push_back(button);
    for (const engine::Node* node : hidden) {
        engine::Rect box = node->boundingBox();
        // boundingBox() is in the parent's coordinates, so a node that is not a direct child of
        // the screen needs its origin converted; the size is taken as it is.
        if (node->parent() != screen) box.origin = node->parent()->convertToWorldSpace(box.origin);
        SCOPED_TRACE(testing::Message() << node->textureFile());
        EXPECT_GT(shareDiffering(*picture, screenNow, box, 60), 0.5);
    }

    // What is shown: the title, unchanged, and the character over the background.
    engine::Rect titleBox = screen->titleSprite->boundingBox();
    // Takes the middle half of the width and two fifths of the height, so a 400 x 200 box gives
    // 200 x 80. Nearer the title's edges the background could show through, and that is stretched
    // in the picture.
    engine::Rect ribbon(titleBox.midX() - titleBox.size.width / 4, titleBox.midY() - titleBox.size.height / 5,
                        titleBox.size.width / 2, titleBox.size.height * 2 / 5);
    EXPECT_LT(shareDiffering(*picture, screenNow, ribbon, 6), 0.02);
    auto* character = static_cast<skeleton::SkeletonNode*>(
        findIf([](const engine::Node& node) { return dynamic_cast<const skeleton::SkeletonNode*>(&node); }));
    ASSERT_NE(character, nullptr);
    // The character's pixels are found by drawing the scene with and without it and keeping the
    // points that differ by more than 60.
    character->setVisible(false);
    engine::Image withoutCharacter = frame();
    character->setVisible(true);
    int characterPixels = 0;
    int shownInPicture = 0;
    for (int y = 0; y < 600; y += 5)
        for (int x = 0; x < 400; x += 5) {
            engine::Point point{float(x), float(y)};
            if (distance(at(screenNow, point), at(withoutCharacter, point)) <= 60) continue;
            ++characterPixels;
            if (distance(at(*picture, point), at(screenNow, point)) <= 6) ++shownInPicture;
        }
    // Makes sure there is enough character to judge by: 101 points is the least, and then more
    // than 101 * 8 / 10 = 80 must match.
    ASSERT_GT(characterPixels, 100);
    EXPECT_GT(shownInPicture, characterPixels * 8 / 10);
}

TEST_F(MainScreenShareTest, TheBackgroundIsStretchedVerticallyAboutItsCentre) {
    openPanelAndShare();
    std::optional<engine::Image> picture = engine::Image::loadPng(picturePath());
    ASSERT_TRUE(picture.has_value());
    engine::Image screenNow = frame();
    // The right-hand edge shows nothing but the background: what the screen has at height y
    // the picture has 1.3 times as far from the middle.
    // Below the middle the floor's edge moves down from about 225 to about 139.
    int matches = 0;
    int rows = 0;
    // The range keeps the stretched height inside the picture: 120 maps to 512 - 392 * 1.3 = 2.4
    // and 900 to 512 + 388 * 1.3 = 1016.4.
    for (float y = 120; y <= 900; y += 12) {
        float stretched = 512 + (y - 512) * 1.3f;
        ++rows;
        if (distance(at(*picture, {760, stretched}), at(screenNow, {760, y})) <= 9) ++matches;
    }
    // 66 heights are compared and two may miss, for example where cutting to whole pixels falls on
    // an edge.
    EXPECT_GE(matches, rows - 2);
    // Heights 150 to 215 lie between the two floor edges, so the screen shows floor where the
    // picture does not; a picture without the stretch would match the screen and fail here.
    for (float y = 150; y <= 215; y += 5)
        EXPECT_GT(distance(at(*picture, {760, y}), at(screenNow, {760, y})), 40) << y;
}

TEST_F(MainScreenShareTest, TheScreenIsPutBackAndThePanelRestsForTwoSeconds) {
    MainScreen* screen = title();
    openPanelAndShare();
    EXPECT_TRUE(screen->playButton->isVisible());
    EXPECT_TRUE(screen->languageButton->isVisible());
    EXPECT_EQ(screen->background->scaleY(), 1.0f);
    for (engine::MenuImageItem* button : screen->panelButtons) {
        EXPECT_TRUE(button->isVisible());
    }
    EXPECT_FALSE(screen->panelButtons[3]->isEnabled());
    // 1.9 s is still inside the rest, 2.05 s is past it.
    step(1.9s);
    EXPECT_FALSE(screen->panelButtons[3]->isEnabled());
    step(0.15s);
    EXPECT_TRUE(screen->panelButtons[3]->isEnabled());
}

TEST_F(MainScreenShareTest, APictureThatCannotBeWrittenIsNotShared) {
    std::filesystem::create_directories(picturePath()); // a folder where the file should go
    openPanelAndShare();
    // After a failed write the host must hear nothing, or it would be pointed at a picture that
    // does not exist; the buttons still have to come back.
    EXPECT_EQ(hostCalls(), std::vector<std::string>{});
    EXPECT_FALSE(logs().contains("Image Captured Successfully"));
    EXPECT_TRUE(title()->playButton->isVisible());
}

} // namespace
} // namespace title_test
