#pragma once

#include <array>
#include <memory>
#include <vector>

#include "activity/ActivityScene.h"
#include "engine/Math.h"
#include "readers/SpaViewConfig.h"
#include "shell/ScreenFactory.h"
#include "spa/SpaTables.h"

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
// points. Set-up and the face stack live here; the touches in SpaViewTouch.cpp, the tools'
// work in SpaViewTreatments.cpp.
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

    // One erasing move of the active tool (tools 1-4 and 14).
    void eraseStroke(engine::Touch* touch);

    // The panel sprite that stands for `tool` (null for none).
    engine::Sprite* panelSpriteOf(int tool) const;

    // Navigation.
    engine::Sprite* nextButton = nullptr;
    engine::Sprite* prevButton = nullptr;
    engine::Sprite* bottomPanel = nullptr;
    std::array<engine::Layer*, kSpaPageCount + 1> toolPages{};

    // Input and tool state.
    engine::Point touchPoint;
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

    // The page sprites.
    engine::Sprite* bubbleStand = nullptr;
    engine::Sprite* bubbleBrushSprite = nullptr;
    engine::Sprite* bubbleShowerSprite = nullptr;
    engine::Sprite* snowMaskStand = nullptr;
    engine::Sprite* snowMaskBrushSprite = nullptr;
    engine::Sprite* cucumberPlate = nullptr;
    engine::Sprite* plateCucumberLeft = nullptr;
    engine::Sprite* plateCucumberRight = nullptr;
    engine::Sprite* snowMaskShowerSprite = nullptr;
    engine::Sprite* pimpleRemoverSprite = nullptr;
    engine::Sprite* pimpleSmootherBottle = nullptr;
    engine::Sprite* pimpleSmootherSprite = nullptr;
    engine::Sprite* eyePadPlate = nullptr;
    engine::Sprite* panelEyePadLeft = nullptr;
    engine::Sprite* panelEyePadRight = nullptr;
    engine::Sprite* eyebrowRemoverSprite = nullptr;
    engine::Sprite* noseMaskRemoverSprite = nullptr;
    engine::Sprite* steamerSprite = nullptr;
    engine::Sprite* spraySprite = nullptr;
    engine::Sprite* glowBottle = nullptr;
    engine::Sprite* glowBrushSprite = nullptr;
    engine::Sprite* shinerBottle = nullptr;
    engine::Sprite* shinerBrushSprite = nullptr;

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
    void buildFace();
    void buildPlacedItems();
    // Touch-end work shared by a lift and a cancel: the tool home, the toolbar back.
    void endDrag();
    void returnActiveTool();
    void flyHome(engine::Sprite* tool, float seconds = 0.3f);
    // A page step by `direction` (+1 next, -1 previous).
    void turnPage(int direction);
    bool isHit(const engine::Node* sprite, bool mustBeVisible = false) const;
    bool standIsHit(const engine::Sprite* stand) const;
    void giveHint(engine::Sprite* standOrBottle, engine::Sprite* brush);
    bool pickOnPage();
    // Shower pick-up: the mask and the picture frozen into the rinse layer.
    void freezeMask(engine::Sprite* mask);
    void clearBothTextures();
    void clearLayerTexture();
    // Face-contact sound of `tool` when `at` lies on the face.
    void faceContactSound(int tool, engine::Point at);
    void stopFaceSound();
    void reward(int step);
    bool sliceLiesOnEye() const;
    bool padLiesOnEye() const;
    void placeDragged(engine::Node* node, engine::Point offset);

    // Treatments by page.
    void movePage1();
    void movePage2();
    void washCucumbers();
    void moveCucumber(engine::Sprite* slice);
    void movePimpleTool(bool smoother);
    void moveEyePad(engine::Sprite* pad);
    void moveEyebrowRemover();
    void moveNoseStrip();
    void moveSteamer();
    void moveSpray();
    void moveGlowBrush();
    void moveShinerBrush();

    std::unique_ptr<EraserStamp> m_stamp;
    engine::Touch* m_currentTouch = nullptr;
};
