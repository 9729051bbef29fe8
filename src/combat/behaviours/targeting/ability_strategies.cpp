/*
 * Decides whether a combatant uses its ability and on what. GetTarget applies the provoked check
 * and the chance roll, then hands over to the strategy's GetAbilityTargetInternal, which picks one
 * entry from the owning behaviour's ReachableAbilityPickablesByTarget. The strategies read that
 * cache without filling it, so Initialise must have bound the owner and the cache must be up to
 * date before the call. On true the outputs hold the entry's pickable and path; on false both are
 * null.
 */
#include "combat/behaviours/targeting/ability_strategies.h"

#include "combat/behaviours/behaviour_base.h"
#include "combat/simulation/battle/combat_simulator.h"
#include "combat/simulation/entities/combatant.h"
#include "combat/simulation/stats/korvex_ce_health.h"
#include "core/core_extensions.h"

namespace Korvex::Combat {

namespace {

using Pickable = BehaviourBase::AbilityReachablePickable;

// Returns true in every case, so that a strategy can end with it as its own result. The pickable
// goes out as a plain pointer without ownership, while the path is shared with the cache entry.
bool Choose(const Pickable& entry, KorvexEntityBase*& pickable, std::shared_ptr<EntityPathPair>& pathPair) {
    pickable = entry.Pickable.Get();
    pathPair = entry.PathPair;
    return true;
}

// Needs at least one entry in the cache; each caller tests for an empty one first.
bool ChooseAtRandom(BehaviourBase& owner, KorvexEntityBase*& pickable, std::shared_ptr<EntityPathPair>& pathPair) {
    return Choose(Studio::Core::CoreExtensions::RandomValue(owner.ReachableAbilityPickablesByTarget), pickable,
                  pathPair);
}

}  // namespace

void BehaviourTargetingAbilityBase::Describe(Engine::Type<BehaviourTargetingAbilityBase>& type) {
    type.Field("ChanceToUseAbility", &BehaviourTargetingAbilityBase::ChanceToUseAbility);
}

bool BehaviourTargetingAbilityBase::GetTarget(KorvexEntityBase*& pickable, std::shared_ptr<EntityPathPair>& pathPair) {
    pickable = nullptr;
    pathPair = nullptr;
    if (OwningBehaviour->Combatant()->HasFlag(EntityFlag::Provoked)) return false;
    // The upper bound is left out of the draw, which gives 0 to 99. A chance of 30 lets 0 to 29
    // through, 100 lets every draw through and 0 none.
    if (Engine::Rng().Range(0, 100) >= ChanceToUseAbility) return false;
    return GetAbilityTargetInternal(pickable, pathPair);
}

bool BehaviourTargetingAbilityClosest::GetAbilityTargetInternal(KorvexEntityBase*& pickable,
                                                                std::shared_ptr<EntityPathPair>& pathPair) {
    pickable = nullptr;
    pathPair = nullptr;
    const auto& affected = OwningBehaviour->ReachableAbilityPickablesByTarget;
    // No distance is compared here: the order of the cache alone makes its first entry the
    // closest. The test for empty must come first, as begin() of an empty cache has nothing to
    // read.
    return !affected.empty() && Choose(affected.begin()->second, pickable, pathPair);
}

void BehaviourTargetingAbilityLowestHealth::Describe(Engine::Type<BehaviourTargetingAbilityLowestHealth>& type) {
    type.Extends<BehaviourTargetingAbilityBase>();
    type.Field("MaximumHealthPercentageToHeal", &BehaviourTargetingAbilityLowestHealth::MaximumHealthPercentageToHeal);
}

bool BehaviourTargetingAbilityLowestHealth::GetAbilityTargetInternal(KorvexEntityBase*& pickable,
                                                                     std::shared_ptr<EntityPathPair>& pathPair) {
    pickable = nullptr;
    pathPair = nullptr;
    // The limit starts at the authored percentage, 60 giving 0.6, and drops to the fraction of
    // each target chosen. With targets at 50, 30 and 40 percent, the first two are taken in turn
    // and the third is refused, as 0.4 is not below 0.3.
    float threshold = static_cast<float>(MaximumHealthPercentageToHeal) * 0.01f;
    bool found = false;
    for (const auto& [target, entry] : OwningBehaviour->ReachableAbilityPickablesByTarget) {
        // Health is read from the affected target, not from the pickable, which may be another
        // entity such as the one to aim at.
        const KorvexCEHealth* health = target ? target->GetCEComponent<KorvexCEHealth>() : nullptr;
        // Passing over full health also keeps a maximum of zero out of the division below, as long
        // as health is not negative.
        if (!health || health->Value() >= health->MaxValue) continue;
        const float fraction = static_cast<float>(health->Value()) / static_cast<float>(health->MaxValue);
        // Strictly below, so the earlier of two equally hurt targets stays chosen.
        if (fraction < threshold) {
            found = Choose(entry, pickable, pathPair);
            threshold = fraction;
        }
    }
    return found;
}

void BehaviourTargetingAbilityRandom::Describe(Engine::Type<BehaviourTargetingAbilityRandom>& type) {
    type.Extends<BehaviourTargetingAbilityBase>();
    type.Field("MaximumHealthPercentageToHeal", &BehaviourTargetingAbilityRandom::MaximumHealthPercentageToHeal);
}

bool BehaviourTargetingAbilityRandom::GetAbilityTargetInternal(KorvexEntityBase*& pickable,
                                                               std::shared_ptr<EntityPathPair>& pathPair) {
    pickable = nullptr;
    pathPair = nullptr;
    return !OwningBehaviour->ReachableAbilityPickablesByTarget.empty() &&
           ChooseAtRandom(*OwningBehaviour, pickable, pathPair);
}

void BehaviourTargetingAbilityRandomAdjacentTo::Describe(
    Engine::Type<BehaviourTargetingAbilityRandomAdjacentTo>& type) {
    type.Extends<BehaviourTargetingAbilityBase>();
    type.Field("FavourWeighting", &BehaviourTargetingAbilityRandomAdjacentTo::FavourWeighting);
    type.Field("FavouredTarget", &BehaviourTargetingAbilityRandomAdjacentTo::FavouredTarget);
}

bool BehaviourTargetingAbilityRandomAdjacentTo::GetAbilityTargetInternal(KorvexEntityBase*& pickable,
                                                                         std::shared_ptr<EntityPathPair>& pathPair) {
    pickable = nullptr;
    pathPair = nullptr;
    const auto& affected = OwningBehaviour->ReachableAbilityPickablesByTarget;
    if (affected.empty()) return false;
    // A failed roll skips the search for favoured neighbours and goes straight to the random
    // choice at the end.
    const bool favoured = Engine::Rng().Value() * 100.0f <= static_cast<float>(FavourWeighting);
    if (favoured) {
        std::vector<const Pickable*> candidates;
        for (const auto& [target, entry] : affected) {
            // Neighbours are looked up around the pickable's cell, not the target's. An entry
            // whose pickable is missing or off the grid cannot be favoured, but the random choice
            // can still draw it.
            const KorvexGridCell* cell = entry.Pickable ? entry.Pickable->OccupiedCell() : nullptr;
            if (!cell || std::ranges::find(candidates, &entry) != candidates.end()) continue;
            const bool nextToFavoured = std::ranges::any_of(cell->Neighbours(), [&](const auto& neighbour) {
                return neighbour && Meets(neighbour->CurrentCategories(), FavouredTarget);
            });
            if (nextToFavoured) candidates.push_back(&entry);
        }
        if (!candidates.empty()) {
            // Each candidate is as likely as the next: with three of them the index is 0, 1 or 2.
            return Choose(*candidates[Engine::Rng().Range(0, static_cast<int>(candidates.size()))], pickable, pathPair);
        }
    }
    // Reached when the roll failed or nothing stands beside the favoured category, so the
    // weighting shifts the choice but never makes the ability go unused.
    return ChooseAtRandom(*OwningBehaviour, pickable, pathPair);
}

void BehaviourTargetingAbilityTargetPerRoundOrRandom::Describe(
    Engine::Type<BehaviourTargetingAbilityTargetPerRoundOrRandom>& type) {
    type.Extends<BehaviourTargetingAbilityBase>();
    type.Field("TargetTilePerRound", &BehaviourTargetingAbilityTargetPerRoundOrRandom::TargetTilePerRound);
}

bool BehaviourTargetingAbilityTargetPerRoundOrRandom::GetAbilityTargetInternal(
    KorvexEntityBase*& pickable, std::shared_ptr<EntityPathPair>& pathPair) {
    pickable = nullptr;
    pathPair = nullptr;
    // Stays negative when no tiles are listed, which skips the search by tile.
    int wanted = -1;
    if (!TargetTilePerRound.empty()) {
        const int count = static_cast<int>(TargetTilePerRound.size());
        // Adding the count before the second remainder keeps the index in range even for a
        // negative round. With three tiles, round 4 gives index 1 and round -1 gives index 2.
        wanted = TargetTilePerRound[static_cast<size_t>(
            ((OwningBehaviour->CombatSimulator->RoundCount % count) + count) % count)];
    }
    const auto& affected = OwningBehaviour->ReachableAbilityPickablesByTarget;
    if (affected.empty()) return false;
    if (wanted >= 0) {
        for (const auto& [target, entry] : affected) {
            const KorvexGridCell* cell = entry.Pickable ? entry.Pickable->OccupiedCell() : nullptr;
            // The first entry whose pickable stands on the wanted tile wins; if none does, the
            // choice is random.
            if (cell && cell->Index == wanted) return Choose(entry, pickable, pathPair);
        }
    }
    return ChooseAtRandom(*OwningBehaviour, pickable, pathPair);
}

}  // namespace Korvex::Combat
