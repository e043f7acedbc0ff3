#pragma once

#include <functional>

#include "engine/EventListener.h"

namespace engine {

class Event;
class Touch;

// A one-by-one touch listener. onTouchBegan returning true claims the touch: only claimers
// get its moves and end. A swallowing claimer also hides the touch from every listener after it.
class TouchListener : public EventListener {
  public:
    // A listener with no callbacks, not swallowing; register it with the event dispatcher.
    static TouchListener* create();

    // True claims the touch; without this callback the listener never claims.
    std::function<bool(Touch*, Event*)> onTouchBegan;
    // The claimed finger moved, lifted, or was taken away by the system.
    std::function<void(Touch*, Event*)> onTouchMoved;
    std::function<void(Touch*, Event*)> onTouchEnded;
    std::function<void(Touch*, Event*)> onTouchCancelled;

    // When on, a touch this listener claims reaches no listener behind it.
    void setSwallowTouches(bool swallow) { m_swallow = swallow; }
    bool isSwallowTouches() const { return m_swallow; }

  private:
    TouchListener() : EventListener(Kind::Touch) {}
    bool m_swallow = false;
};

} // namespace engine
