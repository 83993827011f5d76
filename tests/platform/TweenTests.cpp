/*
 * Checks easing curves, single tweens and sequences by stepping an engine and comparing the
 * tweened values with ones worked out by hand. The fixture's manager belongs to its engine, which
 * drives it, so values change as frames run. A tween reads its start through a getter when it
 * begins, writes through a setter and calls its completion once at the end. Handles may outlive
 * their tween, and the tests rely on them to tell whether it is still alive. A sequence takes over
 * the tweens given to it and runs them on its own timeline.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <utility>
#include <vector>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/TweenManager.h"

using Platform::ColorRgba;
using Platform::Ease;
using Platform::Engine;
using Platform::LoopType;
using Platform::Quat;
using Platform::RotateMode;
using Platform::SceneObject;
using Platform::Tween;
using Platform::TweenManager;
using Platform::Vec3;

namespace {

// A value and a colour of a widget-like behaviour, tweened through getters and setters.
struct Gauge : Platform::Behaviour {
    float value = 0.0f;
    ColorRgba color{1, 0, 0, 1};
    // Counts setter calls, which tells a tween that has not run from one that wrote its start
    // value.
    int writes = 0;
};

// The later members are built from the earlier ones, so their order matters.
struct TweenTest : ::testing::Test {
    Engine engine;
    SceneObject& object = engine.CreateObject("Thing");
    Gauge& gauge = object.AddBehaviour<Gauge>();
    TweenManager& tweens = Platform::Tweens(engine);

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            engine.StepFixed();
        }
    }
    // No start value is passed; the getter supplies it. The target goes in as well as the lambdas
    // because they hold it by reference: the tween has to end when the target is destroyed.
    Tween TweenValue(Gauge& target, float end, float duration) {
        return tweens.To(
            target, [&target] { return target.value; },
            [&target](float v) {
                target.value = v;
                ++target.writes;
            },
            end, duration);
    }
    Tween TweenColor(Gauge& target, ColorRgba end, float duration) {
        return tweens.To(
            target, [&target] { return target.color; },
            [&target](ColorRgba c) { target.color = c; }, end, duration);
    }
};

constexpr float Frame = 1.0f / 60.0f;

// Signed degrees turned about one axis from `from` to `to`, for steps below half a turn.
float TurnAbout(Quat from, Quat to, int axis) {
    // The turn still missing after `from`. A quaternion stores half the angle, so for 5 degrees
    // about z the parts are sin 2.5 and cos 2.5, and doubling the arctangent gives 5 with its
    // sign.
    const Quat d = from.Inverse() * to;
    const float component = axis == 0 ? d.x : axis == 1 ? d.y : d.z;
    return 2.0f * std::atan2(component, d.w) * Platform::RadToDeg;
}

}  // namespace

TEST(Easing, EveryCurveRunsFromZeroToOne) {
    // Relies on the enumerators running from 0 without gaps and on InOutBounce being the last; one
    // added after it would go untested.
    for (int i = 0; i <= static_cast<int>(Ease::InOutBounce); ++i) {
        const auto ease = static_cast<Ease>(i);
        SCOPED_TRACE(Platform::EaseName(ease));
        EXPECT_EQ(Platform::ApplyEase(ease, 0.0f), 0.0f);
        EXPECT_EQ(Platform::ApplyEase(ease, 1.0f), 1.0f);
        // Input outside 0 to 1 is held at the ends.
        EXPECT_EQ(Platform::ApplyEase(ease, -0.5f), 0.0f);
        EXPECT_EQ(Platform::ApplyEase(ease, 1.5f), 1.0f);
    }
}

TEST(Easing, CurvesHaveTheirShapes) {
    struct Case {
        Ease ease;
        float at;
        float expected;
    };
    // Expected values come from the usual formulas. OutQuad at 0.5 is 1 - 0.5^2 = 0.75. OutElastic
    // at 0.1 is 1 + 2^-1 * sin(30 degrees) = 1.25, already past its end.
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},         {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},       {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f},   {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},     {Ease::OutSine, 0.5f, std::sqrt(0.5f)},
        {Ease::OutBounce, 0.5f, 0.765625f}, {Ease::OutElastic, 0.1f, 1.25f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Platform::EaseName(c.ease));
        EXPECT_NEAR(Platform::ApplyEase(c.ease, c.at), c.expected, 1e-5f);
    }
    // Out-elastic overshoots and settles: the scale pop of the ladder's items.
    float highest = 0.0f;
    for (int i = 1; i < 100; ++i) {
        highest = std::max(highest, Platform::ApplyEase(Ease::OutElastic, i / 100.0f));
    }
    EXPECT_GT(highest, 1.2f);
    EXPECT_NEAR(Platform::ApplyEase(Ease::OutElastic, 0.9f), 1.0f, 0.01f);
}

TEST_F(TweenTest, EachEasingReachesItsEndOnTheLastFrameOfItsDuration) {
    for (Ease ease : {Ease::Linear, Ease::OutQuad, Ease::InQuad, Ease::InOutQuad, Ease::OutElastic,
                      Ease::OutBounce}) {
        SCOPED_TRACE(Platform::EaseName(ease));
        // The gauge still holds 10 from the round before, and the getter would hand that to the
        // tween as its start.
        gauge.value = 0.0f;
        int completions = 0;
        Tween tween =
            TweenValue(gauge, 10.0f, 1.0f).SetEase(ease).OnComplete([&] { ++completions; });
        Frames(30);
        EXPECT_NEAR(gauge.value, 10.0f * Platform::ApplyEase(ease, 30 * Frame), 1e-4f);
        // 59 frames leave the tween one short of its second, so it must still be active. Frame 60
        // has to land on exactly 10, with no trace of the rounding in 60 added steps.
        Frames(29);
        EXPECT_TRUE(tween.IsActive());
        EXPECT_EQ(completions, 0);
        Frames(1);
        EXPECT_EQ(gauge.value, 10.0f);
        EXPECT_EQ(completions, 1);
        EXPECT_FALSE(tween.IsActive());
        // More frames after the end show that the completion does not fire twice.
        Frames(5);
        EXPECT_EQ(completions, 1);
        EXPECT_EQ(tweens.ActiveCount(), 0u);
    }
}

TEST_F(TweenTest, AZeroLengthTweenLandsOnItsEndInItsFirstFrame) {
    int completions = 0;
    // With no duration there is no time to divide into loops, yet all three must be over in one
    // frame. An odd number of yoyo loops ends at the far value, 4.
    TweenValue(gauge, 4.0f, 0.0f).SetLoops(3, LoopType::Yoyo).OnComplete([&] { ++completions; });
    engine.StepFixed();
    EXPECT_EQ(gauge.value, 4.0f);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, OutQuadIsTheDefaultEasing) {
    TweenValue(gauge, 1.0f, 1.0f);
    Frames(30);
    EXPECT_NEAR(gauge.value, 0.75f, 1e-5f);
}

TEST_F(TweenTest, LoopsRestartOrRunBackAndCarryLeftoverTime) {
    struct Case {
        const char* name;
        LoopType type;
        int loops;
        std::vector<std::pair<int, float>> samples;  // frames of 0.1 s run so far, value then
        int lastFrame;
        float endValue;
    };
    // A 0.25-s linear tween from 0 to 1, stepped by 0.1 s: loop ends fall between frames.
    const Case cases[] = {
        {"restart", LoopType::Restart, 3, {{1, 0.4f}, {3, 0.2f}, {6, 0.4f}, {7, 0.8f}}, 8, 1.0f},
        {"yoyo", LoopType::Yoyo, 2, {{1, 0.4f}, {2, 0.8f}, {3, 0.8f}, {4, 0.4f}}, 5, 0.0f},
        {"yoyo odd", LoopType::Yoyo, 3, {{3, 0.8f}, {6, 0.4f}, {7, 0.8f}}, 8, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gauge.value = 0.0f;
        int completions = 0;
        TweenValue(gauge, 1.0f, 0.25f)
            .SetEase(Ease::Linear)
            .SetLoops(c.loops, c.type)
            .OnComplete([&] { ++completions; });
        int frame = 0;
        for (const auto& [at, expected] : c.samples) {
            // The frame count runs on from one sample to the next, so `at` is counted from the
            // start of the tween.
            for (; frame < at; ++frame) {
                engine.Step(0.1f);
            }
            EXPECT_NEAR(gauge.value, expected, 1e-4f) << "after frame " << at;
        }
        // Stops one frame early to show that the completion is not called before the last loop is
        // over.
        for (; frame < c.lastFrame - 1; ++frame) {
            engine.Step(0.1f);
        }
        EXPECT_EQ(completions, 0);
        engine.Step(0.1f);
        EXPECT_EQ(completions, 1);
        // Exact, although the last step overshoots in the cases of three loops: the value is set
        // to the end, which for an even yoyo is the start.
        EXPECT_EQ(gauge.value, c.endValue);
    }
}

TEST_F(TweenTest, EndlessYoyoPulsesWithoutEverCompleting) {
    object.SetLocalScale({1, 1, 1});
    bool completed = false;
    Tween pulse = tweens.Scale(object, 1.2f, 1.0f)
                      .SetEase(Ease::OutQuad)
                      .SetLoops(-1, LoopType::Yoyo)
                      .OnComplete([&] { completed = true; });
    Frames(60 * 60 + 30);  // a minute and a half
    EXPECT_TRUE(pulse.IsActive());
    EXPECT_FALSE(completed);
    // 3630 frames are 60.5 s: 60 finished loops, so 30 swells out and back, then half a loop
    // outwards. Out-quad is at 0.75 there, giving 1.15.
    EXPECT_NEAR(object.LocalScale().x, 1.0f + 0.2f * 0.75f, 1e-3f);
    Frames(30);  // the top of a swell, where the way back begins
    EXPECT_NEAR(object.LocalScale().x, 1.2f, 1e-3f);
    Frames(60);
    EXPECT_NEAR(object.LocalScale().x, 1.0f, 1e-3f);
}

TEST_F(TweenTest, RelativeMoveAddsToWhereTheObjectIsWhenTheDelayEnds) {
    object.SetLocalPosition({1, 2, 3});
    tweens.LocalMove(object, {0, 20, 0}, 1.0f).SetRelative().SetEase(Ease::Linear).SetDelay(0.5f);
    Frames(15);
    EXPECT_EQ(object.LocalPosition(), (Vec3{1, 2, 3}));
    object.SetLocalPosition({5, 5, 5});  // moved during the delay: the tween starts from here
    // One second since the start less the 0.5 s delay is half of the move: 5 + 20 * 0.5 = 15.
    Frames(15 + 30);
    EXPECT_NEAR(object.LocalPosition().y, 15.0f, 1e-3f);
    Frames(30);
    EXPECT_EQ(object.LocalPosition(), (Vec3{5, 25, 5}));
}

TEST_F(TweenTest, WorldMoveEndsAtItsPointAndCallsItsCompletion) {
    SceneObject& parent = engine.CreateObject("Parent");
    parent.SetPosition({10, 0, 0});
    object.SetParent(&parent);
    int arrived = 0;
    // The target is in world space. Under a parent at x = 10 the object must end at a local x of
    // -10, which a tween of the local position would miss.
    tweens.Move(object, {0, 5, 0}, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++arrived; });
    Frames(60);
    EXPECT_NEAR(Platform::Distance(object.Position(), {0, 5, 0}), 0.0f, 1e-5f);
    EXPECT_EQ(arrived, 1);
}

TEST_F(TweenTest, RotationModesTurnTheirOwnWay) {
    struct Case {
        const char* name;
        RotateMode mode;
        Vec3 angles;
        int axis;
        float turned;  // degrees in all about that axis
    };
    // 1800 degrees are five whole turns, so the shortest way to them is no turn at all, and 270
    // degrees are reached by going back 90. The other two modes travel the full angle.
    const Case cases[] = {
        {"whole circles", RotateMode::FastBeyond360, {0, 0, -1800}, 2, -1800.0f},
        {"shortest way to the same angles", RotateMode::Fast, {0, 0, -1800}, 2, 0.0f},
        {"shortest way", RotateMode::Fast, {0, 270, 0}, 1, -90.0f},
        {"added about its own axes", RotateMode::LocalAxisAdd, {0, 0, 400}, 2, 400.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        object.SetLocalRotation(Quat::Identity());
        tweens.LocalRotate(object, c.angles, 1.2f, c.mode).SetEase(Ease::Linear);
        // Adds up the turn of each frame, because the final orientation cannot tell five turns
        // from none. At 1800 degrees in 72 frames a step is 25 degrees, far below the half turn
        // where the sign becomes unclear.
        float turned = 0.0f;
        for (int i = 0; i < 72; ++i) {
            const Quat before = object.LocalRotation();
            engine.StepFixed();
            turned += TurnAbout(before, object.LocalRotation(), c.axis);
        }
        EXPECT_NEAR(turned, c.turned, 0.1f);
        EXPECT_NEAR(Platform::Angle(object.LocalRotation(), Quat::Euler(c.angles)), 0.0f, 0.05f);
    }
}

TEST_F(TweenTest, RelativeSpinRestartsEachLoopFromItsStart) {
    const Quat start = Quat::Euler(10, 20, 30);
    object.SetLocalRotation(start);
    tweens.LocalRotate(object, {359, -359, 0}, 0.4f, RotateMode::LocalAxisAdd)
        .SetEase(Ease::Linear)
        .SetLoops(-1, LoopType::Restart);
    Frames(12);  // half a loop
    // Half of 359 is 179.5. Multiplying on the right of the start turns about the object's own
    // axes.
    EXPECT_NEAR(Platform::Angle(object.LocalRotation(), start * Quat::Euler(179.5f, -179.5f, 0)),
                0.0f, 0.05f);
    // A loop falls 1 degree short of a full turn on two axes. If a loop began where the last one
    // ended, ten of them would be well outside the tolerance.
    Frames(24 * 10);  // ten loops on: the same place again
    EXPECT_NEAR(Platform::Angle(object.LocalRotation(), start * Quat::Euler(179.5f, -179.5f, 0)),
                0.0f, 0.05f);
}

TEST_F(TweenTest, TenTurnsOverTwoHundredFiftySecondsRunToTheirEnd) {
    object.SetLocalRotation(Quat::Identity());
    int completions = 0;
    tweens.Rotate(object, {0, -3600, 0}, 250.0f, RotateMode::FastBeyond360).OnComplete([&] {
        ++completions;
    });
    // Summed over 15000 frames. Out-quad starts at twice its average speed, here 28.8 degrees a
    // second or about 0.48 a frame, so the direction of a step stays clear.
    float turned = 0.0f;
    auto run = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            const Quat before = object.Rotation();
            engine.StepFixed();
            turned += TurnAbout(before, object.Rotation(), 1);
        }
    };
    run(125 * 60);
    EXPECT_NEAR(turned, -3600.0f * 0.75f, 0.5f);  // out-quad: three quarters at half time
    run(125 * 60);
    EXPECT_NEAR(turned, -3600.0f, 0.5f);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, ColourAndFadeTweensChangeWhatTheyTween) {
    Gauge& text = engine.CreateObject("Text").AddBehaviour<Gauge>();
    text.color = {0.2f, 0.4f, 0.6f, 1.0f};
    tweens
        .Fade(
            text, [&] { return text.color; }, [&](ColorRgba c) { text.color = c; }, 0.0f, 1.0f)
        .SetEase(Ease::Linear);
    TweenColor(gauge, {0, 0, 1, 0.5f}, 1.0f).SetEase(Ease::Linear);
    Frames(30);
    EXPECT_NEAR(text.color.a, 0.5f, 1e-4f);
    EXPECT_NEAR(gauge.color.r, 0.5f, 1e-4f);
    EXPECT_NEAR(gauge.color.b, 0.5f, 1e-4f);
    // Has to survive the remaining frames, so the fade must read the current colour at each step
    // and replace its alpha alone.
    text.color.r = 1.0f;  // a fade leaves the rest of the colour to others
    Frames(30);
    EXPECT_EQ(text.color, (ColorRgba{1.0f, 0.4f, 0.6f, 0.0f}));
    EXPECT_EQ(gauge.color, (ColorRgba{0, 0, 1, 0.5f}));
}

TEST_F(TweenTest, ATweenDiesSilentlyWithItsTarget) {
    SceneObject& widget = engine.CreateObject("Widget");
    Gauge& bar = widget.AddBehaviour<Gauge>();
    bool completed = false;
    Tween fill = TweenValue(bar, 1.0f, 1.0f).OnComplete([&] { completed = true; });
    Tween move = tweens.Move(widget, {0, 10, 0}, 1.0f);
    Frames(10);
    ASSERT_TRUE(fill.IsActive());
    // Both kinds of target go at once: the object that is moved and the behaviour on it.
    engine.Destroy(widget);
    Frames(120);  // any further write would touch freed memory, which the sanitizers catch
    EXPECT_FALSE(fill.IsActive());
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(completed);
    EXPECT_EQ(tweens.ActiveCount(), 0u);
    // Asking for completion must not call it either, since the tween and its target are gone.
    fill.Kill(true);  // a handle of a dead tween does nothing
    fill.SetEase(Ease::Linear).SetLoops(3);
    EXPECT_FALSE(completed);
}

TEST_F(TweenTest, KillStopsWhereItIsAndKillCompletingJumpsToTheEnd) {
    Gauge& other = engine.CreateObject("Other").AddBehaviour<Gauge>();
    int stoppedCompletions = 0;
    int finishedCompletions = 0;
    Tween stopped = TweenValue(gauge, 1.0f, 1.0f).SetEase(Ease::Linear).OnComplete([&] {
        ++stoppedCompletions;
    });
    Tween finished = TweenValue(other, 1.0f, 1.0f).SetEase(Ease::Linear).OnComplete([&] {
        ++finishedCompletions;
    });
    Frames(30);
    stopped.Kill();
    // Sets the end value and calls the completion at once, without waiting for a frame.
    finished.Kill(true);
    EXPECT_NEAR(gauge.value, 0.5f, 1e-4f);
    EXPECT_EQ(other.value, 1.0f);
    // Long enough for both tweens to have run out, had they still been alive.
    Frames(60);
    EXPECT_NEAR(gauge.value, 0.5f, 1e-4f);
    EXPECT_EQ(stoppedCompletions, 0);
    EXPECT_EQ(finishedCompletions, 1);
    EXPECT_FALSE(stopped.IsActive());
    EXPECT_FALSE(finished.IsActive());
}

TEST_F(TweenTest, KillAllEndsEveryTweenOfOneTargetOnly) {
    SceneObject& other = engine.CreateObject("Other");
    tweens.Move(object, {1, 0, 0}, 1.0f);
    tweens.Scale(object, 2.0f, 1.0f);
    Tween kept = tweens.Move(other, {1, 0, 0}, 1.0f);
    Platform::Sequence sequence = tweens.CreateSequence();
    Tween inside = tweens.LocalMove(object, {0, 1, 0}, 1.0f);
    sequence.Append(inside).Append(tweens.Scale(other, 3.0f, 1.0f));
    // Counts the move, the scale and the tween inside the sequence. The sequence lives on because
    // its other tween has a different target.
    EXPECT_EQ(tweens.KillAll(object), 3);
    EXPECT_FALSE(inside.IsActive());
    EXPECT_TRUE(sequence.IsActive());
    EXPECT_TRUE(kept.IsActive());
    // The killed tween keeps its one-second place in the sequence, so one frame before its end the
    // following scale has not begun.
    Frames(59);
    EXPECT_EQ(object.LocalPosition(), Vec3{});
    EXPECT_EQ(object.LocalScale(), Vec3::One());
    EXPECT_EQ(other.LocalScale(), Vec3::One());  // the sequence's second tween has its turn next
}

TEST_F(TweenTest, TimeScaleZeroFreezesGameTimeTweensButNotUnscaledOnes) {
    Gauge& popup = engine.CreateObject("Popup").AddBehaviour<Gauge>();
    TweenValue(gauge, 1.0f, 1.0f).SetEase(Ease::Linear);
    TweenValue(popup, 1.0f, 1.0f).SetEase(Ease::Linear).SetUnscaled();
    Frames(15);
    engine.SetTimeScale(0.0f);
    // The popup goes on from 0.25 to 0.75 during these 30 frames while the gauge stays at 0.25.
    Frames(30);
    EXPECT_NEAR(gauge.value, 0.25f, 1e-4f);
    EXPECT_NEAR(popup.value, 0.75f, 1e-4f);
    engine.SetTimeScale(1.0f);
    // The gauge needs 0.75 s more, 45 frames, to finish; the frozen time is not made up.
    Frames(45);
    EXPECT_EQ(gauge.value, 1.0f);
}

TEST_F(TweenTest, PausedTweensWaitAndPlayOnFromWhereTheyWere) {
    Tween tween = TweenValue(gauge, 1.0f, 1.0f).SetEase(Ease::Linear);
    Frames(30);
    tween.Pause();
    // Paused and ended are different states: the tween is not playing but keeps its place and its
    // handle.
    EXPECT_FALSE(tween.IsPlaying());
    EXPECT_TRUE(tween.IsActive());
    Frames(30);
    EXPECT_NEAR(gauge.value, 0.5f, 1e-4f);
    tween.Play();
    Frames(30);
    EXPECT_EQ(gauge.value, 1.0f);
}

TEST_F(TweenTest, TweensStartedByACompletionCallWaitForTheNextFrame) {
    Gauge& next = engine.CreateObject("Next").AddBehaviour<Gauge>();
    Tween followUp;
    TweenValue(gauge, 1.0f, 1.0f).OnComplete([&] {
        followUp = TweenValue(next, 1.0f, 1.0f).SetEase(Ease::Linear);
    });
    engine.StepFixed();
    EXPECT_GT(gauge.value, 0.0f);  // made before the frame: stepped in it
    // The completion runs in frame 60 and creates the follow-up there. No write to its target by
    // then shows that it was not stepped in the frame that made it.
    Frames(59);
    ASSERT_TRUE(followUp.IsActive());
    EXPECT_EQ(next.writes, 0);
    engine.StepFixed();
    // The first step covers one frame: 1/60 of a one-second tween from 0 to 1.
    EXPECT_NEAR(next.value, Frame, 1e-6f);
}

TEST_F(TweenTest, AFailingSetterIsLoggedAndOnlyItsTweenEnds) {
    Platform::LogCapture log;
    Tween broken = tweens.To(
        gauge, [] { return 0.0f; }, [](float) { throw std::runtime_error("no label"); }, 1.0f,
        1.0f);
    // Has the same target as the failing tween and is made after it, so it shows that the failure
    // neither stops the step nor kills by target.
    Tween healthy = TweenValue(gauge, 1.0f, 1.0f);
    engine.StepFixed();
    EXPECT_FALSE(broken.IsActive());
    EXPECT_TRUE(healthy.IsActive());
    EXPECT_TRUE(log.Contains("A tween failed and was killed: no label"));
}

TEST(TweenManager, EachEngineHasItsOwnManager) {
    // Declared outside the block so that the handle outlives its engine; asking it afterwards must
    // be harmless and answer no.
    Tween fromFirstRun;
    {
        Engine first;
        SceneObject& object = first.CreateObject("Spinner");
        fromFirstRun = Platform::Tweens(first).LocalRotate(object, {0, 0, 360}, 1.0f).SetLoops(-1);
        EXPECT_EQ(Platform::Tweens(first).ActiveCount(), 1u);
    }
    EXPECT_FALSE(fromFirstRun.IsActive());
    Engine second;
    EXPECT_EQ(Platform::Tweens(second).ActiveCount(), 0u);
    SceneObject& object = second.CreateObject("Mover");
    Platform::Tweens(second).Move(object, {0, 1, 0}, 1.0f).SetEase(Ease::Linear);
    second.StepFixed();
    EXPECT_NEAR(object.Position().y, Frame, 1e-6f);  // the new manager is stepped by its engine
}

// --- sequences ---------------------------------------------------------------------------------

TEST_F(TweenTest, ABlinkSequenceLoopsFromItsStartThenCompletes) {
    const ColorRgba shown = gauge.color;
    ColorRgba hidden = shown;
    hidden.a = 0.0f;
    int completions = 0;
    // A fade lasts 0.7 s or 42 frames, a loop 84, and all three loops 252 frames or 4.2 s.
    Platform::Sequence blink = tweens.CreateSequence();
    blink.Append(TweenColor(gauge, hidden, 0.7f).SetEase(Ease::Linear))
        .Append(TweenColor(gauge, shown, 0.7f).SetEase(Ease::Linear))
        .SetLoops(3, LoopType::Restart)
        .OnComplete([&] { ++completions; });
    EXPECT_EQ(tweens.ActiveCount(), 1u);  // its tweens run inside it, not by themselves
    // Frames 21 and 63 are halfway out and halfway back in the first loop. 105 and 147 are the
    // same places 84 frames later, and 231 is 63 frames into the third loop.
    const std::pair<int, float> samples[] = {
        {21, 0.5f}, {42, 0.0f}, {63, 0.5f}, {84, 1.0f}, {105, 0.5f}, {147, 0.5f}, {231, 0.5f},
    };
    int frame = 0;
    for (const auto& [at, alpha] : samples) {
        Frames(at - frame);
        frame = at;
        EXPECT_NEAR(gauge.color.a, alpha, 1e-3f) << "at frame " << at;
    }
    // Frame 251 is the last one before the end.
    Frames(251 - frame);
    EXPECT_EQ(completions, 0);
    Frames(1);  // 4.2 s
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(gauge.color, shown);
    EXPECT_FALSE(blink.IsActive());
}

TEST_F(TweenTest, AYoyoSequenceRunsBackThroughItsTweensInReverse) {
    Platform::Sequence sequence = tweens.CreateSequence();
    sequence.Append(tweens.LocalMove(object, {1, 0, 0}, 1.0f).SetEase(Ease::Linear))
        .Append(tweens.LocalMove(object, {3, 0, 0}, 1.0f).SetEase(Ease::Linear))
        .SetLoops(2, LoopType::Yoyo);
    // Forwards x goes from 0 to 1 to 3 in 2 s. Frame 150 is 0.5 s into the way back, halfway from
    // 3 to 1, and frame 210 is 0.5 s from the end, halfway from 1 to 0.
    const std::pair<int, float> samples[] = {{30, 0.5f}, {90, 2.0f}, {150, 2.0f}, {210, 0.5f}};
    int frame = 0;
    for (const auto& [at, x] : samples) {
        Frames(at - frame);
        frame = at;
        EXPECT_NEAR(object.LocalPosition().x, x, 1e-3f) << "at frame " << at;
    }
    Frames(30);
    EXPECT_EQ(object.LocalPosition().x, 0.0f);
    EXPECT_FALSE(sequence.IsActive());
}

TEST_F(TweenTest, IntervalsAndJoinedTweensKeepTheirPlaceInASequence) {
    bool firstDone = false;
    Platform::Sequence sequence = tweens.CreateSequence();
    // Append starts after all that came before, while Join starts together with the last appended
    // tween. The move takes 0 to 1 s, the pause lasts to 1.5 s, and scale and rotation both start
    // there.
    sequence
        .Append(tweens.LocalMove(object, {1, 0, 0}, 1.0f).SetEase(Ease::Linear).OnComplete([&] {
            firstDone = true;
        }))
        .AppendInterval(0.5f)
        .Append(tweens.Scale(object, {1, 3, 1}, 1.0f).SetEase(Ease::Linear))
        .Join(tweens.LocalRotate(object, {0, 90, 0}, 0.5f).SetEase(Ease::Linear));
    Frames(75);  // 1.25 s: in the interval
    EXPECT_TRUE(firstDone);
    EXPECT_EQ(object.LocalPosition().x, 1.0f);
    EXPECT_EQ(object.LocalScale(), Vec3::One());
    // At 2 s the scale is halfway from 1 to 3, and the shorter rotation has just finished.
    Frames(45);  // 2 s
    EXPECT_NEAR(object.LocalScale().y, 2.0f, 1e-3f);
    EXPECT_NEAR(Platform::Angle(object.LocalRotation(), Quat::Euler(0, 90, 0)), 0.0f, 0.05f);
    // The sequence lasts as long as its longest part: 1 + 0.5 + 1 = 2.5 s, or 150 frames.
    Frames(30);
    EXPECT_EQ(object.LocalScale().y, 3.0f);
    EXPECT_FALSE(sequence.IsActive());
}

TEST_F(TweenTest, KillingASequenceKillsItsTweens) {
    bool completed = false;
    Platform::Sequence sequence = tweens.CreateSequence();
    Tween fade = TweenColor(gauge, ColorRgba::Clear(), 1.0f).SetEase(Ease::Linear);
    sequence.Append(fade).SetLoops(-1).OnComplete([&] { completed = true; });
    Frames(30);
    sequence.Kill();
    // Taken after the kill, so a write by the kill itself would go unnoticed; what is tested is
    // that later frames write nothing.
    const ColorRgba frozen = gauge.color;
    Frames(60);
    EXPECT_EQ(gauge.color, frozen);
    EXPECT_FALSE(fade.IsActive());
    EXPECT_FALSE(sequence.IsActive());
    EXPECT_FALSE(completed);
}

TEST_F(TweenTest, ASequenceEndsSilentlyWhenItsTargetsAreGone) {
    SceneObject& warning = engine.CreateObject("Warning");
    Gauge& text = warning.AddBehaviour<Gauge>();
    bool completed = false;
    Platform::Sequence sequence = tweens.CreateSequence();
    sequence.Append(TweenColor(text, ColorRgba::Clear(), 0.7f))
        .Append(TweenColor(text, ColorRgba::White(), 0.7f))
        .SetLoops(3)
        .OnComplete([&] { completed = true; });
    Frames(10);
    engine.Destroy(warning);
    // Five seconds, more than the 4.2 s the three loops would take, so a completion still to come
    // would have been called by now.
    Frames(300);
    EXPECT_FALSE(sequence.IsActive());
    EXPECT_FALSE(completed);
}

TEST_F(TweenTest, ASequenceRefusesTweensThatAlreadyRan) {
    Platform::LogCapture log;
    Tween running = TweenValue(gauge, 1.0f, 1.0f);
    engine.StepFixed();
    Platform::Sequence sequence = tweens.CreateSequence();
    // The tween has been stepped once, so it cannot be given a place on the timeline. The refusal
    // is logged and leaves it with the manager.
    sequence.Append(running);
    EXPECT_FALSE(log.Errors().empty());
    const float before = gauge.value;
    engine.StepFixed();
    EXPECT_GT(gauge.value, before);  // still running on its own
}
