#pragma once

#include "platform/Behaviour.h"
#include "platform/InputState.h"

namespace Platform {

enum class UiGridConstraint { FixedColumnCount, FixedRowCount };

// Lays the shown children of its object out in a grid of equal cells, row by row from the top
// left: the shop's pages of six items (three columns), or pages side by side (one row). It
// arranges them every LateUpdate, and at once on Arrange().
class UiGridLayout : public Behaviour {
public:
    Vec2 CellSize() const { return cellSize_; }
    void SetCellSize(Vec2 size) { cellSize_ = size; }
    Vec2 Spacing() const { return spacing_; }
    void SetSpacing(Vec2 spacing) { spacing_ = spacing; }
    // Space left free at the top-left corner.
    Vec2 Padding() const { return padding_; }
    void SetPadding(Vec2 padding) { padding_ = padding; }
    UiGridConstraint Constraint() const { return constraint_; }
    int ConstraintCount() const { return constraintCount_; }
    void SetConstraint(UiGridConstraint constraint, int count);

    void Arrange();
    // The size that holds every shown child, padding included on the top-left only.
    Vec2 RequiredSize() const;

    void OnEnable() override { Arrange(); }
    void LateUpdate() override { Arrange(); }

private:
    int Columns(int children) const;
    int ShownChildren() const;

    Vec2 cellSize_{100.0f, 100.0f};
    Vec2 spacing_{};
    Vec2 padding_{};
    UiGridConstraint constraint_ = UiGridConstraint::FixedColumnCount;
    int constraintCount_ = 1;
};

}  // namespace Platform
