/*
 * Builds the pages of an item grid and scrolls between its ends with coroutines that move the
 * scroll view a little each frame. Buttons and swipes start the same two coroutines and differ
 * only in step size. The page index and the arrows change when a run ends, not while it moves.
 * Awake has to find the scroll view before a run can scroll anything.
 */
#include "ui/ScrollViewController.h"

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"
#include "platform/InputState.h"
#include "platform/SceneObject.h"
#include "platform/ui/UiCanvas.h"
#include "ui/ItemGroupView.h"
#include "ui/PanelButtons.h"

namespace Crashyard::UI {

namespace {

// How far the content may travel before a paging run gives up, whatever the scroll view reads.
constexpr float FarthestContentPosition = -5000.0f;
// The content counts as resting at its left end until it has moved this far.
constexpr float LeftEndContentPosition = -0.1f;

// A grid of one page has nowhere to scroll: its position never moves, so a run would never end.
bool CanScroll(const Platform::UiScrollView& view) {
    return view.ContentWidth() > view.ViewportWidth();
}

void ShowArrow(const Platform::Ref<Platform::UiButton>& button, bool shown) {
    if (Platform::UiButton* present = button.Get()) {
        present->Object().SetActive(shown);
    }
}

}  // namespace

void ScrollViewController::Initialize(const std::vector<ItemData>& itemDataArray,
                                      ShopController& controller) {
    const int itemCount = static_cast<int>(itemDataArray.size());
    // Rounds up: 12 items give (12 + 5) / 6 = 2 pages, 13 give 3, and an empty list gives 0, which
    // ends the setup below.
    _totalItemGroupCount = (itemCount + TotalItemsInGroup - 1) / TotalItemsInGroup;
    Platform::UiRect* content = ContentObject.Get();
    if (_totalItemGroupCount == 0 || content == nullptr || !ItemGroupViewTemplate) {
        return;
    }
    const int itemsPerGroup = itemCount / _totalItemGroupCount;
    for (int group = 0; group < _totalItemGroupCount; ++group) {
        Platform::SceneObject& page =
            GetEngine().Instantiate(*ItemGroupViewTemplate, &content->Object());
        page.SetName("Page" + std::to_string(group));
        const auto first = itemDataArray.begin() + group * itemsPerGroup;
        const std::vector<ItemData> items(first, first + itemsPerGroup);
        if (ItemGroupView* view = page.GetBehaviour<ItemGroupView>()) {
            view->Initialize(items, controller);
        }
    }
    if (_totalItemGroupCount > 1) {
        // Two pages widen the content by 2 * 550 = 1100. The width is added to what is there, so a
        // second call would widen it again.
        const float width = content->Width() + static_cast<float>(_totalItemGroupCount) * PageWidth;
        content->SetWidth(width);
    }
}

void ScrollViewController::Awake() {
    FindScrollView();
    WireButton(BackButton, *this, [](ScrollViewController& grid) { grid.OnBackButtonClicked(); });
    WireButton(NextButton, *this, [](ScrollViewController& grid) { grid.OnNextButtonClicked(); });
}

// Keeps the first scroll view found, in child order. With none the reference stays empty, and a
// paging run goes straight to updating the index and arrows.
void ScrollViewController::FindScrollView() {
    for (std::size_t i = 0; i < Object().ChildCount(); ++i) {
        if (auto* scrollView =
                Object().Child(i).GetBehaviourInChildren<Platform::UiScrollView>(true)) {
            _scrollRectComponent = Platform::Ref<Platform::UiScrollView>(scrollView);
            return;
        }
    }
}

// Every showing of a grid starts from its first page.
void ScrollViewController::OnEnable() {
    // On a grid already resting at its left end the run stops before its first step and only
    // refreshes the index and arrows.
    StartCoroutine(ScrollItemsViewToLeft(_scrollRectComponent, -ButtonScrollStep));
}

void ScrollViewController::OnBackButtonClicked() {
    StartCoroutine(ScrollItemsViewToLeft(_scrollRectComponent, -ButtonScrollStep));
}

void ScrollViewController::OnNextButtonClicked() {
    StartCoroutine(ScrollItemsViewToRight(_scrollRectComponent, ButtonScrollStep));
}

Platform::Task ScrollViewController::ScrollItemsViewToRight(
    Platform::Ref<Platform::UiScrollView> scrollView, float step) {
    // The reference is read again after every wait, so the run ends as soon as it no longer yields
    // a view. Going from 0 to 1 takes about ten frames at the button step of 0.1 and about twenty
    // at the swipe step of 0.05.
    while (Platform::UiScrollView* view = scrollView.Get()) {
        if (!CanScroll(*view) || view->NormalizedPosition() > 1.0f ||
            view->ContentPosition() < FarthestContentPosition) {
            break;
        }
        view->SetNormalizedPosition(view->NormalizedPosition() + step);
        co_await Platform::EndOfFrame{};
    }
    // Reached on every way out of the loop, so a run with nothing to scroll updates the index too.
    ManageRightLeftButtons(true);
}

// Mirrors the run to the right, but the caller must pass a negative step: the sign is not changed
// here.
Platform::Task ScrollViewController::ScrollItemsViewToLeft(
    Platform::Ref<Platform::UiScrollView> scrollView, float step) {
    while (Platform::UiScrollView* view = scrollView.Get()) {
        if (!CanScroll(*view) || view->NormalizedPosition() < 0.0f ||
            view->ContentPosition() > LeftEndContentPosition) {
            break;
        }
        view->SetNormalizedPosition(view->NormalizedPosition() + step);
        co_await Platform::EndOfFrame{};
    }
    ManageRightLeftButtons(false);
}

void ScrollViewController::ManageRightLeftButtons(bool isScrolledRight) {
    _activeGroupIndex += isScrolledRight ? 1 : -1;
    // The inner max keeps the upper bound from being -1 when there are no pages, since std::clamp
    // needs its low bound not to exceed the high one. With two pages, a run to the right from
    // index 0 gives 1, which hides the next arrow and shows the back arrow.
    _activeGroupIndex = std::clamp(_activeGroupIndex, 0, std::max(_totalItemGroupCount - 1, 0));
    ShowArrow(NextButton, _activeGroupIndex + 1 != _totalItemGroupCount);
    ShowArrow(BackButton, _activeGroupIndex != 0);
}

void ScrollViewController::Update() {
    // Presses outside the grid are not recorded, so a drag that begins elsewhere and ends over the
    // grid does not page.
    if (_enteredArea) {
        CheckSwipe();
    }
}

void ScrollViewController::CheckSwipe() {
    const Platform::InputState& input = GetEngine().Input();
    // Looked at before the release, so a press and release within one frame are measured from the
    // new start.
    if (input.pointerPressed) {
        _inputDown = true;
        _inputPosition = {input.pointerPosition.x, input.pointerPosition.y, 0.0f};
    }
    if (!input.pointerReleased || !_inputDown) {
        return;
    }
    _inputDown = false;
    const auto* rect = Object().GetBehaviour<Platform::UiRect>();
    const Platform::UiCanvas* canvas = rect != nullptr ? rect->Canvas() : nullptr;
    const float screenWidth = canvas != nullptr ? static_cast<float>(canvas->ScreenWidth())
                                                : Platform::UiCanvas::ReferenceWidth;
    const float movement = _inputPosition.x - input.pointerPosition.x;
    // On a screen 1000 wide the threshold is 1000 / 25 = 40: a press at 500 released at 470 is
    // ignored, while one released at 400 gives a movement of 100 and pages right.
    if (std::abs(movement) < screenWidth / static_cast<float>(SwipeScreenWidthDivisor)) {
        return;
    }
    // A finger moving left pulls the next page in from the right.
    if (movement > 0.0f) {
        StartCoroutine(ScrollItemsViewToRight(_scrollRectComponent, SwipeScrollStep));
    } else {
        StartCoroutine(ScrollItemsViewToLeft(_scrollRectComponent, -SwipeScrollStep));
    }
}

void ScrollViewController::OnPointerEnter(const Platform::UiPointerEvent&) {
    _enteredArea = true;
}

void ScrollViewController::OnPointerExit(const Platform::UiPointerEvent&) {
    _enteredArea = false;
    // Forgets the press, so coming back and releasing over the grid does not count as a swipe.
    _inputDown = false;
}

}  // namespace Crashyard::UI
