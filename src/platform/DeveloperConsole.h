#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Ref.h"

namespace Platform {

class SceneObject;

// The in-game developer console: the backquote key shows and hides a small panel over every
// screen with one button per action the game offers. It lives on its own object, kept across
// scene loads.
class DeveloperConsole : public Behaviour {
public:
    static constexpr int ConsoleSortOrder = 2000;

    // Adds a button for the action; works before and after the console was first shown.
    void AddAction(std::string name, std::function<void()> action);
    bool IsOpen() const;
    void SetOpen(bool open);

    void Awake() override;
    void Update() override;

private:
    void AddButton(const std::string& name, std::size_t index);

    struct Action {
        std::string name;
        std::function<void()> run;
    };
    std::vector<Action> actions_;
    Ref<SceneObject> panel_;
};

}  // namespace Platform
