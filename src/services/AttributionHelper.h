#pragma once

#include "flow/Singleton.h"

namespace Crashyard {

// Starts install attribution with the app; the game sends it nothing else.
class AttributionHelper : public Singleton<AttributionHelper> {
protected:
    void OnSingletonAwake() override;
};

}  // namespace Crashyard
