/*
 * Checks the easing curves first as plain functions of progress, then wrapped round a MoveTo that
 * carries a node frame by frame. The table pins each curve at its start, middle and end, and the
 * two fixture tests show what those values mean for a position while the action runs, when it
 * finishes and when it is stopped early.
 */
#include "engine/ActionsEase.h"

#include <string>

#include "action_test.h"

namespace engine::testing {
namespace {

using namespace std::chrono_literals;

struct CurveCase {
    friend void PrintTo(const CurveCase& c, std::ostream* os) { *os << c.name; }
    const char* name;
    EaseCurve curve;
    float rate;
    float halfway;
};

class EaseCurveTest : public ::testing::TestWithParam<CurveCase> {};

TEST_P(EaseCurveTest, StartsAtZeroEndsAtOneAndPassesTheMidValue) {
    const CurveCase& c = GetParam();
    EXPECT_EQ(easeProgress(c.curve, 0, c.rate), 0);
    EXPECT_EQ(easeProgress(c.curve, 1, c.rate), 1);
    EXPECT_NEAR(easeProgress(c.curve, 0.5f, c.rate), c.halfway, 1e-5f);
}

// PowerIn with rate 3 gives 0.5^3 = 0.125, while PowerOut with rate 2 takes the inverse power,
// 0.5^(1/2) = 0.7071068. The back curves leave the range 0 to 1, so callers must not clamp
// progress.
INSTANTIATE_TEST_SUITE_P(Curves, EaseCurveTest,
                         ::testing::Values(CurveCase{"backOut", EaseCurve::BackOut, 2, 1.0876975f},
                                           CurveCase{"backIn", EaseCurve::BackIn, 2, -0.0876975f},
                                           CurveCase{"backInOut", EaseCurve::BackInOut, 2, 0.5f},
                                           CurveCase{"sineIn", EaseCurve::SineIn, 2, 0.2928932f},
                                           CurveCase{"sineOut", EaseCurve::SineOut, 2, 0.7071068f},
                                           CurveCase{"sineInOut", EaseCurve::SineInOut, 2, 0.5f},
                                           CurveCase{"powerIn", EaseCurve::PowerIn, 3, 0.125f},
                                           CurveCase{"powerOut", EaseCurve::PowerOut, 2, 0.7071068f},
                                           CurveCase{"powerInOut", EaseCurve::PowerInOut, 2, 0.5f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ActionTest, BackOutOvershootsTheTargetThenSettlesExactlyOnIt) {
    Node* node = makeNode(Point(0, 0));
    EaseAction* ease = EaseBackOut::create(MoveTo::create(0.6s, Point(0, 1000)));
    EXPECT_FLOAT_EQ(ease->duration().count(), 0.6f);
    node->runAction(ease);
    float highest = 0;
    // 36 steps of 1/60 s cover the 0.6 s. This curve peaks near 1.1, so y climbs to about 1100
    // before it settles.
    for (int i = 0; i < 36; ++i) {
        stepFrames(1);
        highest = std::max(highest, node->position().y);
    }
    EXPECT_GT(highest, 1050);
    EXPECT_EQ(node->position(), Point(0, 1000));
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

TEST_F(ActionTest, AnEasedSlideStoppedEarlyStaysWhereItWas) {
    Node* page = makeNode(Point(768, 0));
    page->runAction(EaseBackOut::create(MoveTo::create(0.4s, Point(0, 0))));
    advance(0.2s, 0.2s);
    const Point halfway = page->position();
    // One 0.2 s step is half the time and already past the target: 768 * -0.0876975 is about
    // -67.35.
    EXPECT_NEAR(halfway.x, 768 * (1 - 1.0876975f), 0.05f);
    page->stopAllActions();
    advance(0.4s);
    EXPECT_EQ(page->position(), halfway);
}

} // namespace
} // namespace engine::testing
