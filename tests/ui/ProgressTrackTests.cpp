/*
 * Tests the track on which wins earn characters, from the bar on the result panel through the
 * player's record to the reward popup. SetUp joins the bar to the reward controller and listens
 * for unlocks; Finish then shows a result and waits for the fill, after which a test reads the
 * bar, the record, the saved file and the popup. The record holds two numbers, the current step
 * and the wins within it. Step 0 takes one win, step 1 takes three and steps 2 to 5 take five
 * each, 24 in all.
 */
#include <fstream>
#include <map>
#include <sstream>

#include "InGameScreensFixture.h"
#include "app/ProgressLayout.h"
#include "app/UiLayout.h"
#include "flow/PlayerDataJson.h"
#include "platform/AssetRegistry.h"
#include "platform/TweenManager.h"
#include "ui/CommonConstants.h"
#include "ui/ProgressBar.h"
#include "ui/ProgressRewardController.h"
#include "ui/ProgressRewardPopupPanel.h"

namespace Crashyard::Testing {
namespace {

using Data::CharacterType;

// The result panel's progress track with its reward popup, wired as the in-game router wires it.
class ProgressTrackTest : public InGameScreensFixture {
protected:
    // The base SetUp comes first because it builds the container that the reward controller is
    // looked up on. It sets up neither the popup's view nor the bar's link to the controller, so
    // both are done here, before any win can pay.
    void SetUp() override {
        InGameScreensFixture::SetUp();
        reward = container->GetBehaviour<UI::ProgressRewardController>();
        ASSERT_NE(reward, nullptr);
        reward->View->Initialize(*reward);
        Bar().Controller = Platform::Ref<UI::ProgressRewardController>(reward);
        // Catches unlocks as they happen, so a test can tell a newly paid character from a popup
        // that merely opened.
        DataUtility::Instance()->NewSkinUnlocked.Subscribe(
            [this](int skin) { unlocked.push_back(skin); });
    }

    UI::ProgressBar& Bar() { return *Result().View->ProgressBar; }
    UI::ProgressRewardPopupPanel& Popup() { return *reward->View; }
    PlayerData& Record() { return DataUtility::Instance()->PlayerData; }

    // Changes the record in memory without asking for a save, so when the file later agrees with
    // the record, the win itself must have saved it.
    void StandAt(int nextProgressReward, int progressWinCount) {
        Record().NextProgressReward = nextProgressReward;
        Record().ProgressWinCount = progressWinCount;
    }

    // One match shown on the result panel, and the bar's fill given time to run.
    void Finish(int playerScore, int botScore) {
        // Shown before the result is loaded: the showing draws the track as the record stands, and
        // loading a win then moves it on from there.
        Result().ShowPanel();
        Result().View->LoadResultPanel(*Played(2, playerScore, botScore));
        // A tenth of a second beyond the fill, so that the fill has ended and its reward has been
        // paid before anything is read.
        Wait(UI::ProgressBar::FillDuration + 0.1);
    }
    void Win() { Finish(300, 100); }

    float Fill() { return Bar().ProgressImage->FillAmount(); }

    // What the file on disk holds, so a close of the app right now would keep it.
    PlayerData Saved() {
        std::ifstream file(directory / "playerdata.json");
        std::stringstream text;
        text << file.rdbuf();
        const PlayerDataReading reading = ParsePlayerData(text.str());
        // An unreadable file fails the test and prints its text; the empty record returned next
        // lets the remaining checks run without reading an optional that has no value.
        EXPECT_TRUE(reading.record.has_value()) << text.str();
        return reading.record.value_or(PlayerData{});
    }

    Platform::SpritePtr Portrait(CharacterType skin) {
        // Tests compare this with the sprite on a widget, so they rely on the registry giving the
        // same sprite for the same name.
        return engine->Assets().Load<Platform::Sprite>("Textures/" + Data::ToString(skin));
    }

    UI::ProgressRewardController* reward = nullptr;
    std::vector<int> unlocked;
};

// One starting place on the track and what a single win from there must leave behind.
struct StepCase {
    std::string name;
    int step;
    int wins;
    float fill;
    int nextStep;
    int nextWins;
    // 0: no character paid, no popup.
    int paid;
};

TEST_F(ProgressTrackTest, AWinFillsTheStepAndAFullStepPaysItsCharacterAndSavesAtOnce) {
    // From step 1 with one win, the next makes 2 of 3 and pays nothing; with two wins, it fills
    // the step, pays Rick and moves on to step 2 with no wins. The last step has no successor, so
    // it stays at 5 and keeps its five wins instead of going back to 0.
    const std::vector<StepCase> cases = {
        {"a new player's first win", 0, 0, 1.0f, 1, 0, static_cast<int>(CharacterType::AfroGirl)},
        {"one of three", 1, 1, 2.0f / 3.0f, 1, 2, 0},
        {"the third of three", 1, 2, 1.0f, 2, 0, static_cast<int>(CharacterType::Rick)},
        {"the last win of all", 5, 4, 1.0f, 5, 5, static_cast<int>(CharacterType::Mathilda)},
    };
    for (const StepCase& c : cases) {
        SCOPED_TRACE(c.name);
        StandAt(c.step, c.wins);
        // Closes the popup left open by the case before, which would otherwise look like a reward
        // in a case that pays none.
        reward->ClosePanel();
        unlocked.clear();
        Win();
        EXPECT_NEAR(Fill(), c.fill, 1e-5f);
        EXPECT_EQ(Record().NextProgressReward, c.nextStep);
        EXPECT_EQ(Record().ProgressWinCount, c.nextWins);
        const PlayerData saved = Saved();
        EXPECT_EQ(saved.NextProgressReward, c.nextStep);
        EXPECT_EQ(saved.ProgressWinCount, c.nextWins);
        // Checks both ways: the popup is up when a character was paid and hidden when none was.
        EXPECT_EQ(Shown(reward->View), c.paid != 0);
        if (c.paid != 0) {
            EXPECT_EQ(unlocked, std::vector<int>{c.paid});
            EXPECT_EQ(static_cast<int>(Popup().CharacterType), c.paid);
            EXPECT_EQ(Popup().RewardImage->Sprite(), Portrait(static_cast<CharacterType>(c.paid)));
        } else {
            EXPECT_TRUE(unlocked.empty());
        }
    }
}

TEST_F(ProgressTrackTest, AfterARewardTheBarKeepsItUntilDrawnAgainAsTheNextStep) {
    Win();
    // The record already stands at step 1 with no wins, but this bar stays full with the picture
    // of the character just earned, so the player sees what the win paid for.
    EXPECT_EQ(Fill(), 1.0f);
    EXPECT_EQ(Bar().RewardImage->Sprite(), Portrait(CharacterType::AfroGirl));

    // The main menu's bar, drawn as the menu draws it each time it shows.
    UI::ProgressBar& menuBar = BuildProgressBar(*container, Layout::Top, {0, 600});
    // A second bar reads the same record and has nothing left over from the win: 0 of 3 wins is an
    // empty bar, and step 1 shows Rick.
    menuBar.SetActiveProgress();
    menuBar.SetRewardImage();
    EXPECT_EQ(menuBar.ProgressImage->FillAmount(), 0.0f);
    EXPECT_EQ(menuBar.RewardImage->Sprite(), Portrait(CharacterType::Rick));
}

TEST_F(ProgressTrackTest, EachShowingOfTheResultDrawsTheTrackAsTheRecordStands) {
    // The track moved on after the panel was set up: a step paid on an earlier result.
    StandAt(1, 1);
    Finish(100, 300);  // a loss moves nothing, but shows where the track stands
    // One of the three wins of step 1, as set by StandAt and left alone by the loss.
    EXPECT_NEAR(Fill(), 1.0f / 3.0f, 1e-5f);
    EXPECT_EQ(Bar().RewardImage->Sprite(), Portrait(CharacterType::Rick));
}

TEST_F(ProgressTrackTest, OnlyWinsCount) {
    StandAt(1, 1);
    // A draw first, then a loss: equal scores must not count as a win either.
    Finish(100, 100);
    Finish(100, 200);
    EXPECT_EQ(Record().NextProgressReward, 1);
    EXPECT_EQ(Record().ProgressWinCount, 1);
}

TEST_F(ProgressTrackTest, TwentyFourWinsPayTheSixCharactersInOrderThenTheTrackIsDoneForGood) {
    std::map<int, int> paidAtWin;
    for (int win = 1; win <= 24; ++win) {
        // Emptied before each win, so the map gets an entry only for a win that paid a character.
        unlocked.clear();
        Win();
        for (int skin : unlocked) {
            paidAtWin[win] = skin;
        }
        reward->ClosePanel();
    }
    // The gaps between the paying wins are the sizes of the steps: 1, 3, 5, 5, 5 and 5.
    const std::map<int, int> expected = {
        {1, static_cast<int>(CharacterType::AfroGirl)},
        {4, static_cast<int>(CharacterType::Rick)},
        {9, static_cast<int>(CharacterType::Astronaut)},
        {14, static_cast<int>(CharacterType::Bunny)},
        {19, static_cast<int>(CharacterType::Matrix)},
        {24, static_cast<int>(CharacterType::Mathilda)},
    };
    EXPECT_EQ(paidAtWin, expected);
    EXPECT_TRUE(UI::ProgressBar::IsTrackComplete());

    // The next showing of the panel hides the bar, and further wins change nothing.
    Result().ClosePanel();
    // Forgets the last character, so anything in the list afterwards would come from the extra
    // win.
    unlocked.clear();
    Win();
    EXPECT_FALSE(Shown(&Bar()));
    EXPECT_FALSE(Shown(reward->View));
    EXPECT_TRUE(unlocked.empty());
    // Step 5 with five wins is how the record marks a finished track, so a further win must not
    // raise the count to 6 or start the step again.
    EXPECT_EQ(Record().NextProgressReward, 5);
    EXPECT_EQ(Record().ProgressWinCount, 5);
}

TEST_F(ProgressTrackTest, UseSelectsTheNewCharacterAtOnceAndBackKeepsTheCurrentOne) {
    std::vector<int> selected;
    DataUtility::Instance()->SelectedSkinChanged.Subscribe(
        [&selected](int skin) { selected.push_back(skin); });
    Win();
    ASSERT_TRUE(Shown(reward->View));
    // Raises the button's event directly, without a tap on the screen, as this fixture has no
    // helper for taps.
    Popup().BackButton->OnClick.Raise();
    EXPECT_FALSE(Shown(reward->View));
    // Blue is the character a new player starts with. The first win has unlocked AfroGirl, but
    // Back must not select her.
    EXPECT_EQ(Record().SelectedSkin, static_cast<int>(CharacterType::Blue));

    // Three wins are needed here because the first win of the test has moved the track to step 1.
    Win();  // Rick's step: not full yet
    Win();
    Win();
    ASSERT_TRUE(Shown(reward->View));
    Popup().UseButton->OnClick.Raise();
    EXPECT_FALSE(Shown(reward->View));
    EXPECT_EQ(selected, std::vector<int>{static_cast<int>(CharacterType::Rick)});
    // Read from the file, so the choice has been saved by the time the popup closes.
    EXPECT_EQ(Saved().SelectedSkin, static_cast<int>(CharacterType::Rick));

    // Already the player's character: Use only closes the popup.
    Popup().LoadProgressData(Portrait(CharacterType::Rick), CharacterType::Rick);
    Popup().UseButton->OnClick.Raise();
    EXPECT_FALSE(Shown(reward->View));
    // Rick is selected already, so the second press of Use must raise no further change: still the
    // one event from before.
    EXPECT_EQ(selected.size(), 1u);

    std::ifstream file(directory / "analytics-events.jsonl");
    std::stringstream analytics;
    analytics << file.rdbuf();
    EXPECT_NE(analytics.str().find("UIClick:BackButton:ProgressReward"), std::string::npos);
    EXPECT_NE(analytics.str().find("UIClick:UseButton:ProgressReward"), std::string::npos);
}

TEST_F(ProgressTrackTest, ARewardAlreadyOwnedStillOpensThePopup) {
    ASSERT_TRUE(DataUtility::Instance()->UnlockNewSkin(static_cast<int>(CharacterType::AfroGirl)));
    // Drops whatever the direct unlock above put into the list, so that what follows shows only
    // what the win did.
    unlocked.clear();
    Win();
    EXPECT_TRUE(unlocked.empty());
    EXPECT_TRUE(Shown(reward->View));
    EXPECT_EQ(Popup().CharacterType, CharacterType::AfroGirl);
}

TEST_F(ProgressTrackTest, TheShinesTurnWithOneTweenEachHoweverLongTheyShow) {
    Win();
    ASSERT_TRUE(Shown(reward->View));
    Platform::SceneObject& barShine = Bar().RewardBackgroundImage->Object();
    Platform::SceneObject& popupShine = Popup().RadialShineImage->Object();
    // The rotations are copied, so they keep the starting position while the shines turn on.
    const Platform::Quat barStart = barShine.LocalRotation();
    const Platform::Quat popupStart = popupShine.LocalRotation();
    Wait(1.0);
    // Counted after a second of turning and again a second later: a shine that began a new tween
    // for each turn without ending the old one would raise the number.
    const std::size_t running = Platform::Tweens(*engine).ActiveCount();
    Wait(1.0);
    EXPECT_EQ(Platform::Tweens(*engine).ActiveCount(), running);
    // Clockwise on the screen: the angle about the view axis goes down, about 60 degrees a second.
    for (const auto& [shine, start] : {std::pair{&barShine, barStart}, {&popupShine, popupStart}}) {
        const float turned = Platform::Angle(start, shine->LocalRotation());
        // Two waits of one second at about 60 degrees a second make roughly 120 degrees, the
        // middle of the range allowed, which leaves room for a turn that is not perfectly even.
        EXPECT_GT(turned, 60.0f);
        EXPECT_LT(turned, 180.0f);
    }
}

}  // namespace
}  // namespace Crashyard::Testing
