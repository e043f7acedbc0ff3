/*
 * Taps through the language popup in a booted game and checks what a choice leaves in the
 * LanguageID global, the stored settings, the host's call log and the title image. A choice works
 * in two steps: the tap stores the language, tells the host and parks the popup, and about 0.2 s
 * later a fresh title screen replaces the running one. Tests therefore check the first step right
 * after the tap and step time before looking at the second. Reading hostCalls() also empties it,
 * so a bare call discards earlier entries before the part under test.
 */
#include "language/LanguageSelection.h"

#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Files.h"
#include "engine/Menu.h"
#include "engine/MenuImageItem.h"
#include "engine/Sprite.h"
#include "engine/StoredSettings.h"
#include "host/DeviceLanguage.h"
#include "level/LevelScreen.h"
#include "shell/GameGlobals.h"
#include "shell/SceneSwitch.h"
#include "shell/TransitionRoundFade.h"
#include "title_fixture.h"

using namespace std::chrono_literals;

namespace title_test {
namespace {

constexpr engine::Point kLanguageButtonPoint{230, 80};
// The level-select screen's tag and z-order for the popup.
constexpr int kLevelScreenPopupTag = 15685;
constexpr int kLevelScreenPopupZ = 500;

class LanguageSelectionTest : public TitleTest {
  protected:
    // Opens the popup from the title screen's language button.
    LanguageSelection* openFromTitle() {
        tapAndStep(kLanguageButtonPoint);
        // Drops the sound of the tap that opened the popup, so later effectsPlayed() checks list
        // only what the popup itself plays.
        audio().clear();
        return popup();
    }
    // Taps the popup's button of `index` (a language, or the close button at -1).
    void tapButton(LanguageSelection* opened, int index) {
        // The index follows languageButtons: 1 is French (id 19), 5 Korean (id 29), 10 English (id
        // 13). A negative index is tested first, so it does not reach the array as a huge size_t.
        const engine::Node* button =
            index < 0 ? opened->closeButton : opened->languageButtons[std::size_t(index)];
        tapAndStep(worldCentreOf(button));
    }
    std::string shownTitle() const { return title() ? title()->titleSprite->textureFile() : std::string(); }
    // Runs the level-select screen with the popup open over it as that screen opens it.
    void openOverLevelScreen(LevelScreen*& level, LanguageSelection*& opened) {
        runScene(LevelScreen::scene());
        level = findScreen<LevelScreen>();
        // A failed ASSERT only returns from this function, which is why it is void with
        // out-parameters and callers wrap it in ASSERT_NO_FATAL_FAILURE; otherwise they would go
        // on with null pointers.
        ASSERT_NE(level, nullptr);
        opened = LanguageSelection::create();
        level->addChild(opened, kLevelScreenPopupZ, kLevelScreenPopupTag);
        stepFrames(1);
    }
};

TEST_F(LanguageSelectionTest, ElevenButtonsOnAThreeColumnGridAndACloseButton) {
    LanguageSelection* opened = openFromTitle();
    ASSERT_NE(opened, nullptr);
    // World centres in index order: columns 200 apart, rows dropping by 170, 170 and then 160,
    // with only indices 9 and 10 in the last row.
    const engine::Point grid[] = {{180, 740}, {380, 740}, {580, 740}, {180, 570}, {380, 570}, {580, 570},
                                  {180, 400}, {380, 400}, {580, 400}, {180, 240}, {380, 240}};
    for (std::size_t i = 0; i < 11; ++i) {
        SCOPED_TRACE(i);
        engine::MenuImageItem* button = opened->languageButtons[i];
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->tag(), int(i));
        EXPECT_EQ(button->textureFile(), "Language_" + std::to_string(i) + ".png");
        EXPECT_FLOAT_EQ(button->scaleX(), 0.6f);
        EXPECT_EQ(worldCentreOf(button), grid[i]);
    }
    EXPECT_EQ(opened->languageButtons[11], nullptr);
    EXPECT_EQ(worldCentreOf(opened->closeButton), engine::Point(675, 850));
    EXPECT_EQ(opened->closeButton->tag(), LanguageSelection::kCloseTag);
    EXPECT_EQ(opened->backgroundItem->tag(), LanguageSelection::kBackgroundTag);
    EXPECT_EQ(worldCentreOf(opened->backgroundItem), engine::Point(384, 512));
    EXPECT_EQ(opened->popupScaleX, 1.0f);
    EXPECT_EQ(opened->popupScaleY, 1.0f);
}

TEST_F(LanguageSelectionTest, ChoosingEnglishStoresItTellsTheHostAndRebuildsTheTitle) {
    // The title picks its image when it is built, so the language is set before the scene is
    // created again.
    LanguageID = 19;
    runScene(MainScreen::scene());
    ASSERT_EQ(shownTitle(), "French.png");
    MainScreen* before = title();
    LanguageSelection* opened = openFromTitle();
    hostCalls();

    tapButton(opened, 10);
    EXPECT_EQ(LanguageID, 13);
    EXPECT_EQ(hostCalls(), std::vector<std::string>{"call_multilang(13)"});
    EXPECT_EQ(effectsPlayed(), std::vector<std::string>{"Other button.mp3"});
    EXPECT_TRUE(reloadedSettings().getBool("IsLocalAppLanguage"));
    EXPECT_EQ(reloadedSettings().getInt("MyMultiLanguageID"), 13);
    // Parking moves the popup away but keeps it as a child, and the open flag stays set until the
    // rebuild clears it.
    EXPECT_EQ(opened->position(), LanguageSelection::kParkedPosition);
    EXPECT_TRUE(isMultiLanguagePopupOpen);

    // Brackets the 0.2 s delay: after 0.15 s the old title still runs, after 0.25 s a new one
    // does.
    step(0.15s);
    EXPECT_EQ(title(), before);
    step(0.1s);
    ASSERT_NE(title(), nullptr);
    EXPECT_NE(title(), before);
    EXPECT_EQ(shownTitle(), "English.png");
    EXPECT_FALSE(isMultiLanguagePopupOpen);
    // Without a transition.
    EXPECT_EQ(dynamic_cast<TransitionRoundFade*>(runningScene()), nullptr);
}

TEST_F(LanguageSelectionTest, ChoosingFrenchOverTheLevelScreenEndsOnTheTitleScreen) {
    LevelScreen* level = nullptr;
    LanguageSelection* opened = nullptr;
    ASSERT_NO_FATAL_FAILURE(openOverLevelScreen(level, opened));
    hostCalls();

    tapButton(opened, 1);
    EXPECT_EQ(LanguageID, 19);
    EXPECT_EQ(reloadedSettings().getInt("MyMultiLanguageID"), 19);
    EXPECT_EQ(hostCalls(), std::vector<std::string>{"call_multilang(19)"});
    step(0.25s);
    EXPECT_EQ(findScreen<LevelScreen>(), nullptr);
    EXPECT_EQ(shownTitle(), "French.png");
    EXPECT_FALSE(isMultiLanguagePopupOpen);
}

TEST_F(LanguageSelectionTest, TheNextLaunchStartsInTheChosenLanguageAndTellsTheHost) {
    tapButton(openFromTitle(), 5);
    step(0.25s);
    // The device language is set to German and the globals are reset, so Korean can come only from
    // the stored choice.
    host::overrideDeviceLanguageCode("de");
    app::shutdownGame();
    resetGameGlobals();
    hostCalls();
    ASSERT_TRUE(launch());
    EXPECT_EQ(LanguageID, 29);
    EXPECT_EQ(hostCalls(), std::vector<std::string>{"call_multilang(29)"});
    EXPECT_EQ(shownTitle(), "Korean.png");
}

// The settings file's bytes ("" when there is none).
std::string readSettingsFile() {
    std::ifstream in(engine::StoredSettings::shared().filePath(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A process killed at any sync of the settings file while a choice is stored starts next time
// in the old language or the new one, never in a third.
TEST_F(LanguageSelectionTest, AKillAtAnySyncOfTheChoiceStartsInTheOldOrTheNewLanguage) {
    struct Case {
        const char* earlier;
        std::optional<bool> storedFlag;
        std::optional<int> storedID;
        int oldLanguage;
    };
    // The last row shows that the id counts only with the flag: 29 is stored, the flag is false,
    // and the game starts in 13.
    const Case cases[] = {
        {"no choice yet (the device's English)", std::nullopt, std::nullopt, 13},
        {"Korean chosen before", true, 29, 29},
        {"an id left without the flag", false, 29, 13},
    };
    constexpr int kFrench = 1;
    constexpr int kFrenchID = 19;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.earlier);
        engine::StoredSettings& earlier = reloadedSettings();
        earlier.remove("IsLocalAppLanguage");
        earlier.remove("MyMultiLanguageID");
        if (c.storedFlag) earlier.setBool("IsLocalAppLanguage", *c.storedFlag);
        if (c.storedID) earlier.setInt("MyMultiLanguageID", *c.storedID);
        ASSERT_NO_FATAL_FAILURE(relaunch());
        ASSERT_EQ(LanguageID, c.oldLanguage);

        // What a kill leaves: the file as it stands before the choice, and after every rename
        // that a folder sync makes durable.
        std::vector<std::string> leftByAKill{readSettingsFile()};
        // The hook adds one snapshot per folder sync, so entry 0 is the file before the choice and
        // the last entry is the file after the final sync.
        engine::Files::folderSyncHook() = [&](const std::string&) {
            leftByAKill.push_back(readSettingsFile());
        };
        tapButton(openFromTitle(), kFrench);
        // The hook holds references to locals of this pass, so it is removed before they go out of
        // scope and before the relaunches below can add snapshots while the list is being walked.
        engine::Files::folderSyncHook() = nullptr;
        ASSERT_EQ(LanguageID, kFrenchID);
        step(0.25s);

        for (std::size_t at = 0; at < leftByAKill.size(); ++at) {
            SCOPED_TRACE(testing::Message() << "killed at sync " << at);
            {
                // The inner block closes the stream, so the bytes are in the file before the
                // settings restart and the game launches again.
                std::ofstream out(engine::StoredSettings::shared().filePath(),
                                  std::ios::binary | std::ios::trunc);
                out << leftByAKill[at];
            }
            engine::StoredSettings::shared().restartForTesting();
            ASSERT_NO_FATAL_FAILURE(relaunch());
            // Once the last sync is done the choice must hold. Before that either language is
            // fine: with Korean stored, 29 or 19 passes, while falling back to 13 fails.
            if (at + 1 == leftByAKill.size())
                EXPECT_EQ(LanguageID, kFrenchID);
            else
                EXPECT_TRUE(LanguageID == c.oldLanguage || LanguageID == kFrenchID) << LanguageID;
        }
    }
}

TEST_F(LanguageSelectionTest, CloseLeavesEverythingAsItWas) {
    MainScreen* before = title();
    LanguageSelection* opened = openFromTitle();
    ASSERT_NE(opened, nullptr);
    hostCalls();
    tapButton(opened, -1);
    EXPECT_EQ(popup(), nullptr);
    EXPECT_FALSE(isMultiLanguagePopupOpen);
    EXPECT_EQ(effectsPlayed(), std::vector<std::string>{"Other button.mp3"});
    step(1.0s);
    EXPECT_EQ(title(), before);
    EXPECT_EQ(LanguageID, 13);
    EXPECT_FALSE(reloadedSettings().has("IsLocalAppLanguage"));
    EXPECT_FALSE(reloadedSettings().has("MyMultiLanguageID"));
    EXPECT_EQ(hostCalls(), std::vector<std::string>{});
    // The screen beneath answers again.
    tapAndStep({80, 80});
    // The tap lands on the title's hidden effects switch, which turns effects from 1 to 0 only if
    // the touch gets through.
    EXPECT_EQ(effects, 0);
}

TEST_F(LanguageSelectionTest, ATapOnTheBackgroundReachesNothingBeneath) {
    MainScreen* screen = title();
    LanguageSelection* opened = openFromTitle();
    ASSERT_NE(opened, nullptr);
    // The screen records touches in touchPoint, so an unchanged value shows that the popup
    // swallowed the tap before the screen saw it.
    engine::Point before = screen->touchPoint;
    // The hidden effects switch, the language button and the panel's toggle lie under the
    // popup's background, away from its buttons.
    for (engine::Point point : {engine::Point(80, 80), kLanguageButtonPoint, engine::Point(70, 970)}) {
        SCOPED_TRACE(testing::Message() << point.x << ", " << point.y);
        tapAndStep(point);
        EXPECT_EQ(screen->touchPoint, before);
        EXPECT_EQ(popup(), opened);
    }
    EXPECT_EQ(effects, 1);
    EXPECT_EQ(screen->isPanelOpen, 0);
    EXPECT_EQ(effectsPlayed(), std::vector<std::string>{});
    EXPECT_TRUE(isMultiLanguagePopupOpen);
    // One popup only.
    int popups = 0;
    for (const auto& child : screen->children())
        if (dynamic_cast<LanguageSelection*>(child.get())) ++popups;
    EXPECT_EQ(popups, 1);
}

TEST_F(LanguageSelectionTest, AChoiceWhileParkedIsIgnored) {
    LanguageSelection* opened = openFromTitle();
    hostCalls();
    tapButton(opened, 10);
    // The direct handler calls below skip hit testing, so they check that the handler itself
    // refuses while parked.
    ASSERT_TRUE(opened->isParked());
    // A finger that was already on a button, or a tap where the buttons stood.
    opened->Button_TouchMethod(opened->languageButtons[1]);
    opened->Button_TouchMethod(opened->closeButton);
    tapAndStep({380, 740});
    EXPECT_EQ(LanguageID, 13);
    EXPECT_EQ(reloadedSettings().getInt("MyMultiLanguageID"), 13);
    EXPECT_EQ(hostCalls(), std::vector<std::string>{"call_multilang(13)"});
    EXPECT_EQ(popup(), opened);
    step(0.25s);
    EXPECT_EQ(shownTitle(), "English.png");
}

TEST_F(LanguageSelectionTest, AKeyReleaseWhileParkedStillRebuildsTheTitle) {
    LanguageID = 19;
    runScene(MainScreen::scene());
    MainScreen* before = title();
    tapButton(openFromTitle(), 10);
    releaseKey();
    stepFrames(1);
    // The key release removes the parked popup at once, yet the rebuild below still comes, so it
    // must not depend on the popup staying a child of the screen.
    EXPECT_EQ(popup(), nullptr);
    step(0.25s);
    EXPECT_NE(title(), before);
    EXPECT_EQ(shownTitle(), "English.png");
    EXPECT_FALSE(isMultiLanguagePopupOpen);
}

TEST_F(LanguageSelectionTest, TheBackButtonTappedWhileParkedMakesTheOnlyChangeOfScreen) {
    LevelScreen* level = nullptr;
    LanguageSelection* opened = nullptr;
    ASSERT_NO_FATAL_FAILURE(openOverLevelScreen(level, opened));

    tapButton(opened, 1);
    // Parked off screen, the popup no longer covers the back button.
    tapAndStep(worldCentreOf(level->backButton));
    // The level screen's back button starts its own fade. The pointer is kept to check that this
    // same scene is still running once the rebuild's time has passed.
    auto* fade = dynamic_cast<TransitionRoundFade*>(engine::Director::instance().runningScene());
    ASSERT_NE(fade, nullptr);
    step(0.25s);
    // The rebuild at 0.2 s gives way to the fade already running instead of cutting it short.
    EXPECT_EQ(engine::Director::instance().runningScene(), fade);
    EXPECT_FALSE(isMultiLanguagePopupOpen);
    step(1.5s);
    EXPECT_EQ(shownTitle(), "French.png");
    EXPECT_EQ(LanguageID, 19);
}

} // namespace
} // namespace title_test
