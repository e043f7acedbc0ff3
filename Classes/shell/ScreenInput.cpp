/*
 * Ties a screen's listeners to the director's event dispatcher with the screen as their
 * scene-graph node.
 */
#include "shell/ScreenInput.h"

#include "engine/Director.h"
#include "engine/KeyListener.h"

void listenWithScreenPriority(engine::EventListener* listener, engine::Node* screen) {
    engine::Director::instance().eventDispatcher().addListenerWithSceneGraphPriority(listener, screen);
}

engine::KeyListener* listenForKeyRelease(engine::Node* screen, std::function<void()> onRelease) {
    engine::KeyListener* listener = engine::KeyListener::create();
    // The key code and event are dropped, so `onRelease` cannot tell keys apart.
    listener->onKeyReleased = [onRelease = std::move(onRelease)](engine::KeyCode, engine::Event*) {
        onRelease();
    };
    listenWithScreenPriority(listener, screen);
    return listener;
}
