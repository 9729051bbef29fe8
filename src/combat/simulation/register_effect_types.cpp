#include "combat/simulation/conditions/fail_conditions.h"
#include "combat/simulation/entity_events.h"
#include "combat/simulation/generators/combatant_generators.h"
#include "combat/simulation/generators/korvex_ce_carriers.h"
#include "combat/simulation/generators/korvex_ce_generator.h"
#include "combat/simulation/generators/korvex_ce_generator_data.h"
#include "combat/simulation/korvex_ce_system.h"
#include "combat/simulation/modifiers/damage_modifier.h"
#include "combat/simulation/modifiers/health_modifiers.h"
#include "combat/simulation/modifiers/movement_modifiers.h"
#include "combat/simulation/modifiers/stat_modifiers.h"
#include "combat/simulation/modifiers/state_modifiers.h"
#include "combat/simulation/modifiers/summon_combatant_modifier.h"
#include "combat/simulation/selectors/distributor_targets.h"
#include "combat/simulation/selectors/receiver_targets.h"
#include "combat/simulation/stats/korvex_ce_health.h"
#include "combat/simulation/stats/korvex_ce_mover.h"
#include "combat/simulation/stats/stat_components.h"
#include "engine/reflect/type_registry.h"

namespace Korvex::Combat {
namespace {

void RegisterStats(Engine::TypeRegistry& registry) {
    registry.Add<KorvexCEAccuracy>("KorvexCEAccuracy");
    registry.Add<KorvexCEAccuracyBonus>("KorvexCEAccuracyBonus");
    registry.Add<KorvexCEAlignment>("KorvexCEAlignment");
    registry.Add<KorvexCEArmourPiercing>("KorvexCEArmourPiercing");
    registry.Add<KorvexCEAvoidanceBonus>("KorvexCEAvoidanceBonus");
    registry.Add<KorvexCECritDamageBonus>("KorvexCECritDamageBonus");
    registry.Add<KorvexCECriticalAvoidance>("KorvexCECriticalAvoidance");
    registry.Add<KorvexCECriticalChanceBonus>("KorvexCECriticalChanceBonus");
    registry.Add<KorvexCEDamageBonuses>("KorvexCEDamageBonuses");
    registry.Add<KorvexCEDefense>("KorvexCEDefense");
    registry.Add<KorvexCEDelay>("KorvexCEDelay");
    registry.Add<KorvexCEDexterity>("KorvexCEDexterity");
    registry.Add<KorvexCEDodge>("KorvexCEDodge");
    registry.Add<KorvexCEHealth>("KorvexCEHealth");
    registry.Add<KorvexCEMover>("KorvexCEMover");
    registry.Add<KorvexCEResistDeath>("KorvexCEResistDeath");
    registry.Add<KorvexCEShield>("KorvexCEShield");
    registry.Add<KorvexCEShoveStrength>("KorvexCEShoveStrength");
    registry.Add<KorvexCEStatusImmunity>("KorvexCEStatusImmunity");
    registry.Add<KorvexCEStrength>("KorvexCEStrength");
    registry.Add<KorvexCESummonDefenseBonus>("KorvexCESummonDefenseBonus");
    registry.Add<KorvexCESummonDexterityBonus>("KorvexCESummonDexterityBonus");
    registry.Add<KorvexCESummonStrengthBonus>("KorvexCESummonStrengthBonus");
    registry.Add<KorvexCEWeakness>("KorvexCEWeakness");
}

void RegisterGenerators(Engine::TypeRegistry& registry) {
    registry.Add<AbilityGenerator>("AbilityGenerator");
    registry.Add<AttackGenerator>("AttackGenerator");
    registry.Add<KorvexCEDistributor>("KorvexCEDistributor");
    registry.Add<KorvexCEEffectData>("KorvexCEEffectData");
    registry.Add<KorvexCEGenerator>("KorvexCEGenerator");
    registry.Add<KorvexCEGeneratorData>("KorvexCEGeneratorData");
    registry.Add<KorvexCEReceiver>("KorvexCEReceiver");
    registry.Add<PerkGenerator>("PerkGenerator");
}

void RegisterModifiers(Engine::TypeRegistry& registry) {
    registry.Add<AbilityActionCountModifier>("AbilityActionCountModifier");
    registry.Add<AccuracyBonusModifier>("AccuracyBonusModifier");
    registry.Add<ActionCostOverrideModifier>("ActionCostOverrideModifier");
    registry.Add<ActionQuotaOverrideModifier>("ActionQuotaOverrideModifier");
    registry.Add<AggroModifier>("AggroModifier");
    registry.Add<AttackActionCountModifier>("AttackActionCountModifier");
    registry.Add<BleedDamageModifier>("BleedDamageModifier");
    registry.Add<BurnDamageModifier>("BurnDamageModifier");
    registry.Add<CleanseModifier>("CleanseModifier");
    registry.Add<CounterAttackModifier>("CounterAttackModifier");
    registry.Add<CriticalChanceModifier>("CriticalChanceModifier");
    registry.Add<CriticalDamageModifier>("CriticalDamageModifier");
    registry.Add<DamageBonusModifier>("DamageBonusModifier");
    registry.Add<DamageModifier>("DamageModifier");
    registry.Add<DeathModifier>("DeathModifier");
    registry.Add<DefenseMaxModifier>("DefenseMaxModifier");
    registry.Add<DelayModifier>("DelayModifier");
    registry.Add<DexterityMaxModifier>("DexterityMaxModifier");
    registry.Add<DodgeChanceModifier>("DodgeChanceModifier");
    registry.Add<EffectGeneratorReferenceModifier>("EffectGeneratorReferenceModifier");
    registry.Add<HealModifier>("HealModifier");
    registry.Add<HealthMaxModifier>("HealthMaxModifier");
    registry.Add<MoveActionCountModifier>("MoveActionCountModifier");
    registry.Add<MovementModifier>("MovementModifier");
    registry.Add<OverwatchModifier>("OverwatchModifier");
    registry.Add<PiercingModifier>("PiercingModifier");
    registry.Add<ProvokeModifier>("ProvokeModifier");
    registry.Add<PullModifier>("PullModifier");
    registry.Add<ResistDeathModifier>("ResistDeathModifier");
    registry.Add<ShoveDamageModifier>("ShoveDamageModifier");
    registry.Add<ShoveModifier>("ShoveModifier");
    registry.Add<ShoveStrengthSetModifier>("ShoveStrengthSetModifier");
    registry.Add<StatusImmunityModifier>("StatusImmunityModifier");
    registry.Add<StrengthMaxModifier>("StrengthMaxModifier");
    registry.Add<StrengthModifier>("StrengthModifier");
    registry.Add<StunModifier>("StunModifier");
    registry.Add<SummonCombatantModifier>("SummonCombatantModifier");
    registry.Add<SummonDefenseModifier>("SummonDefenseModifier");
    registry.Add<SummonDexterityModifier>("SummonDexterityModifier");
    registry.Add<SummonStrengthModifier>("SummonStrengthModifier");
    registry.Add<TeleportModifier>("TeleportModifier");
    registry.Add<TempHealthModifier>("TempHealthModifier");
    registry.Add<WeaknessModifier>("WeaknessModifier");
}

void RegisterConditions(Engine::TypeRegistry& registry) {
    registry.Add<CEDeliveryInstant>("CEDeliveryInstant");
    registry.Add<CEFailConditionAttackDodge>("CEFailConditionAttackDodge");
    registry.Add<CEFailConditionAttackMiss>("CEFailConditionAttackMiss");
    registry.Add<CEFailConditionChance>("CEFailConditionChance");
    registry.Add<CEFailConditionStatusImmunity>("CEFailConditionStatusImmunity");
    registry.Add<CEFailConditionZeroDistributors>("CEFailConditionZeroDistributors");
}

void RegisterSelectors(Engine::TypeRegistry& registry) {
    registry.Add<DistributorTargets_Allies>("DistributorTargets_Allies");
    registry.Add<DistributorTargets_ClosestSingle>("DistributorTargets_ClosestSingle");
    registry.Add<DistributorTargets_GridRangeBased>("DistributorTargets_GridRangeBased");
    registry.Add<DistributorTargets_GridRangeValidTerminalTiles>("DistributorTargets_GridRangeValidTerminalTiles");
    registry.Add<DistributorTargets_InStationaryAttackRange>("DistributorTargets_InStationaryAttackRange");
    registry.Add<DistributorTargets_LastAttackedBy>("DistributorTargets_LastAttackedBy");
    registry.Add<DistributorTargets_LastAttackedBySource>("DistributorTargets_LastAttackedBySource");
    registry.Add<DistributorTargets_LastHealedBySource>("DistributorTargets_LastHealedBySource");
    registry.Add<DistributorTargets_OccupiedTile>("DistributorTargets_OccupiedTile");
    registry.Add<DistributorTargets_Opponents>("DistributorTargets_Opponents");
    registry.Add<DistributorTargets_Players>("DistributorTargets_Players");
    registry.Add<DistributorTargets_PreviousDistributors>("DistributorTargets_PreviousDistributors");
    registry.Add<DistributorTargets_Random>("DistributorTargets_Random");
    registry.Add<DistributorTargets_RandomOpponent>("DistributorTargets_RandomOpponent");
    registry.Add<DistributorTargets_Self>("DistributorTargets_Self");
    registry.Add<DistributorTargets_Team>("DistributorTargets_Team");
    registry.Add<ReceiverTargets_Allies>("ReceiverTargets_Allies");
    registry.Add<ReceiverTargets_BetweenTwoPositions>("ReceiverTargets_BetweenTwoPositions");
    registry.Add<ReceiverTargets_Distributor>("ReceiverTargets_Distributor");
    registry.Add<ReceiverTargets_GridRangeBased>("ReceiverTargets_GridRangeBased");
    registry.Add<ReceiverTargets_Opponents>("ReceiverTargets_Opponents");
    registry.Add<ReceiverTargets_Parent>("ReceiverTargets_Parent");
    registry.Add<ReceiverTargets_PreviousReceivers>("ReceiverTargets_PreviousReceivers");
    registry.Add<ReceiverTargets_Random>("ReceiverTargets_Random");
    registry.Add<ReceiverTargets_SelectionAndOthers>("ReceiverTargets_SelectionAndOthers");
    registry.Add<ReceiverTargets_Self>("ReceiverTargets_Self");
    registry.Add<ReceiverTargets_Team>("ReceiverTargets_Team");
}

void RegisterChannels(Engine::TypeRegistry& registry) {
    registry.Add<GameEventListener_KorvexEntity>("GameEventListener_KorvexEntity");
    registry.Add<GameEventListener_KorvexEntity_DistributorPhase>("GameEventListener_KorvexEntity_DistributorPhase");
    registry.Add<GameEventListener_KorvexEntity_GeneratorPhase>("GameEventListener_KorvexEntity_GeneratorPhase");
    registry.Add<GameEventListener_KorvexEntity_ReceiverPhase>("GameEventListener_KorvexEntity_ReceiverPhase");
    registry.Add<GameEventListener_KorvexEntity_Tile>("GameEventListener_KorvexEntity_Tile");
    registry.Add<GameEvent_KorvexEntity>("GameEvent_KorvexEntity");
    registry.Add<GameEvent_KorvexEntity_DistributorPhase>("GameEvent_KorvexEntity_DistributorPhase");
    registry.Add<GameEvent_KorvexEntity_GeneratorPhase>("GameEvent_KorvexEntity_GeneratorPhase");
    registry.Add<GameEvent_KorvexEntity_ReceiverPhase>("GameEvent_KorvexEntity_ReceiverPhase");
    registry.Add<GameEvent_KorvexEntity_Tile>("GameEvent_KorvexEntity_Tile");
}

}  // namespace

void RegisterEffectTypes(Engine::TypeRegistry& registry) {
    registry.Add<KorvexCESystem>("KorvexCESystem");
    RegisterStats(registry);
    RegisterGenerators(registry);
    RegisterModifiers(registry);
    RegisterConditions(registry);
    RegisterSelectors(registry);
    RegisterChannels(registry);
}

}  // namespace Korvex::Combat
