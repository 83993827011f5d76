/*
 * Fills a shop page by instantiating the item template once per data entry and passing each new
 * view its data and the shop controller.
 */
#include "ui/ItemGroupView.h"

#include <string>

#include "platform/Engine.h"
#include "platform/SceneObject.h"
#include "ui/ItemView.h"

namespace Crashyard::UI {

void ItemGroupView::Initialize(const std::vector<ItemData>& itemDataArray,
                               ShopController& controller) {
    if (!ItemViewTemplate) {
        return;
    }
    for (const ItemData& item : itemDataArray) {
        Platform::SceneObject& object = GetEngine().Instantiate(*ItemViewTemplate, &Object());
        object.SetName("Item" + std::to_string(item.Id));
        // An object without an ItemView stays instantiated but is not initialized or listed.
        if (ItemView* view = object.GetBehaviour<ItemView>()) {
            view->Initialize(item, controller);
            ItemArray.emplace_back(view);
        }
    }
}

}  // namespace Crashyard::UI
