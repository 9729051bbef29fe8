/*
 * Computes a grid's cell size so that a chosen number of cells fills the content along one axis.
 * The count is settled first, from the caller, the grid itself or the screen's aspect; then
 * padding and spacing are taken off the length and the rest is shared out. The other side follows
 * as a square or by the reference ratio. The result is written into the grid, which is then marked
 * dirty.
 */
#include "presentation/ui/lists/grid_cell_auto_size.h"

#include <cmath>

#include "engine/application/application.h"
#include "engine/reflect/type.h"

namespace Studio::Presentation {

void GridCellAutoSize::Describe(Engine::Type<GridCellAutoSize>& type) {
    type.Field("ConstraintType", &GridCellAutoSize::ConstraintType);
    type.Field("MaxConstrainedCellSize", &GridCellAutoSize::MaxConstrainedCellSize);
    type.Field("MinConstraintCount", &GridCellAutoSize::MinConstraintCount);
    type.Field("MinAspectRatio", &GridCellAutoSize::MinAspectRatio);
    type.Field("CalculatConstraintCountBasedOnScreenSize", &GridCellAutoSize::CalculatConstraintCountBasedOnScreenSize);
    type.Field("PreserveReferenceSizeRatio", &GridCellAutoSize::PreserveReferenceSizeRatio);
    type.Field("ReferenceCellSize", &GridCellAutoSize::ReferenceCellSize);
    type.Field("ContentRect", &GridCellAutoSize::ContentRect);
    type.Field("GridLayout", &GridCellAutoSize::GridLayout);
    type.Field("PreserveWidth", &GridCellAutoSize::PreserveWidth);
    type.Field("PreserveHeight", &GridCellAutoSize::PreserveHeight);
}

// Scales the minimum count by how much squarer the screen is than `MinAspectRatio`, rounding down.
// The shorter side is divided by the longer, so turning the device does not change the result.
// With the defaults, 1536 by 2048 gives 0.75 / 0.4615 * 3 = 4.875, so 4 cells.
int GridCellAutoSize::CalculateGridConstraintCount() const {
    const Engine::Vec2 screen(Engine::App().ScreenSize());
    const float ratio = std::min(screen.x, screen.y) / std::max(screen.x, screen.y);
    return std::max(static_cast<int>(std::floor(ratio / MinAspectRatio * static_cast<float>(MinConstraintCount))),
                    MinConstraintCount);
}

void GridCellAutoSize::SetSize(int constraintCount) {
    if (!GridLayout) GridLayout = Owner().GetComponent<Engine::GridLayout>();
    if (!ContentRect) ContentRect = &Engine::RectTransform::Of(Owner());
    // The layout is rebuilt before anything is measured, so that the sizes read below are current.
    Engine::RectTransform::Of(Owner()).RebuildLayout();
    if (!GridLayout || !ContentRect) return;
    Engine::GridLayout& grid = *GridLayout;

    int count = constraintCount < 1 ? grid.LineCapacity() : constraintCount;
    // The screen's count overrides both the caller's and the grid's own.
    if (CalculatConstraintCountBasedOnScreenSize) count = CalculateGridConstraintCount();
    grid.ConstraintCount = count;

    // A length of 1000 with padding 20 and 20, spacing 10 and 3 cells leaves 940, so the size is
    // 313. A positive maximum can lower that but not raise it.
    const auto sizeFrom = [&](float length, float low, float high, float spacing) {
        const float fitted =
            std::nearbyint((length - low - high - spacing * static_cast<float>(count - 1)) / static_cast<float>(count));
        return MaxConstrainedCellSize > 0 && MaxConstrainedCellSize < fitted ? MaxConstrainedCellSize : fitted;
    };
    const Engine::Vec2 content = ContentRect->Size();
    Engine::Vec2 cell;
    switch (ConstraintType) {
        case GridCellConstraint::Column: {
            const float size = sizeFrom(content.x, grid.Padding.Left, grid.Padding.Right, grid.Spacing.x);
            cell = {size, PreserveReferenceSizeRatio ? size * ReferenceCellSize.y / ReferenceCellSize.x : size};
            break;
        }
        case GridCellConstraint::Row: {
            const float size = sizeFrom(content.y, grid.Padding.Top, grid.Padding.Bottom, grid.Spacing.y);
            cell = {PreserveReferenceSizeRatio ? size * ReferenceCellSize.x / ReferenceCellSize.y : size, size};
            break;
        }
        case GridCellConstraint::Count:
            break;
    }
    // Applied last, so that a preserved side replaces the computed one with the grid's present
    // size.
    if (PreserveWidth) cell.x = grid.CellSize.x;
    if (PreserveHeight) cell.y = grid.CellSize.y;
    grid.CellSize = cell;
    grid.MarkDirty();
}

}  // namespace Studio::Presentation
