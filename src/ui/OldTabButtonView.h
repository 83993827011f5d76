#pragma once

#include "platform/Behaviour.h"
#include "platform/Math.h"
#include "platform/Ref.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"

namespace Crashyard::UI::Old {

// The first shop's tab look, kept for layouts that still bind it. Unlike the current one it wires
// its button before its first frame, and the shop panel neither finds nor resets it.
class TabButtonView final : public Platform::Behaviour {
public:
    // Scene data.
    Platform::Ref<Platform::UiImage> BottomBorderImage;

    static constexpr Platform::Vec2 ChosenSize{385, 165};
    static constexpr Platform::Vec2 DefaultSize{350, 150};

    void OnTabButtonClicked();
    void SetDefaultSettings();

    void Awake() override;
    void Start() override;

private:
    Platform::Ref<Platform::UiButton> tabButton;
    Platform::Ref<Platform::UiRect> rectTransform;
};

}  // namespace Crashyard::UI::Old
