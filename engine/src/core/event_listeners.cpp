/*
 * Makes touch and key listeners that are already autoreleased, so a caller must hold or register
 * one before the pool drains.
 */
#include "engine/KeyListener.h"
#include "engine/TouchListener.h"

namespace engine {

TouchListener* TouchListener::create() {
    TouchListener* listener = new TouchListener();
    listener->autorelease();
    return listener;
}

KeyListener* KeyListener::create() {
    KeyListener* listener = new KeyListener();
    listener->autorelease();
    return listener;
}

} // namespace engine
