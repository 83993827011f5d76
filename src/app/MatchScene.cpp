#include "app/MatchScene.h"

#include <memory>
#include <vector>

#include "app/LobbyScreenScenes.h"
#include "app/MatchContent.h"
#include "app/ShowcaseBatter.h"
#include "app/art/MatchArt.h"
#include "flow/DataUtility.h"
#include "flow/GameController.h"
#include "match/Ball.h"
#include "match/BotChallengeData.h"
#include "match/Building.h"
#include "match/CharacterData.h"
#include "match/GameplayData.h"
#include "match/Match.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/Light.h"
#include "platform/Mesh.h"
#include "platform/MeshRenderer.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/SceneManager.h"
#include "platform/Text3D.h"
#include "ui/UIController.h"

namespace Crashyard {

namespace {

using Platform::Engine;
using Platform::Ref;
using Platform::Scene;
using Platform::SceneObject;
using Platform::Vec3;

// The ground plan in front of the building, whose face is at depth 0. Batters stand nearest
// the camera, each in front of its own window grid; the pitchers stand between them and the
// building, near the middle, and throw across to the opposite batter, so every pitch comes
// towards the camera at a slant and every hit goes back up into the windows.
constexpr float BatterDepth = -52.0f;
constexpr float PitcherDepth = -20.0f;
constexpr float PlayerSideX = -18.0f;  // in front of the player's window grid
constexpr float BotSideX = 18.0f;
constexpr float PitcherX = 4.0f;  // either side of the middle
// Pitchers turn to their batter, and batters turn to their pitcher.
constexpr float PitcherYaw = 23.6f;
constexpr float BatterYaw = 156.4f;
constexpr Vec3 EndCharacterPosition{0, 0, -62};
constexpr Vec3 CoinImagePosition{-24, 126, -8};
constexpr Vec3 CoinTextPosition{-17, 123.5f, -8};
// The counter hangs on the facade, so it is made big enough to read from the yard.
constexpr float CoinImageScale = 4.0f;

SceneObject& Marker(Engine& engine, SceneObject& parent, const char* name, Vec3 position,
                    float yaw = 0.0f) {
    SceneObject& marker = engine.CreateObject(name, &parent);
    marker.SetPosition(position);
    marker.SetEulerAngles({0, yaw, 0});
    return marker;
}

PathInfo Pitch(std::vector<Vec3> bends, float speed, bool isTrickBall = false) {
    PathInfo path;
    path.ExtraPoints = std::move(bends);
    path.Speed = speed;
    path.IsTrickBall = isTrickBall;
    return path;
}

PathInfo Shot(std::vector<Vec3> bends, float speed) {
    PathInfo path = Pitch(std::move(bends), speed);
    path.CanBeUsedInBonusGame = true;
    return path;
}

// Offsets from the pitcher's hand; the ball travels towards −z to the batter. A person can hit
// a ball only in the last quarter of its depth to the bat, and perfectly only in the last
// twentieth, so every path is slow enough there to give a quarter of a second to hit and
// over fifty milliseconds to hit perfectly: the straight pitch by its speed alone, the others
// also by a late bend that brings the ball in to the bat from the side or from above, where it
// gains little depth. Each pitch, with the wind-up, the run past the bat or a late hit's flight
// to the farthest window, is over well before the next one is due.
std::vector<PathInfo> PitcherPaths() {
    return {
        Pitch({}, 25.0f),                                // straight
        Pitch({{0, 5, -14}}, 30.0f),                     // rising
        Pitch({{4, 2, -16}}, 27.0f),                     // curling right
        Pitch({{-4, 2, -16}}, 29.0f),                    // curling left
        Pitch({{3, 3, -8}, {-3, 2, -19}}, 28.0f),        // an S
        Pitch({{0, -0.5f, -22}}, 42.0f),                 // fast and flat, breaking late
        Pitch({{0, 6, -12}}, 24.0f),                     // a slow lob
        Pitch({{-3, 4, -8}, {3, 1, -20}}, 30.0f, true),  // trick: a zigzag
        Pitch({{2, 6, -16}}, 32.0f, true),               // trick: a dip
    };
}

// The gun shoots every one and a half seconds, and a ball hit late takes up to 0.86 s to the
// farthest window of the bonus grid, so every shot reaches the bat in little more than half a
// second. Each runs down the yard first and spends the second half of its flight swerving in
// to the bat, which keeps it as long in the hit window as a pitch.
std::vector<PathInfo> GunPaths() {
    return {
        Shot({{1, 0, -19}}, 65.0f),               // flat, cutting in late
        Shot({{6, 3, -19}}, 75.0f),               // curling in from the right
        Shot({{-2, 2, -9}, {7, 2, -19}}, 82.0f),  // an S: out to the left, in from the right
        Shot({{2, 12, -19}}, 77.0f),              // a lob dropping onto the bat
    };
}

void AddGround(Engine& engine, Scene& scene) {
    SceneObject& ground = engine.CreateObjectInScene("Ground", scene);
    ground.SetPosition({0, -0.05f, -120});
    auto& renderer = ground.AddBehaviour<Platform::MeshRenderer>();
    renderer.SetMesh(std::make_shared<const Platform::Mesh>(Platform::Mesh::Plane(400, 260)));
    auto material = std::make_shared<Platform::Material>("Yard");
    material->SetColor(Platform::Material::BaseColor, {0.46f, 0.6f, 0.38f, 1});
    renderer.SetSharedMaterial(material);
    renderer.SetScenery(true);
}

void AddCameraAndLight(Engine& engine, Scene& scene) {
    SceneObject& eye = engine.CreateObjectInScene("MatchCamera", scene);
    eye.SetPosition({0, 15, -150});
    eye.SetEulerAngles({-17.5f, 0, 0});
    auto& camera = eye.AddBehaviour<Platform::Camera>();
    camera.SetFieldOfView(60.0f);
    camera.SetClipPlanes(1.0f, 1000.0f);
    camera.SetBackgroundColor({0.52f, 0.76f, 0.96f, 1});

    SceneObject& sun = engine.CreateObjectInScene("Sun", scene);
    sun.SetEulerAngles({48, -28, 0});
    sun.AddBehaviour<Platform::Light>();
}

SceneObject& Effect(Engine& engine, SceneObject& parent, const char* name, Vec3 position,
                    void (*build)(SceneObject&)) {
    SceneObject& effect = engine.CreateObject(name, &parent);
    effect.SetPosition(position);
    build(effect);
    effect.SetActive(false);
    return effect;
}

// Plays matches against bots on its own, one after another; a ShowcaseBatter taps for the player.
class MatchShowcase final : public Platform::Behaviour {
public:
    Ref<Match> match;
    bool bonusGames = false;

    static constexpr float NextMatchDelay = 3.0f;

    void Start() override {
        if (match) {
            match->MatchFinished.Subscribe(*this, [this](const std::shared_ptr<const MatchData>&) {
                StartCoroutine(NextMatch());
            });
        }
        StartMatch();
    }

private:
    void StartMatch() {
        Match* running = match.Get();
        if (running == nullptr) {
            return;
        }
        auto gameplay = std::make_shared<GameplayData>();
        const Ref<DataUtility> store = DataUtility::Instance();
        gameplay->PlayerData = store ? std::make_shared<CharacterData>(store->PlayerData)
                                     : std::make_shared<CharacterData>();
        if (!store) {
            gameplay->PlayerData->Name = "Player";
            gameplay->PlayerData->Type = Data::CharacterType::Blue;
        }
        gameplay->Round = ShowcaseRound;
        gameplay->IsBonusGame = bonusGames;
        if (!bonusGames) {
            gameplay->BotData = std::make_shared<CharacterData>(
                CharacterData::GetRandomBotData(gameplay->PlayerData->Type));
            gameplay->BotChallengeData = std::make_shared<BotChallengeData>(ShowcaseRound);
        }
        running->InitializeMatch(gameplay);
        running->StartMatch();
    }

    Platform::Task NextMatch() {
        co_await Platform::WaitForSeconds{NextMatchDelay};
        if (Match* running = match.Get()) {
            running->RemoveEndCharacter();
        }
        StartMatch();
    }

    // A late round, so the bot breaks windows too.
    static constexpr int ShowcaseRound = 7;
};

// A player who lets bombs go by and hits half the balls perfectly, most of the rest well and now
// and then swings far too soon.
float ShowcaseTap(const Ball& ball) {
    Platform::Random& random = Platform::Random::Global();
    if (ball.IsTrickBall()) {
        return -1.0f;
    }
    const int pick = random.Range(0, 10);
    return pick < 5 ? 0.97f : pick < 9 ? 0.82f : 0.4f;
}

// Every verdict in turn, so that the rings and the texts of each show within a few balls: a ball
// let go by (the rings run to the end), a perfect hit, a swing far too soon, another ball let go,
// a good hit, a swing too late. Bombs always go by.
float EveryVerdictInTurn(const Ball& ball, int& pitch) {
    static constexpr float Taps[] = {-1.0f, 0.97f, 0.4f, -1.0f, 0.82f, 1.03f};
    if (ball.IsTrickBall()) {
        return -1.0f;
    }
    const float tap = Taps[pitch % std::size(Taps)];
    ++pitch;
    return tap;
}

// The game from its main menu straight into the first match, the player tapping on its own.
void PlayFirstMatchWithEveryVerdict(GameController& game) {
    UI::UIController* ui = game.GetUIController();
    if (ui == nullptr) {
        return;
    }
    auto& batter = ui->GetEngine().CreateObject("ShowcaseBatter").AddBehaviour<ShowcaseBatter>();
    batter.match = game.match;
    batter.chooseTap = [pitch = 0](const Ball& ball) mutable {
        return EveryVerdictInTurn(ball, pitch);
    };
    ui->StartGame();
}

void BuildMatchShowcaseScene(Engine& engine, Scene& scene, bool bonusGames) {
    Match& match = BuildMatchScene(engine, scene);
    SceneObject& object = engine.CreateObjectInScene("MatchShowcase", scene);
    auto& showcase = object.AddBehaviour<MatchShowcase>();
    showcase.match = Ref<Match>(&match);
    showcase.bonusGames = bonusGames;
    auto& batter = object.AddBehaviour<ShowcaseBatter>();
    batter.match = Ref<Match>(&match);
    batter.chooseTap = &ShowcaseTap;
}

}  // namespace

Building& BuildWindowedBuilding(Engine& engine, Scene& scene, Vec3 position) {
    RegisterMatchContent(engine.Assets(), {CoinImagePosition});
    SceneObject& root = engine.CreateObjectInScene("Building", scene);
    root.SetPosition(position);
    const Art::BuildingRig rig = Art::BuildBuilding(root);
    auto& building = root.AddBehaviour<Building>();
    building.windowTemplate = engine.Assets().Load<Platform::Template>(WindowTemplatePath);
    building.playerWindowStartPoint = rig.playerWindowStartPoint;
    building.botWindowStartPoint = rig.botWindowStartPoint;
    building.colors = Art::BuildingColors();
    if (SceneObject* body = rig.body.Get()) {
        if (auto* renderer = body->GetBehaviour<Platform::MeshRenderer>()) {
            building.buildingMaterial = renderer->SharedMaterial();
        }
    }
    return building;
}

Match& BuildMatchScene(Engine& engine, Scene& scene) {
    RegisterMatchContent(engine.Assets(), {CoinImagePosition});
    AddCameraAndLight(engine, scene);
    AddGround(engine, scene);
    Building& building = BuildWindowedBuilding(engine, scene, {0, 0, 0});

    SceneObject& root = engine.CreateObjectInScene("Match", scene);
    auto& match = root.AddBehaviour<Match>();
    match.building = Ref<Building>(&building);
    match.ballTemplate = engine.Assets().Load<Platform::Template>(BallTemplatePath);
    match.bonusGameGunTemplate = engine.Assets().Load<Platform::Template>(GunTemplatePath);

    // Batters face the building; pitchers and the end character face the camera.
    match.playerBatterSpot = Ref<SceneObject>(
        &Marker(engine, root, "PlayerBatterSpot", {PlayerSideX, 0, BatterDepth}, -BatterYaw));
    match.botBatterSpot = Ref<SceneObject>(
        &Marker(engine, root, "BotBatterSpot", {BotSideX, 0, BatterDepth}, BatterYaw));
    match.botPitcherSpot = Ref<SceneObject>(
        &Marker(engine, root, "BotPitcherSpot", {-PitcherX, 0, PitcherDepth}, PitcherYaw));
    match.playerPitcherSpot = Ref<SceneObject>(
        &Marker(engine, root, "PlayerPitcherSpot", {PitcherX, 0, PitcherDepth}, -PitcherYaw));
    match.bonusGameGunSpot = Ref<SceneObject>(
        &Marker(engine, root, "BonusGameGunSpot", {-PitcherX, 0, PitcherDepth}, PitcherYaw));
    match.endCharacterSpot =
        Ref<SceneObject>(&Marker(engine, root, "EndCharacterSpot", EndCharacterPosition));

    match.Confetti = Ref<SceneObject>(&Effect(
        engine, root, "Confetti", EndCharacterPosition + Vec3{0, 22, 4}, &Art::BuildConfetti));
    match.Firework =
        Ref<SceneObject>(&Effect(engine, root, "Firework", {0, 95, -30}, &Art::BuildFirework));

    match.pitcherBallPaths = PitcherPaths();
    match.bonusGameBallPaths = GunPaths();

    SceneObject& coinImage = engine.CreateObject("CoinImage", &root);
    coinImage.SetPosition(CoinImagePosition);
    Art::BuildCoinImage(coinImage);
    coinImage.SetLocalScale({CoinImageScale, CoinImageScale, CoinImageScale});
    coinImage.SetActive(false);
    match.CoinImage = Ref<SceneObject>(&coinImage);
    SceneObject& coinText = engine.CreateObject("CoinText", &root);
    coinText.SetPosition(CoinTextPosition);
    auto& text = coinText.AddBehaviour<Platform::Text3D>();
    text.SetText("0");
    text.SetSize(7.0f);
    text.SetColor({1, 0.86f, 0.2f, 1});
    text.SetAlignment(Platform::TextAlignment::Left);
    coinText.SetActive(false);
    match.CoinText = Ref<Platform::Text3D>(&text);
    return match;
}

void RegisterMatchScenes(Platform::SceneManager& scenes) {
    scenes.Register(MatchSceneName, Platform::SceneRecipe{[](Engine& engine, Scene& scene) {
                        BuildMatchShowcaseScene(engine, scene, false);
                    }});
    scenes.Register(BonusGameSceneName, Platform::SceneRecipe{[](Engine& engine, Scene& scene) {
                        BuildMatchShowcaseScene(engine, scene, true);
                    }});
    RegisterLobbyScreenScene(scenes, MatchHudSceneName, &PlayFirstMatchWithEveryVerdict);
}

}  // namespace Crashyard
