#pragma once

#include <functional>
#include <memory>
#include <string>

namespace Platform {

class SceneObject;

// A recipe that builds an object tree: its children, behaviours and their scene data. Copies are
// made with Engine::Instantiate or through the object pool. While the recipe runs the new object
// is not yet shown, so behaviours see their data filled in before their Awake, like objects
// loaded with a scene.
struct Template {
    std::string name;
    std::function<void(SceneObject& root)> build;
};

using TemplatePtr = std::shared_ptr<const Template>;

inline TemplatePtr MakeTemplate(std::string name, std::function<void(SceneObject&)> build) {
    return std::make_shared<const Template>(Template{std::move(name), std::move(build)});
}

}  // namespace Platform
