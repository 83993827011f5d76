/*
 * Takes the game from launch through menu, match and result and back again, keeping the round, the
 * current game's data and the flags that tell the stage. Awake builds the UI and wires the match;
 * Start brings in a city scene behind the loading screen and listens for ad rewards. Starting a
 * game fills currentGameplayData, hands it to the match and leaves the real start to a coroutine.
 * The match's event then leads to MatchFinished, which pays, records and opens a result. From
 * there isResultWaiting lets a single way out through: declining, a paid reward or the bonus
 * game's continue button.
 */
#include "flow/GameController.h"

#include <string>

#include "flow/DataUtility.h"
#include "flow/MenuCharacter.h"
#include "flow/PlayerData.h"
#include "flow/ShopCharacter.h"
#include "match/BotChallengeData.h"
#include "match/Building.h"
#include "match/CharacterData.h"
#include "match/DataSetType.h"
#include "match/GameplayData.h"
#include "match/Match.h"
#include "match/MatchData.h"
#include "platform/AudioSettings.h"
#include "platform/Engine.h"
#include "platform/Haptics.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "services/AdvertisementHelper.h"
#include "services/CloudServicesHelper.h"
#include "services/RatingRequestHelper.h"
#include "services/SDKManager.h"
#include "ui/LoadingUI.h"
#include "ui/UIController.h"

namespace Crashyard {

namespace {

// Ids run from 1 up to and including these counts, as UnlockAllItems walks them. A skin or bat
// added beyond them is not handed out for a won challenge until its count is raised.
constexpr int SkinTypeCount = 18;
constexpr int BatTypeCount = 12;
// A background load reads as ready at this progress; activation follows on its own.
constexpr float SceneReadyProgress = 0.9f;

// Drops the store's answer: a change that would take the balance below 0 or past the 32-bit range
// is refused there, and the caller here does not learn of it.
void ChangeCoin(int amount) {
    if (const Platform::Ref<DataUtility> data = DataUtility::Instance()) {
        data->ChangeCoin(amount);
    }
}

// Never null: without a store the player is built from a default PlayerData, so a game can still
// be set up.
std::shared_ptr<CharacterData> PlayerFromRecord() {
    const Platform::Ref<DataUtility> data = DataUtility::Instance();
    return std::make_shared<CharacterData>(data ? data->PlayerData : PlayerData{});
}

// Falls back to skin 1, the lowest id UnlockAllItems hands out. The stored number is cast without
// a range check.
Data::CharacterType SelectedSkin() {
    const Platform::Ref<DataUtility> data = DataUtility::Instance();
    return static_cast<Data::CharacterType>(data ? data->PlayerData.SelectedSkin : 1);
}

// Runs the call at once, or not at all when the service has no instance, so a lambda may capture
// locals or this. The service type must be named by the caller, since it can't be deduced from the
// arguments.
template <class Service, class Call>
void WithService(Call call) {
    if (const Platform::Ref<Service> service = Service::Instance()) {
        call(*service);
    }
}

// A missing service counts as no ad. MoveOnAfterTheAd depends on that: its wait ends even if the
// service goes away while an ad is up.
bool IsAdUnderway() {
    const Platform::Ref<AdvertisementHelper> ads = AdvertisementHelper::Instance();
    return ads && ads->IsAdUnderway();
}

}  // namespace

// Callers test the result, so an unwired match costs them the match's step while the rest of the
// method still runs.
Match* GameController::WiredMatch() {
    return wiring.Get(match, "match", "set GameController::match to the scene's Match");
}

UI::UIController* GameController::WiredUi() {
    return wiring.Get(uiController, "UI",
                      "set GameController::uiTemplate to a template whose root has a UIController");
}

// --- start-up ------------------------------------------------------------------------------------

void GameController::Awake() {
    // Comes before the UI is built, so the stored sound and vibration settings hold even when the
    // missing template ends Awake early.
    ApplySoundAndVibration();
    UI::UIController* ui = nullptr;
    if (uiTemplate) {
        ui = GetEngine().Instantiate(*uiTemplate).GetBehaviour<UI::UIController>();
    }
    if (ui == nullptr) {
        Platform::Log::Error("Can't initialize UI!");
        wiring.Check(false, "UI",
                     "set GameController::uiTemplate to a template whose root has a UIController");
        return;
    }
    // Must be set before SetStartButtonText below, which reaches the UI through WiredUi and so
    // through this field.
    uiController = Platform::Ref<UI::UIController>(ui);
    // The UI is initialized before the match, which is given a pointer to it.
    ui->Initialize(*this, ShopCharacter);
    if (Match* present = WiredMatch()) {
        present->Initialize(this, ui);
        present->MatchFinished.Subscribe(this, &GameController::MatchFinished);
    }
    if (citySceneNames.empty()) {
        Platform::Log::Error("There are no available city scene name!");
        return;
    }
    const Platform::Ref<DataUtility> data = DataUtility::Instance();
    currentRound = data ? data->PlayerData.CurrentRound : 0;
    SetStartButtonText(currentRound);
}

void GameController::Start() {
    if (Building* building = mainMenuBuilding.Get()) {
        building->ShowBuildingForMenu();
    }
    if (UI::UIController* ui = WiredUi()) {
        // The callback runs later, so it holds a Ref and tests it when called rather than relying
        // on a bare this.
        ui->ShowLoadingUI([self = Platform::Ref<GameController>(this)] {
            if (self) {
                self->LoadInitialCity();
            }
        });
    }
    WithService<AdvertisementHelper>([this](AdvertisementHelper& ads) {
        ads.OnRewardReceived.Subscribe(this, &GameController::RewardReceived);
    });
}

void GameController::LoadInitialCity() {
    LoadRandomCity();
    if (UI::UIController* ui = WiredUi()) {
        // The captured ui is a copy of the uiController Ref, not the raw pointer of the enclosing
        // if, so it can be tested again when the callback runs.
        ui->HideLoadingUI([ui = uiController] {
            if (ui) {
                ui->ShowMainMenu();
            }
        });
    }
}

// --- city scenes ---------------------------------------------------------------------------------

void GameController::LoadRandomCity() {
    if (citySceneNames.empty()) {
        Platform::Log::Error("There are no available city scene name!");
        return;
    }
    const Platform::Ref<CloudServicesHelper> cloud = CloudServicesHelper::Instance();
    // The first city is the default; a random one is picked when the cloud service is present and
    // asks for it.
    int index = 0;
    if (cloud && cloud->GetUseRandomScene()) {
        // Relies on Range leaving out its upper bound: with three names the index must be 0, 1 or
        // 2.
        index = Platform::Random::Global().Range(0, static_cast<int>(citySceneNames.size()));
    }
    LoadCity(citySceneNames[static_cast<std::size_t>(index)]);
}

void GameController::LoadCity(const std::string& citySceneName) {
    if (Platform::Scene* loaded = loadedCityScene.Get()) {
        GetEngine().Scenes().UnloadScene(*loaded);
        loadedCityScene.Reset();
    }
    StartCoroutine(LoadSceneAsync(citySceneName));
}

// Takes the name by value because the coroutine goes on after LoadCity has returned, when a
// reference to the caller's string might no longer hold.
Platform::Task GameController::LoadSceneAsync(std::string citySceneName) {
    const std::shared_ptr<Platform::SceneLoad> load =
        GetEngine().Scenes().LoadSceneAsync(citySceneName);
    if (!load) {
        co_return;
    }
    load->allowSceneActivation = true;
    while (load->progress < SceneReadyProgress) {
        co_await Platform::NextFrame{};
    }
    // Kept so that the next LoadCity can unload this scene before it loads another.
    loadedCityScene = GetEngine().Scenes().FindScene(citySceneName);
    UI::LoadingUI::IsMapLoaded = true;
}

// --- games ---------------------------------------------------------------------------------------

void GameController::StartGame(bool isRematch) {
    // The round is stepped before the data is built from it: from 0, after launch with a fresh
    // record or after a loss, the next game is round 1.
    currentRound = OneMore(currentRound);
    // A rematch keeps the existing gameplay data, so the player meets the same bot and challenge
    // data again. Without such data it is built as for a new game.
    if (!isRematch || !currentGameplayData) {
        const Platform::Ref<CloudServicesHelper> cloud = CloudServicesHelper::Instance();
        BotChallengeData::SetSelectedDataSetType(
            static_cast<Data::DataSetType>(cloud ? cloud->GetHitDataSetType() : 1));
        auto gameplayData = std::make_shared<GameplayData>();
        gameplayData->PlayerData = PlayerFromRecord();
        gameplayData->BotData =
            std::make_shared<CharacterData>(CharacterData::GetRandomBotData(SelectedSkin()));
        gameplayData->BotChallengeData = std::make_shared<BotChallengeData>(currentRound);
        gameplayData->Round = currentRound;
        gameplayData->IsBonusGame = false;
        currentGameplayData = std::move(gameplayData);
    }
    if (UI::UIController* ui = WiredUi()) {
        ui->ShowVersusScreen(currentGameplayData);
    }
    if (Match* present = WiredMatch()) {
        present->InitializeMatch(currentGameplayData);
    }
    StartCoroutine(StartGameWithDelay(false));
}

Platform::Task GameController::StartGameWithDelay(bool skipDelay) {
    // The type is written with its namespace because the member MenuCharacter hides the class name
    // here.
    if (Crashyard::MenuCharacter* menuCharacter = MenuCharacter.Get()) {
        menuCharacter->RemoveCharacters();
    }
    if (!skipDelay) {
        co_await Platform::WaitForSeconds{VersusScreenDisplayTime};
    }
    if (Match* present = WiredMatch()) {
        present->StartMatch();
    }
    // Set after the versus screen's wait, not when the game is asked for. Until then
    // OnApplicationPause ignores a trip to the background, which is why the pause check below is
    // needed.
    isMatchPlaying = true;
    if (UI::UIController* ui = WiredUi()) {
        ui->ShowHudScreen(currentGameplayData);
        // A match that starts while the app is away waits on the pause popup, as one left
        // mid-play does: nobody is there to bat.
        if (GetEngine().IsApplicationPaused()) {
            ui->PauseFromOutside();
        }
    }
}

// The round is not stepped, and BotData and BotChallengeData are left unset. No versus screen is
// shown, so the coroutine is told to skip the delay.
void GameController::StartBonusGame() {
    auto gameplayData = std::make_shared<GameplayData>();
    gameplayData->PlayerData = PlayerFromRecord();
    gameplayData->Round = currentRound;
    gameplayData->IsBonusGame = true;
    currentGameplayData = std::move(gameplayData);
    if (Match* present = WiredMatch()) {
        present->InitializeMatch(currentGameplayData);
    }
    StartCoroutine(StartGameWithDelay(true));
}

void GameController::StartChallengeGame() {
    auto gameplayData = std::make_shared<GameplayData>();
    gameplayData->PlayerData = PlayerFromRecord();
    gameplayData->BotData = std::make_shared<CharacterData>(CharacterData::GetChallengeBotData());
    gameplayData->BotChallengeData =
        std::make_shared<BotChallengeData>(BotChallengeData::GetChallengeLevelData());
    // A challenge carries the ladder's round along without stepping it; its bot and level come
    // from the fixed challenge data instead.
    gameplayData->Round = currentRound;
    gameplayData->IsBonusGame = false;
    currentGameplayData = std::move(gameplayData);
    if (UI::UIController* ui = WiredUi()) {
        ui->ShowVersusScreen(currentGameplayData);
    }
    LoadRandomCity();
    if (Match* present = WiredMatch()) {
        present->InitializeMatch(currentGameplayData);
    }
    WithService<SDKManager>([](SDKManager& sdk) { sdk.SendChallengeModeStarted(); });
    StartCoroutine(StartGameWithDelay(false));
}

// --- the end of a match --------------------------------------------------------------------------

void GameController::MatchFinished(const std::shared_ptr<const Crashyard::MatchData>& matchData) {
    // Null data leaves everything as it was: no result starts waiting and no save is due.
    if (!matchData) {
        return;
    }
    // The coins, the counters, the high score, the progress track the result screen moves on and
    // a won challenge's every skin and bat reach the disk together.
    const DataUtility::OneSave oneSave(DataUtility::Instance());
    isMatchPlaying = false;
    // Raised before a result screen opens, so that a button pressed there gets past LeaveResult.
    isResultWaiting = true;
    // Set before the Finish methods, which pass it to the result screen; AdvanceGame reads it
    // again later to decide on a bonus game.
    latestMatchData = matchData;
    // Paid ahead of the branches, so a bonus game earns its coins too, though it returns below
    // without touching the counters, the high score or the round.
    ChangeCoin(matchData->GainedCoin());
    UI::UIController* ui = WiredUi();
    if (matchData->IsBonusGame) {
        if (ui != nullptr) {
            ui->ShowBonusResultScreen(matchData);
        }
        return;
    }
    if (matchData->IsChallengeGame) {
        FinishChallengeGame(*matchData);
    } else {
        FinishLadderGame(*matchData);
    }
    SetStartButtonText(currentRound);
}

// The ladder's round and the win, draw and loss counters stay untouched, whichever way the
// challenge ends.
void GameController::FinishChallengeGame(const Crashyard::MatchData& matchData) {
    if (UI::UIController* ui = WiredUi()) {
        ui->ShowResultScreen(latestMatchData);
    }
    if (matchData.DidPlayerWin()) {
        UnlockAllItems();
        WithService<SDKManager>([](SDKManager& sdk) { sdk.SendChallengeModeCompleted(); });
    } else {
        WithService<SDKManager>([](SDKManager& sdk) { sdk.SendChallengeModeFailed(); });
    }
}

void GameController::FinishLadderGame(const Crashyard::MatchData& matchData) {
    // The result screen opens first, so it still shows the high score from before this match.
    if (UI::UIController* ui = WiredUi()) {
        const Platform::Ref<CloudServicesHelper> cloud = CloudServicesHelper::Instance();
        if (cloud && cloud->GetIsTournamentUiActive()) {
            ui->ShowTournamentResultScreen(latestMatchData);
        } else {
            ui->ShowResultScreen(latestMatchData);
        }
    }
    const Platform::Ref<DataUtility> data = DataUtility::Instance();
    if (matchData.DidPlayerWin()) {
        if (currentRound == RatingRequestHelper::RatingRequestOnLevelEnd) {
            WithService<RatingRequestHelper>(
                [](RatingRequestHelper& rating) { rating.ShowRatingRequest(); });
        }
        if (data) {
            data->IncrementWinCount();
        }
        Platform::Haptics::Success();
    } else {
        // A draw ends the run just as a loss does. lastRound holds one less than the round played
        // because StartGame steps it again: lost in round 5, lastRound is 4 and currentRound 0; a
        // rematch puts back 4 and StartGame makes it 5, matching the Round in the kept gameplay
        // data.
        lastRound = currentRound - 1;
        currentRound = 0;
        if (data && matchData.PlayerScore == matchData.BotScore) {
            data->IncrementDrawCount();
        } else if (data) {
            data->IncrementLossCount();
        }
    }
    StoreHighScore(matchData.PlayerScore);
    // Winning the last round starts the ladder over, so the next game is round 1. After a loss or
    // draw the round is already 0.
    if (matchData.Round == LastLadderRound) {
        currentRound = 0;
    }
}

void GameController::StoreHighScore(std::int32_t score) {
    // Saved with the match's end: a player who closes the app on the result screen keeps the new
    // best.
    const Platform::Ref<DataUtility> data = DataUtility::Instance();
    // SetHighScore changes memory only, so the save has to be asked for. Within MatchFinished's
    // OneSave it waits and goes out with the other changes.
    if (data && data->SetHighScore(score)) {
        data->SavePlayerData();
    }
}

// --- after the result screen ---------------------------------------------------------------------

bool GameController::LeaveResult(const std::string& leftBy) {
    // Lets one caller through per result: the first clears the flag, and a second press or a late
    // reward gets false until MatchFinished raises it again.
    if (!isResultWaiting) {
        Platform::Log::Info(leftBy + " came when no result is waiting for it; nothing changes");
        return false;
    }
    isResultWaiting = false;
    return true;
}

void GameController::OfferDeclined() {
    if (LeaveResult("No thanks")) {
        AdvanceGame();
    }
}

void GameController::ClaimExtraCoin() {
    // Checks the flag without clearing it. The result is left when the reward arrives, so a player
    // who gets none can still decline or try again.
    if (!isResultWaiting) {
        return;
    }
    WithService<AdvertisementHelper>([](AdvertisementHelper& ads) {
        ads.ShowRewardedVideo(Data::RewardedVideoAwardType::ClaimExtra);
    });
}

void GameController::RematchClicked() {
    if (!isResultWaiting) {
        return;
    }
    // Counts the click itself, so it is sent whether or not the video ends in a reward.
    WithService<SDKManager>([](SDKManager& sdk) { sdk.SendRematchClicked(); });
    WithService<AdvertisementHelper>([](AdvertisementHelper& ads) {
        ads.ShowRewardedVideo(Data::RewardedVideoAwardType::Rematch);
    });
}

void GameController::RewardReceived(Data::RewardedVideoAwardType rewardType) {
    using Data::RewardedVideoAwardType;
    switch (rewardType) {
        case RewardedVideoAwardType::DailyReward:
            ChangeCoin(DailyRewardCoinAmount);
            return;
        case RewardedVideoAwardType::ClaimExtra:
            // The result is left before the coins are paid, so a second reward for the same result
            // pays nothing. The daily and shop rewards don't belong to a result and skip this
            // gate.
            if (LeaveResult("The extra coins' reward")) {
                ChangeCoin(ClaimExtraCoinAmount);
                MoveOnWhenTheAdHasClosed(&GameController::AdvanceGame);
            }
            return;
        case RewardedVideoAwardType::Rematch:
            if (LeaveResult("The rematch's reward")) {
                MoveOnWhenTheAdHasClosed(&GameController::TriggerRematch);
            }
            return;
        case RewardedVideoAwardType::ShopFreeCoinButton:
            ChangeCoin(FreeCoinFromShopAmount);
            return;
        case RewardedVideoAwardType::ShopPlusButton:
            ChangeCoin(FreeCoinFromPlusOnTopInShopAmount);
            return;
    }
    // Reached by a value outside the cases above, since each of them returns.
    Platform::Log::Error("rewardType is out of range: " +
                         std::to_string(static_cast<int>(rewardType)) + "; no reward is given");
}

// An interstitial standing in for the video pays as it is asked to show: the game it paid for
// waits until it is off the screen, so no versus screen or match runs behind it.
void GameController::MoveOnWhenTheAdHasClosed(void (GameController::*moveOn)()) {
    if (IsAdUnderway()) {
        StartCoroutine(MoveOnAfterTheAd(moveOn));
    } else {
        (this->*moveOn)();
    }
}

Platform::Task GameController::MoveOnAfterTheAd(void (GameController::*moveOn)()) {
    co_await Platform::WaitUntil{[] { return !IsAdUnderway(); }};
    (this->*moveOn)();
}

void GameController::AdvanceGame() {
    if (Match* present = WiredMatch()) {
        present->RemoveEndCharacter();
    }
    // A bonus game follows a won game whose round calls for one. The IsBonusGame test keeps a
    // finished bonus game from leading into another; it goes to the menu instead.
    const bool bonusGameFollows = latestMatchData && !latestMatchData->IsBonusGame &&
                                  latestMatchData->DidPlayerWin() && currentGameplayData &&
                                  currentGameplayData->DoesRoundHaveBonusGameAfter();
    if (bonusGameFollows) {
        StartBonusGame();
        return;
    }
    if (Building* building = mainMenuBuilding.Get()) {
        building->ShowBuildingForMenu();
    }
    ShowMainMenuScene();
    ShowMenuCharacter();
}

void GameController::TriggerRematch() {
    if (Match* present = WiredMatch()) {
        present->RemoveEndCharacter();
    }
    // Puts back the round saved by FinishLadderGame, which reset currentRound to 0; StartGame then
    // steps it.
    currentRound = lastRound;
    StartGame(true);
}

void GameController::BonusGameContinueButtonPressed() {
    // Guards against a second press, which would otherwise clear the end character and open the
    // menu again.
    if (!LeaveResult("Continue")) {
        return;
    }
    if (Match* present = WiredMatch()) {
        present->RemoveEndCharacter();
    }
    ShowMenuCharacter();
    ShowMainMenuScene();
}

void GameController::ShowMainMenuScene() {
    if (UI::UIController* ui = WiredUi()) {
        ui->ShowMainMenu();
    }
}

void GameController::ShowMenuCharacter() {
    if (Crashyard::MenuCharacter* menuCharacter = MenuCharacter.Get()) {
        // Reads the skin from the record at this moment, so a selection made since the last time
        // is the one shown.
        menuCharacter->ShowPlayerCharacter(static_cast<int>(SelectedSkin()));
    }
}

// --- pause ---------------------------------------------------------------------------------------

void GameController::PauseMatch(bool isPause) {
    // OnApplicationPause reads this flag, so a match that is already paused isn't paused a second
    // time when the app goes to the background.
    isMatchPaused = isPause;
    if (Match* present = WiredMatch()) {
        present->PauseMatch(isPause);
    }
}

void GameController::OnApplicationPause(bool paused) {
    // Going to the background mid-match pauses it like the pause button, so the player comes back
    // to the pause popup instead of a match that ran on without them.
    if (!paused || !isMatchPlaying || isMatchPaused) {
        return;
    }
    if (UI::UIController* ui = WiredUi()) {
        ui->PauseFromOutside();
    }
}

void GameController::BackToMainMenuFromGamePause() {
    if (Match* present = WiredMatch()) {
        present->StopMatch();
    }
    isMatchPlaying = false;
    // Quitting gives up the ladder run as a loss does, but this method sets no lastRound and
    // counts no loss.
    currentRound = 0;
    SetStartButtonText(0);
    ShowMainMenuScene();
    ShowMenuCharacter();
}

// --- rewards and the menu ------------------------------------------------------------------------

void GameController::UnlockAllItems() {
    const Platform::Ref<DataUtility> data = DataUtility::Instance();
    if (!data) {
        return;
    }
    // Results are ignored, so a refused id doesn't stop the rest. Up to 18 + 12 = 30 unlocks ask
    // for a save; MatchFinished's OneSave turns them into one write.
    for (int skin = 1; skin <= SkinTypeCount; ++skin) {
        data->UnlockNewSkin(skin);
    }
    for (int bat = 1; bat <= BatTypeCount; ++bat) {
        data->UnlockNewBat(bat);
    }
}

void GameController::ShowShopCharacter() {
    // The leading :: names the global class, because the member ShopCharacter hides it inside this
    // method.
    if (::ShopCharacter* shopCharacter = ShopCharacter.Get()) {
        shopCharacter->Object().SetActive(true);
    }
}

// --- sound and vibration -------------------------------------------------------------------------

void GameController::ApplySoundAndVibration() {
    const Platform::Ref<DataUtility> data = DataUtility::Instance();
    if (!data) {
        return;
    }
    // The switches of the settings and pause popups act on the whole game, at once.
    ApplySound(data->PlayerData.IsAudioOn);
    ApplyVibration(data->PlayerData.IsVibrationOn);
    // The events tell of later changes only, so the stored values are applied by hand above first.
    data->MusicStateChanged.Subscribe(this, &GameController::ApplySound);
    data->VibrationStateChanged.Subscribe(this, &GameController::ApplyVibration);
}

void GameController::ApplySound(bool isAudioOn) {
    // The event carries the on state and the platform wants the muted one: true becomes
    // SetMuted(false).
    Platform::AudioSettings::SetMuted(!isAudioOn);
}

void GameController::ApplyVibration(bool isVibrationOn) {
    Platform::Haptics::SetEnabled(isVibrationOn);
}

void GameController::SetStartButtonText(std::int32_t roundCount) {
    if (UI::UIController* ui = WiredUi()) {
        ui->SetStartButtonText(roundCount);
    }
}

}  // namespace Crashyard
