// BehaviourPlayerControl: the ways that the game plans for the player, to strike a foe, kick an object or use the
// ability on a target, keep out of hazards where they can.
#include "combat/hud/player_control/behaviour_player_control.h"
#include "combat/simulation/entities/combatant.h"
#include "combat/simulation/stats/korvex_ce_mover.h"

namespace Korvex::Combat {

using Category = GridEntityCategory;
using Engine::Ref;
using Engine::Task;

namespace {

/// What a way costs its walker in the fire: the hazard cells it walks into, the walker's own cell left out, and then
/// whether it leaves the walker standing on one. Of two ways that burn as often, the one that ends clear of the fire is
/// the better: a hero left standing in the flames has still to get out of them, and looks to the player as if she
/// burns there.
struct Harm {
    int Entered = 0;
    bool EndsOnOne = false;
    auto operator<=>(const Harm&) const = default;
};

bool IsHazard(const Ref<KorvexGridCell>& cell) {
    return cell && cell->GetOccupyingEntityByCategory(Category::HazardTile);
}

Harm HarmOf(const CellPath& path, const KorvexGridCell* start) {
    Harm harm;
    for (const Ref<KorvexGridCell>& cell : path) {
        if (cell.Get() != start && IsHazard(cell)) ++harm.Entered;
    }
    harm.EndsOnOne = !path.empty() && path.back().Get() != start && IsHazard(path.back());
    return harm;
}

constexpr Harm Harmless{};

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
// player asked to strike the foe, not to walk into the fire, so a way that costs less in the fire takes its place;
// among equals the analysis's own order holds.
void BehaviourPlayerControl::PreferHarmlessWays() {
    Combat::Combatant& hero = *Combatant();
    KorvexGridCell* here = hero.OccupiedCell();
    if (!here) return;

    // Each candidate is the way to a cell from which the target is in reach: standing still, or a reachable tile's.
    const auto harmlessOf = [&](std::shared_ptr<EntityPathPair>& way, KorvexEntityBase& target,
                                const auto& reachesFrom) {
        Harm least = HarmOf(way->Path, here);
        if (least == Harmless) return;
        if (reachesFrom(*here)) {
            way = std::make_shared<EntityPathPair>(&target, 0, 0, CellPath{Ref(here)});
            return;
        }
        for (const auto& [tile, pair] : ReachableTiles) {
            KorvexGridCell* from = pair ? pair->FinalCell.Get() : nullptr;
            if (!from) continue;
            const Harm harm = HarmOf(pair->Path, here);
            if (harm < least && reachesFrom(*from)) {
                way = pair;
                least = harm;
                if (least == Harmless) return;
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
        Harm least = HarmOf(entry.PathPair->Path, here);
        for (const auto& [pair, pickables] : ReachableTargetPickables) {
            if (least == Harmless) break;
            if (!pair || pair->Path.empty()) continue;
            const Harm harm = HarmOf(pair->Path, here);
            if (!(harm < least)) continue;
            const auto* byPickable = AbilityPickablesToEffectedByPlacement.Find(pair->Path.back());
            if (!byPickable) continue;
            for (const auto& pickable : pickables) {
                const auto* effected = byPickable->Find(pickable);
                if (!effected || !Holds(*effected, Ref(target->OccupiedCell()))) continue;
                entry = {pair, pickable};
                least = harm;
                break;
            }
        }
    }
}

// A walk toward a foe out of reach, or to the room's way out, is cut where the hero's movement runs out, and that may
// be in the embers: the way goes through them because there is no other, or none as short. Played by the game, the
// hero then stops on the last clear cell before them. She crosses the fire all the same, as many times, but through
// and out on a later turn, instead of standing in it now as no player would leave her. A walk made to strike or to
// use the ability from its end is walked as it is, and so is one whose every cell this turn burns.
CellPath BehaviourPlayerControl::WalkOf(CellPath path, const KorvexGridCell* endTarget) const {
    if (!AutoPlayMoveRunning || endTarget || !KorvexCEMover) return path;
    CellPath walk = KorvexCEMover->FilterPathToStepRange(path);
    if (walk.empty() || !IsHazard(walk.back())) return path;
    while (!walk.empty() && IsHazard(walk.back())) walk.pop_back();
    return walk.empty() ? path : walk;
}

}  // namespace Korvex::Combat
