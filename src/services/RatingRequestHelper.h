#pragma once

#include "flow/Singleton.h"

namespace Crashyard {

// Asks the store for its rating prompt; how often the prompt really shows is the store's call.
class RatingRequestHelper : public Singleton<RatingRequestHelper> {
public:
    // The round after whose win the prompt is asked for.
    static constexpr int RatingRequestOnLevelEnd = 2;

    // True when the store was asked to show its prompt.
    bool ShowRatingRequest();
};

}  // namespace Crashyard
