// One square of a room's floor. It belongs to the room's layout, and knows its neighbours and who stands on it.
#pragma once

#include <array>
#include <span>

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

class KorvexGridCell : public Engine::Component,
                       public ArenaGrid::SearchState<KorvexGridCell>,
                       public ArenaGrid::CellChangeNotice {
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

    /// A hazard lies on the cell, which hurts whoever steps in. Every way that the game plans for a hero, by the
    /// player's taps or on auto-play, keeps out of such cells where a way round fits the walk, and the walks that it
    /// shows mark them; all of them ask it here.
    bool Burns() const;

    bool HasAsNeighbour(const KorvexGridCell& cell) const;
    bool IsTeleportNeighbour(const KorvexGridCell& cell) const;

    /// `side` is one of the four absolute directions.
    const ArenaGrid::OutlineEdge& Edge(Direction side) const { return Edges.at(static_cast<size_t>(side)); }

    // The cell as the grid sees it.
    int GridIndex() const { return Index; }
    Engine::Vec2i GridCoordinates() const { return Coordinates; }
    bool InDeadzone() const { return Deadzone_; }
    GridEntityCategory OccupyingCategories() const { return CurrentCategories_; }
    const std::vector<Engine::Ref<KorvexGridCell>>& NeighbouringCells() const { return Neighbours_; }
    int SearchStepCost() const { return StepCost_; }
    int SearchPathCost() const { return PathingWeight_; }
    void SetSearchPathCost(int cost) { SetPathingWeight(cost); }

    // What a path search reads of the cell changes only through these, which tell the grid. The categories change
    // with the occupants and the reservation, through `RefreshCategories`.

    /// Outside the playable area.
    bool Deadzone() const { return Deadzone_; }
    void SetDeadzone(bool deadzone);
    /// The four sides, and then whatever a teleport adds.
    const std::vector<Engine::Ref<KorvexGridCell>>& Neighbours() const { return Neighbours_; }
    void SetNeighbours(std::vector<Engine::Ref<KorvexGridCell>> neighbours);
    void AddNeighbours(std::span<const Engine::Ref<KorvexGridCell>> neighbours);
    /// How much paths dislike the cell, and how many movement points it takes to enter. The tile sets both.
    int PathingWeight() const { return PathingWeight_; }
    void SetPathingWeight(int weight);
    int StepCost() const { return StepCost_; }
    void SetStepCost(int cost);
    /// The union of the occupants' categories, and `Exclusive` while reserved.
    GridEntityCategory CurrentCategories() const { return CurrentCategories_; }

    int Index = 0;
    Engine::Vec2i Coordinates;
    /// From the grid's root, along world x and z.
    Engine::Vec2i WorldCoordinates;
    int CellWidth = 2;
    int CellHeight = 2;
    std::vector<Engine::Ref<KorvexGridCell>> TeleportNeighbouringCells;

    Engine::Ref<Combat::Tile> Tile;
    /// In order of arrival.
    std::vector<Engine::Ref<KorvexEntityBase>> OccupyingEntities;

    Engine::Vec3 WorldPosition;
    /// Clockwise from the top left, in the ground plane.
    std::array<Engine::Vec2, 4> Vertices;

private:
    void GenerateEdges();
    void OnOccupy(KorvexEntityBase& occupier);
    void OnVacate(KorvexEntityBase& occupier, const KorvexGridCell* nextGridCell);

    BattleAsset<Combat::KorvexCESystem> KorvexCESystem;
    std::array<ArenaGrid::OutlineEdge, 4> Edges;
    bool Deadzone_ = false;
    std::vector<Engine::Ref<KorvexGridCell>> Neighbours_;
    int PathingWeight_ = 1;
    int StepCost_ = 1;
    GridEntityCategory CurrentCategories_ = GridEntityCategory::None;
    bool Reserved_ = false;
};

/// How many cells of the walk burn whoever steps in: the measure by which the ways that the game plans for a hero are
/// weighed, and the walks that it shows are said to burn. The cell that the walker leaves burns nobody and is not
/// counted.
int BurningCellsEntered(std::span<const Engine::Ref<KorvexGridCell>> walk, const KorvexGridCell* leaving);

}  // namespace Korvex::Combat
