/*
 * Turns pointer events and the interactable checks into one of three states and shows it as a tint
 * on a graphic. Changes to the control's own state apply the look at once. Changes from outside
 * are caught in LateUpdate, which compares the versions and tint recorded by the last ApplyLook
 * with the current ones.
 */
#include "platform/ui/UiSelectable.h"

#include "platform/Engine.h"
#include "platform/SceneObject.h"
#include "platform/ui/UiCanvasGroup.h"

namespace Platform {

void UiSelectable::SetInteractable(bool interactable) {
    interactable_ = interactable;
    ApplyLook();
}

bool UiSelectable::IsInteractable() const {
    return interactable_ && IsActiveAndEnabled() && UiCanvasGroup::AllowsInteraction(Object());
}

UiSelectionState UiSelectable::State() const {
    if (!IsInteractable()) {
        return UiSelectionState::Disabled;
    }
    // Sliding off a held control shows it as normal, and sliding back shows it pressed again,
    // since the down flag stays set until the pointer comes up.
    return pointerDown_ && pointerInside_ ? UiSelectionState::Pressed : UiSelectionState::Normal;
}

void UiSelectable::SetTints(const UiColorTints& tints) {
    tints_ = tints;
    ApplyLook();
}

UiGraphic* UiSelectable::TargetGraphic() const {
    // The flag tells a target set to null, which means tint nothing, from one that was not set,
    // which means the object's own graphic.
    return hasTargetGraphic_ ? targetGraphic_.Get() : GetBehaviour<UiGraphic>();
}

void UiSelectable::SetTargetGraphic(UiGraphic* graphic) {
    // The old target must be looked up before the new one is stored. It goes back to white so it
    // does not keep this control's tint.
    if (UiGraphic* old = TargetGraphic(); old != nullptr && old != graphic) {
        old->SetTint(ColorRgba::White());
    }
    targetGraphic_ = graphic;
    hasTargetGraphic_ = true;
    ApplyLook();
}

void UiSelectable::OnPointerDown(const UiPointerEvent&) {
    pointerDown_ = true;
    ApplyLook();
}

void UiSelectable::OnPointerUp(const UiPointerEvent&) {
    pointerDown_ = false;
    ApplyLook();
}

void UiSelectable::OnPointerEnter(const UiPointerEvent&) {
    pointerInside_ = true;
    ApplyLook();
}

void UiSelectable::OnPointerExit(const UiPointerEvent&) {
    pointerInside_ = false;
    ApplyLook();
}

void UiSelectable::OnDisable() {
    // Cleared so that the control does not look pressed when OnEnable applies the look again.
    pointerDown_ = false;
    pointerInside_ = false;
    if (UiGraphic* graphic = TargetGraphic()) {
        graphic->SetTint(tints_.normal);
    }
}

// Shown each frame in case a canvas group above changed, but looked for again only when one may
// have: the walk up the tree costs more than a button's whole frame otherwise.
void UiSelectable::LateUpdate() {
    if (!LookStillShown()) {
        ApplyLook();
    }
}

bool UiSelectable::LookStillShown() const {
    const Engine& engine = GetEngine();
    const UiGraphic* graphic = shownLook_.graphic.Get();
    // Without a graphic the look never counts as shown, so ApplyLook runs each frame and picks up
    // a graphic that appears later.
    return graphic != nullptr && shownLook_.treeVersion == engine.TreeVersion() &&
           shownLook_.interactionVersion == engine.InteractionVersion() &&
           graphic->Tint() == shownLook_.tint;
}

void UiSelectable::ApplyLook() {
    UiGraphic* graphic = TargetGraphic();
    shownLook_.graphic = Ref<UiGraphic>(graphic);
    if (graphic == nullptr) {
        return;
    }
    switch (State()) {
        case UiSelectionState::Normal:
            graphic->SetTint(tints_.normal);
            break;
        case UiSelectionState::Pressed:
            graphic->SetTint(tints_.pressed);
            break;
        case UiSelectionState::Disabled:
            graphic->SetTint(tints_.disabled);
            break;
    }
    // Recorded after tinting, so that LookStillShown compares against what the graphic really
    // holds.
    shownLook_.tint = graphic->Tint();
    shownLook_.treeVersion = GetEngine().TreeVersion();
    shownLook_.interactionVersion = GetEngine().InteractionVersion();
}

}  // namespace Platform
