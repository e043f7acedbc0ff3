#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "engine/Layer.h"
#include "engine/Math.h"
#include "engine/Node.h"
#include "engine/Ref.h"
#include "engine/Time.h"
#include "shell/GameGlobals.h"

namespace engine {
class Event;
class KeyListener;
class Menu;
class MenuImageItem;
class Node;
class Sprite;
class Touch;
class TouchListener;
} // namespace engine

class SettingPanel;

// A sprite of `file` at the window point `at` (a design point already placed, or a layout
// position), scaled by the design factors, added to `parent` at `z`.
engine::Sprite* addScaledSprite(engine::Node* parent, const char* file, engine::Point at, int z);

// What tells one activity scene's frame from another's: one row a level in
// activitySceneFigures. A new per-scene figure is a new field here and a column there.
struct ActivitySceneFigures {
    const char* typeName = "";
    // The toolbar: its z among the scene's children and its setSettingPanel arguments.
    int toolbarZ = 0;
    bool hasPrevious = false;
    bool hasNext = true;
    int layoutMode = 4;
    // When the layer's own keypad and touch handling come on, and the key of that timer.
    engine::Seconds inputDelay{3.0f};
    const char* inputTimerKey = "setTouch";
    // The level button's design position, and its vertical scale as a factor of POSY.
    engine::Point levelButtonAt;
    float levelButtonScaleY = 1.0f;
};

// The figures of the activity scene of `level` (1 hair salon, 2 spa, 3 makeup, 4 dress-up).
const ActivitySceneFigures& activitySceneFigures(int level);

// The base of the four activity scenes (HairSalon, SpaView, MakeUpView, DressupView): their
// toolbar, the level button, the input wiring, the two ways back to the level-select screen
// and the hooks the toolbar's share calls. Each way out first claims the scene's leave from
// its toolbar (SettingPanel::beginLeaving), so a scene changes only once.
//
// A scene's init builds the frame first and its own content after:
//
//     bool SpaView::init() {
//         if (!Layer::init()) return false;
//         settingSpa = addToolbar();
//         ...the scene's sprites...
//         addLevelButton();
//         listenForInput(true);
//         return true;
//     }
class ActivityScene : public engine::Layer {
  public:
    const char* typeName() const override { return m_figures.typeName; }
    const ActivitySceneFigures& figures() const { return m_figures; }

    // The level button's action: disables the button, stops the effects, clicks, stops the
    // scene's timers, switches its own input off and fades (1.0 s) to the level-select
    // screen. It does not look at isSettingWork.
    virtual void method_level();
    // The layer's own keypad and touch handling come on; runs once, figures().inputDelay
    // after creation.
    virtual void setTouch();
    // Any key release: ignored while isSettingWork is set; otherwise switches the scene's own
    // input off, stops the effects and the scene's timers, pauses the scene and fades (1.5 s)
    // to the level-select screen.
    virtual void onKeyReleased();

    // Around the toolbar's share picture: hide and show the controls that must not appear
    // in it. The toolbar calls hideOnShare, then layoutForSharePicture(true), draws the
    // scene, then layoutForSharePicture(false) and showOnShare. By default they set the
    // opacity of the controls given to leaveOutOfSharePicture to 0 and back to 255.
    virtual void hideOnShare();
    virtual void showOnShare();
    // Puts the scene into the layout the picture is drawn in (true) and back (false).
    virtual void layoutForSharePicture(bool /*forPicture*/) {}

    // The touch operations the scene's listener calls (see listenForInput). The defaults
    // claim nothing; a scene that claims a touch also handles its cancel, which by default
    // runs the scene's touch end.
    virtual bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    virtual void onTouchMoved(engine::Touch* touch, engine::Event* event);
    virtual void onTouchEnded(engine::Touch* touch, engine::Event* event);
    virtual void onTouchCancelled(engine::Touch* touch, engine::Event* event);

    // The touch's location in this layer's space.
    engine::Point touchPointOf(const engine::Touch* touch) const;

    // The scene's toolbar, or null when it could not be made.
    SettingPanel* toolbar() const { return m_toolbar; }

    engine::MenuImageItem* levelButton = nullptr;
    engine::Menu* levelMenu = nullptr;
    engine::KeyListener* keyboardListener = nullptr;
    engine::TouchListener* touchListener = nullptr;

  protected:
    explicit ActivityScene(const ActivitySceneFigures& figures) : m_figures(figures) {}

    // Creates the toolbar (added at figures().toolbarZ, set up, its panel buttons parked, a
    // previous item hidden and disabled: no scene offers it), switches the layer's own input
    // off and schedules setTouch. Returns the toolbar for the scene's global; null when it
    // cannot be made.
    SettingPanel* addToolbar();
    // The level button ("Setting_2_1.png" for both states, tag 1001) calling method_level,
    // in a menu of its own at figures().levelButtonAt, added at z 1000.
    void addLevelButton();
    // The keyboard listener (every key release calls onKeyReleased) and, with `touches`, the
    // one-by-one touch listener of the four touch operations; both with this layer's
    // scene-graph priority.
    void listenForInput(bool touches);

    // The scene's background from `file`, centred in the window at z 0, scaled by the design
    // factors (its height by `stretchY` more).
    engine::Sprite* addBackground(const char* file, float stretchY = 1.0f);

    // The hair salon's and the spa's tall layout: the scene shrinks to 0.8 of its height
    // about the window's centre and moves down 110, which brings the top of the design area
    // (where the level button waits) into view; the toolbar sits at y 250 and the background
    // is stretched to cover the window again.
    void squeezeForTallPhone(engine::Node* background);

    // Switches the layer's own keypad and touch handling on or off.
    void setLayerInput(bool enabled);

    // The controls that the default share hooks keep out of the picture by their opacity (the
    // tool-page or strip arrows); null entries are skipped.
    void leaveOutOfSharePicture(std::initializer_list<engine::Node*> controls);

  private:
    // True when the scene may leave now. A scene without toolbar has nothing to ask.
    bool claimLeave();

    ActivitySceneFigures m_figures;
    SettingPanel* m_toolbar = nullptr;
    std::vector<engine::RefPtr<engine::Node>> m_leftOutOfSharePicture;
};
