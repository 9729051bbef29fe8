/*
 * Measures and places the children of lines, grids and standing pictures, one axis at a time: 0
 * runs from left to right, 1 from top to bottom. For lines and grids, the preferred length adds up
 * what the members ask for, and arranging then shares out the length that the group really has.
 * The members are gathered afresh in each step, so a child switched off in between simply drops
 * out. Every position ends in `PlaceChild`.
 */
#include "engine/ui/layout/layout_group.h"

#include <algorithm>

#include "engine/reflect/type.h"

namespace Engine {

void LayoutGroup::Describe(Type<LayoutGroup>& type) {
    type.Field("Padding", &LayoutGroup::Padding);
    type.Field("Align", &LayoutGroup::Align);
}

std::vector<RectTransform*> LayoutGroup::Members() const {
    std::vector<RectTransform*> members;
    for (const auto& child : Owner().Children()) {
        RectTransform* rect = child->ActiveSelf() ? &RectTransform::Of(*child) : nullptr;
        if (rect && !rect->IgnoreLayout) members.push_back(rect);
    }
    return members;
}

float LayoutGroup::AlignedStart(int axis, float length) const {
    const Vec2 point = AlignmentPoint(Align);
    const float spare = InnerLength(axis) - length;
    // The alignment point counts up from the bottom but starts count down from the top, hence the
    // `1 - point.y`. With 200 inside and 120 used, a centred start lies 40 past the padding;
    // content that is too long gets a negative spare and overhangs.
    return axis == 0 ? Padding.Left + spare * point.x : Padding.Top + spare * (1 - point.y);
}

std::optional<float> LayoutGroup::WantedLength(const RectTransform& child, int axis) {
    if (child.IsStretched(axis)) return child.ContentLength(axis);
    // Only a stretched child can come back without a length. A fitted one with no content falls
    // back on its own size.
    return child.Fits(axis) ? child.ContentLength(axis).value_or(child.Size_[axis]) : child.Size_[axis];
}

Vec2 LayoutGroup::OwnSize(const RectTransform& child) {
    return child.Size_;
}

void LineLayout::Describe(Type<LineLayout>& type) {
    type.Extends<LayoutGroup>();
    type.Field("Spacing", &LineLayout::Spacing);
}

std::optional<float> LineLayout::PreferredLength(int axis) const {
    const std::vector<RectTransform*> members = Members();
    // Three members begin with two spacings; an empty line must begin at 0, not at minus one
    // spacing.
    float length = axis == Axis_ && !members.empty() ? Spacing * static_cast<float>(members.size() - 1) : 0;
    for (const RectTransform* child : members) {
        const float wanted = WantedLength(*child, axis).value_or(0);
        length = axis == Axis_ ? length + wanted : std::max(length, wanted);
    }
    return length + Padding.Total(axis);
}

void LineLayout::ArrangeChildren(int axis) {
    axis == Axis_ ? ArrangeAlong() : ArrangeAcross();
}

void LineLayout::ArrangeAcross() {
    const int axis = 1 - Axis_;
    for (RectTransform* child : Members()) {
        const float length = Fills(*child, axis) ? InnerLength(axis) : WantedLength(*child, axis).value_or(0);
        PlaceChild(*child, axis, AlignedStart(axis, length), length);
    }
}

// Adds up the wishes first, then shares out the difference, since no child's part is known before
// the totals are.
void LineLayout::ArrangeAlong() {
    struct Slot {
        RectTransform* Child;
        float Length, Flex;
    };
    std::vector<Slot> slots;
    // Starts one spacing short because each child adds one: two children of 50 with a spacing of
    // 10 make 110.
    float used = -Spacing, totalFlex = 0, yielding = 0;
    for (RectTransform* child : Members()) {
        // A child with `Flex` gives up its wish and starts from 0; one that has no wish shares
        // with a weight of 1.
        const std::optional<float> wanted = child->Flex > 0 ? std::nullopt : WantedLength(*child, Axis_);
        const float flex = wanted ? 0 : child->Flex > 0 ? child->Flex : 1;
        slots.push_back({child, wanted.value_or(0), flex});
        used += slots.back().Length + Spacing;
        totalFlex += flex;
        if (Fills(*child, Axis_)) yielding += slots.back().Length;
    }

    const float spare = InnerLength(Axis_) - used;
    for (Slot& slot : slots) {
        float change = 0;
        // A spare 200 between weights 1 and 3 is dealt out as 50 and 150.
        if (spare > 0 && slot.Flex > 0) change = spare * slot.Flex / totalFlex;
        // Each gives way in proportion to its length: 60 too much, over stretched children of 100
        // and 50, takes 40 and 20. The bound of -1 keeps a length from falling below 0.
        if (spare < 0 && yielding > 0 && Fills(*slot.Child, Axis_))
            change = slot.Length * std::max(spare / yielding, -1.0f);
        slot.Length += change;
        used += change;
    }

    // By now `used` holds the changes too, so only room that nobody took is left to the alignment.
    float start = AlignedStart(Axis_, used);
    for (const Slot& slot : slots) {
        PlaceChild(*slot.Child, Axis_, start, slot.Length);
        start += slot.Length + Spacing;
    }
}

void GridLayout::Describe(Type<GridLayout>& type) {
    type.Extends<LayoutGroup>();
    type.Field("CellSize", &GridLayout::CellSize);
    type.Field("Spacing", &GridLayout::Spacing);
    type.Field("Constraint", &GridLayout::Constraint);
    type.Field("ConstraintCount", &GridLayout::ConstraintCount);
}

int GridLayout::LineCapacity() const {
    if (ConstraintCount > 0) return ConstraintCount;
    const int axis = LineAxis();
    // A line has one spacing fewer than cells, so one is added to the room: 320 with cells of 100
    // and a spacing of 10 holds 330 / 110 = 3. The 0.01 keeps rounding from losing a cell that
    // just fits.
    return std::max(1, FloorToInt((InnerLength(axis) + Spacing[axis] + 0.01f) / (CellSize[axis] + Spacing[axis])));
}

float GridLayout::CellsLength(int axis, int members) const {
    // Across the lines it rounds up: 7 members at 3 to a line need 3 lines.
    const int cells = axis == LineAxis() ? LineCapacity() : (members + LineCapacity() - 1) / LineCapacity();
    return std::max(0.0f, static_cast<float>(cells) * (CellSize[axis] + Spacing[axis]) - Spacing[axis]);
}

std::optional<float> GridLayout::PreferredLength(int axis) const {
    return CellsLength(axis, static_cast<int>(Members().size())) + Padding.Total(axis);
}

void GridLayout::ArrangeChildren(int axis) {
    // A grid of rows cannot tell its columns until its height is known.
    if (axis == 0 && Constraint == GridConstraint::Rows && ConstraintCount <= 0) return;
    const std::vector<RectTransform*> members = Members();
    const int count = static_cast<int>(members.size()), capacity = LineCapacity();
    // The height's pass places the x axis again, since the capacity of a grid of rows may follow
    // from the height.
    for (int placed = 0; placed <= axis; ++placed) {
        const float start = AlignedStart(placed, CellsLength(placed, count));
        for (int index = 0; index < count; ++index) {
            // With 3 to a line, index 4 is the second cell of the second line.
            const auto cell = static_cast<float>(placed == LineAxis() ? index % capacity : index / capacity);
            PlaceChild(*members[index], placed, start + cell * (CellSize[placed] + Spacing[placed]), CellSize[placed]);
        }
    }
}

void StandingLayout::Describe(Type<StandingLayout>& type) {
    type.Extends<LayoutGroup>();
    type.Field("HeightShare", &StandingLayout::HeightShare);
    type.Field("WidestShare", &StandingLayout::WidestShare);
}

void StandingLayout::ArrangeChildren(int axis) {
    const Vec2 inner{InnerLength(0), InnerLength(1)};
    for (RectTransform* child : Members()) {
        const Vec2 shape = OwnSize(*child);
        // Both sides are divided by below.
        if (shape.x <= 0 || shape.y <= 0) continue;
        const float across = inner.x / shape.x;
        float tall = inner.y * HeightShare / shape.y;
        if (WidestShare > 0) tall = std::min(tall, across * WidestShare);
        // A shape of 50 by 80 in 100 by 200 with a `HeightShare` of 1 needs 2 across and 2.5 in
        // height, so it grows to 125 by 200. A `WidestShare` of 1.1 holds it to 2.2, which is 110
        // by 176.
        const float scale = std::max(across, tall);
        const float length = shape[axis] * scale;
        // Across, the middle; along the height, from the top edge down to a foot on the bottom one.
        const float start = axis == 0 ? Padding.Left + (inner.x - length) * 0.5f : Padding.Top + inner.y - length;
        PlaceChild(*child, axis, start, length);
    }
}

}  // namespace Engine
