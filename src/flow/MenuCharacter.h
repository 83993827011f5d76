#pragma once

#include "platform/Behaviour.h"
#include "platform/Ref.h"
#include "platform/SceneObject.h"
#include "platform/Template.h"

namespace Crashyard {

// The player's character standing in the menu scene, in the selected skin and without a bat. It
// follows the shop: a newly selected skin replaces it at once. At most one character stands.
class MenuCharacter final : public Platform::Behaviour {
public:
    // Scene data.
    Platform::Ref<Platform::SceneObject> MainMenuSpot;

    Platform::Ref<Platform::SceneObject> MenuCharacterObject;

    void Awake() override;

    void ShowPlayerCharacter(int characterType);
    void ShowBatChanged(int batType);
    void RemoveCharacters();

private:
    // The player's skin, whose waiting copies go once another skin is chosen: the matches take
    // the new one, and copies kept of the old would hold its figure in memory for good.
    Platform::TemplatePtr playerTemplate;
};

}  // namespace Crashyard
