/*
 * Builds the four-card carousel and turns touches, menu taps and key releases into paging, the
 * language popup or a change of screen. Two guards hold input back: arrowsBusy, which asks whether
 * an arrow node is running an action, and isLeaving, which stays set once an exit has begun. A
 * lock is therefore often just a silent delay run on previousArrow. A card tap stores its page in
 * whichLevel and calls OpenSubLevel 0.8 s later, while the back button and a key release both go
 * through leaveToTitle and then fadeToTitle.
 */
#include "level/LevelScreen.h"

#include <cstdio>

#include "bridge/demoClass.h"
#include "engine/Actions.h"
#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Menu.h"
#include "engine/MenuImageItem.h"
#include "engine/ParticleSystem.h"
#include "engine/Sprite.h"
#include "engine/Touch.h"
#include "language/LanguageSelection.h"
#include "shell/GameGlobals.h"
#include "shell/ScreenFactory.h"
#include "shell/ScreenInput.h"
#include "shell/ScreenMotions.h"
#include "shell/ScreenWays.h"

using namespace std::chrono_literals;

namespace {
constexpr const char* kClick = "Other button.mp3";
constexpr std::uint8_t kArrowLive = 255;
constexpr std::uint8_t kArrowDimmed = 150;
// An arrow acts only above this opacity.
constexpr std::uint8_t kArrowActsAbove = 200;
constexpr int kArrowZ = 100;
constexpr int kPopupZ = 500;
constexpr int kParticleZ = 50;
constexpr int kPages = 4;
// Where the cards off the carousel's centre wait, left and right, in design units.
constexpr float kCardAside = 1500.0f;

// The same image serves both states of the item, and the item passed to the menu callback is
// dropped because each button brings its own action.
engine::MenuImageItem* makeButton(const char* file, std::function<void()> onTap, ScalePair m) {
    engine::MenuImageItem* item = engine::MenuImageItem::create(
        file, file, [onTap = std::move(onTap)](engine::MenuImageItem*) { onTap(); });
    item->setScale(m.x, m.y);
    return item;
}
} // namespace

LevelScreen* LevelScreen::create() {
    return createScreen<LevelScreen>();
}

engine::Scene* LevelScreen::scene() {
    return sceneWithScreen<LevelScreen>();
}

bool LevelScreen::init() {
    if (!Layer::init()) return false;
    engine::Size window = engine::Director::instance().windowSize();
    DesignScale s = getDesignScale();
    ScalePair m = screenScale();
    engine::Point centre(window.width / 2, window.height / 2);

    engine::AudioEngine::playBackgroundMusic("Level Screen.mp3", true);
    scheduleOnce([this](engine::Seconds) { FullAdCall(); }, 1.0s, "FullAdCall");

    background = engine::Sprite::create("LevelScreenBackground.png");
    background->setPosition(centre);
    background->setScale(s.POSX, s.POSY);
    addChild(background, 0);

    backButton = makeButton(
        "LevelScreen_BackButton.png", [this] { BackButtonMethod(); }, m);
    backButton->runAction(delayedPulse(1.1s, m, m));
    backMenu = engine::Menu::create({backButton});
    backMenu->setPosition(80 * s.POSX, window.height - 80 * s.POSY);
    addChild(backMenu, 0);

    languageButton = engine::Sprite::create("Setting_multi.png");
    languageButton->setPosition(220 * s.POSX, window.height - 80 * s.POSY);
    languageButton->setScale(m.x, m.y);
    addChild(languageButton, 0);
    languageButton->runAction(delayedPulse(1.1s, m, m));

    engine::log("whichLevel = %d", whichLevel);
    currentPage = whichLevel;
    for (int p = 1; p <= kPages; ++p) {
        char file[40];
        std::snprintf(file, sizeof file, "LevelScreen_Level_%d.png", p);
        engine::Sprite* card = engine::Sprite::create(file);
        card->setScale(m.x, m.y);
        addChild(card, 0);
        card->runAction(idleWobble(m));
        // Lower pages wait on the left and higher ones on the right, an order page() relies on and
        // keeps. With whichLevel 2, card 1 starts at -1500 * POSX, card 2 at the centre, and cards
        // 3 and 4 at +1500 * POSX.
        float x = p == currentPage ? centre.x : (p > currentPage ? kCardAside : -kCardAside) * s.POSX;
        card->setPosition(x, centre.y);
        levelCards[p - 1] = card;
    }

    previousArrow = makeButton(
        "LevelScreen_Previous.png", [this] { PrevButtonMethod(); }, m);
    previousArrow->setOpacity(currentPage == 1 ? kArrowDimmed : kArrowLive);
    previousMenu = engine::Menu::create({previousArrow});
    previousMenu->setPosition(60 * s.POSX, centre.y);
    addChild(previousMenu, kArrowZ);

    nextArrow = makeButton(
        "LevelScreen_Next.png", [this] { NextButtonMethod(); }, m);
    nextArrow->setOpacity(currentPage == kPages ? kArrowDimmed : kArrowLive);
    nextMenu = engine::Menu::create({nextArrow});
    nextMenu->setPosition(window.width - 60 * s.POSX, centre.y);
    addChild(nextMenu, kArrowZ);

    keyboardListener = listenForKeyRelease(this, [this] { onKeyReleased(); });
    listenForTouches(this);
    return true;
}

// Any action on an arrow counts, even an invisible wait. A repeating idle action on either arrow
// would therefore lock the screen for good.
bool LevelScreen::arrowsBusy() const {
    return previousArrow->numberOfRunningActions() > 0 || nextArrow->numberOfRunningActions() > 0;
}

void LevelScreen::PrevButtonMethod() {
    page(-1);
}

void LevelScreen::NextButtonMethod() {
    page(+1);
}

// Example: from page 3 with step +1, currentPage becomes 4 and the next arrow is dimmed. The
// leaving card is levelCards[4 - 1 - 1], page 3, which slides to -1500 * POSX while levelCards[3]
// slides to the centre. Both slides (0.8 s and 0.85 s) end inside the 1.4 s lock, so the next
// paging starts from cards at rest.
void LevelScreen::page(int step) {
    engine::MenuImageItem* arrow = step < 0 ? previousArrow : nextArrow;
    // A dimmed arrow (150) fails this test and a live one (255) passes. Together with the dimming
    // at the ends, this keeps currentPage within 1..4 and the card indices below within the array.
    if (arrowsBusy() || arrow->opacity() <= kArrowActsAbove) return;
    engine::Size window = engine::Director::instance().windowSize();
    DesignScale s = getDesignScale();
    ScalePair m = screenScale();

    engine::AudioEngine::playEffect(kClick);
    // The bounce and the wait after it are the paging lock: 1.4 s.
    arrow->runAction(engine::Sequence::create({
        scaleTo(0.2s, m.times(0.95f)),
        scaleTo(0.2s, m),
        engine::DelayTime::create(1.0s),
    }));

    currentPage += step;
    bool atEnd = step < 0 ? currentPage < 2 : currentPage >= kPages;
    if (atEnd) {
        currentPage = step < 0 ? 1 : kPages;
        arrow->setOpacity(kArrowDimmed);
    } else {
        // Both arrows are lit because leaving an end page has to revive the arrow that was dimmed
        // there.
        previousArrow->setOpacity(kArrowLive);
        nextArrow->setOpacity(kArrowLive);
    }

    // The card we came from slides out on the side we paged away from.
    engine::Sprite* leaving = levelCards[currentPage - step - 1];
    leaving->runAction(engine::MoveTo::create(0.8s, {-float(step) * kCardAside * s.POSX, window.height / 2}));
    levelCards[currentPage - 1]->runAction(
        engine::MoveTo::create(0.85s, {window.width / 2, window.height / 2}));
}

void LevelScreen::BackButtonMethod() {
    if (arrowsBusy()) return;
    // leaveToTitle stops all effects, so the click has to be played after it or it would be cut
    // off at once.
    leaveToTitle();
    engine::AudioEngine::playEffect(kClick);
    fadeToTitle(1.5s);
}

void LevelScreen::leaveToTitle() {
    // A wait that outlasts the screen: the arrows, the back and the language button stay locked.
    previousArrow->runAction(engine::DelayTime::create(100.0s));
    isLeaving = true;
    engine::AudioEngine::stopAllEffects();
}

void LevelScreen::storeTouchPoint(engine::Touch* touch) {
    // The cards and the language button are children of this layer, so their bounding boxes are in
    // the same space as this point.
    touchPoint = convertToNodeSpace(touch->location());
}

// Returning true claims the touch, so that its move, end or cancel is delivered here too. The old
// touchPoint must be saved before storeTouchPoint overwrites it, or a cancel would have nothing to
// restore.
bool LevelScreen::onTouchBegan(engine::Touch* touch, engine::Event*) {
    touchPointBeforeTouch = touchPoint;
    storeTouchPoint(touch);
    if (languageButton->boundingBox().containsPoint(touchPoint) && !arrowsBusy()) {
        ScalePair m = screenScale();
        engine::AudioEngine::playEffect(kClick);
        languageButton->setScale(m.x, m.y);
        languageButton->runAction(bounce(0.15s, m));
        // The popup's init sets isMultiLanguagePopupOpen, so the end of this same touch is already
        // turned away in onTouchEnded and cannot open a card.
        if (LanguageSelection* popup = LanguageSelection::create()) {
            popup->setTag(kLanguagePopupTag);
            popup->setScale(m.x, m.y);
            addChild(popup, kPopupZ);
        }
    }
    return true;
}

void LevelScreen::onTouchMoved(engine::Touch* touch, engine::Event*) {
    storeTouchPoint(touch);
}

void LevelScreen::onTouchEnded(engine::Touch* touch, engine::Event*) {
    storeTouchPoint(touch);
    if (isMultiLanguagePopupOpen || isLeaving) return;
    engine::log("LevelScreen touch : (%.1f, %.1f)", double(touchPoint.x), double(touchPoint.y));
    // The card is judged by where the finger lifts, not by where it went down. Cards off the
    // centre wait far aside, and arrowsBusy refuses taps while they slide.
    for (int p = 1; p <= kPages; ++p) {
        if (!levelCards[p - 1]->boundingBox().containsPoint(touchPoint) || arrowsBusy()) continue;
        isLeaving = true;
        // The 5.0 s lock outlasts the 0.8 s wait and the 1.5 s fade, so paging, the back button
        // and the language button stay refused until the level is open.
        previousArrow->runAction(engine::DelayTime::create(5.0s));
        whichLevel = p;
        engine::AudioEngine::playEffect("sparkleshort.mp3");
        engine::Size window = engine::Director::instance().windowSize();
        particleOnScreen({window.width / 2, window.height / 2});
        runAction(engine::Sequence::create({
            engine::DelayTime::create(0.8s),
            engine::CallFunc::create([this] { OpenSubLevel(); }),
        }));
        return;
    }
}

void LevelScreen::onTouchCancelled(engine::Touch*, engine::Event*) {
    touchPoint = touchPointBeforeTouch;
}

void LevelScreen::onKeyReleased() {
    if (engine::Node* popup = childByTag(kLanguagePopupTag)) {
        // The flag is cleared here because removing the popup this way bypasses its close button,
        // which would otherwise clear it.
        isMultiLanguagePopupOpen = false;
        engine::AudioEngine::stopAllEffects();
        removeChild(popup);
        return;
    }
    // NOTE: a card or the back button has already started a change of screen; a second,
    // competing one would cut the first short.
    if (isLeaving) return;
    leaveToTitle();
    fadeToTitle(1.5s);
}

void LevelScreen::FullAdCall() {
    demoClass::ShowFullScreenAd();
}

// The sound starts before the particle file is loaded, so a failed load leaves the sound without
// the sparkle.
void LevelScreen::particleOnScreen(engine::Point point) {
    engine::AudioEngine::playEffect("particleSound.mp3");
    DesignScale s = getDesignScale();
    engine::ParticleSystem* particle = engine::ParticleSystem::create("clean.plist");
    if (!particle) return;
    particle->setPosition(point);
    particle->setScale(s.POSX, s.POSY);
    addChild(particle, kParticleZ);
}

void LevelScreen::OpenSubLevel() {
    engine::log("Level No : %d", whichLevel);
    openLevelScene();
}
