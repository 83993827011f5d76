/*
 * Fills the versus screen from one GameplayData: first each contestant's portrait, name and
 * record, then the round. A challenge game ends there with a fixed title, while other games go on
 * to the tournament round, which swaps the versus text for the trophy in the final. Widgets that
 * are not set are skipped.
 */
#include "ui/VersusPanel.h"

#include "platform/SceneObject.h"

#include <string>

#include "match/CharacterType.h"
#include "platform/Engine.h"
#include "platform/Texture.h"
#include "ui/VersusController.h"

namespace Crashyard::UI {

namespace {
void SetVersusText(const Platform::Ref<Platform::UiText>& text, std::string value) {
    if (text) {
        text->SetText(std::move(value));
    }
}

template <class Widget>
void ShowVersusWidget(const Platform::Ref<Widget>& widget, bool shown) {
    if (widget) {
        widget->Object().SetActive(shown);
    }
}
}  // namespace

void VersusPanel::Initialize(VersusController& controller) {
    Controller = controller;
}

void VersusPanel::LoadVersusPanel(const Crashyard::GameplayData& gameplayData) {
    // Each contestant is optional, and so is each image, hence the checks before either is
    // dereferenced.
    if (gameplayData.PlayerData) {
        if (playerImage) {
            ShowPortrait(*playerImage, *gameplayData.PlayerData);
        }
        SetVersusText(playerName, gameplayData.PlayerData->Name);
        SetVersusText(playerWinLoseText, gameplayData.PlayerData->GetWinLoseText());
    }
    if (gameplayData.BotData) {
        if (botImage) {
            ShowPortrait(*botImage, *gameplayData.BotData);
        }
        SetVersusText(botName, gameplayData.BotData->Name);
        SetVersusText(botWinLoseText, gameplayData.BotData->GetWinLoseText());
    }
    if (gameplayData.IsChallengeGame()) {
        SetVersusText(roundText, "Challenge Round");
        // The bot's record was written just above, so it has to be hidden after that and not
        // instead of it.
        ShowVersusWidget(botWinLoseText, false);
        ShowVersusWidget(playersRemainingText, false);
        return;
    }
    ShowTournamentRound(gameplayData);
}

void VersusPanel::ShowTournamentRound(const Crashyard::GameplayData& gameplayData) {
    SetVersusText(roundText, gameplayData.GetRoundText());
    // Undoes the hiding done for a challenge game, in case the same panel showed one before.
    ShowVersusWidget(botWinLoseText, true);
    SetVersusText(playersRemainingText,
                  std::to_string(gameplayData.PlayerRemaining()) + " Players Left");
    const bool final = gameplayData.IsFinalRound();
    ShowVersusWidget(playersRemainingText, !final);
    ShowVersusWidget(FinalTrophyImage, final);
    ShowVersusWidget(VersusText, !final);
}

void VersusPanel::ShowPortrait(Platform::UiImage& image,
                               const Crashyard::CharacterData& contestant) {
    const std::string path = "Textures/" + Data::ToString(contestant.Type);
    Platform::AssetRegistry& assets = GetEngine().Assets();
    // A character type with no texture gets a null sprite, so the last contestant's portrait does
    // not linger and no missing asset is loaded.
    image.SetSprite(assets.Contains(path) ? assets.Load<Platform::Sprite>(path) : nullptr);
    image.SetPreserveAspect(true);
}

}  // namespace Crashyard::UI
