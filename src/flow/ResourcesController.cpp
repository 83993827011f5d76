/*
 * Turns a skin or bat value into its template. A lookup checks the number first, swaps an unknown
 * one for the first skin or bat, and then joins the folder and the value's name into the path that
 * Load asks the registry for. RegisterTemplate must have been given that same path for the lookup
 * to find it.
 */
#include "flow/ResourcesController.h"

#include "platform/Engine.h"
#include "platform/Log.h"

namespace Crashyard {

Platform::TemplatePtr ResourcesController::GetCharacterObject(Data::CharacterType characterType) {
    const int value = static_cast<int>(characterType);
    if (!Data::IsKnownCharacterType(value)) {
        Platform::Log::Error("Character type " + std::to_string(value) +
                             " has no template; using the first skin");
        characterType = static_cast<Data::CharacterType>(Data::FirstCharacterType);
    }
    return Load(CHARACTERS_PATH + Data::ToString(characterType));
}

Platform::TemplatePtr ResourcesController::GetBatObject(Data::BatType batType) {
    const int value = static_cast<int>(batType);
    if (!Data::IsKnownBatType(value)) {
        Platform::Log::Error("Bat type " + std::to_string(value) +
                             " has no template; using the first bat");
        batType = static_cast<Data::BatType>(Data::FirstBatType);
    }
    return Load(BATS_PATH + Data::ToString(batType));
}

Platform::TemplatePtr ResourcesController::Load(const std::string& path) {
    Platform::AssetRegistry& assets = GetEngine().Assets();
    // Unloading comes before the load, so the template about to be returned cannot be swept away
    // while nobody holds it yet.
    assets.UnloadUnusedAssets();
    return assets.Load<Platform::Template>(path);
}

void ResourcesController::RegisterTemplate(Platform::AssetRegistry& assets, const std::string& path,
                                           std::function<void(Platform::SceneObject&)> build) {
    // The factory keeps its own copies of the path and the recipe, so it can build the template
    // again after a release.
    assets.RegisterFactory<Platform::Template>(path, [path, build = std::move(build)] {
        return std::make_shared<Platform::Template>(Platform::Template{path, build});
    });
}

}  // namespace Crashyard
