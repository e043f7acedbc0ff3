/*
 * Tests the director's frame loop: scene changes are only queued when requested and take effect at
 * the start of the next step. Scenes that log enter, exit and cleanup into one list make the order
 * of these changes visible. Other tests use counters, draw hooks and destruction flags to follow
 * timers, actions, drawing and object lifetimes through a step. runScene returns with the scene
 * already entered, while runWithScene and replaceScene need a step afterwards.
 */
#include "engine/Director.h"

#include "engine/ActionsComposite.h"
#include "engine/ActionsInstant.h"
#include "engine/ActionsInterval.h"
#include "engine/Layer.h"
#include "engine/Scene.h"
#include "engine/TouchListener.h"
#include "engine/TransitionScene.h"
#include "harness/EngineTest.h"
#include "harness/RecordingRenderer.h"
#include "harness/Tracked.h"
#include "probe_node.h"

#include <gmock/gmock.h>

namespace engine {
namespace {

using namespace std::chrono_literals;
using harness::EngineTest;
using testing::DrawnProbe;
using ::testing::ElementsAre;
using testing::names;
using testing::ProbeNode;

// A scene that writes its life events into a shared list.
class LoggingScene : public Scene {
  public:
    static LoggingScene* create(std::string name, std::vector<std::string>* events) {
        auto* scene = new LoggingScene(std::move(name), events);
        // The autorelease pool owns the new scene until something else retains it, and the pool is
        // drained at the end of a frame. A scene must therefore be handed to the director or a
        // parent before the next step.
        scene->autorelease();
        return scene;
    }
    void onEnter() override {
        // The base call comes first in all three overrides, so an event is written after the
        // scene's own work for that stage is done.
        Scene::onEnter();
        m_events->push_back(m_name + " enter");
    }
    void onExit() override {
        Scene::onExit();
        m_events->push_back(m_name + " exit");
    }
    void cleanup() override {
        Scene::cleanup();
        m_events->push_back(m_name + " cleanup");
    }

  private:
    LoggingScene(std::string name, std::vector<std::string>* events)
        : m_name(std::move(name)), m_events(events) {}
    std::string m_name;
    // Not owned. The list lives in the fixture and is shared by the scenes of a test, which gives
    // one common order of events.
    std::vector<std::string>* m_events;
};

class DirectorTest : public EngineTest {
  protected:
    std::vector<std::string> events;
    LoggingScene* scene(const char* name) { return LoggingScene::create(name, &events); }
};

TEST_F(DirectorTest, AReplacementTakesOverAtTheStartOfTheNextFrame) {
    LoggingScene* first = scene("first");
    director().runWithScene(first);
    // Even the first scene waits for a frame: nothing runs until the step below.
    EXPECT_EQ(director().runningScene(), nullptr);
    stepFrames(1);
    EXPECT_EQ(director().runningScene(), first);

    LoggingScene* second = scene("second");
    director().replaceScene(second);
    EXPECT_EQ(director().runningScene(), first);
    EXPECT_EQ(director().nextScene(), second);
    stepFrames(1);
    EXPECT_EQ(director().runningScene(), second);
    EXPECT_EQ(director().nextScene(), nullptr);
    EXPECT_EQ(director().sceneStackSize(), 1u);
    // The old scene has exited and been cleaned up before the new one enters, so the two never run
    // side by side in a plain replacement.
    EXPECT_THAT(events, ElementsAre("first enter", "first exit", "first cleanup", "second enter"));
}

TEST_F(DirectorTest, ReplacingWithThePendingSceneDoesNothingAndADifferentPendingSceneIsDropped) {
    runScene(scene("first"));
    LoggingScene* second = scene("second");
    director().replaceScene(second);
    // Naming the scene that is already pending must not drop it, or it would be cleaned up while
    // still waiting to run.
    director().replaceScene(second);
    EXPECT_TRUE(events == std::vector<std::string>{"first enter"});

    LoggingScene* third = scene("third");
    director().replaceScene(third);
    // The dropped scene is cleaned up at once, without waiting for a frame. It never entered, so
    // it gets no exit event.
    EXPECT_THAT(events, ElementsAre("first enter", "second cleanup"));
    stepFrames(1);
    EXPECT_EQ(director().runningScene(), third);
    EXPECT_THAT(events,
                ElementsAre("first enter", "second cleanup", "first exit", "first cleanup", "third enter"));
}

TEST_F(DirectorTest, PushKeepsTheSceneBelowAndPopCleansUpTheTopOne) {
    LoggingScene* bottom = scene("bottom");
    runScene(bottom);
    director().pushScene(scene("top"));
    stepFrames(1);
    EXPECT_EQ(director().sceneStackSize(), 2u);
    director().popScene();
    stepFrames(1);
    EXPECT_EQ(director().runningScene(), bottom);
    // The push makes the bottom scene exit but does not clean it up, which is why it can enter
    // again after the pop. The popped scene gets both.
    EXPECT_THAT(events, ElementsAre("bottom enter", "bottom exit", "top enter", "top exit", "top cleanup",
                                    "bottom enter"));
}

TEST_F(DirectorTest, AFrameSwitchesScenesThenRunsTimersUpdatesActionsDrawsAndDrains) {
    std::vector<std::string> order;
    class UpdatingNode : public Node {
      public:
        explicit UpdatingNode(std::vector<std::string>* order) : m_order(order) {}
        void update(Seconds) override { m_order->push_back("update"); }
        std::vector<std::string>* m_order;
    };
    runScene(Scene::create());
    Scene* next = Scene::create();
    auto* node = new UpdatingNode(&order);
    node->autorelease();
    next->addChild(node);
    node->scheduleUpdate();
    // An interval of 0 s fires on every frame, so the timer is due in the very step that switches
    // scenes.
    node->schedule([&](Seconds) { order.push_back("timer"); }, 0s, "t");
    node->runAction(CallFunc::create([&] { order.push_back("action"); }));
    // The hook captures the moment of drawing: it tells which scene is drawn and whether objects
    // autoreleased in this frame are still alive.
    director().setDrawHook([&](Scene& drawn) {
        order.push_back(&drawn == next ? "draw next" : "draw old");
        Node::create(); // autoreleased during the frame
        order.push_back(AutoreleasePool::pendingCount() > 0 ? "not drained yet" : "drained");
    });
    // The change and everything in the list happen within the single step below. The new scene's
    // timer, update and action already run in the frame that brings it in.
    director().replaceScene(next);
    director().step(harness::kFrame);
    EXPECT_THAT(order, ElementsAre("timer", "update", "action", "draw next", "not drained yet"));
    EXPECT_EQ(AutoreleasePool::pendingCount(), 0u);
    // The timer's lambda refers to a list local to this test, so it is unscheduled before that
    // list goes away.
    node->unscheduleAllCallbacks();
}

TEST_F(DirectorTest, PauseStopsTimersAndActionsButKeepsDrawing) {
    runScene(Scene::create());
    Node* node = Node::create();
    runningScene()->addChild(node);
    int ticks = 0, draws = 0;
    node->schedule([&](Seconds) { ++ticks; }, 0s, "t");
    node->runAction(MoveBy::create(1s, Point(60, 0)));
    director().setDrawHook([&](Scene&) { ++draws; });
    director().pause();
    step(1s);
    EXPECT_EQ(ticks, 0);
    EXPECT_EQ(node->position(), Point(0, 0));
    // One second is 60 frames, and each is drawn although timers and actions stand still.
    EXPECT_EQ(draws, 60);
    director().resume();
    step(1s);
    // Exactly 60 ticks, not 120: time spent paused is not made up after resuming.
    EXPECT_EQ(ticks, 60);
    EXPECT_NEAR(node->position().x, 60, 1e-3);
}

TEST_F(DirectorTest, TheViewFitsTheDesignSizeExactlyAndFlipsY) {
    GLView* view = GLView::create("AndroidSampleProject", Size(384, 2048));
    EXPECT_EQ(view->windowSize(), Size(384, 2048)); // frame size until a design size is set
    // An exact fit scales the axes separately: x by 768 / 384 = 2 and y by 1024 / 2048 = 0.5.
    view->setDesignResolutionSize(768, 1024, ResolutionPolicy::ExactFit);
    director().setGLView(view);
    EXPECT_EQ(director().windowSize(), Size(768, 1024));
    EXPECT_EQ(director().convertToGL(Point(0, 0)), Point(0, 1024));
    EXPECT_EQ(director().convertToGL(Point(192, 2048)), Point(384, 0));
    // x = 96 * 2 = 192. y = 1024 - 512 * 0.5 = 768, since view y runs down and GL y runs up. The
    // next check is the same sum backwards.
    EXPECT_EQ(director().convertToGL(Point(96, 512)), Point(192, 768));
    EXPECT_EQ(director().convertToView(Point(192, 768)), Point(96, 512));
    // Scenes and layers take the window size.
    EXPECT_EQ(Scene::create()->contentSize(), Size(768, 1024));
    EXPECT_EQ(Layer::create()->contentSize(), Size(768, 1024));
}

TEST_F(DirectorTest, ADestroyedSceneLeavesNoTimerActionOrListener) {
    // Each flag is set when its object is destroyed, so the test can tell that a node is gone
    // without touching a dangling pointer.
    bool sceneGone = false, layerGone = false, leafGone = false;
    auto* old = harness::Tracked<Scene>::create(&sceneGone);
    auto* layer = harness::Tracked<Layer>::create(&layerGone);
    auto* leaf = harness::Tracked<Node>::create(&leafGone);
    old->addChild(layer);
    layer->addChild(leaf);
    layer->schedule([](Seconds) {}, 1s, "t");
    layer->scheduleUpdate();
    leaf->runAction(RepeatForever::create(DelayTime::create(1s)));
    old->runAction(DelayTime::create(5s));
    director().eventDispatcher().addListenerWithSceneGraphPriority(TouchListener::create(), layer);
    director().eventDispatcher().addListenerWithSceneGraphPriority(KeyListener::create(), old);
    runScene(old);
    // Half a second is shorter than the 1 s timer and the 5 s delay, and RepeatForever does not
    // end by itself. Everything is therefore still active when the scene is replaced.
    step(0.5s);

    runScene(Scene::create());
    // Timers, actions and listeners each hold their node; all three nodes are gone, so none is left.
    EXPECT_TRUE(sceneGone);
    EXPECT_TRUE(layerGone);
    EXPECT_TRUE(leafGone);
    EXPECT_EQ(director().scheduler().timerCount(), 0u);
    EXPECT_EQ(director().eventDispatcher().listenerCount(), 0u);
}

TEST_F(DirectorTest, ResetEndsEverythingAndGivesAFreshDirector) {
    runScene(Scene::create());
    Node* node = Node::create();
    runningScene()->addChild(node);
    node->schedule([](Seconds) {}, 1s, "t");
    step(0.1s);
    Director::reset();
    // director() must be asked for again after a reset; a reference kept from before would point
    // to the destroyed one.
    EXPECT_EQ(director().runningScene(), nullptr);
    EXPECT_EQ(director().frameCount(), 0u);
    EXPECT_EQ(director().scheduler().timerCount(), 0u);
    EXPECT_EQ(director().glView(), nullptr);
}

// A transition that finishes when told to, recording what it hands over.
class TestTransition : public TransitionScene {
  public:
    static TestTransition* create(Seconds duration, Scene* incoming) {
        auto* transition = new TestTransition();
        // Initialised before it is released to the pool, so the transition is complete when the
        // caller receives it.
        transition->initWithDuration(duration, incoming);
        transition->autorelease();
        return transition;
    }
    // When set, this takes the place of the base hand-over and must bring in the incoming scene
    // itself. When empty, the base class does it.
    std::function<void(Scene*)> onHandOver;
    void handOver(Scene* incoming) override {
        if (onHandOver)
            onHandOver(incoming);
        else
            TransitionScene::handOver(incoming);
    }
};

TEST_F(DirectorTest, ATransitionDrawsBothScenesInsideItselfAndHandsOverToTheIncomingOne) {
    std::vector<DrawnProbe> drawn;
    LoggingScene* outgoing = scene("out");
    outgoing->addChild(ProbeNode::create("old screen", &drawn));
    runScene(outgoing);

    LoggingScene* incoming = scene("in");
    incoming->addChild(ProbeNode::create("new screen", &drawn));
    TestTransition* transition = TestTransition::create(1s, incoming);
    // Order 2 puts the curtain above both screens, so it is drawn last.
    transition->addChild(ProbeNode::create("curtain", &drawn), 2);
    transition->setScaleY(0.5f);
    runScene(transition);
    // Both scenes are entered and neither has exited: the outgoing one keeps running while the
    // transition shows it.
    EXPECT_THAT(events, ElementsAre("out enter", "in enter"));
    EXPECT_TRUE(director().isTransitionRunning());

    harness::RecordingRenderer renderer;
    transition->visit(renderer, Affine::identity(), 255);
    EXPECT_THAT(names(drawn), ElementsAre("old screen", "new screen", "curtain"));
    // The transition's squeeze reaches the screens inside it (top edge fixed).
    EXPECT_NEAR(drawn[1].toTarget.apply(Point(0, 0)).y, 512, 1e-3);

    transition->runAction(
        Sequence::create({DelayTime::create(1s), CallFunc::create([transition] { transition->finish(); })}));
    step(1s);
    // Finishing only queues the incoming scene; it becomes the running one in the following frame.
    EXPECT_EQ(director().nextScene(), incoming);
    stepFrames(1);
    EXPECT_EQ(director().runningScene(), incoming);
    EXPECT_FALSE(director().isTransitionRunning());
    EXPECT_TRUE(incoming->isRunning());
    // "in enter" appears once. The incoming scene stays entered across the hand-over instead of
    // exiting and entering again, while the outgoing one is now ended.
    EXPECT_THAT(events, ElementsAre("out enter", "in enter", "out exit", "out cleanup"));
}

TEST_F(DirectorTest, TheHandOverCanBeReplacedByTheGame) {
    runScene(scene("out"));
    Scene* incoming = scene("in");
    TestTransition* transition = TestTransition::create(1s, incoming);
    Scene* handedTo = nullptr;
    transition->onHandOver = [&](Scene* in) {
        handedTo = in;
        in->setScaleY(0.9f);
        // The base hand-over is not called when the hook is set, so without this line the
        // transition would stay the running scene.
        director().replaceScene(in);
    };
    runScene(transition);
    transition->finish();
    transition->finish(); // once only
    stepFrames(1);
    EXPECT_EQ(handedTo, incoming);
    EXPECT_EQ(director().runningScene(), incoming);
    EXPECT_EQ(incoming->scaleY(), 0.9f);
}

TEST_F(DirectorTest, ATransitionReplacedBeforeItFinishesEndsBothOfItsScenes) {
    runScene(scene("out"));
    TestTransition* transition = TestTransition::create(1s, scene("in"));
    runScene(transition);
    runScene(scene("other"));
    // The transition still holds both scenes, so replacing it must exit and clean up each of them,
    // the outgoing one first, before the other scene enters.
    EXPECT_THAT(events, ElementsAre("out enter", "in enter", "out exit", "out cleanup", "in exit",
                                    "in cleanup", "other enter"));
}

} // namespace
} // namespace engine
