/*
 * Connects the platform's start-up code to the game through one registered application object.
 * Constructing the object registers it, and run then takes it through set-up, surface creation and
 * launch. The device language comes from a function that the platform side installs, and frame
 * settings are passed on to the director and its view.
 */
#include "engine/Application.h"

#include <array>
#include <string_view>
#include <utility>

#include "engine/Director.h"
#include "engine/GLView.h"
#include "engine/Log.h"

namespace engine {

namespace {
// A static inside a function is set up on first use, so an application object that is itself a
// global can register during static initialisation.
Application*& registered() {
    static Application* application = nullptr;
    return application;
}

std::function<std::string()>& languageSource() {
    static std::function<std::string()> source;
    return source;
}

struct NamedLanguage {
    std::string_view code;
    Language language;
};
constexpr std::array<NamedLanguage, 13> kNamedLanguages{{
    {"ar", Language::Arabic},
    {"de", Language::German},
    {"en", Language::English},
    {"es", Language::Spanish},
    {"fr", Language::French},
    {"hi", Language::Hindi},
    {"it", Language::Italian},
    {"ja", Language::Japanese},
    {"ko", Language::Korean},
    {"nl", Language::Dutch},
    {"pt", Language::Portuguese},
    {"ru", Language::Russian},
    {"zh", Language::Chinese},
}};
} // namespace

Application::Application() {
    if (registered()) log("Application: a second application object replaces the first");
    registered() = this;
}

Application::~Application() {
    // An object that has been replaced must not clear the registration of its successor.
    if (registered() == this) registered() = nullptr;
}

Application* Application::instance() {
    return registered();
}

bool Application::run(const std::function<void()>& makeSurface) {
    Application* application = instance();
    if (!application) {
        log("Application: run needs an application object; the library's start hook makes it");
        return false;
    }
    // The order matters: the context attributes are requested before the surface is made, and
    // launch comes after both.
    application->requestGLContextAttrs();
    if (makeSurface) makeSurface();
    return application->launch();
}

void Application::setDeviceLanguageSource(std::function<std::string()> source) {
    languageSource() = std::move(source);
}

void Application::setAnimationInterval(Seconds interval) {
    Director::instance().setAnimationInterval(interval);
}

void Application::requestGLContextAttrs() {}

std::string Application::currentLanguageCode() const {
    return languageSource() ? languageSource()() : std::string();
}

Language Application::currentLanguage() const {
    std::string code = currentLanguageCode();
    // The code has to match an entry exactly; one that is not in the table, such as "sv", gives
    // Unknown.
    for (const NamedLanguage& named : kNamedLanguages)
        if (named.code == code) return named.language;
    return Language::Unknown;
}

Platform Application::targetPlatform() const {
#ifdef __ANDROID__
    return Platform::Android;
#else
    return Platform::Linux;
#endif
}

std::string Application::version() const {
    return "1.0";
}

bool Application::openURL(const std::string& url) {
    log("Application: no browser here to open %s", url.c_str());
    return false;
}

void Application::screenSizeChanged(int width, int height) {
    // Without a view there is nothing to resize, and the new size is not remembered.
    if (GLView* view = Director::instance().glView()) view->setFrameSize(Size(float(width), float(height)));
}

} // namespace engine
