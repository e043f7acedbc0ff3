/*
 * Builds the hair salon scene and runs the parts of it that move by themselves: the girl's moods
 * and blinks and the hint hand. init creates the sprites first, because the reset, the dryer pass,
 * the default hairdo and the shadow check that follow all work on them. Strands live in two fixed
 * arrays with a count each, and parallel arrays hold their styles and last rotations under the
 * same index. Two timers then drive the face and the hint.
 */
#include "hair_salon/HairSalon.h"

#include "activity/SettingPanel.h"
#include "engine/Actions.h"
#include "engine/Animation.h"
#include "engine/Director.h"
#include "engine/ParticleSystem.h"
#include "engine/Random.h"
#include "engine/Sprite.h"
#include "engine/SpriteBatch.h"
#include "engine/TextureCache.h"
#include "readers/HairSalonViewConfig.h"
#include "readers/gameConfigDressup2.h"
#include "readers/gameConfigMakeup.h"
#include "shell/GameGlobals.h"
#include "shell/ScreenFactory.h"

using namespace std::chrono_literals;

namespace {
// Children with a higher z are drawn later, so the drops and bubbles lie over the face but under
// the tool panel, and the shower head covers the shelf. The probe's negative z puts it beneath
// everything listed here.
constexpr int kFaceZ = 1;
constexpr int kDropBatchZ = 6002;
constexpr int kBubbleBatchZ = 6003;
constexpr int kPanelZ = 6009;
constexpr int kShadowZ = 6009;
constexpr int kToolZ = 6010;
constexpr int kHintZ = 6011;
constexpr int kArrowZ = 6012;
constexpr int kShowerHeadZ = 6013;
constexpr int kProbeZ = -1000;
// Where the set-up's dryer pass blows from, above the girl's head.
constexpr engine::Point kFirstBlowerPoint{283, 1003};

// A mood changes just these two images; the eyes have their own animation.
struct MoodImages {
    const char* eyebrow;
    const char* lips;
};
constexpr MoodImages kNormal{"HV_Eyebrow_Normal.png", "HV_Lips_Normal.png"};
constexpr MoodImages kHappy{"HV_Eyebrow_Happy.png", "HV_Lips_Happy.png"};
constexpr MoodImages kAngry{"HV_Eyebrow_Angry.png", "HV_Lips_Angry.png"};
// NOTE: the sad face borrows the angry lips; there is no sad mouth, and that is intended.
constexpr MoodImages kSad{"HV_Eyebrow_Sad.png", "HV_Lips_Angry.png"};

engine::Sprite* addSprite(engine::Node* parent, const char* file, int z, engine::Point at = {}) {
    return addScaledSprite(parent, file, at, z);
}
} // namespace

HairSalon::HairSalon() : ActivityScene(activitySceneFigures(1)) {}

bool HairSalon::init() {
    if (!Layer::init()) return false;
    engine::Size window = engine::Director::instance().windowSize();

    // The toolbar, the layer's own input off and setTouch in 3 s.
    settingHS = addToolbar();
    clearItemChoices(DressupIteamDefault, gameConfigDressup2::getTotalObjectOfMainPanel);
    clearItemChoices(MakeupIteamDefault, gameConfigMakeup::getTotalObjectOfMainPanel);

    toolPage = 1;
    nextBubbleTag = 5000;
    nextDropTag = 2000;
    loopSoundPending = true;
    // The strand arrays hold kMaxStrands entries, so a larger layout is cut here. Every loop over
    // strands trusts these counts to stay within the arrays and to cover only strands that exist.
    frontHairCount = std::min(HairSalonViewConfig::totalFrontHair(), kMaxStrands);
    backHairCount = std::min(HairSalonViewConfig::totalBackHair(), kMaxStrands);
    hintAllowed = true;

    background = addBackground("HV_Background.png", 1.1f);
    toolPanel = addSprite(this, "HV_Tool_Panel.png", kPanelZ, {window.width / 2, designPoint(0, 80).y});
    addFaceParts();

    dropBatch = engine::SpriteBatch::create("HV_sprywater.png", kBatchCapacity);
    addChild(dropBatch, kDropBatchZ);
    bubbleBatch = engine::SpriteBatch::create("HV_ShampooBubble.png", kBatchCapacity);
    addChild(bubbleBatch, kBubbleBatchZ);
    // Bubbles are placed at the finger in the batch's space, so they show 100 above it.
    if (isIphone5) bubbleBatch->setPosition(0, 100);

    // A square window counts as portrait.
    bool portrait = window.width <= window.height;
    nextButton = addSprite(this, "HV_Next_Button.png", kArrowZ,
                           designPoint(portrait ? 726 : 994, portrait ? 250 : 193));
    prevButton =
        addSprite(this, "HV_Prev_Button.png", kArrowZ, designPoint(portrait ? 50 : 30, portrait ? 250 : 199));
    // The shelf opens on page 1, which has no page before it.
    prevButton->setVisible(false);
    leaveOutOfSharePicture({nextButton, prevButton});

    addShelf();
    addEffects();
    addStrands();

    schedule([this](engine::Seconds) { Random_Animation(); }, 3.0s, "Random_Animation");
    // From here on the order matters. The dryer pass comes before SetDefaultHait, so the rotations
    // and lengths from the default table are the ones that last. Check_Shadow comes after
    // selectOnArrival because it hides the shadow of an item that is already wobbling.
    ResetAllFlag();
    BlowerMethod(designPoint(kFirstBlowerPoint.x, kFirstBlowerPoint.y));
    selectOnArrival(1);
    schedule([this](engine::Seconds) { ShowHint(); }, 6.0s, "ShowHint");
    // The direct call gives the first hint without waiting for the 6 s timer.
    ShowHint();
    SetDefaultHait();
    Check_Shadow();

    addLevelButton();
    if (isIphone5) squeezeForTallPhone(background);
    listenForInput(true);
    return true;
}

void HairSalon::addFaceParts() {
    DesignScale s = getDesignScale();
    // The key looks up the part's place in the layout. All parts share one z, so the order of the
    // calls below decides which part covers which.
    auto part = [this](const char* file, const char* key) {
        return addSprite(this, file, kFaceZ, HairSalonViewConfig::PositionOfObject(key));
    };
    characterEyeWhite = part("HV_Character_EyeWhitePart.png", "Character_EyeWhitePart");
    characterEyeLance1 = part("HV_Character_EyeLance.png", "Character_EyeLance1");
    characterEyeLance1->setScale(0.9f * s.POSX, 0.9f * s.POSY);
    characterEyeLance2 = part("HV_Character_EyeLance.png", "Character_EyeLance2");
    // The negative x scale mirrors the image, so one file serves both eyes.
    characterEyeLance2->setScale(-0.9f * s.POSX, 0.9f * s.POSY);
    characterBody = part("HV_Character_Body.png", "Character_Body");
    characterEyebrow = part(kNormal.eyebrow, "Character_EyeBrow");
    characterLips = part(kNormal.lips, "Character_Lips");
    characterEyelash = part("HV_Character_eyelash.png", "Character_EyeLash");
    characterEyeBlink = part("HV_Character_EyeAnimation2.png", "Character_EyeAnimation");
}

void HairSalon::addShelf() {
    DesignScale s = getDesignScale();
    // Shelf arrays are indexed from 1, so slot 0 stays null and loops must not start there.
    for (int i = 1; i <= kToolCount; ++i) {
        toolShadows[i] = addSprite(this, "HV_Panel_Tool_Shadow.png", kShadowZ);
        toolShadows[i]->setVisible(false);
    }
    // The tools share one z, so where they overlap the order of adding decides which is on top.
    // Every tool is created now, and those of later pages just stay hidden.
    for (int tool : toolAddOrder()) {
        toolSprites[tool] = addSprite(this, hairToolInfo(tool).panelImage, kToolZ);
        toolSprites[tool]->setVisible(hairToolInfo(tool).page == 1);
    }
    // The Shower hangs from its own hook for the whole scene.
    toolSprites[Shower]->setAnchorPoint({0.7f, 0.85f});

    hintHand = addSprite(this, "HV_HairSalonHand.png", kHintZ, designPoint(380, 387));
    hintHand->setScale(0.7f * s.POSX, 0.7f * s.POSY);
    hintHand->setRotation(20);
    hintHand->setVisible(false);

    for (int i = 1; i <= kBottleCount; ++i) {
        dyeShadows[i] = addSprite(this, "HV_Panel_Tool_Shadow.png", kShadowZ);
        dyeBottles[i] = addSprite(this, "HV_Color_Bottle_Part2.png", kToolZ);
        dyeCaps[i] = addSprite(this, "HV_Color_Bottle_Part1.png", kToolZ);
        for (engine::Sprite* sprite : {dyeBottles[i], dyeCaps[i]})
            sprite->setScale(0.75f * s.POSX, 0.75f * s.POSY);
        // The bottles do not belong to the opening page, so all three of their sprites start
        // hidden.
        for (engine::Sprite* sprite : {dyeShadows[i], dyeBottles[i], dyeCaps[i]})
            sprite->setVisible(false);
    }
    // Only the bottle part is tinted; the cap keeps the colours of its image.
    for (int i = 1; i <= kBottleCount; ++i)
        dyeBottles[i]->setColor(dyePalette(i));
}

void HairSalon::addEffects() {
    DesignScale s = getDesignScale();
    hitProbe = addSprite(this, "HV_Black_Dot.png", kProbeZ, designPoint(650, 100));
    shampooHand = addSprite(this, "HV_ShampooHand.png", kToolZ);
    towelOnFace = addSprite(this, "HV_Towel_On_Face.png", kToolZ);
    showerHead = addSprite(this, "HV_Panel_Shower.png", kShowerHeadZ);
    // The pivot is on the right edge, 30 percent up, so setting the position places that point of
    // the shower head.
    showerHead->setAnchorPoint({1.0f, 0.3f});

    showerParticle = engine::ParticleSystem::create("HSShower.plist");
    showerParticle->setScale(s.POSAVG);
    addChild(showerParticle, kArrowZ);
    dryerParticle = engine::ParticleSystem::create("drier.plist");
    addChild(dryerParticle, kToolZ);
    magicParticle = engine::ParticleSystem::create("magic.plist");
    addChild(magicParticle, kToolZ);
}

// Creates every strand straight and tinted. The table's lengths, turns and styles come later, in
// SetDefaultHait.
void HairSalon::addStrands() {
    // The anchor is laid on the root, and rotation and scale work about the anchor. Turning or
    // lengthening a strand later therefore leaves its root in place.
    auto make = [this](engine::Point root, engine::Point anchor, int z) {
        engine::Sprite* strand = engine::Sprite::create(strandImage(Straight));
        strand->setPosition(root);
        strand->setAnchorPoint(anchor);
        strand->setColor(kHairTint);
        DesignScale s = getDesignScale();
        strand->setScale(s.POSX, s.POSY);
        addChild(strand, z);
        return strand;
    };
    for (int i = 0; i < frontHairCount; ++i) {
        FrontHair[i] = make(HairSalonViewConfig::PositionOfFrontHair(i), kFrontHairAnchor, kFrontHairZ);
        // The recorded style has to match the image the strand shows, since SetDefaultHait picks
        // textures from these arrays.
        isFrontHairStraight[i] = Straight;
    }
    for (int i = 0; i < backHairCount; ++i) {
        BackHair[i] = make(HairSalonViewConfig::PositionOfBackHair(i), kBackHairAnchor, kBackHairZ);
        isBackHairStraight[i] = Straight;
    }
}

// The limit is the family's count, not the array's size: with 200 front strands, index 199 gives a
// strand, while 200 and -1 give null.
engine::Sprite* HairSalon::strandAt(HairFamily family, int i) const {
    bool front = family == HairFamily::Front;
    int count = front ? frontHairCount : backHairCount;
    if (i < 0 || i >= count) return nullptr;
    return front ? FrontHair[i] : BackHair[i];
}

// Works in three steps: shape the strands that have a table row, give each strand the image of its
// style, then record the rotations.
void HairSalon::SetDefaultHait() {
    DesignScale s = getDesignScale();
    // Rows past a short layout's counts have no strand to shape.
    auto shape = [&](auto& strands, auto& styles, int count, const DefaultHairRow* rows, int rowCount) {
        // The smaller number wins: with 5 rows and 3 strands, rows 3 and 4 are skipped. With more
        // strands than rows, the extra strands keep their current rotation, length and style.
        for (int i = 0; i < std::min(count, rowCount); ++i) {
            strands[i]->setRotation(rows[i].rotation);
            // This replaces the y scale from addStrands, so the design scale has to be multiplied
            // in again. A length of 1.5 with a POSY of 2 gives 3.
            strands[i]->setScaleY(rows[i].length * s.POSY);
            styles[i] = rows[i].style;
        }
    };
    shape(FrontHair, isFrontHairStraight, frontHairCount, defaultHairTable.front, kDefaultFrontRows);
    shape(BackHair, isBackHairStraight, backHairCount, defaultHairTable.back, kDefaultBackRows);
    auto dress = [](auto& strands, const auto& styles, int count) {
        // This runs over the full count, not just the rows. A style without an image leaves the
        // strand's texture as it is.
        for (int i = 0; i < count; ++i)
            if (const char* image = strandImage(styles[i])) strands[i]->setTexture(image);
    };
    dress(FrontHair, isFrontHairStraight, frontHairCount);
    dress(BackHair, isBackHairStraight, backHairCount);
    // Must follow the shaping, or the previous rotations would be those from before the hairdo.
    SetPreviousRotation();
}

// Copies the rotations as they are at this moment; a later turn of a strand does not update the
// copy.
void HairSalon::SetPreviousRotation() {
    for (int i = 0; i < frontHairCount; ++i)
        frontPrevRotation[i] = FrontHair[i]->rotation();
    for (int i = 0; i < backHairCount; ++i)
        backPrevRotation[i] = BackHair[i]->rotation();
}

// Works only from what the sprites show and run at the moment of the call, so it has to be called
// again after a page turn, a selection or a reset.
void HairSalon::Check_Shadow() {
    for (int i = 1; i <= kToolCount; ++i) {
        toolShadows[i]->setVisible(toolSprites[i]->isVisible());
        // A running action means the item is wobbling or moving, so a shadow left on the shelf
        // would no longer fit under it.
        if (toolSprites[i]->numberOfRunningActions() > 0) toolShadows[i]->setVisible(false);
    }
    for (int i = 1; i <= kBottleCount; ++i) {
        // The cap follows the same rule as the shadow: it goes as soon as its bottle has an action
        // running, and also when the bottle is hidden.
        bool shown = dyeBottles[i]->isVisible() && dyeBottles[i]->numberOfRunningActions() == 0;
        dyeShadows[i]->setVisible(shown);
        dyeCaps[i]->setVisible(shown);
    }
}

// --- Face ---------------------------------------------------------------------------

void HairSalon::Random_Animation() {
    // Each mood has one chance in ten, and the remaining seven go to the blink: a draw of 31 gives
    // 1, the angry face, while 27 gives 7, a blink.
    switch (engine::Random::arc4random() % 10) {
    case 0:
        Happy_Animation();
        break;
    case 1:
        Angry_Animation();
        break;
    case 2:
        Sad_Animation();
        break;
    default:
        EyeAnimation();
        break;
    }
}

// Shared by the three moods: sets both images at once and books the return to the normal face.
void HairSalon::showMood(const char* eyebrow, const char* lips) {
    characterEyebrow->setTexture(eyebrow);
    characterLips->setTexture(lips);
    // Drops a return still pending from an earlier mood, which would otherwise cut this one short.
    // It ends every action run on the layer itself, so other lasting actions should run on a child
    // instead.
    stopAllActions();
    runAction(engine::Sequence::create(
        {engine::DelayTime::create(1.0s), engine::CallFunc::create([this] { Normal_Animation(); })}));
}

void HairSalon::Happy_Animation() {
    showMood(kHappy.eyebrow, kHappy.lips);
}

void HairSalon::Angry_Animation() {
    showMood(kAngry.eyebrow, kAngry.lips);
}

void HairSalon::Sad_Animation() {
    showMood(kSad.eyebrow, kSad.lips);
}

// Restores the images only, so it does not cancel a pending return; a second call changes nothing.
void HairSalon::Normal_Animation() {
    characterEyebrow->setTexture(kNormal.eyebrow);
    characterLips->setTexture(kNormal.lips);
}

// Two animations run side by side on two sprites and rely on equal timing. The lash is hidden from
// 0.15 s to 0.30 s, just while the blink shows its middle frame.
void HairSalon::EyeAnimation() {
    characterEyelash->runAction(
        engine::Sequence::create({engine::DelayTime::create(0.15s), engine::Hide::create(),
                                  engine::DelayTime::create(0.15s), engine::Show::create()}));
    // Three frames of 0.15 s make 0.45 s. The last frame is the image the sprite was created with,
    // so the eye ends as it began.
    engine::Animation* blink =
        engine::Animation::create({"HV_Character_EyeAnimation2.png", "HV_Character_EyeAnimation1.png",
                                   "HV_Character_EyeAnimation2.png"},
                                  0.15s);
    characterEyeBlink->runAction(engine::Animate::create(blink));
}

// The flag is read only at the start, so clearing it stops later hints but not one already under
// way.
void HairSalon::ShowHint() {
    if (!hintAllowed) return;
    // The hand jumps to its start while still hidden, blinks there for 0.8 s, then glides for 1 s.
    // The run takes about 1.8 s, so it is over before the 6 s timer starts another.
    hintHand->runAction(engine::Sequence::create({
        engine::MoveTo::create(0.001s, designPoint(152, 499)),
        engine::Show::create(),
        engine::Blink::create(0.8s, 3),
        engine::CallFunc::create([this] { ParticleOnHint(); }),
        engine::MoveTo::create(1.0s, designPoint(639, 672)),
        engine::CallFunc::create([this] { ParticleOnHint(); }),
        engine::Hide::create(),
    }));
}

// Reads the hand's position when called, so the same method marks both the start and the end of
// the shown drag.
void HairSalon::ParticleOnHint() {
    DesignScale s = getDesignScale();
    engine::ParticleSystem* tap = engine::ParticleSystem::create("TapPartical.plist");
    // The burst sits above the hand's position by 50 design units: with a POSY of 1.2 that is 60.
    tap->setPosition(hintHand->position() + engine::Point(0, 50 * s.POSY));
    tap->setScale(s.POSX, s.POSY);
    // Nothing else keeps the tap particles; they go once they have faded.
    tap->setAutoRemoveOnFinish(true);
    addChild(tap, kHintZ);
}
