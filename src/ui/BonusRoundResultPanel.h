#pragma once

#include "match/MatchData.h"
#include "platform/Behaviour.h"
#include "platform/Coroutine.h"
#include "platform/Ref.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiText.h"

namespace Crashyard::UI {

class BonusRoundResultController;

// The coins a bonus game paid, counted up, and the way back to the menu.
class BonusRoundResultPanel : public Platform::Behaviour {
public:
    static constexpr float CountUpTime = 1.5f;
    static constexpr float CountUpStepTime = 0.05f;

    Platform::Ref<Platform::UiText> TopCoinText;
    Platform::Ref<Platform::UiText> AnimatedCoinText;
    Platform::Ref<Platform::UiButton> ContinueButton;
    Platform::Ref<BonusRoundResultController> Controller;

    void Initialize(BonusRoundResultController& controller);
    void LoadResultPanel(const Crashyard::MatchData& matchData);

private:
    void OnContinueButtonClicked();
};

}  // namespace Crashyard::UI
