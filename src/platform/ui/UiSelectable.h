#pragma once

#include <cstdint>

#include "platform/Behaviour.h"
#include "platform/Math.h"
#include "platform/Ref.h"
#include "platform/ui/UiGraphic.h"
#include "platform/ui/UiPointerHandler.h"

namespace Platform {

enum class UiSelectionState { Normal, Pressed, Disabled };

// The looks of a control: tints of its target graphic.
struct UiColorTints {
    ColorRgba normal = ColorRgba::White();
    ColorRgba pressed{0.78f, 0.78f, 0.78f, 1.0f};
    ColorRgba disabled{0.78f, 0.78f, 0.78f, 0.5f};
};

// A control the player presses: buttons and text inputs. It answers only while it is
// interactable (its own flag, and no canvas group above it says otherwise) and shows its state
// by tinting its target graphic (the graphic on its own object unless told otherwise). It looks
// pressed while the pointer that went down on it is held over it.
class UiSelectable : public Behaviour,
                     public UiPointerDownHandler,
                     public UiPointerUpHandler,
                     public UiPointerEnterHandler,
                     public UiPointerExitHandler {
public:
    bool Interactable() const { return interactable_; }
    void SetInteractable(bool interactable);
    // The own flag, the behaviour's enabled state and the canvas groups above, together.
    bool IsInteractable() const;
    UiSelectionState State() const;

    const UiColorTints& Tints() const { return tints_; }
    void SetTints(const UiColorTints& tints);
    UiGraphic* TargetGraphic() const;
    void SetTargetGraphic(UiGraphic* graphic);

    void OnPointerDown(const UiPointerEvent& event) override;
    void OnPointerUp(const UiPointerEvent& event) override;
    void OnPointerEnter(const UiPointerEvent& event) override;
    void OnPointerExit(const UiPointerEvent& event) override;

    void LateUpdate() override;
    void OnEnable() override { ApplyLook(); }
    void OnDisable() override;

protected:
    void ApplyLook();

private:
    bool interactable_ = true;
    bool pointerDown_ = false;
    bool pointerInside_ = false;
    UiColorTints tints_;
    Ref<UiGraphic> targetGraphic_;
    bool hasTargetGraphic_ = false;

    // The look as it was last shown, and what it stood on beyond this control's own state (which
    // shows itself at once when it changes): the trees and the canvas groups above, and the tint
    // on the graphic, which another control on the same graphic may have changed.
    struct ShownLook {
        Ref<UiGraphic> graphic;
        ColorRgba tint;
        std::uint64_t treeVersion = 0;
        std::uint64_t interactionVersion = 0;
    };
    bool LookStillShown() const;
    ShownLook shownLook_;
};

}  // namespace Platform
