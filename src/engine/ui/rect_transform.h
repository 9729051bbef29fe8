// Rectangles of the interface: where an element sits in its parent, and how big it is.
#pragma once

#include <array>
#include <optional>

#include "engine/reflect/enum_table.h"
#include "engine/scene/component.h"

namespace Engine {

struct DataNode;
class LayoutGroup;
class Reader;
class Widget;

/// A place in the parent, with the pivot that suits it. `Auto` is `Center` when a size is given, and else `Stretch`.
ENGINE_ENUM(Anchor, Auto, TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight, Stretch,
            StretchTop, StretchMiddle, StretchBottom, StretchLeft, StretchCenter, StretchRight);

/// The axes on which a rectangle takes the size of its text or of its row, column or grid.
ENGINE_ENUM(Fit, None = 0, Width = 1, Height = 2, Both = 3);

/// Distances from four edges. Authored as one number, [horizontal, vertical] or [left, top, right, bottom].
struct Edges {
    /// Left or bottom, and right or top.
    float Low(int axis) const { return axis == 0 ? Left : Bottom; }
    float High(int axis) const { return axis == 0 ? Right : Top; }
    float Total(int axis) const { return Low(axis) + High(axis); }

    void Read(const DataNode& node, Reader& reader);

    float Left = 0, Top = 0, Right = 0, Bottom = 0;
};

/// The rectangle of an interface object, authored as "Rect". Lengths are canvas units and y points up; axis 0 is x.
///
/// The object's local position is where the pivot lies, and its world position is in screen pixels. Moving the object
/// and setting the anchored position are two views of one thing. Changes reach the children at once; rows, columns,
/// grids and fitted sizes follow at the end of the frame, or on `RebuildLayout`.
class RectTransform final : public Component {
public:
    static void Describe(Type<RectTransform>& type);

    /// An object that has none gets one that fills its parent.
    static RectTransform& Of(SceneObject& object);

    Vec2 AnchorMin() const;
    Vec2 AnchorMax() const;
    Vec2 Pivot() const;
    void SetAnchorMin(Vec2 anchor);
    void SetAnchorMax(Vec2 anchor);
    void SetPivot(Vec2 pivot);

    /// From the anchors to the pivot.
    Vec2 AnchoredPosition() const;
    void SetAnchoredPosition(Vec2 position);

    /// The size less the distance between the anchors.
    Vec2 SizeDelta() const;
    void SetSizeDelta(Vec2 delta);

    /// May be negative, and then nothing is drawn.
    Vec2 Size() const;
    void SetSize(Vec2 size);
    void SetSize(int axis, float length);

    /// Around the pivot.
    Rect LocalRect() const { return {-Pivot() * Size(), Size()}; }

    /// In screen pixels: bottom left, top left, top right, bottom right.
    std::array<Vec3, 4> WorldCorners() const;
    /// The upright box around the corners.
    Rect ScreenRect() const;
    bool ContainsScreenPoint(Vec2 point) const;

    /// Brings the layout of this rectangle and of all below it up to date inside the call.
    void RebuildLayout();
    /// Asks for that at the end of the frame, for every layout that this rectangle has a say in.
    void MarkLayoutDirty();
    /// Runs the rebuilds that have been asked for.
    static void FlushLayouts();

    void OnFieldsAnimated() override;

    Engine::Fit Fit = Fit::None;
    /// In a row or column: its share of the length that the others leave over.
    float Flex = 0;
    /// Keeps its own anchors inside a row, column or grid.
    bool IgnoreLayout = false;

private:
    friend class LayoutGroup;
    friend class Widget;

    void OnWake() override { Place(); }
    void OnEnable() override { MarkLayoutDirty(); }
    void OnParentChanged() override;
    void OnChildrenChanged() override;

    RectTransform* ParentRect() const;
    bool IsStretched(int axis) const;
    Vec2 MarginShift() const;
    void EnsurePlaced() const;
    void AdoptOutsideMove();
    void Place();

    bool Fits(int axis) const { return (static_cast<int>(Fit) >> axis & 1) != 0; }
    std::optional<float> ContentLength(int axis) const;
    void Drive(int axis, float start, float length);
    void Arrange(int axis);

    Anchor Anchor_ = Anchor::Auto;
    std::optional<Vec2> AnchorMin_, AnchorMax_, Pivot_;
    Vec2 Offset_;
    /// `Size_` counts on an axis whose anchors meet, and `Outset_` on a stretched one, so that a template's size does
    /// no harm where it is stretched.
    Vec2 Size_;
    Vec2 Outset_;
    Edges Margin_;

    bool Placed_ = false;
    bool LayoutQueued_ = false;
    Vec2 PlacedAt_;
    Rect PlacedRect_;
    Ref<SceneObject> PlacedUnder_;
    /// The length that the parent's layout group has given it on each axis.
    std::array<std::optional<float>, 2> Driven_;
    /// The enabled widgets of this object that measure or arrange.
    std::vector<Ref<Widget>> LayoutWidgets_;
};

}  // namespace Engine
