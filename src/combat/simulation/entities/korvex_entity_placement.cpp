// KorvexEntityBase: where it stands, and which cells it covers.
#include "combat/simulation/arena/korvex_arena_grid.h"
#include "combat/simulation/entities/i_entity_visual.h"

namespace Korvex::Combat {

using Engine::Ref;
using Engine::Vec2i;
using Engine::Vec3;

// The visual object gets its pose apart from the owner's, and the centre offset is worked out
// after the owner has moved and turned, so it is measured in the new pose.
void KorvexEntityBase::SetPositionAndRotation(Vec3 position, Engine::Quat rotation, bool applyToVisualEntity) {
    Owner().SetPosition(position);
    Owner().SetRotation(rotation);
    // Read back from the owner after the turn, so the grid facing matches the new rotation.
    Forward = GridUtilities::ToVector2Int(Owner().Forward());
    if (!applyToVisualEntity || !VisualEntity) return;
    VisualEntity->VisualObject().SetPosition(position + WorldSpaceCenterOffset());
    VisualEntity->VisualObject().SetRotation(rotation);
}

void KorvexEntityBase::SetPositionAndRotation(const Engine::SceneObject& newTransform, bool applyToVisualEntity) {
    SetPositionAndRotation(newTransform.Position(), newTransform.Rotation(), applyToVisualEntity);
}

void KorvexEntityBase::CacheInitialTransform() {
    InitialPosition = Owner().Position();
    InitialRotation = Owner().Rotation();
}

Vec3 KorvexEntityBase::WorldSpaceCenterOffset() const {
    return EntityCenterOffset ? EntityCenterOffset->Position() - Owner().Position() : Vec3();
}

// Turns the marker's local position by the cached rotation, not the current one, so later turns of
// the owner leave the result alone. CacheInitialTransform must have run first.
Vec3 KorvexEntityBase::RotatedLocalOffset() const {
    return EntityCenterOffset ? InitialRotation * EntityCenterOffset->LocalPosition() : Vec3();
}

// A tile effect can add children, so these two walk them by index.
void KorvexEntityBase::OccupyGridCell(bool sendEvent) {
    // Outside the simulation neither the entity nor its children take a cell. VacateGridCell has
    // no such test, so an entity that has dropped out can still be taken off its cell.
    if (!InSimulation()) return;
    GridSystem->OccupyCell(*this, Owner().Position(), sendEvent);
    for (size_t index = 0; index < Children.size(); ++index) {
        if (!IsDetached(Children[index]->ChildMode)) Children[index]->OccupyGridCell(sendEvent);
    }
}

void KorvexEntityBase::VacateGridCell(KorvexGridCell* nextGridCell, bool sendEvent) {
    // Read before the entity leaves, because the children's offsets are measured from the cell it
    // stood on.
    const KorvexGridCell* ownCell = OccupiedCell();
    GridSystem->VacateCell(*this, nextGridCell, Owner().Position(), sendEvent);
    for (size_t index = 0; index < Children.size(); ++index) {
        KorvexEntityBase& child = *Children[index];
        if (IsDetached(child.ChildMode)) continue;
        // A child keeps its place relative to its parent: with the parent going from (2, 3) to (2,
        // 4), a child on (3, 3) has the offset (1, 0) and is headed for (3, 4). With no next cell
        // the children get null too.
        const bool follows = nextGridCell && ownCell && child.CurrentCell;
        child.VacateGridCell(
            follows ? GridSystem->GetGridCell(*nextGridCell, child.CurrentCell->Coordinates - ownCell->Coordinates)
                    : nullptr,
            sendEvent);
    }
}

void KorvexEntityBase::OccupyGridInitial() {
    OccupyGridCell(false);
    if (VisualEntity) VisualEntity->OccupyGridInitial();

    ChildOffsets.clear();
    RangeOffsets.clear();
    for (const Ref<KorvexEntityBase>& child : Children) {
        if (!IsAttached(child->ChildMode)) {
            // The child stays in Children but leaves the owner's scene object, so it no longer
            // moves along with it.
            child->Owner().SetParent(Owner().Parent(), Engine::Keep::WorldPose);
        } else if (CurrentCell && child->CurrentCell) {
            AddChildOffset(*child);
            if (!IsIndependent(child->ChildMode)) AddRangeOffset(*child);
        }
        if (child->VisualEntity) child->VisualEntity->OccupyGridInitial();
    }
}

/// Also grows the bounds to take the child in.
Vec2i KorvexEntityBase::MeasureChild(const KorvexEntityBase& child) {
    const Vec2i offset = child.CurrentCell->Coordinates - CurrentCell->Coordinates;
    // An offset of (-2, 1) asks for bounds of at least (3, 2). The bounds can grow here but not
    // shrink.
    EntityGridBounds = glm::max(EntityGridBounds, glm::abs(offset) + 1);
    return offset;
}

void KorvexEntityBase::AddChildOffset(KorvexEntityBase& child) {
    child.Parent = this;
    ChildOffsets.push_back(MeasureChild(child));
}

void KorvexEntityBase::AddRangeOffset(const KorvexEntityBase& child) {
    RangeOffsets.push_back(MeasureChild(child));
}

// Takes in children of whatever ChildMode, unlike OccupyGridInitial, and leaves RangeOffsets and
// Parent as they are.
void KorvexEntityBase::CalculateChildrenOffsets() {
    ChildOffsets.clear();
    for (const Ref<KorvexEntityBase>& child : Children) {
        if (CurrentCell && child->CurrentCell) ChildOffsets.push_back(MeasureChild(*child));
    }
}

}  // namespace Korvex::Combat
