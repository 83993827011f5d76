/*
 * Builds a small but complete match whose logic can be played frame by frame without the game's
 * art. Template functions assemble bare figures, balls, windows and effects; MatchWorld registers
 * the skins and bats by name, lays out the scene and gives the match a RecordingUi that notes what
 * it is told. A test starts a match with StartMatch and moves it on with Frames, RunUntil,
 * PlayFrame or PlayMatch, which all step the same engine. MatchFixture offers that world as a base
 * for test fixtures.
 */
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/FreshInstall.h"
#include "flow/DataUtility.h"
#include "match/Ball.h"
#include "match/BatType.h"
#include "match/Building.h"
#include "match/Character.h"
#include "match/CharacterAnimation.h"
#include "match/CharacterType.h"
#include "match/GameplayData.h"
#include "match/IMatchUi.h"
#include "match/IngameAudioController.h"
#include "match/Match.h"
#include "match/Window.h"
#include "platform/AnimatorController.h"
#include "platform/DataDirectory.h"
#include "platform/Engine.h"
#include "platform/MeshRenderer.h"
#include "platform/ParticleEffect.h"
#include "platform/SkinnedMeshRenderer.h"
#include "platform/Storage.h"
#include "platform/Text3D.h"
#include "platform/sdk/ServiceSettings.h"
#include "services/CloudServicesHelper.h"

namespace Crashyard::Testing {

using Platform::Ref;
using Platform::SceneObject;
using Platform::TemplatePtr;
using Platform::Vec3;

// The match's look reduced to what its logic needs: figures with a hand, a bat hit point and a
// ball end point, a ball with its trails, windows with glass and points, registered under the
// names the game looks up.
//
// The geometry keeps progress exact: every pitcher's hand is at depth 32 and every batter's hit
// point at depth 0, so a ball at depth z has progress 1 - z / 32 with no rounding.
struct FixtureLayout {
    // 32 is a power of two, so dividing by it loses no digits: depth 8 gives exactly 0.75.
    static constexpr float HandDepth = 32.0f;
    // At 60 frames a second the ball covers a third of a unit per frame, which is about 0.0104 of
    // progress. A straight pitch takes about 1.6 s, or 96 frames.
    static constexpr float PitchSpeed = 20.0f;  // about half a perfect window per frame
    static constexpr float BuildingDepth = 100.0f;
};

struct SwingLog {
    int swings = 0;
};

// Builds the state graph that the game's animation code drives through the same triggers and
// flags. The release time is a parameter so that a test can move the moment the ball leaves the
// hand; it is meant to lie within the 0.6 s of the pitch clip.
inline Platform::AnimatorControllerPtr FigureController(float pitchReleaseTime) {
    using Platform::AnimationClip;
    auto controller = std::make_shared<Platform::AnimatorController>("Figure");
    controller->AddTrigger("Swing").AddTrigger("Pitch").AddTrigger("Fail");
    controller->AddBool("Celebration").AddBool("Crying").AddBool("MenuIdle");
    // Poses that last are made looping; swing, pitch and fail play once and then fall back to Idle
    // through the exit transitions below.
    auto idle = std::make_shared<AnimationClip>("Idle", 1.0f, true);
    auto swing = std::make_shared<AnimationClip>("Swing", 0.3f);
    swing->AddEvent(0.0f, "Swung");
    auto pitch = std::make_shared<AnimationClip>("Pitch", 0.6f);
    // This event is what lets go of the ball: until the clip reaches it, the ball stays in the
    // pitcher's hand. At 0.3 s and 60 frames a second that is 18 frames.
    pitch->AddEvent(pitchReleaseTime, CharacterAnimation::BallPitchedEventName);
    auto fail = std::make_shared<AnimationClip>("Fail", 0.3f);
    auto cheer = std::make_shared<AnimationClip>("Celebrate", 1.0f, true);
    auto cry = std::make_shared<AnimationClip>("Cry", 1.0f, true);
    auto menuIdle = std::make_shared<AnimationClip>("MenuIdle", 1.0f, true);
    controller->AddState("Idle", idle);
    controller->AddState("Swing", swing);
    controller->AddState("Pitch", pitch);
    controller->AddState("Fail", fail);
    controller->AddState("Celebrate", cheer);
    controller->AddState("Cry", cry);
    controller->AddState("MenuIdle", menuIdle);
    // Swing and Pitch may restart themselves, so a new trigger in the middle of the clip begins it
    // again. Fail has no such permission.
    controller->AddAnyStateTransition("Swing").WhenTrigger("Swing").AllowTransitionToSelf();
    controller->AddAnyStateTransition("Pitch").WhenTrigger("Pitch").AllowTransitionToSelf();
    controller->AddAnyStateTransition("Fail").WhenTrigger("Fail");
    controller->AddAnyStateTransition("Celebrate").WhenBool("Celebration", true);
    controller->AddAnyStateTransition("Cry").WhenBool("Crying", true);
    // As long as one of these flags is true it can take the figure out of any other state, so a
    // flag left over from an earlier use would disturb the next one.
    controller->AddAnyStateTransition("MenuIdle").WhenBool("MenuIdle", true);
    // MenuIdle is the only one of the three flag states with a way back to Idle; the graph has no
    // such transition for Celebrate and Cry.
    controller->AddTransition("MenuIdle", "Idle").WhenBool("MenuIdle", false);
    for (const char* back : {"Swing", "Pitch", "Fail"}) {
        controller->AddTransition(back, "Idle").AtExitTime();
    }
    return controller;
}

inline SceneObject& Part(SceneObject& parent, const char* name, Vec3 localPosition,
                         bool shown = true) {
    SceneObject& part = parent.GetEngine().CreateObject(name, &parent);
    part.SetLocalPosition(localPosition);
    // A hidden part still exists, so references to it can be set now and the game can show it
    // later.
    part.SetActive(shown);
    return part;
}

// The builder creates the parts and wires them to the copy it is building, so each figure refers
// to its own hand and bat. Only the controller is shared.
inline TemplatePtr FigureTemplate(const std::string& name,
                                  const Platform::AnimatorControllerPtr& controller) {
    return Platform::MakeTemplate(name, [controller](SceneObject& root) {
        root.AddBehaviour<Platform::SkinnedMeshRenderer>();
        root.AddBehaviour<Platform::Animator>().SetController(controller);
        auto& animation = root.AddBehaviour<CharacterAnimation>();
        auto& character = root.AddBehaviour<Character>();
        // The hand is 2 in front of the figure and so is the hit point below; the depths in
        // BuildScene count on both offsets.
        SceneObject& hand = Part(root, "Hand", {0, 2, 2});
        // The bat hangs under the hand, so it moves with it and a replacement can take its place
        // there. Its scale of 4 differs from the usual 1, which lets a test see whether the
        // replacement took it over.
        SceneObject& bat = Part(hand, "Bat", {0, 0.5f, 0});
        bat.SetLocalScale({4, 4, 4});
        character.handTransform = Ref<SceneObject>(&hand);
        character.batObject = Ref<SceneObject>(&bat);
        character.batHitPointTransform = Ref<SceneObject>(&Part(root, "BatHitPoint", {0, 1, 2}));
        // Lies behind the figure, beyond the hit point: for a batter at depth -2 it is at -6.
        character.ballEndPointTransform = Ref<SceneObject>(&Part(root, "BallEndPoint", {0, 1, -4}));
        character.crownObject = Ref<SceneObject>(&Part(root, "Crown", {0, 4, 0}, false));
        character.characterAnimation = Ref<CharacterAnimation>(&animation);
    });
}

// Has a muzzle as its hand, but no animator, bat, crown or hit point, so code that handles a
// Character must cope with those being absent. The muzzle's offset equals a figure's hand, so
// shots start at the same depth as pitches.
inline TemplatePtr GunTemplate() {
    return Platform::MakeTemplate("Gun", [](SceneObject& root) {
        auto& gun = root.AddBehaviour<Character>();
        gun.isBonusGameGun = true;
        gun.handTransform = Ref<SceneObject>(&Part(root, "Muzzle", {0, 2, 2}));
    });
}

// Makes a short effect: four particles at once and no steady stream, over after about 0.2 s of
// running plus 0.2 s of particle life. With `pooled` false it does not return itself to the pool
// when done.
inline TemplatePtr EffectTemplate(const std::string& name, bool pooled = true) {
    return Platform::MakeTemplate(name, [pooled](SceneObject& root) {
        auto& effect = root.AddBehaviour<Platform::ParticleEffect>();
        effect.Settings().looping = false;
        effect.Settings().duration = 0.2f;
        effect.Settings().startLifetime = 0.2f;
        effect.Settings().burstCount = 4;
        effect.Settings().emissionRate = 0;
        effect.Settings().returnToPoolWhenDone = pooled;
    });
}

inline SceneObject& Trail(SceneObject& root, const char* name) {
    // Trails start hidden; the ball turns on the one that suits the pitch or the hit.
    SceneObject& trail = Part(root, name, {}, false);
    trail.AddBehaviour<Platform::ParticleEffect>().Settings().emissionRate = 30;
    return trail;
}

// Holds the assets that balls and windows refer to. The ball and window templates keep a reference
// to this object, so it has to stay alive and in place as long as they can build copies.
struct FixtureEffects {
    TemplatePtr hit = EffectTemplate("Hit");
    TemplatePtr bomb = EffectTemplate("Bomb");
    TemplatePtr smoke = EffectTemplate("Smoke");
    TemplatePtr explosion = EffectTemplate("Explosion");
    TemplatePtr splinters = EffectTemplate("Splinters", false);
    TemplatePtr coin = EffectTemplate("Coin", false);
    // 2205 samples at 22050 per second make 0.1 s of sound.
    Platform::AudioClipPtr batSound = std::make_shared<Platform::AudioClip>(
        Platform::AudioClip{"Bat", 22050, std::vector<float>(2205, 0.1f)});
    Platform::AudioClipPtr bombSound = std::make_shared<Platform::AudioClip>(
        Platform::AudioClip{"Boom", 22050, std::vector<float>(2205, 0.1f)});
    Platform::AudioClipPtr glassSound = std::make_shared<Platform::AudioClip>(
        Platform::AudioClip{"Glass", 22050, std::vector<float>(2205, 0.1f)});
    Platform::TexturePtr wholeGlass = std::make_shared<Platform::Texture>("Whole", 2, 2);
    // Each alternative is a texture object of its own, so a test can tell which one a window took
    // and whether it came from the ordinary or the perfect set.
    std::vector<Platform::TexturePtr> cracks = {
        std::make_shared<Platform::Texture>("Crack1", 2, 2),
        std::make_shared<Platform::Texture>("Crack2", 2, 2),
        std::make_shared<Platform::Texture>("Crack3", 2, 2)};
    std::vector<Platform::TexturePtr> perfectCracks = {
        std::make_shared<Platform::Texture>("Perfect1", 2, 2),
        std::make_shared<Platform::Texture>("Perfect2", 2, 2),
        std::make_shared<Platform::Texture>("Perfect3", 2, 2)};
};

// The effects are captured by reference and read when a ball is built, not when this function is
// called.
inline TemplatePtr BallTemplate(const FixtureEffects& effects) {
    return Platform::MakeTemplate("Ball", [&effects](SceneObject& root) {
        root.AddBehaviour<Platform::PathFollower>();
        auto& ball = root.AddBehaviour<Ball>();
        ball.HitEffect = effects.hit;
        ball.bombEffect = effects.bomb;
        ball.BatHitSound = effects.batSound;
        ball.BombSound = effects.bombSound;
        ball.ballObject = Ref<SceneObject>(&Part(root, "Look", {}));
        // A ball starts out looking ordinary; the bomb's look is there but hidden.
        ball.bombObject = Ref<SceneObject>(&Part(root, "BombLook", {}, false));
        ball.PitchTrail = Ref<SceneObject>(&Trail(root, "PitchTrail"));
        ball.PerfectHitTrail = Ref<SceneObject>(&Trail(root, "PerfectHitTrail"));
        ball.BonusGamePitchTrail = Ref<SceneObject>(&Trail(root, "BonusGamePitchTrail"));
    });
}

inline TemplatePtr WindowTemplate(const FixtureEffects& effects) {
    // Made outside the builder, so all windows of this template share one material. The builder's
    // copy of the pointer keeps it alive.
    auto glassMaterial = std::make_shared<Platform::Material>("Glass");
    return Platform::MakeTemplate("Window", [&effects, glassMaterial](SceneObject& root) {
        auto& window = root.AddBehaviour<Window>();
        SceneObject& glass = Part(root, "Glass", {});
        auto& renderer = glass.AddBehaviour<Platform::MeshRenderer>();
        renderer.SetSharedMaterial(glassMaterial);
        // The points text starts hidden, like the figure's crown, and is shown by the window's own
        // logic.
        SceneObject& points = Part(root, "Points", {0, 4, -1}, false);
        window.glassRenderer = Ref<Platform::MeshRenderer>(&renderer);
        window.PointText = Ref<Platform::Text3D>(&points.AddBehaviour<Platform::Text3D>());
        window.defaultTexture = effects.wholeGlass;
        window.crashedWindowAlternatives = effects.cracks;
        window.perfectCrashAlternatives = effects.perfectCracks;
        window.BrokenGlass = effects.splinters;
        window.PerfectSmokeTemplate = effects.smoke;
        window.PerfectExplosionTemplate = effects.explosion;
        window.BonusCoinParticleTemplate = effects.coin;
        window.BombSound = effects.bombSound;
        window.BreakingWindowSound = effects.glassSound;
    });
}

// Records what the match tells the screens, and what each ball pitched to the player turned
// out to be when it was thrown.
struct RecordingUi : Platform::Behaviour, IMatchUi {
    struct HitShown {
        bool isPerfect;
        int perfectCount;
    };
    int matchUiInitializations = 0;
    // One entry per ball pitched to the player, in order. A pooled ball can appear more than once,
    // so the position in the list identifies a pitch and the pointer does not.
    std::vector<Ref<Ball>> playerBalls;
    // Filled at the throw, so while a ball is still in the pitcher's hand this list is one shorter
    // than playerBalls.
    std::vector<bool> playerBallWasTrick;
    std::vector<HitShown> hitsShown;
    std::vector<MissedSwing> missesShown;

    void InitializeMatchUi(Match& /*match*/) override { ++matchUiInitializations; }
    void InitializePlayerHitIndicator(Ball& playerBall) override {
        playerBalls.emplace_back(&playerBall);
        Ref<Ball> ball(&playerBall);
        // The flag is read when the ball is thrown, not when the indicator is set up; the Ref
        // guards against a ball that is gone by then.
        playerBall.BallThrown.Subscribe(*this, [this, ball] {
            if (ball) {
                playerBallWasTrick.push_back(ball->IsTrickBall());
            }
        });
    }
    void ShowPlayerHitSuccesfullUI(bool isPerfect, int perfectCount) override {
        hitsShown.push_back({isPerfect, perfectCount});
    }
    void ShowPlayerMissedSwingUI(MissedSwing missedSwing) override {
        missesShown.push_back(missedSwing);
    }
};

// The match as the game's main scene holds it, with every template it looks up registered, a
// data directory of its own for the player's record, and a recording UI.
class MatchWorld {
public:
    explicit MatchWorld(std::uint64_t seed = 7, float pitchReleaseTime = 0.3f)
        : engine(Platform::EngineOptions{seed}), pitchReleaseTime_(pitchReleaseTime) {
        // Content goes first, so the names are known before the scene is built and the match is
        // initialized.
        RegisterContent();
        BuildScene();
    }

    // A copy's templates would still refer to the first world's effects, and its pointers to the
    // first world's scene.
    MatchWorld(const MatchWorld&) = delete;
    MatchWorld& operator=(const MatchWorld&) = delete;

    void RegisterContent() {
        // One controller serves all skins, so they share the same clip lengths and release time.
        auto controller = FigureController(pitchReleaseTime_);
        for (int skin = Data::FirstCharacterType; skin <= Data::LastCharacterType; ++skin) {
            const std::string name = Data::ToString(static_cast<Data::CharacterType>(skin));
            // The function returns a pointer to a const template, while the registry is given a
            // mutable one, hence the cast. The name must match what the game loads, such as
            // "Characters/Yellow".
            engine.Assets().Register<Platform::Template>(
                "Characters/" + name,
                std::const_pointer_cast<Platform::Template>(FigureTemplate(name, controller)));
        }
        for (int bat = Data::FirstBatType; bat <= Data::LastBatType; ++bat) {
            const std::string name = Data::ToString(static_cast<Data::BatType>(bat));
            engine.Assets().Register<Platform::Template>(
                "Bats/" + name, std::make_shared<Platform::Template>(Platform::Template{
                                    name, [](SceneObject& root) { Part(root, "Grip", {}); }}));
        }
    }

    // An empty list of bends gives a straight flight. The speed is the same for all paths made
    // here, so more bends only make the flight longer.
    static PathInfo Path(std::vector<Vec3> bends, bool isTrickBall = false) {
        PathInfo path;
        path.ExtraPoints = std::move(bends);
        path.Speed = FixtureLayout::PitchSpeed;
        path.IsTrickBall = isTrickBall;
        return path;
    }

    // Spots have no parent, so this position is the one in the world.
    SceneObject& Spot(const char* name, Vec3 position) {
        SceneObject& spot = engine.CreateObject(name);
        spot.SetPosition(position);
        return spot;
    }

    void BuildScene() {
        SceneObject& buildingObject = engine.CreateObject("Building");
        building = &buildingObject.AddBehaviour<Building>();
        building->windowTemplate = windowTemplate;
        // The two halves of the facade hang from these points: the player's windows start at -40
        // and the bot's at 4, at the same height and depth.
        building->playerWindowStartPoint = Ref<SceneObject>(
            &Part(buildingObject, "PlayerWindows", {-40, 80, FixtureLayout::BuildingDepth}));
        building->botWindowStartPoint = Ref<SceneObject>(
            &Part(buildingObject, "BotWindows", {4, 80, FixtureLayout::BuildingDepth}));
        building->colors = {{0.8f, 0.3f, 0.2f, 1}, {0.2f, 0.5f, 0.8f, 1}};
        building->buildingMaterial = buildingMaterial;

        SceneObject& matchObject = engine.CreateObject("Match");
        match = &matchObject.AddBehaviour<Match>();
        match->building = Ref<Building>(building);
        match->ballTemplate = ballTemplate;
        match->bonusGameGunTemplate = gunTemplate;
        match->Confetti = Ref<SceneObject>(&Part(matchObject, "Confetti", {}, false));
        match->Firework = Ref<SceneObject>(&Part(matchObject, "Firework", {}, false));
        const float batterDepth = -2.0f;  // hit point at depth 0
        // The hand is 2 ahead of a figure, so a pitcher stands at 32 - 2 = 30, just as a batter at
        // -2 has its hit point at 0. Change one of these offsets and progress no longer runs from
        // 0 to 1 over the flight.
        const float pitcherDepth = FixtureLayout::HandDepth - 2.0f;
        // Each batter faces the other side's pitcher: the player's batter, the bot's pitcher and
        // the gun share x = -10, while the bot's batter and the player's pitcher share x = 10.
        match->playerBatterSpot =
            Ref<SceneObject>(&Spot("PlayerBatterSpot", {-10, 0, batterDepth}));
        match->botBatterSpot = Ref<SceneObject>(&Spot("BotBatterSpot", {10, 0, batterDepth}));
        match->playerPitcherSpot =
            Ref<SceneObject>(&Spot("PlayerPitcherSpot", {10, 0, pitcherDepth}));
        match->botPitcherSpot = Ref<SceneObject>(&Spot("BotPitcherSpot", {-10, 0, pitcherDepth}));
        match->bonusGameGunSpot = Ref<SceneObject>(&Spot("GunSpot", {-10, 0, pitcherDepth}));
        match->endCharacterSpot = Ref<SceneObject>(&Spot("EndSpot", {0, 0, -10}));
        // Only the last of these paths is a bomb, and the bonus game's paths have none.
        match->pitcherBallPaths = {Path({}), Path({{-3, 2, -10}}), Path({{4, 3, -8}, {-2, 1, -20}}),
                                   Path({{0, 5, -16}}, true)};
        match->bonusGameBallPaths = {Path({}), Path({{2, 2, -12}})};
        SceneObject& coinImage = Part(matchObject, "CoinImage", {0, 60, 0}, false);
        match->CoinImage = Ref<SceneObject>(&coinImage);
        SceneObject& coinText = Part(matchObject, "CoinText", {4, 60, 0}, false);
        match->CoinText = Ref<Platform::Text3D>(&coinText.AddBehaviour<Platform::Text3D>());

        // The UI is created before Initialize because the match receives it there. That call comes
        // last, when the references above are set.
        ui = &engine.CreateObject("UI").AddBehaviour<RecordingUi>();
        match->Initialize(nullptr, ui);
    }

    // --- records

    static std::shared_ptr<GameplayData> MatchAgainst(
        BotChallengeData bot, int round = 1,
        Data::CharacterType playerSkin = Data::CharacterType::Blue) {
        // Each call makes new records, so a match cannot change those of another.
        auto gameplay = std::make_shared<GameplayData>();
        gameplay->PlayerData = std::make_shared<CharacterData>();
        gameplay->PlayerData->Name = "Tester";
        gameplay->PlayerData->Type = playerSkin;
        gameplay->PlayerData->PlayerColor = CharacterData::GetColorFromCharacterType(playerSkin);
        gameplay->BotData = std::make_shared<CharacterData>();
        gameplay->BotData->Name = "Rival";
        gameplay->BotData->Type = Data::CharacterType::Red;
        gameplay->BotData->PlayerColor = {1, 0, 0, 1};
        // The bot's settings are copied into the record; changing the caller's value afterwards
        // has no effect on the match.
        gameplay->BotChallengeData = std::make_shared<BotChallengeData>(bot);
        gameplay->Round = round;
        return gameplay;
    }

    // The three values are percentages; the remaining fields keep their defaults.
    static BotChallengeData Bot(int hit, int perfect, int strike) {
        BotChallengeData bot;
        bot.HitPercentage = hit;
        bot.PerfectPercentage = perfect;
        bot.StrikePercentage = strike;
        return bot;
    }

    // Starts from an ordinary match and removes both of the bot's records, so the zeros passed
    // here are thrown away. Code that asks for a bot in a bonus game meets a null pointer.
    static std::shared_ptr<GameplayData> BonusGame() {
        auto gameplay = MatchAgainst(Bot(0, 0, 0));
        gameplay->BotData.reset();
        gameplay->BotChallengeData.reset();
        gameplay->IsBonusGame = true;
        gameplay->Round = 3;
        return gameplay;
    }

    // --- running

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            engine.StepFixed();
        }
    }

    // Steps until `done` holds; false when it never did within `limit` frames.
    bool RunUntil(const std::function<bool()>& done, int limit = 20000) {
        for (int i = 0; i < limit; ++i) {
            // Tested before stepping, so a condition that already holds costs no frame; the test
            // after the loop catches one that comes true in the very last step. The default limit
            // is about 333 s of play at 60 frames a second.
            if (done()) {
                return true;
            }
            engine.StepFixed();
        }
        return done();
    }

    // A tap now: at the moment of the latest frame, judged in the next.
    // Serves these remote settings (a JSON object) and waits until the game has them: the way to
    // a match of another length, now that the scene's lengths count only behind a served 0.
    void ServeRemoteSettings(const std::string& settings) {
        const std::string server =
            Platform::JoinPath(Platform::DataDirectory::Path(), "server.json");
        // The stream is a temporary, so the file is written and closed at the end of this
        // statement, before its path is given to the game.
        std::ofstream(server) << settings;
        Platform::Sdk::ServiceSettings::Current().remoteConfigPath = server;
        // A failed ASSERT leaves only this helper; the calling test goes on unless it checks for
        // the failure itself.
        ASSERT_TRUE(RunUntil([] { return CloudServicesHelper::Instance()->IsRemoteDataActive(); }));
    }

    void Tap() { engine.Input().AddPress(engine.GetTime().unscaledTime); }

    // The player taps once per ball pitched to them, on the first frame after the ball's
    // reported progress has reached the chosen value for that ball; a negative value lets the
    // ball pass.
    using TapPlan = std::function<float(int ballIndex, const Ball& ball)>;
    void PlayFrame(const TapPlan& plan) {
        // Balls come back from the pool, so they are told apart by their place in the match.
        Ball* ball = match->PitchedPlayerBall();
        // Is -1 before the first pitch, which equals the starting value of lastTappedBall_. The
        // list is not cleared between matches, so the index goes on rising and a second match in
        // the same world does not repeat numbers.
        const int index = static_cast<int>(ui->playerBalls.size()) - 1;
        if (ball != nullptr && ball->IsFlyingToBatter() && index != lastTappedBall_) {
            const float target = plan(index, *ball);
            // Progress is looked at once per frame, so the tap comes up to one frame's travel
            // late: a target of 0.97 is tapped between 0.97 and about 0.98.
            if (target >= 0.0f && ball->CurrentBallProgressToHitPoint() >= target) {
                lastTappedBall_ = index;
                Tap();
            }
        }
        // Steps exactly once whether or not there was a tap, and after it, so that the press is
        // judged in this step.
        engine.StepFixed();
    }

    // Expects a match already started. Returns null when it does not finish within the limit, so
    // callers have to check the result.
    std::shared_ptr<const MatchData> PlayMatch(const TapPlan& plan, int limit = 20000) {
        std::shared_ptr<const MatchData> result;
        const auto subscription = match->MatchFinished.Subscribe(
            [&result](const std::shared_ptr<const MatchData>& data) { result = data; });
        for (int i = 0; i < limit && !result; ++i) {
            PlayFrame(plan);
        }
        // The handler writes to a local of this function, so it must not stay subscribed after the
        // return.
        match->MatchFinished.Unsubscribe(subscription);
        return result;
    }

    // Runs no frames itself: a test can still subscribe to events or change the scene before the
    // first step.
    void StartMatch(std::shared_ptr<GameplayData> gameplay) {
        match->InitializeMatch(std::move(gameplay));
        match->StartMatch();
    }

private:
    // Members are built in the order in which they are declared, so the fresh data directory is in
    // place before the engine starts and remains until the engine is gone. Moving this below the
    // engine would break that.
    FreshInstall freshInstall_;

public:
    Platform::Engine engine;
    // Must come before the templates, whose initializers take a reference to it.
    FixtureEffects effects;
    TemplatePtr ballTemplate = BallTemplate(effects);
    TemplatePtr windowTemplate = WindowTemplate(effects);
    TemplatePtr gunTemplate = GunTemplate();
    Platform::MaterialPtr buildingMaterial = std::make_shared<Platform::Material>("Building");
    // These three point to behaviours that belong to the engine's scene. They are null until
    // BuildScene runs and are not to be deleted here.
    Building* building = nullptr;
    Match* match = nullptr;
    RecordingUi* ui = nullptr;

private:
    // Set in the constructor's initializer list, so RegisterContent can already read it from the
    // constructor's body.
    float pitchReleaseTime_;
    int lastTappedBall_ = -1;
};

// GoogleTest creates a new fixture object for each test, so each test gets its own engine, data
// directory and scene. A derived fixture can pass another seed or release time through the
// constructor.
class MatchFixture : public ::testing::Test, public MatchWorld {
protected:
    explicit MatchFixture(std::uint64_t seed = 7, float pitchReleaseTime = 0.3f)
        : MatchWorld(seed, pitchReleaseTime) {}
};

}  // namespace Crashyard::Testing
