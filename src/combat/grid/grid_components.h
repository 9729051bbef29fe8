// The grid library's own cell and entity: a minimal pair that meets the grid's contracts with none of the battle's
// reactions (no tile phases, no tile bookkeeping, no outline), a grid over them, and a scene component that fetches
// such a grid. A scene can hold a grid with these alone; the battle does not use them.
#pragma once

#include "combat/grid/grid_contracts.h"
#include "combat/grid/grid_system_base.h"
#include "engine/assets/asset_reference.h"
#include "engine/async/task.h"
#include "engine/scene/component.h"

namespace ArenaGrid {

class GridEntityComponent;

class GridCellComponent : public Engine::Component, public SearchState<GridCellComponent>, public CellChangeNotice {
public:
    static void Describe(Engine::Type<GridCellComponent>& type);

    /// Its reset keeps the step count and `ClosestToDestination`, so the grid hands each search's state over to it.
    static constexpr bool KeepsSearchState = true;

    /// The root is not used.
    void ResetCell(Engine::SceneObject& worldRoot);
    /// Only an entity in the simulation takes the cell, and only once. `forced` is not used.
    void Occupy(GridEntityComponent& entity, bool sendOccupyEvent, bool forced);
    void Vacate(GridEntityComponent& entity, GridCellComponent* nextGridCell, bool sendVacateEvent, bool forced);
    void RefreshCategories();
    bool IsOccupiedBy(const GridEntityComponent& entity) const;
    void OnOccupy(GridEntityComponent&) {}
    void OnVacate(GridEntityComponent&) {}
    /// Keeps the step count and `ClosestToDestination`.
    void ResetSearch();

    int GridIndex() const { return Index; }
    Engine::Vec2i GridCoordinates() const { return Coordinates; }
    bool InDeadzone() const { return Deadzone_; }
    GridEntityCategory OccupyingCategories() const { return Categories_; }
    const std::vector<Engine::Ref<GridCellComponent>>& NeighbouringCells() const { return Neighbours_; }
    int SearchPathCost() const { return PathingCost_; }
    void SetSearchPathCost(int cost) { SetPathingCost(cost); }
    int SearchStepCost() const { return MovementStepCost_; }

    // What a path search reads of the cell changes only through these, which tell the grid.

    bool Deadzone() const { return Deadzone_; }
    void SetDeadzone(bool deadzone);
    const std::vector<Engine::Ref<GridCellComponent>>& Neighbours() const { return Neighbours_; }
    void SetNeighbours(std::vector<Engine::Ref<GridCellComponent>> neighbours);
    int PathingCost() const { return PathingCost_; }
    void SetPathingCost(int cost);
    int MovementStepCost() const { return MovementStepCost_; }
    void SetMovementStepCost(int cost);

    /// By `Index`; two missing cells are equal.
    static bool Equal(const GridCellComponent* first, const GridCellComponent* second);
    bool operator==(const GridCellComponent& other) const { return Index == other.Index; }

    int CellWidth = 2;
    int CellHeight = 2;
    Engine::Vec2i Coordinates;
    Engine::Vec2i WorldCoordinates;
    int Index = 0;
    std::vector<Engine::Ref<GridEntityComponent>> OccupyingEntities;
    Engine::Color SearchColour{1, 0.92F, 0.016F, 1};

private:
    std::vector<Engine::Ref<GridCellComponent>> Neighbours_;
    bool Deadzone_ = false;
    int PathingCost_ = 1;
    int MovementStepCost_ = 1;
    GridEntityCategory Categories_ = GridEntityCategory::None;
};

class GridSystem;

class GridEntityComponent : public Engine::Component {
public:
    static void Describe(Engine::Type<GridEntityComponent>& type);

    bool InSimulation() const { return Simulated; }
    GridEntityCategory GridEntityCategories() const { return Categories; }
    GridCellComponent* OccupiedCell() const { return Occupied.Get(); }
    GridCellComponent* PreviousCell() const { return Previous.Get(); }
    const std::vector<Engine::Ref<GridEntityComponent>>& GridChildren() const { return Children; }
    Engine::Vec2i ForwardVector() const { return Forward; }
    void SetForwardVector(Engine::Vec2i forward) { Forward = forward; }
    Engine::SceneObject& Transform() const { return Owner(); }

    /// This minimal entity has no children of its own: both throw.
    [[noreturn]] void AddChildOffset(Engine::Vec2i offset);
    [[noreturn]] void RemoveChild(GridEntityComponent& child);

    int UID = 0;
    std::string Name;
    std::shared_ptr<GridSystem> ArenaGridSystem;
    Engine::Ref<GridEntityComponent> ParentGridEntity;
    std::vector<Engine::Ref<GridEntityComponent>> Children;
    ChildEntityMode ChildMode = ChildEntityMode::None;
    Engine::Vec2i Forward{0, 1};
    Engine::Vec2 GridCenterOffset;
    std::vector<Engine::Vec2i> ChildOffsets;
    GridEntityCategory Categories = GridEntityCategory::None;
    Engine::Ref<GridCellComponent> Occupied;
    Engine::Ref<GridCellComponent> Previous;
    bool Simulated = false;
};

/// The generic grid over the minimal pair, with nothing added.
class GridSystem : public GridSystemBase<GridCellComponent, GridEntityComponent> {
public:
    static void Describe(Engine::Type<GridSystem>& type);
};

using AssetReferenceGridSystem = Engine::AssetReferenceT<GridSystem>;

/// Fetches a grid asset. Its size fields and cell lists are authored, and nothing reads them.
class GridSystemPopulator : public Engine::Component {
public:
    static void Describe(Engine::Type<GridSystemPopulator>& type);

    void Populate();
    /// Loads the grid and waits for it; the grid is not used further. A failed load ends it with that error.
    Engine::Task<> PopulateAsync();

    AssetReferenceGridSystem ArenaGridSystemRef;
    std::vector<Engine::Ref<GridCellComponent>> Cells;
    std::vector<Engine::Ref<GridCellComponent>> StartingCells;
    int GridWidth = 9;
    int GridHeight = 9;
    int CellWidth = 2;
    int CellHeight = 2;
    int DeadZoneWidth = 1;
    std::vector<Engine::Ref<GridCellComponent>> EnemyCells;
};

}  // namespace ArenaGrid

extern template class ArenaGrid::GridSystemBase<ArenaGrid::GridCellComponent, ArenaGrid::GridEntityComponent>;

template <>
struct std::hash<ArenaGrid::GridCellComponent> {
    size_t operator()(const ArenaGrid::GridCellComponent& cell) const { return static_cast<size_t>(cell.Index); }
};
