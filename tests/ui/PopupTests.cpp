/*
 * Tests the popups over the launched game: the message box, the settings, the pause popup and the
 * coin reward. The settings and pause popups share the switches in the player's record, so a
 * change made in one has to show in the other. A switch is checked where it leaves a trace: in the
 * button's icon, the record, the platform's own setting or the analytics. For the message box,
 * answers made by the fixture note the state of things at the moment they run, which gives the
 * order of acting, closing and reporting.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MainMenuFixture.h"
#include "app/MenuPictures.h"
#include "platform/AudioSettings.h"
#include "platform/Haptics.h"
#include "platform/sdk/ServiceHost.h"
#include "ui/MessageBoxButtonData.h"

namespace Crashyard::Testing {
namespace {

// Adds answers that record when they run and a way from the main menu into the pause popup.
class PopupTest : public MainMenuFixture {
protected:
    // Each answer writes down whether the box was still up and the press not yet reported.
    UI::MessageBoxButtonData Answer(const std::string& text) {
        // The text is copied into the lambda, which runs long after Answer has returned. Pressed
        // once in the right order, "Yes" adds "Yes open unreported". Heard searches the whole log
        // of the test, so a label that was already pressed and reported reads as "reported" on its
        // next press.
        return {text, [this, text] {
                    calls.push_back(text + (Shown("Lobby/MessageBox") ? " open" : " closed") +
                                    (Heard("UIClick:" + text + ":MessageBox") == 0 ? " unreported"
                                                                                   : " reported"));
                }};
    }

    // Needs the main menu in front, since it begins with the start button. The 2.5 seconds let the
    // match get going before the pause is asked for, and the extra frame comes before the popup is
    // looked for.
    void OpenPause() {
        ASSERT_TRUE(Tap("Lobby/MainMenu/StartButton"));
        RunFor(2.5);
        Ui().PauseFromOutside();
        Frames(1);
        ASSERT_TRUE(Shown("InGame/GamePause"));
    }

    // Answers in the order they ran. Comparing the whole list also catches an answer that ran
    // twice or the wrong button's answer.
    std::vector<std::string> calls;
};

TEST_F(PopupTest, AnAnswerActsWhileTheBoxIsUpThenClosesItThenIsReported) {
    Launch();
    Lobby().ShowMessageBox("Sure?", Answer("Yes"), Answer("No"));
    ASSERT_TRUE(Shown("Lobby/MessageBox"));
    EXPECT_EQ(Text("Lobby/MessageBox/DescriptionText"), "Sure?");
    EXPECT_EQ(Text("Lobby/MessageBox/YesButton"), "Yes");
    EXPECT_EQ(Text("Lobby/MessageBox/NoButton"), "No");

    ASSERT_TRUE(Tap("Lobby/MessageBox/YesButton"));
    EXPECT_EQ(calls, std::vector<std::string>{"Yes open unreported"});
    EXPECT_FALSE(Shown("Lobby/MessageBox"));
    EXPECT_EQ(Heard("UIClick:Yes:MessageBox"), 1);
    // The box is no screen of its own.
    EXPECT_EQ(Heard("ScreenVisit:MessageBox"), 0);
}

TEST_F(PopupTest, ASecondBoxAnswersOnlyItsOwnQuestion) {
    Launch();
    Lobby().ShowMessageBox("First?", Answer("Sure"), Answer("Never"));
    // Replaces the first question while it is still unanswered. The four labels differ, so an
    // answer left over from the first box would show up by name in the calls or in the analytics.
    Lobby().ShowMessageBox("Second?", Answer("Accept"), Answer("Decline"));
    EXPECT_EQ(Text("Lobby/MessageBox/DescriptionText"), "Second?");
    ASSERT_TRUE(Tap("Lobby/MessageBox/NoButton"));
    EXPECT_EQ(calls, std::vector<std::string>{"Decline open unreported"});
    EXPECT_EQ(Heard("UIClick:Never:MessageBox"), 0);
    EXPECT_EQ(Heard("UIClick:Decline:MessageBox"), 1);

    // Shown again, each button still runs once.
    Lobby().ShowMessageBox("Third?", Answer("Accept"), Answer("Decline"));
    // Drops the earlier "Decline" so that the list holds this press alone. "Accept" has not been
    // pressed before in this test, so it still reads as unreported.
    calls.clear();
    ASSERT_TRUE(Tap("Lobby/MessageBox/YesButton"));
    EXPECT_EQ(calls, std::vector<std::string>{"Accept open unreported"});
}

TEST_F(PopupTest, TheSoundButtonTwiceMutesTheGameAndBringsItBack) {
    Launch();
    ASSERT_TRUE(Tap("Lobby/MainMenu/SettingsButton"));
    // Pictures are compared by pointer, so this relies on the Art functions returning the same
    // sprite at each call.
    EXPECT_EQ(Picture("Lobby/Settings/AudioButton/Icon"), Art::AudioOnPicture().get());
    EXPECT_FALSE(Platform::AudioSettings::Muted());

    ASSERT_TRUE(Tap("Lobby/Settings/AudioButton"));
    EXPECT_EQ(Picture("Lobby/Settings/AudioButton/Icon"), Art::AudioOffPicture().get());
    // The stored flag and the platform's mute are checked apart: the first is what the player
    // chose, the second is what silences the game.
    EXPECT_FALSE(Data().PlayerData.IsAudioOn);
    EXPECT_TRUE(Platform::AudioSettings::Muted());

    ASSERT_TRUE(Tap("Lobby/Settings/AudioButton"));
    EXPECT_EQ(Picture("Lobby/Settings/AudioButton/Icon"), Art::AudioOnPicture().get());
    EXPECT_TRUE(Data().PlayerData.IsAudioOn);
    EXPECT_FALSE(Platform::AudioSettings::Muted());
    // Both presses are reported under one name, whether they switch the sound off or on.
    EXPECT_EQ(Heard("UIClick:ChangeAudioStateButton:Settings"), 2);
}

TEST_F(PopupTest, TheVibrationButtonSwitchesTheGamesVibration) {
    Launch();
    ASSERT_TRUE(Tap("Lobby/MainMenu/SettingsButton"));
    ASSERT_TRUE(Tap("Lobby/Settings/VibrationButton"));
    EXPECT_EQ(Picture("Lobby/Settings/VibrationButton/Icon"), Art::VibrationOffPicture().get());
    EXPECT_FALSE(Data().PlayerData.IsVibrationOn);
    // The switch has to reach the platform too, not just the record and the icon.
    EXPECT_FALSE(Platform::Haptics::Enabled());
    ASSERT_TRUE(Tap("Lobby/Settings/BackButton"));
    EXPECT_FALSE(Shown("Lobby/Settings"));
    EXPECT_EQ(Heard("UIClick:BackButton:Settings"), 1);
}

TEST_F(PopupTest, TheTimingTickSwitchIsOffAtFirstAndEachPopupFlipsTheStoredSetting) {
    Launch();
    ASSERT_TRUE(Tap("Lobby/MainMenu/SettingsButton"));
    EXPECT_EQ(Picture("Lobby/Settings/TimingTickButton/Icon"), Art::TimingTickOffPicture().get());
    ASSERT_TRUE(Tap("Lobby/Settings/TimingTickButton"));
    EXPECT_EQ(Picture("Lobby/Settings/TimingTickButton/Icon"), Art::TimingTickOnPicture().get());
    EXPECT_TRUE(Data().PlayerData.IsTimingTickOn);
    EXPECT_EQ(Heard("UIClick:ChangeTimingTickStateButton:Settings"), 1);
    ASSERT_TRUE(Tap("Lobby/Settings/BackButton"));

    // Goes on in the same launch, so the pause popup starts from the value that the settings popup
    // has just stored: on. Its own press then turns it off again.
    OpenPause();
    EXPECT_EQ(Picture("InGame/GamePause/TimingTickButton/Icon"), Art::TimingTickOnPicture().get());
    ASSERT_TRUE(Tap("InGame/GamePause/TimingTickButton"));
    EXPECT_EQ(Picture("InGame/GamePause/TimingTickButton/Icon"), Art::TimingTickOffPicture().get());
    EXPECT_FALSE(Data().PlayerData.IsTimingTickOn);
    // The button has the same name in both popups; the screen at the end of the event keeps their
    // presses apart.
    EXPECT_EQ(Heard("UIClick:ChangeTimingTickStateButton:GamePause"), 1);
    // Sound and vibration are their own switches.
    EXPECT_TRUE(Data().PlayerData.IsAudioOn);
    EXPECT_TRUE(Data().PlayerData.IsVibrationOn);
}

TEST_F(PopupTest, TheSettingsAndPausePopupsOpenOnWhatTheOtherStored) {
    // Sound starts off from the file and is turned on in the pause popup; vibration starts on and
    // is turned off in the settings. Each popup therefore has to show a change that it did not
    // make itself.
    Launch(R"({"IsAudioOn":false})");
    ASSERT_TRUE(Tap("Lobby/MainMenu/SettingsButton"));
    EXPECT_EQ(Picture("Lobby/Settings/AudioButton/Icon"), Art::AudioOffPicture().get());
    ASSERT_TRUE(Tap("Lobby/Settings/VibrationButton"));
    ASSERT_TRUE(Tap("Lobby/Settings/BackButton"));

    OpenPause();
    EXPECT_EQ(Picture("InGame/GamePause/AudioButton/Icon"), Art::AudioOffPicture().get());
    EXPECT_EQ(Picture("InGame/GamePause/VibrationButton/Icon"), Art::VibrationOffPicture().get());
    ASSERT_TRUE(Tap("InGame/GamePause/AudioButton"));
    ASSERT_TRUE(Tap("InGame/GamePause/MainMenuButton"));
    // Gives the game time to leave the match and bring the lobby back before its button is tapped.
    RunFor(0.5);

    ASSERT_TRUE(Tap("Lobby/MainMenu/SettingsButton"));
    EXPECT_EQ(Picture("Lobby/Settings/AudioButton/Icon"), Art::AudioOnPicture().get());
    EXPECT_EQ(Picture("Lobby/Settings/VibrationButton/Icon"), Art::VibrationOffPicture().get());
}

TEST_F(PopupTest, TheEarnCoinsPopupStaysOpenAndAnotherVideoPaysAgain) {
    // A player who closes each finished video.
    Platform::Sdk::ServiceSettings::Current().primaryAds.closeAfterSeconds = 1.0;
    Launch();
    RunFor(2.0);  // the first video loads
    ASSERT_TRUE(Tap("Lobby/MainMenu/EarnCoinButton"));
    // A new player starts without coins, so the balance after each video is 50 times its number:
    // 50, then 100.
    for (int video = 1; video <= 2; ++video) {
        ASSERT_TRUE(Tap("Lobby/EarnReward/WatchAdButton")) << video;
        EXPECT_TRUE(Platform::Sdk::ServiceHost::Current()->Ads().Visible()) << video;
        // Long enough for the video to finish, be closed and pay, and for the next one to load,
        // because the second pass taps the button at once and expects a video to be up.
        RunFor(8.0);
        EXPECT_EQ(Data().PlayerData.CurrentCoin, 50 * video);
        EXPECT_EQ(Text("Lobby/MainMenu/Coins/CoinText"), std::to_string(50 * video));
        // The popup has to stay up, as the next pass taps its button without opening it again.
        EXPECT_TRUE(Shown("Lobby/EarnReward")) << video;
    }
    EXPECT_EQ(Heard("UIClick:WatchAdButton:EarnReward"), 2);
    ASSERT_TRUE(Tap("Lobby/EarnReward/BackButton"));
    EXPECT_FALSE(Shown("Lobby/EarnReward"));
}

}  // namespace
}  // namespace Crashyard::Testing
