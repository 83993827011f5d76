/*
 * Dresses a character for its role by showing or hiding its bat and crown, swaps the bat for the
 * player's selected one, and passes animation requests on to characterAnimation, doing nothing
 * when there is none. Characters are reused, so OnDespawn undoes what a use has changed: the
 * swapped bat, the crown, the shadows and the added Pitcher or Batter. With isBonusGameGun set,
 * the bat is left alone and a pitch raises OnBallPitched without an animation.
 */
#include "match/Character.h"

#include "flow/DataUtility.h"
#include "flow/ResourcesController.h"
#include "match/Batter.h"
#include "match/CharacterAnimation.h"
#include "match/Pitcher.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/SkinnedMeshRenderer.h"

namespace Crashyard {

void Character::ShowBat(bool shown) {
    if (isBonusGameGun) {
        return;
    }
    if (Platform::SceneObject* bat = batObject.Get()) {
        bat->SetActive(shown);
    }
}

void Character::ShowCrown(bool shown) {
    if (Platform::SceneObject* crown = crownObject.Get()) {
        crown->SetActive(shown);
    }
}

void Character::SetShadows(bool castShadows) {
    if (auto* body = Object().GetBehaviourInChildren<Platform::SkinnedMeshRenderer>(true)) {
        body->SetCastShadows(castShadows);
    }
}

void Character::UseAsPitcher() {
    ShowBat(false);
}

void Character::UseAsBatter() {
    ShowBat(true);
}

void Character::UseAsShopCharacter() {
    ShowBat(true);
}

// Call this while the bat is visible, for example after UseAsBatter; with a hidden bat
// ChangeBatInTheHand gives the new copy straight back. Without a DataUtility the first bat, Brown,
// is used.
void Character::SetBat() {
    int selectedBat = Data::FirstBatType;
    if (Platform::Ref<DataUtility> store = DataUtility::Instance()) {
        selectedBat = store->PlayerData.SelectedBat;
    }
    Platform::Ref<ResourcesController> resources = ResourcesController::Instance();
    Platform::TemplatePtr batTemplate =
        resources ? resources->GetBatObject(static_cast<Data::BatType>(selectedBat)) : nullptr;
    if (!batTemplate) {
        Platform::Log::Error("No bat template for bat " + std::to_string(selectedBat) +
                             "; the character keeps its own bat");
        return;
    }
    ChangeBatInTheHand(GetEngine().Pool().Spawn(batTemplate));
}

void Character::ChangeBatInTheHand(Platform::SceneObject& newBat) {
    Platform::Engine& engine = GetEngine();
    Platform::SceneObject* currentBat = batObject.Get();
    if (currentBat == nullptr || !currentBat->ActiveSelf()) {
        // A hand without a visible bat takes none; the copy goes back where it came from.
        if (newBat.PoolTemplate() != nullptr) {
            engine.Pool().Despawn(newBat);
        } else {
            engine.Destroy(newBat);
        }
        return;
    }
    // The grip and the parent are read before the old bat is despawned or hidden, because the new
    // bat has to take over exactly that place.
    const Platform::Vec3 localPosition = currentBat->LocalPosition();
    const Platform::Quat localRotation = currentBat->LocalRotation();
    Platform::SceneObject* parent = currentBat->Parent();
    if (currentBat->PoolTemplate() != nullptr) {
        engine.Pool().Despawn(*currentBat);  // a bat put in earlier is kept for the next one
    } else {
        // The template's own bat waits in the hand, out of sight, for this copy's next use: a
        // bot of this skin must never be handed the player's bat.
        currentBat->SetActive(false);
        // Only a bat that did not come from the pool gets here, so ownBat keeps pointing at the
        // template's bat through later swaps. Changing to a second bat and then a third sends the
        // second to the pool and leaves ownBat as it was.
        ownBat = batObject;
    }
    // The parent is set first because the position, rotation and scale that follow are relative to
    // it. The scale is a fixed value and is not taken from the old bat.
    newBat.SetParent(parent, false);
    newBat.SetLocalPosition(localPosition);
    newBat.SetLocalRotation(localRotation);
    newBat.SetLocalScale({BatScaleInHand, BatScaleInHand, BatScaleInHand});
    batObject = Platform::Ref<Platform::SceneObject>(&newBat);
}

void Character::SetAsWinner() {
    ShowCrown(true);
}

void Character::SetAsLoser() {
    ShowCrown(false);
}

void Character::SetAsMatchWinner() {
    ShowBat(false);
    ShowCrown(true);
    PlayCelebratingAnimation();
}

void Character::SetAsMatchLoser() {
    ShowBat(false);
    PlayCryingAnimation();
}

void Character::PlaySwingAnimation() {
    if (auto* animation = characterAnimation.Get()) {
        animation->PlaySwingAnimation();
    }
}

void Character::PlayHittingSwing(float secondsSinceContact) {
    if (auto* animation = characterAnimation.Get()) {
        animation->PlayHittingSwing(secondsSinceContact);
    }
}

void Character::PlayPitchAnimation() {
    if (isBonusGameGun) {
        // As a coroutine, the shot raises OnBallPitched after this call has returned, not from
        // inside it.
        StartCoroutine(GunShot());
        return;
    }
    if (auto* animation = characterAnimation.Get()) {
        animation->PlayPitchAnimation();
    }
}

Platform::Task Character::GunShot() {
    // The gun has no wind-up: the ball leaves the muzzle on the next frame.
    co_await Platform::NextFrame{};
    OnBallPitched.Raise();
}

void Character::PlayFailAnimation() {
    if (auto* animation = characterAnimation.Get()) {
        animation->PlayFailAnimation();
    }
}

void Character::PlayCelebratingAnimation() {
    if (auto* animation = characterAnimation.Get()) {
        animation->PlayCelebratingAnimation();
    }
}

void Character::PlayCryingAnimation() {
    if (auto* animation = characterAnimation.Get()) {
        animation->PlayCryingAnimation();
    }
}

void Character::PlayMenuIdle() {
    ShowBat(false);
    SetShadows(false);
    if (auto* animation = characterAnimation.Get()) {
        animation->PlayMenuIdle();
    }
}

void Character::PlayShopIdle() {
    SetShadows(false);
}

void Character::TakeBackOwnBat() {
    Platform::SceneObject* own = ownBat.Get();
    Platform::SceneObject* current = batObject.Get();
    // The two are equal once the own bat is back in the hand; without this test a second call
    // would despawn the template's own bat. A character that never swapped has no ownBat and keeps
    // what it holds.
    if (own == nullptr || own == current) {
        return;
    }
    if (current != nullptr) {
        GetEngine().Pool().Despawn(*current);
    }
    batObject = ownBat;
}

void Character::OnDespawn() {
    if (!isBonusGameGun) {
        // The own bat has to be back before ShowBat runs, since ShowBat acts on whatever batObject
        // points to at that moment.
        TakeBackOwnBat();
        ShowCrown(false);
        ShowBat(false);
    }
    // The match gives every use its own batting or pitching; the next one starts without.
    Platform::Engine& engine = GetEngine();
    if (auto* pitcher = GetBehaviour<Pitcher>()) {
        engine.Destroy(*pitcher);
    }
    if (auto* batter = GetBehaviour<Batter>()) {
        engine.Destroy(*batter);
    }
    if (auto* animation = characterAnimation.Get()) {
        animation->ResetEvents();
    }
    // PlayMenuIdle and PlayShopIdle turn shadows off, so they are turned on again here for a next
    // use in a match.
    SetShadows(true);
}

}  // namespace Crashyard
