/*
 * Resolves a path by matching its first name against the roots and leaving the rest to
 * SceneObject::Find.
 */
#include "platform/Scene.h"

namespace Platform {

SceneObject* Scene::Find(std::string_view path) const {
    const auto slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (const auto& root : roots_) {
        if (root->Name() != head || root->IsDestroying()) {
            continue;
        }
        if (slash == std::string_view::npos) {
            return root.get();
        }
        // Roots may share a name, so a miss here tries the next one.
        if (SceneObject* found = root->Find(path.substr(slash + 1))) {
            return found;
        }
    }
    return nullptr;
}

}  // namespace Platform
