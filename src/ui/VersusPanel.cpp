#include "ui/VersusPanel.h"

#include "platform/SceneObject.h"

#include <string>

#include "match/CharacterType.h"
#include "platform/Engine.h"
#include "platform/Texture.h"
#include "ui/VersusController.h"

namespace Crashyard::UI {

namespace {
void SetText(const Platform::Ref<Platform::UiText>& text, std::string value) {
    if (text) {
        text->SetText(std::move(value));
    }
}

template <class Widget>
void Show(const Platform::Ref<Widget>& widget, bool shown) {
    if (widget) {
        widget->Object().SetActive(shown);
    }
}
}  // namespace

void VersusPanel::Initialize(VersusController& controller) {
    Controller = controller;
}

void VersusPanel::LoadVersusPanel(const Crashyard::GameplayData& gameplayData) {
    if (gameplayData.PlayerData) {
        if (playerImage) {
            ShowPortrait(*playerImage, *gameplayData.PlayerData);
        }
        SetText(playerName, gameplayData.PlayerData->Name);
        SetText(playerWinLoseText, gameplayData.PlayerData->GetWinLoseText());
    }
    if (gameplayData.BotData) {
        if (botImage) {
            ShowPortrait(*botImage, *gameplayData.BotData);
        }
        SetText(botName, gameplayData.BotData->Name);
        SetText(botWinLoseText, gameplayData.BotData->GetWinLoseText());
    }
    if (gameplayData.IsChallengeGame()) {
        SetText(roundText, "Challenge Round");
        Show(botWinLoseText, false);
        Show(playersRemainingText, false);
        return;
    }
    ShowTournamentRound(gameplayData);
}

void VersusPanel::ShowTournamentRound(const Crashyard::GameplayData& gameplayData) {
    SetText(roundText, gameplayData.GetRoundText());
    Show(botWinLoseText, true);
    SetText(playersRemainingText, std::to_string(gameplayData.PlayerRemaining()) + " Players Left");
    const bool final = gameplayData.IsFinalRound();
    Show(playersRemainingText, !final);
    Show(FinalTrophyImage, final);
    Show(VersusText, !final);
}

void VersusPanel::ShowPortrait(Platform::UiImage& image,
                               const Crashyard::CharacterData& contestant) {
    const std::string path = "Textures/" + Data::ToString(contestant.Type);
    Platform::AssetRegistry& assets = GetEngine().Assets();
    image.SetSprite(assets.Contains(path) ? assets.Load<Platform::Sprite>(path) : nullptr);
    image.SetPreserveAspect(true);
}

}  // namespace Crashyard::UI
