/*
 * Runs one match from set-up to the closing figure: InitializeMatch lays out data, building and
 * characters, StartMatch begins the count-in, and Update then drives the clock, the pitches and
 * the finish. A ball spawned by a pitcher goes to the opposing batter and reports back as hit or
 * missed; a hit books points and sends the ball to a window, and the crash there announces the
 * score. Player and bot share the scoring code through two Side tables. A ball in play is held in
 * a pitched or a flying reference, and these hold back the next pitch and the finish.
 */
#include "match/Match.h"

#include <algorithm>

#include "flow/ResourcesController.h"
#include "match/Ball.h"
#include "match/Batter.h"
#include "match/Building.h"
#include "match/Character.h"
#include "match/IMatchUi.h"
#include "match/Pitcher.h"
#include "match/Window.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "services/CloudServicesHelper.h"

namespace Crashyard {

namespace {

void SetShown(const Platform::Ref<Platform::SceneObject>& object, bool shown) {
    if (Platform::SceneObject* present = object.Get()) {
        present->SetActive(shown);
    }
}

}  // namespace

// --- set-up --------------------------------------------------------------------------------------

void Match::Initialize(Platform::Behaviour* gameController_, Platform::Behaviour* uiController_) {
    gameController = Platform::Ref<Platform::Behaviour>(gameController_);
    uiController = Platform::Ref<Platform::Behaviour>(uiController_);
    // A controller of the wrong kind is reported but kept; Ui() then gives null and the calls to
    // the screens are skipped.
    if (uiController_ != nullptr && dynamic_cast<IMatchUi*>(uiController_) == nullptr) {
        Platform::Log::Error("The match's UI controller does not answer the match");
    }
}

// Null when there is no controller or it does not implement IMatchUi, so callers test the result.
IMatchUi* Match::Ui() const {
    return dynamic_cast<IMatchUi*>(uiController.Get());
}

Building* Match::WiredBuilding() {
    return wiring.Get(building, "building", "set Match::building to the building the match is on");
}

Platform::SceneObject* Match::WiredSpot(const Platform::Ref<Platform::SceneObject>& spot,
                                        std::string_view name) {
    return wiring.Get(spot, name, "set it to the object where that figure stands");
}

void Match::InitializeMatch(std::shared_ptr<const GameplayData> gameplayData) {
    // Checked before anything is cleared away, so a rejected call leaves the previous match as it
    // was.
    if (!gameplayData || !gameplayData->PlayerData) {
        Platform::Log::Error("A match cannot be set up without a player");
        return;
    }
    // Whatever a previous match left in play goes back before the new one is laid out.
    RemoveBalls();
    RemoveCharacters();

    currentGameplayData = std::move(gameplayData);
    const GameplayData& setup = *currentGameplayData;
    // A new object for each set-up, not a cleared old one: MatchFinished hands out the shared
    // pointer, and a listener that kept it would see its result overwritten.
    matchData = std::make_shared<Crashyard::MatchData>();
    matchData->Round = setup.Round;
    matchData->IsBonusGame = setup.IsBonusGame;
    matchData->IsChallengeGame = setup.IsChallengeGame();
    matchData->PlayerName = setup.PlayerData->Name;
    matchData->PlayerColor = setup.PlayerData->PlayerColor;
    if (setup.BotData) {
        matchData->BotName = setup.BotData->Name;
        matchData->BotColor = setup.BotData->PlayerColor;
    }

    gameDurationOfMatch = ReadGameDuration(setup);
    currentBallSpawnInterval = setup.IsBonusGame ? bonusGameBallSpawnInterval : ballSpawnInterval;
    timeElapsed = 0.0f;
    isMatchStarted = false;
    isMatchFinished = false;

    if (Building* target = WiredBuilding()) {
        target->InitializeBuilding(setup);
    }
    CreateCharacters();
    ShowCoinCounter(setup.IsBonusGame);
}

// Without the cloud service the remote length stays 0 and the scene's length is used; a served 45
// would take precedence over it.
std::int32_t Match::ReadGameDuration(const GameplayData& gameplayData) const {
    const Platform::Ref<CloudServicesHelper> cloud = CloudServicesHelper::Instance();
    std::int32_t sceneDuration = gameDuration;
    std::int32_t remoteDuration = 0;
    if (gameplayData.IsBonusGame) {
        sceneDuration = bonusGameDuration;
        remoteDuration = cloud ? cloud->GetBonusGameDuration() : 0;
    } else if (gameplayData.IsChallengeGame()) {
        sceneDuration = challengeModeDuration;
        remoteDuration = cloud ? cloud->GetChallengeModeGameDuration() : 0;
    } else {
        remoteDuration = cloud ? cloud->GetNormalGameDuration() : 0;
    }
    // A served length of 0 or less would end the match before its first pitch; the scene's
    // length of this kind of match stands in.
    return remoteDuration > 0 ? remoteDuration : sceneDuration;
}

Platform::TemplatePtr Match::CharacterTemplate(Data::CharacterType type) const {
    const Platform::Ref<ResourcesController> resources = ResourcesController::Instance();
    Platform::TemplatePtr found = resources ? resources->GetCharacterObject(type) : nullptr;
    if (!found) {
        Platform::Log::Error("No character template for skin " +
                             std::to_string(static_cast<int>(type)));
    }
    return found;
}

void Match::CreateCharacters() {
    const Platform::TemplatePtr playerTemplate =
        CharacterTemplate(currentGameplayData->PlayerData->Type);
    // Without the player's template nobody is placed, not even the bot.
    if (!playerTemplate) {
        return;
    }
    if (currentGameplayData->IsBonusGame) {
        CreateBonusGameCharacters(playerTemplate);
    } else {
        CreateMatchCharacters(playerTemplate);
    }
}

Batter* Match::SpawnBatter(const Platform::TemplatePtr& characterTemplate,
                           const Platform::Ref<Platform::SceneObject>& spot,
                           std::string_view spotName) {
    Platform::SceneObject* marker = WiredSpot(spot, spotName);
    if (marker == nullptr) {
        return nullptr;
    }
    Platform::SceneObject& copy =
        GetEngine().Pool().Spawn(characterTemplate, marker->Position(), marker->Rotation(), marker);
    // The same character template serves for batters and pitchers; the behaviour added to the copy
    // decides which one it becomes.
    return &copy.AddBehaviour<Batter>();
}

Pitcher* Match::SpawnPitcher(const Platform::TemplatePtr& characterTemplate,
                             const Platform::Ref<Platform::SceneObject>& spot,
                             std::string_view spotName, Character* target) {
    // A pitcher without a ball stands there and never pitches: the match still runs its clock.
    wiring.Check(ballTemplate != nullptr, "ballTemplate",
                 "set Match::ballTemplate to the ball the pitchers throw");
    Platform::SceneObject* marker = WiredSpot(spot, spotName);
    if (marker == nullptr) {
        return nullptr;
    }
    // The target is the opposing batter's character, so batters have to be placed before pitchers.
    // A batter that could not be placed leaves its pitcher out as well.
    if (!characterTemplate || target == nullptr) {
        Platform::Log::Error("The match cannot place a pitcher");
        return nullptr;
    }
    Platform::SceneObject& copy =
        GetEngine().Pool().Spawn(characterTemplate, marker->Position(), marker->Rotation(), marker);
    Pitcher& pitcher = copy.AddBehaviour<Pitcher>();
    pitcher.Initialize(ballTemplate, *target);
    return &pitcher;
}

// The gun takes the place of the bot's pitcher: it is kept in botPitcher, and its shots go through
// BallSpawnedByBotPitcher as balls for the player. The player's pitcher and the bot's batter stay
// empty.
void Match::CreateBonusGameCharacters(const Platform::TemplatePtr& playerTemplate) {
    Batter* batter = SpawnBatter(playerTemplate, playerBatterSpot, "playerBatterSpot");
    if (batter == nullptr) {
        return;
    }
    playerBatter = Platform::Ref<Batter>(batter);
    batter->ToggleBatting(true);
    batter->SwingMissed.Subscribe(this, &Match::PlayerSwingMissed);
    playerBatterCharacter = Platform::Ref<Character>(batter->GetBehaviour<Character>());
    if (Character* character = playerBatterCharacter.Get()) {
        character->SetBat();
        character->SetParticleColor(BonusGameTrailColor);
    }

    wiring.Check(bonusGameGunTemplate != nullptr, "bonusGameGunTemplate",
                 "set Match::bonusGameGunTemplate to the gun that shoots in a bonus game");
    Pitcher* gun = SpawnPitcher(bonusGameGunTemplate, bonusGameGunSpot, "bonusGameGunSpot",
                                playerBatterCharacter.Get());
    botPitcher = Platform::Ref<Pitcher>(gun);
    if (gun != nullptr) {
        gun->BallSpawned.Subscribe(this, &Match::BallSpawnedByBotPitcher);
    }
}

// Both batters come before the pitchers, because each pitcher is given the character it throws at.
// When the bot's template is absent the player is not placed either.
void Match::CreateMatchCharacters(const Platform::TemplatePtr& playerTemplate) {
    const Platform::TemplatePtr botTemplate =
        currentGameplayData->BotData ? CharacterTemplate(currentGameplayData->BotData->Type)
                                     : nullptr;
    if (!botTemplate) {
        Platform::Log::Error("A match needs a bot");
        return;
    }
    // Remembered only when it differs from the player's template, because RemoveCharacters
    // destroys its idle copies and would otherwise take the player's figures too. The two can
    // coincide when a player with the Black skin meets the challenge bot.
    botOnlyTemplate = botTemplate != playerTemplate ? botTemplate : nullptr;

    Batter* player = SpawnBatter(playerTemplate, playerBatterSpot, "playerBatterSpot");
    if (player != nullptr) {
        playerBatter = Platform::Ref<Batter>(player);
        player->ToggleBatting(true);
        player->SwingMissed.Subscribe(this, &Match::PlayerSwingMissed);
        playerBatterCharacter = Platform::Ref<Character>(player->GetBehaviour<Character>());
        if (Character* character = playerBatterCharacter.Get()) {
            character->SetBat();
        }
    }

    Batter* bot = SpawnBatter(botTemplate, botBatterSpot, "botBatterSpot");
    if (bot != nullptr) {
        botBatter = Platform::Ref<Batter>(bot);
        if (currentGameplayData->BotChallengeData) {
            bot->SetAsBot(*currentGameplayData->BotChallengeData);
        } else {
            // Without challenge data the bot plays with the default values of BotChallengeData.
            bot->SetAsBot(BotChallengeData());
        }
        bot->ToggleBatting(true);
        botBatterCharacter = Platform::Ref<Character>(bot->GetBehaviour<Character>());
        if (Character* character = botBatterCharacter.Get()) {
            // The trail colour is kept by the character a ball is thrown at, so balls coming to
            // the bot carry the bot's colour.
            character->SetParticleColor(currentGameplayData->BotData->PlayerColor);
        }
    }

    Pitcher* playerThrower = SpawnPitcher(playerTemplate, playerPitcherSpot, "playerPitcherSpot",
                                          botBatterCharacter.Get());
    playerPitcher = Platform::Ref<Pitcher>(playerThrower);
    if (playerThrower != nullptr) {
        playerThrower->BallSpawned.Subscribe(this, &Match::BallSpawnedByPlayerPitcher);
    }

    if (Character* character = playerBatterCharacter.Get()) {
        character->SetParticleColor(currentGameplayData->PlayerData->PlayerColor);
    }

    Pitcher* botThrower =
        SpawnPitcher(botTemplate, botPitcherSpot, "botPitcherSpot", playerBatterCharacter.Get());
    botPitcher = Platform::Ref<Pitcher>(botThrower);
    if (botThrower != nullptr) {
        botThrower->BallSpawned.Subscribe(this, &Match::BallSpawnedByBotPitcher);
    }
}

void Match::ShowCoinCounter(bool shown) {
    SetShown(CoinImage, shown);
    if (Platform::Text3D* text = CoinText.Get()) {
        text->Object().SetActive(shown);
    }
    // A bonus game counts its own coins from nothing, not on from the last one's total.
    if (shown) {
        ShowGainedCoin();
    }
}

// Reads matchData, which is why InitializeMatch creates that before it shows the counter.
void Match::ShowGainedCoin() {
    if (Platform::Text3D* text = CoinText.Get()) {
        text->SetText(std::to_string(matchData->GainedCoin()));
    }
}

// --- the clock -----------------------------------------------------------------------------------

void Match::StartMatch() {
    if (!matchData) {
        Platform::Log::Error("StartMatch before InitializeMatch");
        return;
    }
    // The screens are set up before the count-in starts, so they are listening when the clock
    // raises its first event.
    if (IMatchUi* ui = Ui()) {
        ui->InitializeMatchUi(*this);
    }
    // Clock and ball count start over here, but the scores live in matchData and only
    // InitializeMatch replaces that.
    timeElapsed = 0.0f;
    ballCount = 0;
    isMatchStarted = false;
    isMatchFinished = false;
    // The first pitch is due on the first frame of play.
    latestBallPitchTime = -currentBallSpawnInterval;
    // A count-in still waiting from an earlier start would otherwise set isMatchStarted too early
    // for this one.
    StopCoroutine(countIn);
    countIn = StartCoroutine(CountIn());
}

// Update returns at once until the flag is set, so neither the clock nor the pitches run during
// the delay.
Platform::Task Match::CountIn() {
    co_await Platform::WaitForSeconds{GameStartDelay};
    isMatchStarted = true;
}

void Match::Update() {
    if (!isMatchStarted || isMatchFinished) {
        return;
    }
    // The clock halts at the full length even while the last balls are still on their way.
    timeElapsed = std::min(timeElapsed + GetEngine().GetTime().deltaTime,
                           static_cast<float>(GetMaxGameDuration()));
    RemainingTimeChanged.Raise(RemainingTime());

    // The finish is tested before the pitch, so once time is up and the field is clear no further
    // ball is thrown. Balls already in play are waited for and their points still count.
    if (RemainingTime() <= 0.0f && !IsAnyBallInPlay()) {
        FinishMatch();
    }
    // With an interval of 2 seconds latestBallPitchTime starts at -2, so a first frame at 0.02
    // already passes. The interval runs from pitch to pitch; if a ball stays in play longer than
    // that, the next one follows as soon as the field is clear.
    if (!isMatchFinished && timeElapsed - latestBallPitchTime >= currentBallSpawnInterval &&
        !IsAnyBallInPlay()) {
        // Noted before the pitch and whether or not a ball is thrown, so a missing path is
        // reported once per interval and not on each frame.
        latestBallPitchTime = timeElapsed;
        PitchBalls();
    }
}

// A ball that was hit still counts until it reaches its window, since its reference moves from
// pitched to flying.
bool Match::IsAnyBallInPlay() const {
    return pitchedPlayerBall || pitchedBotBall || flyingPlayerBall || flyingBotBall;
}

void Match::FinishMatch() {
    // Set before the event is raised, so that listeners already meet a finished match.
    isMatchFinished = true;
    MatchFinished.Raise(matchData);
    // The batters and pitchers go back first, so the pool can hand a returned copy of the player's
    // figure to ShowEndCharacter.
    RemoveCharacters();
    ShowEndCharacter();
    if (matchData->IsBonusGame) {
        ShowCoinCounter(false);
    }
}

// Ends the match without a result: MatchFinished is not raised and no end figure appears. The
// count-in is stopped as well, since it would otherwise mark the abandoned match as started.
void Match::StopMatch() {
    isMatchFinished = true;
    StopCoroutine(countIn);
    RemoveBalls();
    RemoveCharacters();
    // Nothing of an abandoned bonus game stays over the menu.
    ShowCoinCounter(false);
}

void Match::PauseMatch(bool isPause) {
    // The time scale belongs to the engine, so a pause reaches whatever else runs on scaled time.
    // Resuming sets 1, whatever the scale was before.
    GetEngine().SetTimeScale(isPause ? 0.0f : 1.0f);
}

// --- pitching ------------------------------------------------------------------------------------

const PathInfo* Match::PickPath(bool& isTrickBall) {
    // The returned pointer leads into one of the path lists, so it is good only while that list
    // stays unchanged. In a bonus game isTrickBall stays false.
    Platform::Random& random = Platform::Random::Global();
    isTrickBall = false;
    const auto anyOf = [&random](const std::vector<const PathInfo*>& paths) -> const PathInfo* {
        if (paths.empty()) {
            return nullptr;
        }
        // The upper end is exclusive: four paths give an index from 0 to 3.
        return paths[static_cast<std::size_t>(random.Range(0, static_cast<int>(paths.size())))];
    };
    const auto all = [](const std::vector<PathInfo>& paths) {
        std::vector<const PathInfo*> pointers;
        pointers.reserve(paths.size());
        for (const PathInfo& path : paths) {
            pointers.push_back(&path);
        }
        return pointers;
    };

    if (matchData->IsBonusGame) {
        return anyOf(all(bonusGameBallPaths));
    }
    // PitchBalls counts the pitch before it asks for a path, so ballCount is 1 for the first ball.
    // With a minimum of 5, the fifth pitch would be the first that can be a trick ball.
    if (ballCount < MinBatCountForTrickBall) {
        return anyOf(all(pitcherBallPaths));
    }
    // 0 to 5 of 0 to 99 makes a trick ball: 6 in 100.
    if (random.Range(0, 100) > TrickBallChance) {
        // An ordinary ball draws from the whole list, paths marked for trick balls included, and
        // isTrickBall stays false.
        return anyOf(all(pitcherBallPaths));
    }
    std::vector<const PathInfo*> trickPaths;
    for (const PathInfo& path : pitcherBallPaths) {
        if (path.IsTrickBall) {
            trickPaths.push_back(&path);
        }
    }
    isTrickBall = true;
    // Null when no path is marked for trick balls; PitchBalls then throws nothing this time.
    return anyOf(trickPaths);
}

void Match::PitchBalls() {
    ++ballCount;
    bool isTrickBall = false;
    const PathInfo* chosen = PickPath(isTrickBall);
    if (chosen == nullptr) {
        Platform::Log::Error("The match has no pitch path to choose from");
        return;
    }
    // Both balls of a pitch follow the same path, and the pitchers' balls may be taken from
    // the same list entry.
    const PathInfo path = *chosen;
    if (!matchData->IsBonusGame) {
        if (Pitcher* pitcher = playerPitcher.Get()) {
            pitcher->PitchBall(path, isTrickBall);
        }
    }
    if (Pitcher* pitcher = botPitcher.Get()) {
        pitcher->PitchBall(path, isTrickBall);
    }
}

// The names cross over here: a ball thrown by the player's pitcher is the bot's to hit, so it is
// kept as pitchedBotBall and reports to the bot's handlers.
void Match::BallSpawnedByPlayerPitcher(Ball& spawnedBall) {
    pitchedBotBall = Platform::Ref<Ball>(&spawnedBall);
    if (Batter* batter = botBatter.Get()) {
        batter->BallSpawnedByOpponent(spawnedBall);
    }
    spawnedBall.BattingSuccessful.Subscribe(this, &Match::BotHitSuccessful);
    spawnedBall.BattingFailed.Subscribe(this, &Match::BotHitFailed);
}

// The mirror image for the player, which also receives the shots of a bonus game's gun. Only these
// balls are announced to the screens.
void Match::BallSpawnedByBotPitcher(Ball& spawnedBall) {
    pitchedPlayerBall = Platform::Ref<Ball>(&spawnedBall);
    if (Batter* batter = playerBatter.Get()) {
        batter->BallSpawnedByOpponent(spawnedBall);
    }
    spawnedBall.BattingSuccessful.Subscribe(this, &Match::PlayerHitSuccessful);
    spawnedBall.BattingFailed.Subscribe(this, &Match::PlayerHitFailed);
    if (IMatchUi* ui = Ui()) {
        ui->InitializePlayerHitIndicator(spawnedBall);
    }
}

// --- scoring -------------------------------------------------------------------------------------

const Match::Side Match::PlayerSide{
    &Crashyard::MatchData::PlayerScore,
    &Crashyard::MatchData::PlayerPerfectStreak,
    &Match::pitchedPlayerBall,
    &Match::flyingPlayerBall,
    &Building::GetIntactWindowForPlayer,
    &Match::PlayerScoreChanged,
    &Match::PlayerBallCrashedToWindow,
    "The player's side has no window to break",
    true,
};

// The entries stand in the same order as in PlayerSide. Pointers to members let the shared scoring
// methods work on either side; entries of the same type, such as the two ball references, could be
// swapped without a compile error.
const Match::Side Match::BotSide{
    &Crashyard::MatchData::BotScore,
    &Crashyard::MatchData::BotPerfectStreak,
    &Match::pitchedBotBall,
    &Match::flyingBotBall,
    &Building::GetIntactWindowForBot,
    &Match::BotScoreChanged,
    &Match::BotBallCrashedToWindow,
    "The bot's side has no window to break",
    false,
};

// The ball's events carry no side, so each side has its own small handlers that add the matching
// table.
void Match::PlayerHitSuccessful(bool isPerfect, bool isTrickBall) {
    HitSuccessful(PlayerSide, isPerfect, isTrickBall);
}

void Match::PlayerHitFailed() {
    HitFailed(PlayerSide);
}

void Match::PlayerBallCrashedToWindow() {
    BallCrashedToWindow(PlayerSide);
}

void Match::BotHitSuccessful(bool isPerfect, bool isTrickBall) {
    HitSuccessful(BotSide, isPerfect, isTrickBall);
}

void Match::BotHitFailed() {
    HitFailed(BotSide);
}

void Match::BotBallCrashedToWindow() {
    BallCrashedToWindow(BotSide);
}

void Match::PlayerSwingMissed(MissedSwing missedSwing) {
    if (IMatchUi* ui = Ui()) {
        ui->ShowPlayerMissedSwingUI(missedSwing);
    }
}

void Match::HitSuccessful(const Side& side, bool isPerfect, bool isTrickBall) {
    Platform::Ref<Ball>& pitched = this->*side.pitchedBall;
    Ball* ball = pitched.Get();
    Crashyard::MatchData& data = *matchData;
    std::int32_t& score = data.*side.score;
    std::int32_t& perfectStreak = data.*side.perfectStreak;
    Platform::Event<std::int32_t>& scoreChanged = this->*side.scoreChanged;
    if (isTrickBall) {
        // A trick ball costs points but cannot push the score below 0: with a decrease of 5, a
        // score of 3 becomes 0. The streak is left alone.
        score = std::max(score - TrickBallHitScoreDecrease, 0);
        scoreChanged.Raise(score);
        if (ball != nullptr) {
            GetEngine().Pool().Despawn(ball->Object());
        }
    } else {
        Building* target = WiredBuilding();
        // Null when the building is not wired or has no window to give; the points are booked in
        // either case.
        Window* window = target != nullptr ? (target->*side.intactWindow)() : nullptr;
        int point = 0;
        if (isPerfect) {
            ++perfectStreak;
            // The streak was raised just before, so the first perfect hit pays the base once and
            // the third in a row three times. A base of 2 gives 2, 4, then 6.
            point = PerfectHitScoreIncrease * perfectStreak;
        } else {
            perfectStreak = 0;
            point = NormalHitScoreIncrease;
        }
        if (side.isPlayer) {
            // Counted at the hit, before the ball has reached the window.
            ++(isPerfect ? data.PerfectBrokenWindowCount : data.NormalBrokenWindowCount);
        }
        // Booked now, but scoreChanged normally waits for BallCrashedToWindow, so listeners see
        // the new score when the ball arrives.
        score += point;
        if (ball != nullptr && window != nullptr) {
            ball->FlyToWindow(*window, isPerfect, point, data.IsBonusGame);
            this->*side.flyingBall = Platform::Ref<Ball>(ball);
            ball->CrashedToWindow.Subscribe(this, side.ballCrashedToWindow);
        } else if (ball != nullptr) {
            // No window to fly to at all: the points count at once.
            Platform::Log::Error(side.noWindowError);
            scoreChanged.Raise(score);
            GetEngine().Pool().Despawn(ball->Object());
        }
        if (side.isPlayer) {
            if (IMatchUi* ui = Ui()) {
                ui->ShowPlayerHitSuccesfullUI(isPerfect, perfectStreak);
            }
        }
    }
    // The leader is worked out from the booked points, so the characters react at the hit and not
    // at the crash.
    ScoreChanged();
    // This is a reference to the match's own member, so the reset ends the ball's time as a
    // pitched one. Left set, it could hold back the next pitch.
    pitched.Reset();
}

void Match::HitFailed(const Side& side) {
    Platform::Ref<Ball>& pitched = this->*side.pitchedBall;
    // Letting a bomb pass costs nothing and keeps the streak.
    if (Ball* ball = pitched.Get(); ball != nullptr && !ball->IsTrickBall()) {
        (*matchData).*side.perfectStreak = 0;
    }
    // The ball is not sent to the pool here; the match merely lets go of it, which clears the way
    // for the next pitch.
    pitched.Reset();
}

void Match::BallCrashedToWindow(const Side& side) {
    Platform::Ref<Ball>& flying = this->*side.flyingBall;
    Ball* ball = flying.Get();
    // The reference may already have been emptied, for instance by RemoveBalls.
    if (ball == nullptr) {
        return;
    }
    // The handler was added for this one flight. Balls come from a pool, and a handler left behind
    // could be called once too often when the same ball flies again.
    ball->CrashedToWindow.Unsubscribe(this, side.ballCrashedToWindow);
    flying.Reset();
    (this->*side.scoreChanged).Raise((*matchData).*side.score);
    if (side.isPlayer && matchData->IsBonusGame) {
        ShowGainedCoin();
    }
}

// A bonus game has no bot to compare with, so its figures are left as they are.
void Match::ScoreChanged() {
    if (matchData->IsBonusGame) {
        return;
    }
    Character* player = playerBatterCharacter.Get();
    Character* bot = botBatterCharacter.Get();
    // On a tie neither side is ahead, so at 10 to 10 both characters are set as losers.
    const bool playerAhead = matchData->PlayerScore > matchData->BotScore;
    const bool botAhead = matchData->BotScore > matchData->PlayerScore;
    if (player != nullptr) {
        playerAhead ? player->SetAsWinner() : player->SetAsLoser();
    }
    if (bot != nullptr) {
        botAhead ? bot->SetAsWinner() : bot->SetAsLoser();
    }
}

// --- the end -------------------------------------------------------------------------------------

void Match::ShowEndCharacter() {
    Platform::SceneObject* spot = WiredSpot(endCharacterSpot, "endCharacterSpot");
    const Platform::TemplatePtr playerTemplate =
        CharacterTemplate(currentGameplayData->PlayerData->Type);
    // Without a spot or a template the confetti and the firework are left out too.
    if (spot == nullptr || !playerTemplate) {
        return;
    }
    Platform::SceneObject& figure =
        GetEngine().Pool().Spawn(playerTemplate, spot->Position(), spot->Rotation(), spot);
    playerEndObject = Platform::Ref<Platform::SceneObject>(&figure);
    Character* character = figure.GetBehaviour<Character>();
    // A tie counts as a loss here; a bonus game with any points is a win.
    if (matchData->PlayerScore > matchData->BotScore) {
        if (character != nullptr) {
            character->SetAsMatchWinner();
        }
        SetShown(Confetti, true);
        SetShown(Firework, matchData->IsBonusGame);
    } else if (character != nullptr) {
        character->SetAsMatchLoser();
    }
}

// Has to be called separately: neither StopMatch nor InitializeMatch takes the end figure or its
// effects away.
void Match::RemoveEndCharacter() {
    ReturnToPool(playerEndObject);
    playerEndObject.Reset();
    SetShown(Confetti, false);
    SetShown(Firework, false);
}

// The reference passed in is not cleared, so callers reset their own members afterwards.
void Match::ReturnToPool(const Platform::Ref<Platform::SceneObject>& object) {
    if (Platform::SceneObject* present = object.Get()) {
        GetEngine().Pool().Despawn(*present);
    }
}

void Match::RemoveCharacters() {
    // Batters and pitchers sit on the character objects themselves, so returning these four
    // objects also covers the two character references, which are only reset below.
    for (const Platform::Ref<Platform::Behaviour>& part :
         {Platform::Ref<Platform::Behaviour>(playerBatter),
          Platform::Ref<Platform::Behaviour>(playerPitcher),
          Platform::Ref<Platform::Behaviour>(botBatter),
          Platform::Ref<Platform::Behaviour>(botPitcher)}) {
        if (Platform::Behaviour* present = part.Get()) {
            ReturnToPool(Platform::Ref<Platform::SceneObject>(&present->Object()));
        }
    }
    playerBatter.Reset();
    playerPitcher.Reset();
    botBatter.Reset();
    botPitcher.Reset();
    playerBatterCharacter.Reset();
    botBatterCharacter.Reset();
    // The next bot is most likely of another skin, and over a long session the player meets all
    // of them: copies kept for each would hold every skin's figure in memory for good.
    if (botOnlyTemplate) {
        // Only idle copies are destroyed, so this has to come after the bot's figures have gone
        // back to the pool.
        GetEngine().Pool().DestroyIdle(*botOnlyTemplate);
        // Emptied so that the next call, such as the one in InitializeMatch, does not repeat the
        // destruction.
        botOnlyTemplate.reset();
    }
}

void Match::RemoveBalls() {
    // The list holds copies of the references, so the members need their own resets below;
    // otherwise IsAnyBallInPlay could still report a ball.
    for (const Platform::Ref<Ball>& ball :
         {pitchedPlayerBall, pitchedBotBall, flyingPlayerBall, flyingBotBall}) {
        if (Ball* present = ball.Get()) {
            ReturnToPool(Platform::Ref<Platform::SceneObject>(&present->Object()));
        }
    }
    pitchedPlayerBall.Reset();
    pitchedBotBall.Reset();
    flyingPlayerBall.Reset();
    flyingBotBall.Reset();
}

// This and the accessors below give null while the ball or figure is absent, for example between
// pitches or after RemoveCharacters.
Ball* Match::PitchedPlayerBall() const {
    return pitchedPlayerBall.Get();
}
Ball* Match::PitchedBotBall() const {
    return pitchedBotBall.Get();
}
Ball* Match::FlyingPlayerBall() const {
    return flyingPlayerBall.Get();
}
Ball* Match::FlyingBotBall() const {
    return flyingBotBall.Get();
}
Character* Match::PlayerBatterCharacter() const {
    return playerBatterCharacter.Get();
}
Character* Match::BotBatterCharacter() const {
    return botBatterCharacter.Get();
}

}  // namespace Crashyard
