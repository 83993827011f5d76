/*
 * Shows what a bonus game paid: the stored coin total at once, and the gained coins as a number
 * counting up from +0. LoadResultPanel builds the count-up task but the controller runs it, so
 * Initialize has to come first or the gained coins are not shown.
 */
#include "ui/BonusRoundResultPanel.h"

#include "platform/SceneObject.h"

#include <cmath>
#include <string>

#include "flow/DataUtility.h"
#include "platform/Engine.h"
#include "ui/BonusRoundResultController.h"
#include "ui/PanelButtons.h"
#include "ui/PanelType.h"

namespace Crashyard::UI {

namespace {
// Counts by game time rather than by steps, so the count-up takes its 1.5 s whatever the
// frame rate; free of the panel, as it may outlive it on the controller.
Platform::Task CountUp(Platform::Engine& engine, Platform::Ref<Platform::UiText> text,
                       int gainedCoin) {
    double elapsed = 0.0;
    while (true) {
        // Taken before the wait so that the real length of the step is added: a 0.05 s wait that
        // ends after 0.2 s counts as 0.2 s.
        const double stepStart = engine.GetTime().gameTime;
        if (text) {
            // With 100 coins and 0.75 s elapsed this is floor(0.5 * 100), shown as "+50".
            const double shown = std::floor(elapsed / BonusRoundResultPanel::CountUpTime *
                                            static_cast<double>(gainedCoin));
            text->SetText("+" + std::to_string(static_cast<long long>(shown)));
        }
        co_await Platform::WaitForSeconds(BonusRoundResultPanel::CountUpStepTime);
        elapsed += engine.GetTime().gameTime - stepStart;
        if (elapsed >= BonusRoundResultPanel::CountUpTime) {
            break;
        }
    }
    if (text) {
        // The loop ends before it can show the full amount, so the exact figure is written here.
        text->SetText("+" + std::to_string(gainedCoin));
    }
}
}  // namespace

void BonusRoundResultPanel::Initialize(BonusRoundResultController& controller) {
    Controller = controller;
    WireButton(
        ContinueButton, *this, [](BonusRoundResultPanel& p) { p.OnContinueButtonClicked(); },
        TapFlow::UntilShownAgain);
}

void BonusRoundResultPanel::LoadResultPanel(const Crashyard::MatchData& matchData) {
    if (auto data = DataUtility::Instance(); data && TopCoinText) {
        TopCoinText->SetText(std::to_string(data->PlayerData.CurrentCoin));
    }
    if (Controller) {
        Controller->RunSequence(CountUp(GetEngine(), AnimatedCoinText, matchData.GainedCoin()));
    }
}

void BonusRoundResultPanel::OnContinueButtonClicked() {
    ReportButtonClicked(Data::ToString(Data::PanelType::BonusRoundResult), "ContinueButton");
    if (Controller) {
        Controller->ShowMainMenu();
    }
}

}  // namespace Crashyard::UI
