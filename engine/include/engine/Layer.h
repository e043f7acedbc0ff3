#pragma once

#include "engine/Node.h"

namespace engine {

// A full-window node to group a screen's content. Content size is the window size, anchor
// (0.5, 0.5), and the position is its bottom-left corner: scaling and rotating happen about
// the window's centre while the position does not depend on the anchor.
class Layer : public Node {
  public:
    // A layer filling the window, autoreleased.
    static Layer* create();
    // Takes the window size again (a derived layer's init calls it first).
    bool init() override;
    const char* typeName() const override { return "Layer"; }

    // The layer's own touch and keypad switches. NOTE: they are only recorded; they deliver
    // nothing by themselves. Screens get input through the listeners they register.
    virtual void setTouchEnabled(bool enabled) { m_touchEnabled = enabled; }
    bool isTouchEnabled() const { return m_touchEnabled; }
    virtual void setKeypadEnabled(bool enabled) { m_keypadEnabled = enabled; }
    bool isKeypadEnabled() const { return m_keypadEnabled; }

  protected:
    Layer();

  private:
    bool m_touchEnabled = false;
    bool m_keypadEnabled = false;
};

} // namespace engine
