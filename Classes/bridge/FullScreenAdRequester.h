#pragma once

// What the bridge asks of the process's application object: the full-screen ad, the game's
// own addition to the application class. The bridge finds it on the application object, so
// it never needs to know the game's application class.
class FullScreenAdRequester {
  public:
    // Asks the host for a full-screen ad; nothing happens without one.
    virtual void requestFullScreenAd() = 0;

  protected:
    ~FullScreenAdRequester() = default;
};
