/*
 * Builds the diagnostic text of a player's record, leaving out the high score, the round, the win
 * counts and the timing tick.
 */
#include "flow/PlayerData.h"

namespace Crashyard {

namespace {

const char* BoolWord(bool value) {
    return value ? "True" : "False";
}

// The ids 1 and 7 give "*1" and "*7", each on its own line; an empty list adds nothing.
void AppendOwnedList(std::string& text, const std::vector<std::int32_t>& ids) {
    for (const std::int32_t id : ids) {
        text += '*';
        text += std::to_string(id);
        text += '\n';
    }
}

}  // namespace

std::string PlayerData::ToString() const {
    std::string text = "Name: " + Name + "\nSelected Skin: " + std::to_string(SelectedSkin) +
                       "\nUnlocked Skins:\n";
    AppendOwnedList(text, UnlockedSkins);
    text += "Selected Bat: " + std::to_string(SelectedBat) + "\nUnlocked Bats:\n";
    AppendOwnedList(text, UnlockedBats);
    text += "Current Coin: " + std::to_string(CurrentCoin) + "\nMusic On: " + BoolWord(IsAudioOn) +
            "\nVibration On: " + BoolWord(IsVibrationOn);
    return text;
}

}  // namespace Crashyard
