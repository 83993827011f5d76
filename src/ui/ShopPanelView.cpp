/*
 * Each tab handler passes SwitchTo its own grid and the two other tabs. SwitchTo hides the grid
 * shown before, shows the new one and puts the other tabs back to their default look. activeObject
 * carries the shown grid from one tap to the next.
 */
#include "ui/ShopPanelView.h"

#include "ui/OldTabButtonView.h"

namespace Crashyard::UI {

namespace {

void ResetOldTab(const Platform::Ref<Platform::SceneObject>& tab) {
    Platform::SceneObject* object = tab.Get();
    if (auto* view = object != nullptr ? object->GetBehaviour<Old::TabButtonView>() : nullptr) {
        view->SetDefaultSettings();
    }
}

}  // namespace

void ShopPanelView::OnPlayerSkinTabButtonClicked() {
    SwitchTo(PlayerSkinListContainer, BatSkinTabButton, PlayerSpecialSkinTabButton, true);
}

void ShopPanelView::OnBatSkinTabButtonClicked() {
    SwitchTo(BatSkinListContainer, PlayerSkinTabButton, PlayerSpecialSkinTabButton, true);
}

void ShopPanelView::OnPlayerSpecialSkinTabButtonClicked() {
    SwitchTo(PlayerSpecialSkinListContainer, PlayerSkinTabButton, BatSkinTabButton, false);
}

void ShopPanelView::SwitchTo(const Platform::Ref<Platform::SceneObject>& grid,
                             const Platform::Ref<Platform::SceneObject>& otherTab,
                             const Platform::Ref<Platform::SceneObject>& lastTab,
                             bool showBuyButton) {
    // Hiding comes before showing, so tapping the tab already open leaves its grid visible. Before
    // the first tap nothing is recorded and nothing is hidden.
    if (Platform::SceneObject* shown = activeObject.Get()) {
        shown->SetActive(false);
    }
    activeObject = grid;
    if (Platform::SceneObject* next = activeObject.Get()) {
        next->SetActive(true);
    }
    ResetOldTab(otherTab);
    ResetOldTab(lastTab);
    // False comes from the special skin tab alone.
    if (Platform::UiButton* buy = BuyButton.Get()) {
        buy->Object().SetActive(showBuyButton);
    }
}

}  // namespace Crashyard::UI
