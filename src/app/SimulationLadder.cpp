/*
 * Steps through a ladder by turns: NextGame hands out a game and moves the round on, and
 * GameFinished turns the result into the state the next call starts from, judging a win by the
 * game handed out last.
 */
#include "app/SimulationLadder.h"

#include "flow/GameController.h"
#include "match/BotChallengeData.h"
#include "match/CharacterData.h"
#include "match/GameplayData.h"
#include "match/MatchData.h"

namespace Crashyard {

std::shared_ptr<const GameplayData> SimulationLadder::NextGame(
    const std::shared_ptr<CharacterData>& player) {
    auto game = std::make_shared<GameplayData>();
    game->PlayerData = player;
    if (bonusGameDue) {
        // A bonus game keeps the round it follows.
        game->Round = currentRound;
        game->IsBonusGame = true;
    } else {
        ++currentRound;
        game->BotData =
            std::make_shared<CharacterData>(CharacterData::GetRandomBotData(player->Type));
        game->BotChallengeData = std::make_shared<BotChallengeData>(currentRound);
        game->Round = currentRound;
    }
    bonusGameDue = false;
    latestGame = game;
    return game;
}

void SimulationLadder::GameFinished(const MatchData& result) {
    if (result.IsBonusGame) {
        // The round stays as it is, so the bonus game after round 3 leads to round 4.
        return;
    }
    if (result.DidPlayerWin()) {
        bonusGameDue = latestGame && latestGame->DoesRoundHaveBonusGameAfter();
    } else {
        currentRound = 0;
    }
    // Checked after a win too, so a won last round also restarts the ladder.
    if (result.Round == GameController::LastLadderRound) {
        currentRound = 0;
    }
}

}  // namespace Crashyard
