/*
 * Plays the main menu through the whole launched game: a test starts it with a player file of its
 * choosing, taps widgets by path, and reads back labels, visibility, the player's record and the
 * analytics log. Launch has to come first, because the other helpers reach through the engine and
 * game that it sets. Moving things, such as the notices and the start button's pulse, are sampled
 * once a frame, since their furthest point lies in the middle of the motion. Some tests call the
 * lobby or the menu directly to reach states that a tap alone does not give.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "MainMenuFixture.h"
#include "platform/Log.h"
#include "platform/TweenManager.h"
#include "platform/sdk/ServiceSettings.h"
#include "ui/ProgressBar.h"

namespace Crashyard::Testing {
namespace {

using MainMenuTest = MainMenuFixture;

// The notice slides by a fourteenth of the window's 960 pixels, in whole pixels as the game
// divides them.
constexpr int SlidePixels = MainMenuFixture::ScreenHeight / 14;
// 960 / 14 is 68.57, which the integer division cuts to 68; only that whole number becomes a
// float, for comparing with screen positions.
constexpr float Slide = SlidePixels;

// The count is of rounds already won, so the name is one ahead: 0 gives "Round 1" and 4 gives
// "Round 5". Counts 5, 6 and 7 have names of their own, and 8, past the final, goes back to the
// numbered form. The start label differs only at 0.
TEST_F(MainMenuTest, TheRoundNameAndStartLabelFollowTheRoundsWon) {
    struct Case {
        int roundCount;
        const char* roundName;
        const char* startLabel;
    };
    const Case cases[] = {
        {0, "Round 1", "Push to Start"}, {1, "Round 2", "Next Match"},
        {4, "Round 5", "Next Match"},    {5, "Quarter Final", "Next Match"},
        {6, "Semi Final", "Next Match"}, {7, "Final", "Next Match"},
        {8, "Round 9", "Next Match"},
    };
    Launch();
    for (const Case& c : cases) {
        Ui().SetStartButtonText(c.roundCount);
        EXPECT_EQ(Text("Lobby/MainMenu/RoundNameText"), c.roundName) << c.roundCount;
        EXPECT_EQ(Text("Lobby/MainMenu/StartButton"), c.startLabel) << c.roundCount;
    }
}

TEST_F(MainMenuTest, TooFewCoinsSlideTheNoticeDownAndBackWithoutAnOffer) {
    // One coin short of the 50 that the challenge costs, the closest balance that must still be
    // refused.
    Launch(R"({"CurrentCoin":49})");
    const float rest = NoticeTop();
    ASSERT_TRUE(Tap("Lobby/MainMenu/ChallengeButton"));
    EXPECT_EQ(Heard("UIClick:OpenChallengeButton:MainMenu"), 1);
    EXPECT_FALSE(Shown("Lobby/MessageBox"));

    // Screen y grows downwards, so the lowest point on the screen is the largest y and is tracked
    // with max.
    float lowest = rest;
    // 150 frames, or two and a half seconds, leave time for the slide down and the way back, so
    // the last position read is the resting one.
    for (int frame = 0; frame < 60 * 2.5; ++frame) {
        Frames(1);
        lowest = std::max(lowest, NoticeTop());
    }
    // Half a pixel is allowed because sampling once a frame can miss the exact turning point.
    EXPECT_NEAR(lowest, rest + Slide, 0.5f);
    EXPECT_NEAR(NoticeTop(), rest, 0.5f);
    EXPECT_FALSE(Shown("Lobby/MessageBox"));
    EXPECT_EQ(Data().PlayerData.CurrentCoin, 49);
}

TEST_F(MainMenuTest, ASecondPressMidSlideSlidesOnFromWhereTheNoticeIs) {
    Launch(R"({"CurrentCoin":10})");
    const float rest = NoticeTop();
    ASSERT_TRUE(Tap("Lobby/MainMenu/ChallengeButton"));
    RunFor(0.6);
    const float whereSecondStarts = NoticeTop();
    // Makes sure that the second press falls within the slide; with the notice at rest the test
    // would show no more than a single slide does.
    ASSERT_GT(whereSecondStarts, rest);
    ASSERT_TRUE(Tap("Lobby/MainMenu/ChallengeButton"));
    float lowest = whereSecondStarts;
    for (int frame = 0; frame < 60 * 3; ++frame) {
        Frames(1);
        lowest = std::max(lowest, NoticeTop());
    }
    // The second slide heads D below where it began, so the notice goes further down than one
    // slide takes it, until the first slide's way back takes over.
    EXPECT_GT(lowest, rest + Slide * 1.25f);
    // With a slide of 68 pixels the lowest point has to be more than 85 below rest (68 * 1.25),
    // yet short of a full 68 below where the second slide began, because the first slide's return
    // cuts the second one off.
    EXPECT_LT(lowest, whereSecondStarts + Slide);
}

TEST_F(MainMenuTest, FiftyCoinsOfferTheChallengeAndAcceptPaysThemAll) {
    // Exactly the price: an equal balance is enough, and accepting leaves 0.
    Launch(R"({"CurrentCoin":50})");
    const float rest = NoticeTop();
    ASSERT_TRUE(Tap("Lobby/MainMenu/ChallengeButton"));
    ASSERT_TRUE(Shown("Lobby/MessageBox"));
    EXPECT_EQ(Text("Lobby/MessageBox/DescriptionText"),
              "Win and unlock all \n game characters \n with bats.");
    EXPECT_EQ(Text("Lobby/MessageBox/YesButton"), "Accept");
    EXPECT_EQ(Text("Lobby/MessageBox/NoButton"), "Decline");
    // Compared exactly, since the notice must not have started to move at all when the offer is
    // made.
    EXPECT_EQ(NoticeTop(), rest);

    ASSERT_TRUE(Tap("Lobby/MessageBox/YesButton"));
    EXPECT_EQ(Data().PlayerData.CurrentCoin, 0);
    EXPECT_FALSE(Shown("Lobby/MessageBox"));
    EXPECT_TRUE(Shown("InGame/Versus"));
    EXPECT_EQ(Heard("UIClick:Accept:MessageBox"), 1);
}

TEST_F(MainMenuTest, TheNameIsStoredAtEveryKeystroke) {
    Launch(R"({"Name":"Al"})");
    EXPECT_EQ(Text("Lobby/MainMenu/NameField/Text"), "Al");
    // The tap puts the field in focus, so the typed letters and the Backspace go to it and
    // continue from the stored "Al".
    ASSERT_TRUE(Tap("Lobby/MainMenu/NameField"));
    Events().TypeText("i");
    EXPECT_EQ(Data().PlayerData.Name, "Ali");
    Events().TypeText("x");
    EXPECT_EQ(Data().PlayerData.Name, "Alix");
    Events().PressKey(Platform::UiKey::Backspace);
    EXPECT_EQ(Data().PlayerData.Name, "Ali");
    // Stored, not only held: a relaunch reads it back.
    Launch();
    // Launch without an argument writes no player file, so this name can only come from what the
    // earlier run left in the same folder.
    EXPECT_EQ(Text("Lobby/MainMenu/NameField/Text"), "Ali");
}

TEST_F(MainMenuTest, TheBalanceFollowsCoinsWonWhileAPopupOrTheShopIsInFront) {
    Launch(R"({"CurrentCoin":5})");
    EXPECT_EQ(Text("Lobby/MainMenu/Coins/CoinText"), "5");
    ASSERT_TRUE(Tap("Lobby/MainMenu/EarnCoinButton"));
    // The coins are added straight to the record, with no button or video involved, so the label
    // can only follow through the change itself.
    Data().ChangeCoin(50);
    EXPECT_EQ(Text("Lobby/MainMenu/Coins/CoinText"), "55");

    ASSERT_TRUE(Tap("Lobby/EarnReward/BackButton"));
    ASSERT_TRUE(Tap("Lobby/MainMenu/ShopButton"));
    ASSERT_FALSE(Shown("Lobby/MainMenu"));
    Data().ChangeCoin(25);
    // The menu is hidden behind the shop here, so its label has to be kept up to date without a
    // new showing: 55 + 25 = 80.
    EXPECT_EQ(Text("Lobby/MainMenu/Coins/CoinText"), "80");
}

TEST_F(MainMenuTest, EachButtonReportsItsPressBeforeItsScreenOpens) {
    // The reported name is kept apart from the widget's because they can differ: ShopButton
    // reports itself as OpenShopButton.
    struct Case {
        const char* button;
        const char* reported;
        const char* opens;
        const char* back;
    };
    const Case cases[] = {
        {"ShopButton", "OpenShopButton", "Shop", "Lobby/Shop/BackButton"},
        {"SettingsButton", "SettingsButton", "Settings", "Lobby/Settings/BackButton"},
        {"EarnCoinButton", "EarnCoinButton", "EarnReward", "Lobby/EarnReward/BackButton"},
    };
    Launch();
    for (const Case& c : cases) {
        ASSERT_TRUE(Tap(std::string("Lobby/MainMenu/") + c.button)) << c.button;
        // Both values are offsets into the text of the analytics log, so the smaller one belongs
        // to the event that was written earlier.
        const std::size_t press = FirstHeard(std::string("UIClick:") + c.reported + ":MainMenu");
        const std::size_t visit = FirstHeard(std::string("ScreenVisit:") + c.opens);
        // Both must be found before they are compared: npos is the largest size_t, so a visit that
        // was missing would otherwise count as later than the press.
        ASSERT_NE(press, std::string::npos) << c.button;
        ASSERT_NE(visit, std::string::npos) << c.button;
        EXPECT_LT(press, visit) << c.button;
        EXPECT_TRUE(Shown(std::string("Lobby/") + c.opens)) << c.button;
        // Goes back to the menu, where the next case looks for its button.
        ASSERT_TRUE(Tap(c.back)) << c.button;
        EXPECT_TRUE(Shown("Lobby/MainMenu/StartButton")) << c.button;
    }
}

TEST_F(MainMenuTest, ShowingTheMenuAgainRestartsOnePulseFromTheLaidOutSize) {
    Launch();
    Platform::SceneObject& start = Widget("Lobby/MainMenu/StartButton");
    const float laidOut = 1.0f;
    // Each round closes the menu 0.3 seconds into the pulse, so a pulse that was not stopped would
    // pile up, and a scale that was not reset would carry over into the next one.
    for (int showing = 0; showing < 4; ++showing) {
        RunFor(0.3);
        Menu().ClosePanel();
        Menu().ShowPanel();
    }
    // KillAll returns how many tweens it ended on the button. One after four reshowings means that
    // each showing replaced the pulse before it. No frame has run since the last ShowPanel, so the
    // scale read next is the one the pulse starts from.
    EXPECT_EQ(Platform::Tweens(*engine).KillAll(start), 1);
    EXPECT_FLOAT_EQ(start.LocalScale().x, laidOut);
}

TEST_F(MainMenuTest, TheStartPulseGrowsTheButtonToAFifthLargerAndBack) {
    Launch();
    Platform::SceneObject& start = Widget("Lobby/MainMenu/StartButton");
    // Both start outside the range the pulse can reach, so the first frame sampled replaces them.
    float largest = 0.0f;
    float smallest = 10.0f;
    for (int frame = 0; frame < 60 * 3; ++frame) {
        Frames(1);
        largest = std::max(largest, start.LocalScale().x);
        smallest = std::min(smallest, start.LocalScale().x);
    }
    EXPECT_NEAR(largest, UI::MainMenuPanel::StartButtonPulseScale, 0.01f);
    // The return is allowed to read up to 2 percent above the laid-out size, as a frame may not
    // land exactly on the turn.
    EXPECT_LT(smallest, 1.02f);
}

TEST_F(MainMenuTest, LeavingTheMenuMidSlideBringsTheNoticeBackToItsPlace) {
    Launch(R"({"CurrentCoin":0})");
    const float rest = NoticeTop();
    ASSERT_TRUE(Tap("Lobby/MainMenu/ChallengeButton"));
    // Leaves the notice under way when the shop covers the menu.
    RunFor(0.8);
    ASSERT_TRUE(Tap("Lobby/MainMenu/ShopButton"));
    RunFor(3.0);
    ASSERT_TRUE(Tap("Lobby/Shop/BackButton"));
    // Read one frame after coming back, too soon for a slide to finish, so the notice must have
    // been put back at once. The second check, three seconds later, shows that no leftover slide
    // moves it afterwards.
    EXPECT_FLOAT_EQ(NoticeTop(), rest);
    RunFor(3.0);
    EXPECT_FLOAT_EQ(NoticeTop(), rest);
}

TEST_F(MainMenuTest, AWatchButtonWithNoVideoToShowSaysSoFromTheTopOfTheScreen) {
    Platform::Sdk::ServiceSettings& services = Platform::Sdk::ServiceSettings::Current();
    // Both networks have to fail: with one of them still loading, the watch button would have a
    // video to show.
    services.primaryAds.loads = Platform::Sdk::AdOutcome::FailToLoad;
    services.fallbackAds.loads = Platform::Sdk::AdOutcome::FailToLoad;
    Launch(R"({"CurrentCoin":5})");
    RunFor(3.0);  // both networks have tried, and neither has a video
    const Platform::UiRect& notice = *Widget("NoVideoNotice").GetBehaviour<Platform::UiRect>();
    EXPECT_EQ(Text("NoVideoNotice"), "No video available right now");
    const float rest = notice.ScreenBox().Bottom();
    EXPECT_LE(rest, 0.0f);  // out of sight above the screen

    // Created before the taps because the message is logged in answer to them.
    Platform::LogCapture log;
    ASSERT_TRUE(Tap("Lobby/MainMenu/EarnCoinButton"));
    ASSERT_TRUE(Tap("Lobby/EarnReward/WatchAdButton"));
    float lowest = rest;
    for (int frame = 0; frame < 60 * 3; ++frame) {
        Frames(1);
        // Follows the bottom edge, which is the first part of the notice to come into view from
        // above the screen.
        lowest = std::max(lowest, notice.ScreenBox().Bottom());
    }
    EXPECT_NEAR(lowest, rest + Slide, 0.5f);
    EXPECT_NEAR(notice.ScreenBox().Bottom(), rest, 0.5f);
    EXPECT_TRUE(log.Contains(">>No rewarded video to show for: DailyReward"));
    EXPECT_EQ(Data().PlayerData.CurrentCoin, 5);
}

TEST_F(MainMenuTest, EachShowingDrawsTheStoredProgress) {
    Launch(R"({"ProgressWinCount":1,"NextProgressReward":1})");
    UI::ProgressBar& bar = *MenuPanel().ProgressBar;
    // Step 1 takes three wins, so one win fills a third of the bar. Its picture is that step's
    // character, Rick; step 2 has Astronaut.
    EXPECT_FLOAT_EQ(bar.ProgressImage->FillAmount(), 1.0f / 3.0f);
    ASSERT_NE(bar.RewardImage->Sprite(), nullptr);
    EXPECT_EQ(bar.RewardImage->Sprite()->name, "Textures/Rick");

    // A win counted elsewhere (the result panel's bar) shows on the next showing.
    Data().PlayerData.ProgressWinCount = 0;
    // These fields are written without any event, so the bar learns of them only when ShowPanel
    // draws it again.
    Data().PlayerData.NextProgressReward = 2;
    Menu().ClosePanel();
    Menu().ShowPanel();
    EXPECT_FLOAT_EQ(bar.ProgressImage->FillAmount(), 0.0f);
    EXPECT_EQ(bar.RewardImage->Sprite()->name, "Textures/Astronaut");
}

TEST_F(MainMenuTest, TheLobbyRouterReshowsItsPanelForScreensItDoesNotOwn) {
    Launch();
    ASSERT_TRUE(Tap("Lobby/MainMenu/ShopButton"));
    // Versus is no panel of the lobby's: the request is counted as a visit, but the shop that was
    // already up stays in front.
    Lobby().OpenPanel(Data::PanelType::Versus);
    EXPECT_TRUE(Shown("Lobby/Shop"));
    EXPECT_FALSE(Shown("Lobby/MainMenu"));
    EXPECT_EQ(Heard("ScreenVisit:Versus"), 1);

    // The message box opens only with its question; asked for as a popup it shows nothing.
    Lobby().OpenPopupPanel(Data::PopupPanelType::MessageBox);
    EXPECT_FALSE(Shown("Lobby/MessageBox"));
    EXPECT_EQ(Heard("ScreenVisit:MessageBox"), 1);

    // The main menu does belong to the lobby, so this request swaps the panels.
    Lobby().OpenPanel(Data::PanelType::MainMenu);
    EXPECT_TRUE(Shown("Lobby/MainMenu"));
    EXPECT_FALSE(Shown("Lobby/Shop"));
}

}  // namespace
}  // namespace Crashyard::Testing
