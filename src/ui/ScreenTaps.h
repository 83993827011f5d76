#pragma once

#include "platform/Behaviour.h"
#include "platform/SceneObject.h"

namespace Crashyard::UI {

// What a button's press starts, and so how long its screen ignores further taps.
enum class TapFlow {
    None,             // acts at once and leaves the screen as it is: a switch, a tab, a purchase
    UntilShownAgain,  // leads away from the screen or closes it: it answers once shown again
    RewardedVideo,    // asks for a video: the screen answers again when the video is over
};

// The taps of one screen, a panel or a popup, on its object. A button that starts a flow takes
// the first tap, and every button of the screen ignores taps until that flow is done or the
// screen is shown again: two fingers, or a burst of taps in one frame, start one flow.
class ScreenTaps final : public Platform::Behaviour {
public:
    // The taps of the screen on this object, put there the first time they are asked for.
    static ScreenTaps& Of(Platform::SceneObject& screen);
    // The taps of the screen a button lies on: the nearest above it, if any.
    static ScreenTaps* Around(Platform::SceneObject& button);

    // Whether a tap may act now; one that starts a flow then holds the screen's taps.
    bool Take(TapFlow startedFlow);
    bool IsHeld() const;

    void OnEnable() override { flow = TapFlow::None; }

private:
    TapFlow flow = TapFlow::None;
};

}  // namespace Crashyard::UI
