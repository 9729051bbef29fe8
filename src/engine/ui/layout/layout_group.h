// Rows, columns and grids. They place their active children in sibling order, from the top left.
#pragma once

#include "engine/ui/typesetting/text_layout.h"
#include "engine/ui/widget.h"

namespace Engine {

/// After changing a field of a group that is on show, call `MarkDirty`.
class LayoutGroup : public Widget {
public:
    static void Describe(Type<LayoutGroup>& type);

    void MarkDirty() { Transform().MarkLayoutDirty(); }
    void OnFieldsAnimated() override { MarkDirty(); }

    Edges Padding;
    /// Where the children lie when they leave room.
    TextAlign Align = TextAlign::Center;

protected:
    void OnEnable() override { TakePartInLayout(true); }
    void OnDisable() override { TakePartInLayout(false); }

    std::vector<RectTransform*> Members() const;
    float InnerLength(int axis) const { return Transform().Size()[axis] - Padding.Total(axis); }
    /// From the left or top edge to something `length` long that is aligned inside the padding.
    float AlignedStart(int axis, float length) const;

    /// What a child asks for: its content's length where it is fitted or stretched, and else its own.
    static std::optional<float> WantedLength(const RectTransform& child, int axis);
    /// Its own size, as authored or set, whatever a layout has made of it.
    static Vec2 OwnSize(const RectTransform& child);
    static bool Fills(const RectTransform& child, int axis) { return child.IsStretched(axis) && !child.Fits(axis); }
    /// `start` counts from the left or top edge.
    static void PlaceChild(RectTransform& child, int axis, float start, float length) {
        child.Drive(axis, start, length);
    }
};

/// A stretched child fills the line's breadth. Along the line it takes what its text or layout asks for; with neither,
/// or with `Flex`, it shares what is left. Where the line is too short, the stretched children give way.
class LineLayout : public LayoutGroup {
public:
    static void Describe(Type<LineLayout>& type);

    std::optional<float> PreferredLength(int axis) const override;
    void ArrangeChildren(int axis) override;

    float Spacing = 0;

protected:
    explicit LineLayout(int axis) : Axis_(axis) {}

private:
    void ArrangeAlong();
    void ArrangeAcross();

    int Axis_;
};

/// Authored as "Row".
class RowLayout final : public LineLayout {
public:
    RowLayout() : LineLayout(0) {}
};

/// Authored as "Column".
class ColumnLayout final : public LineLayout {
public:
    ColumnLayout() : LineLayout(1) { Align = TextAlign::Top; }
};

/// What `ConstraintCount` fixes. A grid with a fixed number of rows fills column by column.
ENGINE_ENUM(GridConstraint, Columns, Rows);

/// Equal cells; authored as "GridLayout".
class GridLayout : public LayoutGroup {
public:
    GridLayout() { Align = TextAlign::Top; }
    static void Describe(Type<GridLayout>& type);

    /// Cells in each line.
    int LineCapacity() const;

    std::optional<float> PreferredLength(int axis) const override;
    void ArrangeChildren(int axis) override;

    Vec2 CellSize{100};
    Vec2 Spacing;
    GridConstraint Constraint = GridConstraint::Columns;
    /// 0 for as many as fit.
    int ConstraintCount = 0;

private:
    int LineAxis() const { return Constraint == GridConstraint::Columns ? 0 : 1; }
    float CellsLength(int axis, int members) const;
};

/// Gives each child its authored shape, grown or shrunk to be as wide as this rectangle and at least `HeightShare` of
/// its height, standing in the middle of the bottom edge: a picture cut at its foot, such as a bust, that fills a
/// frame of any shape without being squeezed. What reaches beyond the rectangle is for a mask to cut; `WidestShare`
/// bounds how much that may be on a tall frame, where growing to the height's share would cut the sides too deep.
/// Authored as "Standing".
class StandingLayout final : public LayoutGroup {
public:
    static void Describe(Type<StandingLayout>& type);

    void ArrangeChildren(int axis) override;

    float HeightShare = 1;
    /// At most this many times the rectangle's width, before the height's share; 0 for no bound.
    float WidestShare = 0;
};

}  // namespace Engine
