/*
 * Shared helpers for panel buttons: reporting a press, deciding whether a tap may act, and drawing
 * a switch's picture. Reports are dropped when there is no SDKManager.
 */
#include "ui/PanelButtons.h"

#include <string>

#include "platform/SceneObject.h"
#include "services/SDKManager.h"

namespace Crashyard::UI {

void ReportButtonClicked(std::string_view screenName, std::string_view buttonName) {
    if (const Platform::Ref<SDKManager> sdk = SDKManager::Instance()) {
        sdk->SendButtonClicked(std::string(screenName), std::string(buttonName));
    }
}

bool TakeTap(const Platform::Ref<Platform::UiButton>& button, TapFlow flow) {
    // A button that is unset or has no ScreenTaps around it is never held back; otherwise Take
    // decides by the flow.
    ScreenTaps* taps = button ? ScreenTaps::Around(button->Object()) : nullptr;
    return taps == nullptr || taps->Take(flow);
}

void ShowSwitchState(const Platform::Ref<Platform::UiImage>& image,
                     const Platform::SpritePtr& onSprite, const Platform::SpritePtr& offSprite,
                     bool isOn) {
    if (Platform::UiImage* present = image.Get()) {
        present->SetSprite(isOn ? onSprite : offSprite);
    }
}

}  // namespace Crashyard::UI
