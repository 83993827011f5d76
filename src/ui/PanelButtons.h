#pragma once

#include <string_view>

#include "platform/Ref.h"
#include "platform/Texture.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiImage.h"
#include "ui/ScreenTaps.h"

namespace Crashyard::UI {

// What every panel does with its buttons. A press is reported to the analytics before it acts:
// the screen it was made on and the button's name.
void ReportButtonClicked(std::string_view screenName, std::string_view buttonName);

// Whether a tap on the button may act, by the taps of the screen it lies on.
bool TakeTap(const Platform::Ref<Platform::UiButton>& button, TapFlow flow);

// Calls `press(panel)` on every click of `button` for as long as the panel lives, unless the
// screen the button lies on is held by a flow another press started; a button the layout left
// out is skipped. A button that starts a flow gives the panel's object, its screen, its taps.
template <class Panel, class Press>
void WireButton(const Platform::Ref<Platform::UiButton>& button, Panel& panel, Press press,
                TapFlow flow = TapFlow::None) {
    Platform::UiButton* present = button.Get();
    if (present == nullptr) {
        return;
    }
    if (flow != TapFlow::None) {
        ScreenTaps::Of(panel.Object());
    }
    present->OnClick.Subscribe(panel, [&panel, press, flow, tapped = button] {
        if (TakeTap(tapped, flow)) {
            press(panel);
        }
    });
}

// A switch button's picture: the on or the off one.
void ShowSwitchState(const Platform::Ref<Platform::UiImage>& image,
                     const Platform::SpritePtr& onSprite, const Platform::SpritePtr& offSprite,
                     bool isOn);

}  // namespace Crashyard::UI
