/*
 * Checks what the HUD shows during a match: timer, scores, names, hit texts, the swing warning and
 * the rings around the ball. The tests drive the HUD controller and the ring indicator directly or
 * raise the events of a Match and a Ball by hand, so no match has to be played. They then read the
 * texts, colours, scales and visibility of the laid-out screen. Effects that take time are stepped
 * with Wait, whose durations add up within a test.
 */
#include "InGameScreensFixture.h"

#include "match/Ball.h"
#include "match/Match.h"

namespace Crashyard::Testing {
namespace {

using HUDScreenTests = InGameScreensFixture;

// Any started second counts as whole: 29.2 becomes 30, and 59.01 becomes 60, which carries over to
// 1:00. Time below zero is shown as 0:00.
TEST(HUDTimerText, RoundsTheRemainingSecondsUp) {
    const std::vector<std::pair<float, std::string>> cases = {
        {30.0f, "0:30"}, {29.2f, "0:30"}, {59.01f, "1:00"}, {0.4f, "0:01"},
        {0.0f, "0:00"},  {75.0f, "1:15"}, {-2.0f, "0:00"},
    };
    for (const auto& [seconds, shown] : cases) {
        EXPECT_EQ(UI::HUDScreen::FormatRemainingTime(seconds), shown) << seconds;
    }
}

// A streak of 1 shows the bare word and a streak of 4 adds X4. Only red, green and blue are
// compared, not alpha.
TEST_F(HUDScreenTests, HitTextsTellTheStreakAndTheirColour) {
    UI::HUDScreen& screen = *Hud().View;
    struct Case {
        bool perfect;
        int streak;
        std::string text;
        Platform::ColorRgba color;
    };
    const std::vector<Case> cases = {
        {true, 1, "PERFECT", {0, 1, 0.16f, 1}},
        {true, 4, "PERFECT X4", {0, 1, 0.16f, 1}},
        {false, 0, "GOOD", {1, 1, 1, 1}},
    };
    Hud().ShowPanel();
    for (const Case& c : cases) {
        Hud().ShowHitTypeText(c.perfect, c.streak);
        EXPECT_TRUE(Shown(screen.HitTypeText));
        EXPECT_EQ(screen.HitTypeText->Text(), c.text);
        EXPECT_FLOAT_EQ(screen.HitTypeText->Color().g, c.color.g);
        EXPECT_FLOAT_EQ(screen.HitTypeText->Color().b, c.color.b);
        EXPECT_FLOAT_EQ(screen.HitTypeText->Color().r, c.color.r);
    }
}

// Each hit text starts its own 0.5 s wait, and a later hit does not stop the earlier one. The good
// hit at 0 s hides the text at 0.5 s, although the perfect hit at 0.3 s would have kept it until
// 0.8 s. So it is still there at 0.45 s and gone at 0.55 s.
TEST_F(HUDScreenTests, AnEarlierClosingWaitHidesALaterHitsText) {
    UI::HUDScreen& screen = *Hud().View;
    Hud().ShowPanel();
    Hud().ShowHitTypeText(false, 0);
    Wait(0.3);
    Hud().ShowHitTypeText(true, 1);
    EXPECT_EQ(screen.HitTypeText->Text(), "PERFECT");
    Wait(0.15);
    EXPECT_TRUE(Shown(screen.HitTypeText));
    Wait(0.1);
    EXPECT_FALSE(Shown(screen.HitTypeText)) << "the good hit's 0.5 s are up";

    Hud().ShowHitTypeText(true, 2);
    Hud().ClosePanel();
    Hud().ShowPanel();
    EXPECT_FALSE(Shown(screen.HitTypeText)) << "a hit at the end of the last match";
}

TEST_F(HUDScreenTests, ABonusGameShowsBonusAndNoNames) {
    UI::HUDScreen& screen = *Hud().View;
    Hud().LoadHUDData(*Game(4, true));
    Hud().ShowPanel();
    EXPECT_EQ(screen.roundText->Text(), "BONUS");
    EXPECT_FALSE(Shown(screen.playerName));
    EXPECT_FALSE(Shown(screen.botName));

    // The same screen serves the next match, so names hidden for a bonus game have to come back.
    Hud().LoadHUDData(*Game(6));
    EXPECT_EQ(screen.roundText->Text(), "Quarter Final");
    EXPECT_EQ(screen.playerName->Text(), "Ace");
    EXPECT_EQ(screen.botName->Text(), "Rex");
    EXPECT_TRUE(Shown(screen.playerName));
    EXPECT_TRUE(Shown(screen.botName));
}

TEST_F(HUDScreenTests, TheSwingWarningBlinksInEveryMatchAndEndsTransparent) {
    UI::HUDScreen& screen = *Hud().View;
    // Read before any blinking, as the value each new match must start from again.
    const float laidOutAlpha = screen.swingWarningText->Color().a;
    Hud().ShowPanel();
    for (int match = 0; match < 2; ++match) {
        Hud().LoadHUDData(*Game(1));
        EXPECT_FLOAT_EQ(screen.swingWarningText->Color().a, laidOutAlpha) << "match " << match;
        // One blink takes about 1.4 s: nearly clear after 0.7 s, nearly full again after 1.4 s.
        // The waits add up to 5.0 s, by which time the warning has ended clear.
        Wait(0.7);
        EXPECT_LT(screen.swingWarningText->Color().a, 0.05f);
        Wait(0.7);
        EXPECT_GT(screen.swingWarningText->Color().a, 0.95f * laidOutAlpha);
        Wait(3.6);
        EXPECT_FLOAT_EQ(screen.swingWarningText->Color().a, 0.0f);
    }
}

TEST_F(HUDScreenTests, ThePauseButtonAsksTheRouter) {
    Hud().ShowPanel();
    Hud().View->PauseMatchButton->OnClick.Raise();
    EXPECT_EQ(router->calls, std::vector<std::string>{"PauseMatch"});
}

TEST_F(HUDScreenTests, TheRingsShowPastATenthAndTellTheTimingByColour) {
    UI::HitIndicator& indicator = *Hud().View->playerHitIndicator;
    Hud().ShowPanel();
    const Platform::Vec3 outer = indicator.outerIndicatorScale;
    const Platform::Vec3 inner = indicator.innerIndicatorScale;
    // The outer ring has to start larger, or the shrinking checked below would mean nothing.
    ASSERT_GT(outer.x, inner.x);

    indicator.BallProgressChanged(0.1f);
    EXPECT_FALSE(indicator.indicatorContainer->ActiveSelf()) << "a tenth is not yet past";
    indicator.BallProgressChanged(0.6f);
    EXPECT_TRUE(indicator.indicatorContainer->ActiveSelf());
    // The outer ring closes in by the progress past a tenth: 0.6 - 0.1 = 0.5, half the way to the
    // inner scale. Full progress gives 0.9, so it stops just short of the inner ring.
    EXPECT_NEAR(indicator.outerIndicator->Object().LocalScale().x,
                outer.x + (inner.x - outer.x) * 0.5f, 1e-5f);

    indicator.BallEnteredPerfectArea();
    EXPECT_EQ(indicator.innerIndicator->Color().g, 1.0f);
    EXPECT_EQ(indicator.innerIndicator->Color().r, 0.0f);
    indicator.BallExitedHitArea();
    EXPECT_EQ(indicator.innerIndicator->Color().r, 1.0f);
    EXPECT_EQ(indicator.innerIndicator->Color().g, 0.0f);
    indicator.BallProgressChanged(1.0f);
    EXPECT_NEAR(indicator.outerIndicator->Object().LocalScale().x,
                outer.x + (inner.x - outer.x) * 0.9f, 1e-5f);
    EXPECT_EQ(indicator.innerIndicator->Color().r, 1.0f) << "past half way the colour stays";

    indicator.BattingFailed();
    EXPECT_FALSE(indicator.indicatorContainer->ActiveSelf());
    // Progress below one half turns the ring white, which clears the red left by the ball before.
    indicator.BallProgressChanged(0.3f);
    EXPECT_EQ(indicator.innerIndicator->Color().g, 1.0f) << "white again for the next ball";
    indicator.BattingSuccessful(true, false);
    EXPECT_FALSE(indicator.indicatorContainer->ActiveSelf());
}

TEST_F(HUDScreenTests, TheHudFollowsTheMatchAndTheRingsFollowTheBall) {
    Platform::SceneObject& matchObject = engine->CreateObject("Match");
    Match& match = matchObject.AddBehaviour<Match>();
    // A score left from earlier, which InitializeMatch must set back to 0.
    Hud().View->SetPlayerScore(99);
    Hud().InitializeMatch(match);
    // The HUD may be given the same match twice and must still follow it.
    Hud().InitializeMatch(match);
    UI::HUDScreen& screen = *Hud().View;
    EXPECT_EQ(screen.playerScore->Text(), "0");
    match.PlayerScoreChanged.Raise(75);
    match.BotScoreChanged.Raise(50);
    match.RemainingTimeChanged.Raise(12.5f);
    EXPECT_EQ(screen.playerScore->Text(), "75");
    EXPECT_EQ(screen.botScore->Text(), "50");
    // 12.5 s left rounds up to 13.
    EXPECT_EQ(screen.timerText->Text(), "0:13");

    Hud().ShowPanel();
    Platform::SceneObject& ballObject = engine->CreateObject("Ball");
    Ball& ball = ballObject.AddBehaviour<Ball>();
    Hud().InitializePlayerHitIndicator(ball);
    UI::HitIndicator& indicator = *screen.playerHitIndicator;
    // From here the ball's own events move the rings, which shows that the controller has
    // connected the two.
    ball.DistanceToHitProgressChanged.Raise(0.5f);
    EXPECT_TRUE(indicator.indicatorContainer->ActiveSelf());
    ball.EnteredPerfectArea.Raise();
    EXPECT_EQ(indicator.innerIndicator->Color().r, 0.0f);
    ball.BattingSuccessful.Raise(true, false);
    EXPECT_FALSE(indicator.indicatorContainer->ActiveSelf());
}

}  // namespace
}  // namespace Crashyard::Testing
