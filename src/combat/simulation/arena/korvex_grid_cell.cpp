/*
 * Keeps a cell's occupants and the category mask derived from them in step, and reports each
 * change that a path search may read through `NoteChanged`. A move calls `Vacate` on the old cell
 * and `Occupy` on the new one. Both update the list and the mask first, and only then run tile
 * effects and tell the tile, so that these see the cell as it has become.
 */
#include "combat/simulation/arena/korvex_grid_cell.h"

#include "combat/simulation/entities/tile.h"
#include "combat/simulation/korvex_ce_system.h"
#include "engine/reflect/type.h"

namespace Korvex::Combat {

using CombatEffects::CombatEffectPhase;

void KorvexGridCell::Describe(Engine::Type<KorvexGridCell>& type) {
    type.Field("Index", &KorvexGridCell::Index);
    type.Field("Coordinates", &KorvexGridCell::Coordinates);
    type.Field("WorldCoordinates", &KorvexGridCell::WorldCoordinates);
    type.Field("CellWidth", &KorvexGridCell::CellWidth);
    type.Field("CellHeight", &KorvexGridCell::CellHeight);
    type.Field("Deadzone", &KorvexGridCell::Deadzone_);
    type.Field("Neighbours", &KorvexGridCell::Neighbours_);
    type.Field("Tile", &KorvexGridCell::Tile);
    type.Field("KorvexCESystem", &KorvexGridCell::KorvexCESystem);
}

// The occupants go first, because `SetReserved` rebuilds the mask from them; the position comes
// before the edges, which are measured from it. Tile, neighbours and costs stay as they were.
void KorvexGridCell::ResetCell(Engine::SceneObject& gridWorldRoot) {
    OccupyingEntities.clear();
    SetReserved(false);
    WorldPosition = gridWorldRoot.Position() + Engine::Vec3(WorldCoordinates.x, 0, WorldCoordinates.y);
    GenerateEdges();
}

// A cell of 2 by 2 centred on (4, 6) gets the corners (3, 7), (5, 7), (5, 5) and (3, 5). `Up` runs
// from the first to the second, and `Left` wraps round from the last to the first.
void KorvexGridCell::GenerateEdges() {
    const Engine::Vec2 center(WorldPosition.x, WorldPosition.z);
    const Engine::Vec2 low = center - Engine::Vec2(CellWidth, CellHeight) * 0.5f;
    const Engine::Vec2 high = center + Engine::Vec2(CellWidth, CellHeight) * 0.5f;
    Vertices = {{{low.x, high.y}, high, {high.x, low.y}, low}};

    size_t corner = 0;
    for (const Direction side : {Direction::Up, Direction::Right, Direction::Down, Direction::Left}) {
        Edges[static_cast<size_t>(side)] = {Vertices[corner], Vertices[(corner + 1) % Vertices.size()]};
        ++corner;
    }
}

// An arriving tile is stored before the event, which passes `Tile` on to the effects. An entity
// that is already listed, as after a simulated move to this cell, is not added twice.
void KorvexGridCell::Occupy(KorvexEntityBase& occupier, bool sendOccupyEvent, bool simulated) {
    if (!occupier.InSimulation()) return;
    if (auto* tile = dynamic_cast<Combat::Tile*>(&occupier)) Tile = tile;
    (simulated ? occupier.SimulatedCell : occupier.CurrentCell) = this;
    if (!IsOccupiedBy(occupier)) OccupyingEntities.emplace_back(occupier);
    RefreshCategories();
    if (sendOccupyEvent) OnOccupy(occupier);
    if (!simulated && Tile) Tile->EntityOccupiedCell(occupier);
}

// Without a next cell the occupier's own cell references stay untouched. In a real move
// `CurrentCell` still names the old cell here, and is copied to `LastCell` before `Occupy`
// overwrites it.
void KorvexGridCell::Vacate(KorvexEntityBase& occupier, KorvexGridCell* nextGridCell, bool sendVacateEvent,
                            bool simulated) {
    std::erase(OccupyingEntities, &occupier);
    RefreshCategories();
    if (nextGridCell && simulated) {
        occupier.SimulatedCell = nextGridCell;
    } else if (nextGridCell) {
        occupier.NextCell = nextGridCell;
        occupier.LastCell = occupier.CurrentCell;
    }
    if (sendVacateEvent) OnVacate(occupier, nextGridCell);
    if (!simulated && Tile) Tile->EntityVacatedCell(occupier);
}

// Built anew each time: occupants may share a category, so taking out the bits of one who leaves
// could hide another who stays.
void KorvexGridCell::RefreshCategories() {
    CurrentCategories_ = Reserved_ ? GridEntityCategory::Exclusive : GridEntityCategory::None;
    for (const Engine::Ref<KorvexEntityBase>& occupant : OccupyingEntities)
        CurrentCategories_ |= occupant->GridCategories;
    NoteChanged(Index);
}

void KorvexGridCell::SetReserved(bool reserved) {
    Reserved_ = reserved;
    RefreshCategories();
}

// Both tile phases run for three entities: the walker, this tile, and the tile that it leaves for, if any.
void KorvexGridCell::OnOccupy(KorvexEntityBase& occupier) {
    const CombatEffects::EntityList<KorvexEntityBase> entities{occupier, Tile, nullptr};
    KorvexCESystem->RunPhase(entities, entities, CombatEffectPhase::TileEnter);
}

void KorvexGridCell::OnVacate(KorvexEntityBase& occupier, const KorvexGridCell* nextGridCell) {
    const CombatEffects::EntityList<KorvexEntityBase> entities{
        occupier, Tile,
        nextGridCell ? nextGridCell->GetOccupyingEntityByCategory(GridEntityCategory::GridCell) : nullptr};
    KorvexCESystem->RunPhase(entities, entities, CombatEffectPhase::TileExit);
}

bool KorvexGridCell::IsOccupiedBy(const KorvexEntityBase& entity) const {
    return std::find(OccupyingEntities.begin(), OccupyingEntities.end(), &entity) != OccupyingEntities.end();
}

bool KorvexGridCell::Burns() const {
    return GetOccupyingEntityByCategory(GridEntityCategory::HazardTile) != nullptr;
}

// Cells are told apart by identity, and empty references are skipped. If A, B and C all burn and
// the walker leaves A, the walk A, B, C counts 2; a burning cell entered twice counts twice.
int BurningCellsEntered(std::span<const Engine::Ref<KorvexGridCell>> walk, const KorvexGridCell* leaving) {
    return static_cast<int>(std::ranges::count_if(
        walk, [&](const Engine::Ref<KorvexGridCell>& cell) { return cell && cell.Get() != leaving && cell->Burns(); }));
}

// Where several occupants match, the one that arrived first is returned.
KorvexEntityBase* KorvexGridCell::GetOccupyingEntityByCategory(GridEntityCategory mask) const {
    for (const Engine::Ref<KorvexEntityBase>& occupant : OccupyingEntities) {
        if (Meets(occupant->GridCategories, mask)) return occupant.Get();
    }
    return nullptr;
}

void KorvexGridCell::SetDeadzone(bool deadzone) {
    Deadzone_ = deadzone;
    NoteChanged(Index);
}

// Replaces the whole list, so neighbours added for a teleport must be added again afterwards.
void KorvexGridCell::SetNeighbours(std::vector<Engine::Ref<KorvexGridCell>> neighbours) {
    Neighbours_ = std::move(neighbours);
    NoteChanged(Index);
}

// Appends without looking for duplicates, and leaves the order of the existing neighbours alone.
void KorvexGridCell::AddNeighbours(std::span<const Engine::Ref<KorvexGridCell>> neighbours) {
    Neighbours_.insert(Neighbours_.end(), neighbours.begin(), neighbours.end());
    NoteChanged(Index);
}

void KorvexGridCell::SetPathingWeight(int weight) {
    PathingWeight_ = weight;
    NoteChanged(Index);
}

void KorvexGridCell::SetStepCost(int cost) {
    StepCost_ = cost;
    NoteChanged(Index);
}

bool KorvexGridCell::HasAsNeighbour(const KorvexGridCell& cell) const {
    return std::find(Neighbours_.begin(), Neighbours_.end(), &cell) != Neighbours_.end();
}

// Reads the separate teleport list, which `AddNeighbours` does not fill.
bool KorvexGridCell::IsTeleportNeighbour(const KorvexGridCell& cell) const {
    return std::count(TeleportNeighbouringCells.begin(), TeleportNeighbouringCells.end(), &cell) != 0;
}

}  // namespace Korvex::Combat
