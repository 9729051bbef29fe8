/*
 * Implements a minimal grid cell and entity, and a component that loads a grid asset. Each setter
 * of a cell writes its value and then marks the cell's index in the change record shared with the
 * grid, so the next search copies the cell again. Occupying and vacating edit the occupant list
 * first and then rebuild the category mask from it, which marks the cell too. Search results are
 * reset separately and mark nothing.
 */
#include "combat/grid/grid_components.h"

#include <stdexcept>

#include "combat/grid/grid_system_definitions.h"
#include "engine/reflect/type.h"

// The header declares this instantiation extern, so the grid's member code for the minimal pair is
// emitted here; without this line, users of the header would fail to link.
template class ArenaGrid::GridSystemBase<ArenaGrid::GridCellComponent, ArenaGrid::GridEntityComponent>;

namespace ArenaGrid {

void GridCellComponent::Describe(Engine::Type<GridCellComponent>& type) {
    type.Field("CellWidth", &GridCellComponent::CellWidth);
    type.Field("CellHeight", &GridCellComponent::CellHeight);
    type.Field("Coordinates", &GridCellComponent::Coordinates);
    type.Field("WorldCoordinates", &GridCellComponent::WorldCoordinates);
    type.Field("Neighbours", &GridCellComponent::Neighbours_);
    type.Field("Deadzone", &GridCellComponent::Deadzone_);
    type.Field("PathingCost", &GridCellComponent::PathingCost_);
    type.Field("MovementStepCost", &GridCellComponent::MovementStepCost_);
    type.Field("Index", &GridCellComponent::Index);
}

// Drops the occupants without calling OnVacate. Dead zone, neighbours and costs stay as they are.
void GridCellComponent::ResetCell(Engine::SceneObject&) {
    OccupyingEntities.clear();
    Categories_ = GridEntityCategory::None;
    NoteChanged(Index);
}

void GridCellComponent::SetDeadzone(bool deadzone) {
    Deadzone_ = deadzone;
    // The mark carries only the index and the value is read later, so several changes before the
    // next search cost one copy.
    NoteChanged(Index);
}

void GridCellComponent::SetNeighbours(std::vector<Engine::Ref<GridCellComponent>> neighbours) {
    Neighbours_ = std::move(neighbours);
    NoteChanged(Index);
}

void GridCellComponent::SetPathingCost(int cost) {
    PathingCost_ = cost;
    NoteChanged(Index);
}

void GridCellComponent::SetMovementStepCost(int cost) {
    MovementStepCost_ = cost;
    NoteChanged(Index);
}

void GridCellComponent::Occupy(GridEntityComponent& entity, bool sendOccupyEvent, bool) {
    if (!entity.InSimulation()) return;
    // An entity that is already here is not added again, but the mask is still rebuilt and the
    // event still sent.
    if (!IsOccupiedBy(entity)) OccupyingEntities.emplace_back(&entity);
    RefreshCategories();
    if (sendOccupyEvent) OnOccupy(entity);
}

// Unlike Occupy, this does not ask whether the entity is in the simulation, so one that has left
// it can still be removed.
void GridCellComponent::Vacate(GridEntityComponent& entity, GridCellComponent*, bool sendVacateEvent, bool) {
    std::erase_if(OccupyingEntities,
                  [&](const Engine::Ref<GridEntityComponent>& occupant) { return occupant.Get() == &entity; });
    RefreshCategories();
    if (sendVacateEvent) OnVacate(entity);
}

// Rebuilds the mask from zero because occupants can share a category. With masks 1 and 3 the cell
// holds 3; when the second leaves, 1 must remain, which clearing the bits of 3 would lose. The
// mask is a copy, so a later change to an occupant's categories shows only after another refresh.
void GridCellComponent::RefreshCategories() {
    int categories = 0;
    for (const Engine::Ref<GridEntityComponent>& occupant : OccupyingEntities) {
        // Empty references can stay in the list, and they add nothing.
        if (occupant) categories |= static_cast<int>(occupant->GridEntityCategories());
    }
    Categories_ = static_cast<GridEntityCategory>(categories);
    NoteChanged(Index);
}

bool GridCellComponent::IsOccupiedBy(const GridEntityComponent& entity) const {
    return std::ranges::any_of(OccupyingEntities, [&](const auto& occupant) { return occupant.Get() == &entity; });
}

void GridCellComponent::ResetSearch() {
    Searched = false;
    CostToVisit = Unlimited;
    ClosestToOrigin = nullptr;
}

bool GridCellComponent::Equal(const GridCellComponent* first, const GridCellComponent* second) {
    // With one cell missing the pointers differ, so the result is false; the dereference below
    // needs both.
    if (!first || !second) return first == second;
    return *first == *second;
}

// Occupied and Previous are the only data fields left out of the description.
void GridEntityComponent::Describe(Engine::Type<GridEntityComponent>& type) {
    type.Field("UID", &GridEntityComponent::UID);
    type.Field("Name", &GridEntityComponent::Name);
    type.Field("ArenaGridSystem", &GridEntityComponent::ArenaGridSystem);
    type.Field("ParentGridEntity", &GridEntityComponent::ParentGridEntity);
    type.Field("GridChildren", &GridEntityComponent::Children);
    type.Field("ChildEntityMode", &GridEntityComponent::ChildMode);
    type.Field("ForwardVector", &GridEntityComponent::Forward);
    type.Field("GridCenterOffset", &GridEntityComponent::GridCenterOffset);
    type.Field("ChildOffsets", &GridEntityComponent::ChildOffsets);
    type.Field("GridEntityCategories", &GridEntityComponent::Categories);
    type.Field("InSimulation", &GridEntityComponent::Simulated);
}

void GridEntityComponent::AddChildOffset(Engine::Vec2i) {
    throw std::logic_error("the minimal grid entity keeps no child offsets");
}

void GridEntityComponent::RemoveChild(GridEntityComponent&) {
    throw std::logic_error("the minimal grid entity keeps no children");
}

void GridSystem::Describe(Engine::Type<GridSystem>& type) {
    type.Field("CellWidth", &GridSystem::CellWidth);
    type.Field("CellHeight", &GridSystem::CellHeight);
}

void GridSystemPopulator::Describe(Engine::Type<GridSystemPopulator>& type) {
    type.Field("ArenaGridSystemRef", &GridSystemPopulator::ArenaGridSystemRef);
    type.Field("Cells", &GridSystemPopulator::Cells);
    type.Field("StartingCells", &GridSystemPopulator::StartingCells);
    type.Field("GridWidth", &GridSystemPopulator::GridWidth);
    type.Field("GridHeight", &GridSystemPopulator::GridHeight);
    type.Field("CellWidth", &GridSystemPopulator::CellWidth);
    type.Field("CellHeight", &GridSystemPopulator::CellHeight);
    type.Field("DeadZoneWidth", &GridSystemPopulator::DeadZoneWidth);
    type.Field("EnemyCells", &GridSystemPopulator::EnemyCells);
    type.Action("Populate", &GridSystemPopulator::Populate);
}

void GridSystemPopulator::Populate() {
    // Lets go of the task, so the caller has nothing to wait on; PopulateAsync serves callers that
    // must know when the load ends.
    PopulateAsync().Forget();
}

Engine::Task<> GridSystemPopulator::PopulateAsync() {
    co_await ArenaGridSystemRef.LoadAssetAsync();
}

}  // namespace ArenaGrid
