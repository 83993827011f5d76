/*
 * Passes a delivered click on to the listeners of OnClick while the button is interactable.
 */
#include "platform/ui/UiButton.h"

namespace Platform {

void UiButton::OnPointerClick(const UiPointerEvent&) {
    if (IsInteractable()) {
        OnClick.Raise();
    }
}

}  // namespace Platform
