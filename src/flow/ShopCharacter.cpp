/*
 * Puts one character on the shop's turntable and changes its skin or bat. Showing a skin clears
 * the stand, looks up the template, spawns a pooled copy under the turntable and remembers both,
 * so that RemoveShopCharacter can later return the copy and drop the template. A bat goes to the
 * character already standing there, so the skin has to be shown first.
 */
#include "flow/ShopCharacter.h"

#include <cstdint>

#include "flow/ResourcesController.h"
#include "match/Character.h"
#include "platform/Engine.h"
#include "platform/ObjectPool.h"
#include "platform/RotationTween.h"
#include "platform/TweenManager.h"

namespace {

// Ten slow turns about the vertical axis: the stand keeps turning for as long as anyone browses.
constexpr Platform::Vec3 TurntableAngles{0, -3600, 0};
// 3600 degrees in 250 seconds averages 14.4 degrees a second, or 25 seconds a turn.
constexpr float TurntableDuration = 250.0f;

Crashyard::Character* CharacterOf(const Platform::Ref<Platform::SceneObject>& object) {
    Platform::SceneObject* present = object.Get();
    return present != nullptr ? present->GetBehaviour<Crashyard::Character>() : nullptr;
}

}  // namespace

void ShopCharacter::ShowShopCharacter(bool isActive) {
    if (Platform::SceneObject* spot = shopSpot.Get()) {
        spot->SetActive(isActive);
    }
    RotateCharacter();
}

void ShopCharacter::RotateCharacter() {
    Platform::SceneObject* turntable = characterParent.Get();
    if (turntable == nullptr) {
        return;
    }
    turntableTween.Kill();
    turntableTween = Platform::Tweens(GetEngine())
                         .LocalRotate(*turntable, TurntableAngles, TurntableDuration,
                                      Platform::RotateMode::FastBeyond360);
}

// The old character goes first, so its template is no longer held here when the lookup releases
// unused assets. If the new one cannot be found, the stand stays empty. Only the low byte of the
// number counts: 257 shows skin 1.
void ShopCharacter::ShowPlayerCharacterOnShop(int characterType) {
    RemoveShopCharacter();
    if (Platform::SceneObject* spot = shopSpot.Get()) {
        spot->SetActive(true);
    }
    Platform::SceneObject* turntable = characterParent.Get();
    const Platform::Ref<Crashyard::ResourcesController> resources =
        Crashyard::ResourcesController::Instance();
    if (turntable == nullptr || !resources) {
        return;
    }
    // The record keeps the skin in its low byte, like the skin enumeration.
    const auto skin =
        static_cast<Crashyard::Data::CharacterType>(static_cast<std::uint8_t>(characterType));
    const Platform::TemplatePtr characterTemplate = resources->GetCharacterObject(skin);
    if (!characterTemplate) {
        return;
    }
    Platform::SceneObject& shown = GetEngine().Pool().Spawn(
        characterTemplate, turntable->Position(), turntable->Rotation(), turntable);
    ShopCharacterObject = Platform::Ref<Platform::SceneObject>(shown);
    shownTemplate = characterTemplate;
    if (Crashyard::Character* character = shown.GetBehaviour<Crashyard::Character>()) {
        character->UseAsShopCharacter();
        character->SetBat();
        character->PlayShopIdle();
    }
}

// Does nothing on an empty stand. The bat is spawned only once there is a character to hold it,
// and a missing template leaves the present bat alone.
void ShopCharacter::ShowPlayerBatOnShop(int batType) {
    Crashyard::Character* character = CharacterOf(ShopCharacterObject);
    const Platform::Ref<Crashyard::ResourcesController> resources =
        Crashyard::ResourcesController::Instance();
    if (character == nullptr || !resources) {
        return;
    }
    const Platform::TemplatePtr batTemplate =
        resources->GetBatObject(static_cast<Crashyard::Data::BatType>(batType));
    if (!batTemplate) {
        return;
    }
    character->ChangeBatInTheHand(GetEngine().Pool().Spawn(batTemplate));
}

void ShopCharacter::RemoveShopCharacter() {
    Platform::ObjectPool& pool = GetEngine().Pool();
    if (Platform::SceneObject* shown = ShopCharacterObject.Get()) {
        // The copy must be back in the pool before DestroyIdle, which clears only the waiting
        // ones.
        pool.Despawn(*shown);
    }
    ShopCharacterObject.Reset();
    if (shownTemplate) {
        pool.DestroyIdle(*shownTemplate);
        shownTemplate.reset();
    }
}
