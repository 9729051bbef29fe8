/*
 * Picks whom a combatant attacks from its behaviour's ReachableEnemies, which pairs each target
 * with the path to it. A strategy first scans the real opponents, by path length or by health, and
 * falls back to props beside an opponent when that scan finds none.
 * BehaviourTargetingAttackClosestFromBehind adds a test against the FrontLine and gives up the
 * prop fallback while such a line exists.
 */
#include "combat/behaviours/targeting/attack_strategies.h"

#include "combat/behaviours/behaviour_base.h"
#include "combat/behaviours/targeting/front_line.h"
#include "combat/simulation/entities/combatant.h"
#include "combat/simulation/stats/korvex_ce_health.h"

namespace Korvex::Combat {

namespace {

// A missing path counts as no walk at all, so such a target ranks as the nearest.
size_t CellsOf(const std::shared_ptr<EntityPathPair>& pair) {
    return pair ? pair->Path.size() : 0;
}

/// The flag is the target's own: a target that needs a walk is listed with the path to a floor tile.
bool Taunts(const KorvexEntityBase* target) {
    return target && target->HasFlag(EntityFlag::Aggro);
}

// Props that can be damaged share the list with the opponents; they are left to
// NearestPropBesideOpponent.
bool Skipped(const KorvexEntityBase* target) {
    return !target || target->HasCategory(GridEntityCategory::Damageable);
}

/// The nearest of the props that stand beside an opponent.
bool NearestPropBesideOpponent(const BehaviourBase& owner, KorvexEntityBase*& target,
                               std::shared_ptr<EntityPathPair>& pathPair) {
    // Expects target to be null on entry, as the failed scan before it leaves it. A target already
    // set would compete with the props and turn the result true.
    const auto& props = owner.AttackablePropsWithNeighbouringOpponents;
    for (const auto& [entity, pair] : owner.ReachableEnemies) {
        if (std::ranges::find(props, entity) == props.end()) continue;
        if (!target || CellsOf(pair) < CellsOf(pathPair)) {
            target = entity.Get();
            pathPair = pair;
        }
    }
    return target != nullptr;
}

/// The target with the fewest cells to walk among those that `allowed` lets through, a taunting one holding its place.
template <class Allowed>
bool ClosestOf(const BehaviourBase& owner, KorvexEntityBase*& target, std::shared_ptr<EntityPathPair>& pathPair,
               Allowed allowed) {
    target = nullptr;
    pathPair = nullptr;
    bool bestTaunts = false;
    for (const auto& [entity, pair] : owner.ReachableEnemies) {
        if (Skipped(entity.Get()) || !allowed(pair)) continue;
        const bool taunts = Taunts(entity.Get());
        // Taunting only shields the current choice. A taunting target at 4 cells keeps its place
        // against a later plain one at 2, but cannot displace a plain one at 2 found earlier.
        if (bestTaunts && !taunts) continue;
        if (!target || CellsOf(pair) < CellsOf(pathPair)) {
            target = entity.Get();
            pathPair = pair;
            bestTaunts = taunts;
        }
    }
    return target != nullptr;
}

}  // namespace

bool BehaviourTargetingAttackClosest::GetAttackTargetInternal(KorvexEntityBase*& target,
                                                              std::shared_ptr<EntityPathPair>& pathPair) {
    // The prop search runs only if the first scan returns false, which means that target is still
    // null.
    return ClosestOf(*OwningBehaviour, target, pathPair, [](const auto&) { return true; }) ||
           NearestPropBesideOpponent(*OwningBehaviour, target, pathPair);
}

void BehaviourTargetingAttackClosestFromBehind::Describe(
    Engine::Type<BehaviourTargetingAttackClosestFromBehind>& type) {
    type.Field("Role", &BehaviourTargetingAttackClosestFromBehind::Role);
}

bool BehaviourTargetingAttackClosestFromBehind::GetAttackTargetInternal(KorvexEntityBase*& target,
                                                                        std::shared_ptr<EntityPathPair>& pathPair) {
    const BehaviourBase& owner = *OwningBehaviour;
    if (!FrontLine::Plays(owner, Role))
        return BehaviourTargetingAttackClosest::GetAttackTargetInternal(target, pathPair);
    const FrontLine line(owner);
    const auto fromBehind = [&](const std::shared_ptr<EntityPathPair>& pair) { return line.StrikesFromBehind(pair); };
    // While a front line exists, finding no target to strike from behind it returns false, even
    // with a prop in reach: the fallback does not test where the blow is struck from. Without a
    // line every path passes the filter, and the choice matches the parent's.
    return ClosestOf(owner, target, pathPair, fromBehind) ||
           (!line.Exists() && NearestPropBesideOpponent(owner, target, pathPair));
}

bool BehaviourTargetingAttackMostHealth::GetAttackTargetInternal(KorvexEntityBase*& target,
                                                                 std::shared_ptr<EntityPathPair>& pathPair) {
    target = nullptr;
    pathPair = nullptr;
    bool bestTaunts = false;
    int bestHealth = 0;
    for (const auto& [entity, pair] : OwningBehaviour->ReachableEnemies) {
        if (Skipped(entity.Get())) continue;
        const bool taunts = Taunts(entity.Get());
        if (bestTaunts && !taunts) continue;
        const bool shorter = !target || CellsOf(pair) < CellsOf(pathPair);
        // The entity is known to exist here, since Skipped has turned null away. One without a
        // health component cannot be ranked and is left out.
        const KorvexCEHealth* health = entity->GetCEComponent<KorvexCEHealth>();
        if (!health) continue;
        // The first ranked target is taken whatever its health. After that, more health wins, and
        // equal health goes to the shorter walk: 30 health at 2 cells replaces 30 at 4.
        if (!target || health->Value() > bestHealth || (health->Value() == bestHealth && shorter)) {
            target = entity.Get();
            pathPair = pair;
            bestHealth = health->Value();
            bestTaunts = taunts;
        }
    }
    if (target) {
        Engine::Log::Debug("Targeting {} w. {}HP.", target->Name(), bestHealth);
        return true;
    }
    return NearestPropBesideOpponent(*OwningBehaviour, target, pathPair);
}

}  // namespace Korvex::Combat
