#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Coroutine.h"
#include "platform/Ref.h"
#include "platform/RequiredWiring.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/Template.h"
#include "services/RewardedVideoAwardType.h"

class ShopCharacter;

namespace Crashyard {

class Building;
class GameplayData;
class Match;
class MatchData;
class MenuCharacter;

namespace UI {
class UIController;
}

// Drives a run of the game: the start-up into the main menu, the tournament ladder with its
// rematches and bonus games, the challenge, the rewards of videos, the pause and the city scene
// around the building. The ladder position lives here, in memory only.
class GameController final : public Platform::Behaviour {
public:
    // Scene data.
    Platform::TemplatePtr uiTemplate;
    Platform::Ref<Crashyard::Match> match;
    Platform::Ref<Building> mainMenuBuilding;
    Platform::Ref<Crashyard::MenuCharacter> MenuCharacter;
    Platform::Ref<::ShopCharacter> ShopCharacter;
    std::vector<std::string> citySceneNames;

    static constexpr float VersusScreenDisplayTime = 2.0f;
    static constexpr std::int32_t DailyRewardCoinAmount = 50;
    static constexpr std::int32_t ClaimExtraCoinAmount = 50;
    static constexpr std::int32_t FreeCoinFromShopAmount = 50;
    static constexpr std::int32_t FreeCoinFromPlusOnTopInShopAmount = 50;
    // The ladder starts again after this round, whatever its result.
    static constexpr std::int32_t LastLadderRound = 9;

    void Awake() override;
    void Start() override;
    void OnApplicationPause(bool paused) override;

    void StartGame(bool isRematch);
    void StartChallengeGame();
    void StartBonusGame();
    void MatchFinished(const std::shared_ptr<const Crashyard::MatchData>& matchData);
    void OfferDeclined();
    void ClaimExtraCoin();
    void RematchClicked();
    void RewardReceived(Data::RewardedVideoAwardType rewardType);
    void AdvanceGame();
    void TriggerRematch();
    void BonusGameContinueButtonPressed();
    void PauseMatch(bool isPause);
    void BackToMainMenuFromGamePause();
    void UnlockAllItems();
    void LoadInitialCity();
    void LoadRandomCity();
    void LoadCity(const std::string& citySceneName);
    void ShowShopCharacter();

    // What the run stands at, for the screens and for tests.
    std::int32_t CurrentRound() const { return currentRound; }
    std::int32_t LastRound() const { return lastRound; }
    std::shared_ptr<const GameplayData> CurrentGameplayData() const { return currentGameplayData; }
    std::shared_ptr<const Crashyard::MatchData> LatestMatchData() const { return latestMatchData; }
    UI::UIController* GetUIController() const { return uiController.Get(); }
    Platform::Scene* LoadedCityScene() const { return loadedCityScene.Get(); }
    bool IsMatchPlaying() const { return isMatchPlaying; }
    bool IsMatchPaused() const { return isMatchPaused; }

private:
    Platform::Task StartGameWithDelay(bool skipDelay);
    bool LeaveResult(const std::string& leftBy);
    void MoveOnWhenTheAdHasClosed(void (GameController::*moveOn)());
    Platform::Task MoveOnAfterTheAd(void (GameController::*moveOn)());
    Platform::Task LoadSceneAsync(std::string citySceneName);
    void FinishLadderGame(const Crashyard::MatchData& matchData);
    void FinishChallengeGame(const Crashyard::MatchData& matchData);
    void StoreHighScore(std::int32_t score);
    void ShowMainMenuScene();
    void ShowMenuCharacter();
    void ApplySoundAndVibration();
    void ApplySound(bool isAudioOn);
    void ApplyVibration(bool isVibrationOn);
    void SetStartButtonText(std::int32_t roundCount);
    // The match and the UI the whole game runs through: an empty one logs once what to wire.
    Crashyard::Match* WiredMatch();
    UI::UIController* WiredUi();

    Platform::Ref<UI::UIController> uiController;
    Platform::Ref<Platform::Scene> loadedCityScene;
    std::shared_ptr<GameplayData> currentGameplayData;
    std::shared_ptr<const Crashyard::MatchData> latestMatchData;
    std::int32_t currentRound = 0;
    std::int32_t lastRound = 0;
    bool isMatchPlaying = false;
    bool isMatchPaused = false;
    Platform::RequiredWiring wiring{"GameController"};
    // The latest match's result screen is up and not yet left: its offers and the rewards of
    // their videos count only while it waits, so it is left once.
    bool isResultWaiting = false;
};

}  // namespace Crashyard
