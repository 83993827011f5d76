#include "MainMenuFixture.h"

#include "match/Ball.h"
#include "match/Match.h"
#include "platform/ui/UiRect.h"

namespace Crashyard::Testing {
namespace {

// The real game with a match under way: taps land where a player's finger would.
class TapTargets : public MainMenuFixture {
protected:
    void SetUp() override {
        Launch();
        ASSERT_TRUE(Tap("Lobby/MainMenu/StartButton"));
        match = Platform::Ref<Match>(engine->FindObjectOfType<Match>());
        ASSERT_TRUE(match);
    }

    // Runs until the next pitch's ball to the player is in reach of the bat; counts its hits.
    Ball* BallInReach() {
        for (int frame = 0; frame < 4000; ++frame) {
            Ball* ball = match->PitchedPlayerBall();
            if (ball != nullptr && match->BallCount() != watchedPitch &&
                ball->IsBallInPerfectArea() && !ball->IsTrickBall()) {
                watchedPitch = match->BallCount();
                ball->BattingSuccessful.Subscribe([this](bool, bool) { ++hits; });
                return ball;
            }
            Frames(1);
        }
        ADD_FAILURE() << "no ball came in reach";
        return nullptr;
    }

    // Where the play area is: the middle of the screen, clear of the HUD's bars and buttons.
    static Platform::Vec2 PlayArea() { return {ScreenWidth / 2.0f, ScreenHeight * 0.6f}; }

    Platform::Ref<Match> match;
    int hits = 0;
    int watchedPitch = 0;
};

TEST_F(TapTargets, ATapOnThePlayAreaSwingsAndATapOnAWidgetDoesNot) {
    // Resume takes the tap that ends the pause: the frozen ball is not swung at.
    ASSERT_NE(BallInReach(), nullptr);
    ASSERT_TRUE(Tap("InGame/HUD/PauseMatchButton"));
    ASSERT_TRUE(Shown("InGame/GamePause"));
    Frames(10);
    ASSERT_TRUE(Tap("InGame/GamePause/ResumeButton"));
    EXPECT_FALSE(Shown("InGame/GamePause"));
    Frames(2);
    EXPECT_EQ(hits, 0) << "Resume swung the bat";
    EXPECT_EQ(match->MatchData()->PlayerScore, 0);

    // The pause button itself neither.
    ASSERT_NE(BallInReach(), nullptr);
    ASSERT_TRUE(Tap("InGame/HUD/PauseMatchButton"));
    EXPECT_EQ(hits, 0) << "the pause button swung the bat";
    ASSERT_TRUE(Tap("InGame/GamePause/ResumeButton"));

    // A tap on the play area in the same moment of a ball hits it.
    ASSERT_NE(BallInReach(), nullptr);
    Events().Tap(PlayArea());
    Frames(1);
    EXPECT_EQ(hits, 1);
}

}  // namespace
}  // namespace Crashyard::Testing
