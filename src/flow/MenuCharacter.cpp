/*
 * Keeps the figure at the menu spot in step with the selected skin and bat. Awake subscribes to
 * both selection events and then shows the stored skin itself; later changes come through the
 * events. A change of skin takes the old figure down before anything is looked up, so a missing
 * spot, resource controller or template leaves the spot empty.
 */
#include "flow/MenuCharacter.h"

#include <cstdint>

#include "flow/DataUtility.h"
#include "flow/ResourcesController.h"
#include "match/Character.h"
#include "platform/Engine.h"
#include "platform/ObjectPool.h"

namespace Crashyard {

void MenuCharacter::Awake() {
    const Platform::Ref<DataUtility> data = DataUtility::Instance();
    if (!data) {
        return;
    }
    data->SelectedSkinChanged.Subscribe(this, &MenuCharacter::ShowPlayerCharacter);
    data->SelectedBatChanged.Subscribe(this, &MenuCharacter::ShowBatChanged);
    ShowPlayerCharacter(data->PlayerData.SelectedSkin);
}

void MenuCharacter::ShowPlayerCharacter(int characterType) {
    RemoveCharacters();
    Platform::SceneObject* spot = MainMenuSpot.Get();
    const Platform::Ref<ResourcesController> resources = ResourcesController::Instance();
    if (spot == nullptr || !resources) {
        return;
    }
    // The record keeps the skin in its low byte, like the skin enumeration.
    const auto skin = static_cast<Data::CharacterType>(static_cast<std::uint8_t>(characterType));
    const Platform::TemplatePtr characterTemplate = resources->GetCharacterObject(skin);
    if (!characterTemplate) {
        return;
    }
    Platform::ObjectPool& pool = GetEngine().Pool();
    Platform::SceneObject& shown =
        pool.Spawn(characterTemplate, spot->Position(), spot->Rotation(), spot);
    MenuCharacterObject = Platform::Ref<Platform::SceneObject>(shown);
    // Choosing the same skin again keeps its idle copies, and on the first call there is no
    // earlier template to clear. The old figure was despawned above, before this clearing.
    if (playerTemplate && playerTemplate != characterTemplate) {
        pool.DestroyIdle(*playerTemplate);
    }
    playerTemplate = characterTemplate;
    if (Character* character = shown.GetBehaviour<Character>()) {
        character->PlayMenuIdle();
    }
}

// The new bat's number is not needed: SetBat takes no argument.
void MenuCharacter::ShowBatChanged(int /*batType*/) {
    if (Platform::SceneObject* shown = MenuCharacterObject.Get()) {
        if (Character* character = shown->GetBehaviour<Character>()) {
            character->SetBat();
        }
    }
}

void MenuCharacter::RemoveCharacters() {
    if (Platform::SceneObject* shown = MenuCharacterObject.Get()) {
        GetEngine().Pool().Despawn(*shown);
    }
    MenuCharacterObject.Reset();
}

}  // namespace Crashyard
