/*
 * Checks a ball's flight from the pitcher's hand to the batter and on to a window. Throw spawns a
 * pooled ball, subscribes the fixture's BallEvents to it and starts the flight; a test then runs
 * frames until a condition holds, or pins the ball with HoldAt to get an exact progress. Progress
 * is measured along the depth axis, from 0 at the hand to 1 at the hit point, which lies at depth
 * 0. The event counters add up over the balls thrown in one test, so a test that needs the result
 * of a single ball has to clear them first.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "MatchFixture.h"
#include "platform/PathFollower.h"

namespace Crashyard::Testing {

namespace {

struct BallEvents {
    // One entry for each progress report, in order, so its size also serves as a time mark: if it
    // has not grown, nothing was reported since.
    std::vector<float> progress;
    int enteredHit = 0;
    int enteredPerfect = 0;
    int exitedHit = 0;
    int failed = 0;
    int thrown = 0;
    int crashed = 0;
    // One entry for each successful hit, true where the hit was perfect.
    std::vector<bool> hitsPerfect;

    // The handlers capture `this`, so the object must stay where it is, neither moved nor
    // destroyed, as long as a watched ball can still raise events.
    void Watch(Ball& ball) {
        ball.DistanceToHitProgressChanged.Subscribe([this](float p) { progress.push_back(p); });
        ball.EnteredHitArea.Subscribe([this] { ++enteredHit; });
        ball.EnteredPerfectArea.Subscribe([this] { ++enteredPerfect; });
        ball.ExitedHitArea.Subscribe([this] { ++exitedHit; });
        ball.BattingFailed.Subscribe([this] { ++failed; });
        ball.BallThrown.Subscribe([this] { ++thrown; });
        ball.CrashedToWindow.Subscribe([this] { ++crashed; });
        ball.BattingSuccessful.Subscribe(
            [this](bool isPerfect, bool /*isTrickBall*/) { hitsPerfect.push_back(isPerfect); });
    }
};

class BallFlight : public MatchFixture {
protected:
    // A batter standing at the player's spot, its hit point at depth 0.
    Character& Target() {
        // Spawned on first use and kept, so every ball from Throw flies to the same batter, and a
        // test can set up the batter before it throws.
        if (!target_) {
            const auto figure = engine.Assets().Load<Platform::Template>("Characters/Blue");
            SceneObject& copy =
                engine.Pool().Spawn(figure, {-10, 0, -2}, Platform::Quat::Identity());
            target_ = Ref<Character>(copy.GetBehaviour<Character>());
        }
        return *target_;
    }

    // A ball thrown from depth `startDepth` (a pitcher's hand) to the batter.
    Ball& Throw(const PathInfo& path, bool isTrickBall = false,
                float startDepth = FixtureLayout::HandDepth) {
        Character& batter = Target();
        Ball* ball = engine.Pool().Spawn<Ball>(ballTemplate, {-10, 2, startDepth},
                                               Platform::Quat::Identity());
        // Subscribes before the flight starts, because BallThrown is raised inside FlyToBatter and
        // would otherwise be missed. A ball reused from the pool comes without its old
        // subscribers, so watching it again does not count its events twice.
        events.Watch(*ball);
        ball->FlyToBatter(path, batter, isTrickBall, false);
        return *ball;
    }

    // Holds the ball where its progress reads exactly `progress`, for one frame's report.
    void HoldAt(Ball& ball, float progress) {
        // With the follower off, the step below cannot move the ball along its spline, and the
        // position set here is the one it reports.
        ball.GetBehaviour<Platform::PathFollower>()->SetEnabled(false);
        // Turns progress back into depth. With the hand at depth 32, progress 0.75 puts the ball
        // at depth 8, and 1.01 puts it at about -0.32, just behind the bat. This fits only balls
        // thrown from HandDepth, since progress is relative to the start of the throw.
        ball.Object().SetPosition({-10, 1, (1.0f - progress) * FixtureLayout::HandDepth});
        engine.StepFixed();
    }

    // A ball is back in the pool when it is inactive and hangs under the object named "Pool". The
    // parent is checked for null before its name is read, as an object at the root has none.
    bool InPool(const Ball& ball) const {
        return !ball.Object().ActiveInHierarchy() && ball.Object().Parent() != nullptr &&
               ball.Object().Parent()->Name() == "Pool";
    }

    Window& AWindow() {
        return *engine.Pool().Spawn<Window>(windowTemplate, {-30, 40, FixtureLayout::BuildingDepth},
                                            Platform::Quat::Identity());
    }

    BallEvents events;

private:
    Ref<Character> target_;
};

}  // namespace

TEST_F(BallFlight, TheHitWindowIsTheLastQuarterAndThePerfectWindowItsLastTwentieth) {
    struct Case {
        float progress;
        bool hittable;
        bool perfect;
    };
    // The next float above 0.95. It is already perfect while 0.95 itself is not, so the two cases
    // pin the edge down to a single rounding step.
    const float aboveNinetyFive = std::nextafter(0.95f, 1.0f);
    const std::vector<Case> cases = {
        {0.70f, false, false},
        {0.75f, true, false},  // the window opens exactly here
        {0.80f, true, false},
        {0.95f, true, false},  // 1 - 0.95 is a hair more than 0.05 in single precision
        {aboveNinetyFive, true, true},
        {0.96f, true, true},
        {1.0f, true, true},  // and it closes exactly at the hit point
        {1.01f, false, false},
    };
    for (const Case& c : cases) {
        Ball& ball = Throw(Path({}));
        HoldAt(ball, c.progress);
        // Compared exactly, because an error of one rounding step at 0.75, 0.95 or 1 would put the
        // ball on the other side of an edge.
        ASSERT_EQ(ball.CurrentBallProgressToHitPoint(), c.progress);
        EXPECT_EQ(ball.IsBallInHittableArea(), c.hittable) << c.progress;
        // The perfect window cannot be asked for directly here; it shows in the flag that BallHit
        // passes to BattingSuccessful. Cases outside the hit window therefore have no perfect
        // check.
        if (c.hittable) {
            // Results of earlier cases would still be in the list, and the size check and front()
            // below would read those.
            events.hitsPerfect.clear();
            ball.BallHit(true);
            ASSERT_EQ(events.hitsPerfect.size(), 1u);
            EXPECT_EQ(events.hitsPerfect.front(), c.perfect) << c.progress;
        }
        engine.Pool().Despawn(ball.Object());
    }
}

TEST_F(BallFlight, ABallNobodySwingsAtLeavesTheHitAreaOnceAndFailsAtTheEndOfItsPath) {
    Ball& ball = Throw(Path({{2, 3, -10}}));
    EXPECT_EQ(events.thrown, 1);
    // The number of reports made when the exit is first noticed. Zero stands for "not taken yet",
    // which works because reports come in long before the ball leaves the hit area.
    std::size_t progressAtExit = 0;
    ASSERT_TRUE(RunUntil([&] {
        if (events.exitedHit == 1 && progressAtExit == 0) {
            progressAtExit = events.progress.size();
        }
        return events.failed > 0;
    }));
    EXPECT_EQ(events.enteredHit, 1);
    EXPECT_EQ(events.enteredPerfect, 1);
    EXPECT_EQ(events.exitedHit, 1);
    ASSERT_GT(events.progress.size(), progressAtExit);
    // Behind the bat the ball goes on reporting until its path ends, but the reported progress is
    // held at 1. CurrentBallProgressToHitPoint is not held: it reads 1.01 for a ball just past the
    // hit point.
    for (std::size_t i = progressAtExit; i < events.progress.size(); ++i) {
        EXPECT_EQ(events.progress[i], 1.0f);
    }
    // Progress never runs backwards, bend or not. Equal neighbours pass, so the row of 1s at the
    // end is allowed.
    EXPECT_TRUE(std::is_sorted(events.progress.begin(), events.progress.end()));
    EXPECT_TRUE(InPool(ball));
    EXPECT_EQ(ball.PathSpline(), nullptr);

    // More frames after the return to the pool show that neither event is raised a second time.
    Frames(30);
    EXPECT_EQ(events.failed, 1);
    EXPECT_EQ(events.exitedHit, 1);
}

TEST_F(BallFlight, AHitBallReportsNoMoreAndCrashesIntoItsWindowOnce) {
    Ball& ball = Throw(Path({}));
    // At 0.8 the ball is inside the hit window but short of the perfect one.
    ASSERT_TRUE(RunUntil([&] { return ball.CurrentBallProgressToHitPoint() >= 0.8f; }));
    ball.BallHit(true);
    Window& window = AWindow();
    ball.FlyToWindow(window, false, 25, false);
    // Taken after the turn towards the window, so any later progress report would show as growth.
    const std::size_t progressAtHit = events.progress.size();
    EXPECT_FALSE(ball.IsFlyingToBatter());
    EXPECT_FALSE(ball.IsBallInHittableArea());

    int crashedWhileWindowWhole = 0;
    // Adds 1 if the window is still whole when the ball reports the crash. The total must stay 0,
    // so listeners of CrashedToWindow can rely on a window that is already broken.
    ball.CrashedToWindow.Subscribe([&] { crashedWhileWindowWhole += window.IsCrashed() ? 0 : 1; });
    ASSERT_TRUE(RunUntil([&] { return events.crashed > 0; }));
    EXPECT_EQ(events.progress.size(), progressAtHit);
    EXPECT_EQ(events.exitedHit, 0);
    EXPECT_EQ(events.failed, 0);
    EXPECT_EQ(crashedWhileWindowWhole, 0);  // the window breaks before the ball reports it
    EXPECT_TRUE(window.IsCrashed());
    EXPECT_EQ(window.PointText->Text(), "+25");
    EXPECT_TRUE(InPool(ball));
    Frames(30);
    EXPECT_EQ(events.crashed, 1);
}

TEST_F(BallFlight, ThePlayersHitMakesItsSoundAndSparksButTheBotsDoesNot) {
    // CreatedCount covers copies made, not copies in use. A count of 0 after the bot's hit
    // therefore means that no spark was ever spawned, not merely that it has gone again. BallHit's
    // argument marks a bot's hit: true stays silent, false brings sound and effect.
    const auto effectCount = [&] { return engine.Pool().CreatedCount(*effects.hit); };
    Ball& botBall = Throw(Path({}));
    HoldAt(botBall, 0.8f);
    botBall.BallHit(true);
    EXPECT_EQ(effectCount(), 0u);

    Ball& playerBall = Throw(Path({}));
    HoldAt(playerBall, 0.8f);
    playerBall.BallHit(false);
    EXPECT_EQ(effectCount(), 1u);
    auto audio = Controllers::IngameAudioController::Instance();
    ASSERT_TRUE(audio);
    EXPECT_EQ(audio->MainSource()->Clip(), effects.batSound);

    Ball& bomb = Throw(Path({}, true), true);
    HoldAt(bomb, 0.8f);
    bomb.BallHit(false);
    EXPECT_EQ(engine.Pool().CreatedCount(*effects.bomb), 1u);
    // The bat's sound still plays; the bomb's overlaps it on a further source.
    EXPECT_EQ(audio->FurtherSourceCount(), 1u);
}

TEST_F(BallFlight, ATrickBallShowsTheBombFromEighteenUnitsBeforeTheHitPoint) {
    Ball& trick = Throw(Path({{1, 2, -10}}, true), true);
    const auto look = [&] { return trick.ballObject->ActiveSelf(); };
    const auto bomb = [&] { return trick.bombObject->ActiveSelf(); };
    EXPECT_TRUE(look());
    EXPECT_FALSE(trick.PitchTrail->ActiveSelf());  // a bomb-to-be leaves no trail
    // The checks sit inside the condition, so they run each time it is polled, from the throw
    // until the ball has passed the hit point. At each poll exactly one of the two looks must be
    // active, and the bomb takes over at the reveal depth itself, not just below it.
    ASSERT_TRUE(RunUntil([&] {
        const float depth = trick.Object().Position().z;
        EXPECT_EQ(bomb(), depth <= Ball::TrickBallRevealPos) << depth;
        EXPECT_NE(look(), bomb());
        return depth < 0.0f;
    }));

    // Thrown from closer than that, it is a bomb from its first report.
    Ball& close = Throw(Path({}, true), true, 12.0f);
    engine.StepFixed();
    EXPECT_TRUE(close.bombObject->ActiveSelf());
    EXPECT_FALSE(close.ballObject->ActiveSelf());
}

TEST_F(BallFlight, ThePathRunsThroughTheBendsToTheBatAndStraightOnToTheEnd) {
    Ball& plain = Throw(Path({}));
    ASSERT_NE(plain.PathSpline(), nullptr);
    // Without bends the path has three points: the hand, the hit point and the end behind the bat.
    EXPECT_EQ(plain.PathSpline()->PointCount(), 3u);

    Ball& bent = Throw(Path({{4, 3, -8}, {-2, 1, -20}}));
    const Platform::Spline& spline = *bent.PathSpline();
    ASSERT_EQ(spline.PointCount(), 5u);
    const Vec3 start{-10, 2, 32};
    EXPECT_EQ(spline.Point(0).position, start);
    // Bends are offsets from the hand, not from each other or from the world's origin. {4, 3, -8}
    // added to {-10, 2, 32} gives {-6, 5, 24}.
    EXPECT_EQ(spline.Point(1).position, start + Vec3(4, 3, -8));
    EXPECT_EQ(spline.Point(2).position, start + Vec3(-2, 1, -20));
    const Platform::SplinePoint& hit = spline.Point(3);
    EXPECT_EQ(hit.position, (Vec3{-10, 1, 0}));
    // Free mode lets the two handles at the hit point differ in direction. The incoming one sits
    // on the last bend and the outgoing one on the end point, so however the ball arrives, it
    // leaves the bat straight, from depth 0 to -6 at a height of 1.
    EXPECT_EQ(hit.mode, Platform::HandleMode::Free);
    EXPECT_EQ(hit.handleIn, spline.Point(2).position);
    EXPECT_EQ(hit.handleOut, (Vec3{-10, 1, -6}));
    EXPECT_EQ(spline.Point(4).position, (Vec3{-10, 1, -6}));
    EXPECT_EQ(spline.Point(4).handleIn, hit.position);
}

TEST_F(BallFlight, TheTrailTakesTheColourOfTheBatterItFliesTo) {
    // Has to come before the throw, as the trail already carries the colour when FlyToBatter
    // returns.
    Target().SetParticleColor({0.2f, 0.4f, 0.6f, 1});
    Ball& ball = Throw(Path({}));
    EXPECT_TRUE(ball.PitchTrail->ActiveSelf());
    EXPECT_FALSE(ball.PerfectHitTrail->ActiveSelf());
    EXPECT_EQ(ball.PitchTrail->GetBehaviour<Platform::ParticleEffect>()->StartColor(),
              (Platform::ColorRgba{0.2f, 0.4f, 0.6f, 1}));

    HoldAt(ball, 0.97f);
    // The second argument marks a perfect hit, which swaps the pitch trail for the perfect one.
    // FlyToWindow also replaces the path, so the spline has to be fetched again afterwards.
    ball.FlyToWindow(AWindow(), true, 50, false);
    EXPECT_FALSE(ball.PitchTrail->ActiveSelf());
    EXPECT_TRUE(ball.PerfectHitTrail->ActiveSelf());
    const Platform::Spline& toWindow = *ball.PathSpline();
    EXPECT_EQ(toWindow.PointCount(), 2u);
    // The standard flight is straight: its handles lie on the line.
    const Vec3 third =
        Platform::Lerp(toWindow.Point(0).position, toWindow.Point(1).position, 1.0f / 3.0f);
    EXPECT_NEAR(Platform::Distance(toWindow.Point(0).handleOut, third), 0.0f, 1e-3f);
}

TEST_F(BallFlight, ABallBackFromThePoolKeepsNothingOfItsLastFlight) {
    Ball& ball = Throw(Path({}, true), true);
    // Waits for the reveal so that the ball goes back with as much state as possible: subscribers,
    // the bomb's look, the trick flag and a path. Each of these must be reset by the time it is
    // spawned again.
    ASSERT_TRUE(RunUntil([&] { return ball.IsTrickBallRevealed(); }));
    engine.Pool().Despawn(ball.Object());
    Ball* again = engine.Pool().Spawn<Ball>(ballTemplate, {-10, 2, 32}, Platform::Quat::Identity());
    // The pool must hand back the very same object, or the checks below would only describe a new
    // ball.
    ASSERT_EQ(again, &ball);
    EXPECT_EQ(again->BattingSuccessful.SubscriberCount(), 0u);
    EXPECT_EQ(again->DistanceToHitProgressChanged.SubscriberCount(), 0u);
    EXPECT_EQ(again->CrashedToWindow.SubscriberCount(), 0u);
    EXPECT_FALSE(again->IsTrickBall());
    EXPECT_FALSE(again->IsFlyingToBatter());
    EXPECT_TRUE(again->ballObject->ActiveSelf());
    EXPECT_FALSE(again->bombObject->ActiveSelf());
    EXPECT_FALSE(again->PitchTrail->ActiveSelf());
    EXPECT_EQ(again->GetBehaviour<Platform::PathFollower>()->GetSpline(), nullptr);
    Frames(120);  // an idle ball in the hand goes nowhere and reports nothing
    EXPECT_EQ(events.failed, 0);
}

}  // namespace Crashyard::Testing
