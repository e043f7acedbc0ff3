#pragma once

#include "activity/ActivityScene.h"
#include "engine/Ref.h"
#include "wardrobe/GirlEyes.h"
#include "wardrobe/ItemColumn.h"
#include "wardrobe/PraiseVoice.h"
#include "wardrobe/WardrobeCompletion.h"

namespace engine {
class ParticleSystem;
class Sprite;
} // namespace engine

// What the makeup and dress-up scenes share: the girl's worn items, the item column, her eyes
// and praise, the completion count with its one-second check, and touches that drive the eyes.
// Each scene says what its touches may do first (touchBeganOnControls), when they are held
// back (takesTouches) and how it celebrates.
class WardrobeScene : public ActivityScene, private ItemColumnOwner {
  public:
    static constexpr const char* kCompletionCheck = "method_zoom_in_zoom_out";

    // Every second: at the seventh first pick the scene celebrates and the sparkle shows, once.
    void method_zoom_in_zoom_out();

    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

    void CreateSubPanel(int c) { column.CreateSubPanel(c); }
    void Eye_Rotate(engine::Point p) { eyes.Eye_Rotate(p); }
    void random_EyeAction() { eyes.random_EyeAction(); }
    void Appriciation() override { praise.Appriciation(); }

    // The worn item of each category; only the scene's categories exist.
    engine::Sprite* bigImages[kItemChoiceSlots] = {};
    // The last touch in the scene layer's space, and the running number of the touch-end trace.
    engine::Point touchPoint;
    int touchLogCounter = 0;
    // The completion sparkle, once shown; it leaves the scene by itself when it has finished.
    engine::RefPtr<engine::ParticleSystem> completionParticle;

    ItemColumn column;
    GirlEyes eyes;
    PraiseVoice praise;
    WardrobeCompletion completion;

  protected:
    WardrobeScene(const ActivitySceneFigures& figures, const ItemColumnStyle& column);

    // Starts the one-second completion check (the scene's creation).
    void startCompletionCheck();
    // What the seventh first pick does beside the sparkle.
    virtual void celebrate() = 0;
    // False while touches must not move the eyes (the busy toolbar, and what the scene adds).
    virtual bool takesTouches() const;
    // A touch began where the scene has controls of its own; true when it was used up there
    // and the eyes stay where they are.
    virtual bool touchBeganOnControls() { return false; }

  private:
    engine::Sprite* wornItem(int c) const override;
    WardrobeCompletion& completionCount() override { return completion; }
};
