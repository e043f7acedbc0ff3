/*
 * Drives app::Session with short text scripts against a launched game and checks what comes of
 * them: touch and key events, frames stepped, the screen on show and the pictures and text files
 * written. A typical test calls launch first, runs a scene of its own or stays on the title
 * screen, builds a Session on the writable folder and hands it commands, one to a line. The game
 * keeps its state between scripts, so a later script in a test starts where the earlier one
 * stopped. A parameterised suite feeds in scripts that must be refused and looks for a piece of
 * the error message.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/Session.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/FrameBuffer.h"
#include "engine/Image.h"
#include "engine/MenuImageItem.h"
#include "engine/ParticleSystem.h"
#include "engine/RenderTexture.h"
#include "engine/Scene.h"
#include "engine/SoftwareRenderer.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"
#include "game_harness/GameTest.h"
#include "level/LevelScreen.h"

namespace {

using engine::Point;

// gtest builds a new fixture object for each test, so m_seen starts empty and needs no clearing.
class SessionTest : public game_harness::GameTest {
  protected:
    // A bare scene with one node that records what input reaches it, in design coordinates.
    void recordInputOn(engine::Scene* scene) {
        // The listeners hang on a child node, so they belong to the given scene. Their callbacks
        // capture this and write to m_seen, so they must not fire once the fixture is gone.
        auto* node = engine::Node::create();
        scene->addChild(node);
        auto* touches = engine::TouchListener::create();
        // Returning true accepts the touch; the tests count on the moved, ended and cancelled
        // calls that follow it.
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
        touches->onTouchCancelled = [this](engine::Touch* touch, engine::Event*) {
            m_seen.push_back("cancelled " + text(touch->location()));
        };
        director().eventDispatcher().addListenerWithSceneGraphPriority(touches, node);
        auto* keys = engine::KeyListener::create();
        // Only the release is recorded, so one key command leaves one entry.
        keys->onKeyReleased = [this](engine::KeyCode code, engine::Event*) {
            m_seen.push_back("key " + std::to_string(int(code)));
        };
        director().eventDispatcher().addListenerWithSceneGraphPriority(keys, node);
    }
    // Stream output drops trailing zeros, so a whole coordinate reads "100,200" and not
    // "100.000000,200.000000". The expected strings in the tests rely on that.
    static std::string text(Point p) {
        std::ostringstream out;
        out << p.x << ',' << p.y;
        return out.str();
    }
    // A file that cannot be opened gives an empty string, so a missing dump shows up as a failed
    // comparison in the calling test.
    std::string readFile(const std::string& path) {
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // The newline that ends the last line adds no empty entry: "a\nb\n" gives two lines. That lets
    // the dump tests compare the size with the number of nodes.
    std::vector<std::string> linesOf(const std::string& path) {
        std::istringstream text(readFile(path));
        std::vector<std::string> lines;
        for (std::string line; std::getline(text, line);)
            lines.push_back(line);
        return lines;
    }

    // Events in the order they arrived. Tests compare the whole list, so a stray or repeated event
    // fails them too.
    std::vector<std::string> m_seen;
};

TEST_F(SessionTest, InputArrivesInDesignCoordinatesWhateverTheFrame) {
    // This frame has two pixels to each design unit, so a coordinate passed on in frame pixels
    // would come out doubled or halved in m_seen.
    launch({1536, 2048});
    engine::Scene* scene = engine::Scene::create();
    recordInputOn(scene);
    runScene(scene);
    app::Session session(writableFolder());
    std::string error;
    ASSERT_TRUE(session.runScript("tap 100 200\ndrag 0 0 30 60 3\nkey\nkey menu\n", &error)) << error;
    // The drag from (0,0) to (30,60) in 3 steps moves by (10,20) each time. Its last move already
    // reaches the end point, and the lift then reports the same point. A bare "key" means Back.
    EXPECT_EQ(m_seen, (std::vector<std::string>{"began 100,200", "ended 100,200", "began 0,0", "moved 10,20",
                                                "moved 20,40", "moved 30,60", "ended 30,60",
                                                "key " + std::to_string(int(engine::KeyCode::Back)),
                                                "key " + std::to_string(int(engine::KeyCode::Menu))}));
}

TEST_F(SessionTest, TouchPhasesHoldMoveInStepsLiftAndCancelWithAFrameEach) {
    launch({1536, 2048});
    engine::Scene* scene = engine::Scene::create();
    recordInputOn(scene);
    runScene(scene);
    app::Session session(writableFolder());
    // Read after runScene, so the difference below covers the script's frames alone.
    std::uint64_t before = director().frameCount();
    std::string error;
    ASSERT_TRUE(session.runScript("down 100 200\nmove 130 260 3\nmove 130 260\nup\n"
                                  "down 5 5\nmove 7 9\ncancel\n",
                                  &error))
        << error;
    // From (100,200) to (130,260) in 3 steps is (10,20) a step. A move without STEPS is one step,
    // and it is sent even when the finger is already there, hence "moved 130,260" twice. The
    // cancel reports the last place the finger reached, (7,9), not where it went down.
    EXPECT_EQ(m_seen, (std::vector<std::string>{"began 100,200", "moved 110,220", "moved 120,240",
                                                "moved 130,260", "moved 130,260", "ended 130,260",
                                                "began 5,5", "moved 7,9", "cancelled 7,9"}));
    // down, three steps, one step, up; down, one step, cancel.
    EXPECT_EQ(director().frameCount() - before, 9u);
    EXPECT_FALSE(session.heldTouch());
}

// The title and level-select screens played by held fingers as by taps and drags; a cancelled
// finger starts nothing and the next one works as ever.
TEST_F(SessionTest, HeldFingersDriveTheTitleAndTheLevelSelectAndACancelStartsNothing) {
    launch();
    app::Session session(writableFolder());
    std::string error;
    // Both title scripts press the same point, 399 392. This one ends in a cancel and must stay on
    // MainScreen; the next ends in a lift and must reach LevelScreen. The three seconds of waiting
    // give a wrongly started change of screen time to show.
    ASSERT_TRUE(session.runScript("wait 1\ndown 399 392\nmove 410 400 4\ncancel\nwait 3\n", &error)) << error;
    EXPECT_EQ(app::Session::currentScreen(), "MainScreen");
    ASSERT_TRUE(session.runScript("down 399 392\nmove 401 393 2\nup\nwait 3\n", &error)) << error;
    ASSERT_EQ(app::Session::currentScreen(), "LevelScreen");

    // The cast gives null if the scene's first child is some other screen, which the assertion
    // catches. The pointer is borrowed from the running scene, so use it only before the last
    // script moves on to SpaView.
    auto* levels = dynamic_cast<LevelScreen*>(runningScene()->children().front().get());
    ASSERT_NE(levels, nullptr);
    engine::Point next = worldCentreOf(levels->nextArrow);
    // The arrow's place is asked of the screen, not written down, so the test follows the layout.
    // std::to_string writes six decimals, which the script accepts as coordinates.
    std::string onNext = std::to_string(next.x) + " " + std::to_string(next.y);
    ASSERT_TRUE(session.runScript(
        "down " + onNext + "\ncancel\nwait 1.5\ndown 384 512\nmove 380 500 3\ncancel\nwait 2\n", &error))
        << error;
    // Neither cancelled press may have counted: the one on the arrow would have turned the page,
    // the one at 384 512 would have begun leaving the screen.
    EXPECT_EQ(levels->currentPage, 1);
    EXPECT_FALSE(levels->isLeaving);
    // The same two presses, now lifted: the first turns the page, the wait lets that finish, and
    // the second opens what is at the centre.
    ASSERT_TRUE(session.runScript(
        "down " + onNext + "\nup\nwait 1.5\ndown 384 512\nmove 384 512\nup\nwait 3\n", &error))
        << error;
    EXPECT_EQ(app::Session::currentScreen(), "SpaView");
}

TEST_F(SessionTest, WaitStepsWholeFramesOfTheVirtualClock) {
    launch();
    app::Session session(writableFolder());
    std::uint64_t before = director().frameCount();
    std::string error;
    ASSERT_TRUE(session.runScript("wait 0.5\nwait 0\n# a comment\n\n   wait 0.01  # one frame\n", &error))
        << error;
    // At 60 frames a second, wait 0.5 is 30 frames, wait 0 is none and wait 0.01, though only 0.6
    // of a frame, is one: 31 in all. The comment and the blank line step nothing.
    EXPECT_EQ(director().frameCount() - before, 31u);
}

// One script that must fail, with the text its error has to contain.
struct BadLine {
    // Becomes the end of the test's name, so gtest needs it unique and made of letters, digits or
    // underscores.
    const char* name;
    const char* script;
    // Matched as a substring, so a case may give just the part of the message it cares about.
    const char* error;
};

// GameTest already brings in testing::Test, so the parameter comes through WithParamInterface;
// TestWithParam would add that base a second time.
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
    ::testing::Values(
        BadLine{"UnknownCommand", "jump 1 2", "line 1: unknown command \"jump 1 2\""},
        BadLine{"TapWithOneNumber", "tap 1", "line 1: tap X Y"},
        BadLine{"TapWithWords", "tap one two", "tap X Y"},
        BadLine{"TapWithThreeNumbers", "tap 1 2 3", "tap X Y"},
        BadLine{"DragOfNoSteps", "drag 0 0 1 1 0", "STEPS at least 1"},
        BadLine{"DragOfHalfSteps", "drag 0 0 1 1 2.5", "drag"},
        BadLine{"NegativeWait", "wait -1", "wait SECONDS"},
        BadLine{"WaitNotANumber", "wait nan", "wait SECONDS"},
        BadLine{"UnknownKey", "key banana", "key [back"}, BadLine{"ShotWithoutFile", "shot", "shot FILE.png"},
        BadLine{"BackgroundWithWord", "background now", "unknown command"},
        BadLine{"LineCountingSkipsNothing", "wait 0.1\n# note\n\nteleport", "line 4"},
        BadLine{"ShotIntoMissingFolder", "shot /no/such/folder/x.png", "cannot write /no/such/folder/x.png"},
        BadLine{"DownWhileDown", "down 1 1\ndown 2 2", "line 2: a finger is already down"},
        BadLine{"TapWhileDown", "down 1 1\ntap 2 2", "line 2: a finger is already down"},
        BadLine{"DragWhileDown", "down 1 1\ndrag 2 2 3 3 1", "line 2: a finger is already down"},
        BadLine{"MoveWithNoneDown", "move 1 1", "line 1: no finger is down"},
        BadLine{"UpWithNoneDown", "down 1 1\nup\nup", "line 3: no finger is down"},
        BadLine{"CancelWithNoneDown", "cancel", "line 1: no finger is down"},
        BadLine{"MoveOfNoSteps", "down 1 1\nmove 2 2 0", "line 2: move X Y [STEPS]"},
        BadLine{"MoveWithOneNumber", "down 1 1\nmove 2", "move X Y [STEPS]"},
        BadLine{"UpWithWord", "down 1 1\nup now", "unknown command"},
        BadLine{"DownWithWords", "down here", "down X Y"},
        BadLine{"WaitOfMoreFramesThanAnInt", "wait 0.1\nwait 4e7", "line 2: wait SECONDS (from 0 to 86400)"},
        BadLine{"TapFarOff", "tap 1e9 1", "line 1: tap X Y (X and Y from -10000 to 10000)"},
        BadLine{"DragOfMoreStepsThanAnInt", "drag 0 0 1 1 99999999999", "line 1: drag"},
        BadLine{"MoveOfTooManySteps", "down 1 1\nmove 2 2 10001", "line 2: move X Y [STEPS]"}),
    [](const auto& info) { return std::string(info.param.name); });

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

    // A bare file name lands in the folder given to the Session. The name is appended directly, so
    // writableFolder() has to end in a slash.
    std::optional<engine::Image> shot = engine::Image::loadPng(writableFolder() + "frame.png");
    ASSERT_TRUE(shot);
    ASSERT_EQ(shot->width(), 1536);
    ASSERT_EQ(shot->height(), 2048);
    // Design (100, 100) is frame pixel (200, 2048 - 200), counted from the top.
    EXPECT_EQ(shot->pixel(200, 1848), (engine::Rgba{255, 0, 0, 255}));
    // Row 200 is where the sprite would be if the picture were upside down, so it must show the
    // opaque black background. The sprite itself covers about rows 1828 to 1867.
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
    // The scene's line has no indent and its child's has two spaces. No frame runs between the
    // dump and these describe calls, so both see the same state.
    EXPECT_EQ(dump, scene->describe() + "\n  " + child->describe() + "\n");
    EXPECT_NE(dump.find("tag=42"), std::string::npos);
}

TEST_F(SessionTest, DumpLinesAppendColourAnchorFlipsParticlesAndPictureSizes) {
    launch();
    engine::Scene* scene = engine::Scene::create();
    engine::Sprite* sprite =
        engine::Sprite::createWithTexture(engine::Texture::create(engine::Image(4, 4, {255, 0, 0, 255})));
    sprite->setColor({10, 20, 30});
    sprite->setAnchorPoint({0.25f, 1});
    sprite->setFlippedY(true);
    scene->addChild(sprite);
    engine::ParticleSystem* particles = engine::ParticleSystem::create("clean.plist");
    scene->addChild(particles);
    scene->addChild(engine::RenderTexture::create(64, 32));
    runScene(scene);
    // Half a second of frames gives the emitter time to put out particles.
    stepFrames(30);
    app::Session session(writableFolder());
    ASSERT_TRUE(session.dump("scene.txt"));
    std::vector<std::string> dump = linesOf(writableFolder() + "scene.txt");
    // The scene itself and its three children, in the order they were added.
    ASSERT_EQ(dump.size(), 4u);
    // The older fields stay first and in their order; the new ones follow the running actions.
    EXPECT_EQ(dump[1].rfind("  Sprite tag=-1 pos=(0,0) scale=(1,1) rot=0 z=0 visible=1 opacity=255 actions=0 "
                            "color=(10,20,30) anchor=(0.25,1) flip=(0,1)",
                            0),
              0u)
        << dump[1];
    // With no live particles the check on "live=" would prove little. The count is still the
    // dumped one, as no frame has run since.
    ASSERT_GT(particles->particleCount(), 0u);
    EXPECT_NE(dump[2].find(" actions=0 color=(255,255,255) anchor=(0.5,0.5) file=\"clean.plist\" live=" +
                           std::to_string(particles->particleCount())),
              std::string::npos)
        << dump[2];
    EXPECT_NE(dump[3].find(" pixels=(64,32)"), std::string::npos) << dump[3];
    EXPECT_EQ(dump[0].find("flip="), std::string::npos) << dump[0];
}

// A sprite whose picture did not load draws nothing; its dump line names the file as ever and
// says so last.
TEST_F(SessionTest, ADumpMarksASpriteWhosePictureDidNotLoad) {
    launch();
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(engine::Sprite::create("MainScreen_Bg.png"));
    scene->addChild(engine::Sprite::create("No_Such_Picture.png"));
    runScene(scene);
    app::Session session(writableFolder());
    ASSERT_TRUE(session.dump("scene.txt"));
    std::vector<std::string> dump = linesOf(writableFolder() + "scene.txt");
    // A sprite without its picture is still a node in the scene, so it keeps its line.
    ASSERT_EQ(dump.size(), 3u);
    EXPECT_EQ(dump[1].find("missing="), std::string::npos) << dump[1];
    EXPECT_NE(dump[2].find(" texture=\"No_Such_Picture.png\" "), std::string::npos) << dump[2];
    EXPECT_TRUE(dump[2].ends_with(" missing=1")) << dump[2];
}

// The headless runner draws frames only for shots, but every share of the title screen draws
// the screen into a picture through the shared renderer. What that prepared goes with the
// picture, shot or no shot, so a long session's memory stays flat.
TEST_F(SessionTest, SharingAgainAndAgainWithoutShotsKeepsNoPreparedCopiesBehind) {
    launch();
    app::Session session(writableFolder());
    std::string error;
    ASSERT_TRUE(session.runScript("wait 1\ntap 70 970\nwait 1.1\n", &error)) << error;
    std::vector<std::size_t> kept;
    for (int share = 0; share < 6; ++share) {
        ASSERT_TRUE(session.runScript("tap 355 970\nwait 2.5\n", &error)) << error;
        kept.push_back(engine::FrameBuffer::shared().renderer().cachedTextureCount());
    }
    // Shows that each of the six taps really made a picture; taps that missed would also leave the
    // count flat.
    ASSERT_EQ(logs().count("Image Captured Successfully"), 6u);
    // Compared with the second share, not the first, so whatever the first one prepares once and
    // keeps is allowed. From then on the count must not grow.
    EXPECT_EQ(kept.back(), kept[1]) << "prepared copies piled up from share to share";
}

TEST_F(SessionTest, BackgroundAndForegroundCallTheGamesHandlers) {
    launch();
    app::Session session(writableFolder());
    std::string error;
    // Two scripts, not one, so that the paused state can be read in between.
    ASSERT_TRUE(session.runScript("background\n", &error));
    EXPECT_TRUE(director().isPaused());
    ASSERT_TRUE(session.runScript("foreground\n", &error));
    EXPECT_FALSE(director().isPaused());
}

TEST_F(SessionTest, MonkeyPlaysItsActionsAndStopsAtTheNodeLimit) {
    launch();
    app::Session session(writableFolder());
    // 40 is the number of actions asked for and 100000 the node limit, set too high to be reached.
    app::Session::MonkeyReport report = session.monkey(40, 3, 100000);
    EXPECT_EQ(report.actions, 40);
    EXPECT_FALSE(report.overLimit);
    EXPECT_GE(report.peakNodes, report.finalNodes);
    // The soak's memory check compares these two.
    EXPECT_GT(report.residentAtTenthKb, 1024u);
    EXPECT_GT(report.residentAtEndKb, 1024u);

    // With a limit of 0 any node is too many. The count is 1 and not 0 because an action is played
    // before the limit stops the run.
    report = session.monkey(40, 3, 0);
    EXPECT_TRUE(report.overLimit);
    EXPECT_EQ(report.actions, 1);
}

// Names match by exact case, and an unknown or empty one gives no key code. "escape" is a second
// name for Back.
TEST(KeyCodeNamed, KnowsTheRunnersKeyNames) {
    EXPECT_EQ(app::keyCodeNamed("back"), engine::KeyCode::Back);
    EXPECT_EQ(app::keyCodeNamed("escape"), engine::KeyCode::Back);
    EXPECT_EQ(app::keyCodeNamed("other"), engine::KeyCode::Other);
    EXPECT_FALSE(app::keyCodeNamed("Back"));
    EXPECT_FALSE(app::keyCodeNamed(""));
}

} // namespace
