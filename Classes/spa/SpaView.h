#pragma once

#include <array>
#include <memory>
#include <vector>

#include "activity/ActivityScene.h"
#include "engine/Math.h"
#include "readers/SpaViewConfig.h"
#include "shell/ScreenFactory.h"
#include "spa/SpaShelf.h"
#include "spa/SpaTables.h"
#include "spa/SpaToolMotion.h"

namespace engine {
class Layer;
class ParticleSystem;
class RenderTexture;
class Scene;
class Sprite;
} // namespace engine

class EraserStamp;

// Level 2, the spa: a girl's face cleaned in fourteen steps with sixteen tools on six tool
// pages. The foam, cream and spray are shown by erasing a picture of the face kept in a
// render texture above the live face sprites, and coverage is judged by 137 invisible check
// points. Each tool is a row of the shelf (SpaShelf): the touches look it up and run the
// handlers of its kinds. Set-up and the face stack live here; the pick-up and return in
// SpaViewTouch.cpp, the tools' work while dragged in SpaViewTreatments.cpp.
class SpaView : public ActivityScene {
  public:
    static SpaView* create() { return createScreen<SpaView>(); }
    // A new scene holding a new SpaView.
    static engine::Scene* scene() { return sceneWithScreen<SpaView>(); }
    bool init() override;
    ~SpaView() override;

    // Touches: pick-up and hints, the drag's treatments, the return and the page turns.
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    // The system took the finger: the tool goes home as at a lift, but no page turns.
    void onTouchCancelled(engine::Touch* touch, engine::Event* event) override;

    // The eyes open (lashes shown, lids hidden) or close.
    void setEyeBlink();
    void stopEyeBlink();
    // The six tool pages with their tools, stands and bottles.
    void CreatePanelView();

    // The face picture: the active tool's mask shown beneath and the picture retaken.
    void visitData();
    // The face picture dropped (transparent).
    void Clear_Texture();
    // Finishes a foam, cream, spray or rinse step: the mask grid erased, the tool home.
    void Mask_Done();

    // The check points.
    void Arrange_Hidden_Points();
    void InterSect_Hidden_Points(const engine::Node* sprite);
    void Reset_Hidden_Points();
    bool Check_Hidden_Points();

    // Rewards and the completion watcher.
    void ParticleOnScreen(engine::Point at);
    void method_zoom_in_zoom_out();
    void Check_EyeMarkRemover_Complete();
    void Check_EyeMarkRemover_Complete2();
    void ResetAllTools();
    void RanderTextureSoundTagSet();

    // The panel sprite that stands for `tool` (null for none).
    engine::Sprite* panelSpriteOf(int tool) const;

    // Navigation.
    engine::Sprite* nextButton = nullptr;
    engine::Sprite* prevButton = nullptr;
    engine::Sprite* bottomPanel = nullptr;
    std::array<engine::Layer*, kSpaPageCount + 1> toolPages{};

    // Input and tool state.
    int Next_Tag = 1;
    int Which_Tool_To_Move = 0;
    engine::Point toolHome;
    int touchLogCounter = 0;

    // The character.
    engine::Sprite* background = nullptr;
    engine::Sprite* characterBody = nullptr;
    engine::Sprite* eyeBack = nullptr;
    engine::Sprite* leftEye = nullptr;
    engine::Sprite* rightEye = nullptr;
    engine::Sprite* towel = nullptr;
    engine::Sprite* eyeLashes = nullptr;
    engine::Sprite* closedEyes = nullptr;
    engine::Sprite* faceArea = nullptr;

    // Face layers.
    engine::Sprite* bubbleDirt = nullptr;
    engine::Sprite* snowDirt = nullptr;
    engine::Sprite* dotDirt = nullptr;
    engine::Sprite* noseDirt = nullptr;
    engine::Sprite* eyeDirt = nullptr;
    std::array<engine::Sprite*, SpaViewConfig::kMaxPimples + 1> pimpleMarks{};
    std::array<engine::Sprite*, SpaViewConfig::kMaxPimples + 1> pimpleHeads{};
    std::array<engine::Sprite*, SpaViewConfig::kMaxEyebrowHairs + 1> eyebrowHairs{};
    engine::Sprite* bubbleMask = nullptr;
    engine::Sprite* creamMask = nullptr;
    engine::Sprite* sprayMask = nullptr;
    engine::RenderTexture* faceSnapshotTexture = nullptr;
    engine::RenderTexture* layerTexture = nullptr;
    engine::Sprite* eraserBrush = nullptr;
    engine::Sprite* tipProbe = nullptr;

    // Placed items.
    engine::Sprite* cucumberSlotLeft = nullptr;
    engine::Sprite* cucumberSlotRight = nullptr;
    engine::Sprite* cucumberSliceLeft = nullptr;
    engine::Sprite* cucumberSliceRight = nullptr;
    engine::Sprite* eyePadSlotLeft = nullptr;
    engine::Sprite* eyePadSlotRight = nullptr;
    engine::Sprite* eyePadLeft = nullptr;
    engine::Sprite* eyePadRight = nullptr;
    engine::Sprite* noseStrip = nullptr;
    engine::Sprite* noseStripTarget = nullptr;

    // Effects.
    engine::ParticleSystem* steamParticle = nullptr;
    engine::ParticleSystem* glowParticle = nullptr;
    engine::ParticleSystem* shineParticle = nullptr;
    engine::ParticleSystem* sprayParticle = nullptr;
    engine::ParticleSystem* bubbleShowerWater = nullptr;
    engine::ParticleSystem* snowMaskShowerWater = nullptr;
    engine::ParticleSystem* completionParticle = nullptr;

    // The page sprites: each tool's panel sprite, and the stand or bottle that gives its hint,
    // by SpaTool (null where a tool has none); the plates the slices and pads lie on.
    std::array<engine::Sprite*, kSpaToolCount + 1> panelSprites{};
    std::array<engine::Sprite*, kSpaToolCount + 1> standSprites{};
    engine::Sprite* cucumberPlate = nullptr;
    engine::Sprite* eyePadPlate = nullptr;

    // Coverage and progress.
    std::vector<engine::Sprite*> checkPoints;
    std::vector<engine::Point> checkPointPositions;
    std::array<bool, kSpaToolCount + 1> toolDone{};
    std::array<int, kSpaToolCount + 1> toolCounter{};
    std::array<bool, kSpaStepCount + 1> stepDone{};
    bool foamCovered = false;
    bool creamCovered = false;
    bool cucumberWashed = false;
    unsigned faceSoundId = 0;
    unsigned toolLoopSoundId = 0;
    bool faceSoundLatch = false;

    // The layout's counts, taken when the scene is built.
    int pimpleCount = 0;
    int eyebrowHairCount = 0;

  protected:
    SpaView();
    template <class Screen> friend Screen* createScreen();

  private:
    // One move of the finger: where it is and where it was, in the layer's space.
    struct FingerMove {
        engine::Point at;
        engine::Point previous;
    };

    void buildFace();
    void buildPlacedItems();
    // The sprites each tool moves besides its panel sprite, and the mask it works on.
    void gatherToolParts();
    SpaToolMotion motionOf(const SpaToolInfo& info) const;
    // The active tool lies on the page shown.
    bool activeToolIsOnPage() const;

    // Touch-end work shared by a lift and a cancel: the tool home, the toolbar back.
    void endDrag(engine::Point at);
    // A page step by `direction` (+1 next, -1 previous).
    void turnPage(int direction);
    bool isHit(const engine::Node* sprite, engine::Point at, bool mustBeVisible = false) const;
    bool toolIsHit(const SpaToolInfo& info, engine::Point at) const;
    void giveHint(engine::Sprite* standOrBottle, engine::Sprite* brush);
    bool pickOnPage(engine::Point at);

    // Pick-up, by SpaPickUp.
    void pickUp(const SpaToolInfo& info, engine::Point at);
    void pickUpMaskBrush(const SpaToolInfo& info, engine::Point at);
    void pickUpShower(const SpaToolInfo& info, engine::Point at);
    void pickUpFaceItem(const SpaToolInfo& info, engine::Point at);
    void pickUpHolder(const SpaToolInfo& info, engine::Point at);
    void pickUpSpray(const SpaToolInfo& info, engine::Point at);
    // Shower pick-up: the mask and the picture frozen into the rinse layer.
    void freezeMask(engine::Sprite* mask);
    void playLoop(const char* file);

    // Return, by SpaReturn, and the eyes after it.
    void returnActiveTool();
    void returnNoseStrip();
    void openEyesAfterReturn(const SpaToolInfo& info);
    void stopToolSounds(const SpaToolInfo& info);
    bool sliceLiesOnEye() const;
    bool padLiesOnEye() const;

    // Treatments, by SpaDrag.
    void drag(const SpaToolInfo& info, const FingerMove& move);
    void dragFoam(const SpaToolInfo& info, const FingerMove& move);
    void dragCream(const SpaToolInfo& info, const FingerMove& move);
    void dragCucumber(const SpaToolInfo& info, const FingerMove& move);
    void dragPimpleTool(const SpaToolInfo& info, const FingerMove& move);
    void dragEyePad(const SpaToolInfo& info, const FingerMove& move);
    void dragEyebrowRemover(const SpaToolInfo& info, const FingerMove& move);
    void dragNoseStrip(const SpaToolInfo& info, const FingerMove& move);
    void dragSteamer(const SpaToolInfo& info, const FingerMove& move);
    void dragSpray(const SpaToolInfo& info, const FingerMove& move);
    void dragGlowBrush(const SpaToolInfo& info, const FingerMove& move);
    void dragShinerBrush(const SpaToolInfo& info, const FingerMove& move);
    void washCucumbers();
    // One erasing move of an eraser: its stamps into its picture.
    void eraseStroke(const SpaToolInfo& info, const FingerMove& move);

    void clearBothTextures();
    void clearLayerTexture();
    // Face-contact sound of the tool when `at` lies on the face.
    void faceContactSound(const SpaToolInfo& info, engine::Point at);
    void stopFaceSound();
    void reward(int step);

    std::unique_ptr<EraserStamp> m_stamp;
    // By SpaTool: the sprite that follows the finger, its companion, the mask it works on.
    std::array<engine::Sprite*, kSpaToolCount + 1> m_dragged{};
    std::array<engine::Node*, kSpaToolCount + 1> m_companions{};
    std::array<engine::Sprite*, kSpaToolCount + 1> m_masks{};
};
