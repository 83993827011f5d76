#pragma once

#include <memory>

#include "match/MatchData.h"
#include "platform/Behaviour.h"

namespace Crashyard::UI {

// What the in-game screens ask of the router that holds them: the HUD's pause, the result
// panels' offers and the ladder's hand-over to the result panel. InGameController answers it;
// tests answer it with a recorder.
class IInGameRouter : public Platform::Behaviour {
public:
    virtual void PauseMatch() = 0;
    virtual void OfferDeclined() = 0;
    virtual void ClaimExtraCoin() = 0;
    virtual void Rematch() = 0;
    virtual void BonusGameContinueShowMainMenu() = 0;
    virtual void LoadMatchResultPanel(
        const std::shared_ptr<const Crashyard::MatchData>& matchData) = 0;
};

}  // namespace Crashyard::UI
