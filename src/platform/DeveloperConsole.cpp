/*
 * Builds a panel of buttons that run registered actions, and shows or hides it with the console
 * key. Actions may be added before or after Awake: earlier ones wait in actions_ until Awake makes
 * their buttons, later ones get a button at once, and panel_ being set tells the two cases apart.
 * Only the panel is hidden, not the console's own object, so Update can go on reading the key
 * while the console is closed.
 */
#include "platform/DeveloperConsole.h"

#include "platform/Engine.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"

namespace Platform {

namespace {
constexpr float ButtonHeight = 140.0f;
constexpr float ButtonGap = 30.0f;
}  // namespace

void DeveloperConsole::Awake() {
    Engine& engine = GetEngine();
    SceneObject& canvas = engine.CreateObject("DeveloperConsole", &Object());
    canvas.AddBehaviour<UiCanvas>().SetSortOrder(ConsoleSortOrder);
    SceneObject& panel = engine.CreateObject("Panel", &canvas);
    panel.AddBehaviour<UiRect>().Place({0.5f, 0.0f}, {0.5f, 0.0f}, {0, 40}, {1000, 600});
    panel.AddBehaviour<UiImage>().SetColor({0.05f, 0.05f, 0.08f, 0.94f});
    SceneObject& title = engine.CreateObject("Title", &panel);
    title.AddBehaviour<UiRect>().Place({0.5f, 0.0f}, {0.5f, 0.0f}, {0, 20}, {960, 90});
    auto& label = title.AddBehaviour<UiText>();
    label.SetText("Developer console");
    label.SetFontSize(56);
    label.SetColor({0.6f, 1.0f, 0.6f, 1});
    label.SetAlignment(UiHorizontalAlign::Center, UiVerticalAlign::Middle);
    label.SetRaycastTarget(false);
    // Set before the loop, since AddButton hangs each button under panel_.
    panel_ = Ref<SceneObject>(&panel);
    for (std::size_t i = 0; i < actions_.size(); ++i) {
        AddButton(actions_[i].name, i);
    }
    panel.SetActive(false);
}

void DeveloperConsole::AddAction(std::string name, std::function<void()> action) {
    actions_.push_back({std::move(name), std::move(action)});
    if (panel_) {
        AddButton(actions_.back().name, actions_.size() - 1);
    }
}

void DeveloperConsole::AddButton(const std::string& name, std::size_t index) {
    Engine& engine = GetEngine();
    SceneObject& object = engine.CreateObject(name, panel_.Get());
    // Each button sits 170 further along than the one before: index 0 at 140, index 1 at 310,
    // index 2 at 480.
    const float y = 140.0f + static_cast<float>(index) * (ButtonHeight + ButtonGap);
    object.AddBehaviour<UiRect>().Place({0.5f, 0.0f}, {0.5f, 0.0f}, {0, y}, {860, ButtonHeight});
    object.AddBehaviour<UiImage>().SetColor({0.7f, 0.2f, 0.2f, 1});
    SceneObject& caption = engine.CreateObject("Label", &object);
    caption.AddBehaviour<UiRect>().Stretch();
    auto& text = caption.AddBehaviour<UiText>();
    text.SetText(name);
    text.SetFontSize(52);
    text.SetAlignment(UiHorizontalAlign::Center, UiVerticalAlign::Middle);
    text.SetRaycastTarget(false);
    // Captures the index and not a pointer to the action, because actions_ can move its elements
    // when it grows. The test of run skips an empty function, whose call would throw.
    object.AddBehaviour<UiButton>().OnClick.Subscribe(*this, [this, index] {
        if (index < actions_.size() && actions_[index].run) {
            actions_[index].run();
        }
    });
}

bool DeveloperConsole::IsOpen() const {
    return panel_ && panel_->ActiveSelf();
}

void DeveloperConsole::SetOpen(bool open) {
    if (SceneObject* panel = panel_.Get()) {
        panel->SetActive(open);
    }
}

void DeveloperConsole::Update() {
    if (GetEngine().Input().consoleKeyPressed) {
        SetOpen(!IsOpen());
    }
}

}  // namespace Platform
