// A recycling list or grid: it keeps views only for the lines that fit its viewport and a buffer of whole lines, and
// as the player scrolls it moves the line that left the view to the other end and fills it with the next item. A list
// of any length costs a fixed number of views. It is the content of a scroll view; its views belong to it.
#pragma once

#include "engine/assets/template.h"
#include "engine/ui/controls/scroll_rect.h"
#include "engine/ui/layout/layout_group.h"
#include "presentation/ui/lists/conveyor_grid_populator.h"

namespace Studio::Presentation {

class GridCellAutoSize;

class ConveyorGrid : public Engine::GridLayout {
public:
    static void Describe(Engine::Type<ConveyorGrid>& type);

    /// Prepares the grid and builds its views. A count of 0 keeps the current `TotalItems`.
    void Initialise(int totalItems);
    /// Re-measures and redraws the views after the data changed.
    void RefreshContent();
    /// Returns to the start of the list and fills every view again.
    void ResetConveyor();
    /// Destroys every view; the next `RefreshContent` makes them again.
    void ClearConveyor();
    /// Moves the grid until the rectangle lies inside the viewport, over `RectAlignmentTime`.
    Engine::Task<> BringRectIntoView(Engine::Ref<Engine::RectTransform> toBringIntoView);

    /// The grid's anchored position plus its parent's: it grows as the player scrolls towards later items.
    Engine::Vec3 ViewportRelativePosition() const;
    const std::vector<Engine::Ref<ConveyorListItem>>& ViewableListItems() const { return ViewableListItems_; }
    bool Initialised() const { return Initialised_; }

    int OptimizedItemCount() const { return OptimizedItemCount_; }
    int ViewPortContraintMax() const { return ViewPortContraintMax_; }
    int CurrentConstraintIndex() const { return CurrentConstraintIndex_; }
    int MaxConstraintIndex() const { return MaxConstraintIndex_; }
    int LowIndex() const { return LowIndex_; }
    int HighIndex() const { return HighIndex_; }
    Engine::Vec2 ItemSize() const { return ItemSize_; }

    Engine::Ref<Engine::ScrollRect> ParentScrollView;
    Engine::TemplateOf<ConveyorListItem> ListItemTemplate;
    Engine::Ref<Engine::RectTransform> ViewportTransform;
    Engine::Ref<GridCellAutoSize> GridCellAutoSizer;
    /// Whole lines kept beyond the viewport.
    int BufferCount = 1;
    int TotalItems = 0;
    /// Seconds.
    float RectAlignmentTime = 0.25f;
    Engine::Ref<ConveyorGridPopulator> Populator;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override { ListItemTemplate = {}; }

private:
    enum class Axis { None, Vertical, Horizontal };
    Axis ScrollAxis() const;

    void ScrollViewChanged(Engine::Vec2 position);
    void StepForward();
    void StepBackward();
    void GenerateViews();
    void PopulateView(ConveyorListItem& view, int index);
    Engine::RectTransform& ViewportRect() const;

    std::vector<Engine::Ref<ConveyorListItem>> ViewableListItems_;
    Engine::Ref<Engine::RectTransform> GridRectTransform_;
    Engine::Edges InitialPadding_;
    Engine::Vec2 ItemSize_;
    int OptimizedItemCount_ = 0;
    int ConstraintCount_ = 1;
    int ViewPortContraintMax_ = 0;
    int CurrentConstraintIndex_ = 0;
    int MaxConstraintIndex_ = 0;
    int LowIndex_ = 0;
    int HighIndex_ = 0;
    bool Initialised_ = false;
};

}  // namespace Studio::Presentation
