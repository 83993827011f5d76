/*
 * Launches the game on a saved record with a long name and large numbers, then checks that the
 * labels showing them hold the exact text and stay inside their boxes. The fixture plants the
 * record and gives both canvases the real font metrics, and its helpers build match data from the
 * same name and number. One test then walks a single launched game from the menu to the shop, the
 * leaderboard, the versus screen, the HUD and the two result screens. The result screens come
 * last: the earlier coin checks expect the planted balance, the later ones read the live record.
 */
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "match/CharacterData.h"
#include "match/GameplayData.h"
#include "match/MatchData.h"
#include "platform/gl/FontRasterizer.h"
#include "platform/gl/FontRasterizerMetrics.h"
#include "platform/sdk/ServiceHost.h"
#include "ui/HUDController.h"
#include "ui/MainMenuFixture.h"

namespace {

using Crashyard::Testing::MainMenuFixture;

// Counts copies of the text, not bytes: a four-byte emoji repeated 16 times gives 64 bytes but 16
// code points. With zero or fewer times the result is empty.
std::string Repeated(const std::string& text, int times) {
    std::string repeated;
    for (int i = 0; i < times; ++i) {
        repeated += text;
    }
    return repeated;
}

// The longest names the name field takes, each with a large balance.
struct LongPlayer {
    // Also becomes the test's name, so it must be unique and hold only letters, digits or
    // underscores.
    std::string what;
    std::string name;
    // One number stands in for the coins, the high score, the win, draw and loss counts and the
    // match scores.
    int balance;
};

// GoogleTest finds this by the argument's type, so it has to stay in the same namespace as
// LongPlayer.
void PrintTo(const LongPlayer& player, std::ostream* out) {
    *out << player.what;
}

// A label that shows player data, and the text it must hold.
struct PlayerLabel {
    // Relative to the root handed to ExpectFits, which is the game's UI or the service overlays.
    std::string path;
    std::string text;
};

// Every screen that shows the player's name, balance, scores or counts, with the player's file
// holding long values, measured with the font the window draws with.
class PlayerDataFits : public MainMenuFixture, public ::testing::WithParamInterface<LongPlayer> {
protected:
    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, so nothing is measured
        // without a valid font.
        ASSERT_TRUE(fonts.Valid());
        const LongPlayer& player = GetParam();
        const std::string number = std::to_string(player.balance);
        // The name goes into the JSON unescaped, so a new test value must not hold a quote, a
        // backslash or a control character.
        Launch(R"({"Name": ")" + player.name +
               R"(", "SelectedSkin": 1, "UnlockedSkins": [1], "SelectedBat": 1, )"
               R"("UnlockedBats": [1], "CurrentCoin": )" +
               number + R"(, "IsAudioOn": true, "IsVibrationOn": true, "HighScore": )" + number +
               R"(, "CurrentRound": 0, "TotalWins": )" + number + R"(, "TotalDraws": )" + number +
               R"(, "TotalLosses": )" + number +
               R"(, "ProgressWinCount": 0, "NextProgressReward": 0})");
        Ui().Object().GetBehaviour<Platform::UiCanvas>()->SetFontMetrics(metrics);
        // The overlays have a canvas of their own, so setting the metrics on the game's UI alone
        // would leave the leaderboard measured differently.
        Overlays().GetBehaviour<Platform::UiCanvas>()->SetFontMetrics(metrics);
    }

    // Needs a launched game: the current host and its overlay object are used without a check.
    static Platform::SceneObject& Overlays() {
        return *Platform::Sdk::ServiceHost::Current()->Object().Find("ServiceOverlays");
    }

    // The label's measured lines lie inside its box, at no less than its smallest size.
    static void ExpectFits(const Platform::SceneObject& root, const PlayerLabel& shown) {
        const Platform::SceneObject* object = root.Find(shown.path);
        // The ASSERT checks return from this helper only, so the labels after a missing one are
        // still checked.
        ASSERT_NE(object, nullptr) << shown.path;
        ASSERT_TRUE(object->ActiveInHierarchy()) << shown.path << " is not shown";
        const auto* label = object->GetBehaviour<Platform::UiText>();
        ASSERT_NE(label, nullptr) << shown.path;
        // Without this check, a label still showing a short default text would pass as fitting.
        EXPECT_EQ(label->Text(), shown.text) << shown.path;
        constexpr float Slack = 0.01f;
        const Platform::UiBox box = label->Rect()->LocalBox();
        const Platform::UiTextLayout layout = label->Layout();
        ASSERT_FALSE(layout.lines.empty()) << shown.path;
        // Keeps a label from fitting by becoming too small: one that shrinks may go down to its
        // minimum size, any other must keep its full size.
        EXPECT_GE(layout.fontSize,
                  label->ShrinksToFit() ? label->MinimumFontSize() : label->FontSize())
            << shown.path;
        // Two lines of height 20, for example, need a box at least 39.99 high.
        EXPECT_LE(layout.lineHeight * static_cast<float>(layout.lines.size()), box.height + Slack)
            << shown.path << " is taller than its box";
        for (const Platform::UiTextLine& line : layout.lines) {
            // Both edges matter, since centred or right-aligned text that is too wide sticks out
            // on the left as well.
            EXPECT_GE(line.x, box.Left() - Slack) << shown.path << ": " << line.text;
            EXPECT_LE(line.x + line.width, box.Right() + Slack) << shown.path << ": " << line.text;
        }
    }

    void ExpectAllFit(const Platform::SceneObject& root, const std::vector<PlayerLabel>& labels) {
        for (const PlayerLabel& shown : labels) {
            ExpectFits(root, shown);
        }
    }

    std::shared_ptr<Crashyard::CharacterData> Contestant() const {
        auto contestant = std::make_shared<Crashyard::CharacterData>();
        contestant->Name = GetParam().name;
        contestant->Type = Crashyard::Data::CharacterType::Ninja;
        contestant->WinCount = GetParam().balance;
        contestant->DrawCount = GetParam().balance;
        contestant->LoseCount = GetParam().balance;
        return contestant;
    }

    std::shared_ptr<Crashyard::GameplayData> Game() const {
        auto game = std::make_shared<Crashyard::GameplayData>();
        game->Round = 6;
        game->PlayerData = Contestant();
        game->BotData = Contestant();  // a bot's name from the catalogue is shorter
        return game;
    }

    std::shared_ptr<Crashyard::MatchData> Played(bool bonus) const {
        auto played = std::make_shared<Crashyard::MatchData>();
        played->Round = bonus ? 3 : 4;
        played->IsBonusGame = bonus;
        played->PlayerName = GetParam().name;
        played->BotName = GetParam().name;
        played->PlayerScore = GetParam().balance;
        // One point behind the player, so the player wins; adding one instead would overflow at
        // INT_MAX.
        played->BotScore = GetParam().balance - 1;
        played->NormalBrokenWindowCount = 7;
        played->PerfectBrokenWindowCount = 4;
        return played;
    }

    std::string Name() const { return GetParam().name; }
    std::string Balance() const { return std::to_string(GetParam().balance); }
    // At INT_MAX this is 32 characters: three numbers of ten digits and two dashes. The three
    // counts are equal, so their order on the screen makes no difference here.
    std::string Record() const { return Balance() + "-" + Balance() + "-" + Balance(); }

    // Members are initialised in the order they are declared, so the font must stay above the
    // metrics built from it.
    Platform::Gl::FontRasterizer fonts;
    std::shared_ptr<Platform::Gl::FontRasterizerMetrics> metrics =
        std::make_shared<Platform::Gl::FontRasterizerMetrics>(fonts);
};

TEST_P(PlayerDataFits, OnEveryScreenTheLabelsStayInTheirBoxes) {
    const Platform::SceneObject& ui = Ui().Object();
    {
        SCOPED_TRACE("menu");
        ExpectAllFit(ui, {{"Lobby/MainMenu/NameField/Text", Name()},
                          {"Lobby/MainMenu/Coins/CoinText", Balance()}});
    }
    {
        SCOPED_TRACE("shop");
        ASSERT_TRUE(Tap("Lobby/MainMenu/ShopButton"));
        ExpectAllFit(ui, {{"Lobby/Shop/Coins/CoinText", Balance()}});
        // Leaves the shop again before the screens that follow are shown.
        ASSERT_TRUE(Tap("Lobby/Shop/BackButton"));
    }
    {
        SCOPED_TRACE("leaderboard stand-in");
        Platform::Sdk::ServiceHost::Current()->Leaderboard().Open(
            "Total Wins", {{1, Name(), GetParam().balance}});
        Frames(1);
        // The expected row is built from the entry given to Open, with rank 1 and the line break
        // that ends the row.
        ExpectAllFit(Overlays(),
                     {{"Leaderboard/Card/Rows", "1.  " + Name() + "   " + Balance() + "\n"}});
        Platform::Sdk::ServiceHost::Current()->Leaderboard().PressClose();
    }
    {
        SCOPED_TRACE("versus");
        Ui().ShowVersusScreen(Game());
        Frames(1);
        ExpectAllFit(ui, {{"InGame/Versus/PlayerCard/playerName", Name()},
                          {"InGame/Versus/PlayerCard/playerWinLoseText", Record()},
                          {"InGame/Versus/BotCard/botName", Name()},
                          {"InGame/Versus/BotCard/botWinLoseText", Record()}});
    }
    {
        SCOPED_TRACE("HUD");
        Ui().ShowHudScreen(Game());
        auto* hud = ui.Find("InGame")->GetBehaviour<Crashyard::UI::HUDController>();
        // Game() sets no scores, so they are handed to the HUD's controller directly.
        hud->PlayerScoreChanged(GetParam().balance);
        hud->BotScoreChanged(GetParam().balance);
        Frames(1);
        ExpectAllFit(ui, {{"InGame/HUD/TopBar/PlayerNameHolder/PlayerName", Name()},
                          {"InGame/HUD/TopBar/BotNameHolder/BotName", Name()},
                          {"InGame/HUD/TopBar/PlayerScore", Balance()},
                          {"InGame/HUD/TopBar/BotScore", Balance()}});
    }
    {
        SCOPED_TRACE("match result, after the count-up");
        const auto played = Played(false);
        Ui().ShowResultScreen(played);
        // The texts are compared exactly, so the count-up has to be over before they are read.
        RunFor(4.0);
        // Read from the record after the run, so the check follows any coins the screen has paid,
        // with no sum here that could overflow at INT_MAX.
        const std::string balanceNow =
            std::to_string(Crashyard::DataUtility::Instance()->PlayerData.CurrentCoin);
        // The saved high score and the player's score are the same number, so HighScoreText must
        // show it whether or not the match updates the record. The gained coins come from the
        // match data itself, so no payout rule is repeated here.
        ExpectAllFit(ui, {{"InGame/MatchResult/FirstPlayerResult/PlayerName", Name()},
                          {"InGame/MatchResult/FirstPlayerResult/PlayerScore", Balance()},
                          {"InGame/MatchResult/SecondPlayerResult/PlayerName", Name()},
                          {"InGame/MatchResult/HighScoreText", Balance()},
                          {"InGame/MatchResult/CoinText", balanceNow},
                          {"InGame/MatchResult/AnimatedCoinText",
                           "+" + std::to_string(played->GainedCoin())}});
    }
    {
        SCOPED_TRACE("bonus game result, after the count-up");
        const auto played = Played(true);
        Ui().ShowBonusResultScreen(played);
        RunFor(4.0);
        // Read anew, because the balance taken for the match result may be out of date by now.
        const std::string balanceNow =
            std::to_string(Crashyard::DataUtility::Instance()->PlayerData.CurrentCoin);
        ExpectAllFit(ui, {{"InGame/BonusRoundResult/TopCoinText", balanceNow},
                          {"InGame/BonusRoundResult/AnimatedCoinText",
                           "+" + std::to_string(played->GainedCoin())}});
    }
}

// The name field takes sixteen code points; the balances are six and seven digits and the
// largest the record holds.
INSTANTIATE_TEST_SUITE_P(
    LongNamesAndLargeBalances, PlayerDataFits,
    ::testing::Values(LongPlayer{"WideLetters", Repeated("W", 16), 999999},
                      LongPlayer{"Emoji", Repeated("\xF0\x9F\x98\x80", 16), 9999999},
                      LongPlayer{"RightToLeft", Repeated("\xD8\xB4", 16), INT_MAX},
                      LongPlayer{"WideLettersLargestBalance", Repeated("W", 16), INT_MAX}),
    [](const auto& info) { return info.param.what; });

}  // namespace
