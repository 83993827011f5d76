#pragma once

#include <vector>

#include "flow/ShopData.h"
#include "platform/Behaviour.h"
#include "platform/Coroutine.h"
#include "platform/Math.h"
#include "platform/Ref.h"
#include "platform/Template.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiPointerHandler.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiScrollView.h"

namespace Crashyard::UI {

class ShopController;

// One of the shop's item grids: pages of six items side by side in a horizontal scroll view,
// paged by the back and next buttons and by swipes across the grid.
class ScrollViewController final : public Platform::Behaviour,
                                   public Platform::UiPointerEnterHandler,
                                   public Platform::UiPointerExitHandler,
                                   public Platform::UiDragHandler {
public:
    // Scene data. A page template's object carries an ItemGroupView.
    Platform::TemplatePtr ItemGroupViewTemplate;
    Platform::Ref<Platform::UiRect> ContentObject;
    Platform::Ref<Platform::UiButton> BackButton;
    Platform::Ref<Platform::UiButton> NextButton;

    static constexpr int TotalItemsInGroup = 6;
    // How much wider the content grows for each page when there is more than one.
    static constexpr float PageWidth = 550.0f;
    static constexpr float ButtonScrollStep = 0.1f;
    static constexpr float SwipeScrollStep = 0.05f;
    // A swipe shorter than this share of the screen width is a tap.
    static constexpr int SwipeScreenWidthDivisor = 25;

    void Initialize(const std::vector<ItemData>& itemDataArray, ShopController& controller);
    void OnBackButtonClicked();
    void OnNextButtonClicked();
    void ManageRightLeftButtons(bool isScrolledRight);

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnPointerEnter(const Platform::UiPointerEvent& event) override;
    void OnPointerExit(const Platform::UiPointerEvent& event) override;
    // A swipe over the grid is the grid's: it takes the press away from the item under the
    // finger, so paging never chooses an item too.
    void OnBeginDrag(const Platform::UiPointerEvent&) override {}
    void OnDrag(const Platform::UiPointerEvent&) override {}
    void OnEndDrag(const Platform::UiPointerEvent&) override {}

    int TotalItemGroupCount() const { return _totalItemGroupCount; }
    int ActiveGroupIndex() const { return _activeGroupIndex; }
    Platform::UiScrollView* ScrollRect() const { return _scrollRectComponent.Get(); }

private:
    Platform::Task ScrollItemsViewToRight(Platform::Ref<Platform::UiScrollView> scrollView,
                                          float step);
    Platform::Task ScrollItemsViewToLeft(Platform::Ref<Platform::UiScrollView> scrollView,
                                         float step);
    void FindScrollView();
    void CheckSwipe();

    Platform::Ref<Platform::UiScrollView> _scrollRectComponent;
    Platform::Vec3 _inputPosition{};
    bool _enteredArea = false;
    bool _inputDown = false;
    int _totalItemGroupCount = 0;
    int _activeGroupIndex = 0;
};

}  // namespace Crashyard::UI
