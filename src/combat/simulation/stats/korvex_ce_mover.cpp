/*
 * Trims a path to what an entity can pay for and where it may stop, then hands the rest to the
 * entity to walk. An entity that occupies several cells is checked for the cells of its parts too.
 */
#include "combat/simulation/stats/korvex_ce_mover.h"

#include "combat/simulation/arena/korvex_arena_grid.h"
#include "combat/simulation/entities/korvex_entity_base.h"

namespace Korvex::Combat {

Engine::Task<> KorvexCEMover::MoveAlongPathAsync(Path path, Engine::Ref<KorvexGridCell> endTarget) {
    return OwningEntity->MovePathAsync(FilterPathToStepRange(path), endTarget.Get());
}

KorvexCEMover::Path KorvexCEMover::FilterPathToStepRange(const Path& path) const {
    Path kept;
    int cost = 0;
    for (const Engine::Ref<KorvexGridCell>& cell : path) {
        cost += cell->StepCost();
        // With a budget of 3 and step costs 1, 1 and 2, the sums are 1, 2 and 4, so two cells are
        // kept.
        if (cost > Value()) break;
        kept.push_back(cell);
    }
    while (!kept.empty() && !MayStopOn(*kept.back())) kept.pop_back();
    return kept;
}

bool KorvexCEMover::MayStopOn(const KorvexGridCell& cell) const {
    const KorvexEntityBase& owner = *OwningEntity;
    const auto holdsChild = [&](const KorvexGridCell* place) {
        return std::ranges::any_of(owner.Children, [&](const auto& child) { return child->CurrentCell == place; });
    };
    const auto isTaken = [](const KorvexGridCell& place) {
        return Meets(place.CurrentCategories(), ArenaGrid::GridEntityCategory::Exclusive);
    };
    // This comes before the test for taken cells, since the entity's own parts must not block it.
    if (holdsChild(&cell)) return true;
    if (isTaken(cell)) return false;
    return std::ranges::none_of(owner.GridSystem->GetChildGridIndices(cell, owner.ChildOffsets), [&](int index) {
        const KorvexGridCell* covered = owner.GridSystem->GetGridCell(index);
        // Offsets that lead to no cell are ignored.
        return covered && isTaken(*covered) && owner.CurrentCell != covered && !holdsChild(covered);
    });
}

}  // namespace Korvex::Combat
