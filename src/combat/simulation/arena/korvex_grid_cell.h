// One square of a room's floor. It belongs to the room's layout, and knows its neighbours and who stands on it.
#pragma once

#include <array>

#include "combat/grid/grid_outlines.h"
#include "combat/simulation/battle_asset.h"
#include "engine/scene/component.h"

namespace Korvex::Combat {

using ArenaGrid::ChildEntityMode;
using ArenaGrid::Direction;
using ArenaGrid::GridEntityCategory;
namespace GridUtilities = ArenaGrid::GridUtilities;

class KorvexCESystem;
class KorvexEntityBase;
class Tile;

class KorvexGridCell : public Engine::Component, public ArenaGrid::SearchState<KorvexGridCell> {
public:
    static void Describe(Engine::Type<KorvexGridCell>& type);

    /// Forgets the occupants, and works out where the cell lies.
    void ResetCell(Engine::SceneObject& gridWorldRoot);

    /// A simulated move changes the cell, but on the occupier only its `SimulatedCell`. The event runs tile effects.
    void Occupy(KorvexEntityBase& occupier, bool sendOccupyEvent, bool simulated);
    void Vacate(KorvexEntityBase& occupier, KorvexGridCell* nextGridCell, bool sendVacateEvent, bool simulated);
    void RefreshCategories();

    /// A reserved cell counts as `Exclusive`, so that nobody stops where a reinforcement is about to arrive.
    void SetReserved(bool reserved);

    bool IsOccupiedBy(const KorvexEntityBase& entity) const;
    KorvexEntityBase* GetOccupyingEntityByCategory(GridEntityCategory mask) const;

    /// Null unless the first match is of that class.
    template <class EntitySubType>
    EntitySubType* GetOccupyingEntityByCategory(GridEntityCategory mask) const {
        return dynamic_cast<EntitySubType*>(GetOccupyingEntityByCategory(mask));
    }

    bool HasAsNeighbour(const KorvexGridCell& cell) const;
    bool IsTeleportNeighbour(const KorvexGridCell& cell) const;

    /// `side` is one of the four absolute directions.
    const ArenaGrid::OutlineEdge& Edge(Direction side) const { return Edges.at(static_cast<size_t>(side)); }

    // The cell as the grid sees it.
    int GridIndex() const { return Index; }
    Engine::Vec2i GridCoordinates() const { return Coordinates; }
    bool InDeadzone() const { return Deadzone; }
    GridEntityCategory OccupyingCategories() const { return CurrentCategories; }
    const std::vector<Engine::Ref<KorvexGridCell>>& NeighbouringCells() const { return Neighbours; }
    int SearchStepCost() const { return StepCost; }
    int SearchPathCost() const { return PathingWeight; }
    void SetSearchPathCost(int cost) { PathingWeight = cost; }

    int Index = 0;
    Engine::Vec2i Coordinates;
    /// From the grid's root, along world x and z.
    Engine::Vec2i WorldCoordinates;
    int CellWidth = 2;
    int CellHeight = 2;
    /// Outside the playable area.
    bool Deadzone = false;
    /// The four sides, and then whatever a teleport adds.
    std::vector<Engine::Ref<KorvexGridCell>> Neighbours;
    std::vector<Engine::Ref<KorvexGridCell>> TeleportNeighbouringCells;

    Engine::Ref<Combat::Tile> Tile;
    /// How much paths dislike the cell, and how many movement points it takes to enter. The tile sets both.
    int PathingWeight = 1;
    int StepCost = 1;
    /// In order of arrival.
    std::vector<Engine::Ref<KorvexEntityBase>> OccupyingEntities;
    GridEntityCategory CurrentCategories = GridEntityCategory::None;

    Engine::Vec3 WorldPosition;
    /// Clockwise from the top left, in the ground plane.
    std::array<Engine::Vec2, 4> Vertices;

private:
    void GenerateEdges();
    void OnOccupy(KorvexEntityBase& occupier);
    void OnVacate(KorvexEntityBase& occupier, const KorvexGridCell* nextGridCell);

    BattleAsset<Combat::KorvexCESystem> KorvexCESystem;
    std::array<ArenaGrid::OutlineEdge, 4> Edges;
    bool Reserved_ = false;
};

}  // namespace Korvex::Combat
