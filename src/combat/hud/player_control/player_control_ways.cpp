// BehaviourPlayerControl: the ways that the game plans for the player, to strike a foe, kick an object or use the
// ability on a target, keep out of hazards where they can.
#include "combat/hud/player_control/behaviour_player_control.h"
#include "combat/simulation/entities/combatant.h"

namespace Korvex::Combat {

using Category = GridEntityCategory;
using Engine::Ref;
using Engine::Task;

namespace {

/// How many of the cells walked into hurt whoever steps there; the walker's own cell is left, not entered.
int HazardsOn(const CellPath& path, const KorvexGridCell* start) {
    return static_cast<int>(std::ranges::count_if(path, [&](const Ref<KorvexGridCell>& cell) {
        return cell && cell.Get() != start && cell->GetOccupyingEntityByCategory(Category::HazardTile);
    }));
}

template <class List, class Item>
bool Holds(const List& list, const Item& item) {
    return std::ranges::find(list, item) != list.end();
}

}  // namespace

Task<> BehaviourPlayerControl::CacheBoardStateAsync() {
    co_await BehaviourSimple::CacheBoardStateAsync();
    if (Combatant()) PreferHarmlessWays();
}

// The analysis keeps, for each target, the way to the first reachable cell from which it is in reach, nearest first:
// that cell may lie across the embers, or be one, while another cell beside the same foe is as near and clear. The
// player asked to strike the foe, not to walk into the fire, so a way that walks into fewer hazards takes its place;
// among equals the analysis's own order holds.
void BehaviourPlayerControl::PreferHarmlessWays() {
    Combat::Combatant& hero = *Combatant();
    KorvexGridCell* here = hero.OccupiedCell();
    if (!here) return;

    // Each candidate is the way to a cell from which the target is in reach: standing still, or a reachable tile's.
    const auto harmlessOf = [&](std::shared_ptr<EntityPathPair>& way, KorvexEntityBase& target,
                                const auto& reachesFrom) {
        int fewest = HazardsOn(way->Path, here);
        if (fewest == 0) return;
        if (reachesFrom(*here)) {
            way = std::make_shared<EntityPathPair>(&target, 0, 0, CellPath{Ref(here)});
            return;
        }
        for (const auto& [tile, pair] : ReachableTiles) {
            KorvexGridCell* from = pair ? pair->FinalCell.Get() : nullptr;
            if (!from) continue;
            const int hazards = HazardsOn(pair->Path, here);
            if (hazards < fewest && reachesFrom(*from)) {
                way = pair;
                fewest = hazards;
                if (fewest == 0) return;
            }
        }
    };

    for (auto& [enemy, way] : ReachableEnemies) {
        if (!enemy || !way) continue;
        harmlessOf(way, *enemy, [&](KorvexGridCell& from) {
            const auto* struck = TilesToEnemies.Find(Ref(&from));
            return struck && Holds(*struck, enemy);
        });
    }

    for (auto& [object, way] : ReachableProps) {
        if (!object || !way) continue;
        harmlessOf(way, *object, [&](KorvexGridCell& from) {
            return std::ranges::any_of(hero.InteractPickingRangeData, [&](const auto& range) {
                const auto found = GridSystem->GetEntityPathsFromRangeDataSingleCell(
                    &from, hero.Forward, range.get(), Category::Prop, Category::None, Category::BlocksPlayerMovement,
                    Category::None, hero.RangeOffsets, {}, nullptr);
                return std::ranges::any_of(found, [&](const auto& pair) { return pair->Entity == object; });
            });
        });
    }

    // An ability's walk: only an entry that walks at all can be bettered, by another placement that reaches the same
    // target, with whichever pickable it is used on there.
    for (auto& [target, entry] : ReachableAbilityPickablesByTarget) {
        if (!target || !entry.PathPair || !target->OccupiedCell()) continue;
        int fewest = HazardsOn(entry.PathPair->Path, here);
        for (const auto& [pair, pickables] : ReachableTargetPickables) {
            if (fewest == 0) break;
            if (!pair || pair->Path.empty()) continue;
            const int hazards = HazardsOn(pair->Path, here);
            if (hazards >= fewest) continue;
            const auto* byPickable = AbilityPickablesToEffectedByPlacement.Find(pair->Path.back());
            if (!byPickable) continue;
            for (const auto& pickable : pickables) {
                const auto* effected = byPickable->Find(pickable);
                if (!effected || !Holds(*effected, Ref(target->OccupiedCell()))) continue;
                entry = {pair, pickable};
                fewest = hazards;
                break;
            }
        }
    }
}

}  // namespace Korvex::Combat
