/*
 * Exercises the animator as a state machine and as a source of poses: parameters open transitions,
 * states play clips, clips raise events and move the parts of a small figure. Time reaches it
 * either through whole engine frames or through a direct Advance of a chosen length, which lets a
 * test jump over events and clip ends in one go. Most cases share one figure and controller, whose
 * events are collected in a list; others build their own controller. The later cases cover hiding,
 * pooling, and names that the controller does not know.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/Animator.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/ObjectPool.h"
#include "platform/Template.h"

using Platform::AnimationClip;
using Platform::Animator;
using Platform::AnimatorController;
using Platform::Engine;
using Platform::SceneObject;
using Platform::Vec3;

namespace {

// The length of one StepFixed of a default engine, which the frame counts below rely on: 30 frames
// make half a second.
constexpr float Step = 1.0f / 60.0f;

// Brings the angle into the range -180 to 180, so that a raised arm read back as 280 compares as
// -80.
float AngleX(const SceneObject& part) {
    const Vec3 euler = part.LocalEulerAngles();
    return euler.x > 180.0f ? euler.x - 360.0f : euler.x;
}

// A pitcher's figure: Body/ArmR swings in "Pitch", whose ball leaves the hand at 0.5 s.
struct AnimatorTest : ::testing::Test {
    std::vector<std::string> events;  // outlives the engine, whose exit still raises nothing
    Engine engine;
    // Members are built in the order they are declared, so the engine has to stand above the
    // objects created in it, and each parent above its children.
    SceneObject& figure = engine.CreateObject("Pitcher");
    SceneObject& body = engine.CreateObject("Body", &figure);
    SceneObject& arm = engine.CreateObject("ArmR", &body);
    SceneObject& head = engine.CreateObject("Head", &body);
    Animator& animator = figure.AddBehaviour<Animator>();

    AnimatorTest() {
        head.SetLocalPosition({0, 2, 0});
        auto idle = std::make_shared<AnimationClip>("Idle", 2.0f, true);
        idle->Track("Body").Position(0, {0, 0, 0}).Position(1, {0, 0.1f, 0}).Position(2, {});
        auto pitch = std::make_shared<AnimationClip>("Pitch", 1.0f);
        pitch->Track("Body/ArmR").Rotation(0, Vec3{0, 0, 0}).Rotation(0.5f, Vec3{-80, 0, 0});
        // The head climbs one unit over the clip's one second, so its height is 2 plus the seconds
        // played, which lets a test read the clip's time from the pose.
        pitch->Track("Body/Head").Position(0, {0, 2, 0}).Position(1, {0, 3, 0});
        pitch->AddEvent(0.5f, "BallPitched");
        auto celebrate = std::make_shared<AnimationClip>("Celebrate", 0.5f, true);
        celebrate->AddEvent(0.0f, "Jump");

        auto controller = std::make_shared<AnimatorController>("Pitcher");
        // No transition uses Fail, so once set it stays set until something resets the parameters.
        controller->AddTrigger("Pitch").AddTrigger("Fail").AddBool("Celebration");
        controller->AddState("Idle", idle);
        controller->AddState("Pitch", pitch);
        controller->AddState("Celebrate", celebrate);
        controller->AddTransition("Idle", "Pitch").WhenTrigger("Pitch");
        // Without an argument the exit time is the end of the clip, here 1 s.
        controller->AddTransition("Pitch", "Idle").AtExitTime();
        // This also applies while Celebrate itself is playing, yet the flag must not start it over
        // on each frame.
        controller->AddAnyStateTransition("Celebrate").WhenBool("Celebration", true);
        controller->AddTransition("Celebrate", "Idle").WhenBool("Celebration", false);
        animator.SetController(controller);
        animator.ClipEvent.Subscribe([this](const std::string& name) { events.push_back(name); });
    }

    void RunFrames(int frames) {
        for (int i = 0; i < frames; ++i) {
            engine.StepFixed();
        }
    }
};

}  // namespace

TEST_F(AnimatorTest, PitchTriggerReachesTheReleaseEventOnceAndReturnsToIdle) {
    animator.SetTrigger("Pitch");
    // The frame that takes the trigger already plays the clip, so it counts as the first of the 30
    // that lead to the release.
    engine.StepFixed();
    EXPECT_EQ(animator.CurrentStateName(), "Pitch");
    EXPECT_FALSE(animator.IsTriggerSet("Pitch"));  // used up by the transition it fired

    RunFrames(28);  // 29 frames: 0.483 s into the clip
    EXPECT_TRUE(events.empty());
    engine.StepFixed();  // the frame that passes 0.5 s
    EXPECT_EQ(events, std::vector<std::string>{"BallPitched"});
    EXPECT_NEAR(AngleX(arm), -80.0f, 0.01f);

    // 70 frames in all are about 1.17 s, past the clip's end at 1 s, so Idle has been playing for
    // a few frames.
    RunFrames(40);
    EXPECT_EQ(events.size(), 1u);
    EXPECT_EQ(animator.CurrentStateName(), "Idle");
    EXPECT_NEAR(AngleX(arm), 0.0f, 0.01f);  // Idle keys no arm: it is back at rest
    EXPECT_NEAR(head.LocalPosition().y, 2.0f, 1e-5f);
}

// The pose waits for a look at a part, yet every look sees the pose of the step that made it: a
// part below a posed one, a part looked at frames later, and a part moved by the game after the
// step, whose move wins as it would over a pose put in place at once.
TEST_F(AnimatorTest, APartLookedAtLaterShowsThePoseOfItsStepAndAMoveAfterTheStepWins) {
    SceneObject& ball = engine.CreateObject("Ball", &arm);
    // One unit in front of the arm, the ball is lifted to sin 80°, about 0.985, when the arm turns
    // by -80°; hence the tolerance of 0.02.
    ball.SetLocalPosition({0, 0, 1});
    animator.SetTrigger("Pitch");
    RunFrames(30);                                // half a second in: the arm is up at its key
    EXPECT_NEAR(ball.Position().y, 1.0f, 0.02f);  // carried round by the arm's -80°
    EXPECT_NEAR(AngleX(arm), -80.0f, 0.01f);

    engine.StepFixed();
    // Nobody has looked at the arm since the step, so its pose may still be waiting; applying it
    // later must not overwrite this turn.
    arm.SetLocalEulerAngles({10, 0, 0});  // the game turns the arm after this step's pose
    EXPECT_NEAR(AngleX(arm), 10.0f, 0.01f);
    // 31 frames of Pitch put the head at 2 + 31/60, about 2.517. Moving the arm must not cost the
    // other parts their pose.
    EXPECT_NEAR(head.LocalPosition().y, 2.0f + 31.0f / 60.0f, 1e-4f);  // still this step's pose
}

TEST_F(AnimatorTest, ATriggerSetInAnUpdateIsTakenInThatFrame) {
    struct Thrower : Platform::Behaviour {
        Animator* target = nullptr;
        // Sets the trigger by its hash instead of its name. It is taken in the same frame only if
        // the animator advances after the updates, even though this object was created after the
        // figure.
        void Update() override { target->SetTrigger(Animator::StringToHash("Pitch")); }
    };
    SceneObject& match = engine.CreateObject("Match");
    match.AddBehaviour<Thrower>().target = &animator;
    engine.StepFixed();
    EXPECT_EQ(animator.CurrentStateName(), "Pitch");
    // Pitch lasts 1 s, so its normalized time equals the seconds played: one full step, with none
    // lost to the transition.
    EXPECT_NEAR(animator.NormalizedTime(), Step, 1e-6f);
}

TEST_F(AnimatorTest, OneLargeStepStillRaisesEveryEventItJumpsOver) {
    animator.SetTrigger("Pitch");
    animator.Advance(0.9f);
    EXPECT_EQ(events, std::vector<std::string>{"BallPitched"});
    // Past the clip's end the leftover time goes on in Idle.
    animator.Advance(0.3f);
    EXPECT_EQ(animator.CurrentStateName(), "Idle");
    // 0.9 + 0.3 is 1.2 s, of which Pitch uses 1.0. The other 0.2 s falls into the 2 s of Idle, a
    // normalized time of 0.1.
    EXPECT_NEAR(animator.NormalizedTime(), 0.2f / 2.0f, 1e-5f);
    EXPECT_EQ(events.size(), 1u);
}

TEST_F(AnimatorTest, LoopingClipsRaiseTheirEventsOnEveryLoop) {
    animator.SetBool("Celebration", true);
    engine.StepFixed();
    EXPECT_EQ(events, std::vector<std::string>{"Jump"});  // an event at 0 fires as it begins
    animator.Advance(1.1f);                               // passes 0.5 and 1.0 of the 0.5 s loop
    EXPECT_EQ(events, (std::vector<std::string>{"Jump", "Jump", "Jump"}));
    // The clip stands at about 1.12 s after the first frame and the jump of 1.1 s; another 0.5 s
    // takes it past 1.5 s, for the fourth Jump.
    RunFrames(30);  // 0.5 s in whole frames: one more pass
    EXPECT_EQ(events.size(), 4u);
    EXPECT_EQ(animator.CurrentStateName(), "Celebrate");  // the flag never restarts its state
}

TEST_F(AnimatorTest, FlagsLeadInAndOutOfStates) {
    animator.SetBool("Celebration", true);
    engine.StepFixed();
    EXPECT_TRUE(animator.IsInState("Celebrate"));
    animator.SetBool("Celebration", false);
    engine.StepFixed();
    EXPECT_TRUE(animator.IsInState("Idle"));
}

// The ways out of a state are worked out again whenever a parameter changes, also while the
// state plays on unchanged for many frames in between.
TEST(AnimatorParameters, AWayOutOpensAndClosesWithItsParameterWhileTheStatePlaysOn) {
    Engine engine;
    SceneObject& runner = engine.CreateObject("Runner");
    auto& animator = runner.AddBehaviour<Animator>();
    auto controller = std::make_shared<AnimatorController>("Runner");
    controller->AddFloat("Speed").AddTrigger("Jump");
    controller->AddState("Idle", std::make_shared<AnimationClip>("Idle", 1.0f, true));
    controller->AddState("Run", std::make_shared<AnimationClip>("Run", 1.0f, true));
    controller->AddState("Jump", std::make_shared<AnimationClip>("Jump", 0.5f));
    // Run starts above 0.5 and ends below 0.1, so a speed in between, such as 0.3, keeps whichever
    // of the two states is playing.
    controller->AddTransition("Idle", "Run").WhenFloatGreater("Speed", 0.5f);
    controller->AddTransition("Run", "Idle").WhenFloatLess("Speed", 0.1f);
    // Both conditions must hold: the trigger is set and Run is at least half played. A trigger
    // that comes early stays set and waits.
    controller->AddTransition("Run", "Jump").WhenTrigger("Jump").AtExitTime(0.5f);
    controller->AddTransition("Jump", "Run").AtExitTime();
    animator.SetController(controller);

    struct Case {
        float speed;
        bool jump;
        int frames;
        const char* state;
    };
    // The cases run in order on one animator, each starting where the last one ended. The first
    // jump is asked for when Run has barely begun, so that case still ends in Run; the next 30
    // frames pass the halfway point and end in Jump. The last case fits a whole jump into its 100
    // frames: Run reaches its half, Jump plays its 30 frames, and Run goes on with the trigger
    // used up.
    const Case cases[] = {
        {0.3f, false, 30, "Idle"}, {0.7f, false, 1, "Run"},  {0.3f, false, 30, "Run"},
        {0.05f, false, 1, "Idle"}, {0.7f, false, 1, "Run"},  {0.7f, true, 1, "Run"},
        {0.7f, false, 30, "Jump"}, {0.7f, false, 30, "Run"}, {0.7f, true, 100, "Run"},
    };
    for (const Case& step : cases) {
        animator.SetFloat("Speed", step.speed);
        if (step.jump) {
            animator.SetTrigger("Jump");
        }
        for (int frame = 0; frame < step.frames; ++frame) {
            engine.StepFixed();
        }
        EXPECT_TRUE(animator.IsInState(step.state))
            << "speed " << step.speed << " after " << step.frames
            << " frames: " << animator.CurrentStateName();
    }
}

TEST_F(AnimatorTest, ATimeScaleOfZeroFreezesItTriggersIncluded) {
    animator.SetTrigger("Pitch");
    engine.SetTimeScale(0.0f);
    RunFrames(120);
    EXPECT_EQ(animator.CurrentStateName(), "Idle");
    EXPECT_TRUE(animator.IsTriggerSet("Pitch"));
    EXPECT_TRUE(events.empty());

    engine.SetTimeScale(1.0f);
    // 30 frames reach the release at 0.5 s and one is spare; the 120 frozen frames count for
    // nothing.
    RunFrames(31);
    EXPECT_EQ(events, std::vector<std::string>{"BallPitched"});
}

TEST_F(AnimatorTest, CrossFadesBlendThePoseOfBothStates) {
    auto controller = std::make_shared<AnimatorController>("Fading");
    auto down = std::make_shared<AnimationClip>("Down", 1.0f, true);
    down->Track("Body/ArmR").Rotation(0, Vec3{-80, 0, 0});
    auto up = std::make_shared<AnimationClip>("Up", 1.0f, true);
    up->Track("Body/ArmR").Rotation(0, Vec3{0, 0, 0});
    controller->AddTrigger("Raise");
    controller->AddState("Down", down);
    controller->AddState("Up", up);
    controller->AddTransition("Down", "Up").WhenTrigger("Raise").FadeOver(0.4f);
    animator.SetController(controller);
    // A new controller poses the figure at once, before any time has passed.
    EXPECT_NEAR(AngleX(arm), -80.0f, 0.01f);

    animator.SetTrigger("Raise");
    animator.Advance(0.2f);
    EXPECT_TRUE(animator.IsInTransition());
    // 0.2 s is half of the 0.4 s fade, so the arm stands halfway between -80 and 0. The next 0.25
    // s goes past the fade's end.
    EXPECT_NEAR(AngleX(arm), -40.0f, 0.5f);
    animator.Advance(0.25f);
    EXPECT_FALSE(animator.IsInTransition());
    EXPECT_NEAR(AngleX(arm), 0.0f, 0.01f);
}

TEST_F(AnimatorTest, HiddenAndShownAgainItStandsIdleWithDefaultParameters) {
    animator.SetBool("Celebration", true);
    animator.SetTrigger("Fail");
    engine.StepFixed();
    EXPECT_TRUE(animator.IsInState("Celebrate"));

    // Hiding and showing is enough for the reset: no frame runs in between. Fail shows that
    // parameters are cleared even when no transition would use them up.
    figure.SetActive(false);
    figure.SetActive(true);
    EXPECT_TRUE(animator.IsInState("Idle"));
    EXPECT_FALSE(animator.GetBool("Celebration"));
    EXPECT_FALSE(animator.IsTriggerSet("Fail"));
}

TEST_F(AnimatorTest, BackFromThePoolItHasForgottenWhatWasSetOutOfSight) {
    const auto controller = animator.Controller();
    // The lambda keeps its own shared pointer, so the template's copies use the same controller as
    // the figure.
    const Platform::TemplatePtr copyTemplate =
        Platform::MakeTemplate("Figure", [controller](SceneObject& root) {
            root.AddBehaviour<Animator>().SetController(controller);
        });
    SceneObject& firstUse = engine.Pool().Spawn(copyTemplate, {}, Platform::Quat::Identity());
    engine.StepFixed();
    SceneObject& outOfSight = engine.CreateObject("Hidden");
    outOfSight.SetActive(false);
    engine.Pool().Despawn(firstUse);

    // Under an inactive parent the copy is spawned without becoming active, so its flag is set and
    // it goes back to the pool without having been shown.
    SceneObject& hiddenUse =
        engine.Pool().Spawn(copyTemplate, {}, Platform::Quat::Identity(), &outOfSight);
    // Only when the pool hands back the same object can a leftover flag show up in the next use.
    ASSERT_EQ(&hiddenUse, &firstUse);
    hiddenUse.GetBehaviour<Animator>()->SetBool("Celebration", true);
    engine.Pool().Despawn(hiddenUse);

    SceneObject& nextUse = engine.Pool().Spawn(copyTemplate, {}, Platform::Quat::Identity());
    // A flag that survived the pool would lead into Celebrate in this frame.
    engine.StepFixed();
    EXPECT_FALSE(nextUse.GetBehaviour<Animator>()->GetBool("Celebration"));
    EXPECT_TRUE(nextUse.GetBehaviour<Animator>()->IsInState("Idle"));
}

TEST_F(AnimatorTest, AListenerMayHideTheFigureDuringAnEvent) {
    animator.ClipEvent.Subscribe([this](const std::string&) { figure.SetActive(false); });
    animator.SetTrigger("Pitch");
    // The event comes 0.5 s into a 2 s advance and the listener hides the figure there. The
    // remaining 1.5 s must not play on: the figure stands reset in Idle, with its arm back at
    // rest.
    animator.Advance(2.0f);
    EXPECT_EQ(events, std::vector<std::string>{"BallPitched"});
    EXPECT_TRUE(animator.IsInState("Idle"));
    EXPECT_NEAR(AngleX(arm), 0.0f, 0.01f);
}

TEST_F(AnimatorTest, PlayJumpsToAStateAndUnknownNamesAreLogged) {
    animator.Play("Pitch");
    EXPECT_TRUE(animator.IsInState("Pitch"));
    // Play takes effect at once, without waiting for a step, and starts the clip from its
    // beginning.
    EXPECT_EQ(animator.NormalizedTime(), 0.0f);

    Platform::LogCapture log;
    animator.Play("Dance");
    animator.SetTrigger("Jump");
    EXPECT_TRUE(animator.IsInState("Pitch"));
    // The list is compared whole: the unknown state is the only error, while the unknown parameter
    // is logged at another level. Neither call disturbs the state that is playing.
    EXPECT_EQ(log.Errors(),
              std::vector<std::string>{"Animator on \"Pitcher\" has no state \"Dance\" to play"});
    EXPECT_TRUE(log.Contains("Animator on \"Pitcher\" has no parameter \"Jump\""));
}

TEST(AnimatorController, TransitionsBetweenUnknownStatesAreLoggedAndKeptOutOfPlay) {
    Platform::LogCapture log;
    AnimatorController controller("Batter");
    controller.AddState("Idle", nullptr);
    // WhenTrigger is chained onto a transition that was refused, so AddTransition has to return
    // something that can still be configured, though it is not kept.
    controller.AddTransition("Idle", "Swing").WhenTrigger("Swing");
    EXPECT_TRUE(controller.Transitions().empty());
    EXPECT_EQ(log.Errors(), std::vector<std::string>{
                                "Animator \"Batter\" has no state \"Swing\"; add states before "
                                "transitions"});
}

TEST(AnimatorController, ParameterIdsAreTheHashesOfTheirNames) {
    AnimatorController controller;
    controller.AddTrigger("Swing").AddBool("MenuIdle");
    // Stops the test here if the count is wrong, since the lines below index the list. Parameters
    // are listed in the order they were added.
    ASSERT_EQ(controller.Parameters().size(), 2u);
    EXPECT_EQ(controller.Parameters()[0].id, Animator::StringToHash("Swing"));
    EXPECT_EQ(controller.Parameters()[1].id, Animator::StringToHash("MenuIdle"));
    EXPECT_NE(Animator::StringToHash("Swing"), Animator::StringToHash("MenuIdle"));
    // Compiles only while StringToHash can be evaluated at compile time, so that ids can be
    // constants.
    static_assert(Animator::StringToHash("Swing") == Animator::StringToHash("Swing"));
}
