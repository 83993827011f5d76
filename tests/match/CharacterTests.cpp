/*
 * Tests a Character on figures taken from the engine's pool: which bat it holds, when its crown
 * shows, which animation it plays and, together with a Pitcher, when the ball leaves its hand. A
 * test spawns a figure, gives it a role by adding a Batter or Pitcher, steps fixed frames and then
 * looks at the figure's parts and animator. The tests on pooling rely on getting back the copy
 * they despawned, and assert that it is the same one before they go on.
 */
#include <gtest/gtest.h>

#include <vector>

#include "MatchFixture.h"
#include "match/Batter.h"
#include "match/Pitcher.h"

namespace Crashyard::Testing {

namespace {

class Characters : public MatchFixture {
protected:
    // The default place puts the hand at depth 30 + 2 = 32, where the fixture's layout wants a
    // pitcher's hand. Targets are spawned at depth -2, which brings their hit point to 0.
    Character& Figure(const char* skin = "Characters/Yellow", Vec3 at = {10, 0, 30}) {
        const auto figure = engine.Assets().Load<Platform::Template>(skin);
        return *engine.Pool()
                    .Spawn(figure, at, Platform::Quat::Identity())
                    .GetBehaviour<Character>();
    }
    // A reference that is empty counts as not shown, so a false result alone does not tell a
    // hidden part from a missing one.
    static bool Shown(const Ref<SceneObject>& part) { return part && part->ActiveSelf(); }
    static Platform::Animator& AnimatorOf(Character& character) {
        return *character.GetBehaviour<Platform::Animator>();
    }
    // How many frames the ball stays in the thrower's hand; 120 when it never leaves.
    int FramesUntilThrown(Character& thrower, Character& target) {
        Pitcher& pitcher = thrower.Object().AddBehaviour<Pitcher>();
        pitcher.Initialize(ballTemplate, target);
        Ref<Ball> spawned;
        // The ball is spawned inside PitchBall, so the handler has to be in place before that
        // call.
        pitcher.BallSpawned.Subscribe([&](Ball& ball) { spawned = Ref<Ball>(&ball); });
        pitcher.PitchBall(Path({}), false);
        int framesInHand = 0;
        // Without a ball the loop ends at once and the result is 0, which differs from both a
        // proper throw and the 120 of a ball that stays in the hand.
        while (spawned && !spawned->IsFlyingToBatter() && framesInHand < 120) {
            engine.StepFixed();
            ++framesInHand;
        }
        return framesInHand;
    }
};

}  // namespace

TEST_F(Characters, ThePlayersBatterHoldsTheSelectedBatWhereTheTemplatesBatWas) {
    // SetBat takes no argument; the choice reaches it through the shared player record, so it is
    // set first.
    DataUtility::Instance()->PlayerData.SelectedBat = static_cast<int>(Data::BatType::Usa);
    Character& batter = Figure();
    SceneObject* templateBat = batter.BatObject();
    // Noted before the swap, to compare with where the new bat ends up.
    const Vec3 place = templateBat->LocalPosition();
    batter.Object().AddBehaviour<Batter>();  // a batter shows its bat
    batter.SetBat();
    engine.StepFixed();

    SceneObject* bat = batter.BatObject();
    ASSERT_NE(bat, nullptr);
    EXPECT_NE(bat, templateBat);
    EXPECT_EQ(bat->Name(), "Usa");
    EXPECT_TRUE(bat->ActiveSelf());
    EXPECT_EQ(bat->Parent(), batter.HandTransform());
    EXPECT_EQ(bat->LocalPosition(), place);
    // The figure's template gives its own bat a scale of 4, so this shows that the selected bat
    // takes over the scale as well as the place.
    EXPECT_EQ(bat->LocalScale(), (Vec3{4, 4, 4}));
}

TEST_F(Characters, AHandWithoutAVisibleBatTakesNoNewOne) {
    Character& menuFigure = Figure();
    // The menu pose hides the bat, which is the state SetBat must respect: it keeps the same
    // object in the hand and leaves it hidden.
    menuFigure.PlayMenuIdle();
    SceneObject* hidden = menuFigure.BatObject();
    menuFigure.SetBat();
    EXPECT_EQ(menuFigure.BatObject(), hidden);
    EXPECT_FALSE(hidden->ActiveSelf());
}

TEST_F(Characters, APitcherHoldsTheBallThroughTheWindUpAndThrowsItAtTheRelease) {
    Character& target = Figure("Characters/Blue", {-10, 0, -2});
    Character& thrower = Figure();
    Pitcher& pitcher = thrower.Object().AddBehaviour<Pitcher>();
    pitcher.Initialize(ballTemplate, target);
    // Initialize has already put the bat away, before any pitch.
    EXPECT_FALSE(thrower.BatObject()->ActiveSelf());

    Ref<Ball> spawned;
    bool animationStartedBeforeSpawn = false;
    pitcher.BallSpawned.Subscribe([&](Ball& ball) {
        spawned = Ref<Ball>(&ball);
        // Read at the moment of the spawn: the ball must be in the hand before the wind-up is
        // triggered, so that the release finds a ball to throw.
        animationStartedBeforeSpawn = AnimatorOf(thrower).IsTriggerSet("Pitch");
    });
    pitcher.PitchBall(Path({}), false);
    ASSERT_TRUE(spawned);
    EXPECT_FALSE(animationStartedBeforeSpawn);
    EXPECT_EQ(spawned->Object().Parent(), thrower.HandTransform());

    int framesInHand = 0;
    // The limit of 120 frames turns a release that does not come into a failed expectation instead
    // of an endless loop.
    while (!spawned->IsFlyingToBatter() && framesInHand < 120) {
        engine.StepFixed();
        ++framesInHand;
    }
    EXPECT_TRUE(spawned->IsFlyingToBatter());
    // At the release the ball is detached from the hand, so later movements of the arm no longer
    // carry it along.
    EXPECT_EQ(spawned->Object().Parent(), nullptr);
    EXPECT_EQ(framesInHand, 18);  // the release is 0.3 s into the pitch
}

TEST_F(Characters, TheGunShootsOneFrameAfterThePitchWithoutAnAnimation) {
    Character& target = Figure("Characters/Blue", {-10, 0, -2});
    // The gun's template has no animator, so no clip event can release the ball; the pitcher has
    // to throw without one.
    Character& gun = *engine.Pool()
                          .Spawn(gunTemplate, {-10, 0, 30}, Platform::Quat::Identity())
                          .GetBehaviour<Character>();
    Pitcher& pitcher = gun.Object().AddBehaviour<Pitcher>();
    pitcher.Initialize(ballTemplate, target);
    Ref<Ball> shot;
    pitcher.BallSpawned.Subscribe([&](Ball& ball) { shot = Ref<Ball>(&ball); });
    pitcher.PitchBall(Path({}), false);
    ASSERT_TRUE(shot);
    // The shot still waits for the next frame, so whoever hears BallSpawned sees the ball before
    // it flies.
    EXPECT_FALSE(shot->IsFlyingToBatter());
    engine.StepFixed();
    EXPECT_TRUE(shot->IsFlyingToBatter());
    EXPECT_TRUE(shot->BonusGamePitchTrail->ActiveSelf());
    gun.SetAsWinner();  // a gun has no crown: nothing happens
}

TEST_F(Characters, TheEndCharacterCelebratesAWinAndCriesOtherwise) {
    Character& winner = Figure();
    winner.SetAsMatchWinner();
    Character& loser = Figure("Characters/Blue");
    loser.SetAsMatchLoser();
    // The calls above only set the animator's flags; it takes a frame for them to move it into the
    // Celebrate and Cry states.
    engine.StepFixed();
    EXPECT_TRUE(Shown(winner.crownObject));
    EXPECT_FALSE(Shown(winner.batObject));
    EXPECT_TRUE(AnimatorOf(winner).GetBool("Celebration"));
    EXPECT_TRUE(AnimatorOf(winner).IsInState("Celebrate"));
    EXPECT_FALSE(Shown(loser.crownObject));
    EXPECT_FALSE(Shown(loser.batObject));
    EXPECT_TRUE(AnimatorOf(loser).IsInState("Cry"));
}

TEST_F(Characters, ACharacterBackFromThePoolStartsBare) {
    Character& first = Figure();
    // Leaves as many traces on the copy as possible: a role, a crown, the menu pose and a
    // celebration.
    first.Object().AddBehaviour<Batter>();
    first.SetAsWinner();
    first.PlayMenuIdle();
    first.PlayCelebratingAnimation();
    engine.Pool().Despawn(first.Object());
    // Checked before the next step and the next spawn, so the shadow has to be restored on the way
    // into the pool.
    EXPECT_TRUE(first.Object().GetBehaviour<Platform::SkinnedMeshRenderer>()->CastShadows());
    engine.StepFixed();

    Character& again = Figure();
    ASSERT_EQ(&again, &first);
    EXPECT_EQ(again.GetBehaviour<Batter>(), nullptr);
    EXPECT_EQ(again.GetBehaviour<Pitcher>(), nullptr);
    EXPECT_FALSE(Shown(again.crownObject));
    // A figure without a role shows no bat; adding a Batter below brings it out.
    EXPECT_FALSE(Shown(again.batObject));
    EXPECT_FALSE(AnimatorOf(again).GetBool("Celebration"));
    EXPECT_FALSE(AnimatorOf(again).GetBool("Crying"));
    again.Object().AddBehaviour<Batter>();
    EXPECT_TRUE(Shown(again.batObject));
}

TEST_F(Characters, ACopyThatHeldThePlayersBatComesBackFromThePoolWithItsOwn) {
    DataUtility::Instance()->PlayerData.SelectedBat = static_cast<int>(Data::BatType::Usa);
    Character& playersBatter = Figure();
    // Held as a Ref, not as a plain pointer, so the test can ask later whether the bat still
    // exists after the swap.
    const Ref<SceneObject> ownBat(playersBatter.BatObject());
    playersBatter.Object().AddBehaviour<Batter>();
    playersBatter.SetBat();
    ASSERT_NE(playersBatter.BatObject(), ownBat.Get());
    engine.Pool().Despawn(playersBatter.Object());
    engine.StepFixed();

    Character& botsBatter = Figure();  // the same copy, now for a bot of that skin
    ASSERT_EQ(&botsBatter, &playersBatter);
    botsBatter.Object().AddBehaviour<Batter>();
    ASSERT_TRUE(ownBat);
    EXPECT_EQ(botsBatter.BatObject(), ownBat.Get());
    EXPECT_TRUE(Shown(botsBatter.batObject));
    // The player's bat went back to the pool, not along with the bot.
    EXPECT_EQ(botsBatter.HandTransform()->ChildCount(), 1u);
}

// The menu's figure steps aside while the shop's stand is out, so a skin chosen in the shop takes
// the menu pose out of sight, and may go back to the pool without being shown again (the shop
// left and a match started in one frame). Its next use as a pitcher must still throw, or the
// match waits for that ball for ever with its clock at 0:00.
TEST_F(Characters, AFigurePosedForTheMenuOutOfSightThrowsOnItsNextUse) {
    Character& earlierUse = Figure();
    // Gives the pool a used copy, so that the menu spawn below reuses one instead of building it.
    engine.Pool().Despawn(earlierUse.Object());
    SceneObject& steppedAside = engine.CreateObject("MainMenuSpot");
    steppedAside.SetActive(false);
    const auto yellow = engine.Assets().Load<Platform::Template>("Characters/Yellow");
    SceneObject& menuFigure =
        engine.Pool().Spawn(yellow, {0, 0, 0}, Platform::Quat::Identity(), &steppedAside);
    ASSERT_EQ(&menuFigure, &earlierUse.Object());
    // The parent is inactive, so the pose is set while the animator is out of sight. If the
    // MenuIdle flag outlived the pool, its transition from any state could pull the thrower out of
    // the pitch before the release event.
    menuFigure.GetBehaviour<Character>()->PlayMenuIdle();
    engine.Pool().Despawn(menuFigure);
    engine.StepFixed();

    Character& target = Figure("Characters/Blue", {-10, 0, -2});
    Character& thrower = Figure();
    ASSERT_EQ(&thrower.Object(), &menuFigure);
    EXPECT_EQ(FramesUntilThrown(thrower, target), 18);
}

TEST_F(Characters, TheMenuFigureStandsWithoutBatOrShadow) {
    Character& figure = Figure();
    figure.PlayMenuIdle();
    EXPECT_FALSE(Shown(figure.batObject));
    EXPECT_FALSE(figure.GetBehaviour<Platform::SkinnedMeshRenderer>()->CastShadows());
    EXPECT_TRUE(AnimatorOf(figure).GetBool("MenuIdle"));
    // The shop's use of the same figure undoes the hiding of the bat.
    figure.UseAsShopCharacter();
    EXPECT_TRUE(Shown(figure.batObject));
}

}  // namespace Crashyard::Testing
