/*
 * Turns anchors, pivot, offset, size and margin into a local position and a rectangle. Setters
 * change the authored values and call `Place`, which reads the parent's rectangle, moves the
 * object and goes on to the children when its own rectangle has changed. Layout runs on top of
 * that: `MarkLayoutDirty` queues the outermost layout concerned, `FlushLayouts` rebuilds what is
 * queued, and `Arrange` goes down the tree once for each axis. A length handed down through
 * `Drive` overrides the authored one until the parent changes.
 */
#include "engine/ui/rect_transform.h"

#include "engine/application/globals.h"
#include "engine/reflect/type.h"
#include "engine/ui/canvas.h"

namespace Engine {
namespace {

struct AnchorPair {
    Vec2 Min, Max;
};

AnchorPair AnchorsOf(Anchor anchor) {
    // In the order of the enumeration.
    static const AnchorPair table[] = {{{0, 0}, {1, 1}},     {{0, 1}, {0, 1}},     {{.5f, 1}, {.5f, 1}},
                                       {{1, 1}, {1, 1}},     {{0, .5f}, {0, .5f}}, {{.5f, .5f}, {.5f, .5f}},
                                       {{1, .5f}, {1, .5f}}, {{0, 0}, {0, 0}},     {{.5f, 0}, {.5f, 0}},
                                       {{1, 0}, {1, 0}},     {{0, 0}, {1, 1}},     {{0, 1}, {1, 1}},
                                       {{0, .5f}, {1, .5f}}, {{0, 0}, {1, 0}},     {{0, 0}, {0, 1}},
                                       {{.5f, 0}, {.5f, 1}}, {{1, 0}, {1, 1}}};
    return table[static_cast<int>(anchor)];
}

const Vec2 TopLeftCorner{0, 1};

struct PendingLayouts {
    std::vector<Ref<RectTransform>> Queue;
    /// The rectangle being rebuilt: changes below it need no rebuild of their own.
    const SceneObject* Rebuilding = nullptr;
};

}  // namespace

// Two numbers are horizontal then vertical, so [8, 4] gives left and right 8, top and bottom 4.
// With a single number front and back are the same element. Any other count reports an error and
// leaves the edges as they were.
void Edges::Read(const DataNode& node, Reader& reader) {
    std::vector<float> values;
    ReadValue(values, node, reader);
    if (values.size() == 4) {
        *this = {values[0], values[1], values[2], values[3]};
    } else if (values.size() == 1 || values.size() == 2) {
        *this = {values.front(), values.back(), values.front(), values.back()};
    } else {
        reader.Error(node, "expected one number, [horizontal, vertical] or [left, top, right, bottom]");
    }
}

void RectTransform::Describe(Type<RectTransform>& type) {
    type.Field("Anchor", &RectTransform::Anchor_);
    type.Field("AnchorMin", &RectTransform::AnchorMin_);
    type.Field("AnchorMax", &RectTransform::AnchorMax_);
    type.Field("Pivot", &RectTransform::Pivot_);
    type.Field("Offset", &RectTransform::Offset_);
    type.Field("Size", &RectTransform::Size_);
    type.Field("Outset", &RectTransform::Outset_);
    type.Field("Margin", &RectTransform::Margin_);
    type.Field("Fit", &RectTransform::Fit);
    type.Field("Flex", &RectTransform::Flex);
    type.Field("IgnoreLayout", &RectTransform::IgnoreLayout);
}

RectTransform& RectTransform::Of(SceneObject& object) {
    return object.GetOrAddComponent<RectTransform>();
}

// An explicit anchor replaces only its own end of the preset; the other end still comes from
// `Anchor_`.
Vec2 RectTransform::AnchorMin() const {
    EnsurePlaced();
    return AnchorMin_.value_or(AnchorsOf(Anchor_).Min);
}

Vec2 RectTransform::AnchorMax() const {
    EnsurePlaced();
    return AnchorMax_.value_or(AnchorsOf(Anchor_).Max);
}

// Without a pivot of its own it takes the middle of the preset's anchors, not of explicit ones:
// `TopLeft` gives (0, 1) and `Stretch` (0.5, 0.5), whatever `AnchorMin_` holds.
Vec2 RectTransform::Pivot() const {
    EnsurePlaced();
    return Pivot_.value_or((AnchorsOf(Anchor_).Min + AnchorsOf(Anchor_).Max) * 0.5f);
}

void RectTransform::SetAnchorMin(Vec2 anchor) {
    AnchorMin_ = anchor;
    Place();
}

void RectTransform::SetAnchorMax(Vec2 anchor) {
    AnchorMax_ = anchor;
    Place();
}

void RectTransform::SetPivot(Vec2 pivot) {
    Pivot_ = pivot;
    Place();
}

bool RectTransform::IsStretched(int axis) const {
    return AnchorMin()[axis] != AnchorMax()[axis];
}

// Pivot 0 moves in by the low margin, pivot 1 back by the high one, and others blend the two. With
// left 10, right 30 and pivot 0.5 the shift is -10: in a parent 200 wide the stretched rectangle
// spans 10 to 170, and its middle lies at 90. Driven axes take no margin.
Vec2 RectTransform::MarginShift() const {
    Vec2 shift;
    for (const int axis : {0, 1}) {
        if (!Driven_[axis]) shift[axis] = LerpUnclamped(Margin_.Low(axis), -Margin_.High(axis), Pivot()[axis]);
    }
    return shift;
}

// The last term counts a move made directly on the object since the last placing, which `Offset_`
// does not hold yet.
Vec2 RectTransform::AnchoredPosition() const {
    EnsurePlaced();
    return Offset_ + MarginShift() + (Vec2(Owner().LocalPosition()) - PlacedAt_);
}

void RectTransform::SetAnchoredPosition(Vec2 position) {
    EnsurePlaced();
    // Without this, `Place` would take an earlier direct move for a new one and add it to the
    // offset set below.
    AdoptOutsideMove();
    Offset_ = position - MarginShift();
    Place();
}

Vec2 RectTransform::SizeDelta() const {
    Vec2 delta;
    for (const int axis : {0, 1}) {
        delta[axis] = Driven_[axis].value_or(IsStretched(axis) ? Outset_[axis] - Margin_.Total(axis) : Size_[axis]);
    }
    return delta;
}

void RectTransform::SetSizeDelta(Vec2 delta) {
    // `SetSize` takes whole lengths, so only the change in delta is added to the present size.
    SetSize(Size() + delta - SizeDelta());
}

Vec2 RectTransform::Size() const {
    EnsurePlaced();
    return PlacedRect_.Size;
}

void RectTransform::SetSize(Vec2 size) {
    for (const int axis : {0, 1}) SetSize(axis, size[axis]);
}

void RectTransform::SetSize(int axis, float length) {
    const float change = length - Size()[axis];
    if (change == 0) return;
    // A stretched axis keeps the difference from its anchors, so it still follows the parent:
    // going from 200 to 180 lowers the outset by 20.
    if (IsStretched(axis)) {
        Outset_[axis] += change;
    } else {
        Size_[axis] = length;
    }
    // The driven length comes first in `SizeDelta`, so it has to change too, or the new length
    // would have no effect.
    if (Driven_[axis]) Driven_[axis] = length;
    Place();
}

std::array<Vec3, 4> RectTransform::WorldCorners() const {
    const Vec2 low = LocalRect().Min, high = LocalRect().Max();
    std::array<Vec3, 4> corners{Vec3(low, 0), Vec3(low.x, high.y, 0), Vec3(high, 0), Vec3(high.x, low.y, 0)};
    for (Vec3& corner : corners) corner = Owner().TransformPoint(corner);
    return corners;
}

Rect RectTransform::ScreenRect() const {
    const std::array<Vec3, 4> corners = WorldCorners();
    Vec2 low = corners[0], high = corners[0];
    for (const Vec3& corner : corners) {
        low = glm::min(low, Vec2(corner));
        high = glm::max(high, Vec2(corner));
    }
    return {low, high - low};
}

bool RectTransform::ContainsScreenPoint(Vec2 point) const {
    const Rect area = LocalRect();
    const Vec3 scale = Owner().WorldScale();
    // A scale of zero has no inverse, so a flattened object contains no point.
    return scale.x != 0 && scale.y != 0 && area.Contains(Owner().InverseTransformPoint({point, Owner().Position().z}));
}

void RectTransform::OnFieldsAnimated() {
    Place();
}

void RectTransform::OnParentChanged() {
    // These lengths came from the former parent's layout and mean nothing under the new one.
    Driven_ = {};
    Place();
    MarkLayoutDirty();
}

void RectTransform::OnChildrenChanged() {
    // An inactive child hears nothing itself, and code may position it before it is first shown.
    for (const auto& child : Owner().Children()) {
        RectTransform* rect = child->ActiveSelf() ? nullptr : child->GetComponent<RectTransform>();
        if (rect && rect->PlacedUnder_ != &Owner()) rect->Place();
    }
    if (!LayoutWidgets_.empty()) MarkLayoutDirty();
}

RectTransform* RectTransform::ParentRect() const {
    SceneObject* parent = Owner().Parent();
    if (!parent) return nullptr;
    if (RectTransform* rect = parent->GetComponent<RectTransform>()) return rect;
    // A plain object that merely groups parts of an interface fills its own parent.
    return parent->GetComponentInParent<Canvas>() ? &Of(*parent) : nullptr;
}

// Getters may be called before the object wakes, so the first one to need a placement makes it.
void RectTransform::EnsurePlaced() const {
    if (!Placed_) const_cast<RectTransform*>(this)->Place();
}

void RectTransform::AdoptOutsideMove() {
    const Vec2 position = Owner().LocalPosition();
    Offset_ += position - std::exchange(PlacedAt_, position);
}

void RectTransform::Place() {
    const RectTransform* parent = ParentRect();
    const Rect outer = parent ? parent->LocalRect() : Rect{};
    if (Anchor_ == Anchor::Auto) Anchor_ = Size_ == Vec2() ? Anchor::Stretch : Anchor::Center;
    // Set before the getters below run: they call `EnsurePlaced`, which would otherwise come back
    // here without end.
    const bool wasPlaced = std::exchange(Placed_, true);
    const bool reparented = std::exchange(PlacedUnder_, Owner().Parent()) != Owner().Parent();

    Vec2 low = AnchorMin(), high = AnchorMax();
    for (const int axis : {0, 1}) {
        // Both anchors meet in the top left corner, so the parent's size adds nothing and the
        // driven length is the whole length.
        if (Driven_[axis]) low[axis] = high[axis] = TopLeftCorner[axis];
    }
    const Vec2 origin = outer.Min + outer.Size * glm::mix(low, high, Pivot()) + MarginShift();
    const Vec3 position = Owner().LocalPosition();
    // The object was moved from outside. Under the same parent the distance joins the offset:
    // placed at 50 with offset 10 and then moved to 65, it gets offset 25. Under a new parent the
    // offset is worked out afresh, so that the object stays at the local position it was given.
    if (wasPlaced && Vec2(position) != PlacedAt_)
        Offset_ = reparented ? Vec2(position) - origin : Offset_ + Vec2(position) - PlacedAt_;
    PlacedAt_ = origin + Offset_;
    if (Vec2(position) != PlacedAt_) Owner().SetLocalPosition({PlacedAt_, position.z});

    const Vec2 size = outer.Size * (high - low) + SizeDelta();
    const Rect rect{-Pivot() * size, size};
    // Children depend on this rectangle, not on where the object lies, so a plain move ends here
    // and costs them nothing.
    if (std::exchange(PlacedRect_, rect) == rect) return;
    for (const auto& child : Owner().Children()) {
        if (RectTransform* inner = child->GetComponent<RectTransform>()) inner->Place();
    }
    MarkLayoutDirty();
}

// Layout

void RectTransform::MarkLayoutDirty() {
    if (!Owner().ActiveInHierarchy()) return;
    PendingLayouts& pending = Global<PendingLayouts>();
    // The rebuild that is running goes on down the tree and reaches this rectangle itself.
    if (pending.Rebuilding && Owner().IsChildOf(*pending.Rebuilding)) return;

    RectTransform* root = this;
    // A child's size can change that of its row, and the row's that of the column around it, so
    // the climb goes on until a parent arranges nothing or a rectangle ignores its layout.
    for (RectTransform* outer; !root->IgnoreLayout && (outer = root->ParentRect()) && !outer->LayoutWidgets_.empty();) {
        root = outer;
    }
    if (!root->LayoutWidgets_.empty() && !std::exchange(root->LayoutQueued_, true)) pending.Queue.emplace_back(root);
}

void RectTransform::FlushLayouts() {
    // The queue is swapped out first, because a rebuild may ask for more; those requests wait for
    // the next flush. A rectangle arranged in the meantime has lost its mark and is skipped.
    for (const Ref<RectTransform>& rect : std::exchange(Global<PendingLayouts>().Queue, {})) {
        if (rect && rect->LayoutQueued_) rect->RebuildLayout();
    }
}

void RectTransform::RebuildLayout() {
    PendingLayouts& pending = Global<PendingLayouts>();
    const SceneObject* outer = std::exchange(pending.Rebuilding, &Owner());
    // Width goes first through the whole subtree, since the height of wrapped text depends on its
    // final width.
    for (const int axis : {0, 1}) Arrange(axis);
    pending.Rebuilding = outer;
}

// The first widget that gives a length decides; the rest are not asked.
std::optional<float> RectTransform::ContentLength(int axis) const {
    for (const Ref<Widget>& widget : LayoutWidgets_) {
        if (const std::optional<float> length = widget ? widget->PreferredLength(axis) : std::nullopt) return length;
    }
    return std::nullopt;
}

void RectTransform::Arrange(int axis) {
    LayoutQueued_ = false;
    // A length given by the parent's layout wins over fitting to the content.
    if (Fits(axis) && !Driven_[axis]) SetSize(axis, ContentLength(axis).value_or(Size()[axis]));
    for (const Ref<Widget>& widget : LayoutWidgets_) {
        if (widget) widget->ArrangeChildren(axis);
    }
    // Children come after the widgets have given them their lengths, as their own layouts divide
    // those up.
    for (const auto& child : Owner().Children()) {
        if (RectTransform* inner = child->ActiveSelf() ? child->GetComponent<RectTransform>() : nullptr)
            inner->Arrange(axis);
    }
}

void RectTransform::Drive(int axis, float start, float length) {
    EnsurePlaced();
    AdoptOutsideMove();
    Driven_[axis] = length;
    // `start` runs from the left edge, or down from the top, while y points up. On y, start 30,
    // length 100 and pivot 0.25 give -30 - 75 = -105, which puts the top edge at -30.
    Offset_[axis] = axis == 0 ? start + length * Pivot().x : -start - length * (1 - Pivot().y);
    Place();
}

}  // namespace Engine
