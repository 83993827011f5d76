#pragma once

#include "platform/Event.h"
#include "platform/ui/UiSelectable.h"

namespace Platform {

// A button: OnClick is raised when the pointer goes down and comes up on it while it is
// interactable. A disabled button still takes the press, so nothing under it is tapped either.
class UiButton : public UiSelectable, public UiPointerClickHandler {
public:
    Event<> OnClick;

    void OnPointerClick(const UiPointerEvent& event) override;
};

}  // namespace Platform
