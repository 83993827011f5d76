#include "app/ShopLayout.h"

#include "app/UiLayout.h"
#include "ui/ShopController.h"
#include "ui/ShopPanel.h"

namespace Crashyard {

void BuildShopPanel(Platform::SceneObject& lobbyContainer) {
    Platform::SceneObject& panelObject = Layout::Screen(lobbyContainer, "Shop", Layout::Backdrop);
    auto& panel = panelObject.AddBehaviour<UI::ShopPanel>();
    auto& controller = lobbyContainer.AddBehaviour<UI::ShopController>();
    controller.View = Platform::Ref<UI::ShopPanel>(panel);
}

}  // namespace Crashyard
