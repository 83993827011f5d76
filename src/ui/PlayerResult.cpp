/*
 * Fills one result row with a contestant's name, colour and score; each widget is optional, and an
 * unset one is skipped.
 */
#include "ui/PlayerResult.h"

#include "platform/SceneObject.h"

namespace Crashyard::UI {

void PlayerResult::SetPlayerInfo(const std::string& name, Platform::ColorRgba playerColor,
                                 int score) {
    if (playerAvatar) {
        playerAvatar->SetColor(playerColor);
    }
    if (playerName) {
        playerName->SetText(name);
    }
    if (playerScore) {
        playerScore->SetText(std::to_string(score));
    }
}

}  // namespace Crashyard::UI
