/*
 * Checks CharacterData on its own, without an engine or a scene: the colour that belongs to a
 * skin, the character built from a saved record, bots drawn at random and the fixed challenge
 * opponent. The tests share nothing but the global random seed, which the test that draws bots
 * sets for itself.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>

#include "flow/PlayerData.h"
#include "match/CharacterData.h"
#include "platform/Log.h"
#include "platform/Random.h"

using Crashyard::CharacterData;
using Crashyard::Data::CharacterType;
using Platform::ColorRgba;

TEST(CharacterData, EachSkinHasItsColour) {
    const std::vector<std::pair<CharacterType, ColorRgba>> colours = {
        {CharacterType::Blue, {0, 0, 1, 1}},
        {CharacterType::Yellow, {1, 0.92156863f, 0.015686275f, 1}},
        {CharacterType::Ninja, {0, 0, 0, 1}},
        {CharacterType::BasketballPlayer, {1, 0.8431f, 0, 1}},
        {CharacterType::Naruto, {0, 0.6705f, 0.9803f, 1}},
        {CharacterType::Bunny, {0.996f, 0.8549f, 0.9529f, 1}},
        {CharacterType::Mathilda, {0.9882f, 0.2666f, 0.7686f, 1}},
    };
    for (const auto& [type, colour] : colours) {
        EXPECT_EQ(CharacterData::GetColorFromCharacterType(type), colour) << static_cast<int>(type);
    }
}

TEST(CharacterData, ASkinOutsideTheCatalogueLogsAndTakesTheFirstSkinsColour) {
    // The first skin is 1 and the last is 18, so 0 and 19 lie just outside either end, and 255 is
    // the largest value of a byte.
    for (int value : {0, 19, 255}) {
        // The capture lives for one pass, so each value has to log exactly one error by itself.
        Platform::LogCapture log;
        EXPECT_EQ(CharacterData::GetColorFromCharacterType(static_cast<CharacterType>(value)),
                  (ColorRgba{0, 0, 1, 1}));
        EXPECT_EQ(log.Errors().size(), 1u) << value;
    }
}

TEST(CharacterData, ThePlayerComesFromTheRecord) {
    Crashyard::PlayerData record;
    record.Name = "Ada";
    record.SelectedSkin = 12;
    record.TotalWins = 5;
    record.TotalDraws = 0;
    record.TotalLosses = 2;
    const CharacterData player(record);
    EXPECT_EQ(player.Name, "Ada");
    EXPECT_EQ(player.Type, CharacterType::Naruto);
    EXPECT_EQ(player.PlayerColor, (ColorRgba{0, 0.6705f, 0.9803f, 1}));
    // The order is wins, draws, losses: 5, 0 and 2 give "5-0-2".
    EXPECT_EQ(player.GetWinLoseText(), "5-0-2");

    // A migrated record keeps what it holds; the skin is its low byte.
    record.SelectedSkin = 256 + 3;
    // 259 is 0x103, so its low byte is 3, which is Yellow's number.
    EXPECT_EQ(CharacterData(record).Type, CharacterType::Yellow);
}

TEST(CharacterData, RandomBotsNeverWearThePlayersSkinAndTakeEveryOtherAlike) {
    // With a fixed seed the counts below come out alike on every run.
    Platform::Random::SetGlobalSeed(11);
    std::map<CharacterType, int> skins;
    // One of the 18 skins is the player's, which leaves 17 to draw from, and 200 bots are expected
    // for each of them.
    constexpr int bots = 17 * 200;
    for (int i = 0; i < bots; ++i) {
        const CharacterData bot = CharacterData::GetRandomBotData(CharacterType::Ninja);
        ++skins[bot.Type];
        EXPECT_GE(bot.WinCount, 0);
        EXPECT_LT(bot.WinCount, 100);
        EXPECT_GE(bot.DrawCount, 0);
        EXPECT_LT(bot.DrawCount, 50);
        EXPECT_GE(bot.LoseCount, 0);
        EXPECT_LT(bot.LoseCount, 50);
        EXPECT_EQ(bot.PlayerColor, CharacterData::GetColorFromCharacterType(bot.Type));
        // The lists are indexed by the skin's own number, so a bot must be named from the list of
        // the skin it wears.
        const auto& names = CharacterData::BotNames()[static_cast<std::size_t>(bot.Type)];
        EXPECT_NE(std::find(names.begin(), names.end(), bot.Name), names.end()) << bot.Name;
    }
    EXPECT_EQ(skins.count(CharacterType::Ninja), 0u);
    EXPECT_EQ(skins.size(), 17u);
    for (const auto& [type, count] : skins) {
        // One standard deviation is about 14 here, so chance stays well within 60, while a skin
        // drawn twice as often would land near 400.
        EXPECT_NEAR(count, 200, 60) << static_cast<int>(type);
    }
}

TEST(CharacterData, EverySkinHasThreeNamesOfItsOwnButOneSharedPair) {
    const auto& lists = CharacterData::BotNames();
    ASSERT_EQ(lists.size(), 19u);
    // Slot 0 belongs to no skin; it is there so that a skin's number can serve as the index
    // without subtracting 1.
    EXPECT_EQ(lists[0], (std::vector<std::string>{"Bot"}));
    std::map<std::string, std::vector<int>> owners;
    for (int skin = 1; skin <= 18; ++skin) {
        const auto& names = lists[static_cast<std::size_t>(skin)];
        EXPECT_EQ(names.size(), 3u) << skin;
        EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size()) << skin;
        for (const std::string& name : names) {
            owners[name].push_back(skin);
        }
    }
    // 18 skins with three names each make 54 entries, and one name held by two skins leaves 53
    // different ones.
    EXPECT_EQ(owners.size(), 53u);
    for (const auto& [name, skins] : owners) {
        if (skins.size() > 1) {
            // Skins were visited in rising order, so the owners of the shared name are listed as
            // 10, then 17.
            EXPECT_EQ(skins, (std::vector<int>{10, 17})) << name;
        }
    }
}

TEST(CharacterData, TheChallengeOpponentIsFixed) {
    const CharacterData goat = CharacterData::GetChallengeBotData();
    EXPECT_EQ(goat.Name, "GOAT");
    EXPECT_EQ(goat.Type, CharacterType::Black);
    EXPECT_EQ(goat.PlayerColor, (ColorRgba{0, 0, 0, 1}));
    EXPECT_EQ(goat.GetWinLoseText(), "0-0-0");
}
