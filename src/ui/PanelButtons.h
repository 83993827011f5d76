#pragma once

#include <string_view>

#include "platform/Ref.h"
#include "platform/Texture.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiImage.h"

namespace Crashyard::UI {

// What every panel does with its buttons. A press is reported to the analytics before it acts:
// the screen it was made on and the button's name.
void ReportButtonClicked(std::string_view screenName, std::string_view buttonName);

// Calls `press(panel)` on every click of `button` for as long as the panel lives; a button the
// layout left out is skipped.
template <class Panel, class Press>
void WireButton(const Platform::Ref<Platform::UiButton>& button, Panel& panel, Press press) {
    if (Platform::UiButton* present = button.Get()) {
        present->OnClick.Subscribe(panel, [&panel, press] { press(panel); });
    }
}

// A switch button's picture: the on or the off one.
void ShowSwitchState(const Platform::Ref<Platform::UiImage>& image,
                     const Platform::SpritePtr& onSprite, const Platform::SpritePtr& offSprite,
                     bool isOn);

}  // namespace Crashyard::UI
