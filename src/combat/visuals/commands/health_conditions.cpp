/*
 * Decides whether a visual command applies by looking at the flags of its target's last health
 * change. Each condition looks the target up by the command's UID and then tests the flags. A
 * target that is gone or has no health component passes all three, so missing data does not hold a
 * command back.
 */
#include "combat/visuals/commands/health_conditions.h"

#include "combat/simulation/battle/combat_simulator.h"
#include "combat/simulation/stats/korvex_ce_health.h"

namespace Korvex::Combat {

namespace {

const KorvexCEHealth* HealthOfTarget(const CombatSimulator& simulator, const VisualCommandBase& command) {
    const KorvexEntityBase* target = simulator.GetEntity(command.CommandTargetUID);
    return target ? target->GetCEComponent<KorvexCEHealth>() : nullptr;
}

}  // namespace

bool AttackCriticalHealthChange::CheckCondition(CombatSimulator& combatSimulator,
                                                const VisualCommandBase& command) const {
    const KorvexCEHealth* health = HealthOfTarget(combatSimulator, command);
    // Both flags must be present: attack with critical passes here and fails the non-critical
    // condition, while a change without the attack flag fails both.
    return !health ||
           Engine::HasAll(health->LastActionHealthChangeFlags, HealthChangeFlag::attack | HealthChangeFlag::critical);
}

bool AttackNonCriticalHealthChange::CheckCondition(CombatSimulator& combatSimulator,
                                                   const VisualCommandBase& command) const {
    const KorvexCEHealth* health = HealthOfTarget(combatSimulator, command);
    return !health || (Engine::HasAll(health->LastActionHealthChangeFlags, HealthChangeFlag::attack) &&
                       !Engine::HasAny(health->LastActionHealthChangeFlags, HealthChangeFlag::critical));
}

bool CESCCLastAttackHit::CheckCondition(CombatSimulator& combatSimulator, const VisualCommandBase& command) const {
    const KorvexCEHealth* health = HealthOfTarget(combatSimulator, command);
    // Only miss and dodge are ruled out; the attack flag itself is not required, so a change with
    // neither flag passes.
    return !health ||
           !Engine::HasAny(health->LastActionHealthChangeFlags, HealthChangeFlag::miss | HealthChangeFlag::dodge);
}

}  // namespace Korvex::Combat
