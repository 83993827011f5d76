#pragma once

#include "platform/Behaviour.h"
#include "platform/Math.h"
#include "platform/Ref.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"

namespace Crashyard::UI {

// The look of one shop tab: the chosen tab stands taller and loses the border under it, so it
// reads as joined to the grid below.
class TabButtonView final : public Platform::Behaviour {
public:
    // Scene data.
    Platform::Ref<Platform::UiImage> BottomBorderImage;

    static constexpr Platform::Vec2 ChosenSize{385, 165};
    static constexpr Platform::Vec2 DefaultSize{350, 150};

    void OnTabButtonClicked();
    void SetDefaultSettings();

    void Awake() override;

private:
    Platform::Ref<Platform::UiButton> tabButton;
    Platform::Ref<Platform::UiRect> rectTransform;
};

}  // namespace Crashyard::UI
