#include "combat/simulation/commands/health_conditions.h"

#include "combat/simulation/battle/combat_simulator.h"
#include "combat/simulation/commands/ce_visual_command_set.h"
#include "combat/simulation/stats/korvex_ce_health.h"

namespace Korvex::Combat {

namespace {

const KorvexCEHealth* HealthOfTarget(const CombatSimulator& simulator, const VisualCommandBase& command) {
    const KorvexEntityBase* target = simulator.GetEntity(command.CommandTargetUID);
    return target ? target->GetCEComponent<KorvexCEHealth>() : nullptr;
}

/// How the hit that the command is added for landed. Conditions are judged as a set expands, after the whole action
/// has run, so a swing of several cuts reads the entry of the block being expanded, not the last cut's.
HealthChangeFlag FlagsOfShownHit(const KorvexCEHealth& health) {
    const std::vector<HealthChangeFlag>& hits = health.LastActionHitFlags;
    const int index = CEVisualCommandSet::EntryShownNow(hits.size(), health.BoundHitFlags);
    return index >= 0 ? hits[index] : HealthChangeFlag::none;
}

}  // namespace

bool AttackCriticalHealthChange::CheckCondition(CombatSimulator& combatSimulator,
                                                const VisualCommandBase& command) const {
    const KorvexCEHealth* health = HealthOfTarget(combatSimulator, command);
    return !health || Engine::HasAll(FlagsOfShownHit(*health), HealthChangeFlag::attack | HealthChangeFlag::critical);
}

bool AttackNonCriticalHealthChange::CheckCondition(CombatSimulator& combatSimulator,
                                                   const VisualCommandBase& command) const {
    const KorvexCEHealth* health = HealthOfTarget(combatSimulator, command);
    if (!health) return true;
    const HealthChangeFlag flags = FlagsOfShownHit(*health);
    return Engine::HasAll(flags, HealthChangeFlag::attack) && !Engine::HasAny(flags, HealthChangeFlag::critical);
}

bool CESCCLastAttackHit::CheckCondition(CombatSimulator& combatSimulator, const VisualCommandBase& command) const {
    const KorvexCEHealth* health = HealthOfTarget(combatSimulator, command);
    return !health || !Engine::HasAny(FlagsOfShownHit(*health), HealthChangeFlag::miss | HealthChangeFlag::dodge);
}

}  // namespace Korvex::Combat
