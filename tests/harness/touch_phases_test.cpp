/*
 * Checks the held-finger methods of EngineTest by what a listener on the running scene receives.
 * The fixture writes each event to `heard` with the frame count at that moment, so one list
 * comparison covers the order, position and timing of the phases. Tests start with an empty list
 * and a count of zero.
 */
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Scene.h"
#include "engine/Touch.h"
#include "engine/TouchListener.h"
#include "harness/EngineTest.h"

namespace {

using engine::Point;

// What a claiming listener on the running scene heard, as "phase x y" in GL coordinates, and
// how many frames had run when it heard it.
class TouchPhasesTest : public harness::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Scene* scene = engine::Scene::create();
        engine::TouchListener* listener = engine::TouchListener::create();
        // Builds one handler per phase name. The handlers capture the fixture, so they must not be
        // called after it is gone.
        auto record = [this](const char* phase) {
            return [this, phase](engine::Touch* touch, engine::Event*) {
                Point at = touch->location();
                // Coordinates are cut to whole numbers, so 10.9 would read as 10.
                heard.push_back(std::string(phase) + " " + std::to_string(int(at.x)) + " " +
                                std::to_string(int(at.y)) + " @" + std::to_string(frames));
            };
        };
        // The began handler is wrapped because it must also return true to claim the touch;
        // without the claim the later phases would not be delivered here.
        listener->onTouchBegan = [record](engine::Touch* touch, engine::Event* event) {
            record("began")(touch, event);
            return true;
        };
        listener->onTouchMoved = record("moved");
        listener->onTouchEnded = record("ended");
        listener->onTouchCancelled = record("cancelled");
        director().eventDispatcher().addListenerWithSceneGraphPriority(listener, scene);
        // An interval of zero runs the callback every frame, which makes it a frame counter.
        scene->schedule([this](engine::Seconds) { ++frames; }, engine::Seconds(0), "count frames");
        runScene(scene);
        // runScene has already stepped a frame, so the count and the list are cleared to let
        // expectations start at @0.
        frames = 0;
        heard.clear();
    }

    std::vector<std::string> heard;
    int frames = 0;
};

// From (100, 200) to (140, 100) in 4 steps each move adds (10, -25), which gives the points listed
// below. No frames are asked for, so the events all carry @0.
TEST_F(TouchPhasesTest, AHeldFingerMovesInEqualStepsAndLiftsWhereItIs) {
    touchDown({100, 200});
    touchMove({140, 100}, 4);
    touchMove({140, 100}); // a move to the same point is still delivered
    EXPECT_EQ(heldTouch(), Point(140, 100));
    touchUp();
    EXPECT_EQ(heard, (std::vector<std::string>{"began 100 200 @0", "moved 110 175 @0", "moved 120 150 @0",
                                               "moved 130 125 @0", "moved 140 100 @0", "moved 140 100 @0",
                                               "ended 140 100 @0"}));
    EXPECT_FALSE(heldTouch());
}

TEST_F(TouchPhasesTest, MovesCanStepFramesAndACancelEndsNothing) {
    touchDown({0, 0});
    // Two frames follow each move, so the three moves are heard at frames 0, 2 and 4, and the
    // cancel at 6.
    touchMove({30, 0}, 3, 2);
    touchCancel();
    EXPECT_EQ(heard, (std::vector<std::string>{"began 0 0 @0", "moved 10 0 @0", "moved 20 0 @2",
                                               "moved 30 0 @4", "cancelled 30 0 @6"}));
    EXPECT_EQ(director().eventDispatcher().activeTouch(), nullptr);
    touchDown({5, 5}); // the cancelled finger is gone: a new one may go down
    EXPECT_EQ(heard.back(), "began 5 5 @6");
}

// EXPECT_NONFATAL_FAILURE catches the failure each misuse reports and checks its text, so this
// test itself still passes.
TEST_F(TouchPhasesTest, PhasesWithoutAHeldFingerFailAndSendNothing) {
    EXPECT_NONFATAL_FAILURE(touchMove({1, 1}), "no finger held");
    EXPECT_NONFATAL_FAILURE(touchUp(), "no finger held");
    EXPECT_NONFATAL_FAILURE(touchCancel(), "no finger held");
    touchDown({1, 1});
    EXPECT_NONFATAL_FAILURE(touchDown({2, 2}), "already held");
    // The single entry shows that neither the early calls nor the second touchDown reached the
    // dispatcher.
    EXPECT_EQ(heard, std::vector<std::string>{"began 1 1 @0"});
}

} // namespace
