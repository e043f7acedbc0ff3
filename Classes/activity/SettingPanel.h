#pragma once

#include "engine/Layer.h"

namespace engine {
class Menu;
class MenuImageItem;
class Node;
} // namespace engine

// The in-scene toolbar every activity scene embeds: a fold-out panel (toggle, home, music,
// effects, share) and the level items previous and next, all in one menu. It also owns the
// busy flag `isSettingWork`: set by home, share, previous and next, cleared 3 s after the
// toolbar is set up and 2.5 s after a share.
//
// A scene creates it, adds it as its child, then calls setSettingPanel and Hide_buttons:
//
//     settingSpa = SettingPanel::create();
//     addChild(settingSpa, 10000);
//     settingSpa->setSettingPanel(true, true, 4);
//     settingSpa->Hide_buttons();
class SettingPanel : public engine::Layer {
  public:
    // Item tags, which are also the menu callback's cases.
    static constexpr int SettingToggleTag = 1000;
    static constexpr int SettingHomeTag = 1001;
    static constexpr int SettingMusicTag = 1002;
    static constexpr int SettingEffectsTag = 1003;
    static constexpr int SettingShareTag = 1004;
    static constexpr int SettingPreviousTag = 1005;
    static constexpr int SettingNextTag = 1006;

    static SettingPanel* create();
    // On a tall phone lifts the toolbar by I5_Height (portrait) or moves it 44 to the left
    // (landscape, where right-hand items then get 88 more). Always true after the layer's own.
    bool init() override;
    const char* typeName() const override { return "SettingPanel"; }

    // Builds the items and the menu; `layoutMode` 4 or 5 places the level items. The menu
    // stays locked for 3 s, then EnabledPanel and setSettingWorking run.
    void setSettingPanel(bool hasPrevious, bool hasNext, int layoutMode);
    // Parks the five panel buttons out of reach; only the level items stay on screen.
    void Hide_buttons();
    // Makes the whole menu invisible.
    void HideSettingPanel();
    // Lock and unlock the menu and the panel buttons home, music, effects and share.
    void DisabledPanel();
    void EnabledPanel();
    // Clears `isSettingWork`.
    void setSettingWorking();
    // Clears `isSettingWork` and the share lock.
    void setIsShare();
    // Adds a never-ending 1 s pulse to the next item (each call adds another).
    void nextbtnzoominzoomout();
    // The level-select screen in a 1.5 s round fade.
    void gotoLevelScreen();
    // The activity of `whichLevel` in a 1.5 s round fade.
    void replaceScreen();
    // The menu callback for every item; acts by the item's tag.
    void ActionOnSettingPanel(engine::MenuImageItem* item);

    // A scene changes only once. The first way out to ask (home, previous or next here, or
    // the scene's level button, key release or home sprite) gets true and marks the scene as
    // leaving; every later one gets false and must not change the scene.
    bool beginLeaving();
    bool isLeaving() const { return m_leaving; }
    // The toolbar among `scene`'s children, or null.
    static SettingPanel* of(const engine::Node* scene);

    // NOTE: isSettingWork is cleared here unless the toolbar left through previous or next,
    // which hand the flag on to the next activity's first 3 s. A scene that goes another way
    // before its toolbar's unlock (the level button early in the scene, a leave during a
    // share) would otherwise start the next activity with its input locked.
    void onExit() override;

    engine::MenuImageItem* panelButtons[5] = {};
    // Tag 1005; only when set up with hasPrevious. The scenes hide and disable it.
    engine::MenuImageItem* previousLevelItem = nullptr;
    // Tag 1006; only when set up with hasNext.
    engine::MenuImageItem* nextLevelItem = nullptr;
    engine::Menu* panelMenu = nullptr;
    bool hasPrevious = false;
    bool hasNext = false;
    int layoutMode = 0;
    // Extra x for right-hand placements: 88 in a landscape window on a tall phone, else 0.
    int sideOffset = 0;
    // 1 while the panel is folded out.
    int isPanelOpen = 0;
    // A share, previous or next is being handled; further such taps are ignored.
    bool shareBusy = false;

  protected:
    SettingPanel() = default;
    template <class Screen> friend Screen* createScreen();

  private:
    void toggleTapped(engine::MenuImageItem* item);
    void homeTapped(engine::MenuImageItem* item);
    void musicTapped(engine::MenuImageItem* item);
    void effectsTapped(engine::MenuImageItem* item);
    void shareTapped(engine::MenuImageItem* item);
    void levelTapped(engine::MenuImageItem* item, int step);
    // Stops the parent scene's update and timers and the effects: the start of every leave.
    void stopParentScene();
    // The menu and the panel buttons home, music, effects and share, on or off.
    void setPanelEnabled(bool enabled);
    // The level item that travels with the folded-out row: next in mode 4, previous in 5.
    engine::MenuImageItem* rowLevelItem() const;

    bool m_leaving = false;
    // Left through previous or next: isSettingWork belongs to the next activity now.
    bool m_handsOnBusyFlag = false;
};
