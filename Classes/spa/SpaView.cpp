/*
 * Builds the spa scene and keeps the state its treatment steps share: the layered face, six tool
 * pages, the picture of the face, the check points and the step flags. The tables below fill
 * SpaView's members through member pointers, and gatherToolParts then files those sprites in
 * arrays indexed by tool, from which motionOf makes a mover for any tool. visitData redraws the
 * face picture from the separate sprites whenever their state has to show in it. Steps report
 * through stepDone, which a scheduled watcher reads until all fourteen are set.
 */
#include "spa/SpaView.h"

#include "activity/SettingPanel.h"
#include "engine/Actions.h"
#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/Layer.h"
#include "engine/Log.h"
#include "engine/MenuImageItem.h"
#include "engine/ParticleSystem.h"
#include "engine/RenderTexture.h"
#include "engine/Sprite.h"
#include "readers/gameConfigDressup2.h"
#include "readers/gameConfigMakeup.h"
#include "shell/GameGlobals.h"
#include "shell/ScreenFactory.h"
#include "spa/EraserStamp.h"

using namespace std::chrono_literals;

namespace {
constexpr int kArrowZ = 10;
constexpr const char* kWatcherKey = "method_zoom_in_zoom_out";

// Far-off places (raw) that hide a node without touching its visibility.
constexpr engine::Point kParkedParticle{5855565.0f, 155558.0f};
constexpr engine::Point kParkedEraser{100000.0f, 100000.0f};

// Gives null when the particle file cannot be loaded. The members filled from it may therefore be
// null, which SpaToolMotion accepts for a companion.
engine::ParticleSystem* addParkedParticle(engine::Node* parent, const char* file, int z, bool scaled) {
    engine::ParticleSystem* particle = engine::ParticleSystem::create(file);
    if (!particle) return nullptr;
    if (scaled) {
        DesignScale s = getDesignScale();
        particle->setScale(s.POSX, s.POSY);
    }
    particle->setPosition(kParkedParticle);
    parent->addChild(particle, z);
    return particle;
}

// The face's layers, in the order they are added (and so drawn among equal z).
struct FaceLayer {
    // Names the SpaView member that receives the sprite, so that one loop can create and store
    // every row.
    engine::Sprite* SpaView::*member;
    const char* file;
    const char* layoutName; // null: `at` is a design point
    engine::Point at;
    int z;
    bool hidden;
};
// Order matters among rows of equal z: the eye parts come before characterBody, so the body is
// drawn over them. The lashes and closed eyes have a higher z and stay above the body and the
// dirt.
const FaceLayer kFaceLayers[] = {
    {&SpaView::eyeBack, "SV_Eye_Back.png", nullptr, {388.05f, 569.92f}, spa_z::face, false},
    {&SpaView::leftEye, "SV_left_eye.png", nullptr, {309.17f, 568.84f}, spa_z::face, false},
    {&SpaView::rightEye, "SV_right_eye.png", nullptr, {465.86f, 568.84f}, spa_z::face, false},
    {&SpaView::characterBody, "Character_Body.png", "CharacterBody", {}, spa_z::face, false},
    {&SpaView::towel, "SV_towel.png", nullptr, {394, 687.71f}, spa_z::towel, false},
    {&SpaView::faceArea, "SV_DummyFace.png", nullptr, {384, 600}, spa_z::face, true},
    {&SpaView::eyeLashes, "Spa_Character_eyelash.png", "CharacterEyesLash", {}, spa_z::aboveFace, false},
    {&SpaView::closedEyes,
     "Character_EyeAnimation.png",
     "CharacterEyesAnimation",
     {},
     spa_z::aboveFace,
     false},
};
// The loop over this table takes each place from layoutName and does not look at `at`, so a row
// here must have a name. The three masks start hidden and come last, above the dirt.
const FaceLayer kDirtLayers[] = {
    {&SpaView::bubbleDirt, "SV_Bubble_DirtyMask.png", "Bubble_FaceMask", {}, spa_z::face, false},
    {&SpaView::snowDirt, "SV_Snow_DirtyMask.png", "Bubble_FaceMask", {}, spa_z::face, false},
    {&SpaView::dotDirt, "SV_Mask_DotDirt.png", "DirtyMask_DotDirt", {}, spa_z::face, false},
    {&SpaView::noseDirt, "SV_Mask_Nose.png", "DirtyMask_Nose", {}, spa_z::face, false},
    {&SpaView::eyeDirt, "SV_Mask_EyeDirt.png", "DirtyMask_EyeDirt", {}, spa_z::face, false},
    {&SpaView::bubbleMask, "SV_Mask_Bubble.png", "Bubble_FaceMask", {}, spa_z::face, true},
    {&SpaView::creamMask, "SV_Mask_CreamSnow.png", "Snow_FaceMask", {}, spa_z::face, true},
    {&SpaView::sprayMask, "SV_Mask_Spray.png", "Spray_FaceMask", {}, spa_z::face, true},
};

// The placed items: slots over the eyes, the dragged slices and pads, the probe, the strip.
struct PlacedItem {
    engine::Sprite* SpaView::*member;
    const char* file;
    engine::Point at; // design units, or raw when parked
    bool parked;
    bool hidden;
    int z;
};
// The slots start in place but hidden, while the slices and pads start visible but parked far off,
// so taking one needs only a new position. tipProbe is both parked and hidden.
const PlacedItem kPlacedItems[] = {
    {&SpaView::cucumberSlotLeft,
     "SV_Panel_SnowMaskCucumberUse.png",
     {250, 499.03f},
     false,
     true,
     spa_z::cucumberSlot},
    {&SpaView::cucumberSlotRight,
     "SV_Panel_SnowMaskCucumberUse.png",
     {500, 499.03f},
     false,
     true,
     spa_z::cucumberSlot},
    {&SpaView::cucumberSliceLeft,
     "SV_Panel_SnowMaskCucumberUse.png",
     {30564652.0f, 561},
     true,
     false,
     spa_z::floating},
    {&SpaView::cucumberSliceRight,
     "SV_Panel_SnowMaskCucumberUse.png",
     {32161502.0f, 561},
     true,
     false,
     spa_z::floating},
    {&SpaView::eyePadSlotLeft,
     "SV_Panel_EyeMarkRemover_L_Use.png",
     {281.29f, 471.15f},
     false,
     true,
     spa_z::aboveFace},
    {&SpaView::eyePadSlotRight,
     "SV_Panel_EyeMarkRemover_R_Use.png",
     {483.9f, 473.1f},
     false,
     true,
     spa_z::aboveFace},
    {&SpaView::eyePadLeft,
     "SV_Panel_EyeMarkRemover_L_Use.png",
     {30564652.0f, 561},
     true,
     false,
     spa_z::floating},
    {&SpaView::eyePadRight,
     "SV_Panel_EyeMarkRemover_R_Use.png",
     {32161502.0f, 561},
     true,
     false,
     spa_z::floating},
    {&SpaView::tipProbe, "Strock_1.png", {456585.0f, 561}, true, true, spa_z::aboveFace},
};

// The tool pages' sprites, page by page in the order they are added: a tool's panel sprite,
// its stand or bottle, or a plate (the cucumbers' and the eye pads').
enum class PagePlace { Panel, Stand, Plate };
struct PageSprite {
    int tool;
    PagePlace place;
    const char* file;
    engine::Point at;
    int z;
    engine::Point anchor;
    float scaleX; // times POSX
    float scaleY; // times POSY
    float rotation;
};
constexpr engine::Point kCentre{0.5f, 0.5f};
// Position and rotation refer to this point of the shower picture, 82% across and 35% up, instead
// of its middle.
constexpr engine::Point kShowerAnchor{0.82f, 0.35f};
constexpr int kTool = page_z::tool;
constexpr PagePlace kPanel = PagePlace::Panel;
constexpr PagePlace kStand = PagePlace::Stand;
constexpr PagePlace kPlate = PagePlace::Plate;
// The page is not given here but looked up from the tool's shelf row. Each of the sixteen tools
// needs one Panel row, since panelSprites is filled from nothing else. Stands and plates come
// before the panel sprites that share their z, so the tools lie on top of them. A plate serves two
// tools and is filed under the left one.
const PageSprite kPageSprites[] = {
    {BubbleBrush, kStand, "SV_Panel_BubbleStand.png", {194, 88}, kTool, kCentre, 1, 1, 0},
    {BubbleBrush, kPanel, "SV_Panel_BubbleBrush.png", {261, 121}, kTool, kCentre, 1, 1, 0},
    {BubbleShower, kPanel, "SV_Panel_Shower.png", {604, 131}, page_z::shower, kShowerAnchor, 1, 1, 0},
    {SnowMaskBrush, kStand, "SV_Panel_SnowMaskStand.png", {181.44f, 100}, kTool, kCentre, 1, 1, 0},
    {SnowMaskBrush, kPanel, "SV_Panel_SnowMaskBrush.png", {252, 127}, kTool, kCentre, 1, 1, 0},
    {CucumberLeft, kPlate, "SV_Panel_SnowMaskCucumberPlate.png", {439, 82}, kTool, kCentre, 1, 1, 0},
    {CucumberLeft, kPanel, "SV_Panel_SnowMaskCucumber.png", {400, 86}, kTool, kCentre, 1, 1, 0},
    {CucumberRight, kPanel, "SV_Panel_SnowMaskCucumber.png", {482, 86}, kTool, kCentre, 1, 1, 0},
    {SnowMaskShower, kPanel, "SV_Panel_Shower.png", {635, 131}, page_z::shower, kShowerAnchor, 1, 1, 0},
    {PimpleRemover, kPanel, "SV_Panel_PimpleRemover.png", {225, 85}, kTool, kCentre, -1, 1, 0},
    {PimpleSmoother, kStand, "SV_PimpleSmootherBottle.png", {600, 148}, kTool, kCentre, 0, 0, 0},
    {PimpleSmoother, kPanel, "SV_PimpleSmoother.png", {525, 80}, kTool, kCentre, 1, 1, 0},
    {EyeMarkRemoverLeft, kPlate, "SV_Panel_SnowMaskCucumberPlate.png", {212, 77}, kTool, kCentre, 1, 1, 0},
    {EyeMarkRemoverLeft, kPanel, "SV_Panel_EyeMarkRemover_L.png", {180, 90}, kTool, kCentre, 1, 1, 0},
    {EyeMarkRemoverRight, kPanel, "SV_Panel_EyeMarkRemover_R.png", {235, 69}, kTool, kCentre, 1, 1, 0},
    {EyebrowRemover, kPanel, "SV_Panel_EyebrowRemover.png", {550, 81}, kTool, kCentre, 1, 1, 0},
    {NoseMaskRemover, kPanel, "SV_Panel_NoseMaskRemover.png", {180, 80}, kTool, kCentre, 1, 1, 0},
    {Steamer, kPanel, "SV_Panel_Steamer.png", {384, 170}, kTool, kCentre, 1, 1, 0},
    {Spray, kPanel, "SV_Panel_Spray.png", {602, 150}, kTool, kCentre, 1, 1, 0},
    {GlowBrush, kStand, "SV_Panel_GlowBottle.png", {290, 140}, kTool, kCentre, 1, 1, 0},
    {GlowBrush, kPanel, "SV_Panel_GlowBrush.png", {180, 85}, kTool, kCentre, 1, 1, 0},
    {ShinerBrush, kStand, "SV_Panel_ShinerBottle.png", {528, 78}, kTool, kCentre, 1, 1, 0},
    {ShinerBrush, kPanel, "SV_Panel_ShinerBrush.png", {580, 113}, kTool, kCentre, 1, 1, -24},
};
} // namespace

SpaView::SpaView() : ActivityScene(activitySceneFigures(2)) {}

// Defined here, where EraserStamp.h is included, because destroying the stamp that m_stamp owns
// needs the complete type.
SpaView::~SpaView() = default;

bool SpaView::init() {
    if (!Layer::init()) return false;

    settingSpa = addToolbar();

    clearItemChoices(DressupIteamDefault, &gameConfigDressup2::getTotalObjectOfMainPanel);
    clearItemChoices(MakeupIteamDefault, &gameConfigMakeup::getTotalObjectOfMainPanel);

    // Has to precede buildFace, which takes its positions and its pimple and hair counts from this
    // configuration.
    SpaViewConfig::Initialize();
    // The loops below and every treatment count with the figures of this load.
    pimpleCount = SpaViewConfig::totalPimple();
    eyebrowHairCount = SpaViewConfig::totalEyebrowhair();

    // Must agree with the page CreatePanelView leaves visible, which is page 1; activeToolIsOnPage
    // compares a tool's page with this number.
    Next_Tag = 1;
    buildFace();
    buildPlacedItems();

    bottomPanel = addScaledSprite(this, "SV_BottomPanel.png", designPoint(384, 80), spa_z::aboveFace);
    nextButton = addScaledSprite(this, "Button_Next1.png", designPoint(718, 100), kArrowZ);
    prevButton = addScaledSprite(this, "Button_Prev.png", designPoint(50, 100), kArrowZ);
    prevButton->setVisible(false);
    leaveOutOfSharePicture({nextButton, prevButton});

    CreatePanelView();
    // Only copies pointers, so it must follow buildFace, buildPlacedItems and CreatePanelView; run
    // earlier, it would file sprites that do not exist yet.
    gatherToolParts();
    Arrange_Hidden_Points();
    touchLogCounter = 1;

    addLevelButton();
    if (isIphone5) squeezeForTallPhone(background);

    visitData();
    schedule([this](engine::Seconds) { method_zoom_in_zoom_out(); }, engine::Seconds(0), kWatcherKey);
    // Stamps a long fling left over are drawn frame by frame.
    schedule([this](engine::Seconds) { m_stamp->newFrame(); }, engine::Seconds(0), "eraser backlog");
    listenForInput(true);
    return true;
}

void SpaView::buildFace() {
    engine::Size window = engine::Director::instance().windowSize();
    DesignScale s = getDesignScale();

    background = addBackground("SV_Background.png");
    for (const FaceLayer& layer : kFaceLayers) {
        // A layout name wins over the row's own point. Configured positions are used as they are
        // returned, while the row's point is in design units and goes through designPoint.
        engine::Point at = layer.layoutName ? SpaViewConfig::PositionOfObject(layer.layoutName)
                                            : designPoint(layer.at.x, layer.at.y);
        engine::Sprite* sprite = addScaledSprite(this, layer.file, at, layer.z);
        sprite->setVisible(!layer.hidden);
        this->*layer.member = sprite;
    }
    // Narrows the hidden face rectangle to 0.7 of its width. faceContactSound tests points against
    // its bounding box, so this figure decides how far to the side a contact still sounds.
    faceArea->setScale(0.7f * s.POSX, s.POSY);
    setEyeBlink();

    for (const FaceLayer& layer : kDirtLayers) {
        engine::Sprite* sprite =
            addScaledSprite(this, layer.file, SpaViewConfig::PositionOfObject(layer.layoutName), layer.z);
        sprite->setVisible(!layer.hidden);
        this->*layer.member = sprite;
    }
    sprayParticle = addParkedParticle(this, "SV_SprayParticle.plist", spa_z::particles, true);

    // Pimples are numbered from 1, so index 0 stays unused and the arrays need room for count + 1
    // entries. Mark and head share one place; the head is added second and so covers the mark.
    for (int i = 1; i <= pimpleCount; ++i) {
        engine::Point at = SpaViewConfig::PositionOfPimple(i);
        pimpleMarks[std::size_t(i)] = addScaledSprite(this, "SV_Pimple1.png", at, spa_z::face);
        pimpleHeads[std::size_t(i)] = addScaledSprite(this, "SV_Pimple2.png", at, spa_z::face);
    }
    engine::log("total Eye brow hair : %d ", eyebrowHairCount);
    for (int i = 1; i <= eyebrowHairCount; ++i) {
        char file[32];
        // Both brows use the same five pictures: hair 3 and hair 8 both load SV_eyebrow3.png. The
        // mapping holds for up to ten hairs; an eleventh would ask for picture 6.
        std::snprintf(file, sizeof file, "SV_eyebrow%d.png", i <= 5 ? i : i - 5);
        engine::Sprite* hair = addScaledSprite(this, file, SpaViewConfig::PositionOfEyebrow(i), spa_z::face);
        // The first half of the hairs is mirrored for the opposite brow: with ten hairs, 1 to 5
        // are flipped and 6 to 10 are not.
        if (i <= eyebrowHairCount / 2) hair->setScaleX(-s.POSX);
        eyebrowHairs[std::size_t(i)] = hair;
    }

    // Added after the masks at the same z, so the picture covers them. It is as large as the
    // window and centred in it, so a sprite drawn into it lands where it stands in the layer.
    faceSnapshotTexture = engine::RenderTexture::create(int(window.width), int(window.height));
    faceSnapshotTexture->setPosition(window.width / 2, window.height / 2);
    addChild(faceSnapshotTexture, spa_z::face);
    layerTexture = engine::RenderTexture::create(768, 1024);
    layerTexture->setPosition(384, 512);
    addChild(layerTexture, spa_z::face);

    eraserBrush = engine::Sprite::create("Strock_1.png");
    eraserBrush->setPosition(kParkedEraser);
    eraserBrush->setOpacity(255);
    eraserBrush->setScale(0.75f * s.POSAVG);
    addChild(eraserBrush, spa_z::eraser);

    // Must exist before the two calls that follow, since Clear_Texture and visitData both go
    // through m_stamp.
    m_stamp = std::make_unique<EraserStamp>(eraserBrush);
    Clear_Texture();
    eraserBrush->setBlendFunc(engine::BlendFunc::erase());
    visitData();
}

void SpaView::buildPlacedItems() {
    DesignScale s = getDesignScale();
    for (const PlacedItem& item : kPlacedItems) {
        engine::Point at = item.parked ? item.at : designPoint(item.at.x, item.at.y);
        engine::Sprite* sprite = addScaledSprite(this, item.file, at, item.z);
        sprite->setVisible(!item.hidden);
        this->*item.member = sprite;
    }
    // Shrinks the probe to a tenth of the design scale, and its bounding box with it, so that it
    // touches small things one at a time rather than a whole patch.
    tipProbe->setScale(0.1f * s.POSX, 0.1f * s.POSY);

    // Takes its place from noseDirt, so buildFace must have run. Opacity 0 keeps it unseen while
    // it still counts as visible and has a bounding box.
    noseStripTarget = addScaledSprite(this, "SV_StaticNoseMask.png", noseDirt->position(), spa_z::aboveFace);
    noseStripTarget->setOpacity(0);
    noseStrip =
        addScaledSprite(this, "SV_Panel_NoseMaskRemover_Use.png", {34454590.0f, 491}, spa_z::floating);

    steamParticle = addParkedParticle(this, "zhenglianqi_android.plist", spa_z::towel, false);
    glowParticle = addParkedParticle(this, "fenshua_android.plist", spa_z::towel, false);
    shineParticle = addParkedParticle(this, "fendi_android.plist", spa_z::towel, false);
}

void SpaView::CreatePanelView() {
    DesignScale s = getDesignScale();
    for (int page = 1; page <= kSpaPageCount; ++page) {
        engine::Layer* layer = engine::Layer::create();
        layer->setVisible(false);
        addChild(layer, spa_z::pages);
        toolPages[std::size_t(page)] = layer;
    }
    // All page layers share one z and lie on top of each other, so just one of them should be
    // visible at a time.
    toolPages[1]->setVisible(true);

    for (const PageSprite& entry : kPageSprites) {
        engine::Sprite* sprite = engine::Sprite::create(entry.file);
        sprite->setAnchorPoint(entry.anchor);
        sprite->setPosition(designPoint(entry.at.x, entry.at.y));
        // A negative factor mirrors the picture, as for the pimple remover's -1; a factor of 0
        // leaves nothing to see.
        sprite->setScale(entry.scaleX * s.POSX, entry.scaleY * s.POSY);
        sprite->setRotation(entry.rotation);
        toolPages[std::size_t(spaToolInfo(entry.tool).page)]->addChild(sprite, entry.z);
        auto slot = std::size_t(entry.tool);
        // Panel sprites and stands are filed by tool number. A plate goes to cucumberPlate for
        // CucumberLeft and to eyePadPlate for any other tool, so a third plate would need a branch
        // of its own.
        if (entry.place == PagePlace::Panel)
            panelSprites[slot] = sprite;
        else if (entry.place == PagePlace::Stand)
            standSprites[slot] = sprite;
        else
            (entry.tool == CucumberLeft ? cucumberPlate : eyePadPlate) = sprite;
    }
    // The water belongs to its page layer, so it disappears with the page, and its z of 8 keeps it
    // behind the shower head at 9.
    bubbleShowerWater = addParkedParticle(toolPages[1], "Z_waterShowerHead.plist", page_z::water, true);
    snowMaskShowerWater = addParkedParticle(toolPages[2], "Z_waterShowerHead.plist", page_z::water, true);
}

// Puts the eyes in their open state: lashes shown, closed lids hidden, and actions on both stopped
// so that none can change this afterwards. It starts no action itself.
void SpaView::setEyeBlink() {
    closedEyes->stopAllActions();
    closedEyes->setVisible(false);
    eyeLashes->stopAllActions();
    eyeLashes->setVisible(true);
}

// The counterpart of setEyeBlink: the closed lids stay shown and the lashes hidden until that
// method is called.
void SpaView::stopEyeBlink() {
    closedEyes->setVisible(true);
    eyeLashes->setVisible(false);
    closedEyes->stopAllActions();
    eyeLashes->stopAllActions();
}

// Gives null for a number that isSpaTool rejects, so the result must be tested before use.
engine::Sprite* SpaView::panelSpriteOf(int tool) const {
    return isSpaTool(tool) ? panelSprites[std::size_t(tool)] : nullptr;
}

// A tool normally drags its own panel sprite. The cucumbers, eye pads and nose strip are the
// exceptions, where a separate item travels and the panel sprite stays on the page. Tools without
// a companion or mask must have null in those arrays, because the users of the arrays test for
// that.
void SpaView::gatherToolParts() {
    for (int tool = 1; tool <= kSpaToolCount; ++tool)
        m_dragged[std::size_t(tool)] = panelSprites[std::size_t(tool)];
    m_dragged[CucumberLeft] = cucumberSliceLeft;
    m_dragged[CucumberRight] = cucumberSliceRight;
    m_dragged[EyeMarkRemoverLeft] = eyePadLeft;
    m_dragged[EyeMarkRemoverRight] = eyePadRight;
    m_dragged[NoseMaskRemover] = noseStrip;

    m_companions[BubbleShower] = bubbleShowerWater;
    m_companions[SnowMaskShower] = snowMaskShowerWater;
    m_companions[PimpleRemover] = tipProbe;
    m_companions[PimpleSmoother] = tipProbe;
    m_companions[EyebrowRemover] = tipProbe;
    m_companions[Steamer] = steamParticle;
    m_companions[Spray] = sprayParticle;
    m_companions[GlowBrush] = glowParticle;
    m_companions[ShinerBrush] = shineParticle;

    // A brush and its shower share one mask: the brush brings it out and the shower rinses it
    // away.
    m_masks[BubbleBrush] = bubbleMask;
    m_masks[BubbleShower] = bubbleMask;
    m_masks[SnowMaskBrush] = creamMask;
    m_masks[SnowMaskShower] = creamMask;
    m_masks[Spray] = sprayMask;
}

// The mover is made afresh for each use and holds a reference to the row, so `info` must outlive
// it.
SpaToolMotion SpaView::motionOf(const SpaToolInfo& info) const {
    auto tool = std::size_t(info.tool);
    return SpaToolMotion(info, panelSprites[tool], m_dragged[tool], m_companions[tool]);
}

// A tool can still be active after the page has changed; comparing its page with Next_Tag keeps it
// from acting on the wrong page.
bool SpaView::activeToolIsOnPage() const {
    return isSpaTool(Which_Tool_To_Move) && spaToolInfo(Which_Tool_To_Move).page == Next_Tag;
}

// --- The face picture ---------------------------------------------------------------------

void SpaView::visitData() {
    // The brushes and the spray work over their mask; the showers froze theirs already.
    if (isSpaTool(Which_Tool_To_Move)) {
        // The mask lies beneath the face picture, so showing it changes nothing on screen until
        // strokes erase the picture above it and uncover it there. Rinsing tools are left out
        // because showing their mask again would bring back what they are removing.
        engine::Sprite* mask = m_masks[std::size_t(Which_Tool_To_Move)];
        if (mask && !strokesRinseLayer(spaToolInfo(Which_Tool_To_Move))) mask->setVisible(true);
    }

    // NOTE: each sprite is drawn with its own transform alone, so neither the tall layout's
    // squeeze of this layer nor the ad band's squeeze of the scene reaches the picture; the
    // scene (which may not be running yet, or may be on its way out) is not asked.
    m_stamp->forget(faceSnapshotTexture);
    faceSnapshotTexture->beginWithClear(0, 0, 0, 0);
    // Inside the picture this list decides what covers what, not the z-orders: the towel, for one,
    // comes before the dirt here although its z is higher. The three masks, the lashes and the
    // closed lids are left out and appear only as live sprites.
    for (engine::Sprite* sprite :
         {background, characterBody, towel, eyeBack, leftEye, rightEye, bubbleDirt, snowDirt, dotDirt})
        sprite->visit();
    // On page 5 ResetAllTools lifts the nose dirt above the picture, where it shows as a live
    // sprite. Drawing it here as well would leave a copy behind once the live one is gone.
    if (noseDirt->localZOrder() == spa_z::face) noseDirt->visit();
    eyeDirt->visit();
    for (int i = 1; i <= pimpleCount; ++i) {
        pimpleMarks[std::size_t(i)]->visit();
        pimpleHeads[std::size_t(i)]->visit();
    }
    for (int i = 1; i <= eyebrowHairCount; ++i)
        eyebrowHairs[std::size_t(i)]->visit();
    faceSnapshotTexture->end();
    engine::flushRenderer();
}

// Each redraw or clear of a texture in these methods first has m_stamp forget that texture; a new
// one should do the same, or stamps meant for the old content could reach the new.
void SpaView::Clear_Texture() {
    m_stamp->forget(faceSnapshotTexture);
    faceSnapshotTexture->clear(0, 0, 0, 0);
}

void SpaView::clearLayerTexture() {
    m_stamp->forget(layerTexture);
    layerTexture->clear(0, 0, 0, 0);
}

void SpaView::clearBothTextures() {
    clearLayerTexture();
    Clear_Texture();
}

void SpaView::Mask_Done() {
    // The finishing work is done only for an eraser tool that belongs to the open page. Any other
    // tool is simply dropped by the reset at the end, without a flight home.
    if (activeToolIsOnPage() && isEraser(spaToolInfo(Which_Tool_To_Move))) {
        const SpaToolInfo& info = spaToolInfo(Which_Tool_To_Move);
        // Covers the mask's area with a regular grid, so gaps between the player's strokes do not
        // remain. With the figures in SpaTables.h the stamps run from 191 to 191 + 29 * 15 = 626
        // across and from 301 to 736 upwards, 900 in all.
        m_stamp->eraseMaskGrid(faceSnapshotTexture);
        motionOf(info).flyHome(toolHome);
        setEyeBlink();
        stopToolSounds(info);
    }
    Which_Tool_To_Move = NoTool;
}

// --- Check points -------------------------------------------------------------------------

void SpaView::Arrange_Hidden_Points() {
    // Both vectors are appended to, so this must run once per scene; a second run would double the
    // points while Check_Hidden_Points still compares with 137.
    DesignScale s = getDesignScale();
    for (engine::Point point : kCheckPointDesign)
        checkPointPositions.push_back(designPoint(point.x, point.y));
    for (std::size_t k = 0; k < checkPointPositions.size(); ++k) {
        engine::Sprite* point = engine::Sprite::create("SV_Pimple1.png");
        point->setPosition(checkPointPositions[k]);
        point->setScale(s.POSX, s.POSY);
        // The points are made unseen by opacity because their visible flag has another use:
        // visible means not yet reached by a tool, hidden means reached.
        point->setOpacity(0);
        addChild(point, spa_z::checkPoints);
        checkPoints.push_back(point);
    }
}

// Compares bounding boxes, so a turned or oddly shaped sprite reaches points anywhere in the
// rectangle around it. A point once reached stays hidden until Reset_Hidden_Points, which lets
// coverage add up over several strokes.
void SpaView::InterSect_Hidden_Points(const engine::Node* sprite) {
    engine::Rect box = sprite->boundingBox();
    for (engine::Sprite* point : checkPoints)
        if (point->isVisible() && box.intersectsRect(point->boundingBox())) point->setVisible(false);
}

void SpaView::Reset_Hidden_Points() {
    for (engine::Sprite* point : checkPoints)
        point->setVisible(true);
}

// Demands complete coverage: with 136 of the 137 points reached the answer is still false.
bool SpaView::Check_Hidden_Points() {
    unsigned long hidden = 0;
    for (const engine::Sprite* point : checkPoints)
        if (!point->isVisible()) ++hidden;
    engine::log("%d of %lu", int(hidden), (unsigned long)checkPoints.size());
    return hidden == kCheckPointCount;
}

// --- Rewards ------------------------------------------------------------------------------

void SpaView::ParticleOnScreen(engine::Point at) {
    engine::AudioEngine::playEffect("particleSound.mp3");
    if (engine::ParticleSystem* sparkle = engine::ParticleSystem::create("clean.plist")) {
        DesignScale s = getDesignScale();
        sparkle->setPosition(at);
        sparkle->setScale(s.POSX, s.POSY);
        addChild(sparkle, spa_z::reward);
    }
}

// Does not ask whether the step was done before, so a caller that wants one sparkle per step must
// check that itself. `step` is a SpaStep value from 1 to 14 and is used directly as the index.
void SpaView::reward(int step) {
    engine::Size window = engine::Director::instance().windowSize();
    ParticleOnScreen({window.width / 2, window.height / 2});
    stepDone[std::size_t(step)] = true;
}

// Runs from the scheduler and gives up at the first step still open, so the celebration does not
// depend on the order in which the steps were done.
void SpaView::method_zoom_in_zoom_out() {
    for (int k = 1; k <= kSpaStepCount; ++k)
        if (!stepDone[std::size_t(k)]) return;
    if (settingSpa) settingSpa->nextbtnzoominzoomout();
    completionParticle = engine::ParticleSystem::create("PhaseCompleteParticle.plist");
    if (completionParticle) {
        DesignScale s = getDesignScale();
        completionParticle->setScale(s.POSX, s.POSY);
        completionParticle->setPosition(designPoint(kCompletionAt.x, kCompletionAt.y));
        addChild(completionParticle, spa_z::completion);
    }
    // Clearing the flags makes the celebration happen once. Left set, they would add another
    // completion particle on every later run; now all fourteen steps must be done again first.
    stepDone.fill(false);
}

void SpaView::Check_EyeMarkRemover_Complete() {
    // The slots' rotation doubles as a flag: exactly 1 means a pad has settled there, 0 means
    // empty. The test is for equality, so the slots must not be turned for any other reason.
    if (eyePadSlotLeft->rotation() != 1 || eyePadSlotRight->rotation() != 1) return;
    // Waits out the pads' 0.4 s fade before their pictures are changed back, so the swap is not
    // seen.
    runAction(engine::Sequence::create({engine::DelayTime::create(0.4s), engine::CallFunc::create([this] {
                                            Check_EyeMarkRemover_Complete2();
                                        })}));
    // The dirt's visibility tells the first treatment from a repeat: once it has been hidden
    // below, using the pads again gives no further sparkle and does not set the step.
    if (eyeDirt->isVisible()) {
        stepDone[DarkCircleStep] = true;
        engine::log("Visible.....");
        engine::Size window = engine::Director::instance().windowSize();
        ParticleOnScreen({window.width / 2, window.height / 2});
    }
    eyeDirt->setVisible(false);
    eyeDirt->setPosition(6464, 56456.0f);
    setEyeBlink();
    struct Side {
        engine::Sprite* pad;
        engine::Sprite* panel;
        engine::Sprite* slot;
    };
    for (Side side : {Side{eyePadLeft, panelSprites[EyeMarkRemoverLeft], eyePadSlotLeft},
                      Side{eyePadRight, panelSprites[EyeMarkRemoverRight], eyePadSlotRight}}) {
        // A pad with actions still running is passed over entirely: it gets no second fade, its
        // panel sprite is not shown from here and its slot keeps its rotation.
        if (side.pad->numberOfRunningActions() != 0) continue;
        side.pad->runAction(engine::FadeOut::create(0.4s));
        // Runs beside the fade: when that ends at 0.4 s, the opacity returns to 255 and the pad
        // goes far off. Without the return to 255 the pad would be transparent the next time it is
        // taken.
        side.pad->runAction(
            engine::Sequence::create({engine::DelayTime::create(0.4s), engine::FadeTo::create(0.0001s, 255),
                                      engine::MoveTo::create(0.001s, {54564.0f, 564564.0f})}));
        // Timed to the same 0.4 s, so the pad reappears on the page as the used one vanishes from
        // the face.
        side.panel->runAction(
            engine::Sequence::create({engine::DelayTime::create(0.4s), engine::Show::create()}));
        side.slot->setRotation(0);
        side.pad->setLocalZOrder(spa_z::floating);
    }
}

void SpaView::Check_EyeMarkRemover_Complete2() {
    eyePadLeft->setTexture("SV_Panel_EyeMarkRemover_L_Use.png");
    eyePadRight->setTexture("SV_Panel_EyeMarkRemover_R_Use.png");
}

// Puts the tools and slots back to their resting state, but leaves dirt, pimples and stepDone
// alone, so treatment progress is kept. The face picture ends up empty, and visitData has to run
// afterwards to fill it, when the nose dirt's z is already settled.
void SpaView::ResetAllTools() {
    Reset_Hidden_Points();
    Clear_Texture();
    tipProbe->setPosition(45654.0f, 456456.0f);
    noseDirt->setLocalZOrder(spa_z::face);
    // Page 5 holds the nose treatment, so there the nose dirt is raised from z 3 to 4, above the
    // face picture; on other pages it stays part of that picture.
    if (Next_Tag == 5) {
        noseDirt->setLocalZOrder(spa_z::noseAbovePicture);
        Reset_Hidden_Points();
    }
    setEyeBlink();

    // The slices and pads, each with the slot on its side of the face.
    struct Pair {
        int tool;
        engine::Sprite* slot;
        engine::Point slotAt;
    };
    const Pair pairs[] = {
        {CucumberLeft, cucumberSlotLeft, kCucumberSlotLeftInPlay},
        {CucumberRight, cucumberSlotRight, kCucumberSlotRightInPlay},
        {EyeMarkRemoverLeft, eyePadSlotLeft, kEyePadSlotLeftInPlay},
        {EyeMarkRemoverRight, eyePadSlotRight, kEyePadSlotRightInPlay},
    };
    // Moves the slots from their first places to those used in play, the left cucumber slot from
    // (250, 499.03) to (298.25, 561.92) in design units. Setting the rotation to 0 also marks each
    // slot as empty for Check_EyeMarkRemover_Complete.
    for (const Pair& pair : pairs) {
        engine::Sprite* item = m_dragged[std::size_t(pair.tool)];
        pair.slot->setVisible(false);
        pair.slot->setPosition(designPoint(pair.slotAt.x, pair.slotAt.y));
        pair.slot->setOpacity(255);
        panelSprites[std::size_t(pair.tool)]->setVisible(true);
        item->setPosition(54564.0f, 6569565.0f);
        pair.slot->setRotation(0);
        item->setLocalZOrder(spa_z::floating);
    }
    eyePadLeft->setTexture("SV_Panel_EyeMarkRemover_L_Use.png");
    eyePadRight->setTexture("SV_Panel_EyeMarkRemover_R_Use.png");
}

// --- Face-contact sound --------------------------------------------------------------------

namespace {
constexpr int kFaceLatchTag = 7301;
}

void SpaView::faceContactSound(const SpaToolInfo& info, engine::Point at) {
    // The latch keeps a finger moving over the face from restarting the sound at each call. If
    // faceSoundSeconds were 2, contacts during the 2 seconds after the first would stay silent and
    // the next one would play it again.
    if (!info.faceSound || faceSoundLatch || !faceArea->boundingBox().containsPoint(at)) return;
    faceSoundLatch = true;
    engine::AudioEngine::stopEffect(faceSoundId);
    faceSoundId = engine::AudioEngine::playEffect(info.faceSound);
    // Removes an earlier timer before the new one starts, so that a single delay decides when this
    // latch opens.
    faceArea->stopActionByTag(kFaceLatchTag);
    engine::Action* delay =
        engine::Sequence::create({engine::DelayTime::create(engine::Seconds(info.faceSoundSeconds)),
                                  engine::CallFunc::create([this] { RanderTextureSoundTagSet(); })});
    delay->setTag(kFaceLatchTag);
    faceArea->runAction(delay);
}

void SpaView::RanderTextureSoundTagSet() {
    faceSoundLatch = false;
}

// Opens the latch at once, so the next contact sounds without waiting for the rest of the delay.
void SpaView::stopFaceSound() {
    engine::AudioEngine::stopEffect(faceSoundId);
    faceSoundLatch = false;
    // A delay left over from an earlier contact would otherwise clear the next latch early.
    faceArea->stopActionByTag(kFaceLatchTag);
}
