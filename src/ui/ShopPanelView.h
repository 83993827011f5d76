#pragma once

#include "platform/Behaviour.h"
#include "platform/Ref.h"
#include "platform/SceneObject.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiText.h"

namespace Crashyard::UI {

class ShopController;

// The first shop's view, kept for layouts that still bind a tab button to it: its tabs only switch
// the grid shown, and its other handlers do nothing. The game itself never calls it.
class ShopPanelView final : public Platform::Behaviour {
public:
    // Scene data. The tabs carry an Old::TabButtonView.
    Platform::Ref<Platform::UiText> CoinText;
    Platform::Ref<Platform::UiButton> AddCoinButton;
    Platform::Ref<Platform::UiButton> BackButton;
    Platform::Ref<Platform::SceneObject> PlayerSkinTabButton;
    Platform::Ref<Platform::SceneObject> BatSkinTabButton;
    Platform::Ref<Platform::SceneObject> PlayerSpecialSkinTabButton;
    Platform::Ref<Platform::SceneObject> PlayerSkinListContainer;
    Platform::Ref<Platform::SceneObject> BatSkinListContainer;
    Platform::Ref<Platform::SceneObject> PlayerSpecialSkinListContainer;
    Platform::Ref<Platform::UiButton> BuyButton;
    Platform::Ref<ShopController> Controller;

    void Initialize() {}
    void OnAddCoinButtonClicked() {}
    void OnBackButtonClicked() {}
    void OnBuyButtonClicked() {}

    void OnPlayerSkinTabButtonClicked();
    void OnBatSkinTabButtonClicked();
    void OnPlayerSpecialSkinTabButtonClicked();

private:
    void SwitchTo(const Platform::Ref<Platform::SceneObject>& grid,
                  const Platform::Ref<Platform::SceneObject>& otherTab,
                  const Platform::Ref<Platform::SceneObject>& lastTab, bool showBuyButton);

    Platform::Ref<Platform::SceneObject> activeObject;
};

}  // namespace Crashyard::UI
