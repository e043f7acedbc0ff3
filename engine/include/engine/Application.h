#pragma once

#include <functional>
#include <string>

#include "engine/Time.h"

namespace engine {

// Where the game runs.
enum class Platform { Linux, Android };

// Languages the platform can name; Unknown for any other code.
enum class Language {
    Unknown,
    Arabic,
    German,
    English,
    Spanish,
    French,
    Hindi,
    Italian,
    Japanese,
    Korean,
    Dutch,
    Portuguese,
    Russian,
    Chinese
};

// The game's application object, which the platform calls over the life of the process:
// launch once, then background and return any number of times. Exactly one exists; its
// constructor registers it as the process's application, where `instance()` finds it.
//
// The platform's start is `run()`: it asks for the surface attributes, lets the platform make
// the drawing surface, then launches.
//
//     class MyGame : public engine::Application { bool launch() override { ...; return true; } ... };
//     new MyGame();                 // the library's start hook
//     engine::Application::run();   // the platform, once its window exists
class Application {
  public:
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;
    virtual ~Application();

    // Start-up of the game: make the first scene run. The result is what run() answers.
    virtual bool launch() = 0;
    // The app went to the background (minimised, another app in front).
    virtual void enterBackground() = 0;
    // The app is in front again after enterBackground.
    virtual void returnToForeground() = 0;

    // The frame length the platform drives the director at.
    virtual void setAnimationInterval(Seconds interval);
    // Called before the drawing surface is made; an override records its wishes with
    // GLView::setGLContextAttrs. The default asks for nothing.
    virtual void requestGLContextAttrs();

    // The device's language as the platform reports it: a two-letter code ("fr"), or ""
    // when it cannot tell; see setDeviceLanguageSource.
    virtual std::string currentLanguageCode() const;
    // The same language as one the platform can name.
    virtual Language currentLanguage() const;

    // The platform the library was built for: Android on the phone, Linux elsewhere.
    virtual Platform targetPlatform() const;
    // The application's version text.
    virtual std::string version() const;
    // Asks the system to open `url`; false when it cannot (the desktop and tests cannot).
    virtual bool openURL(const std::string& url);
    // The window (the drawing surface) has a new size in pixels; the default tells the view.
    virtual void screenSizeChanged(int width, int height);

    // The registered application, or null before the start hook made one.
    static Application* instance();
    // The platform's start: requestGLContextAttrs, then `makeSurface` (the platform makes its
    // window and view, reading GLView::glContextAttrs), then launch. False, logged, when no
    // application exists.
    static bool run(const std::function<void()>& makeSurface = {});

    // Where the device language comes from (the host layer's query); without one,
    // currentLanguageCode answers "".
    static void setDeviceLanguageSource(std::function<std::string()> source);

  protected:
    Application();
};

} // namespace engine
