#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "flow/Singleton.h"
#include "match/BatType.h"
#include "match/CharacterType.h"
#include "platform/AssetRegistry.h"
#include "platform/Template.h"

namespace Crashyard {

// Finds the template of a character skin or of a bat by the name of its value. Callers take
// their copies from the object pool; nothing is cached here.
class ResourcesController final : public Singleton<ResourcesController> {
public:
    // The folder every template of the game is registered under.
    static constexpr std::string_view TemplatesFolder = "";
    static inline const std::string CHARACTERS_PATH = std::string(TemplatesFolder) + "Characters/";
    static inline const std::string BATS_PATH = std::string(TemplatesFolder) + "Bats/";

    // Null when there is no such template. A value outside the skins or bats (a hand-edited
    // record) logs an error and finds the first one.
    Platform::TemplatePtr GetCharacterObject(Data::CharacterType characterType);
    Platform::TemplatePtr GetBatObject(Data::BatType batType);

    // Registers a template the way the lookups find it: made from its recipe on first use and
    // released again when nobody holds it.
    static void RegisterTemplate(Platform::AssetRegistry& assets, const std::string& path,
                                 std::function<void(Platform::SceneObject&)> build);

private:
    // Phones are short of memory: what nobody holds is released before every lookup.
    Platform::TemplatePtr Load(const std::string& path);
};

}  // namespace Crashyard
