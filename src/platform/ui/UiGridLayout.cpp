/*
 * Places the participating children of an object in equal cells and measures the space the grid
 * takes. Placing and measuring share one filter and one column count, so they agree while the
 * children stay the same.
 */
#include "platform/ui/UiGridLayout.h"

#include <algorithm>

#include "platform/SceneObject.h"
#include "platform/ui/UiRect.h"

namespace Platform {

namespace {

bool TakesPart(const SceneObject& child) {
    return child.ActiveSelf() && !child.IsDestroying() && child.GetBehaviour<UiRect>() != nullptr;
}

}  // namespace

void UiGridLayout::SetConstraint(UiGridConstraint constraint, int count) {
    constraint_ = constraint;
    // At least 1, because Columns divides by it and Arrange divides by the column count.
    constraintCount_ = std::max(1, count);
}

int UiGridLayout::Columns(int children) const {
    if (constraint_ == UiGridConstraint::FixedColumnCount) {
        return constraintCount_;
    }
    // Rounds up: 5 children in 2 rows give (5 + 1) / 2 = 3 columns. The row count is a ceiling: 5
    // children in 4 rows give 2 columns and fill 3 rows.
    return std::max(1, (children + constraintCount_ - 1) / constraintCount_);
}

int UiGridLayout::ShownChildren() const {
    int count = 0;
    for (std::size_t i = 0; i < Object().ChildCount(); ++i) {
        count += TakesPart(Object().Child(i)) ? 1 : 0;
    }
    return count;
}

void UiGridLayout::Arrange() {
    const int columns = Columns(ShownChildren());
    int index = 0;
    for (std::size_t i = 0; i < Object().ChildCount(); ++i) {
        SceneObject& child = Object().Child(i);
        if (!TakesPart(child)) {
            continue;
        }
        const int column = index % columns;
        const int row = index / columns;
        const Vec2 position{padding_.x + static_cast<float>(column) * (cellSize_.x + spacing_.x),
                            padding_.y + static_cast<float>(row) * (cellSize_.y + spacing_.y)};
        child.GetBehaviour<UiRect>()->Place({0, 0}, {0, 0}, position, cellSize_);
        // Counts placed children only, so a hidden one leaves no gap.
        ++index;
    }
}

Vec2 UiGridLayout::RequiredSize() const {
    const int children = ShownChildren();
    // Without this, columns - 1 would be -1 and take a spacing off the size.
    if (children == 0) {
        return padding_;
    }
    // 2 children in 3 fixed columns measure 2 cells wide.
    const int columns = std::min(Columns(children), children);
    const int rows = (children + Columns(children) - 1) / Columns(children);
    return {padding_.x + static_cast<float>(columns) * cellSize_.x +
                static_cast<float>(columns - 1) * spacing_.x,
            padding_.y + static_cast<float>(rows) * cellSize_.y +
                static_cast<float>(rows - 1) * spacing_.y};
}

}  // namespace Platform
