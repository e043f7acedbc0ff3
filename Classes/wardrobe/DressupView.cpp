/*
 * Builds the dress-up screen, reacts to its own buttons and turns the finished look into a shared
 * picture. init stacks the girl from back to front, adds the category bar and opens the first
 * column, after which the item column handles the picks. Touches on done, home and share come
 * through touchBeganOnControls. The opacity of home and share serves as a busy flag, which
 * takesTouches reads. Controls leave the final look by being parked far off screen, not by being
 * removed, so their pointers stay usable.
 */
#include "wardrobe/DressupView.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "activity/SettingPanel.h"
#include "bridge/demoClass.h"
#include "engine/Actions.h"
#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Menu.h"
#include "engine/MenuImageItem.h"
#include "engine/ParticleSystem.h"
#include "engine/RenderTexture.h"
#include "engine/Sprite.h"
#include "engine/TextureCache.h"
#include "readers/gameConfigDressup2.h"
#include "shell/GameGlobals.h"
#include "shell/ScreenFactory.h"
#include "shell/ScreenWays.h"
#include "wardrobe/ItemSlots.h"
#include "wardrobe/WardrobeMotions.h"

using namespace std::chrono_literals;

namespace {
constexpr int kButtonZ = 500;
constexpr int kTopZ = 10000;
constexpr const char* kClick = "Other button.mp3";
constexpr std::uint8_t kReady = 255;
// One step below full opacity: the eye hardly sees a difference, but takesTouches compares with
// 255 and holds touches back.
constexpr std::uint8_t kBusy = 254;
const engine::Point kParked{100000, 100000};
// The worn items' drawing order, categories 0 to 6; equal z draw in the order given.
constexpr int kWornItemZ[] = {3, 1, 2, 1, 4, 1, 2};
// The tall layout's extra picture height beyond the window.
constexpr int kTallExtra = 88;

// Fills one or two numbers into a file name. A pattern with a single %d is fine, because
// printf-style functions ignore surplus arguments. Names are cut at 95 characters.
std::string numbered(const char* pattern, int first, int second = 0) {
    char name[96];
    std::snprintf(name, sizeof name, pattern, first, second);
    return name;
}
// The picture of the makeup the girl brought from the makeup scene in category `slot`.
std::string makeupWorn(const char* pattern, int slot) {
    return numbered(pattern, MakeupIteamDefault[slot]);
}
} // namespace

DressupView::DressupView() : WardrobeScene(activitySceneFigures(4), kDressupColumn) {}

// Parts with equal z draw in the order they are added, so the order of the addPart calls in init
// is the layering of the girl.
engine::Sprite* DressupView::addPart(const std::string& file, engine::Point at, int z) {
    DesignScale s = getDesignScale();
    engine::Sprite* part = engine::Sprite::create(file);
    part->setScale(s.POSX, s.POSY);
    part->setPosition(at);
    addChild(part, z);
    return part;
}

bool DressupView::init() {
    if (!Layer::init()) return false;
    engine::Size window = engine::Director::instance().windowSize();
    DesignScale s = getDesignScale();

    settingDP = addToolbar();
    gameConfigDressup2::Initialize();
    column.isPanelAvailable = true;
    // Comes before any item picture is created, because the worn items further down take their
    // numbers from DressupIteamDefault.
    carrySharedChoice(MakeupIteamDefault, DressupIteamDefault);
    background = addBackground("Dressup_Background.png");
    scheduleOnce([this](engine::Seconds) { instruction_Sound(); }, 0.7s, "instruction_Sound");

    auto at = [](const char* name) { return gameConfigDressup2::getCharacterObjectPosition(name); };
    // The eye whites and eye balls are added before the body at the same z, so the body picture
    // covers their edges when the eye balls move.
    leftEyeBack = addPart("DV_EyeBackLeft.png", at("LeftEyeBackPosition"));
    rightEyeBack = addPart("DV_EyeBackRight.png", at("RightEyeBackPosition"));
    engine::Sprite* rightEye =
        addPart(makeupWorn("DV_EyeBall_%d.png", MakeupSlot::EyeBall), at("RightEyeBallPosition"));
    engine::Sprite* leftEye =
        addPart(makeupWorn("DV_EyeBall_%d.png", MakeupSlot::EyeBall), at("LeftEyeBallPosition"));
    body = addPart("DV_Character_Body.png", at("CharacterPosition"));
    engine::Sprite* shadow = engine::Sprite::create("character_shadow.png");
    // The position is in the body's own space, since the shadow is its child: the middle of the
    // unscaled width, 100 above the bottom.
    shadow->setPosition(body->contentSize().width / 2, 100);
    body->addChild(shadow, -1);

    eyeShadow = addPart(makeupWorn("DV_EyeShadow_%d.png", MakeupSlot::EyeShadow), at("EyeShadowPosition"));
    eyeShadow->setScaleX(1.1f * s.POSX);
    eyeLashes = addPart(makeupWorn("DV_EyeLash_%d.png", MakeupSlot::EyeLash), at("EyeLashesPosition"));
    lips = addPart(makeupWorn("DV_Lip_%d.png", MakeupSlot::Lips), at("LipsPosition"));
    blush = addPart(makeupWorn("DV_EyeBlush_%d.png", MakeupSlot::Blush), at("BlushPosition"));
    earring = addPart(makeupWorn("DV_Earring_%d.png", MakeupSlot::Earring), {377, 774}, 4);

    // mainButtons and mainMenus hold kItemChoiceSlots entries, so the configured total is cut to
    // that before it is used as an index limit.
    mainPanelTotal = std::clamp(gameConfigDressup2::getTotalObjectOfMainPanel(), 0, kItemChoiceSlots);
    for (int c = 0; c < mainPanelTotal; ++c) {
        // Categories count from 1 in the file names, while the item number is used as stored:
        // category 0 with choice 3 loads DV_BigImage_1_Iteam_3.png.
        bigImages[c] = addPart(numbered("DV_BigImage_%d_Iteam_%d.png", c + 1, DressupIteamDefault[c]),
                               gameConfigDressup2::getBigImagePositionOfSubPanel(c));
        std::string file = numbered("Dressup_Button%d.png", c + 1);
        mainButtons[c] = engine::MenuImageItem::create(
            file, file, [this](engine::MenuImageItem* button) { MainPanelAction(button); });
        mainButtons[c]->setTag(c);
        mainButtons[c]->setScale(s.POSAVG);
        mainMenus[c] = engine::Menu::create({mainButtons[c]});
        addChild(mainMenus[c], kButtonZ);
        mainMenus[c]->setPosition(gameConfigDressup2::getButtonPositionOfSubPanel(c));
    }
    // Waits until the whole bar exists, because opening a category leads to categoryOpening, which
    // touches mainPanelTotal buttons. The array starts out null, so an empty bar opens nothing.
    if (mainButtons[0]) CreateSubPanel(mainButtons[0]->tag());
    // Only categories with an entry in the table get a new z. For example, category 4 with z 4
    // draws over category 0 with z 3.
    for (int c = 0; c < std::min(mainPanelTotal, int(std::size(kWornItemZ))); ++c)
        bigImages[c]->setLocalZOrder(kWornItemZ[c]);

    // The eyes must already stand in their places, as attach records their current positions as
    // the rest positions.
    eyes.attach(this, leftEye, rightEye, kDressupEyes);
    eyes.startGlances();
    addLevelButton();
    praise.attach(this);

    doneSprite = addPart("done.png", {window.width - 60 * s.POSX, topButtonsY()}, kTopZ);
    homeSprite = addPart("Setting_2_1.png", kParked, kTopZ);
    shareSprite = addPart("Setting_5_1.png", kParked, kTopZ);

    // The whole layer is squeezed to 0.8 of its height. The background is stretched by 1.25 in
    // return, and 0.8 x 1.25 = 1 keeps it at its full height.
    if (isIphone5) {
        engine::log("I5");
        setScaleY(0.8f);
        background->setScaleY(1.25f);
        if (settingDP) settingDP->setPositionY(100);
    }
    startCompletionCheck();
    listenForInput(true);
    return true;
}

float DressupView::topButtonsY() const {
    DesignScale s = getDesignScale();
    double height = engine::Director::instance().windowSize().height;
    return float(height - 60.0 * double(s.POSY) + 1.3 * double(I5_Height));
}

// Stopping a wobble halfway leaves the button tilted or out of scale, so scale and rotation are
// put back by hand before the chosen button starts its own.
void DressupView::categoryOpening(int c) {
    float posavg = getDesignScale().POSAVG;
    for (int b = 0; b < mainPanelTotal; ++b) {
        mainButtons[b]->stopAllActions();
        mainButtons[b]->setScale(posavg);
        mainButtons[b]->setRotation(0);
    }
    if (c >= 0 && c < mainPanelTotal) mainButtons[c]->runAction(wobble());
}

void DressupView::instruction_Sound() {
    engine::AudioEngine::playEffect(kInstruction);
}

void DressupView::MainPanelAction(engine::MenuImageItem* button) {
    if (isSettingWork) return;
    engine::log("Tag : %d", button->tag());
    CreateSubPanel(button->tag());
    engine::AudioEngine::playEffect(ItemColumn::kTapSound);
}

void DressupView::celebrate() {
    // NOTE: in the final look the pulse runs on the parked done button; intended.
    doneSprite->runAction(pulse(getDesignScale().POSAVG, 0.5f));
}

// Collected afresh on each call, because the column replaces its nodes whenever a category opens
// and contributes none while it is closed.
std::vector<engine::Node*> DressupView::shareControls() const {
    std::vector<engine::Node*> controls = column.controls();
    controls.push_back(doneSprite);
    if (settingDP) controls.push_back(settingDP);
    for (int c = 0; c < mainPanelTotal; ++c)
        controls.push_back(mainMenus[c]);
    return controls;
}

void DressupView::hideOnShare() {
    for (engine::Node* control : shareControls())
        control->setVisible(false);
}

void DressupView::showOnShare() {
    for (engine::Node* control : shareControls())
        control->setVisible(true);
}

void DressupView::showFinalLook() {
    DesignScale s = getDesignScale();
    float width = engine::Director::instance().windowSize().width;
    float y = topButtonsY();
    engine::AudioEngine::playEffect(kClick);
    for (engine::Sprite* button : {homeSprite, shareSprite})
        button->setPosition(kParked);
    homeSprite->runAction(engine::Sequence::create(
        {engine::DelayTime::create(0.5s), engine::Place::create({width - 160 * s.POSX, y})}));
    // Share lands exactly where the done button stood, with home 100 x POSX to its left.
    shareSprite->runAction(engine::Sequence::create(
        {engine::DelayTime::create(0.5s), engine::Place::create({width - 60 * s.POSX, y})}));
    if (levelButton) levelButton->setPosition(kParked);
    // The done button is in this list too, so once parked it can no longer be hit and the final
    // look is not started twice.
    for (engine::Node* control : shareControls())
        control->setPosition(kParked);
}

bool DressupView::takesTouches() const {
    return WardrobeScene::takesTouches() && homeSprite->opacity() == kReady &&
           shareSprite->opacity() == kReady;
}

void DressupView::sharePicture() {
    setKeypadEnabled(false);
    engine::AudioEngine::playEffect(kClick);
    // takesTouches checks both buttons, so this holds back home as well as share for 2.5 s, until
    // the fade of zero length sets 255 again.
    shareSprite->setOpacity(kBusy);
    shareSprite->runAction(
        engine::Sequence::create({engine::DelayTime::create(2.5s), engine::FadeTo::create(0s, kReady)}));

    engine::Director& director = engine::Director::instance();
    director.textureCache().removeAllTextures();
    engine::Size window = director.windowSize();
    int width = int(window.width);
    int height = int(window.height);
    // The extra goes to the longer side: a window of 640 x 960 gives a picture of 640 x 1048. A
    // square window gets none.
    if (isIphone5 && window.width > window.height) width += kTallExtra;
    if (isIphone5 && window.height > window.width) height += kTallExtra;
    bool saved = false;
    engine::RefPtr<engine::RenderTexture> picture(engine::RenderTexture::create(width, height));
    if (picture) {
        picture->setPosition(window.width / 2, window.height / 2);
        float squeezeX = scaleX();
        float squeezeY = scaleY();
        // Without this the squeeze set in init would end up in the picture. The old scale is kept
        // above and put back once drawing is done.
        setScale(1.0f, 1.0f);
        homeSprite->setVisible(false);
        shareSprite->setVisible(false);
        picture->begin();
        visit();
        picture->end();
        homeSprite->setVisible(true);
        shareSprite->setVisible(true);
        setScale(squeezeX, squeezeY);
        // The pixels are already in the texture, so the scene can be restored before the file is
        // written.
        saved = picture->saveToFile(demoClass::kSavedPicture, true);
    }
    scheduleOnce([this](engine::Seconds) { setTouch(); }, 2.0s, "setTouch");
    // Whatever an earlier share left under that name would be shared instead; better nothing.
    if (saved)
        demoClass::Open_Share_Sheet();
    else
        engine::log("The picture could not be saved; nothing is shared");
}

bool DressupView::touchBeganOnControls() {
    // The same touch cannot go on to press share: showFinalLook leaves home and share parked for
    // another 0.5 s, so the tests below miss them.
    if (doneSprite->boundingBox().containsPoint(touchPoint)) showFinalLook();
    if (homeSprite->boundingBox().containsPoint(touchPoint) && takesTouches()) {
        // With a toolbar, leaving needs its consent through beginLeaving; without one it goes
        // ahead. The busy opacity then keeps a second touch from starting another fade.
        if (!settingDP || settingDP->beginLeaving()) {
            engine::AudioEngine::playEffect(kClick);
            homeSprite->setOpacity(kBusy);
            fadeToLevelSelect(1.5s);
        }
    }
    if (shareSprite->boundingBox().containsPoint(touchPoint) && takesTouches()) {
        sharePicture();
        return true;
    }
    return false;
}
