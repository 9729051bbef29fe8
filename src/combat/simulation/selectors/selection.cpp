/*
 * Builds and trims the entity lists that selectors work on. SideOf finds the list behind Team,
 * Allies and Opponents, Eligible and AddAtRandom narrow a list down, and CellsOf turns one into
 * board cells.
 */
#include "combat/simulation/selectors/selection.h"

#include "combat/simulation/arena/korvex_grid_cell.h"
#include "combat/simulation/battle/combat_simulator.h"
#include "combat/simulation/entities/combatant.h"
#include "engine/application/globals.h"

namespace Korvex::Combat::Select {
namespace {

Selection SideOf(KorvexEntityBase& entity, bool own) {
    const bool hasSide = dynamic_cast<Combatant*>(&entity) && entity.HasCategory(GridEntityCategory::Combatant);
    if (!hasSide || !entity.CombatSimulator) return {};
    // Comparing with own covers both questions: an enemy asking for its own side and a non-enemy
    // asking for the other both get Enemies.
    const bool enemies = entity.HasCategory(GridEntityCategory::Enemy) == own;
    return InSimulation(enemies ? entity.CombatSimulator->Enemies : entity.CombatSimulator->Players);
}

}  // namespace

Selection Team(KorvexEntityBase& entity) {
    return SideOf(entity, true);
}

Selection Allies(KorvexEntityBase& entity) {
    Selection allies = Team(entity);
    std::erase(allies, &entity);
    return allies;
}

Selection Opponents(KorvexEntityBase& entity) {
    return SideOf(entity, false);
}

Selection Eligible(Selection selection, bool includeDead) {
    std::erase_if(selection, [includeDead](const KorvexEntityBase* entity) {
        // The null test must stay first, as the others dereference the entity.
        return !entity || entity->PlayableDeadzone || (!includeDead && entity->HasFlag(EntityFlag::Dead));
    });
    return selection;
}

void AddAtRandom(Selection& picked, Selection candidates, int count) {
    for (KorvexEntityBase* taken : picked) std::erase(candidates, taken);
    for (; count > 0 && !candidates.empty(); --count) {
        // The index is valid only because Range leaves out its upper bound.
        picked.push_back(candidates[Engine::Rng().Range(0, static_cast<int>(candidates.size()))]);
        // Erasing by value removes duplicates too, so nobody is picked twice.
        std::erase(candidates, picked.back());
    }
}

std::vector<ArenaGrid::RangeCellWrapper> CellsOf(const Selection& selection) {
    std::vector<ArenaGrid::RangeCellWrapper> cells;
    for (const KorvexEntityBase* entity : selection) {
        if (!entity || !entity->CurrentCell) continue;
        cells.push_back({.GridCellPositon = entity->CurrentCell->Coordinates, .Absolute = true});
    }
    return cells;
}

}  // namespace Korvex::Combat::Select
