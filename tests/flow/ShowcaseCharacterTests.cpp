#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/MainScene.h"
#include "common/FreshInstall.h"
#include "flow/DataUtility.h"
#include "flow/GameController.h"
#include "flow/MenuCharacter.h"
#include "flow/ResourcesController.h"
#include "flow/ShopCharacter.h"
#include "match/BatType.h"
#include "match/Character.h"
#include "match/CharacterType.h"
#include "platform/AudioSettings.h"
#include "platform/Engine.h"
#include "platform/Haptics.h"
#include "platform/HeadlessDriver.h"
#include "platform/ObjectPool.h"
#include "platform/TweenManager.h"

namespace Crashyard::Testing {
namespace {

using Data::BatType;
using Data::CharacterType;

// The game's own main scene, with the menu's character and the shop's stand where the game puts
// them, and a player record of its own.
class ShowcaseTest : public ::testing::Test {
protected:
    void Launch() {
        engine_ = std::make_unique<Platform::Engine>(Platform::EngineOptions{7});
        RegisterGameScenes(engine_->Scenes(), "Main");
        engine_->Scenes().LoadMainScene("Main");
        game_ = Platform::Ref<GameController>(engine_->FindObjectOfType<GameController>());
        ASSERT_TRUE(game_);
        ASSERT_TRUE(game_->MenuCharacter);
        ASSERT_TRUE(game_->ShopCharacter);
        RunFor(2.0);
    }

    void RunFor(double seconds) { Platform::HeadlessDriver(*engine_).RunFor(seconds); }
    DataUtility& Store() { return *DataUtility::Instance(); }
    MenuCharacter& Menu() { return *game_->MenuCharacter; }
    ::ShopCharacter& Shop() { return *game_->ShopCharacter; }

    // The shown characters standing on a spot: a copy handed back to the pool is hidden.
    static std::vector<Character*> StandingOn(const Platform::SceneObject& spot) {
        std::vector<Character*> standing;
        for (std::size_t i = 0; i < spot.ChildCount(); ++i) {
            Platform::SceneObject& child = spot.Child(i);
            if (auto* character = child.GetBehaviour<Character>();
                character && child.ActiveSelf()) {
                standing.push_back(character);
            }
        }
        return standing;
    }

    // A copy's skin or bat is known by the template it was taken from.
    static bool IsSkin(const Character& character, CharacterType skin) {
        return character.Object().PoolTemplate() ==
               ResourcesController::Instance()->GetCharacterObject(skin).get();
    }
    static bool HoldsBat(const Character& character, BatType bat) {
        const Platform::SceneObject* held = character.BatObject();
        return held != nullptr && held->ActiveInHierarchy() &&
               held->PoolTemplate() == ResourcesController::Instance()->GetBatObject(bat).get();
    }
    static bool HoldsNoBat(const Character& character) {
        const Platform::SceneObject* held = character.BatObject();
        return held == nullptr || !held->ActiveInHierarchy();
    }

    FreshInstall freshInstall_;
    std::unique_ptr<Platform::Engine> engine_;
    Platform::Ref<GameController> game_;
};

TEST_F(ShowcaseTest, MenuCharacterFollowsTheSelectedSkinAtOnceAndNeverHoldsABat) {
    Launch();
    std::vector<Character*> standing = StandingOn(*Menu().MainMenuSpot);
    ASSERT_EQ(standing.size(), 1u);
    EXPECT_TRUE(IsSkin(*standing[0], CharacterType::Blue));
    EXPECT_TRUE(HoldsNoBat(*standing[0]));

    ASSERT_TRUE(Store().UnlockNewSkin(static_cast<int>(CharacterType::Ninja)));
    ASSERT_TRUE(Store().SelectNewSkin(static_cast<int>(CharacterType::Ninja)));
    standing = StandingOn(*Menu().MainMenuSpot);
    ASSERT_EQ(standing.size(), 1u);
    EXPECT_TRUE(IsSkin(*standing[0], CharacterType::Ninja));
    EXPECT_TRUE(HoldsNoBat(*standing[0]));
    // The skin left behind keeps no copy waiting for matches it will not play.
    EXPECT_EQ(engine_->Pool().IdleCount(
                  *ResourcesController::Instance()->GetCharacterObject(CharacterType::Blue)),
              0u);

    // A new bat goes to the match's batter, not to the menu's character.
    ASSERT_TRUE(Store().UnlockNewBat(static_cast<int>(BatType::Golden)));
    ASSERT_TRUE(Store().SelectNewBat(static_cast<int>(BatType::Golden)));
    standing = StandingOn(*Menu().MainMenuSpot);
    ASSERT_EQ(standing.size(), 1u);
    EXPECT_TRUE(HoldsNoBat(*standing[0]));
}

TEST_F(ShowcaseTest, StartingAGameRemovesTheMenuCharacterAndTheMenuShowsItAgain) {
    Launch();
    ASSERT_TRUE(Store().UnlockNewSkin(static_cast<int>(CharacterType::Joker)));
    ASSERT_TRUE(Store().SelectNewSkin(static_cast<int>(CharacterType::Joker)));

    game_->StartGame(false);
    RunFor(0.1);
    EXPECT_TRUE(StandingOn(*Menu().MainMenuSpot).empty());
    EXPECT_FALSE(Menu().MenuCharacterObject);
    RunFor(2.5);
    game_->PauseMatch(true);
    game_->PauseMatch(false);
    game_->BackToMainMenuFromGamePause();

    const std::vector<Character*> standing = StandingOn(*Menu().MainMenuSpot);
    ASSERT_EQ(standing.size(), 1u);
    EXPECT_TRUE(IsSkin(*standing[0], CharacterType::Joker));
    EXPECT_TRUE(HoldsNoBat(*standing[0]));
}

TEST_F(ShowcaseTest, PreviewsLeaveOneCharacterOnTheStandAndABatPreviewChangesOnlyTheHand) {
    Launch();
    Shop().ShowPlayerCharacterOnShop(static_cast<int>(CharacterType::Red));
    Shop().ShowPlayerCharacterOnShop(static_cast<int>(CharacterType::Skeleton));
    EXPECT_TRUE(Shop().shopSpot->ActiveSelf());
    std::vector<Character*> standing = StandingOn(*Shop().characterParent);
    ASSERT_EQ(standing.size(), 1u);
    EXPECT_TRUE(IsSkin(*standing[0], CharacterType::Skeleton));
    EXPECT_TRUE(HoldsBat(*standing[0], BatType::Brown));

    // A bat the player does not own, only tried in the hand.
    Shop().ShowPlayerBatOnShop(static_cast<int>(BatType::Rainbow));
    EXPECT_TRUE(HoldsBat(*standing[0], BatType::Rainbow));
    EXPECT_EQ(Store().PlayerData.SelectedBat, static_cast<int>(BatType::Brown));

    Shop().ShowPlayerCharacterOnShop(static_cast<int>(CharacterType::Bunny));
    standing = StandingOn(*Shop().characterParent);
    ASSERT_EQ(standing.size(), 1u);
    EXPECT_TRUE(IsSkin(*standing[0], CharacterType::Bunny));
    EXPECT_TRUE(HoldsBat(*standing[0], BatType::Brown));

    // Skins browsed past keep no copy waiting: a player who looks at them all would otherwise
    // carry every figure in memory.
    for (const CharacterType browsed : {CharacterType::Red, CharacterType::Skeleton}) {
        EXPECT_EQ(engine_->Pool().IdleCount(
                      *ResourcesController::Instance()->GetCharacterObject(browsed)),
                  0u);
    }
}

TEST_F(ShowcaseTest, TheStandTurnsWhileShownAndOneTurnReplacesTheOther) {
    Launch();
    Shop().ShowPlayerCharacterOnShop(static_cast<int>(CharacterType::Blue));
    Shop().ShowShopCharacter(true);
    Platform::SceneObject& turntable = *Shop().characterParent;
    const Platform::Quat before = turntable.LocalRotation();
    RunFor(5.0);
    EXPECT_GT(std::abs(turntable.LocalEulerAngles().y - before.EulerAngles().y), 1.0f);
    // The turntable turns about the stand's own axis, so the stand keeps leaning to the camera.
    const Platform::Vec3 up{0, 1, 0};
    const Platform::Vec3 turntableUp = turntable.TransformDirection(up);
    const Platform::Vec3 standUp = Shop().shopSpot->TransformDirection(up);
    EXPECT_NEAR(turntableUp.y, standUp.y, 0.01f);
    EXPECT_NEAR(turntableUp.z, standUp.z, 0.01f);

    const std::size_t running = Platform::Tweens(*engine_).ActiveCount();
    Shop().ShowShopCharacter(false);
    Shop().ShowShopCharacter(true);
    EXPECT_EQ(Platform::Tweens(*engine_).ActiveCount(), running);
    // The menu's character is out of sight while the stand shows.
    RunFor(0.1);
    EXPECT_FALSE(Menu().MenuCharacterObject->ActiveInHierarchy());

    // Closing the shop hides the stand; the character stays on it for the next opening.
    Shop().ShowShopCharacter(false);
    EXPECT_FALSE(Shop().shopSpot->ActiveSelf());
    EXPECT_EQ(StandingOn(*Shop().characterParent).size(), 1u);
    RunFor(0.1);
    EXPECT_TRUE(Menu().MenuCharacterObject->ActiveInHierarchy());
}

TEST_F(ShowcaseTest, StoredSoundAndVibrationSwitchesActOnTheWholeGame) {
    Launch();
    EXPECT_FALSE(Platform::AudioSettings::Muted());
    EXPECT_TRUE(Platform::Haptics::Enabled());
    Store().ToggleAudio();
    Store().ToggleVibration();
    EXPECT_TRUE(Platform::AudioSettings::Muted());
    EXPECT_FALSE(Platform::Haptics::Enabled());

    // The next launch starts as the player left it.
    engine_.reset();
    Launch();
    EXPECT_TRUE(Platform::AudioSettings::Muted());
    EXPECT_FALSE(Platform::Haptics::Enabled());
    Store().ToggleAudio();
    EXPECT_FALSE(Platform::AudioSettings::Muted());
}

}  // namespace
}  // namespace Crashyard::Testing
