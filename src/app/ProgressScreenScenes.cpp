/*
 * Registers two screenshot scenes that differ only in where the player stands on the track. Each
 * callback first writes the track position into the live player record and then ends a match with
 * a made-up win of 2750 to 1200. The order matters: the record has to be in place before
 * MatchFinished runs, so that the result is worked out from the fixed position and not from the
 * stored one.
 */
#include "app/ProgressScreenScenes.h"

#include <memory>

#include "app/LobbyScreenScenes.h"
#include "flow/DataUtility.h"
#include "flow/GameController.h"
#include "flow/MenuCharacter.h"
#include "match/CharacterData.h"
#include "match/MatchData.h"
#include "ui/UIController.h"

namespace Crashyard {

namespace {

std::shared_ptr<MatchData> WonFirstRound() {
    auto matchData = std::make_shared<MatchData>();
    matchData->Round = 1;
    // Without a DataUtility the winner is called "Player" and has skin 1. With one, the name and
    // colour follow the stored record, so these parts of the picture can differ between players.
    const Platform::Ref<DataUtility> data = DataUtility::Instance();
    const auto playerType =
        static_cast<Data::CharacterType>(data ? data->PlayerData.SelectedSkin : 1);
    matchData->PlayerName = data ? data->PlayerData.Name : "Player";
    matchData->PlayerColor = CharacterData::GetColorFromCharacterType(playerType);
    matchData->PlayerScore = 2750;
    matchData->BotName = "Rival";
    matchData->BotColor = CharacterData::GetColorFromCharacterType(Data::CharacterType::Red);
    matchData->BotScore = 1200;
    return matchData;
}

// Whatever the stored record holds, the scene shows the same step of the track.
void StandOnTrack(int nextProgressReward, int progressWinCount) {
    // This changes the record in memory and calls no save here. Without an instance it does
    // nothing.
    if (const Platform::Ref<DataUtility> data = DataUtility::Instance()) {
        data->PlayerData.NextProgressReward = nextProgressReward;
        data->PlayerData.ProgressWinCount = progressWinCount;
    }
}

// The game as it stands at the end of a won round: the menu's character gone, the result shown.
void FinishWonRound(GameController& game) {
    if (MenuCharacter* menuCharacter = game.MenuCharacter.Get()) {
        menuCharacter->RemoveCharacters();
    }
    if (UI::UIController* ui = game.GetUIController()) {
        ui->ShowInGameUI();
    }
    game.MatchFinished(WonFirstRound());
}

}  // namespace

void RegisterProgressScreenScenes(Platform::SceneManager& scenes) {
    RegisterLobbyScreenScene(scenes, "progress-reward", [](GameController& game) {
        StandOnTrack(0, 0);
        FinishWonRound(game);
    });
    RegisterLobbyScreenScene(scenes, "progress-result", [](GameController& game) {
        StandOnTrack(1, 1);
        FinishWonRound(game);
    });
}

}  // namespace Crashyard
