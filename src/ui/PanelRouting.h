#pragma once

#include <string_view>

#include "platform/Ref.h"
#include "ui/IPanelController.h"

namespace Crashyard::UI {

// What both routers do to open a full-screen panel: close the active one, make `owned` the
// active one when the router owns the requested panel (null when it does not, which leaves the
// active one as it was), and show the active one again.
void SwitchActivePanel(Platform::Ref<IPanelController>& activePanel, IPanelController* owned);

// Every opening of a panel or popup through a router is a screen visit for the analytics.
void ReportScreenVisit(std::string_view screenName);

}  // namespace Crashyard::UI
