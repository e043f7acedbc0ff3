/*
 * Runs interval actions on a node for a known time and compares the node's properties at half time
 * and at the end. Most checks are tables: a row holds factories that build the actions, and the
 * test body starts them, advances the clock and reads the node back. The second argument of
 * advance is the frame length, so advance(0.2s, 0.2s) is one big step that lands on the half of a
 * 0.4 s action. Ends are mostly compared exactly and halfway values with a tolerance. The later
 * groups cover durations shorter than a frame and visibility toggling.
 */
#include "engine/ActionsInterval.h"

#include <cmath>
#include <string>

#include "action_test.h"

namespace engine::testing {
namespace {

using namespace std::chrono_literals;

// --- Motions add up -------------------------------------------------------------------------

struct TwoMotionsCase {
    friend void PrintTo(const TwoMotionsCase& c, std::ostream* os) { *os << c.name; }
    const char* name;
    // Factories rather than ready actions, so each run builds its own pair. They receive home
    // because a MoveTo or JumpTo needs an absolute target, while the relative actions ignore it.
    std::function<FiniteTimeAction*(Point home)> first, second;
    // Home plus both displacements. For moveAndJump that is 100 - 20 = 80 and 200 + 30 = 230.
    Point end; // from home (100, 200)
};

class TwoMotionsTest : public ActionTest,
                       public ::testing::WithParamInterface<std::tuple<TwoMotionsCase, float>> {};

// Two actions move the same node at once, so neither may write an absolute position: the last
// writer would wipe out the other's share. In moveToPlusMoveTo that would give y = 235 instead of
// 200 + 1 + 35 = 236.
TEST_P(TwoMotionsTest, EachAddsItsOwnDisplacement) {
    const auto& [c, frame] = GetParam();
    const Point home(100, 200);
    Node* node = makeNode(home);
    node->runAction(c.first(home));
    node->runAction(c.second(home));
    // One second outlasts the longest motion, 0.7 s. With frames of 1/7 s a 0.3 s motion ends
    // inside its third step, so the part of the step beyond its duration must not add distance.
    advance(1s, Seconds(frame));
    // The steps of two motions are summed in floats, so a small rounding error is allowed here.
    EXPECT_NEAR(node->position().x, c.end.x, 1e-3f);
    EXPECT_NEAR(node->position().y, c.end.y, 1e-3f);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Motions, TwoMotionsTest,
    ::testing::Combine(
        ::testing::Values(
            TwoMotionsCase{"moveByPlusMoveBy", [](Point) { return MoveBy::create(0.3s, Point(0, 1)); },
                           [](Point) { return MoveBy::create(0.3s, Point(0, 35)); }, Point(100, 236)},
            // Both targets are taken from the same home: the second move starts where the first did.
            TwoMotionsCase{"moveToPlusMoveTo", [](Point h) { return MoveTo::create(0.3s, h + Point(0, 1)); },
                           [](Point h) { return MoveTo::create(0.3s, h + Point(0, 35)); }, Point(100, 236)},
            TwoMotionsCase{"differentLengths", [](Point) { return MoveBy::create(0.2s, Point(10, 0)); },
                           [](Point) { return MoveBy::create(0.7s, Point(0, -40)); }, Point(110, 160)},
            TwoMotionsCase{"moveAndJumpInPlace", [](Point) { return MoveBy::create(0.3s, Point(0, 1)); },
                           [](Point) { return JumpBy::create(0.3s, Point(), 25, 1); }, Point(100, 201)},
            TwoMotionsCase{"moveAndJump", [](Point) { return MoveBy::create(0.5s, Point(-20, 0)); },
                           [](Point h) { return JumpTo::create(0.4s, h + Point(0, 30), 10, 2); },
                           Point(80, 230)}),
        ::testing::Values(1.0f / 60.0f, 1.0f / 7.0f)),
    [](const auto& info) {
        // Each motion runs at both frame lengths and test names must be unique, so the frame picks
        // the suffix: 1/7 is above 0.1 and gives "_slow", 1/60 gives "_fast".
        return std::string(std::get<0>(info.param).name) +
               (std::get<1>(info.param) > 0.1f ? "_slow" : "_fast");
    });

TEST_F(ActionTest, APositionSetDuringAMoveShiftsWhereItEnds) {
    Node* node = makeNode(Point(0, 0));
    node->runAction(MoveTo::create(1s, Point(100, 0)));
    advance(0.5s);
    // The move has reached x = 50 and the node is shifted to (60, 20). The move then adds its
    // remaining 50, which ends at (110, 20) and not at its own target (100, 0).
    node->setPosition(node->position() + Point(10, 20));
    advance(0.5s);
    EXPECT_NEAR(node->position().x, 110, 1e-3f);
    EXPECT_NEAR(node->position().y, 20, 1e-3f);
}

// With nothing else moving the node, the end must equal the target bit for bit. The fractional
// start and target, and a duration that is not a whole number of 1/60 s frames, would expose
// rounding left over from adding up steps.
TEST_F(ActionTest, ALoneMoveEndsExactlyOnItsTarget) {
    Node* node = makeNode(Point(0.1f, 0.7f));
    node->runAction(MoveTo::create(0.37s, Point(123.456f, -78.9f)));
    advance(0.5s);
    EXPECT_EQ(node->position(), Point(123.456f, -78.9f));
}

TEST_F(ActionTest, AJumpRisesToItsHeightHalfwayThroughEachHop) {
    Node* node = makeNode(Point(50, 50));
    node->runAction(JumpBy::create(0.4s, Point(0, 0), 25, 1));
    // Half of the only hop is its top: 50 + 25 = 75. The second step brings the height back to
    // zero, and the final position is compared exactly.
    advance(0.2s, 0.2s);
    EXPECT_NEAR(node->position().y, 75, 1e-3f);
    advance(0.2s, 0.2s);
    EXPECT_EQ(node->position(), Point(50, 50));
}

// --- Rotation -------------------------------------------------------------------------------

struct RotateCase {
    friend void PrintTo(const RotateCase& c, std::ostream* os) { *os << c.name; }
    const char* name;
    float from, to;
    // Follows from the shorter signed turn: from 350 to 10 it is +20, so halfway reads 360, and
    // from 10 to 350 it is -20, so halfway reads 0. The running value is not wrapped into 0 to
    // 360.
    float halfway; // the rotation after half the time
};

class RotateToTest : public ActionTest, public ::testing::WithParamInterface<RotateCase> {};

TEST_P(RotateToTest, TurnsTheShorterWayAndEndsExactlyOnTheAngle) {
    const RotateCase& c = GetParam();
    Node* node = makeNode();
    node->setRotation(c.from);
    node->runAction(RotateTo::create(0.4s, c.to));
    advance(0.2s, 0.2s);
    EXPECT_NEAR(node->rotation(), c.halfway, 1e-3f);
    advance(0.2s, 0.2s);
    // The last step sets the requested angle itself and not start plus turn. For 350 to 10 the sum
    // would be 370, yet the rotation must read 10.
    EXPECT_EQ(node->rotation(), c.to);
}

// An exact half turn has two equally short ways and goes upwards: from 180 to 0 it passes 270, not
// 90. In farWound the start 720 counts as 0 for choosing the way, so the turn is +10 and halfway
// is 725.
INSTANTIATE_TEST_SUITE_P(
    Angles, RotateToTest,
    ::testing::Values(RotateCase{"halfTurn", 0, 180, 90}, RotateCase{"halfTurnBack", 180, 0, 270},
                      RotateCase{"wetStrand", 180, 181, 180.5f}, RotateCase{"overZeroUp", 350, 10, 360},
                      RotateCase{"overZeroDown", 10, 350, 0}, RotateCase{"negative", 0, -54, -27},
                      RotateCase{"wobble", 10, -10, 0}, RotateCase{"farWound", 720, 10, 725},
                      RotateCase{"sameAngle", 30, 30, 30}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ActionTest, RotateByAddsToTheRotationUnwrapped) {
    Node* node = makeNode();
    node->setRotation(300);
    node->runAction(RotateBy::create(0.5s, 120));
    advance(0.5s);
    // 300 + 120 stays 420 and is not reduced to 60. Unlike RotateTo, a relative turn keeps its
    // full size and direction.
    EXPECT_EQ(node->rotation(), 420);
}

// --- Scale, fade, tint ----------------------------------------------------------------------

struct PropertyCase {
    friend void PrintTo(const PropertyCase& c, std::ostream* os) { *os << c.name; }
    const char* name;
    // Sets the starting value before the action is started, since the action measures its change
    // from what the node holds then. An empty function keeps the node's defaults.
    std::function<void(Node*)> prepare;
    ActionFactory make; // 0.4 s long
    // Reads the one property under test as a float, so scales, opacities and colour channels share
    // one comparison.
    std::function<float(const Node*)> read;
    float halfway, end;
};

class PropertyTest : public ActionTest, public ::testing::WithParamInterface<PropertyCase> {};

TEST_P(PropertyTest, ReachesHalfwayAndEndsOnTheValue) {
    const PropertyCase& c = GetParam();
    Node* node = makeNode();
    c.prepare(node);
    node->runAction(c.make());
    advance(0.2s, 0.2s);
    // The slack of 0.51 admits either whole neighbour of a half value: an opacity of 127.5 may
    // read as 127 or 128, and 254.5 as 254 or 255. The end value below gets no slack.
    EXPECT_NEAR(c.read(node), c.halfway, 0.51f);
    advance(0.2s, 0.2s);
    EXPECT_EQ(c.read(node), c.end);
}

const auto scaleX = [](const Node* n) { return n->scaleX(); };
const auto scaleY = [](const Node* n) { return n->scaleY(); };
const auto opacity = [](const Node* n) { return float(n->opacity()); };
const auto red = [](const Node* n) { return float(n->color().r); };

// Halfway is the mean of start and end: a scale from 17 to 1 passes 9. ScaleBy multiplies the
// start per axis, so y goes from 4 to 4 * 2 = 8 and passes 6. scaleFromZero guards a start of 0,
// where working with the ratio of end to start would divide by zero.
INSTANTIATE_TEST_SUITE_P(
    Properties, PropertyTest,
    ::testing::Values(PropertyCase{"scaleToUniform", [](Node* n) { n->setScale(17); },
                                   [] { return ScaleTo::create(0.4s, 1); }, scaleY, 9, 1},
                      PropertyCase{"scaleToPerAxisX", [](Node*) {},
                                   [] { return ScaleTo::create(0.4s, 1.2f, 0.5f); }, scaleX, 1.1f, 1.2f},
                      PropertyCase{"scaleToPerAxisY", [](Node*) {},
                                   [] { return ScaleTo::create(0.4s, 1.2f, 0.5f); }, scaleY, 0.75f, 0.5f},
                      PropertyCase{"scaleFromZero", [](Node* n) { n->setScale(0); },
                                   [] { return ScaleTo::create(0.4s, 1.3f); }, scaleX, 0.65f, 1.3f},
                      PropertyCase{"scaleBy", [](Node* n) { n->setScale(2, 4); },
                                   [] { return ScaleBy::create(0.4s, 0.5f, 2); }, scaleY, 6, 8},
                      PropertyCase{"fadeOut", [](Node*) {}, [] { return FadeOut::create(0.4s); }, opacity,
                                   127.5f, 0},
                      PropertyCase{"fadeIn", [](Node* n) { n->setOpacity(0); },
                                   [] { return FadeIn::create(0.4s); }, opacity, 127.5f, 255},
                      PropertyCase{"fadeTo", [](Node* n) { n->setOpacity(254); },
                                   [] { return FadeTo::create(0.4s, 255); }, opacity, 254.5f, 255},
                      PropertyCase{"tintTo", [](Node*) {}, [] { return TintTo::create(0.4s, 150, 150, 150); },
                                   red, 202.5f, 150}),
    [](const auto& info) { return std::string(info.param.name); });

// --- Zero and tiny durations ----------------------------------------------------------------

struct TinyCase {
    friend void PrintTo(const TinyCase& c, std::ostream* os) { *os << c.name; }
    const char* name;
    // Takes the duration as an argument so that every action runs with each of the tiny durations.
    std::function<Action*(Seconds)> make;
    // Tells whether the node shows the action's final state. It looks only at what that action
    // changes, and for the delay there is nothing to look at.
    std::function<bool(const Node*)> ended;
};

class TinyDurationTest : public ActionTest,
                         public ::testing::WithParamInterface<std::tuple<TinyCase, float>> {};

TEST_P(TinyDurationTest, CompletesOnTheNextStep) {
    const auto& [c, seconds] = GetParam();
    Node* node = makeNode(Point(1, 1));
    node->runAction(c.make(Seconds(seconds)));
    // One frame is longer than the longest duration here, 0.001 s, so a single step has to finish
    // the action and apply its full effect.
    stepFrames(1);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
    EXPECT_TRUE(c.ended(node));
    // Progress computed as elapsed time over a zero duration could be 0/0. NaN would then stay in
    // the node, so values the action was not meant to touch are checked as well.
    EXPECT_FALSE(std::isnan(node->position().x) || std::isnan(node->scaleX()) ||
                 std::isnan(node->rotation()));
}

INSTANTIATE_TEST_SUITE_P(
    Durations, TinyDurationTest,
    ::testing::Combine(
        ::testing::Values(TinyCase{"moveTo",
                                   [](Seconds d) { return MoveTo::create(d, Point(54564, 564564)); },
                                   [](const Node* n) { return n->position() == Point(54564, 564564); }},
                          TinyCase{"moveBy", [](Seconds d) { return MoveBy::create(d, Point(0, -100)); },
                                   [](const Node* n) { return n->position() == Point(1, -99); }},
                          TinyCase{"jumpBy", [](Seconds d) { return JumpBy::create(d, Point(2, 0), 30, 3); },
                                   [](const Node* n) { return n->position() == Point(3, 1); }},
                          TinyCase{"scaleTo", [](Seconds d) { return ScaleTo::create(d, 0); },
                                   [](const Node* n) { return n->scaleX() == 0 && n->scaleY() == 0; }},
                          TinyCase{"rotateTo", [](Seconds d) { return RotateTo::create(d, 90); },
                                   [](const Node* n) { return n->rotation() == 90; }},
                          TinyCase{"fadeTo", [](Seconds d) { return FadeTo::create(d, 255); },
                                   [](const Node* n) { return n->opacity() == 255; }},
                          TinyCase{"fadeOut", [](Seconds d) { return FadeOut::create(d); },
                                   [](const Node* n) { return n->opacity() == 0; }},
                          TinyCase{"tintTo",
                                   [](Seconds d) {
                                       return TintTo::create(d, Rgb{1, 2, 3});
                                   },
                                   [](const Node* n) {
                                       return n->color() == Rgb{1, 2, 3};
                                   }},
                          TinyCase{"blink", [](Seconds d) { return Blink::create(d, 3); },
                                   [](const Node* n) { return n->isVisible(); }},
                          TinyCase{"delay", [](Seconds d) { return DelayTime::create(d); },
                                   [](const Node*) { return true; }}),
        ::testing::Values(0.0f, 0.0001f, 0.001f)),
    [](const auto& info) {
        // Test names may hold only letters, digits and underscores, so the durations are spelled
        // out: 0 is "_zero", 0.0001 falls below 0.0005 and is "_tenThousandth", and 0.001 is
        // "_thousandth".
        const float d = std::get<1>(info.param);
        return std::string(std::get<0>(info.param).name) + (d == 0        ? "_zero"
                                                            : d < 0.0005f ? "_tenThousandth"
                                                                          : "_thousandth");
    });

// --- Blink ----------------------------------------------------------------------------------

struct BlinkCase {
    friend void PrintTo(const BlinkCase& c, std::ostream* os) { *os << c.name; }
    const char* name;
    // The visibility before the blink starts, and also the one expected when it has finished.
    bool visible;
    unsigned times;
    float frame;
};

class BlinkTest : public ActionTest, public ::testing::WithParamInterface<BlinkCase> {};

TEST_P(BlinkTest, TogglesAndEndsWithTheVisibilityItFound) {
    const BlinkCase& c = GetParam();
    Node* node = makeNode();
    node->setVisible(c.visible);
    node->runAction(Blink::create(0.8s, c.times));
    int changes = 0;
    bool last = c.visible;
    // Steps until the action has ended rather than for a fixed time, so the loop fits both frame
    // lengths. A change is counted by comparing with the state after the previous step, so two
    // toggles inside one step go unseen.
    while (node->numberOfRunningActions() > 0) {
        director().step(Seconds(c.frame));
        if (node->isVisible() != last) ++changes;
        last = node->isVisible();
    }
    EXPECT_EQ(node->isVisible(), c.visible);
    // Only short frames can see each toggle. Three blinks in 0.8 s give phases of about 0.13 s,
    // less than a frame of 1/7 s, so with slow frames just the final state is checked.
    if (c.frame < 0.05f) {
        // Three blinks need at least 2 * 3 - 1 = 5 changes. The cast to int matters for zero
        // blinks: the bound becomes -1, where unsigned arithmetic would wrap to a huge number.
        EXPECT_GE(changes, int(2 * c.times) - 1);
    } // hidden and shown again each blink
}

INSTANTIATE_TEST_SUITE_P(Blinks, BlinkTest,
                         ::testing::Values(BlinkCase{"shownThrice", true, 3, 1.0f / 60},
                                           BlinkCase{"hiddenThrice", false, 3, 1.0f / 60},
                                           BlinkCase{"shownOnce", true, 1, 1.0f / 60},
                                           BlinkCase{"shownThriceSlowFrames", true, 3, 1.0f / 7},
                                           BlinkCase{"hiddenTwiceSlowFrames", false, 2, 1.0f / 7},
                                           BlinkCase{"noBlinks", true, 0, 1.0f / 60}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ActionTest, ABlinkStoppedHalfwayLeavesTheNodeAsItIs) {
    Node* node = makeNode();
    node->runAction(Blink::create(1s, 1));
    advance(0.25s);
    // A quarter of the way through the single blink the node is hidden. This is an ASSERT because
    // the rest proves nothing unless the blink is stopped while hidden.
    ASSERT_FALSE(node->isVisible());
    node->stopAllActions();
    advance(1s);
    // Only finishing restores the visibility; stopping leaves the node hidden.
    EXPECT_FALSE(node->isVisible());
}

} // namespace
} // namespace engine::testing
