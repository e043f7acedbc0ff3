/*
 * Builds the title screen and runs it from timers, touches, key releases and menu callbacks. init
 * places the sprites, starts their entrance animations, schedules two one-shot timers and builds
 * the sound and share panel. After that a finished touch is matched against the sprites' boxes in
 * onTouchEnded, while panel buttons arrive through ActionOnSettingPanel. Both routes change sound
 * through the same two flip helpers, which keep the global switches and the engine volumes in
 * step. The title ignores taps while titleBusy is set, and touches and panel buttons do nothing
 * while the language popup flag is up. Play ends the visit: it cancels the timers, then fades to
 * level select.
 */
#include "title/MainScreen.h"

#include "bridge/demoClass.h"
#include "engine/Actions.h"
#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Menu.h"
#include "engine/MenuImageItem.h"
#include "engine/ParticleSystem.h"
#include "engine/RenderTexture.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/StoredSettings.h"
#include "engine/TextureCache.h"
#include "engine/Touch.h"
#include "language/LanguageSelection.h"
#include "readers/gameConfigDressup2.h"
#include "readers/gameConfigMakeup.h"
#include "shell/GameGlobals.h"
#include "shell/ScreenFactory.h"
#include "shell/ScreenInput.h"
#include "shell/ScreenMotions.h"
#include "shell/ScreenWays.h"
#include "skeleton/SkeletonNode.h"
#include "title/SkeletonCache.h"

using namespace std::chrono_literals;

namespace {

constexpr const char* kClickSound = "Other button.mp3";
constexpr const char* kTitleVocal = "BRIMWELL .mp3";
constexpr const char* kTitleMusic = "main screen.mp3";
constexpr const char* kPlaySound = "particleSound.mp3";
constexpr const char* kPlayParticle = "clean.plist";
constexpr const char* kEnglishTitle = "English.png";

constexpr const char* kEffectsOnImage = "MainScreen_SoundOn.png";
constexpr const char* kEffectsOffImage = "MainScreen_SoundOff.png";
constexpr const char* kMusicOnImage = "vocal-on.png";
constexpr const char* kMusicOffImage = "vocal-off.png";
constexpr const char* kPanelMusicOn = "Setting_3_1.png";
constexpr const char* kPanelMusicOff = "Setting_3_2.png";
constexpr const char* kPanelEffectsOn = "Setting_4_1.png";
constexpr const char* kPanelEffectsOff = "Setting_4_2.png";

// Names for the one-shot timers, so that each can be cancelled alone: tapPlay drops the first two,
// and closePanel drops the third.
constexpr const char* kTouchEnableKey = "MainScreen.TouchEnable";
constexpr const char* kHomePopUpKey = "MainScreen.HomePopUP";
constexpr const char* kEnabledPanelKey = "MainScreen.EnabledPanel";

// Length of the entrance slide before screen scaling: the title starts this far above its place
// and the character this far to the left of its own.
constexpr float kDropDistance = 1000;
// Multiplies only the background's vertical scale, and only while shareScreen draws its picture.
constexpr float kShareBackgroundStretch = 1.3f;
// The background, title, character, buttons and hidden switches are added at 0, so the layers at
// 50 are drawn above them.
constexpr int kParticleZ = 50;
constexpr int kPanelZ = 50;
constexpr int kLanguagePopupZ = 50;

// Searches the language table in order and takes the first match. An ID that is not in the table
// gets the English title, so the caller always has an image name to load.
const char* titleImageFor(int languageID) {
    for (const TitleLanguage& language : kTitleLanguages)
        if (language.languageID == languageID) return language.titleImage;
    return kEnglishTitle;
}

// Flips a sound switch with its volume; answers whether it is now on.
bool flipEffects() {
    // Only 1 counts as on: 1 becomes 0, and any other value becomes 1.
    effects = effects == 1 ? 0 : 1;
    engine::AudioEngine::setEffectsVolume(effects == 1 ? 1.0f : 0.0f);
    return effects == 1;
}

// Switching music off only sets its volume to 0 and leaves the track running, so switching it on
// again needs no restart.
bool flipMusic() {
    music = music == 1 ? 0 : 1;
    engine::AudioEngine::setBackgroundMusicVolume(music == 1 ? 1.0f : 0.0f);
    return music == 1;
}

} // namespace

MainScreen* MainScreen::create() {
    return createScreen<MainScreen>();
}

engine::Scene* MainScreen::scene() {
    return sceneWithScreen<MainScreen>();
}

// Nothing is created or scheduled when the base layer fails. The sound globals must already hold
// their values here, because the switches, the volumes and the panel images are all set from them.
bool MainScreen::init() {
    if (!Layer::init()) return false;
    engine::Size window = engine::Director::instance().windowSize();
    float W = window.width;
    float H = window.height;
    DesignScale s = getDesignScale();
    ScalePair m = screenScale();

    scheduleOnce([this](engine::Seconds) { TouchEnable(); }, 2.0s, kTouchEnableKey);
    scheduleOnce([this](engine::Seconds) { HomePopUP(); }, 1.0s, kHomePopUpKey);

    // Every visit to the title starts the makeup and dress-up scenes afresh.
    clearItemChoices(DressupIteamDefault, &gameConfigDressup2::getTotalObjectOfMainPanel);
    clearItemChoices(MakeupIteamDefault, &gameConfigMakeup::getTotalObjectOfMainPanel);

    background = engine::Sprite::create("MainScreen_Bg.png");
    background->setPosition(W / 2, H / 2);
    background->setScale(s.POSX, s.POSY);
    addChild(background, 0);

    titleSprite = engine::Sprite::create(titleImageFor(LanguageID));
    engine::Point titlePlace(W / 2, H - 250 * s.POSY);
    // The title starts above its resting place and the move brings it down in 0.6 s. With a scale
    // of 1 it starts 1000 units too high.
    titleSprite->setPosition(titlePlace.x, titlePlace.y + kDropDistance * s.POSX);
    titleSprite->setScale(m.x, m.y);
    addChild(titleSprite, 0);
    titleSprite->runAction(engine::EaseBackOut::create(engine::MoveTo::create(0.6s, titlePlace)));
    startTitleWobble();

    // The first visit in a process reads the files; later ones find the data under the atlas name.
    // The load scale stays 1 and the size on screen is set on the node, because cached data keeps
    // the scale it was first loaded with. The result is never null, so it is used unchecked.
    skeleton::SkeletonNode* character = createCachedSkeleton("Character.json", "Character.atlas", 1);
    character->setAnimation(1, "Idle", true);
    character->setScale(m.x, m.y);
    engine::Point characterPlace(100, -240 * s.POSY + float(I5_Height));
    // With a scale of 1 the character slides from x = -900 to x = 100 at an unchanged height.
    character->setPosition(characterPlace.x - kDropDistance * s.POSY, characterPlace.y);
    addChild(character, 0);
    character->runAction(engine::EaseBackOut::create(engine::MoveTo::create(0.6s, characterPlace)));

    playButton = engine::Sprite::create("MainScreen_Play.png");
    playButton->setPosition(W / 2 + 15, H / 2 - 120);
    playButton->setScale(m.x, m.y);
    addChild(playButton, 0);
    playButton->runAction(delayedPulse(0.5s, ScalePair{1, 1}, m));

    languageButton = engine::Sprite::create("MainScreen_Multilanguage.png");
    languageButton->setPosition(230, 80);
    languageButton->setScale(m.x, m.y);
    addChild(languageButton, 0);
    languageButton->runAction(delayedPulse(1.1s, ScalePair{1, 1}, m));

    effectsSwitch = engine::Sprite::create(kEffectsOnImage);
    effectsSwitch->setPosition(80 * s.POSX, 80 * s.POSY);
    effectsSwitch->setScale(0);
    addChild(effectsSwitch, 0);
    // The switch outlives the screen, so each new sprite and the effects volume are brought into
    // line with it.
    if (effects == 1) {
        engine::AudioEngine::setEffectsVolume(1.0f);
        effectsSwitch->setTexture(kEffectsOnImage);
    } else {
        engine::AudioEngine::setEffectsVolume(0.0f);
        effectsSwitch->setTexture(kEffectsOffImage);
    }

    musicSwitch = engine::Sprite::create(kMusicOnImage);
    musicSwitch->setPosition(W - 80 * s.POSX, 80 * s.POSY);
    musicSwitch->setScale(0);
    addChild(musicSwitch, 0);
    if (music == 1) {
        musicSwitch->setTexture(kMusicOnImage);
        engine::AudioEngine::stopBackgroundMusic();
        engine::AudioEngine::playBackgroundMusic(kTitleMusic, true);
    } else {
        // Music off is a muted volume: the title music plays all the same.
        engine::AudioEngine::playBackgroundMusic(kTitleMusic, true);
        // Only the volume is lowered, so flipMusic can make the title music heard later by raising
        // it.
        engine::AudioEngine::setBackgroundMusicVolume(0.0f);
        musicSwitch->setTexture(kMusicOffImage);
    }

    // Keeps title taps out until the first bounce has finished. A tap during the drop would
    // otherwise reach bounceTitle, whose stopAllActions would leave the title hanging partway.
    titleBusy = true;
    create_SettingPanel();

    // NOTE: not listenForKeyRelease: this screen's key handler takes the key and the event.
    keyboardListener = engine::KeyListener::create();
    keyboardListener->onKeyReleased = [this](engine::KeyCode code, engine::Event* event) {
        onKeyReleased(code, event);
    };
    listenWithScreenPriority(keyboardListener, this);
    listenForTouches(this);
    return true;
}

void MainScreen::startTitleWobble() {
    titleSprite->runAction(idleWobble(screenScale()));
}

// Stopping all actions ends the idle wobble before the bounce changes the scale, and setIsTitleTap
// starts it again. It would also end the entrance drop, so this must not run in the first 0.6 s;
// the timer at 2.0 s and the titleBusy check see to that.
void MainScreen::bounceTitle() {
    ScalePair m = screenScale();
    titleSprite->stopAllActions();
    // The steps last 0.2 + 0.2 + 1.8 = 2.2 s. Started by the 2.0 s timer, the first bounce
    // therefore frees the title 4.2 s after creation.
    titleSprite->runAction(engine::Sequence::create({
        scaleTo(0.2s, m.times(0.9f)),
        scaleTo(0.2s, m),
        scaleTo(1.8s, m), // a pause before the title listens again
        engine::CallFunc::create([this] { setIsTitleTap(); }),
    }));
}

void MainScreen::Open_LevelScreen() {
    fadeToLevelSelect(1.5s);
}

void MainScreen::TouchEnable() {
    // Restarts the track from its beginning so that it sets off together with the spoken title.
    // The volume is left alone, so muted music stays muted.
    engine::AudioEngine::stopBackgroundMusic();
    engine::AudioEngine::playBackgroundMusic(kTitleMusic, true);
    engine::AudioEngine::playEffect(kTitleVocal);
    bounceTitle();
}

// Shows nothing itself. The stored flag is written once and flushed at once; later visits, also
// after a relaunch, find it set and return.
void MainScreen::HomePopUP() {
    engine::StoredSettings& settings = engine::StoredSettings::shared();
    if (settings.getBool("IsFirstPopUp", false)) return;
    settings.setBool("IsFirstPopUp", true);
    settings.flush();
}

void MainScreen::setIsTitleTap() {
    titleBusy = false;
    startTitleWobble();
}

// --- Touch and keys ----------------------------------------------------------------------

bool MainScreen::onTouchBegan(engine::Touch* touch, engine::Event*) {
    // The old point is saved before it is overwritten, since onTouchCancelled has nothing else to
    // restore from.
    touchPointBeforeTouch = touchPoint;
    touchPoint = convertToNodeSpace(touch->location());
    return true;
}

void MainScreen::onTouchMoved(engine::Touch* touch, engine::Event*) {
    touchPoint = convertToNodeSpace(touch->location());
}

// Taps are decided where the finger lifts, not where it landed: sliding onto a button and letting
// go there counts as a tap on it. The point is converted to this screen's space because the
// children's bounding boxes are given in that space.
void MainScreen::onTouchEnded(engine::Touch* touch, engine::Event*) {
    touchPoint = convertToNodeSpace(touch->location());
    if (isMultiLanguagePopupOpen) return;
    // Every test runs; none ends the handler.
    if (playButton->boundingBox().containsPoint(touchPoint) && playButton->opacity() == 255) tapPlay();
    // NOTE: at scale 0 a switch's box is the single point it stands on; that is the only
    // place it answers until it has been used (intended: a hidden switch).
    if (effectsSwitch->boundingBox().containsPoint(touchPoint)) tapHiddenSwitch(effectsSwitch, true);
    if (musicSwitch->boundingBox().containsPoint(touchPoint)) tapHiddenSwitch(musicSwitch, false);
    if (languageButton->boundingBox().containsPoint(touchPoint)) openLanguagePopup();
    if (titleSprite->boundingBox().containsPoint(touchPoint) && !titleBusy) tapTitle();
    engine::log("Touch Point : x = %f, y = %f", double(touchPoint.x), double(touchPoint.y));
}

void MainScreen::onTouchCancelled(engine::Touch*, engine::Event*) {
    touchPoint = touchPointBeforeTouch;
}

// Runs at most once per screen, because the opacity drops from 255 to 254 and onTouchEnded demands
// exactly 255. The change is too small to see.
void MainScreen::tapPlay() {
    ScalePair m = screenScale();
    // Leaving: no more input, and the pending TouchEnable and HomePopUP never run.
    pause();
    unschedule(kTouchEnableKey);
    unschedule(kHomePopUpKey);
    playButton->setOpacity(254);
    engine::AudioEngine::playEffect(kPlaySound);
    // The particle effect is decoration: if it cannot be created, the screen change goes ahead
    // without it.
    if (engine::ParticleSystem* particle = engine::ParticleSystem::create(kPlayParticle)) {
        particle->setPosition(playButton->position());
        particle->setScale(m.x, m.y);
        addChild(particle, kParticleZ);
    }
    // Ends the idle pulse and restores the full scale, so the press starts from a known size
    // whatever point the pulse had reached.
    playButton->stopAllActions();
    playButton->setScale(m.x, m.y);
    // The level screen opens after 0.15 + 0.15 = 0.3 s, when the press animation is over. The
    // sequence runs on the button, not on this screen, which was paused above.
    playButton->runAction(engine::Sequence::create({
        scaleTo(0.15s, m.times(0.9f)),
        scaleTo(0.15s, m),
        engine::CallFunc::create([this] { Open_LevelScreen(); }),
    }));
}

// The first use gives the switch its real scale, so its box grows from a single point to the whole
// image and later taps anywhere on the image count. The flip helper's answer picks the new image,
// so image and volume agree.
void MainScreen::tapHiddenSwitch(engine::Sprite* hiddenSwitch, bool effectsSwitchTapped) {
    ScalePair m = screenScale();
    engine::AudioEngine::playEffect(kClickSound);
    hiddenSwitch->stopAllActions();
    hiddenSwitch->setScale(m.x, m.y);
    hiddenSwitch->runAction(bounce(0.15s, m));
    if (effectsSwitchTapped)
        hiddenSwitch->setTexture(flipEffects() ? kEffectsOnImage : kEffectsOffImage);
    else
        hiddenSwitch->setTexture(flipMusic() ? kMusicOnImage : kMusicOffImage);
}

void MainScreen::openLanguagePopup() {
    ScalePair m = screenScale();
    engine::AudioEngine::playEffect(kClickSound);
    languageButton->stopAllActions();
    languageButton->setScale(m.x, m.y);
    languageButton->runAction(bounce(0.15s, m));
    LanguageSelection* popup = LanguageSelection::create();
    // Without a popup the tap ends with just the click and the button's bounce.
    if (!popup) return;
    // onKeyReleased finds the popup by this tag to remove it.
    popup->setTag(kLanguagePopupTag);
    popup->setScale(m.x, m.y);
    addChild(popup, kLanguagePopupZ);
}

// titleBusy is raised before the bounce so that further taps are ignored for its 2.2 s;
// setIsTitleTap lowers it at the end.
void MainScreen::tapTitle() {
    engine::AudioEngine::playEffect(kTitleVocal);
    titleBusy = true;
    bounceTitle();
}

// The key code is not looked at: while the popup is open, any released key closes it. The flag is
// cleared along with the removal, because touches and the panel stay blocked for as long as it is
// set.
void MainScreen::onKeyReleased(engine::KeyCode, engine::Event*) {
    if (isMultiLanguagePopupOpen) {
        engine::log("Multi");
        isMultiLanguagePopupOpen = false;
        removeChildByTag(kLanguagePopupTag, true);
        return;
    }
    // Leaving the app from the title screen is the host's business.
    demoClass::getInstance();
}

// --- The panel ---------------------------------------------------------------------------

engine::Point MainScreen::panelHome() const {
    DesignScale s = getDesignScale();
    return {70 * s.POSX, 700 * s.POSY};
}

void MainScreen::create_SettingPanel() {
    DesignScale s = getDesignScale();
    // The files and tags run parallel to panelButtons: index 0 is the toggle, and 1 to 3 are
    // music, effects and share. Loops over the sliding buttons start at 1 for this reason, so a
    // new order must be carried through everywhere.
    const char* files[] = {"Setting_1_1.png", kPanelMusicOn, kPanelEffectsOn, "Setting_5_1.png"};
    const int tags[] = {kToggleTag, kMusicTag, kEffectsTag, kShareTag};
    for (std::size_t i = 0; i < panelButtons.size(); ++i) {
        engine::MenuImageItem* item = engine::MenuImageItem::create(
            files[i], files[i], [this](engine::MenuImageItem* tapped) { ActionOnSettingPanel(tapped); });
        item->setTag(tags[i]);
        item->setScale(s.POSX, 0.8f * s.POSY);
        item->setPosition(panelHome());
        panelButtons[i] = item;
    }
    // The toggle goes last so that it is drawn, and hit, above the buttons folded under it.
    panelMenu = engine::Menu::create({panelButtons[1], panelButtons[2], panelButtons[3], panelButtons[0]});
    addChild(panelMenu, kPanelZ);
    panelMenu->setPosition(0, 270 * s.POSY);

    // The items were created with their "on" images; these lines correct them to the current
    // switches, for both the normal and the pressed look.
    const char* musicImage = music == 1 ? kPanelMusicOn : kPanelMusicOff;
    panelButtons[1]->setNormalImage(musicImage);
    panelButtons[1]->setSelectedImage(musicImage);
    const char* effectsImage = effects == 1 ? kPanelEffectsOn : kPanelEffectsOff;
    panelButtons[2]->setNormalImage(effectsImage);
    panelButtons[2]->setSelectedImage(effectsImage);

    // The panel starts folded, so the three buttons under the toggle must not answer yet.
    DisabledPanel();
    isPanelOpen = 0;
}

// Starts at index 1, as DisabledPanel does, to leave the toggle out: it has to work at all times
// to open and close the panel.
void MainScreen::EnabledPanel() {
    for (std::size_t i = 1; i < panelButtons.size(); ++i)
        panelButtons[i]->setEnabled(true);
}

void MainScreen::DisabledPanel() {
    for (std::size_t i = 1; i < panelButtons.size(); ++i)
        panelButtons[i]->setEnabled(false);
}

void MainScreen::HideSettingPanel() {
    for (engine::MenuImageItem* button : panelButtons)
        button->setVisible(false);
}

// Visibility and enabling are separate: buttons shown again here stay disabled if DisabledPanel
// was called before.
void MainScreen::ShowSettingPanel() {
    for (engine::MenuImageItem* button : panelButtons)
        button->setVisible(true);
}

// Keeping the id of the last click lets quick taps cut it off instead of piling up sounds.
void MainScreen::playPanelClick() {
    engine::AudioEngine::stopEffect(lastClickSoundId);
    lastClickSoundId = engine::AudioEngine::playEffect(kClickSound);
}

// One callback serves all four items and tells them apart by tag; an unknown tag does nothing.
void MainScreen::ActionOnSettingPanel(engine::MenuImageItem* item) {
    if (isMultiLanguagePopupOpen) return;
    switch (item->tag()) {
    case kToggleTag:
        if (isPanelOpen == 0)
            openPanel();
        else
            closePanel();
        break;
    case kMusicTag:
        playPanelClick();
        item->setNormalImage(flipMusic() ? kPanelMusicOn : kPanelMusicOff);
        break;
    case kEffectsTag: {
        playPanelClick();
        bool on = flipEffects();
        // Kept for the host app; nothing in the game reads it.
        engine::StoredSettings& settings = engine::StoredSettings::shared();
        settings.setInt("sound_UI", on ? 1 : 0);
        settings.flush();
        item->setNormalImage(on ? kPanelEffectsOn : kPanelEffectsOff);
        break;
    }
    case kShareTag:
        shareScreen();
        break;
    default:
        break;
    }
}

// Slides the three buttons out to the right of the toggle. They stay disabled for the 1.0 s the
// slide takes, so a moving button cannot be tapped.
void MainScreen::openPanel() {
    DesignScale s = getDesignScale();
    playPanelClick();
    isPanelOpen = 1;
    DisabledPanel();
    // Clears any timer left under this key, so the buttons are enabled by the one started now and
    // not by an earlier one.
    unschedule(kEnabledPanelKey);
    scheduleOnce([this](engine::Seconds) { EnabledPanel(); }, 1.0s, kEnabledPanelKey);
    engine::Point toggle = panelButtons[0]->position();
    for (std::size_t i = 1; i < panelButtons.size(); ++i) {
        engine::MenuImageItem* button = panelButtons[i];
        button->stopAllActions();
        // The scale is reset before the box is measured, because the box width includes the scale.
        button->setScale(s.POSX, 0.8f * s.POSY);
        float width = button->boundingBox().size.width;
        // For a button 100 wide the step is 115, so the three targets lie 115, 230 and 345 to the
        // right of the toggle.
        engine::Point target(toggle.x + (width + 15) * float(i), toggle.y);
        button->runAction(engine::EaseBackOut::create(engine::MoveTo::create(1.0s, target)));
    }
}

void MainScreen::closePanel() {
    DesignScale s = getDesignScale();
    // Closing within a second of opening would otherwise let the pending timer enable the buttons
    // while they fold away.
    unschedule(kEnabledPanelKey);
    playPanelClick();
    isPanelOpen = 0;
    for (std::size_t i = 1; i < panelButtons.size(); ++i) {
        engine::MenuImageItem* button = panelButtons[i];
        // A slide outwards may still be running; it is stopped so that it does not compete with
        // the move home.
        button->stopAllActions();
        button->setScale(s.POSX, 0.8f * s.POSY);
        button->setEnabled(false);
        button->runAction(engine::MoveTo::create(1.0s, panelHome()));
    }
}

// Rearranges the screen for the picture, draws it into a texture, saves it and puts everything
// back before the share sheet opens. The screen is restored whether or not the capture worked.
void MainScreen::shareScreen() {
    engine::Size window = engine::Director::instance().windowSize();
    DesignScale s = getDesignScale();
    DisabledPanel();
    // Uses the same key as openPanel, so closing the panel within these 2 s cancels it and the
    // folded buttons stay disabled.
    scheduleOnce([this](engine::Seconds) { EnabledPanel(); }, 2.0s, kEnabledPanelKey);
    engine::AudioEngine::playEffect(kClickSound);
    engine::Director::instance().textureCache().removeAllTextures();

    engine::RefPtr<engine::RenderTexture> picture =
        engine::RenderTexture::create(int(window.width), int(window.height));
    // What is hidden or stretched here must be so before the visit below, which draws the nodes as
    // they are at that moment.
    languageButton->setVisible(false);
    playButton->setVisible(false);
    background->setScaleY(kShareBackgroundStretch * s.POSY);
    HideSettingPanel();
    bool saved = false;
    // If no render texture could be made, saved stays false and the code goes straight on to
    // restoring the screen.
    if (picture) {
        picture->setPosition(window.width / 2, window.height / 2);
        // Drawing between begin and end goes into the texture. The parent is visited when there is
        // one, so whatever else it holds gets into the picture too.
        picture->begin();
        (parent() ? parent() : this)->visit();
        picture->end();
        // The file is complete when this returns, so the host can only ever share this picture.
        saved = picture->saveToFile(demoClass::kSavedPicture, false);
    }
    if (saved) engine::log("Image Captured Successfully");
    ShowSettingPanel();
    // Returns to the vertical scale init gave the background; a change there has to be repeated
    // here.
    background->setScaleY(s.POSY);
    playButton->setVisible(true);
    languageButton->setVisible(true);
    // NOTE: when the picture could not be written, whatever an earlier share left under that
    // name would be shared instead; better to share nothing.
    if (saved)
        demoClass::Open_Share_Sheet();
    else
        engine::log("The screen could not be captured; nothing is shared");
}
