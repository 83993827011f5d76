/*
 * Exercises the screens shown after a match and after a bonus game: pictures, row order, offered
 * buttons, coin count-ups and requests to the router. A test shows a panel, loads a finished game
 * into it, raises button clicks by hand and reads back what the widgets hold. Requests collect in
 * router->calls as names, in the order they were made. Some buttons and numbers appear only with
 * time, so each expectation holds just at its place between the waits.
 */
#include "InGameScreensFixture.h"

namespace Crashyard::Testing {
namespace {

using ResultPanelTests = InGameScreensFixture;

// Visibility expected of the four buttons. The first three are checked right after loading, while
// noThanksLater is the state after the wait, since that button must start hidden in each case.
struct Offers {
    bool claim;
    bool rematch;
    bool continueOn;
    bool noThanksLater;
};

// The picture is a pointer to member, so the table can name a sprite slot before there is a panel,
// and the loop reads the slot from the panel under test.
struct ResultCase {
    std::string name;
    int round;
    int playerScore;
    int botScore;
    bool afterRematch;
    Platform::SpritePtr UI::MatchResultPanel::*picture;
    bool trophy;
    bool playerOnTop;
    Offers offers;
};

TEST_F(ResultPanelTests, PictureRowsAndOffersFollowTheOutcome) {
    using P = UI::MatchResultPanel;
    // A tie at 100 to 100 puts the bot's row on top. In round 8 both outcomes offer only Continue,
    // but just the 300 to 250 win brings the trophy. A loss after a rematch offers nothing except
    // the late refusal.
    const std::vector<ResultCase> cases = {
        {"tie", 4, 100, 100, false, &P::TieSprite, false, false, {false, true, false, true}},
        {"won round 3", 3, 200, 100, false, &P::WinSprite, false, true, {true, false, false, true}},
        {"won final",
         8,
         300,
         250,
         false,
         &P::EpicWinSprite,
         true,
         true,
         {false, false, true, false}},
        {"lost rematch",
         4,
         50,
         75,
         true,
         &P::LoseSprite,
         false,
         false,
         {false, false, false, true}},
        {"lost final", 8, 50, 75, false, &P::LoseSprite, false, false, {false, false, true, false}},
    };
    for (const ResultCase& c : cases) {
        SCOPED_TRACE(c.name);
        P& panel = *Result().View;
        // Pressing Rematch marks the next result as that of a replay, and the mark is what takes
        // the rematch offer away from the 50 to 75 loss in round 4.
        if (c.afterRematch) {
            Result().ShowPanel();
            panel.RematchButton->OnClick.Raise();
        }
        Result().ShowPanel();
        panel.LoadResultPanel(*Played(c.round, c.playerScore, c.botScore));
        EXPECT_EQ(panel.MatchResultImage->Sprite(), panel.*c.picture);
        EXPECT_EQ(Shown(panel.TrophyImage), c.trophy);
        EXPECT_EQ(Shown(panel.ChampionText), c.trophy);
        EXPECT_EQ(panel.firstPlayerResult->playerName->Text(), c.playerOnTop ? "Ace" : "Rex");
        EXPECT_EQ(panel.secondPlayerResult->playerName->Text(), c.playerOnTop ? "Rex" : "Ace");
        EXPECT_EQ(Shown(panel.ClaimExtraMoneyButton), c.offers.claim);
        EXPECT_EQ(Shown(panel.RematchButton), c.offers.rematch);
        EXPECT_EQ(Shown(panel.ContinueButton), c.offers.continueOn);
        EXPECT_FALSE(Shown(panel.NoThanksButton));
        // Just over one second, enough for the delayed refusal button to appear. In the two round
        // 8 cases it must still be hidden.
        Wait(1.02);
        EXPECT_EQ(Shown(panel.NoThanksButton), c.offers.noThanksLater);
        // The mark is gone by now, even in the case that set it by pressing Rematch.
        EXPECT_FALSE(panel.IsRematch());
    }
}

TEST_F(ResultPanelTests, AfterALostRematchTheNextResultOffersARematchAgain) {
    UI::MatchResultPanel& panel = *Result().View;
    Result().ShowPanel();
    panel.RematchButton->OnClick.Raise();
    // Both results are 0 to 25 losses. Only the first follows the press, and loading it uses up
    // the mark, so the second offers a rematch.
    panel.LoadResultPanel(*Played(2, 0, 25));
    EXPECT_FALSE(Shown(panel.RematchButton));
    panel.LoadResultPanel(*Played(1, 0, 25));
    EXPECT_TRUE(Shown(panel.RematchButton));
}

TEST_F(ResultPanelTests, TheButtonsAskTheRouterAndContinueActsLikeNoThanks) {
    UI::MatchResultPanel& panel = *Result().View;
    // Closes and shows the panel before each press because one showing accepts only one leading
    // offer; without this the presses after Rematch would be ignored.
    const auto pressOnAShownResult = [this](const Platform::Ref<Platform::UiButton>& button) {
        Result().ClosePanel();
        Result().ShowPanel();
        button->OnClick.Raise();
    };
    pressOnAShownResult(panel.RematchButton);
    EXPECT_TRUE(panel.IsRematch());
    pressOnAShownResult(panel.ContinueButton);
    // Continue clears the mark that Rematch set.
    EXPECT_FALSE(panel.IsRematch());
    pressOnAShownResult(panel.NoThanksButton);
    pressOnAShownResult(panel.ClaimExtraMoneyButton);
    EXPECT_EQ(router->calls, (std::vector<std::string>{"Rematch", "OfferDeclined", "OfferDeclined",
                                                       "ClaimExtraCoin"}));
}

// Two fingers on two offers: the first one taken leads on, and the screen ignores the other
// until it is shown again. An offer of a video that never came leaves the screen free.
TEST_F(ResultPanelTests, TheFirstOfferTakenIsTheOneUntilTheResultIsShownAgain) {
    UI::MatchResultPanel& panel = *Result().View;
    Result().ShowPanel();
    panel.NoThanksButton->OnClick.Raise();
    panel.ClaimExtraMoneyButton->OnClick.Raise();
    panel.RematchButton->OnClick.Raise();
    panel.ContinueButton->OnClick.Raise();
    EXPECT_EQ(router->calls, std::vector<std::string>{"OfferDeclined"});

    Result().ClosePanel();
    Result().ShowPanel();
    panel.ClaimExtraMoneyButton->OnClick.Raise();  // no video is on its way: nothing holds
    panel.NoThanksButton->OnClick.Raise();
    EXPECT_EQ(router->calls,
              (std::vector<std::string>{"OfferDeclined", "ClaimExtraCoin", "OfferDeclined"}));
}

TEST_F(ResultPanelTests, CoinsAndHighScoreComeFromThePlayerRecordAndTheWinCountsUp) {
    auto data = DataUtility::Instance();
    ASSERT_TRUE(data);
    data->PlayerData.CurrentCoin = 125;
    data->PlayerData.HighScore = 900;
    UI::MatchResultPanel& panel = *Result().View;
    Result().ShowPanel();
    panel.LoadResultPanel(*Played(3, 200, 100));
    EXPECT_EQ(panel.CoinText->Text(), "125");
    EXPECT_EQ(panel.highScoreText->Text(), "900");
    EXPECT_EQ(panel.AnimatedCoinText->Text(), "+0");
    // A step of 0.07 s lasts whole frames, so the count runs a little behind its 0.07 s a coin.
    Wait(0.7);
    // Ten steps of 0.07 s fit in 0.7 s, so 10 is the ceiling, and 8 leaves room for steps
    // stretched to whole frames.
    const int counted = std::stoi(panel.AnimatedCoinText->Text().substr(1));
    EXPECT_GE(counted, 8);
    EXPECT_LE(counted, 10);
    // Closes the panel midway. The full 25 coins need at least 25 x 0.07 = 1.75 s, and 0.7 + 1.6 =
    // 2.3 s leaves slack for the frame rounding.
    Result().ClosePanel();
    Wait(1.6);
    EXPECT_EQ(panel.AnimatedCoinText->Text(), "+25") << "the count-up goes on behind";
    EXPECT_EQ(panel.firstPlayerResult->playerScore->Text(), "200");
    EXPECT_FLOAT_EQ(panel.firstPlayerResult->playerAvatar->Color().b, 1.0f);
}

TEST_F(ResultPanelTests, ABonusGameCountsItsWindowsUpInOneAndAHalfSeconds) {
    auto data = DataUtility::Instance();
    ASSERT_TRUE(data);
    data->PlayerData.CurrentCoin = 80;
    auto bonus = Played(3, 0, 0);
    bonus->IsBonusGame = true;
    bonus->NormalBrokenWindowCount = 3;
    bonus->PerfectBrokenWindowCount = 2;
    UI::BonusRoundResultPanel& panel = *BonusResult().View;
    BonusResult().ShowPanel();
    panel.LoadResultPanel(*bonus);
    EXPECT_EQ(panel.TopCoinText->Text(), "80");
    EXPECT_EQ(panel.AnimatedCoinText->Text(), "+0");
    Wait(0.75);
    const int halfWay = std::stoi(panel.AnimatedCoinText->Text().substr(1));
    // Half of 1.5 s should give half of 35, or 17.5, so 16 to 18 allows for frame steps.
    EXPECT_GE(halfWay, 16);
    EXPECT_LE(halfWay, 18);
    // Brings the total to 1.52 s, just past the end of the count.
    Wait(0.77);
    EXPECT_EQ(panel.AnimatedCoinText->Text(), "+35");

    panel.ContinueButton->OnClick.Raise();
    EXPECT_EQ(router->calls, std::vector<std::string>{"BonusGameContinueShowMainMenu"});
}

}  // namespace
}  // namespace Crashyard::Testing
