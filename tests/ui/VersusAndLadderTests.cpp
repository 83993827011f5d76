/*
 * Checks what the versus panel and the tournament ladder show for given rounds, reading the views'
 * own texts, visibility, scale and alpha. The ladder cases load a played round, let time run where
 * animation matters, then reduce each item to a three-character string so that one comparison
 * covers the whole ladder. A recorded router shows when the ladder hands over to the next panel.
 */
#include "InGameScreensFixture.h"

#include "match/BotChallengeData.h"

namespace Crashyard::Testing {
namespace {

using VersusPanelTests = InGameScreensFixture;
using LadderTests = InGameScreensFixture;

TEST_F(VersusPanelTests, RoundsPlayersLeftAndTheFinalsTrophy) {
    UI::VersusPanel& panel = *Versus().View;
    Versus().LoadVersusPanelData(*Game(6));
    EXPECT_EQ(panel.roundText->Text(), "Quarter Final");
    EXPECT_EQ(panel.playersRemainingText->Text(), "8 Players Left");
    EXPECT_EQ(panel.playerName->Text(), "Ace");
    EXPECT_EQ(panel.botWinLoseText->Text(), "12-3-7");
    Versus().ShowPanel();
    EXPECT_TRUE(Shown(panel.playersRemainingText));
    EXPECT_TRUE(Shown(panel.VersusText));
    EXPECT_FALSE(Shown(panel.FinalTrophyImage));

    // Loaded on the panel that is already showing, so the load alone has to swap the round 6
    // widgets for the trophy.
    Versus().LoadVersusPanelData(*Game(8));
    EXPECT_FALSE(Shown(panel.playersRemainingText));
    EXPECT_FALSE(Shown(panel.VersusText));
    EXPECT_TRUE(Shown(panel.FinalTrophyImage));
}

TEST_F(VersusPanelTests, AChallengeHidesTheBotsRecordAndThePlayersLeft) {
    UI::VersusPanel& panel = *Versus().View;
    auto game = Game(2);
    game->BotChallengeData = std::make_shared<BotChallengeData>();
    game->BotChallengeData->IsChallengeBot = true;
    Versus().ShowPanel();
    Versus().LoadVersusPanelData(*game);
    EXPECT_EQ(panel.roundText->Text(), "Challenge Round");
    EXPECT_FALSE(Shown(panel.botWinLoseText));
    EXPECT_FALSE(Shown(panel.playersRemainingText));
    // An ordinary game on the same panel must undo the hiding, or the record would stay lost after
    // a challenge.
    Versus().LoadVersusPanelData(*Game(2));
    EXPECT_TRUE(Shown(panel.botWinLoseText));
}

// Frame, check mark, fail mark of one ladder item: hidden, or shown and where its tween will end.
std::string StateOf(const TournamentItemView& item) {
    auto part = [](const Platform::Ref<Platform::SceneObject>& object) {
        if (!object->ActiveSelf()) {
            return std::string("-");
        }
        // An active part scaled to nothing still counts as "0", not "-": "11-" is a frame and a
        // check at full size with the fail mark inactive.
        return std::string(object->LocalScale().x > 0.5f ? "1" : "0");
    };
    return part(item._selectedFrame) + part(item._checkMark) + part(item._failMark);
}

std::vector<std::string> LadderStates(const TournamentResultPanel& panel) {
    std::vector<std::string> states;
    for (const auto& item : panel.itemViews) {
        states.push_back(StateOf(*item));
    }
    return states;
}

float FrameAlpha(const TournamentItemView& item) {
    return item._selectedFrame->GetBehaviour<Platform::UiImage>()->Alpha();
}

TEST_F(LadderTests, AWonRound3PopsItsCheckAndMovesTheFrameOn) {
    auto played = Played(3, 300, 200);
    Ladder().ShowPanel();
    Ladder().LoadTournamentResult(played);
    const TournamentResultPanel& panel = *Ladder().View;
    ASSERT_EQ(panel.itemViews.size(), 8u);
    Wait(2.1);
    EXPECT_EQ(LadderStates(panel),
              (std::vector<std::string>{"-1-", "-1-", "11-", "1--", "---", "---", "---", "---"}));
    // Round 3 is item 2. Its frame is still active at full scale, so the string says "1", and only
    // alpha tells that it has faded out.
    EXPECT_FLOAT_EQ(FrameAlpha(*panel.itemViews[2]), 0.0f);
    EXPECT_FLOAT_EQ(FrameAlpha(*panel.itemViews[3]), 1.0f);
    EXPECT_TRUE(router->calls.empty());
    // The hand-over falls between 2.1 and 4.0 seconds after loading, and must come exactly once.
    Wait(1.9);
    EXPECT_EQ(router->calls, std::vector<std::string>{"LoadMatchResultPanel"});
    EXPECT_EQ(router->handedOver, played);
}

TEST_F(LadderTests, ALostOrTiedRoundKeepsItsFrameAndPopsAFailMark) {
    // Against the player's 100, 150 is a loss and 100 a tie; both must end alike.
    for (const int botScore : {150, 100}) {
        Ladder().ShowPanel();
        Ladder().LoadTournamentResult(Played(1, 100, botScore));
        Wait(2.1);
        EXPECT_EQ(
            LadderStates(*Ladder().View),
            (std::vector<std::string>{"1-1", "---", "---", "---", "---", "---", "---", "---"}))
            << botScore;
    }
}

TEST_F(LadderTests, ARoundPastTheLastItemChecksEveryRound) {
    Ladder().ShowPanel();
    Ladder().LoadTournamentResult(Played(9, 100, 50));
    // Round 9 has no item among the eight, so no frame is active, and the checks are at size
    // without any wait.
    EXPECT_EQ(LadderStates(*Ladder().View), std::vector<std::string>(8, "-1-"));
}

}  // namespace
}  // namespace Crashyard::Testing
