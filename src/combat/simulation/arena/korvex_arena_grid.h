// The game's grid: one shared asset, which the simulator fills with the cells of each room in turn.
#pragma once

#include "combat/grid/grid_system_base.h"
#include "combat/simulation/arena/korvex_grid_cell.h"
#include "combat/simulation/entities/korvex_entity_base.h"
#include "core/tile_input_type.h"

extern template class ArenaGrid::GridSystemBase<Korvex::Combat::KorvexGridCell, Korvex::Combat::KorvexEntityBase>;

namespace Korvex::Combat {

using RangeCell = ArenaGrid::RangeCell<KorvexGridCell>;
using EntityPathPair = ArenaGrid::EntityPathPair<KorvexGridCell, KorvexEntityBase>;
using EntityPathMap = Engine::OrderedMap<Engine::Ref<KorvexEntityBase>, std::shared_ptr<EntityPathPair>>;

/// The inputs that the tutorial lets one cell take.
struct TileInputConstraint {
    static void Describe(Engine::Type<TileInputConstraint>& type);

    int TileIndex = 0;
    bool Tap = false;
    bool Path = false;
    bool Ability = false;
    bool Select = false;
};

class KorvexArenaGrid : public ArenaGrid::GridSystemBase<KorvexGridCell, KorvexEntityBase> {
public:
    static constexpr const char* StandardAddress = "Combat/Grid";
    static void Describe(Engine::Type<KorvexArenaGrid>& type);

    bool AcceptsInput(int tileIndex, TileInputType input) const;

    /// Empty means no limit. Otherwise a cell that is not listed takes no input at all.
    std::vector<TileInputConstraint> TileConstraints;
};

}  // namespace Korvex::Combat
