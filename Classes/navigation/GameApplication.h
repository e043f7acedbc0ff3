#pragma once

#include "bridge/FullScreenAdRequester.h"
#include "engine/Application.h"

// The game's application object: the start-up sequence and the background and return
// handlers, and the makers of every screen the ways between screens lead to
// (shell/ScreenWays.h). The library's start hook makes the one instance; it is never destroyed.
class GameApplication : public engine::Application, public FullScreenAdRequester {
  public:
    GameApplication();
    ~GameApplication() override;

    // Settles the language, resets the skeleton-cache bookkeeping, classifies the device,
    // stores the ad-band defaults, loads the layout tables, clears the item choices, fixes
    // the frame rate and the 768 x 1024 design resolution and runs the title screen. Always true.
    bool launch() override;
    // Pauses the director and mutes music and effects (the music keeps playing, silent).
    void enterBackground() override;
    // Resumes the director and the effects, and restores full volume for each switch that is on.
    void returnToForeground() override;
    // 8 bits per colour channel and alpha, a 24-bit depth and an 8-bit stencil buffer.
    void requestGLContextAttrs() override;

    // The device language's index in the language table; English (13) for a code it lacks.
    virtual int getCurrentLanguageID();
    // Asks the host for a full-screen ad; nothing happens without one.
    void requestFullScreenAd() override;

    // The process's application object when it is the game's, else null.
    static GameApplication* instance();
};
