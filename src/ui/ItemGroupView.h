#pragma once

#include <vector>

#include "flow/ShopData.h"
#include "platform/Behaviour.h"
#include "platform/Ref.h"
#include "platform/Template.h"

namespace Crashyard::UI {

class ItemView;
class ShopController;

// One page of a shop grid: up to six item views.
class ItemGroupView final : public Platform::Behaviour {
public:
    // Scene data. An item template's object carries an ItemView.
    Platform::TemplatePtr ItemViewTemplate;

    std::vector<Platform::Ref<ItemView>> ItemArray;

    void Initialize(const std::vector<ItemData>& itemDataArray, ShopController& controller);
};

}  // namespace Crashyard::UI
