/*
 * Shows a long list with a small number of views, which are moved from one end of the grid to the
 * other as it scrolls. Initialise measures the cells and creates the views; after that, each
 * scroll notification moves at most one line, and padding stands in for the lines that have left.
 * The slot of a view in ViewableListItems_ never changes, while its sibling order and item index
 * do, so the step methods have to keep slots, siblings, padding and the low and high indices in
 * agreement. ResetConveyor brings all of them back to the start.
 */
#include "presentation/ui/lists/conveyor_grid.h"

#include <cmath>

#include "engine/reflect/type.h"
#include "presentation/ui/lists/grid_cell_auto_size.h"
#include "presentation/ui/scrolling/scroll_helpers.h"

namespace Studio::Presentation {

using Engine::RectTransform;
using Engine::SceneObject;
using Engine::Vec2;
using Engine::Vec3;

void ConveyorListItem::Describe(Engine::Type<ConveyorListItem>& type) {
    type.Field("Index", &ConveyorListItem::Index);
}

void ConveyorGrid::Describe(Engine::Type<ConveyorGrid>& type) {
    type.Extends<Engine::GridLayout>();
    type.Field("ParentScrollView", &ConveyorGrid::ParentScrollView, Engine::Required);
    type.Field("ListItemTemplate", &ConveyorGrid::ListItemTemplate);
    type.Field("ViewportTransform", &ConveyorGrid::ViewportTransform);
    type.Field("GridCellAutoSizer", &ConveyorGrid::GridCellAutoSizer);
    type.Field("BufferCount", &ConveyorGrid::BufferCount);
    type.Field("TotalItems", &ConveyorGrid::TotalItems);
    type.Field("RectAlignmentTime", &ConveyorGrid::RectAlignmentTime);
    type.Field("Populator", &ConveyorGrid::Populator);
}

void ConveyorGrid::OnEnable() {
    GridLayout::OnEnable();
    // The min with 1 makes this true only when there are items but not a single view.
    if (ParentScrollView) ParentScrollView->ValueChanged.Subscribe(this, &ConveyorGrid::ScrollViewChanged);
    // A grid filled while hidden measured no viewport, and so made no views: it makes them now that it is shown.
    if (Initialised_ && static_cast<int>(ViewableListItems_.size()) < std::min(TotalItems, 1)) RefreshContent();
}

void ConveyorGrid::OnDisable() {
    if (ParentScrollView) ParentScrollView->ValueChanged.Unsubscribe(this, &ConveyorGrid::ScrollViewChanged);
    GridLayout::OnDisable();
}

ConveyorGrid::Axis ConveyorGrid::ScrollAxis() const {
    if (!ParentScrollView) return Axis::None;
    // Vertical wins when the scroll view allows both directions.
    if (ParentScrollView->Vertical) return Axis::Vertical;
    return ParentScrollView->Horizontal ? Axis::Horizontal : Axis::None;
}

RectTransform& ConveyorGrid::ViewportRect() const {
    if (ViewportTransform) return *ViewportTransform;
    return ParentScrollView ? ParentScrollView->ViewportRect() : Transform();
}

Vec3 ConveyorGrid::ViewportRelativePosition() const {
    if (!GridRectTransform_) return {};
    Vec2 position = GridRectTransform_->AnchoredPosition();
    if (SceneObject* parent = Owner().Parent(); parent && parent->GetComponent<RectTransform>()) {
        position += parent->GetComponent<RectTransform>()->AnchoredPosition();
    }
    return {position, 0};
}

void ConveyorGrid::Initialise(int totalItems) {
    if (!ListItemTemplate || !Populator) {
        Engine::Log::Error("The list {} has no item template or no populator", Owner().Path());
        return;
    }
    // The cell size has to be settled first, because ItemSize_ is computed from it below.
    if (GridCellAutoSizer) GridCellAutoSizer->SetSize(-1);
    // A total of 0 means that the TotalItems already set is kept.
    if (totalItems != 0) TotalItems = totalItems;
    GridRectTransform_ = &Transform();
    // Scroll steps alter Padding, so the authored value is kept here for ResetConveyor and for the
    // size of the grid.
    InitialPadding_ = Padding;
    ConstraintCount_ = LineCapacity();
    ItemSize_ = CellSize + Spacing;
    LowIndex_ = 0;
    BufferCount = std::max(0, BufferCount);
    Initialised_ = true;
    RefreshContent();
}

void ConveyorGrid::PopulateView(ConveyorListItem& view, int index) {
    if (Populator) Populator->Populate(view, index);
}

// Sizes the grid for all items but creates views only for the visible lines plus a buffer. With
// 100 items, 4 per line, a viewport of 500 and an item height of 110, there are 25 lines, of which
// 5 fit; the last step index is 20, and a BufferCount of 2 gives 7 lines, so 28 views.
void ConveyorGrid::GenerateViews() {
    RectTransform& grid = Transform();
    const double lines = std::ceil(static_cast<double>(TotalItems) / ConstraintCount_);
    const int lineCount = static_cast<int>(lines);
    switch (ScrollAxis()) {
        case Axis::Vertical:
            ViewPortContraintMax_ = static_cast<int>(std::ceil(ViewportRect().Size().y / ItemSize_.y));
            grid.SetSize(1, static_cast<float>(lines) * ItemSize_.y + InitialPadding_.Top);
            break;
        case Axis::Horizontal:
            ViewPortContraintMax_ = static_cast<int>(std::ceil(ViewportRect().Size().x / ItemSize_.x));
            grid.SetSize(0, static_cast<float>(lines) * ItemSize_.x + InitialPadding_.Left);
            break;
        case Axis::None:
            break;
    }
    MaxConstraintIndex_ = std::max(0, lineCount - ViewPortContraintMax_);
    // When every line fits, nothing scrolls and no buffer is added.
    const int lineViews = MaxConstraintIndex_ >= 1 ? ViewPortContraintMax_ + BufferCount : ViewPortContraintMax_;
    // The inner max keeps the upper bound from falling below the lower one, which std::clamp
    // requires.
    OptimizedItemCount_ = std::clamp(ConstraintCount_ * lineViews, 0, std::max(0, TotalItems));
    // After a reset HighIndex_ is 0 and becomes the index of the last view, 27 in the example; in
    // a scrolled grid the higher value stays.
    HighIndex_ = std::max(HighIndex_, OptimizedItemCount_ - 1);

    while (static_cast<int>(ViewableListItems_.size()) < OptimizedItemCount_) {
        ConveyorListItem& view = ListItemTemplate.Instantiate(&Owner());
        // LowIndex_ is the first item the conveyor holds, so a view added after scrolling
        // continues from there.
        PopulateView(view, static_cast<int>(ViewableListItems_.size()) + LowIndex_);
        ViewableListItems_.emplace_back(&view);
    }
    while (static_cast<int>(ViewableListItems_.size()) > OptimizedItemCount_) {
        if (ViewableListItems_.back()) {
            // Taken out of the grid at once, so that the sibling order that the scrolling relies on stays true.
            SceneObject& view = ViewableListItems_.back()->Owner();
            view.SetParent(nullptr);
            view.Destroy();
        }
        ViewableListItems_.pop_back();
    }
}

void ConveyorGrid::RefreshContent() {
    if (!Initialised_) return;
    GenerateViews();
    // With as many views as items, slot and item index are the same and each view can be filled by
    // slot. Otherwise a recycled view may hold any item, so it redraws the one it has.
    if (OptimizedItemCount_ == TotalItems) {
        for (int slot = 0; slot < static_cast<int>(ViewableListItems_.size()); ++slot) {
            if (ViewableListItems_[slot]) PopulateView(*ViewableListItems_[slot], slot);
        }
    } else {
        for (const auto& view : ViewableListItems_) {
            if (view) view->Refresh();
        }
    }
    // Comes after GenerateViews, because the bounds depend on the new size of the grid.
    if (auto* anchored = dynamic_cast<AnchoredScrollRect*>(ParentScrollView.Get())) anchored->CalculateContentBounds();
    MarkDirty();
}

void ConveyorGrid::ResetConveyor() {
    LowIndex_ = HighIndex_ = CurrentConstraintIndex_ = 0;
    Padding = InitialPadding_;
    // Puts siblings back into slot order and shows views that StepForward hid. Surplus views go
    // only in RefreshContent below, so after TotalItems has dropped a populator can be asked here
    // for an index past the end.
    for (int slot = 0; slot < static_cast<int>(ViewableListItems_.size()); ++slot) {
        if (!ViewableListItems_[slot]) continue;
        ConveyorListItem& view = *ViewableListItems_[slot];
        PopulateView(view, slot);
        view.Owner().SetActive(true);
        view.Owner().SetAsLastSibling();
    }
    Transform().RebuildLayout();
    // ScrollAxis gives None when there is no scroll view, so both branches can use the pointer
    // untested.
    if (ScrollAxis() == Axis::Vertical) {
        ParentScrollView->SetVerticalNormalizedPosition(1);
    } else if (ScrollAxis() == Axis::Horizontal) {
        ParentScrollView->SetHorizontalNormalizedPosition(1);
    }
    RefreshContent();
}

void ConveyorGrid::ClearConveyor() {
    // Works on a copy, since detaching a child changes the owner's own list, and the shared
    // pointers keep each child alive until it is destroyed. Every child goes, not only the views.
    const std::vector<std::shared_ptr<SceneObject>> children = Owner().Children();
    for (const auto& child : children) {
        child->SetParent(nullptr);
        child->Destroy();
    }
    ViewableListItems_.clear();
}

void ConveyorGrid::ScrollViewChanged(Vec2) {
    if (!Initialised_) return;
    const Vec3 position = ViewportRelativePosition();
    int target = CurrentConstraintIndex_;
    if (ScrollAxis() == Axis::Vertical) {
        target = static_cast<int>(std::floor(position.y / ItemSize_.y));
    } else if (ScrollAxis() == Axis::Horizontal) {
        target = static_cast<int>(std::floor(position.x / ItemSize_.x));
    }
    // Scrolling past either end would otherwise ask for lines that do not exist.
    target = std::clamp(target, 0, MaxConstraintIndex_);
    // One line moves per notification; the scroll view is asked to notify again until the views have caught up.
    if (target > CurrentConstraintIndex_) {
        StepForward();
    } else if (target < CurrentConstraintIndex_) {
        StepBackward();
    }
    if (target != CurrentConstraintIndex_) ParentScrollView->NotifyAgain();
}

// Moves the first line of views behind the last. The padding grows by one line in exchange, so the
// remaining views keep their place on screen.
void ConveyorGrid::StepForward() {
    const int line = ++CurrentConstraintIndex_;
    const bool vertical = ScrollAxis() == Axis::Vertical;
    (vertical ? Padding.Top : Padding.Left) += std::floor(vertical ? ItemSize_.y : ItemSize_.x);
    const int perLine = LineCapacity();
    for (int i = 0; i < perLine; ++i) {
        ++LowIndex_;
        ++HighIndex_;
        const int slot = OptimizedItemCount_ < 1 ? 0 : (i + ConstraintCount_ * (line - 1)) % OptimizedItemCount_;
        if (Owner().ChildCount() == 0) continue;
        Owner().Child(0).SetAsLastSibling();
        if (slot >= static_cast<int>(ViewableListItems_.size()) || !ViewableListItems_[slot]) continue;
        ConveyorListItem& view = *ViewableListItems_[slot];
        if (HighIndex_ < TotalItems) {
            PopulateView(view, HighIndex_);
        } else {
            // A last line that is not full leaves views without an item. They are hidden but still
            // moved, so that StepBackward finds the same order.
            view.Owner().SetActive(false);
        }
    }
    MarkDirty();
}

// Undoes one StepForward: the last line of views returns to the front and the padding shrinks by a
// line.
void ConveyorGrid::StepBackward() {
    const int line = --CurrentConstraintIndex_;
    const bool vertical = ScrollAxis() == Axis::Vertical;
    (vertical ? Padding.Top : Padding.Left) -= std::floor(vertical ? ItemSize_.y : ItemSize_.x);
    for (int n = LineCapacity() - 1; n >= 0; --n) {
        --LowIndex_;
        --HighIndex_;
        const int slot = OptimizedItemCount_ < 1 ? 0 : (n + ConstraintCount_ * line) % OptimizedItemCount_;
        if (Owner().ChildCount() == 0 || slot >= Owner().ChildCount()) continue;
        if (OptimizedItemCount_ >= 1 && OptimizedItemCount_ - 1 < Owner().ChildCount())
            Owner().Child(OptimizedItemCount_ - 1).SetAsFirstSibling();
        if (slot >= static_cast<int>(ViewableListItems_.size()) || !ViewableListItems_[slot]) continue;
        ConveyorListItem& view = *ViewableListItems_[slot];
        PopulateView(view, LowIndex_);
        // The view may have been hidden by StepForward past the end of the list.
        view.Owner().SetActive(true);
    }
    MarkDirty();
}

// Moves the grid just far enough for the rectangle's nearer edge to meet the viewport's, and does
// nothing if it is already inside. Both are measured once, at the start. A bottom edge at 80 under
// a viewport bottom at 100 moves the grid up by 20.
Engine::Task<> ConveyorGrid::BringRectIntoView(Engine::Ref<RectTransform> toBringIntoView) {
    if (!toBringIntoView) co_return;
    const auto target = toBringIntoView->WorldCorners();
    const auto viewport = ViewportRect().WorldCorners();
    Vec3 goal = Owner().Position();
    const int axis = ScrollAxis() == Axis::Horizontal ? 0 : 1;
    if (axis == 1) {
        if (target[0].y < viewport[0].y) {
            goal.y += viewport[0].y - target[0].y;
        } else if (target[1].y > viewport[1].y) {
            goal.y -= target[1].y - viewport[1].y;
        } else {
            co_return;
        }
    } else {
        // Sideways: the left and right edges, by the same rule.
        if (target[0].x < viewport[0].x) {
            goal.x += viewport[0].x - target[0].x;
        } else if (target[2].x > viewport[2].x) {
            goal.x -= target[2].x - viewport[2].x;
        } else {
            co_return;
        }
    }
    if (ScrollAxis() == Axis::None) goal = Owner().Position();
    const Vec3 origin = Owner().Position();
    for (float t = 0;;) {
        if (t >= 1) {
            // Sets the goal itself, since the last step of t usually passes 1 and would overshoot.
            Owner().SetPosition(goal);
            co_return;
        }
        Owner().SetPosition(glm::mix(origin, goal, t));
        // An alignment time of zero or less reaches the goal on the next update, which also avoids
        // dividing by zero.
        t += RectAlignmentTime > 0 ? Engine::Time().DeltaTime() / RectAlignmentTime : 1.0f;
        co_await Engine::NextUpdate();
    }
}

}  // namespace Studio::Presentation
