/*
 * Pins down the geometry of points, rectangles and affine transforms. Rectangles are closed, so
 * edges and corners count as inside. Angles are in degrees and clockwise with y pointing up, and a
 * product of transforms applies its rightmost factor first. Results that should be exact are
 * compared exactly, the others within a tolerance.
 */
#include "engine/Math.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace engine {
namespace {

// The far pair differs by 2e30 on each axis. The square of that, 4e60, is beyond the largest float
// of about 3.4e38, so squaring in float would give infinity.
TEST(PointTest, DistanceIsEuclidean) {
    EXPECT_FLOAT_EQ(Point(1, 2).distance(Point(4, 6)), 5);
    EXPECT_FLOAT_EQ(Point(-3, 0).distance(Point(-3, 0)), 0);
    // Far-apart points (parked nodes) give a large finite distance, not an overflow.
    EXPECT_TRUE(std::isfinite(Point(-1e30f, -1e30f).distance(Point(1e30f, 1e30f))));
}

struct RectCase {
    const char* name;
    Rect a, b;
    bool intersects;
    Rect together; // the union
};

class RectPairTest : public ::testing::TestWithParam<RectCase> {};

TEST_P(RectPairTest, IntersectsAndUnionAgreeBothWays) {
    const RectCase& c = GetParam();
    EXPECT_EQ(c.a.intersectsRect(c.b), c.intersects);
    EXPECT_EQ(c.b.intersectsRect(c.a), c.intersects);
    EXPECT_EQ(c.a.unionWithRect(c.b), c.together);
    EXPECT_EQ(c.b.unionWithRect(c.a), c.together);
}

// touchingEdge shares only the line x = 10 and still intersects. apart has a union although it
// does not intersect: the box spans the gap up to 11 + 2 = 13 and 20 + 2 = 22.
INSTANTIATE_TEST_SUITE_P(
    Cases, RectPairTest,
    ::testing::Values(RectCase{"overlap", {0, 0, 10, 10}, {5, 5, 10, 10}, true, {0, 0, 15, 15}},
                      RectCase{"inside", {0, 0, 10, 10}, {2, 3, 1, 1}, true, {0, 0, 10, 10}},
                      RectCase{"touchingEdge", {0, 0, 10, 10}, {10, 0, 5, 5}, true, {0, 0, 15, 10}},
                      RectCase{"apart", {0, 0, 10, 10}, {11, 20, 2, 2}, false, {0, 0, 13, 22}},
                      RectCase{"negativeOrigin", {-5, -5, 2, 2}, {1, 1, 1, 1}, false, {-5, -5, 7, 7}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RectTest, ContainsPointCountsTheEdgeAndNothingOutside) {
    const Rect r(10, 20, 30, 40);
    EXPECT_TRUE(r.containsPoint(Point(10, 20)));
    EXPECT_TRUE(r.containsPoint(Point(40, 60)));
    EXPECT_TRUE(r.containsPoint(Point(25, 40)));
    EXPECT_FALSE(r.containsPoint(Point(9.99f, 40)));
    EXPECT_FALSE(r.containsPoint(Point(25, 60.01f)));
    // Comparisons with NaN are false, so the point is inside only if each bound is confirmed;
    // asking whether it lies beyond a bound would let NaN in.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_FALSE(r.containsPoint(Point(nan, 40)));
    // A zero-size rectangle holds its one point.
    EXPECT_TRUE(Rect(5, 5, 0, 0).containsPoint(Point(5, 5)));
}

TEST(AffineTest, QuarterTurnsClockwiseAreExact) {
    // Sine and cosine of a rounded pi leave a tiny rest where 0 is due, so exact images need
    // quarter turns treated on their own. 450 counts as 90 and -720 as 0.
    const struct {
        float degrees;
        Point image; // of (1, 0)
    } cases[] = {{0, {1, 0}},   {90, {0, -1}},  {180, {-1, 0}}, {270, {0, 1}},
                 {-90, {0, 1}}, {450, {0, -1}}, {-720, {1, 0}}};
    for (const auto& c : cases) {
        Point p = Affine::rotationClockwise(c.degrees).apply(Point(1, 0));
        EXPECT_EQ(p, c.image) << c.degrees;
    }
    Point diagonal = Affine::rotationClockwise(45).apply(Point(0, 2));
    EXPECT_NEAR(diagonal.x, std::sqrt(2.0f), 1e-6f);
    EXPECT_NEAR(diagonal.y, std::sqrt(2.0f), 1e-6f);
}

TEST(AffineTest, ProductsApplyRightToLeftAndInvertBack) {
    const Affine t =
        Affine::translation(100, -20) * Affine::rotationClockwise(30) * Affine::scaling(2, -0.5f);
    const Point p(7, 11);
    Point expected =
        Affine::translation(100, -20).apply(Affine::rotationClockwise(30).apply(Point(14, -5.5f)));
    EXPECT_NEAR(t.apply(p).x, expected.x, 1e-4f);
    EXPECT_NEAR(t.apply(p).y, expected.y, 1e-4f);
    ASSERT_TRUE(t.isInvertible());
    Point back = t.inverted().apply(t.apply(p));
    EXPECT_NEAR(back.x, p.x, 1e-4f);
    EXPECT_NEAR(back.y, p.y, 1e-4f);
}

TEST(AffineTest, ZeroAndNonFiniteScalesCannotBeInverted) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_FALSE(Affine::scaling(0, 1).isInvertible());
    EXPECT_FALSE(Affine::scaling(1, 0).isInvertible());
    EXPECT_FALSE(Affine::scaling(inf, 1).isInvertible());
    EXPECT_FALSE(Affine::scaling(nan, 1).isInvertible());
    // The determinant is -0.001: a mirrored or small scale still has an inverse.
    EXPECT_TRUE(Affine::scaling(-1, 1e-3f).isInvertible());
}

TEST(AffineTest, TheBoxOfATransformedRectHoldsAllFourCorners) {
    const Rect r(0, 0, 100, 50);
    EXPECT_EQ(Affine::scaling(-1, 2).apply(r), Rect(-100, 0, 100, 100));
    // A clockwise quarter turn sends (x, y) to (y, -x), so x spans 0 to 50 and y spans -100 to 0.
    EXPECT_EQ(Affine::rotationClockwise(90).apply(r), Rect(0, -100, 50, 100));
    EXPECT_EQ(Affine::scaling(0, 0).apply(r), Rect(0, 0, 0, 0));
}

} // namespace
} // namespace engine
