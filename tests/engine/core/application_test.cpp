/*
 * Drives the application object through a subclass that writes each platform call into a list, so
 * tests can compare the order of calls. The static run reaches the registered object, lets it
 * choose the context attributes, calls the given surface function and then launches. Registration,
 * attributes, language source and director are shared by the whole process, so the fixture puts
 * them back after each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Application.h"
#include "engine/Director.h"
#include "engine/GLView.h"
#include "engine/Log.h"

namespace {

// Records the platform's calls in order.
class RecordingApplication : public engine::Application {
  public:
    // Keeps a reference, so the list must outlive the application; the fixture's member does.
    explicit RecordingApplication(std::vector<std::string>& calls) : m_calls(calls) {}
    bool launch() override {
        m_calls.push_back("launch");
        return m_launchAnswer;
    }
    void enterBackground() override { m_calls.push_back("background"); }
    void returnToForeground() override { m_calls.push_back("return"); }
    void requestGLContextAttrs() override {
        m_calls.push_back("context");
        engine::GLView::setGLContextAttrs({8, 8, 8, 0, 16, 0});
    }
    bool m_launchAnswer = true;

  private:
    std::vector<std::string>& m_calls;
};

class ApplicationTest : public ::testing::Test {
  protected:
    void TearDown() override {
        // The installed source may capture a test's local by reference, so it must be removed
        // before a later test can ask for the language.
        engine::Application::setDeviceLanguageSource(nullptr);
        engine::GLView::setGLContextAttrs({});
        engine::Director::reset();
    }
    std::vector<std::string> m_calls;
};

TEST_F(ApplicationTest, TheConstructorRegistersAndTheDestructorForgets) {
    {
        // The inner block ends the object's life before the last check, which then sees the
        // registration gone.
        RecordingApplication application(m_calls);
        EXPECT_EQ(engine::Application::instance(), &application);
    }
    EXPECT_EQ(engine::Application::instance(), nullptr);
}

TEST_F(ApplicationTest, RunAsksForTheSurfaceThenMakesItThenLaunches) {
    RecordingApplication application(m_calls);
    // False differs from the default answer, so it proves that run passes launch's result on.
    application.m_launchAnswer = false;
    engine::GLContextAttrs seenBySurface;
    bool answer = engine::Application::run([&] {
        m_calls.push_back("surface");
        // Read inside the surface function to show that the attributes are already set when the
        // surface is made.
        seenBySurface = engine::GLView::glContextAttrs();
    });
    EXPECT_FALSE(answer) << "run answers what launch answered";
    EXPECT_EQ(m_calls, (std::vector<std::string>{"context", "surface", "launch"}));
    EXPECT_EQ(seenBySurface, (engine::GLContextAttrs{8, 8, 8, 0, 16, 0}));
}

TEST_F(ApplicationTest, RunWithoutAnApplicationIsRefusedAndLogged) {
    engine::LogCapture logs;
    EXPECT_FALSE(engine::Application::run());
    EXPECT_TRUE(logs.contains("run needs an application object"));
}

TEST_F(ApplicationTest, LanguageQueriesAskTheInstalledSource) {
    RecordingApplication application(m_calls);
    EXPECT_EQ(application.currentLanguageCode(), "");
    EXPECT_EQ(application.currentLanguage(), engine::Language::Unknown);
    std::string code = "fr";
    // The lambda reads the local by reference, so later changes of code show that each query asks
    // again instead of caching. Matching is case-sensitive: "FR" is Unknown.
    engine::Application::setDeviceLanguageSource([&] { return code; });
    EXPECT_EQ(application.currentLanguageCode(), "fr");
    EXPECT_EQ(application.currentLanguage(), engine::Language::French);
    code = "zh";
    EXPECT_EQ(application.currentLanguage(), engine::Language::Chinese);
    code = "FR";
    EXPECT_EQ(application.currentLanguage(), engine::Language::Unknown);
}

TEST_F(ApplicationTest, TheInheritedPlatformOperations) {
    RecordingApplication application(m_calls);
    engine::LogCapture logs;
    EXPECT_FALSE(application.openURL("https://example.org"));
    EXPECT_TRUE(logs.contains("https://example.org"));
    EXPECT_EQ(application.targetPlatform(), engine::Platform::Linux);
    EXPECT_FALSE(application.version().empty());

    application.setAnimationInterval(engine::Seconds(1.0f / 30.0f));
    EXPECT_EQ(engine::Director::instance().animationInterval().count(), 1.0f / 30.0f);

    engine::GLView* view = engine::GLView::create("view", engine::Size(768, 1024));
    // The application is not given the view; a new screen size reaches it through the director.
    engine::Director::instance().setGLView(view);
    application.screenSizeChanged(1080, 1920);
    EXPECT_EQ(view->frameSize(), engine::Size(1080, 1920));
}

} // namespace
