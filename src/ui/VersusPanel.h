#pragma once

#include "match/GameplayData.h"
#include "platform/Behaviour.h"
#include "platform/Ref.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"

namespace Crashyard::UI {

class VersusController;

// Both contestants face to face before a match: portraits, names, records, the round and the
// players left, and the trophy before the final.
class VersusPanel : public Platform::Behaviour {
public:
    Platform::Ref<Platform::UiImage> playerImage;
    Platform::Ref<Platform::UiImage> botImage;
    Platform::Ref<Platform::UiText> playerName;
    Platform::Ref<Platform::UiText> botName;
    Platform::Ref<Platform::UiText> playerWinLoseText;
    Platform::Ref<Platform::UiText> botWinLoseText;
    Platform::Ref<Platform::UiText> roundText;
    Platform::Ref<Platform::UiText> VersusText;
    Platform::Ref<Platform::UiText> playersRemainingText;
    Platform::Ref<Platform::UiImage> FinalTrophyImage;
    Platform::Ref<VersusController> Controller;

    void Initialize(VersusController& controller);
    void LoadVersusPanel(const Crashyard::GameplayData& gameplayData);

private:
    void ShowPortrait(Platform::UiImage& image, const Crashyard::CharacterData& contestant);
    void ShowTournamentRound(const Crashyard::GameplayData& gameplayData);
};

}  // namespace Crashyard::UI
