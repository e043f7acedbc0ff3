/*
 * Sends touches and key releases through the dispatcher and compares the log of what each listener
 * heard. A listener is tied to a node, and that node's place in the drawing order decides when it
 * is asked. A listener claims a touch by returning true from its began handler, and only claimers
 * hear the rest of that touch. The remaining tests change the graph or the listeners during
 * dispatch, or put a node or scene into a state in which it must hear nothing.
 */
#include "engine/EventDispatcher.h"

#include "engine/Layer.h"
#include "engine/Scene.h"
#include "engine/TransitionScene.h"
#include "harness/EngineTest.h"

#include <gmock/gmock.h>

namespace engine {
namespace {

using namespace std::chrono_literals;
using harness::EngineTest;
using ::testing::ElementsAre;

class EventDispatcherTest : public EngineTest {
  protected:
    std::vector<std::string> heard;

    // A listener on `owner` that writes "<name> began/moved/ended" and claims when `claims`.
    TouchListener* listen(Node* owner, std::string name, bool claims, bool swallows) {
        TouchListener* listener = TouchListener::create();
        listener->setSwallowTouches(swallows);
        // Name and claims are captured by value because the handler runs long after this helper
        // has returned.
        listener->onTouchBegan = [this, name, claims](Touch*, Event*) {
            heard.push_back(name + " began");
            // The answer is the claim: false means no moved or ended events for this touch.
            return claims;
        };
        listener->onTouchMoved = [this, name](Touch*, Event*) { heard.push_back(name + " moved"); };
        listener->onTouchEnded = [this, name](Touch*, Event*) { heard.push_back(name + " ended"); };
        // The owner gives the listener its rank and also decides whether it may hear anything,
        // since a paused or not running node silences it.
        director().eventDispatcher().addListenerWithSceneGraphPriority(listener, owner);
        return listener;
    }
    EventDispatcher& dispatcher() { return director().eventDispatcher(); }
};

TEST_F(EventDispatcherTest, FrontMostListenersAreAskedFirstAndOnlyClaimersFollowTheTouch) {
    Scene* scene = Scene::create();
    Layer* back = Layer::create();
    Layer* front = Layer::create();
    Node* behindBack = Node::create();
    scene->addChild(front, 5);
    scene->addChild(back, 1);
    // Asking runs opposite to drawing: front (5), then back (1), then its child at -1, which is
    // drawn before its parent, and last the scene itself. back declines, so it is missing from the
    // moved and ended events.
    back->addChild(behindBack, -1); // drawn before its parent
    listen(scene, "scene", true, false);
    listen(back, "back", false, false);
    listen(behindBack, "behind", true, false);
    listen(front, "front", true, false);
    runScene(scene);

    drag(Point(10, 10), Point(20, 20), 1);
    EXPECT_THAT(heard,
                ElementsAre("front began", "back began", "behind began", "scene began", "front moved",
                            "behind moved", "scene moved", "front ended", "behind ended", "scene ended"));
}

TEST_F(EventDispatcherTest, ASwallowingClaimerHidesTheTouchFromTheRest) {
    Scene* scene = Scene::create();
    Layer* front = Layer::create();
    scene->addChild(front);
    listen(scene, "scene", true, false);
    listen(front, "declines", false, true); // swallowing only matters once it claims
    // Both listeners sit on the same node and are asked in the order they were added. This one
    // claims and swallows, so the scene behind is not even asked.
    listen(front, "front", true, true);
    runScene(scene);
    tap(Point(1, 1));
    EXPECT_THAT(heard, ElementsAre("declines began", "front began", "front ended"));
}

TEST_F(EventDispatcherTest, PausedAndNotRunningNodesAndDisabledListenersGetNothing) {
    Scene* scene = Scene::create();
    Layer* paused = Layer::create();
    scene->addChild(paused);
    listen(paused, "paused", true, true);
    listen(Node::create(), "stray", true, true); // never in the scene
    TouchListener* off = listen(scene, "off", true, true);
    off->setEnabled(false);
    listen(scene, "scene", true, false);
    runScene(scene);
    paused->pause();
    tap(Point(1, 1));
    // The paused listener and the disabled one would both swallow the tap, so the scene hearing it
    // shows that they were skipped entirely.
    EXPECT_THAT(heard, ElementsAre("scene began", "scene ended"));
    heard.clear();
    paused->resume();
    tap(Point(1, 1));
    // After resuming, the front layer claims and swallows, so now the scene hears nothing.
    EXPECT_THAT(heard, ElementsAre("paused began", "paused ended"));
}

TEST_F(EventDispatcherTest, ASecondFingerIsIgnoredUntilTheFirstLifts) {
    Scene* scene = Scene::create();
    listen(scene, "scene", true, false);
    runScene(scene);
    touchBegan(Point(1, 1), 0);
    // The second argument is the finger. Finger 1 comes down while finger 0 is held, so its whole
    // touch is dropped, including its move and end.
    touchBegan(Point(2, 2), 1);
    touchMoved(Point(3, 3), 1);
    touchEnded(Point(2, 2), 1);
    touchMoved(Point(4, 4), 0);
    touchEnded(Point(5, 5), 0);
    // Finger 1 is accepted now because no other finger is down.
    touchBegan(Point(6, 6), 1);
    EXPECT_THAT(heard, ElementsAre("scene began", "scene moved", "scene ended", "scene began"));
}

TEST_F(EventDispatcherTest, AFingerBeginningAgainWithoutAnEndCancelsItsClaim) {
    Scene* scene = Scene::create();
    TouchListener* listener = listen(scene, "scene", true, false);
    listener->onTouchCancelled = [this](Touch*, Event*) { heard.push_back("scene cancelled"); };
    runScene(scene);
    touchBegan(Point(1, 1));
    // Same finger, no end in between. The old claim has to be closed before the new touch begins,
    // so the listener hears cancelled and then began.
    touchBegan(Point(2, 2));
    touchEnded(Point(2, 2));
    EXPECT_THAT(heard, ElementsAre("scene began", "scene cancelled", "scene began", "scene ended"));
}

TEST_F(EventDispatcherTest, TouchesCarryGLLocationsAndTheirPreviousOnes) {
    Scene* scene = Scene::create();
    TouchListener* listener = TouchListener::create();
    std::vector<Point> seen;
    listener->onTouchBegan = [&](Touch* touch, Event*) {
        seen.push_back(touch->location());
        return true;
    };
    listener->onTouchMoved = [&](Touch* touch, Event*) {
        seen.push_back(touch->previousLocation());
        seen.push_back(touch->location());
    };
    dispatcher().addListenerWithSceneGraphPriority(listener, scene);
    runScene(scene);
    dispatcher().touchBegan(0, Point(100, 24)); // view: y down
    dispatcher().touchMoved(0, Point(110, 124));
    // With a height of 1024, view y = 24 becomes 1000 and 124 becomes 900. The second value is the
    // previous location seen by the move, equal to where the touch began.
    EXPECT_THAT(seen, ElementsAre(Point(100, 1000), Point(100, 1000), Point(110, 900)));
}

TEST_F(EventDispatcherTest, ReplacingTheSceneInsideAHandlerIsSafe) {
    Scene* first = Scene::create();
    Layer* layer = Layer::create();
    first->addChild(layer);
    // Running the first scene steps a frame, which drains the pool, so an unheld scene would be
    // destroyed before the handler uses it.
    RefPtr<Scene> second(Scene::create()); // outlives the first frame's drain
    TouchListener* replacer = listen(layer, "replacer", false, false);
    // Replaces the handler set by listen, so the true returned here counts and not the false
    // passed above.
    replacer->onTouchBegan = [&](Touch*, Event*) {
        heard.push_back("replace");
        director().replaceScene(second.get());
        layer->removeFromParent(); // and take its own node away too
        return true;
    };
    listen(first, "first", true, false);
    listen(second.get(), "second", true, false);
    runScene(first);
    tap(Point(1, 1));
    // The first scene still gets both events because the switch waits for the next frame. The
    // replacer claimed the touch, but its node has left the scene, so it hears no end.
    EXPECT_THAT(heard, ElementsAre("replace", "first began", "first ended"));
    heard.clear();
    stepFrames(1);
    EXPECT_EQ(runningScene(), second);
    tap(Point(1, 1));
    EXPECT_THAT(heard, ElementsAre("second began", "second ended"));
    // Only the second scene's listener is left; the others went away with their nodes.
    EXPECT_EQ(dispatcher().listenerCount(), 1u);
}

TEST_F(EventDispatcherTest, AListenerRemovedDuringDispatchIsNotCalled) {
    Scene* scene = Scene::create();
    Layer* front = Layer::create();
    scene->addChild(front);
    TouchListener* later = listen(scene, "later", true, false);
    TouchListener* remover = listen(front, "remover", true, false);
    // The front layer is asked before the scene, so the removal happens before the turn of the
    // later listener.
    remover->onTouchBegan = [&](Touch*, Event*) {
        dispatcher().removeListener(later);
        listen(scene, "added", true, false); // joins from the next touch
        return true;
    };
    runScene(scene);
    tap(Point(1, 1));
    // The new listener was not asked at the beginning of this touch, so it has no claim and does
    // not hear the end either.
    EXPECT_THAT(heard, ElementsAre("remover ended"));
}

TEST_F(EventDispatcherTest, KeyListenersHearReleasesWithTheirCode) {
    Scene* scene = Scene::create();
    std::vector<KeyCode> codes;
    KeyListener* keys = KeyListener::create();
    keys->onKeyReleased = [&](KeyCode code, Event* event) {
        codes.push_back(code);
        EXPECT_EQ(event->currentTarget(), scene);
    };
    dispatcher().addListenerWithSceneGraphPriority(keys, scene);
    runScene(scene);
    releaseKey(KeyCode::Back);
    releaseKey(KeyCode::Menu);
    // Pausing silences key events as it does touches, so the third release adds no code.
    scene->pause();
    releaseKey(KeyCode::Back);
    EXPECT_THAT(codes, ElementsAre(KeyCode::Back, KeyCode::Menu));
}

TEST_F(EventDispatcherTest, NoInputIsDeliveredWhileATransitionRuns) {
    Scene* first = Scene::create();
    listen(first, "first", true, false);
    int keys = 0;
    KeyListener* keyListener = KeyListener::create();
    keyListener->onKeyReleased = [&](KeyCode, Event*) { ++keys; };
    dispatcher().addListenerWithSceneGraphPriority(keyListener, first);
    runScene(first);
    Scene* incoming = Scene::create();
    listen(incoming, "incoming", true, false);
    TransitionScene* transition = TransitionScene::create(1s, incoming);
    runScene(transition);
    tap(Point(1, 1));
    releaseKey();
    // Neither the outgoing nor the incoming scene hears the tap, although both are entered during
    // the transition.
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(keys, 0);
    transition->finish();
    // Finishing queues the incoming scene, and this frame makes it the running one. Only then is
    // input delivered again.
    stepFrames(1);
    tap(Point(1, 1));
    EXPECT_THAT(heard, ElementsAre("incoming began", "incoming ended"));
}

} // namespace
} // namespace engine
