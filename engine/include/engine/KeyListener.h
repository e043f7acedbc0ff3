#pragma once

#include <functional>

#include "engine/EventListener.h"

namespace engine {

class Event;

// Keys the game can tell apart. The desktop runner maps Escape and Backspace to Back.
enum class KeyCode { None, Back, Menu, Enter, Space, Left, Right, Up, Down, Other };

// A keyboard listener: told of every key release with its code.
class KeyListener : public EventListener {
  public:
    // A listener with no callback yet; register it with the event dispatcher.
    static KeyListener* create();

    // Told the code of each key released; empty means the listener only takes its turn.
    std::function<void(KeyCode, Event*)> onKeyReleased;

  private:
    KeyListener() : EventListener(Kind::Key) {}
};

} // namespace engine
