/*
 * Sends a ball along a spline with a PathFollower, one fixed step at a time, and checks its
 * position, speed, turning and the PathCompleted event. The fixture gives the spline its points,
 * counts completions and puts the follower at the start, so a test only has to step the engine.
 * Several tests change the setup midway, by resetting, disabling, freezing time or destroying the
 * spline, and check what the follower does next.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/Engine.h"
#include "platform/PathFollower.h"
#include "platform/Spline.h"

using Platform::Engine;
using Platform::PathFollower;
using Platform::PathOrientation;
using Platform::SceneObject;
using Platform::Spline;
using Platform::Vec3;

namespace {

// A ball's own logic: it reads its position in its Update, as a ball reports its progress.
struct PositionProbe : Platform::Behaviour {
    std::vector<Vec3> seen;
    void Update() override { seen.push_back(Object().Position()); }
};

const std::vector<Vec3> PitchPath = {{0, 2, 30}, {-3, 5, 20}, {2, 3, 10}, {0, 1, 0}, {0, 1, -6}};

struct PathFollowerTest : ::testing::Test {
    // Members are built from top to bottom, and the references below point to objects this engine
    // creates, so it has to come first.
    Engine engine;
    SceneObject& ball = engine.CreateObject("Ball");
    PositionProbe& probe = ball.AddBehaviour<PositionProbe>();  // shown first, runs later
    PathFollower& follower = ball.AddBehaviour<PathFollower>();
    SceneObject& splineObject = engine.CreateObject("BatterSpline");
    Spline& spline = splineObject.AddBehaviour<Spline>();
    int completions = 0;

    // The points are set before the follower gets the spline, and the last call puts the ball at
    // the start of the path.
    void SetUp() override {
        spline.SetPoints(PitchPath);
        follower.PathCompleted.Subscribe([this] { ++completions; });
        follower.SetSpline(&spline);
        follower.SetSpeed(30.0f);
        follower.SetNormalizedPosition(0.0f);
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            engine.StepFixed();
        }
    }
};

}  // namespace

TEST_F(PathFollowerTest, MovesAtAConstantSpeedAlongTheCurve) {
    // At 30 units a second and 60 steps a second, the ball covers 0.5 units a step.
    const float step = 30.0f / 60.0f;
    int frames = 0;
    Vec3 previous = ball.Position();
    // The frame limit ends the loop if the event is never raised.
    while (completions == 0 && frames < 1000) {
        engine.StepFixed();
        ++frames;
        // The step that reaches the end is cut short there, so its length is not compared.
        if (completions == 0) {
            // This measures the straight line between two positions, which on a bend is a little
            // shorter than the way along the curve, hence the tolerance of one percent.
            EXPECT_NEAR(Platform::Distance(previous, ball.Position()), step, step * 0.01f)
                << "frame " << frames;
        }
        previous = ball.Position();
    }
    // The whole steps that fit, plus the one that arrives: a length of 40.2 would give 80 whole
    // steps and finish on frame 81.
    EXPECT_EQ(frames, static_cast<int>(spline.Length() / step) + 1);
}

TEST_F(PathFollowerTest, ReachingTheEndLandsOnTheLastPointAndIsReportedOnce) {
    // 200 frames at 0.5 units cover up to 100 units, well past the end, so many frames follow in
    // which a second report would show.
    Frames(200);
    EXPECT_EQ(ball.Position(), PitchPath.back());
    EXPECT_EQ(follower.NormalizedPosition(), 1.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(follower.HasCompleted());

    follower.SetNormalizedPosition(0.0f);  // a reset makes the end reportable again
    EXPECT_EQ(ball.Position(), PitchPath.front());
    Frames(200);
    EXPECT_EQ(completions, 2);

    Spline& windowSpline = engine.CreateObject("WindowSpline").AddBehaviour<Spline>();
    windowSpline.SetPoints({ball.Position(), {0, 30, -20}});
    follower.SetSpline(&windowSpline);  // so does a new spline
    follower.SetNormalizedPosition(0.0f);
    follower.SetSpeed(120.0f);
    // The new path is about 32 units long and the ball now moves 2 units a step, so 60 frames are
    // more than enough.
    Frames(60);
    EXPECT_EQ(ball.Position(), (Vec3{0, 30, -20}));
    EXPECT_EQ(completions, 3);
}

TEST_F(PathFollowerTest, AListenerMayDestroyTheSplineAndResetTheFollowerDuringTheRaise) {
    // Runs after the fixture's counting listener, while the follower is still raising its event.
    // The follower must not use the old spline afterwards or write the end position over the
    // reset.
    follower.PathCompleted.Subscribe([this] {
        engine.Destroy(splineObject);
        follower.SetSpline(nullptr);
        follower.SetNormalizedPosition(0.0f);
        follower.SetEnabled(false);
    });
    Frames(200);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(follower.GetSpline(), nullptr);
    EXPECT_EQ(follower.NormalizedPosition(), 0.0f);
}

TEST_F(PathFollowerTest, ADestroyedSplineStopsTheFollowerWhereItIs) {
    Frames(10);
    engine.Destroy(splineObject);
    engine.StepFixed();
    // Taken after the step that follows the destroy, so only movement later than that counts
    // against the follower.
    const Vec3 stoppedAt = ball.Position();
    Frames(200);
    EXPECT_EQ(ball.Position(), stoppedAt);
    EXPECT_EQ(follower.GetSpline(), nullptr);
    EXPECT_EQ(completions, 0);
}

TEST_F(PathFollowerTest, StandsStillWhenDisabledOrWhenGameTimeIsFrozen) {
    Frames(5);
    const Vec3 at = ball.Position();
    engine.SetTimeScale(0.0f);
    Frames(30);
    EXPECT_EQ(ball.Position(), at);
    engine.SetTimeScale(1.0f);
    follower.SetEnabled(false);
    Frames(30);
    EXPECT_EQ(ball.Position(), at);
    follower.SetEnabled(true);
    engine.StepFixed();
    // A single step is enough to move it, so neither the freeze nor the disabling lost its spline
    // or its speed.
    EXPECT_NE(ball.Position(), at);
}

TEST_F(PathFollowerTest, TheBallsOwnUpdateSeesThePositionOfTheSameFrame) {
    for (int i = 0; i < 5; ++i) {
        engine.StepFixed();
        ASSERT_FALSE(probe.seen.empty());
        // The probe was added before the follower, yet it must see the new position, so the
        // follower has to move the object before the Updates run.
        EXPECT_EQ(probe.seen.back(), ball.Position()) << "frame " << i;
    }
}

TEST_F(PathFollowerTest, FollowingTheTangentPointsTheObjectAlongThePath) {
    spline.SetPoints({{0, 0, 0}, {10, 0, 0}});
    follower.SetNormalizedPosition(0.0f);
    const Platform::Quat unturned = ball.Rotation();
    engine.StepFixed();
    EXPECT_EQ(ball.Rotation(), unturned);  // no orientation by default
    follower.SetOrientation(PathOrientation::FollowTangent);
    engine.StepFixed();
    // The path runs along x, so the object's own z axis must now point to {1, 0, 0}, while its y
    // axis stays upright, without any roll.
    const Vec3 forward = ball.TransformDirection({0, 0, 1});
    EXPECT_NEAR(Platform::Distance(forward, {1, 0, 0}), 0.0f, 1e-4f);
    EXPECT_NEAR(Platform::Distance(ball.TransformDirection({0, 1, 0}), {0, 1, 0}), 0.0f, 1e-4f);
}
