/*
 * Decides whether an effect fails on its target through a miss, a dodge, an immunity or plain
 * chance; true means that it fails. The miss and dodge checks first record the target on the
 * source's strength. In a simulation these two draw no random number, and only their forced
 * failures still count. The immunity and chance checks ignore whether the call is simulated.
 */
#include "combat/simulation/conditions/fail_conditions.h"

#include <algorithm>

#include "combat/simulation/combat_globals.h"
#include "combat/simulation/entities/korvex_entity_base.h"
#include "combat/simulation/stats/stat_components.h"

namespace Korvex::Combat {
namespace {

/// The attacker's visuals need a target also when the attack then fails.
void RecordAttack(KorvexEntityBase& source, KorvexEntityBase& destination) {
    if (auto* strength = source.GetCEComponent<KorvexCEStrength>()) strength->RecordTarget(destination);
}

}  // namespace

void CEFailConditionAttackMiss::Describe(Engine::Type<CEFailConditionAttackMiss>& type) {
    type.Field("CombatGlobals", &CEFailConditionAttackMiss::CombatGlobals);
    type.Field("ForceMiss", &CEFailConditionAttackMiss::ForceMiss);
    type.Field("ForceHit", &CEFailConditionAttackMiss::ForceHit);
}

bool CEFailConditionAttackMiss::CheckFailCondition(KorvexEntityBase& source, KorvexEntityBase& destination,
                                                   CombatEffectPhase, bool simulated) {
    RecordAttack(source, destination);
    // The order matters: ForceMiss wins over ForceHit and holds in a simulation as well.
    if (ForceMiss) return true;
    if (ForceHit || simulated) return false;
    const float chance = CombatGlobals->CalculateHitChance(source, destination);
    // Zero is tested apart because a roll of exactly 0 is not above it and would count as a hit.
    // With a chance of 0.75, a roll of 0.8 misses and 0.6 hits.
    return chance <= 0 || Engine::Rng().Value() > chance;
}

void CEFailConditionAttackDodge::Describe(Engine::Type<CEFailConditionAttackDodge>& type) {
    type.Field("ForceDodge", &CEFailConditionAttackDodge::ForceDodge);
    type.Field("ForceHit", &CEFailConditionAttackDodge::ForceHit);
}

bool CEFailConditionAttackDodge::CheckFailCondition(KorvexEntityBase& source, KorvexEntityBase& destination,
                                                    CombatEffectPhase, bool simulated) {
    RecordAttack(source, destination);
    if (ForceDodge) return true;
    const int dodge = StatOf<KorvexCEDodge>(destination);
    // The roll stands last, so a number is drawn only when the outcome depends on it.
    return dodge >= 1 && !ForceHit && !simulated && Engine::Rng().Range(0, 100) <= dodge;
}

// Must change together with the roll in CheckFailCondition. A dodge of 10 gives 11, since the
// rolls 0 to 10 all avoid the blow; 99 and above give 100.
int CEFailConditionAttackDodge::DodgeChance(const KorvexEntityBase& destination) const {
    if (ForceDodge) return 100;
    const int dodge = StatOf<KorvexCEDodge>(destination);
    // The roll goes from 0 to 99, and a roll up to the dodge itself avoids the blow.
    return dodge >= 1 && !ForceHit ? std::min(dodge + 1, 100) : 0;
}

void CEFailConditionStatusImmunity::Describe(Engine::Type<CEFailConditionStatusImmunity>& type) {
    type.Field("StatusType", &CEFailConditionStatusImmunity::StatusType, Engine::Required);
}

bool CEFailConditionStatusImmunity::CheckFailCondition(KorvexEntityBase&, KorvexEntityBase& destination,
                                                       CombatEffectPhase, bool) {
    const auto* immunity = destination.GetCEComponent<KorvexCEStatusImmunity>();
    // A target without the immunity component counts as a failure too, just like one that is
    // immune to StatusType.
    return !immunity || immunity->IsImmuneTo(StatusType);
}

void CEFailConditionChance::Describe(Engine::Type<CEFailConditionChance>& type) {
    type.Field("Chance", &CEFailConditionChance::Chance);
}

bool CEFailConditionChance::CheckFailCondition(KorvexEntityBase&, KorvexEntityBase&, CombatEffectPhase, bool) {
    // Chance is the chance to go through, not to fail. The roll runs from 0 to 100, so 30 fails on
    // 31 to 100, and 100 never fails.
    return Engine::Rng().Range(0, 101) > Chance;
}

}  // namespace Korvex::Combat
