#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/Session.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Image.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"
#include "game_harness/GameTest.h"

namespace {

using engine::Point;

class SessionTest : public game_harness::GameTest {
  protected:
    // A bare scene with one node that records what input reaches it, in design coordinates.
    void recordInputOn(engine::Scene* scene) {
        auto* node = engine::Node::create();
        scene->addChild(node);
        auto* touches = engine::TouchListener::create();
        touches->onTouchBegan = [this](engine::Touch* touch, engine::Event*) {
            m_seen.push_back("began " + text(touch->location()));
            return true;
        };
        touches->onTouchMoved = [this](engine::Touch* touch, engine::Event*) {
            m_seen.push_back("moved " + text(touch->location()));
        };
        touches->onTouchEnded = [this](engine::Touch* touch, engine::Event*) {
            m_seen.push_back("ended " + text(touch->location()));
        };
        director().eventDispatcher().addListenerWithSceneGraphPriority(touches, node);
        auto* keys = engine::KeyListener::create();
        keys->onKeyReleased = [this](engine::KeyCode code, engine::Event*) {
            m_seen.push_back("key " + std::to_string(int(code)));
        };
        director().eventDispatcher().addListenerWithSceneGraphPriority(keys, node);
    }
    static std::string text(Point p) {
        std::ostringstream out;
        out << p.x << ',' << p.y;
        return out.str();
    }
    std::string readFile(const std::string& path) {
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    std::vector<std::string> m_seen;
};

TEST_F(SessionTest, InputArrivesInDesignCoordinatesWhateverTheFrame) {
    launch({1536, 2048});
    engine::Scene* scene = engine::Scene::create();
    recordInputOn(scene);
    runScene(scene);
    app::Session session(writableFolder());
    std::string error;
    ASSERT_TRUE(session.runScript("tap 100 200\ndrag 0 0 30 60 3\nkey\nkey menu\n", &error)) << error;
    EXPECT_EQ(m_seen, (std::vector<std::string>{"began 100,200", "ended 100,200", "began 0,0", "moved 10,20",
                                                "moved 20,40", "moved 30,60", "ended 30,60",
                                                "key " + std::to_string(int(engine::KeyCode::Back)),
                                                "key " + std::to_string(int(engine::KeyCode::Menu))}));
}

TEST_F(SessionTest, WaitStepsWholeFramesOfTheVirtualClock) {
    launch();
    app::Session session(writableFolder());
    std::uint64_t before = director().frameCount();
    std::string error;
    ASSERT_TRUE(session.runScript("wait 0.5\nwait 0\n# a comment\n\n   wait 0.01  # one frame\n", &error))
        << error;
    EXPECT_EQ(director().frameCount() - before, 31u);
}

struct BadLine {
    const char* script;
    const char* error;
};

class SessionScriptError : public game_harness::GameTest, public ::testing::WithParamInterface<BadLine> {};

TEST_P(SessionScriptError, StopsAtTheLineItCannotRun) {
    launch();
    app::Session session(writableFolder());
    std::string error;
    EXPECT_FALSE(session.runScript(GetParam().script, &error));
    EXPECT_NE(error.find(GetParam().error), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, SessionScriptError,
    ::testing::Values(BadLine{"jump 1 2", "line 1: unknown command \"jump 1 2\""},
                      BadLine{"tap 1", "line 1: tap X Y"}, BadLine{"tap one two", "tap X Y"},
                      BadLine{"tap 1 2 3", "tap X Y"}, BadLine{"drag 0 0 1 1 0", "STEPS at least 1"},
                      BadLine{"drag 0 0 1 1 2.5", "drag"}, BadLine{"wait -1", "wait SECONDS"},
                      BadLine{"wait nan", "wait SECONDS"}, BadLine{"key banana", "key [back"},
                      BadLine{"shot", "shot FILE.png"}, BadLine{"background now", "unknown command"},
                      BadLine{"wait 0.1\n# note\n\nteleport", "line 4"},
                      BadLine{"shot /no/such/folder/x.png", "cannot write /no/such/folder/x.png"}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST_F(SessionTest, ShotDrawsTheRunningSceneUprightAtTheFrameSize) {
    launch({1536, 2048});
    engine::Scene* scene = engine::Scene::create();
    engine::Sprite* red =
        engine::Sprite::createWithTexture(engine::Texture::create(engine::Image(20, 20, {255, 0, 0, 255})));
    red->setPosition(100, 100);
    scene->addChild(red);
    runScene(scene);
    app::Session session(writableFolder());
    ASSERT_TRUE(session.shot("frame.png"));

    std::optional<engine::Image> shot = engine::Image::loadPng(writableFolder() + "frame.png");
    ASSERT_TRUE(shot);
    ASSERT_EQ(shot->width(), 1536);
    ASSERT_EQ(shot->height(), 2048);
    // Design (100, 100) is frame pixel (200, 2048 - 200), counted from the top.
    EXPECT_EQ(shot->pixel(200, 1848), (engine::Rgba{255, 0, 0, 255}));
    EXPECT_EQ(shot->pixel(200, 200), (engine::Rgba{0, 0, 0, 255}));
}

TEST_F(SessionTest, DumpHasOneIndentedLinePerNode) {
    launch();
    engine::Scene* scene = engine::Scene::create();
    auto* child = engine::Node::create();
    child->setTag(42);
    scene->addChild(child);
    runScene(scene);
    app::Session session(writableFolder());
    ASSERT_TRUE(session.dump("scene.txt"));
    std::string dump = readFile(writableFolder() + "scene.txt");
    EXPECT_EQ(dump, scene->describe() + "\n  " + child->describe() + "\n");
    EXPECT_NE(dump.find("tag=42"), std::string::npos);
}

TEST_F(SessionTest, BackgroundAndForegroundCallTheGamesHandlers) {
    launch();
    app::Session session(writableFolder());
    std::string error;
    ASSERT_TRUE(session.runScript("background\n", &error));
    EXPECT_TRUE(director().isPaused());
    ASSERT_TRUE(session.runScript("foreground\n", &error));
    EXPECT_FALSE(director().isPaused());
}

TEST_F(SessionTest, MonkeyPlaysItsActionsAndStopsAtTheNodeLimit) {
    launch();
    app::Session session(writableFolder());
    app::Session::MonkeyReport report = session.monkey(40, 3, 100000);
    EXPECT_EQ(report.actions, 40);
    EXPECT_FALSE(report.overLimit);
    EXPECT_GE(report.peakNodes, report.finalNodes);

    report = session.monkey(40, 3, 0);
    EXPECT_TRUE(report.overLimit);
    EXPECT_EQ(report.actions, 1);
}

TEST(KeyCodeNamed, KnowsTheRunnersKeyNames) {
    EXPECT_EQ(app::keyCodeNamed("back"), engine::KeyCode::Back);
    EXPECT_EQ(app::keyCodeNamed("escape"), engine::KeyCode::Back);
    EXPECT_EQ(app::keyCodeNamed("other"), engine::KeyCode::Other);
    EXPECT_FALSE(app::keyCodeNamed("Back"));
    EXPECT_FALSE(app::keyCodeNamed(""));
}

} // namespace
