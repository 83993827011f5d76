#pragma once

// The frame every popup of the UI template shares, and the switch rows of the settings and pause
// popups, laid out with the widget builders of UiLayout.h.

#include <string>

#include "app/UiLayout.h"
#include "platform/Math.h"
#include "platform/Ref.h"
#include "platform/SceneObject.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiImage.h"
#include "ui/PlayerSwitches.h"

namespace Crashyard::Layout {

constexpr Platform::ColorRgba PopupCardColor{0.16f, 0.2f, 0.32f, 0.97f};

// A popup stretched over its container, hidden until its controller shows it: a shade that takes
// the taps meant for the panel behind, a card of `cardSize` in the middle and a title (if any) at
// its top. Its widgets go on the popup itself (over the card), so a scenario finds them as
// "<container>/<popup>/<widget>".
Platform::SceneObject& Popup(Platform::SceneObject& container, const std::string& name,
                             const std::string& title, Platform::Vec2 cardSize);

// The sound, vibration and timing tick switches, one row under the other from `topY`: each its
// caption at the left, and at the right the picture that the popup sets to on or off.
void SwitchRows(Platform::SceneObject& popup, UI::PlayerSwitches& switches, float topY);

}  // namespace Crashyard::Layout
