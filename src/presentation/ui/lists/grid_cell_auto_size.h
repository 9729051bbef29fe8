// Sizes the cells of a grid for the screen, before a conveyor grid measures them. Sits beside the grid.
#pragma once

#include "engine/ui/layout/layout_group.h"

namespace Studio::Presentation {

/// `Count` is the number of members, not a mode.
ENGINE_ENUM(GridCellConstraint, Column, Row, Count);

class GridCellAutoSize : public Engine::Component {
public:
    static void Describe(Engine::Type<GridCellAutoSize>& type);

    /// A count below 1 keeps the grid's own.
    void SetSize(int constraintCount);
    /// From the screen's aspect: a long phone gets `MinConstraintCount`, squarer screens more.
    int CalculateGridConstraintCount() const;

    GridCellConstraint ConstraintType = GridCellConstraint::Column;
    /// An upper bound of the computed size when positive.
    float MaxConstrainedCellSize = 0;
    int MinConstraintCount = 3;
    float MinAspectRatio = 0.46153846f;
    bool CalculatConstraintCountBasedOnScreenSize = false;
    bool PreserveReferenceSizeRatio = false;
    Engine::Vec2 ReferenceCellSize{1};
    /// What is divided; by default its own rectangle.
    Engine::Ref<Engine::RectTransform> ContentRect;
    /// By default the grid on the same object.
    Engine::Ref<Engine::GridLayout> GridLayout;
    bool PreserveWidth = false;
    bool PreserveHeight = false;
};

}  // namespace Studio::Presentation
