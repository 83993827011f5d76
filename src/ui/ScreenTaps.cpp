/*
 * Decides whether a tap may act, from one flow value kept per screen object. Take stores the flow
 * that a press starts, and IsHeld turns later taps away until OnEnable clears that value.
 */
#include "ui/ScreenTaps.h"

#include "services/AdvertisementHelper.h"

namespace Crashyard::UI {

ScreenTaps& ScreenTaps::Of(Platform::SceneObject& screen) {
    if (ScreenTaps* taps = screen.GetBehaviour<ScreenTaps>()) {
        return *taps;
    }
    return screen.AddBehaviour<ScreenTaps>();
}

ScreenTaps* ScreenTaps::Around(Platform::SceneObject& button) {
    for (Platform::SceneObject* node = &button; node != nullptr; node = node->Parent()) {
        if (ScreenTaps* taps = node->GetBehaviour<ScreenTaps>()) {
            return taps;
        }
    }
    return nullptr;
}

bool ScreenTaps::Take(TapFlow startedFlow) {
    if (IsHeld()) {
        return false;
    }
    // Held before the press acts: a press that shows the screen again frees it at once.
    flow = startedFlow;
    return true;
}

bool ScreenTaps::IsHeld() const {
    switch (flow) {
        case TapFlow::None:
            return false;
        case TapFlow::UntilShownAgain:
            return true;
        case TapFlow::RewardedVideo: {
            const Platform::Ref<AdvertisementHelper> ads = AdvertisementHelper::Instance();
            // Nothing resets the flow when a video ends: the hold lapses because the ad state is
            // asked afresh on each call.
            return ads && ads->IsAdUnderway();
        }
    }
    return false;
}

}  // namespace Crashyard::UI
