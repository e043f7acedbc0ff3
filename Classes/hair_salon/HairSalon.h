#pragma once

#include <array>
#include <cstddef>
#include <vector>

#include "activity/ActivityScene.h"
#include "hair_salon/HairShelf.h"
#include "hair_salon/HairStrands.h"
#include "shell/ScreenFactory.h"

namespace engine {
class Node;
class ParticleSystem;
class Scene;
class Sprite;
class SpriteBatch;
} // namespace engine

// Level 1, the hair salon: the girl with a few hundred hair strands, a shelf of twelve
// grooming tools and twelve dye bottles on six pages, her moods, blinks and the hint hand.
// A tap on the shelf chooses a tool or a bottle; a drag applies it strand by strand.
class HairSalon : public ActivityScene {
  public:
    // How many bubbles, and how many drops, stay on the head at once.
    static constexpr std::size_t kBatchCapacity = 500;

    static HairSalon* create() { return createScreen<HairSalon>(); }
    // A new scene holding a new HairSalon.
    static engine::Scene* scene() { return sceneWithScreen<HairSalon>(); }
    bool init() override;

    // The touch road: a tap on the shelf selects, a drag applies the selected tool.
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    // The system took the finger away: the end's clean-up, selecting nothing.
    void onTouchCancelled(engine::Touch* touch, engine::Event* event) override;

    // --- Hair ------------------------------------------------------------------------
    // The default hairdo from defaultHairTable; once, at creation.
    void SetDefaultHait();
    // Every strand's rotation into the previous-rotation arrays.
    void SetPreviousRotation();

    // --- Shelf -----------------------------------------------------------------------
    // Ends one tool's use: tools and bottles home, effects parked, flags cleared, hint re-armed.
    void ResetAllFlag();
    // Which shadows and caps show: none under the selected (wobbling) item.
    void Check_Shadow();

    // --- Tools (p in the layer's space) ----------------------------------------------
    void Shampoo_Method(engine::Point p);
    void Towel_Method(engine::Point p);
    void Shower_Method(engine::Point p);
    void BlowerMethod(engine::Point p);
    void HairOilMethod(engine::Point p);
    void SccisorMethod(engine::Point p);
    void TrimmerMethod(engine::Point p);
    void RazorMethod(engine::Point p);
    void CombMethod(engine::Point p);
    void StraightMethod(engine::Point p);
    void CurlMethod(engine::Point p);
    void SoftCurlMethod(engine::Point p);
    void ColorMethod(engine::Point p);
    // Sheds a falling piece of `strand` at `pos`: the part above the cut ratio `k`.
    void ParticleGenerator(engine::Sprite* strand, engine::Point pos, float k);
    // angle + 270; the two points are not used.
    float changingAngleAccordingToCoordinateSystem(engine::Point a, engine::Point b, float angle);
    void RemoveChildBubble(engine::Node* node);
    void RemoveChildDrop(engine::Node* node);
    void RemoveChildSeq(engine::Node* node);

    // --- Face ------------------------------------------------------------------------
    // Every 3 s: a blink, or one of the three moods for a second.
    void Random_Animation();
    void Happy_Animation();
    void Angry_Animation();
    void Sad_Animation();
    void Normal_Animation();
    void EyeAnimation();
    // Every 6 s while allowed: the hand shows where to drag.
    void ShowHint();
    void ParticleOnHint();

    // The flag of `tool` (1..12, or kDyeTool).
    bool& flagOf(int tool) { return toolFlags[hairToolInfo(tool).flagSlot]; }
    // The strand of `family` at `i`, or null past the family's count.
    engine::Sprite* strandAt(HairFamily family, int i) const;
    // Bubbles and drops that are still on the head, oldest first; never more than
    // kBatchCapacity of each.
    const std::vector<engine::Sprite*>& liveBubbles() const { return m_bubbles; }
    const std::vector<engine::Sprite*>& liveDrops() const { return m_drops; }

    engine::Point touchStart;
    engine::Point lastProcessedPoint;
    int frontHairCount = 0;
    int backHairCount = 0;
    engine::SpriteBatch* bubbleBatch = nullptr;
    engine::SpriteBatch* dropBatch = nullptr;
    engine::Sprite* characterBody = nullptr;
    engine::Sprite* characterEyeWhite = nullptr;
    engine::Sprite* characterEyebrow = nullptr;
    engine::Sprite* characterEyelash = nullptr;
    engine::Sprite* characterEyeBlink = nullptr;
    engine::Sprite* characterEyeLance1 = nullptr;
    engine::Sprite* characterEyeLance2 = nullptr;
    engine::Sprite* characterLips = nullptr;
    engine::Sprite* shampooHand = nullptr;
    engine::Sprite* towelOnFace = nullptr;
    engine::Sprite* showerHead = nullptr;
    engine::ParticleSystem* showerParticle = nullptr;
    engine::ParticleSystem* dryerParticle = nullptr;
    engine::ParticleSystem* magicParticle = nullptr;
    std::array<engine::Sprite*, kMaxStrands> FrontHair{};
    std::array<engine::Sprite*, kMaxStrands> BackHair{};
    engine::Sprite* toolPanel = nullptr;
    engine::Sprite* background = nullptr;
    // Index 0 unused: the shelf counts from 1.
    std::array<engine::Sprite*, kToolCount + 1> toolSprites{};
    std::array<engine::Sprite*, kToolCount + 1> toolShadows{};
    std::array<engine::Sprite*, kBottleCount + 1> dyeShadows{};
    engine::Rgb selectedDye{0, 0, 0};
    bool toolUsedThisTouch = false;
    std::array<engine::Sprite*, kBottleCount + 1> dyeBottles{};
    std::array<engine::Sprite*, kBottleCount + 1> dyeCaps{};
    std::array<int, kMaxStrands> isFrontHairStraight{};
    std::array<int, kMaxStrands> isBackHairStraight{};
    int nextBubbleTag = 0;
    int nextDropTag = 0;
    // By flag slot (see HairToolInfo::flagSlot).
    std::array<bool, kDyeTool> toolFlags{};
    bool loopSoundPending = false;
    engine::Sprite* hitProbe = nullptr;
    std::array<float, kMaxStrands> frontPrevRotation{};
    std::array<float, kMaxStrands> frontDragAngle{};
    std::array<float, kMaxStrands> backPrevRotation{};
    std::array<float, kMaxStrands> backDragAngle{};
    engine::Sprite* nextButton = nullptr;
    engine::Sprite* prevButton = nullptr;
    int toolPage = 0;
    bool hintAllowed = false;
    engine::Sprite* hintHand = nullptr;

  protected:
    HairSalon();
    template <class Screen> friend Screen* createScreen();

  private:
    void addFaceParts();
    void addShelf();
    void addEffects();
    void addStrands();
    void applyTool(int tool, engine::Point p);
    void startFlutter();
    void parkEffects();
    // The end of a touch at `p`: with `mayTap` a tap on the shelf may select or turn a page.
    void endTouch(engine::Point p, bool mayTap);
    // The towel's and the comb's turn of the strands under the finger along the drag.
    void turnByDrag(engine::Point p);
    // The three styling tools: strands under the finger take `style`.
    void restyle(engine::Point p, int style);
    void turnPage(bool forward);
    void showPage(int page, bool visible);
    void selectOnArrival(int page);
    void selectTool(int tool);
    void selectBottle(int bottle);
    void wobble(engine::Sprite* item);
    // A mood for one second, then Normal_Animation.
    void showMood(const char* eyebrow, const char* lips);
    void removeAllBubblesAndDrops();
    void addBubble(engine::Point p);
    void addDrop(engine::Sprite* strand, bool front);
    // Calls `visit` with every strand of both families that exists, front first, in order.
    template <class Visit> void forEachStrand(Visit visit);
    void eraseBubble(engine::Node* node);

    std::vector<engine::Sprite*> m_bubbles;
    std::vector<engine::Sprite*> m_drops;
};
