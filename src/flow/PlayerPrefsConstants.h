/*
 * Names the entries of the older key-value store and ties each owned-item key to an item id. The
 * key constants feed two constant tables, one for skins and one for bats. A reader walks a table,
 * fetches each key with the row's default and, on a 1, adds the row's id to the owned list. The
 * remaining keys stand for single values outside the tables. Each string must stay exactly as it
 * was stored: a changed one would find nothing, and that part of the player's state would be lost.
 */
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace Crashyard::Data {

// The keys under which an older version of the game kept the player's state in the platform's
// key-value store. They are read once, to carry that player over into "playerdata.json".
struct PlayerPrefsConstants {
    // Skins: the stored integer 1 means owned.
    static constexpr std::string_view BLUE_SKIN_PREFS_KEY = "20";
    static constexpr std::string_view GREEN_SKIN_PREFS_KEY = "21";
    static constexpr std::string_view YELLOW_SKIN_PREFS_KEY = "22";
    static constexpr std::string_view PURPLE_SKIN_PREFS_KEY = "23";
    static constexpr std::string_view RED_SKIN_PREFS_KEY = "24";
    static constexpr std::string_view BLACK_SKIN_PREFS_KEY = "25";
    // The number in a key is not the item's id: key "0" gives skin 7, while key "20" gives skin 1.
    // LegacySkinKeys holds the pairing.
    static constexpr std::string_view NINJA_SKIN_PREFS_KEY = "0";
    static constexpr std::string_view BASKETBALLPLAYER_SKIN_PREFS_KEY = "1";
    static constexpr std::string_view JOKER_SKIN_PREFS_KEY = "2";
    static constexpr std::string_view REDSTRIPES_SKIN_PREFS_KEY = "3";
    static constexpr std::string_view SKELETON_SKIN_PREFS_KEY = "4";
    static constexpr std::string_view NARUTO_SKIN_PREFS_KEY = "5";
    static constexpr std::string_view ASTRONAUT_SKIN_PREFS_KEY = "AstronautSkinKey";
    // The string may differ from the constant's name, as here and for MATHILDA below. Only the
    // string reaches the store, so the two must not be made to match.
    static constexpr std::string_view BUNNY_SKIN_PREFS_KEY = "RabbitSkinKey";
    static constexpr std::string_view MATRIX_SKIN_PREFS_KEY = "MatrixSkinKey";
    static constexpr std::string_view RICK_SKIN_PREFS_KEY = "RickSkinKey";
    static constexpr std::string_view AFROGIRL_SKIN_PREFS_KEY = "AfroGirlSkinKey";
    static constexpr std::string_view MATHILDA_SKIN_PREFS_KEY = "GirlMatildaSkinKey";

    // Bats: the stored integer 1 means owned.
    static constexpr std::string_view BROWNBAT_SKIN_PREFS_KEY = "6";
    // Bats share the store with the skins, so their numbers take up where the skins' "0" to "5"
    // end: "6" to "11", clear of "20" to "25" as well.
    static constexpr std::string_view PURPLEBAT_SKIN_PREFS_KEY = "7";
    static constexpr std::string_view BLUEBAT_SKIN_PREFS_KEY = "8";
    static constexpr std::string_view REDBAT_SKIN_PREFS_KEY = "9";
    static constexpr std::string_view WHITEBAT_SKIN_PREFS_KEY = "10";
    static constexpr std::string_view FLAMINGBAT_SKIN_PREFS_KEY = "11";
    static constexpr std::string_view GOLDENBAT_SKIN_PREFS_KEY = "GoldenBatKey";
    static constexpr std::string_view FIREBAT_SKIN_PREFS_KEY = "FireBatKey";
    static constexpr std::string_view RICKBAT_SKIN_PREFS_KEY = "RickBatKey";
    static constexpr std::string_view RAINBOWBAT_SKIN_PREFS_KEY = "RainbowBatKey";
    static constexpr std::string_view USABAT_SKIN_PREFS_KEY = "USABatKey";
    static constexpr std::string_view SWEETBAT_SKIN_PREFS_KEY = "SweetBatKey";

    static constexpr std::string_view USERNAME_PREFS_KEY = "username";       // string
    // One below the ids in the tables: a stored 0 is skin 1 and a stored 17 is skin 18. The bat
    // key below works the same way, with 11 for bat 12.
    static constexpr std::string_view CHARACTER_PREFS_KEY = "characterkey";  // zero-based skin
    static constexpr std::string_view BAT_PREFS_KEY = "bat";                 // zero-based bat
    // The record's CurrentCoin is a 32-bit integer, so the balance changes type when it is carried
    // over.
    static constexpr std::string_view COIN_PREFS_KEY = "Coins";              // float
    static constexpr std::string_view SOUND_PREFS_KEY = "sound";             // 1 = on
    static constexpr std::string_view VIBRATE_PREFS_KEY = "vibrate";         // 1 = on
    static constexpr std::string_view HIGHSCORE_PREFS_KEY = "HighScore";
    static constexpr std::string_view WIN_COUNT_PREFS_KEY = "win";
    static constexpr std::string_view TIE_COUNT_PREFS_KEY = "tie";
    static constexpr std::string_view LOSE_COUNT_PREFS_KEY = "lose";
    static constexpr std::string_view PROGRESS_WIN_COUNT_PREFS_KEY = "ProgressWinCountKey";
    static constexpr std::string_view NEXT_PROGRESS_REWARD_PREFS_KEY = "NextProgressRewardKey";
};

// One owned-item key of the old store: read with `defaultValue`, a stored 1 gives the player
// the skin or bat `itemId`.
struct LegacyOwnedItemKey {
    std::string_view key;
    // Stands in when the store lacks the key. It is 1 only for item 1 of each table, so that skin
    // and bat are owned even with an empty store, as in a fresh PlayerData.
    std::int32_t defaultValue;
    std::int32_t itemId;
};

// In the order the old store is read, which is also the order of the owned lists it gives.
inline constexpr std::array<LegacyOwnedItemKey, 18> LegacySkinKeys = {{
    {PlayerPrefsConstants::BLUE_SKIN_PREFS_KEY, 1, 1},
    {PlayerPrefsConstants::GREEN_SKIN_PREFS_KEY, 0, 2},
    {PlayerPrefsConstants::YELLOW_SKIN_PREFS_KEY, 0, 3},
    {PlayerPrefsConstants::PURPLE_SKIN_PREFS_KEY, 0, 4},
    {PlayerPrefsConstants::RED_SKIN_PREFS_KEY, 0, 5},
    {PlayerPrefsConstants::BLACK_SKIN_PREFS_KEY, 0, 6},
    {PlayerPrefsConstants::NINJA_SKIN_PREFS_KEY, 0, 7},
    {PlayerPrefsConstants::BASKETBALLPLAYER_SKIN_PREFS_KEY, 0, 8},
    {PlayerPrefsConstants::JOKER_SKIN_PREFS_KEY, 0, 9},
    {PlayerPrefsConstants::REDSTRIPES_SKIN_PREFS_KEY, 0, 10},
    {PlayerPrefsConstants::SKELETON_SKIN_PREFS_KEY, 0, 11},
    {PlayerPrefsConstants::NARUTO_SKIN_PREFS_KEY, 0, 12},
    {PlayerPrefsConstants::ASTRONAUT_SKIN_PREFS_KEY, 0, 13},
    {PlayerPrefsConstants::BUNNY_SKIN_PREFS_KEY, 0, 14},
    {PlayerPrefsConstants::MATRIX_SKIN_PREFS_KEY, 0, 15},
    {PlayerPrefsConstants::RICK_SKIN_PREFS_KEY, 0, 16},
    {PlayerPrefsConstants::AFROGIRL_SKIN_PREFS_KEY, 0, 17},
    {PlayerPrefsConstants::MATHILDA_SKIN_PREFS_KEY, 0, 18},
}};

// Bat ids are counted apart from skin ids: 7 is the golden bat here and the ninja skin above. The
// array size must follow the number of rows: one row too many does not compile, but one too few
// leaves a last entry with an empty key and id 0.
inline constexpr std::array<LegacyOwnedItemKey, 12> LegacyBatKeys = {{
    {PlayerPrefsConstants::BROWNBAT_SKIN_PREFS_KEY, 1, 1},
    {PlayerPrefsConstants::PURPLEBAT_SKIN_PREFS_KEY, 0, 2},
    {PlayerPrefsConstants::BLUEBAT_SKIN_PREFS_KEY, 0, 3},
    {PlayerPrefsConstants::REDBAT_SKIN_PREFS_KEY, 0, 4},
    {PlayerPrefsConstants::WHITEBAT_SKIN_PREFS_KEY, 0, 5},
    {PlayerPrefsConstants::FLAMINGBAT_SKIN_PREFS_KEY, 0, 6},
    {PlayerPrefsConstants::GOLDENBAT_SKIN_PREFS_KEY, 0, 7},
    {PlayerPrefsConstants::FIREBAT_SKIN_PREFS_KEY, 0, 8},
    {PlayerPrefsConstants::RICKBAT_SKIN_PREFS_KEY, 0, 9},
    {PlayerPrefsConstants::RAINBOWBAT_SKIN_PREFS_KEY, 0, 10},
    {PlayerPrefsConstants::USABAT_SKIN_PREFS_KEY, 0, 11},
    {PlayerPrefsConstants::SWEETBAT_SKIN_PREFS_KEY, 0, 12},
}};

}  // namespace Crashyard::Data
