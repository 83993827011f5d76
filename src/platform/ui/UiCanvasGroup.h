#pragma once

#include <algorithm>

#include "platform/Behaviour.h"
#include "platform/Engine.h"
#include "platform/SceneObject.h"

namespace Platform {

// Alpha and interaction for a whole subtree of the UI: a popup fading in as one piece, a panel
// whose buttons stop answering while it animates.
class UiCanvasGroup : public Behaviour {
public:
    float Alpha() const { return alpha_; }
    void SetAlpha(float alpha) { alpha_ = std::clamp(alpha, 0.0f, 1.0f); }
    // Buttons and inputs below answer taps only while this is set.
    bool Interactable() const { return interactable_; }
    void SetInteractable(bool interactable) {
        if (interactable_ != interactable) {
            interactable_ = interactable;
            GetEngine().InteractionChanged();
        }
    }
    // Graphics below can be hit by the pointer only while this is set.
    bool BlocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool blocks) {
        blocksRaycasts_ = blocks;
        Object().ReportLayoutChange();
    }

    void OnEnable() override { GetEngine().InteractionChanged(); }
    void OnDisable() override { GetEngine().InteractionChanged(); }

    // False when an active group on the object or above it forbids interaction.
    static bool AllowsInteraction(const SceneObject& object) {
        for (const SceneObject* node = &object; node != nullptr; node = node->Parent()) {
            const auto* group = node->GetBehaviour<UiCanvasGroup>();
            if (group != nullptr && group->IsActiveAndEnabled() && !group->interactable_) {
                return false;
            }
        }
        return true;
    }

private:
    float alpha_ = 1.0f;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
};

}  // namespace Platform
