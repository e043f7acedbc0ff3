/*
 * Checks the level chooser: four cards that slide past with two arrows, a tap on the centred card
 * that opens its level, and the ways back to the title. Much of it concerns timing, since paging
 * holds a lock of 1.4 s and a card tap waits 0.8 s before the fade begins. Tests therefore step to
 * just before and just after such a moment, or well past it when nothing is supposed to happen. A
 * fade shows that a change of screen has started; the new screen is found only once the fade is
 * over.
 */
#include "level/LevelScreen.h"

#include <algorithm>
#include <ostream>

#include "engine/MenuImageItem.h"
#include "engine/Sprite.h"
#include "language/LanguageSelection.h"
#include "level_fixture.h"
#include "spa/SpaView.h"
#include "title/MainScreen.h"
#include "wardrobe/DressupView.h"
#include "wardrobe/MakeUpView.h"

namespace level_test {
namespace {

// The resting place of the current page's card, so a tap here always falls on that card when no
// slide is running.
constexpr engine::Point kCentre{384, 512};

class LevelScreenTest : public LevelTest {
  protected:
    // Pages count from 1 and the cards from 0: page 3 is levelCards[2].
    float cardX(const LevelScreen* screen, int page) const {
        return screen->levelCards[page - 1]->position().x;
    }
    // Counts the arrow's click sound since the record was last cleared, which tells how many taps
    // were accepted and not just how many were made.
    long clicks() const {
        std::vector<std::string> files = effectsPlayed();
        return std::count(files.begin(), files.end(), std::string("Other button.mp3"));
    }
    // Pages once with `arrow` and lets the slide and its lock run out.
    void pageWith(engine::MenuImageItem* arrow) {
        tapNode(arrow);
        // Longer than the 1.4 s lock, so the next tap on an arrow is accepted.
        step(1.5s);
    }
};

TEST_F(LevelScreenTest, CardsWaitBesideTheCurrentLevel) {
    LevelScreen* screen = showLevelScreen(3);
    ASSERT_NE(screen, nullptr);

    EXPECT_EQ(screen->currentPage, 3);
    // Cards of lower pages wait on the left at -1500 and those of higher pages on the right at
    // 1500, ready to slide in from their own side.
    EXPECT_FLOAT_EQ(cardX(screen, 1), -1500);
    EXPECT_FLOAT_EQ(cardX(screen, 2), -1500);
    EXPECT_FLOAT_EQ(cardX(screen, 3), 384);
    EXPECT_FLOAT_EQ(cardX(screen, 4), 1500);
    for (const engine::Sprite* card : screen->levelCards)
        EXPECT_FLOAT_EQ(card->position().y, 512);
    EXPECT_EQ(screen->previousArrow->opacity(), 255);
    EXPECT_EQ(screen->nextArrow->opacity(), 255);
    ASSERT_FALSE(audio().calls().empty());
    EXPECT_EQ(audio().calls().front().file, "Level Screen.mp3");
    EXPECT_TRUE(audio().calls().front().loop);
}

// One end of the row: the level to open on and which of the two arrows has nowhere to go.
struct EndCase {
    int level;
    bool previousDimmed;
};

// GoogleTest finds this by argument lookup and prints the level in a failure message instead of
// the raw bytes of the struct.
void PrintTo(const EndCase& end, std::ostream* out) {
    *out << "level " << end.level;
}

class ArrowAtTheEnd : public LevelScreenTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(ArrowAtTheEnd, IsDimmedAndDoesNothing) {
    LevelScreen* screen = showLevelScreen(GetParam().level);
    engine::MenuImageItem* dimmed = GetParam().previousDimmed ? screen->previousArrow : screen->nextArrow;
    engine::MenuImageItem* live = GetParam().previousDimmed ? screen->nextArrow : screen->previousArrow;
    EXPECT_EQ(dimmed->opacity(), 150);
    EXPECT_EQ(live->opacity(), 255);

    // The dimmed arrow still gets the tap. It must refuse it entirely: no page, no slide, no press
    // action and no click.
    tapNode(dimmed);
    step(1.0s);

    EXPECT_EQ(screen->currentPage, GetParam().level);
    EXPECT_FLOAT_EQ(cardX(screen, GetParam().level), 384);
    EXPECT_EQ(dimmed->numberOfRunningActions(), 0u);
    EXPECT_EQ(clicks(), 0);
}

// The generator names the cases Level1 and Level4, which makes them easy to pick with a test
// filter.
INSTANTIATE_TEST_SUITE_P(Ends, ArrowAtTheEnd, ::testing::Values(EndCase{1, true}, EndCase{4, false}),
                         [](const auto& info) { return "Level" + std::to_string(info.param.level); });

// The taps fall about 0, 0.25, 0.5 and 0.75 s after the first, all inside its 1.4 s lock. The last
// three must be dropped, not saved up for later, hence one page and one click.
TEST_F(LevelScreenTest, FourQuickTapsMoveOnePage) {
    LevelScreen* screen = showLevelScreen(1);
    for (int tapCount = 0; tapCount < 4; ++tapCount) {
        tap(worldCentreOf(screen->nextArrow));
        step(0.25s);
    }
    step(0.5s);

    EXPECT_EQ(screen->currentPage, 2);
    EXPECT_FLOAT_EQ(cardX(screen, 1), -1500);
    EXPECT_FLOAT_EQ(cardX(screen, 2), 384);
    EXPECT_FLOAT_EQ(cardX(screen, 3), 1500);
    EXPECT_EQ(clicks(), 1);

    // Once the 1.4 s lock has run out the arrow pages again.
    step(0.5s);
    tapNode(screen->nextArrow);
    EXPECT_EQ(screen->currentPage, 3);
}

// Paging changes currentPage only. whichLevel is the level to be played and keeps its value until
// a card is tapped.
TEST_F(LevelScreenTest, PagingToTheEndAndBackLeavesWhichLevelAlone) {
    LevelScreen* screen = showLevelScreen(1);
    for (int page = 2; page <= 4; ++page) {
        pageWith(screen->nextArrow);
        EXPECT_EQ(screen->currentPage, page);
    }
    EXPECT_EQ(screen->nextArrow->opacity(), 150);
    EXPECT_EQ(screen->previousArrow->opacity(), 255);
    EXPECT_EQ(whichLevel, 1);

    for (int page = 3; page >= 1; --page) {
        pageWith(screen->previousArrow);
        EXPECT_EQ(screen->currentPage, page);
    }
    EXPECT_EQ(screen->previousArrow->opacity(), 150);
    EXPECT_EQ(screen->nextArrow->opacity(), 255);
    EXPECT_FLOAT_EQ(cardX(screen, 1), 384);
    // On the way back every card passed has to return to the right side, or the next page forward
    // would bring it in from the wrong place.
    for (int page = 2; page <= 4; ++page)
        EXPECT_FLOAT_EQ(cardX(screen, page), 1500);
    EXPECT_EQ(whichLevel, 1);
}

TEST_F(LevelScreenTest, CentredCardOfPageTwoOpensTheSpaAfterPointEightSeconds) {
    LevelScreen* screen = showLevelScreen(1);
    pageWith(screen->nextArrow);
    // Removes the arrow's click, so that the two sounds of the card tap can be compared as a
    // complete list.
    audio().clear();

    tap(kCentre);
    EXPECT_EQ(whichLevel, 2);
    EXPECT_TRUE(screen->isLeaving);
    std::vector<std::string> sounds = effectsPlayed();
    EXPECT_EQ(sounds, (std::vector<std::string>{"sparkleshort.mp3", "particleSound.mp3"}));

    // No fade at 0.75 s and a fade at 0.85 s: together the two steps pin the delay to about 0.8 s.
    step(0.75s);
    EXPECT_EQ(fade(), nullptr);
    step(0.1s);
    ASSERT_NE(fadingTo<SpaView>(), nullptr);
    EXPECT_FLOAT_EQ(fade()->duration().count(), 1.5f);
    EXPECT_TRUE(logs().contains("Level No : 2"));

    step(1.6s);
    // The local variable hides the fixture's screen method of the same name, so the call needs
    // this->.
    EXPECT_NE(this->screen<SpaView>(), nullptr);
}

TEST_F(LevelScreenTest, CancelledTouchesOnTheCardAndTheArrowOpenAndPageNothing) {
    LevelScreen* screen = showLevelScreen(2);
    // A completed tap away from the card and the arrows sets touchPoint to a known value, and the
    // cancelled touches below must not change it.
    tap({700, 60});
    engine::Point before = screen->touchPoint;
    audio().clear();
    for (engine::Point at : {kCentre, worldCentreOf(screen->nextArrow), worldCentreOf(screen->backButton)}) {
        touchDown(at);
        touchMove(at + engine::Point(0, 6), 2, 1);
        touchCancel();
        stepFrames(1);
    }
    // Outlasts both the 0.8 s opening delay and the 1.4 s paging lock, so an effect that was
    // merely late would still be caught.
    step(1.5s);
    EXPECT_EQ(screen->touchPoint, before);
    EXPECT_FALSE(screen->isLeaving);
    EXPECT_EQ(screen->currentPage, 2);
    EXPECT_EQ(fade(), nullptr);
    EXPECT_TRUE(effectsPlayed().empty());

    pageWith(screen->nextArrow); // everything still answers
    EXPECT_EQ(screen->currentPage, 3);
    tap(kCentre);
    step(0.9s);
    EXPECT_NE(fadingTo<MakeUpView>(), nullptr);
}

// Uses page 2 because both arrows are live there: a refused tap is then due to the lock and not to
// the end of the row.
TEST_F(LevelScreenTest, EverythingIsLockedAfterACardTap) {
    LevelScreen* screen = showLevelScreen(2);
    tap(kCentre);
    stepFrames(1);
    audio().clear();

    tapNode(screen->nextArrow);
    tapNode(screen->previousArrow);
    tapNode(screen->backButton);
    tapNode(screen->languageButton);
    tap(kCentre);
    stepFrames(1);

    EXPECT_EQ(screen->currentPage, 2);
    EXPECT_EQ(screen->childByTag(LevelScreen::kLanguagePopupTag), nullptr);
    EXPECT_TRUE(audio().calls().empty()) << "a locked control made a sound";
    // The first tap's own opening has to survive all the refused ones and still lead to the spa.
    step(0.8s);
    EXPECT_NE(fadingTo<SpaView>(), nullptr);
}

TEST_F(LevelScreenTest, KeyReleaseClosesThePopupBeforeItLeaves) {
    LevelScreen* screen = showLevelScreen(1);
    tapNode(screen->languageButton);
    ASSERT_NE(dynamic_cast<LanguageSelection*>(screen->childByTag(LevelScreen::kLanguagePopupTag)), nullptr);
    EXPECT_TRUE(isMultiLanguagePopupOpen);

    // The same key does two things in turn. With the popup open it closes the popup and stays on
    // the screen; only the next release starts the fade to the title.
    releaseKey();
    stepFrames(1);
    EXPECT_EQ(screen->childByTag(LevelScreen::kLanguagePopupTag), nullptr);
    EXPECT_FALSE(isMultiLanguagePopupOpen);
    EXPECT_EQ(fade(), nullptr);
    EXPECT_EQ(this->screen<LevelScreen>(), screen);

    releaseKey();
    ASSERT_NE(fadingTo<MainScreen>(), nullptr);
    EXPECT_FLOAT_EQ(fade()->duration().count(), 1.5f);
}

TEST_F(LevelScreenTest, TheOpenPopupTakesEveryTouchAwayFromTheScreenBeneath) {
    LevelScreen* screen = showLevelScreen(2);
    tapNode(screen->languageButton);
    engine::Node* popup = screen->childByTag(LevelScreen::kLanguagePopupTag);
    ASSERT_NE(dynamic_cast<LanguageSelection*>(popup), nullptr);
    EXPECT_EQ(popup->localZOrder(), 500);

    // The language button itself (where the popup opens on touch began), the back button and
    // the centred card all lie under the popup's background.
    tapNode(screen->languageButton);
    tapNode(screen->backButton);
    tap(kCentre);
    // Longer than the 0.8 s a card tap waits, so a touch that slipped through to the card would
    // have started a fade by now.
    step(1.0s);
    int popups = 0;
    for (const auto& child : screen->children())
        if (dynamic_cast<LanguageSelection*>(child.get())) ++popups;
    EXPECT_EQ(popups, 1);
    EXPECT_EQ(fade(), nullptr);
    EXPECT_EQ(whichLevel, 2);
    EXPECT_EQ(this->screen<LevelScreen>(), screen);
}

TEST_F(LevelScreenTest, BackButtonIsRefusedWhileACardSlides) {
    LevelScreen* screen = showLevelScreen(1);
    tapNode(screen->nextArrow);
    // The slide is still under way here. After one more second the total is 1.5 s, past the lock,
    // and the same button works.
    step(0.5s);

    tapNode(screen->backButton);
    EXPECT_EQ(fade(), nullptr);

    step(1.0s);
    tapNode(screen->backButton);
    ASSERT_NE(fadingTo<MainScreen>(), nullptr);
    EXPECT_FLOAT_EQ(fade()->duration().count(), 1.5f);
}

TEST_F(LevelScreenTest, AsksForAFullScreenAdOneSecondAfterCreation) {
    showLevelScreen(1);
    // Reading the host calls also empties the record, so calls made while the screen was being
    // shown do not count below.
    hostCalls();

    step(0.95s);
    EXPECT_EQ(hostCalls(), std::vector<std::string>{});
    step(0.1s);
    EXPECT_EQ(hostCalls(), std::vector<std::string>{"showInterstitialAd()"});
    // A further wait shows that the request is made once and does not repeat.
    step(2.0s);
    EXPECT_EQ(hostCalls(), std::vector<std::string>{});
}

// A key release after a card tap would start a second change of screen over the first.
TEST_F(LevelScreenTest, KeyReleaseAfterACardTapIsIgnored) {
    showLevelScreen(4);
    tap(kCentre);
    releaseKey();
    stepFrames(1);
    EXPECT_EQ(fade(), nullptr);

    // The ignored key must not cancel the opening either: level 4 still leads to its own screen.
    step(0.8s);
    EXPECT_NE(fadingTo<DressupView>(), nullptr);
}

} // namespace
} // namespace level_test
