#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Ref.h"
#include "platform/SceneObject.h"

namespace Platform {

// A loaded scene: a named set of root objects. The main scene, the city scenes loaded around it,
// and the scene of objects kept across scene loads.
class Scene final : public Lifetime {
public:
    explicit Scene(std::string name) : name_(std::move(name)) {}

    const std::string& Name() const { return name_; }
    bool IsLoaded() const { return loaded_; }
    std::size_t RootCount() const { return roots_.size(); }
    SceneObject& Root(std::size_t index) const { return *roots_.at(index); }
    // A root by name, or an object by a path of names from a root ("Root/Child").
    SceneObject* Find(std::string_view path) const;

private:
    friend class Engine;
    friend class SceneManager;
    friend class SceneObject;

    std::string name_;
    bool loaded_ = false;
    bool building_ = false;  // its recipe is running: nothing in it is shown yet
    std::vector<std::unique_ptr<SceneObject>> roots_;
};

}  // namespace Platform
