#pragma once

#include "platform/Behaviour.h"

namespace Crashyard::UI {

// Every panel and popup controller: a behaviour on its router's container that shows and hides
// its view. Routers hold them as Ref<IPanelController>, so a controller that is gone reads empty.
class IPanelController : public Platform::Behaviour {
public:
    virtual void ShowPanel() = 0;
    virtual void ClosePanel() = 0;
};

}  // namespace Crashyard::UI
