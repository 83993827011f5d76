/*
 * Checks a spline made of cubic segments between points, where a point carries a handle on either
 * side. Setting the points computes handles for a smooth curve, and the handle setters then
 * reshape it, with a point's mode deciding whether its other handle follows. Positions are read
 * back by parameter, which gives all segments an equal share of 0 to 1, or by distance, which
 * follows arc length. The helpers work out segment derivatives from the handles, so smoothness is
 * tested on the control points and not by sampling.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Spline.h"

using Platform::Engine;
using Platform::HandleMode;
using Platform::Spline;
using Platform::SplinePoint;
using Platform::Vec3;

namespace {

struct SplineTest : ::testing::Test {
    Engine engine;
    Spline& spline = engine.CreateObject("BatterSpline").AddBehaviour<Spline>();
};

// Compares by distance, so one tolerance covers all three components. A tolerance of 0 demands the
// exact point.
void ExpectNear(Vec3 actual, Vec3 expected, float tolerance) {
    EXPECT_NEAR(Platform::Distance(actual, expected), 0.0f, tolerance)
        << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") vs (" << expected.x << ", "
        << expected.y << ", " << expected.z << ")";
}

// Derivatives of segment `i` at its start (u = 0) and end (u = 1), with respect to u.
Vec3 FirstAtStart(const Spline& s, std::size_t i) {
    // Segment i is a cubic Bezier curve over its start point, that point's handleOut, the next
    // point's handleIn and the next point. Its slope at an end is three times the step between the
    // two control points there.
    return (s.Point(i).handleOut - s.Point(i).position) * 3.0f;
}
Vec3 FirstAtEnd(const Spline& s, std::size_t i) {
    return (s.Point(i + 1).position - s.Point(i + 1).handleIn) * 3.0f;
}
Vec3 SecondAtStart(const Spline& s, std::size_t i) {
    // The second derivative at an end is six times the second difference of the three control
    // points nearest to it. It is zero when they are evenly spaced on a line.
    return (s.Point(i).position - s.Point(i).handleOut * 2.0f + s.Point(i + 1).handleIn) * 6.0f;
}
Vec3 SecondAtEnd(const Spline& s, std::size_t i) {
    return (s.Point(i).handleOut - s.Point(i + 1).handleIn * 2.0f + s.Point(i + 1).position) * 6.0f;
}

}  // namespace

TEST_F(SplineTest, TwoPointsMakeAStraightSegmentWithHandlesAtOneAndTwoThirds) {
    spline.SetPoints({{0, 0, 0}, {3, 6, 9}});
    ASSERT_EQ(spline.PointCount(), 2u);
    ExpectNear(spline.Point(0).handleOut, {1, 2, 3}, 1e-5f);
    ExpectNear(spline.Point(1).handleIn, {2, 4, 6}, 1e-5f);
    EXPECT_EQ(spline.Point(0).mode, HandleMode::Mirrored);
    EXPECT_EQ(spline.Point(1).mode, HandleMode::Mirrored);
    const float length = Platform::Distance({0, 0, 0}, {3, 6, 9});
    EXPECT_NEAR(spline.Length(), length, 1e-4f);
    // Handles at the thirds make the parameter run evenly along the line.
    ExpectNear(spline.Evaluate(0.25f), {0.75f, 1.5f, 2.25f}, 1e-5f);
    ExpectNear(spline.PositionAtDistance(length / 2.0f), {1.5f, 3, 4.5f}, 1e-4f);
}

TEST_F(SplineTest, MorePointsGiveACurveSmoothToTheSecondDerivativeThroughEveryPoint) {
    // The shapes vary in point count and spacing; the last puts a segment of about 0.7 units right
    // after one of 10 units, where uneven lengths strain the smoothness most.
    const std::vector<std::vector<Vec3>> shapes = {
        {{0, 0, 0}, {1, 2, 0}, {4, 0, 0}},
        {{0, 1.5f, 40}, {-3, 4, 28}, {2, 3, 14}, {0, 1, 2}, {0, 1, -6}},
        {{0, 0, 0}, {10, 0, 0}, {10.5f, 0, 0.5f}, {11, 5, -3}, {0, 0, 1}, {-8, 2, 2}},
    };
    for (const auto& positions : shapes) {
        SCOPED_TRACE(positions.size());
        spline.SetPoints(positions);
        const std::size_t segments = spline.SegmentCount();
        for (std::size_t i = 0; i < positions.size(); ++i) {
            EXPECT_EQ(spline.Point(i).mode, HandleMode::Mirrored);
            // Point i lies at i / segments whatever the segment lengths: with three points, the
            // middle one is at 0.5.
            ExpectNear(spline.Evaluate(static_cast<float>(i) / segments), positions[i], 1e-4f);
        }
        // Visits the inner joints, where segment i - 1 ends and segment i starts. Their
        // derivatives compare directly because both are taken over a parameter running from 0 to
        // 1.
        for (std::size_t i = 1; i < segments; ++i) {
            SCOPED_TRACE(i);
            ExpectNear(FirstAtEnd(spline, i - 1), FirstAtStart(spline, i), 1e-3f);
            ExpectNear(SecondAtEnd(spline, i - 1), SecondAtStart(spline, i), 1e-3f);
        }
        // Natural ends: the curve does not bend at its first and last points.
        ExpectNear(SecondAtStart(spline, 0), {}, 1e-3f);
        ExpectNear(SecondAtEnd(spline, segments - 1), {}, 1e-3f);
    }
}

TEST_F(SplineTest, HandleModesDecideWhatTheOtherHandleDoes) {
    struct Case {
        const char* name;
        HandleMode mode;
        Vec3 expectedOut;
    };
    // Point 1 sits at (4, 0, 0) with its following handle 2 units along +x; its preceding
    // handle is moved to 1 unit above the point.
    const Case cases[] = {
        {"mirrored", HandleMode::Mirrored, {4, -1, 0}},
        {"aligned", HandleMode::Aligned, {4, -2, 0}},
        {"free", HandleMode::Free, {6, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        spline.SetPoints({{0, 0, 0}, {4, 0, 0}, {8, 0, 0}});
        // The point is freed first so that placing its following handle cannot move the preceding
        // one. The mode under test is set before the last move, since that move is what it must
        // react to.
        spline.SetHandleMode(1, HandleMode::Free);
        spline.SetHandleOut(1, {6, 0, 0});
        spline.SetHandleMode(1, c.mode);
        spline.SetHandleIn(1, {4, 1, 0});
        ExpectNear(spline.Point(1).handleIn, {4, 1, 0}, 1e-5f);
        // Mirrored copies direction and length, so 1 up gives 1 down. Aligned copies the direction
        // but keeps the handle's own length of 2, and free leaves it at (6, 0, 0).
        ExpectNear(spline.Point(1).handleOut, c.expectedOut, 1e-5f);
    }
}

TEST_F(SplineTest, TheHitPointOverridesSendTheBallStraightOnToTheEnd) {
    const Vec3 start{0, 2, 30};
    const Vec3 bend{-2, 5, 15};
    const Vec3 hit{0, 1, 0};
    const Vec3 end{0, 0.5f, -8};
    spline.SetPoints({start, bend, hit, end});
    const Vec3 beforeOverride = spline.Point(1).handleOut;
    // Must come before the two handle calls: on a mirrored point the second would move the handle
    // the first had just set.
    spline.SetHandleMode(2, HandleMode::Free);
    spline.SetHandleIn(2, bend);
    spline.SetHandleOut(2, end);
    // The last segment's control points are now hit, end, hit, end, all on one line, so the curve
    // cannot leave it. The share of the way covered is 3u - 6u^2 + 4u^3, which never runs
    // backwards; at u = 0.1 it is 0.244.
    spline.SetHandleIn(3, hit);
    ExpectNear(spline.Point(2).handleIn, bend, 1e-6f);  // a free point keeps both handles
    ExpectNear(spline.Point(1).handleOut, beforeOverride, 1e-6f);
    for (float u : {0.1f, 0.4f, 0.7f, 0.95f}) {
        const Vec3 p = spline.Evaluate((2.0f + u) / 3.0f);
        // The cross product with a unit direction has the length of the point's distance from the
        // line.
        const Vec3 off = Platform::Cross(p - hit, Platform::Normalized(end - hit));
        EXPECT_NEAR(Platform::Length(off), 0.0f, 1e-4f) << "at u " << u;
    }
    ExpectNear(spline.Evaluate(1.0f), end, 0.0f);
}

TEST_F(SplineTest, AMovedWindowHandleBendsTheFlightBetweenTheSameEnds) {
    const Vec3 ball{3, 1, 0};
    const Vec3 window{-4, 20, -12};
    spline.SetPoints({ball, window});
    spline.SetHandleIn(1, {0, 10, -7});
    ExpectNear(spline.Evaluate(0.0f), ball, 0.0f);
    ExpectNear(spline.Evaluate(1.0f), window, 0.0f);
    const Vec3 middle = spline.Evaluate(0.5f);
    const Vec3 straightMiddle = (ball + window) * 0.5f;
    // The handle moves by about 4.15 units from its straight-line place, and a handle weighs 3/8
    // at the middle, so the curve passes about 1.56 units away.
    EXPECT_GT(Platform::Distance(middle, straightMiddle), 0.5f);
    EXPECT_GT(spline.Length(), Platform::Distance(ball, window));
}

TEST_F(SplineTest, DistancesAlongTheCurveMatchItsArcLength) {
    spline.SetPoints({{0, 0, 0}, {2, 8, 0}, {3, 0, 1}, {12, 1, -2}, {12, 9, 0}});
    // The arc length up to a parameter, by many fine chords.
    auto arcTo = [&](float t) {
        constexpr int fine = 20000;
        // Summed in double, because adding 20000 tiny chords in float would lose more than the
        // tolerance allows.
        double length = 0.0;
        for (int i = 0; i < fine; ++i) {
            length += Platform::Distance(spline.Evaluate(t * i / fine),
                                         spline.Evaluate(t * (i + 1) / fine));
        }
        return length;
    };
    const double total = arcTo(1.0f);
    EXPECT_NEAR(spline.Length(), total, total * 1e-4);
    for (int i = 1; i < 20; ++i) {
        const float distance = spline.Length() * static_cast<float>(i) / 20.0f;
        // A round trip: the distance becomes a parameter, and the length measured up to that
        // parameter must be the distance again.
        EXPECT_NEAR(arcTo(spline.ParameterAtDistance(distance)), distance, total * 1e-4)
            << "at " << i << "/20 of the way";
    }
    // Distances outside the curve are held at its ends, exactly.
    ExpectNear(spline.PositionAtDistance(spline.Length() + 5.0f), {12, 9, 0}, 0.0f);
    ExpectNear(spline.PositionAtDistance(-1.0f), {0, 0, 0}, 0.0f);
}

TEST_F(SplineTest, ABadPointIndexIsLoggedAndChangesNothing) {
    Platform::LogCapture log;
    spline.SetPoints({{0, 0, 0}, {1, 0, 0}});
    spline.SetHandleIn(5, {9, 9, 9});
    // Index 2 is the first one past the two points, the closest a bad index can come to a good
    // one.
    spline.SetHandleMode(2, HandleMode::Free);
    EXPECT_EQ(log.Errors().size(), 2u);
    EXPECT_NEAR(spline.Length(), 1.0f, 1e-5f);
}

TEST_F(SplineTest, SplinesWithoutSegmentsStayPut) {
    // With no points the length is 0 and the position is the origin. One point holds the position
    // at any distance but has no direction, so the tangent is the zero vector.
    EXPECT_EQ(spline.Length(), 0.0f);
    EXPECT_EQ(spline.Evaluate(0.5f), Vec3{});
    spline.SetPoints({{1, 2, 3}});
    EXPECT_EQ(spline.PositionAtDistance(4.0f), (Vec3{1, 2, 3}));
    EXPECT_EQ(spline.Tangent(0.5f), Vec3{});
}
