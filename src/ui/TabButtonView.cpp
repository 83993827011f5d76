/*
 * Switches a tab between its chosen and default look through its border and its size. Awake finds
 * the button and the rect on its own object and wires the tap to the chosen look. A tap leaves the
 * other tabs alone, so their owner must call SetDefaultSettings on them.
 */
#include "ui/TabButtonView.h"

#include "platform/SceneObject.h"
#include "ui/PanelButtons.h"

namespace Crashyard::UI {

void TabButtonView::Awake() {
    tabButton = Platform::Ref<Platform::UiButton>(GetBehaviour<Platform::UiButton>());
    rectTransform = Platform::Ref<Platform::UiRect>(GetBehaviour<Platform::UiRect>());
    WireButton(tabButton, *this, [](TabButtonView& tab) { tab.OnTabButtonClicked(); });
}

void TabButtonView::OnTabButtonClicked() {
    if (Platform::UiImage* border = BottomBorderImage.Get()) {
        border->Object().SetActive(false);
    }
    if (Platform::UiRect* rect = rectTransform.Get()) {
        rect->SetSize(ChosenSize.x, ChosenSize.y);
    }
}

void TabButtonView::SetDefaultSettings() {
    if (Platform::UiImage* border = BottomBorderImage.Get()) {
        border->Object().SetActive(true);
    }
    if (Platform::UiRect* rect = rectTransform.Get()) {
        rect->SetSize(DefaultSize.x, DefaultSize.y);
    }
}

}  // namespace Crashyard::UI
