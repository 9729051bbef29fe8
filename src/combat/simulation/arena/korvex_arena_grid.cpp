/*
 * Holds the one compiled copy of the grid template for these cells and entities, and the check
 * that limits input cell by cell.
 */
#include "combat/simulation/arena/korvex_arena_grid.h"

#include "combat/grid/grid_system_definitions.h"
#include "engine/reflect/type.h"

// Pairs with the `extern template` in the header: files that include it leave the template's
// members to this one, and would fail to link without it.
template class ArenaGrid::GridSystemBase<Korvex::Combat::KorvexGridCell, Korvex::Combat::KorvexEntityBase>;

namespace Korvex::Combat {

void TileInputConstraint::Describe(Engine::Type<TileInputConstraint>& type) {
    type.Field("TileIndex", &TileInputConstraint::TileIndex, Engine::Required);
    type.Field("Tap", &TileInputConstraint::Tap);
    type.Field("Path", &TileInputConstraint::Path);
    type.Field("Ability", &TileInputConstraint::Ability);
    type.Field("Select", &TileInputConstraint::Select);
}

void KorvexArenaGrid::Describe(Engine::Type<KorvexArenaGrid>& type) {
    type.Field("CellWidth", &KorvexArenaGrid::CellWidth);
    type.Field("CellHeight", &KorvexArenaGrid::CellHeight);
    type.Field("LogFailedSearches", &KorvexArenaGrid::LogFailedSearches);
}

// The array is indexed by the numeric value of `input`, so its order must follow the enum. With
// one entry for cell 7 that sets only `Tap`, a tap on 7 passes.
bool KorvexArenaGrid::AcceptsInput(int tileIndex, TileInputType input) const {
    return TileConstraints.empty() || std::ranges::any_of(TileConstraints, [&](const TileInputConstraint& limit) {
               const std::array allowed{limit.Tap, limit.Path, limit.Ability, limit.Select};
               return limit.TileIndex == tileIndex && allowed.at(static_cast<size_t>(input));
           });
}

}  // namespace Korvex::Combat
