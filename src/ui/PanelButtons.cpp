#include "ui/PanelButtons.h"

#include <string>

#include "services/SDKManager.h"

namespace Crashyard::UI {

void ReportButtonClicked(std::string_view screenName, std::string_view buttonName) {
    if (const Platform::Ref<SDKManager> sdk = SDKManager::Instance()) {
        sdk->SendButtonClicked(std::string(screenName), std::string(buttonName));
    }
}

void ShowSwitchState(const Platform::Ref<Platform::UiImage>& image,
                     const Platform::SpritePtr& onSprite, const Platform::SpritePtr& offSprite,
                     bool isOn) {
    if (Platform::UiImage* present = image.Get()) {
        present->SetSprite(isOn ? onSprite : offSprite);
    }
}

}  // namespace Crashyard::UI
