#pragma once

#include <functional>
#include <memory>

#include "match/IMatchUi.h"
#include "platform/Behaviour.h"
#include "platform/Ref.h"
#include "platform/SceneObject.h"
#include "services/RewardedVideoAwardType.h"

class ShopCharacter;

namespace Crashyard {
class GameController;
class GameplayData;
class MatchData;
}  // namespace Crashyard

namespace Crashyard::UI {

class InGameController;
class LoadingUI;
class LobbyController;
class SlidingNotice;

// The one UI object the rest of the game talks to: it shows the loading screen, the lobby or the
// in-game container, forwards the game controller's and the match's calls to the right router,
// and hands the routers' button presses back to the game controller.
class UIController final : public Platform::Behaviour, public IMatchUi {
public:
    // Scene data, set by the UI template.
    Platform::Ref<Crashyard::UI::LoadingUI> loadingUi;
    Platform::Ref<Crashyard::UI::LobbyController> LobbyController;
    Platform::Ref<Crashyard::UI::InGameController> InGameController;
    // Over every screen: a watch-video button had nothing to show.
    Platform::Ref<Crashyard::UI::SlidingNotice> NoVideoNotice;

    void Initialize(GameController& gameController,
                    const Platform::Ref<::ShopCharacter>& shopCharacter);

    void ShowLoadingUI(std::function<void()> fadeInCompletedCallback);
    void HideLoadingUI(std::function<void()> fadeOutCompletedCallback);
    void CloseAllContainers();
    void ShowMainMenu();
    void ShowInGameUI();
    void ShowVersusScreen(const std::shared_ptr<const GameplayData>& gameplayData);
    void ShowHudScreen(const std::shared_ptr<const GameplayData>& gameplayData);
    void ShowResultScreen(const std::shared_ptr<const MatchData>& matchData);
    void ShowTournamentResultScreen(const std::shared_ptr<const MatchData>& matchData);
    void ShowBonusResultScreen(const std::shared_ptr<const MatchData>& matchData);
    void SetStartButtonText(int roundCount);

    // IMatchUi
    void InitializeMatchUi(Match& match) override;
    void InitializePlayerHitIndicator(Ball& playerBall) override;
    void ShowPlayerHitSuccesfullUI(bool isPerfect, int perfectCount) override;
    void ShowPlayerMissedSwingUI(MissedSwing missedSwing) override;

    // From the routers' buttons.
    void StartGame();
    void StartChallengeGame();
    void BonusGameContinueShowMainMenu();
    void OfferDeclined();
    void ClaimExtraCoin();
    void Rematch();
    void PauseMatch();
    void ResumeMatch();
    void BackToMenu();
    // The app went to the background during a match: the same as the pause button.
    void PauseFromOutside();

private:
    static void SetShown(Platform::SceneObject* object, bool shown);
    void ShowNoVideoNotice(Data::RewardedVideoAwardType awardType);

    Platform::Ref<GameController> gameController;
};

}  // namespace Crashyard::UI
