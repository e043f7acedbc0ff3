/*
 * Builds the makeup scene and keeps the girl's two eye balls matched to the choice in the eye-ball
 * category. init works bottom up: toolbar and background, then the character layer with its parts
 * and worn items, then the eyes, the category strip and the input. The pictures at creation come
 * from MakeupIteamDefault; afterwards the worn sprites in bigImages hold the current look, and
 * wornItemsChanged copies the eye-ball texture from there to the visible eyes.
 */
#include "wardrobe/MakeUpView.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "activity/SettingPanel.h"
#include "engine/Audio.h"
#include "engine/Layer.h"
#include "engine/Log.h"
#include "engine/MenuImageItem.h"
#include "engine/ParticleSystem.h"
#include "engine/Sprite.h"
#include "readers/gameConfigMakeup.h"
#include "shell/GameGlobals.h"
#include "shell/ScreenFactory.h"
#include "wardrobe/ItemSlots.h"
#include "wardrobe/WardrobeMotions.h"

using namespace std::chrono_literals;

namespace {
constexpr int kWornItemZ = 2;

// The picture of what the girl wears in category `slot`.
std::string wornPicture(int slot) {
    // File names count categories from 1 while slots count from 0: slot 1 with choice 4 gives
    // "MV_BigImage_2_Iteam_4.png".
    char name[64];
    std::snprintf(name, sizeof name, "MV_BigImage_%d_Iteam_%d.png", slot + 1, MakeupIteamDefault[slot]);
    return name;
}
} // namespace

// The strip takes the base class's column, which exists by then because bases are constructed
// before members.
MakeUpView::MakeUpView() : WardrobeScene(activitySceneFigures(3), kMakeupColumn), strip(this, column) {}

engine::Sprite* MakeUpView::addCharacterPart(const std::string& file, engine::Point at, int z) {
    // The part's own scale multiplies with that of characterLayer, so the layer must exist before
    // the first call and can squeeze the whole girl at once.
    DesignScale s = getDesignScale();
    engine::Sprite* part = engine::Sprite::create(file);
    part->setScale(s.POSX, s.POSY);
    part->setPosition(at);
    characterLayer->addChild(part, z);
    return part;
}

bool MakeUpView::init() {
    if (!Layer::init()) return false;

    settingMP = addToolbar();
    if (isIphone5 && settingMP) {
        settingMP->setPosition(5, 96);
        settingMP->setScaleY(myScaleY * 0.9f);
    }

    gameConfigMakeup::Initialize();
    // Has to come before the worn pictures are built, since wornPicture reads the hair choice that
    // this overwrites.
    carrySharedChoice(DressupIteamDefault, MakeupIteamDefault);

    background = addBackground("MV_Bg_Ipad.png");

    characterLayer = engine::Layer::create();
    addChild(characterLayer, 0);
    if (isIphone5) characterLayer->setScale(1.14f, 0.88f);

    // The parts up to the body share z 0, so they draw in the order they are added: the body goes
    // over the eye balls, and the worn items at z 2 over everything here.
    cloth = addCharacterPart("MV_CharacterCloth.png",
                             gameConfigMakeup::getCharacterObjectPosition("ClothPosition"));
    eyeBack = addCharacterPart("MV_character_eye_back.png",
                               gameConfigMakeup::getCharacterObjectPosition("EyeBackPosition"));
    engine::Sprite* leftEye =
        addCharacterPart(wornPicture(MakeupSlot::EyeBall),
                         gameConfigMakeup::getCharacterObjectPosition("LeftEyeBallPosition"));
    engine::Sprite* rightEye =
        addCharacterPart(wornPicture(MakeupSlot::EyeBall),
                         gameConfigMakeup::getCharacterObjectPosition("RightEyeBallPosition"));
    body = addCharacterPart("MV_Character.png",
                            gameConfigMakeup::getCharacterObjectPosition("CharacterPosition"));

    strip.mainPanelTotal = gameConfigMakeup::getTotalObjectOfMainPanel();
    strip.mainAtATimeVisible = gameConfigMakeup::getAtATimeVisibleObjectOfMainPanel();
    // Keeps c within the choice slots whatever total the table reports; a negative total gives no
    // worn items.
    int categories = std::clamp(strip.mainPanelTotal, 0, kItemChoiceSlots);
    for (int c = 0; c < categories; ++c) {
        bigImages[c] =
            addCharacterPart(wornPicture(c), gameConfigMakeup::getBigImagePositionOfSubPanel(c), kWornItemZ);
        bigImages[c]->setTag(kBigImageTagBase + c);
    }
    // The eye-ball category shows on the eye balls, never as a worn picture.
    if (bigImages[MakeupSlot::EyeBall]) bigImages[MakeupSlot::EyeBall]->setScale(0);

    eyes.attach(this, leftEye, rightEye, kMakeupEyes);
    eyes.startGlances();

    CreateMainPanel();
    // Needs the arrows, so it follows CreateMainPanel.
    leaveOutOfSharePicture({strip.mainPrevItem, strip.mainNextItem});
    engine::AudioEngine::stopAllEffects();

    if (isIphone5) background->setPositionY(background->position().y + float(I5_Height));
    wornItemsChanged();
    praise.attach(this);
    addLevelButton();
    startCompletionCheck();
    if (!strip.mainButtons.empty()) {
        engine::MenuImageItem* first = strip.mainButtons.front();
        // Clears whatever the button is running so that the wobble doesn't mix with it.
        first->stopAllActions();
        first->runAction(wobble());
    }
    listenForInput(true);
    return true;
}

engine::Node* MakeUpView::sparkleParent() {
    // Sparkles placed here share the worn items' coordinates and the layer's squeeze.
    return characterLayer;
}

void MakeUpView::wornItemsChanged() {
    engine::Sprite* eyeBall = bigImages[MakeupSlot::EyeBall];
    if (!eyeBall) return;
    std::string file = eyeBall->textureFile();
    if (eyes.leftEye) eyes.leftEye->setTexture(file);
    if (eyes.rightEye) eyes.rightEye->setTexture(file);
}

void MakeUpView::celebrate() {
    if (settingMP) settingMP->nextbtnzoominzoomout();
}

void MakeUpView::layoutForSharePicture(bool forPicture) {
    // NOTE: after the picture the layer takes the tall layout's scale whatever it held
    // before; every device counts as a tall phone, so that is the scale it had.
    if (characterLayer) characterLayer->setScale(forPicture ? 1.0f : 1.14f, forPicture ? 1.0f : 0.88f);
}
