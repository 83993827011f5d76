/*
 * Swaps the active full-screen panel and reports screen visits for the routers.
 */
#include "ui/PanelRouting.h"

#include <string>

#include "services/SDKManager.h"

namespace Crashyard::UI {

void SwitchActivePanel(Platform::Ref<IPanelController>& activePanel, IPanelController* owned) {
    if (IPanelController* active = activePanel.Get()) {
        active->ClosePanel();
    }
    if (owned != nullptr) {
        activePanel = Platform::Ref<IPanelController>(owned);
    }
    // Read again because the reference may have changed above. When owned is already active, it is
    // closed and shown again.
    if (IPanelController* active = activePanel.Get()) {
        active->ShowPanel();
    }
}

void ReportScreenVisit(std::string_view screenName) {
    if (const Platform::Ref<SDKManager> sdk = SDKManager::Instance()) {
        sdk->SendScreenVisited(std::string(screenName));
    }
}

}  // namespace Crashyard::UI
