/*
 * Declares the router that the game side drives and the in-game screens call back into. Load and
 * Show calls bring in match data and hit results, while requests such as Rematch or PauseMatch go
 * out to the UIController. Initialize comes before both, as it fills the references they work
 * through.
 */
#pragma once

#include <map>
#include <memory>

#include "match/MissedSwing.h"
#include "platform/Coroutine.h"
#include "platform/Ref.h"
#include "ui/IInGameRouter.h"
#include "ui/IPanelController.h"
#include "ui/PanelType.h"
#include "ui/PopupPanelType.h"

// Lives in the global namespace, so it is declared outside Crashyard and written with a leading ::
// below; declared inside, the name would be a different type.
class TournamentPanelController;

namespace Crashyard {
class Ball;
class GameplayData;
class Match;
class MatchData;
}  // namespace Crashyard

namespace Crashyard::UI {

class BonusGameStartController;
class BonusRoundResultController;
class GamePauseController;
class HUDController;
class MatchResultController;
class ProgressRewardController;
class UIController;
class VersusController;

// The router of the in-game container: the full-screen panels around a match (versus, HUD,
// results, the ladder) one at a time, and the pause popup over them. The panel controllers sit
// on the router's own object.
class InGameController final : public IInGameRouter {
public:
    static constexpr float BonusStartPanelDisplayTime = 1.5f;

    void Initialize(Crashyard::UI::UIController& uiController);

    void OpenPanel(Data::PanelType panelType);
    void OpenPopupPanel(Data::PopupPanelType popupPanelType);

    void LoadVersusPanel(const std::shared_ptr<const GameplayData>& gameplayData);
    void LoadHUDPanel(const std::shared_ptr<const GameplayData>& gameplayData);
    void LoadMatchResultPanel(const std::shared_ptr<const MatchData>& matchData) override;
    void LoadBonusResultPanel(const std::shared_ptr<const MatchData>& matchData);
    void LoadTournamentPanel(const std::shared_ptr<const MatchData>& matchData);
    void InitializePlayerHitIndicator(Ball& playerBall);
    void InitializeMatch(Match& match);
    void ShowPlayerHitSuccesfullUI(bool isPerfect, int perfectCount);
    void ShowPlayerMissedSwingUI(MissedSwing missedSwing);

    void OfferDeclined() override;
    void ClaimExtraCoin() override;
    void Rematch() override;
    void BonusGameContinueShowMainMenu() override;
    void PauseMatch() override;
    // Resuming and leaving are not in IInGameRouter, so a caller needs this concrete class, not
    // the interface.
    void ResumeMatch();
    void BackToMainMenu();

    // Inside this class the plain name UIController means this method, which is why the type is
    // written out in full.
    Crashyard::UI::UIController* UIController() const { return uiController.Get(); }
    IPanelController* ActivePanelController() const { return activePanelController.Get(); }

private:
    Platform::Task BonusGameStartDelay();
    template <class Controller>
    Controller* FindController(Data::PanelType panelType);
    IPanelController* PanelOf(Data::PanelType panelType) const;

    Platform::Ref<Crashyard::UI::UIController> uiController;
    Platform::Ref<VersusController> versusController;
    Platform::Ref<HUDController> hudController;
    Platform::Ref<MatchResultController> matchResultController;
    Platform::Ref<BonusRoundResultController> bonusRoundResultController;
    Platform::Ref<BonusGameStartController> bonusGameStartController;
    Platform::Ref<::TournamentPanelController> _tournamentPanelController;
    Platform::Ref<GamePauseController> gamePauseController;
    Platform::Ref<ProgressRewardController> progressRewardController;
    Platform::Ref<IPanelController> activePanelController;
    // The full-screen controllers by type, for switching. The typed references above point to the
    // same objects, for calls that IPanelController lacks; the two popups have only their typed
    // references.
    std::map<Data::PanelType, Platform::Ref<IPanelController>> panels;
};

}  // namespace Crashyard::UI
