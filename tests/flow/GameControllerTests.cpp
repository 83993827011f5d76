/*
 * Checks the game's flow around a match: what a result pays, counts, saves and shows, and which
 * game comes next. Launch has to come first in a test, since it fills engine_ and game_, which the
 * other helpers dereference. A game then goes through StartGame, some running time and
 * MatchFinished, and its result screen is left by a declined offer or a reward. In these tests
 * CurrentRound is the round being played; a win keeps it, while a loss or leaving the match sets
 * it to 0. The save, the analytics and the rating prompts are read back from the fresh data
 * directory.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "common/FreshInstall.h"
#include "common/GameControllerScene.h"
#include "flow/DataUtility.h"
#include "flow/GameController.h"
#include "flow/PlayerDataJson.h"
#include "match/GameplayData.h"
#include "match/MatchData.h"
#include "platform/Engine.h"
#include "platform/HeadlessDriver.h"
#include "platform/Json.h"
#include "platform/Log.h"
#include "platform/Storage.h"
#include "platform/sdk/ServiceHost.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiEventSystem.h"
#include "platform/ui/UiText.h"
#include "ui/InGameController.h"
#include "ui/LoadingUI.h"
#include "ui/LobbyController.h"
#include "ui/UIController.h"

namespace Crashyard::Testing {
namespace {

using Data::RewardedVideoAwardType;

constexpr const char* CityName = "City/Test";

// The game controller with the real interface and services but no match on the field: each
// test plays the match's part by handing over the result a match would have raised.
class GameControllerTest : public ::testing::Test {
protected:
    // Launches to the main menu with this many coins.
    GameController& Launch(int coins = 0) {
        // The engine is made here and not in a SetUp, so that a test can first write a save file
        // or change the service settings and have the launch meet them.
        engine_ = std::make_unique<Platform::Engine>();
        Platform::Engine& engine = *engine_;
        LoadGameControllerScene(engine, CityName, game_);
        // The coins are added to whatever balance the game has loaded, and the two seconds after
        // that bring the game to the main menu.
        Data().ChangeCoin(coins);
        RunFor(2.0);
        return *game_;
    }

    DataUtility& Data() { return *DataUtility::Instance(); }
    GameController& Game() { return *game_; }
    UI::UIController& Ui() { return *Game().GetUIController(); }
    Platform::UiCanvas& Canvas() { return *Ui().Object().GetBehaviour<Platform::UiCanvas>(); }
    void RunFor(double seconds) { Platform::HeadlessDriver(*engine_).RunFor(seconds); }

    bool Tap(const char* path) {
        return Ui().Object().GetBehaviour<Platform::UiEventSystem>()->TapWidget(path);
    }
    bool Shown(const char* path) {
        // Looks at the whole chain of parents: a panel that is active under a hidden InGame or
        // Lobby is not shown. A path that finds nothing also gives false, so a mistyped one passes
        // as hidden.
        Platform::SceneObject* found = Canvas().Find(path);
        return found != nullptr && found->ActiveInHierarchy();
    }
    std::string Text(const char* path) {
        auto* label = Canvas().Find<Platform::UiText>(path);
        // The marker keeps a missing label apart from one whose text is empty.
        return label != nullptr ? label->Text() : "<none>";
    }

    // Ends the running ladder or challenge game with these scores, as the match would.
    void Finish(int playerScore, int botScore) {
        auto result = std::make_shared<MatchData>();
        // The setup of the running game supplies the round and the kind of game, so a game must
        // have been started before. Window counts are not filled in; a test of the bonus game's
        // pay builds its own result.
        const auto setup = Game().CurrentGameplayData();
        result->Round = setup->Round;
        result->IsBonusGame = setup->IsBonusGame;
        result->IsChallengeGame = setup->IsChallengeGame();
        result->PlayerScore = playerScore;
        result->BotScore = botScore;
        Game().MatchFinished(result);
    }

    void PlayRound(int playerScore, int botScore) {
        Game().StartGame(false);
        // Long enough to get past the versus panel, so that the result arrives while the match is
        // playing. The result screen is still up when this returns, and the caller leaves it with
        // OfferDeclined or a reward.
        RunFor(2.5);
        Finish(playerScore, botScore);
    }

    std::string ReadFile(const std::string& name) const {
        // A file that does not exist reads as an empty string, so a search in it finds nothing and
        // no exception is thrown.
        std::ifstream file(Platform::JoinPath(freshInstall_.Path(), name));
        return std::string(std::istreambuf_iterator<char>(file), {});
    }

    FreshInstall freshInstall_;
    std::unique_ptr<Platform::Engine> engine_;
    Platform::Ref<GameController> game_;
};

TEST_F(GameControllerTest, LaunchFadesThroughLoadingIntoTheMainMenuAndLoadsTheCity) {
    Launch();
    EXPECT_TRUE(Shown("Lobby/MainMenu"));
    EXPECT_FALSE(Shown("Loading"));
    EXPECT_FALSE(Shown("InGame"));
    EXPECT_EQ(Text("Lobby/MainMenu/RoundNameText"), "Round 1");
    EXPECT_EQ(Text("Lobby/MainMenu/StartButton/Label"), "Push to Start");
    // FreshInstall set this flag to false, so a true here comes from this launch.
    EXPECT_TRUE(UI::LoadingUI::IsMapLoaded);
    ASSERT_NE(Game().LoadedCityScene(), nullptr);
    EXPECT_EQ(Game().LoadedCityScene()->Name(), CityName);
}

TEST_F(GameControllerTest, StartButtonPlaysRoundOneAndAWinShowsNextMatch) {
    Launch();
    ASSERT_TRUE(Tap("Lobby/MainMenu/StartButton"));
    EXPECT_TRUE(Shown("InGame"));
    EXPECT_FALSE(Shown("Lobby"));
    ASSERT_NE(Game().CurrentGameplayData(), nullptr);
    // The ladder stood at 0, and starting the game makes it round 1.
    EXPECT_EQ(Game().CurrentGameplayData()->Round, 1);
    EXPECT_NE(Game().CurrentGameplayData()->BotData->Type,
              Game().CurrentGameplayData()->PlayerData->Type);
    RunFor(2.5);
    EXPECT_TRUE(Game().IsMatchPlaying());

    Finish(100, 50);
    EXPECT_EQ(Game().CurrentRound(), 1);
    EXPECT_EQ(Data().PlayerData.CurrentCoin, 25);
    EXPECT_EQ(Data().PlayerData.TotalWins, 1);
    // The lobby's labels are already set for the next game while the result is still up; Text
    // reads a label whether or not it is shown.
    EXPECT_EQ(Text("Lobby/MainMenu/RoundNameText"), "Round 2");
    EXPECT_EQ(Text("Lobby/MainMenu/StartButton/Label"), "Next Match");
    Game().OfferDeclined();
    EXPECT_TRUE(Shown("Lobby/MainMenu"));
}

TEST_F(GameControllerTest, CountsAtTheTopOfTheirRangeInTheSaveStayThereAsTheGamesGoOn) {
    constexpr std::int32_t Top = std::numeric_limits<std::int32_t>::max();
    PlayerData record;
    record.CurrentRound = Top;
    record.TotalWins = Top;
    record.TotalDraws = Top;
    record.TotalLosses = Top;
    record.ProgressWinCount = Top;
    // Written before the launch, so that the game loads these counts as its own save.
    std::ofstream(Platform::JoinPath(freshInstall_.Path(), "playerdata.json"))
        << SerializePlayerData(record);
    Launch();
    EXPECT_EQ(Text("Lobby/MainMenu/RoundNameText"), "Round 2147483647");

    PlayRound(10, 0);
    // The round after the highest one would not fit in 32 bits, so the same number is played
    // again, and winning it leaves the ladder there too.
    EXPECT_EQ(Game().CurrentGameplayData()->Round, Top);
    EXPECT_EQ(Game().CurrentRound(), Top);
    EXPECT_EQ(Data().PlayerData.TotalWins, Top);
    // The progress track counts the win: a count past the step pays the step's character.
    EXPECT_EQ(Data().PlayerData.NextProgressReward, 1);
    EXPECT_EQ(Data().PlayerData.ProgressWinCount, 0);
    Game().OfferDeclined();
    EXPECT_EQ(Text("Lobby/MainMenu/RoundNameText"), "Round 2147483647");

    PlayRound(0, 10);
    // The last round is the one before the lost round, as in the table below where losing round 4
    // leaves 3. The loss also takes the ladder back, so the draw that follows is played low on it.
    EXPECT_EQ(Game().LastRound(), Top - 1);
    EXPECT_EQ(Data().PlayerData.TotalLosses, Top);
    Game().OfferDeclined();
    PlayRound(5, 5);
    EXPECT_EQ(Data().PlayerData.TotalDraws, Top);
    // The file's text is searched for the exact digits, so a counter that had wrapped to a
    // negative number, or gone back to 0, would not be found.
    const std::string saved = ReadFile("playerdata.json");
    for (const char* counter : {"TotalWins", "TotalDraws", "TotalLosses"}) {
        EXPECT_NE(saved.find("\"" + std::string(counter) + "\":2147483647"), std::string::npos)
            << counter << " in " << saved;
    }
}

// One way for a ladder game to end, and what it must leave behind. The last four numbers are what
// this one game adds, not totals: the wins played to reach the round are left out of them.
struct LadderEnd {
    const char* name;
    int round;  // the round played
    int playerScore;
    int botScore;
    int roundAfter;
    int lastRoundAfter;
    int wins, draws, losses, coins;
};

// The fixture already derives from Test, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class LadderEndTest : public GameControllerTest, public ::testing::WithParamInterface<LadderEnd> {};

TEST_P(LadderEndTest, CountsPaysAndMovesTheLadder) {
    const LadderEnd& c = GetParam();
    Launch();
    // Climbs to the wanted round by winning those before it: for round 4 it wins 1, 2 and 3.
    // Declining after round 3 opens a bonus game, which is not finished here; the next PlayRound
    // starts the ladder game in its place.
    for (int won = 1; won < c.round; ++won) {
        PlayRound(10, 0);
        Game().OfferDeclined();
    }
    // Taken after the climb, whose wins have paid and counted already. Draws and losses need no
    // such start value, because the climb has only wins and leaves both at 0.
    const int coinsBefore = Data().PlayerData.CurrentCoin;
    const int winsBefore = Data().PlayerData.TotalWins;
    PlayRound(c.playerScore, c.botScore);
    EXPECT_EQ(Game().CurrentRound(), c.roundAfter);
    EXPECT_EQ(Game().LastRound(), c.lastRoundAfter);
    EXPECT_EQ(Data().PlayerData.TotalWins - winsBefore, c.wins);
    EXPECT_EQ(Data().PlayerData.TotalDraws, c.draws);
    EXPECT_EQ(Data().PlayerData.TotalLosses, c.losses);
    EXPECT_EQ(Data().PlayerData.CurrentCoin - coinsBefore, c.coins);
}

// Round 9 ends the ladder: winning it pays 25 and counts like other wins, but the ladder returns
// to 0 instead of staying at 9. Losing it also gives 0, with 8 kept as the last round. The names
// become part of the test names, so they must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Ladder, LadderEndTest,
                         ::testing::Values(LadderEnd{"WonRound2", 2, 60, 10, 2, 0, 1, 0, 0, 25},
                                           LadderEnd{"LostRound4", 4, 10, 60, 0, 3, 0, 0, 1, 0},
                                           LadderEnd{"DrawRound1", 1, 25, 25, 0, 0, 0, 1, 0, 0},
                                           LadderEnd{"WonRound9", 9, 60, 10, 0, 0, 1, 0, 0, 25},
                                           LadderEnd{"LostRound9", 9, 10, 60, 0, 8, 0, 0, 1, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameControllerTest, WonRoundThreeLeadsToABonusGameOnDeclineOrClaim) {
    Launch();
    for (int round = 1; round <= 2; ++round) {
        PlayRound(10, 0);
        Game().OfferDeclined();
    }
    PlayRound(10, 0);
    const int coinsAfterWin = Data().PlayerData.CurrentCoin;
    Game().RewardReceived(RewardedVideoAwardType::ClaimExtra);
    // The reward comes on top of the 25 coins the win has paid. It also leaves the result, which
    // after round 3 leads straight into the bonus game.
    EXPECT_EQ(Data().PlayerData.CurrentCoin, coinsAfterWin + 50);
    ASSERT_TRUE(Game().CurrentGameplayData()->IsBonusGame);
    EXPECT_EQ(Game().CurrentGameplayData()->Round, 3);
    EXPECT_TRUE(Shown("InGame"));

    // The bonus game pays per window and leaves the ladder at 3: the next game is round 4.
    auto bonus = std::make_shared<MatchData>();
    // Built by hand because this game pays by broken windows and not by score: two normal ones and
    // one perfect one make 20 coins together.
    bonus->IsBonusGame = true;
    bonus->Round = 3;
    bonus->NormalBrokenWindowCount = 2;
    bonus->PerfectBrokenWindowCount = 1;
    const int coinsBeforeBonus = Data().PlayerData.CurrentCoin;
    Game().MatchFinished(bonus);
    EXPECT_EQ(Data().PlayerData.CurrentCoin, coinsBeforeBonus + 20);
    Game().BonusGameContinueButtonPressed();
    EXPECT_TRUE(Shown("Lobby/MainMenu"));
    Game().StartGame(false);
    EXPECT_EQ(Game().CurrentGameplayData()->Round, 4);
}

TEST_F(GameControllerTest, LostRoundThreeGoesBackToTheMenuWithoutABonusGame) {
    Launch();
    for (int round = 1; round <= 2; ++round) {
        PlayRound(10, 0);
        Game().OfferDeclined();
    }
    // The same round 3 as in the test above, but lost: the ladder falls to 0, so the menu offers
    // round 1 and no bonus game is set up.
    PlayRound(0, 10);
    Game().OfferDeclined();
    EXPECT_FALSE(Game().CurrentGameplayData()->IsBonusGame);
    EXPECT_TRUE(Shown("Lobby/MainMenu"));
    EXPECT_EQ(Text("Lobby/MainMenu/RoundNameText"), "Round 1");
}

TEST_F(GameControllerTest, RematchRewardReplaysTheLostRoundAgainstTheSameBot) {
    Launch();
    for (int round = 1; round <= 3; ++round) {
        PlayRound(10, 0);
        Game().OfferDeclined();
        // The decline after round 3 has put a bonus game in place of the menu; it has to be left
        // before round 4 can be played.
        if (Game().CurrentGameplayData()->IsBonusGame) {
            Game().BonusGameContinueButtonPressed();
        }
    }
    PlayRound(0, 10);
    const auto lost = Game().CurrentGameplayData();
    EXPECT_EQ(Game().CurrentRound(), 0);
    Game().RewardReceived(RewardedVideoAwardType::Rematch);
    // Compares pointers: the rematch plays the very setup that was lost, and with it the same
    // round and bot. The ladder, at 0 since the loss, is put back to 4.
    EXPECT_EQ(Game().CurrentGameplayData(), lost);
    EXPECT_EQ(Game().CurrentRound(), 4);
}

// The result screen is left once. An offer or its reward that comes after it has been left (a
// second finger, a video that paid late) pays nothing and moves nothing: the lobby never comes
// back over the next game, and that game reaches its own result.
TEST_F(GameControllerTest, TheResultIsLeftOnceAndWhatComesForItLaterMovesNothing) {
    Launch();
    PlayRound(10, 0);
    Game().OfferDeclined();
    ASSERT_TRUE(Shown("Lobby/MainMenu"));
    const int coins = Data().PlayerData.CurrentCoin;
    Game().StartGame(false);
    RunFor(2.5);
    ASSERT_TRUE(Shown("InGame/HUD"));

    // Opened only now, so that the log holds just what the three late calls write.
    Platform::LogCapture log;
    Game().OfferDeclined();
    Game().RewardReceived(RewardedVideoAwardType::ClaimExtra);
    Game().RewardReceived(RewardedVideoAwardType::Rematch);
    EXPECT_EQ(Data().PlayerData.CurrentCoin, coins);
    EXPECT_TRUE(Shown("InGame/HUD"));
    EXPECT_FALSE(Shown("Lobby"));
    EXPECT_EQ(Game().CurrentRound(), 2);
    EXPECT_TRUE(Game().IsMatchPlaying());
    EXPECT_TRUE(log.Errors().empty());
    EXPECT_TRUE(log.Contains(
        "The extra coins' reward came when no result is waiting for it; nothing changes"));

    Finish(10, 0);
    EXPECT_TRUE(Shown("InGame/MatchResult"));
}

// An interstitial that stands in for the video pays as it is asked to show; the rematch it paid
// for starts when the player has closed it, not behind it.
TEST_F(GameControllerTest, AGamePaidByAnAdStartsWhenTheAdHasClosed) {
    Platform::Sdk::ServiceSettings& settings = Platform::Sdk::ServiceSettings::Current();
    // These have to be set before the launch, so that the first loads fail already. With the first
    // network and this unit of the fallback out, the unit checked below is the one left to stand
    // in.
    settings.primaryAds.loads = Platform::Sdk::AdOutcome::FailToLoad;
    settings.fallbackAds.loadsByUnit["Casual_Crashyard_RW"] = Platform::Sdk::AdOutcome::FailToLoad;
    Launch();
    RunFor(2.0);  // the fallback network's interstitial is ready
    PlayRound(0, 10);
    Game().RematchClicked();
    RunFor(0.1);
    Platform::Sdk::AdOverlay& ad = Platform::Sdk::ServiceHost::Current()->Ads();
    ASSERT_TRUE(ad.Visible());
    EXPECT_EQ(ad.Presentation().unit, "Casual_Crashyard_Int");
    EXPECT_TRUE(Shown("InGame/MatchResult"));
    EXPECT_FALSE(Shown("InGame/Versus"));

    // Lets the ad run for its set length before the close button is pressed; the press must be
    // accepted for the rematch to go on.
    RunFor(settings.fallbackAds.videoSeconds);
    ASSERT_TRUE(ad.PressClose());
    RunFor(0.1);
    EXPECT_TRUE(Shown("InGame/Versus"));
    // The loss had set the ladder to 0, so the 1 shows that the rematch of round 1 has really
    // started.
    EXPECT_EQ(Game().CurrentRound(), 1);
}

TEST_F(GameControllerTest, WonChallengeUnlocksEverythingPaysAndKeepsTheRound) {
    Launch(60);
    PlayRound(10, 0);
    Game().OfferDeclined();
    Ui().StartChallengeGame();
    // The won round adds 25 to the 60 coins from the launch and the challenge costs 50, which
    // leaves 35. Winning the challenge brings that to 60.
    EXPECT_EQ(Data().PlayerData.CurrentCoin, 25 + 60 - 50);
    ASSERT_TRUE(Game().CurrentGameplayData()->IsChallengeGame());
    RunFor(2.5);
    Finish(10, 0);
    EXPECT_EQ(Data().PlayerData.UnlockedSkins.size(), 18u);
    EXPECT_EQ(Data().PlayerData.UnlockedBats.size(), 12u);
    EXPECT_EQ(Data().PlayerData.CurrentCoin, 25 + 60 - 50 + 25);
    // The challenge stands outside the ladder: the round stays at 1, and its win is not added to
    // the total, which holds only the win of round 1.
    EXPECT_EQ(Game().CurrentRound(), 1);
    EXPECT_EQ(Data().PlayerData.TotalWins, 1);
}

TEST_F(GameControllerTest, AWonChallengeReachesTheDiskInOneSaveWithEverythingItUnlocked) {
    Launch(50);
    Ui().StartChallengeGame();
    RunFor(2.5);
    // Captures from here on, so that saves made by the launch or by paying for the challenge are
    // not counted.
    Platform::LogCapture log;
    Finish(10, 0);
    const std::vector<std::string> lines = log.Infos();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Player data saved."), 1);
    const nlohmann::json saved = nlohmann::json::parse(ReadFile("playerdata.json"));
    EXPECT_EQ(saved["UnlockedSkins"].size(), 18u);
    EXPECT_EQ(saved["UnlockedBats"].size(), 12u);
    // The 50 coins went on the challenge, so these 25 are its prize, written in the same save as
    // the skins and bats.
    EXPECT_EQ(saved["CurrentCoin"], 25);
}

TEST_F(GameControllerTest, LeavingAPausedMatchPaysNothingAndResetsTheLadder) {
    Launch();
    PlayRound(10, 0);
    Game().OfferDeclined();
    Game().StartGame(false);
    RunFor(2.5);
    Ui().InGameController->PauseMatch();
    EXPECT_TRUE(Game().IsMatchPaused());
    EXPECT_TRUE(Shown("InGame/GamePause"));
    ASSERT_TRUE(Tap("InGame/GamePause/MainMenuButton"));
    EXPECT_FALSE(Game().IsMatchPaused());
    EXPECT_FALSE(Shown("InGame"));
    EXPECT_TRUE(Shown("Lobby/MainMenu"));
    // Leaving takes the ladder back as a loss would, but is not counted as one. The 25 coins are
    // those of the first win, and the start button drops its "Next Match" label.
    EXPECT_EQ(Game().CurrentRound(), 0);
    EXPECT_EQ(Data().PlayerData.CurrentCoin, 25);
    EXPECT_EQ(Data().PlayerData.TotalLosses, 0);
    EXPECT_EQ(Text("Lobby/MainMenu/StartButton/Label"), "Push to Start");
}

TEST_F(GameControllerTest, GoingToTheBackgroundPausesOnlyARunningMatch) {
    Launch();
    engine_->SetApplicationPaused(true);
    // With no match running, the trip to the background must leave no pause behind that would meet
    // the next game.
    engine_->SetApplicationPaused(false);
    EXPECT_FALSE(Game().IsMatchPaused());

    Game().StartGame(false);
    RunFor(2.5);
    engine_->SetApplicationPaused(true);
    EXPECT_TRUE(Game().IsMatchPaused());
    engine_->SetApplicationPaused(false);
    // Gives the game time to resume by itself, which it must not do: only the button ends the
    // pause.
    RunFor(0.5);
    EXPECT_TRUE(Shown("InGame/GamePause"));
    EXPECT_TRUE(Game().IsMatchPaused());
    ASSERT_TRUE(Tap("InGame/GamePause/ResumeButton"));
    EXPECT_FALSE(Shown("InGame/GamePause"));
    EXPECT_FALSE(Game().IsMatchPaused());
}

TEST_F(GameControllerTest, NewHighScoreIsOnDiskWhenTheResultShows) {
    Launch();
    PlayRound(275, 0);
    // Read with the result still on the screen and no more time run, so the save has to be written
    // while the result is taken in.
    EXPECT_NE(ReadFile("playerdata.json").find("\"HighScore\":275"), std::string::npos)
        << ReadFile("playerdata.json");
}

TEST_F(GameControllerTest, RewardOutsideTheTableLogsAndChangesNothing) {
    Launch();
    Platform::LogCapture log;
    // The enum has no entry for this value; the call must end in one error that names the
    // argument, with the balance still at 0.
    Game().RewardReceived(static_cast<RewardedVideoAwardType>(7));
    EXPECT_EQ(Data().PlayerData.CurrentCoin, 0);
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors()[0].find("rewardType"), std::string::npos);
    // A valid reward afterwards still pays. The daily one needs no result waiting for it, unlike
    // the extra coins and the rematch.
    Game().RewardReceived(RewardedVideoAwardType::DailyReward);
    EXPECT_EQ(Data().PlayerData.CurrentCoin, 50);
}

TEST_F(GameControllerTest, LobbyRouterReshowsItsPanelForAPanelItDoesNotOwn) {
    Launch();
    UI::LobbyController& lobby = *Ui().LobbyController;
    UI::IPanelController* before = lobby.ActivePanelController();
    // Versus belongs to the in-game router. The lobby keeps its active panel, yet the visit is
    // reported under the name that was asked for.
    lobby.OpenPanel(Data::PanelType::Versus);
    EXPECT_EQ(lobby.ActivePanelController(), before);
    EXPECT_TRUE(Shown("Lobby/MainMenu"));
    // Gives the event time to reach the file.
    RunFor(0.1);
    EXPECT_NE(ReadFile("analytics-events.jsonl").find("ScreenVisit:Versus"), std::string::npos);
}

TEST_F(GameControllerTest, InGameRouterOpensTheRewardPopupItOwnsAndReportsTheVisit) {
    Launch();
    Game().StartGame(false);
    // Opened right after the start, while the versus panel is still up, so there is a panel
    // beneath the popup to check.
    Ui().InGameController->OpenPopupPanel(Data::PopupPanelType::ProgressReward);
    EXPECT_TRUE(Shown("InGame/ProgressReward"));
    EXPECT_TRUE(Shown("InGame/Versus"));  // a popup closes nothing
    RunFor(0.1);
    EXPECT_NE(ReadFile("analytics-events.jsonl").find("ScreenVisit:ProgressReward"),
              std::string::npos);
}

}  // namespace
}  // namespace Crashyard::Testing

namespace Crashyard::Testing {
namespace {

TEST_F(GameControllerTest, BonusGameShowsItsStartPanelForOneAndAHalfSecondsThenTheHud) {
    Launch();
    for (int round = 1; round <= 3; ++round) {
        PlayRound(10, 0);
        if (round < 3) {
            Game().OfferDeclined();
        }
    }
    // The third win is declined outside the loop because this call starts the bonus game, and the
    // times below count from it.
    Game().OfferDeclined();
    ASSERT_TRUE(Game().CurrentGameplayData()->IsBonusGame);
    RunFor(0.1);
    EXPECT_TRUE(Shown("InGame/BonusGameStart"));
    EXPECT_FALSE(Shown("InGame/HUD"));
    EXPECT_FALSE(Shown("InGame/Versus"));
    // Together with the tenth of a second before, this makes 1.6 seconds, just past the panel's
    // one and a half.
    RunFor(1.5);
    EXPECT_TRUE(Shown("InGame/HUD"));
    EXPECT_FALSE(Shown("InGame/BonusGameStart"));
}

TEST_F(GameControllerTest, PausePopupLiesOverTheHudAndTheNextGameStartsOnTheVersusPanel) {
    Launch();
    Game().StartGame(false);
    RunFor(2.5);
    ASSERT_TRUE(Tap("InGame/HUD/PauseMatchButton"));
    EXPECT_TRUE(Shown("InGame/GamePause"));
    EXPECT_TRUE(Shown("InGame/HUD"));
    ASSERT_TRUE(Tap("InGame/GamePause/MainMenuButton"));
    // The match was left with its HUD and pause popup open; neither may show up again when the
    // next game starts.
    Game().StartGame(false);
    EXPECT_TRUE(Shown("InGame/Versus"));
    EXPECT_FALSE(Shown("InGame/HUD"));
    EXPECT_FALSE(Shown("InGame/GamePause"));
}

TEST_F(GameControllerTest, OnlyAWonRoundTwoAsksForAStoreRating) {
    Launch();
    const auto prompts = [this] {
        // Until the first prompt there is no such file. Parsing the empty text with exceptions
        // turned off gives a discarded value, which is not an object, so the count is 0.
        const auto record = nlohmann::json::parse(ReadFile("store-review.json"), nullptr, false);
        return record.is_object() ? record["prompts"].size() : 0u;
    };
    PlayRound(10, 0);
    Game().OfferDeclined();
    EXPECT_EQ(prompts(), 0u);
    PlayRound(10, 0);
    Game().OfferDeclined();
    EXPECT_EQ(prompts(), 1u);
    PlayRound(10, 0);
    // The record keeps the earlier prompt, so a count that is still 1 means that round 3 has added
    // none.
    EXPECT_EQ(prompts(), 1u);
}

}  // namespace
}  // namespace Crashyard::Testing
