#pragma once

#include <functional>

#include "engine/TouchListener.h"

namespace engine {
class EventListener;
class KeyListener;
class Node;
} // namespace engine

// How a screen gets its input: its own listeners, registered with its scene-graph priority
// when it is created and live from then on. Each key release reaches the handler once.

// Registers `listener` for `screen` with the screen's scene-graph priority.
void listenWithScreenPriority(engine::EventListener* listener, engine::Node* screen);

// A keyboard listener for `screen`: every key release, whatever the key, calls `onRelease`.
engine::KeyListener* listenForKeyRelease(engine::Node* screen, std::function<void()> onRelease);

// A one-by-one touch listener for `screen` (not swallowing) whose began, moved and ended call
// the screen's onTouchBegan, onTouchMoved and onTouchEnded (touch, event), and whose cancel
// (the system took the finger away) calls onTouchCancelled where the screen has one; a
// screen without it is told nothing of a cancel.
template <class Screen> engine::TouchListener* listenForTouches(Screen* screen) {
    engine::TouchListener* listener = engine::TouchListener::create();
    listener->onTouchBegan = [screen](engine::Touch* touch, engine::Event* event) {
        return screen->onTouchBegan(touch, event);
    };
    listener->onTouchMoved = [screen](engine::Touch* touch, engine::Event* event) {
        screen->onTouchMoved(touch, event);
    };
    listener->onTouchEnded = [screen](engine::Touch* touch, engine::Event* event) {
        screen->onTouchEnded(touch, event);
    };
    if constexpr (requires(engine::Touch * touch, engine::Event * event) {
                      screen->onTouchCancelled(touch, event);
                  }) {
        listener->onTouchCancelled = [screen](engine::Touch* touch, engine::Event* event) {
            screen->onTouchCancelled(touch, event);
        };
    }
    listenWithScreenPriority(listener, screen);
    return listener;
}
