#pragma once

#include <initializer_list>
#include <vector>

#include "engine/Layer.h"

namespace engine {

class MenuImageItem;
class Touch;
class TouchListener;

// A full-window node holding menu items, with a swallowing touch listener of its own. It
// claims a touch only when it and all its ancestors are visible, it is enabled, and the point
// hits an enabled, visible item (front-most first); the rest of the screen never sees a claimed
// touch. Opacity cascades to the items. Position is the bottom-left corner, (0, 0) at first.
class Menu : public Layer {
  public:
    // A menu holding `items` as children (null ones skipped), registered for touches.
    static Menu* create();
    static Menu* create(std::initializer_list<MenuImageItem*> items);
    static Menu* createWithItems(const std::vector<MenuImageItem*>& items);

    // A disabled menu claims no touch; an item held at that moment is let go without firing.
    void setEnabled(bool enabled);
    bool isEnabled() const { return m_enabled; }
    // Switches the menu's listener on and off (as setEnabled, as far as touches go).
    void setTouchEnabled(bool enabled) override;
    // The menu's own listener (registered with the dispatcher while the menu lives).
    TouchListener* touchListener() const { return m_listener.get(); }

    // The enabled, visible item under `worldPoint`, front-most first, or null.
    MenuImageItem* itemAt(Point worldPoint) const;
    // The item a finger holds now, or null.
    MenuImageItem* heldItem() const { return m_held.get(); }

    void onExit() override;
    const char* typeName() const override { return "Menu"; }

  protected:
    Menu();

  private:
    bool shownAll() const;
    bool touchBegan(Touch* touch);
    void touchMoved(Touch* touch);
    void touchEnded(Touch* touch, bool cancelled);
    void letGo();

    RefPtr<TouchListener> m_listener;
    RefPtr<MenuImageItem> m_held;
    bool m_enabled = true;
};

} // namespace engine
