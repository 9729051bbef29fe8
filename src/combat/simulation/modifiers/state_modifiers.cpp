/*
 * Changes what an entity may do: its flags, action counts, quota and costs, overwatch,
 * counter-attacks and attached effect generators. Apart from the flags, which sit on the entity
 * itself, each modifier first finds the part it works on and does nothing if that is absent.
 * Flags, overwatch, counter-attacks and attached generators are switched on by the application and
 * off by the strip. An attached generator also has to be loaded before it is applied.
 */
#include "combat/simulation/modifiers/state_modifiers.h"

#include "combat/behaviours/behaviour_base.h"
#include "combat/simulation/entities/combatant.h"
#include "combat/simulation/generators/combatant_generators.h"
#include "combat/simulation/generators/korvex_ce_carriers.h"

namespace Korvex::Combat {
namespace {

// Null for anything but a combatant, even if it has a behaviour, so the action modifiers pass over
// tiles and the like.
BehaviourBase* BehaviourOf(KorvexEntityBase& entity) {
    return dynamic_cast<Combatant*>(&entity) ? entity.Behaviour.get() : nullptr;
}

// Null for an entity that is no combatant as well as for a combatant without an attack generator,
// so callers need a single test.
AttackGenerator* AttackGeneratorOf(KorvexEntityBase& entity) {
    const auto* combatant = dynamic_cast<Combatant*>(&entity);
    return combatant ? combatant->AttackGenerator.Get() : nullptr;
}

}  // namespace

void FlagModifier::Apply(const Application& applied) {
    applied.Destination.EntityFlags |= Flag_;
}

// The flag is a bit and not a count, so one strip clears it however often it was applied.
void FlagModifier::StripModifierInternal(KorvexEntityBase& destination, Instance&) {
    destination.EntityFlags &= ~Flag_;
}

ProvokeModifier::ProvokeModifier()
    : FlagModifier(EntityFlag::Provoked, ModifierCategory::State, ModifierEffectCategory::Negative) {}

StunModifier::StunModifier()
    : FlagModifier(EntityFlag::Stunned, ModifierCategory::State, ModifierEffectCategory::Negative) {}

AggroModifier::AggroModifier()
    : FlagModifier(EntityFlag::Aggro, ModifierCategory::State, ModifierEffectCategory::Neutral) {}

void ActionCountModifier::Describe(Engine::Type<ActionCountModifier>& type) {
    type.Extends<KorvexModifierBaseData>();
    type.Field("SetValue", &ActionCountModifier::SetValue);
}

void ActionCountModifier::Apply(const Application& applied) {
    BehaviourBase* behaviour = BehaviourOf(applied.Destination);
    if (!behaviour) return;
    int& count = Counter(*behaviour);
    // With a count of 2 and an amount of 1, the result is 3, or 1 if SetValue is on. A negative
    // amount takes actions away.
    count = applied.Amount() + (SetValue ? 0 : count);
}

// Returned by reference, so that ActionCountModifier::Apply can read and write whichever count the
// subclass picks.
int& MoveActionCountModifier::Counter(BehaviourBase& behaviour) const {
    return behaviour.MoveActionCount_;
}

int& AttackActionCountModifier::Counter(BehaviourBase& behaviour) const {
    return behaviour.AttackActionCount_;
}

int& AbilityActionCountModifier::Counter(BehaviourBase& behaviour) const {
    return behaviour.AbilityActionCount_;
}

void ActionQuotaOverrideModifier::Describe(Engine::Type<ActionQuotaOverrideModifier>& type) {
    type.Extends<KorvexModifierBaseData>();
    type.Field("ActionQuota", &ActionQuotaOverrideModifier::ActionQuota, Engine::Required);
}

// The quota is replaced outright by the modifier's own, and the instance's value plays no part.
void ActionQuotaOverrideModifier::Apply(const Application& applied) {
    if (BehaviourBase* behaviour = BehaviourOf(applied.Destination)) behaviour->ActionQuota = ActionQuota;
}

void ActionCostOverrideModifier::Describe(Engine::Type<ActionCostOverrideModifier>& type) {
    type.Extends<KorvexModifierBaseData>();
    type.Field("ActionCost", &ActionCostOverrideModifier::ActionCost, Engine::Required);
    type.Field("TypeToOverride", &ActionCostOverrideModifier::TypeToOverride);
}

void ActionCostOverrideModifier::Apply(const Application& applied) {
    // Tested before the behaviour is looked up, so the present cost stays in force and the log
    // names the action type and the effect to correct in content.
    if (!ActionCost) {
        return Engine::Log::Error("trying to apply a null action cost to: {} effect: {}",
                                  Engine::EnumName(TypeToOverride), applied.Instance.EffectInstance->Name);
    }
    if (BehaviourBase* behaviour = BehaviourOf(applied.Destination))
        behaviour->OverwriteActionCost(TypeToOverride, ActionCost);
}

// A plain switch on the attack generator: the instance's value is not used.
void OverwatchModifier::Apply(const Application& applied) {
    if (AttackGenerator* attack = AttackGeneratorOf(applied.Destination)) attack->EnableOverwatch();
}

void OverwatchModifier::StripModifierInternal(KorvexEntityBase& destination, Instance&) {
    if (AttackGenerator* attack = AttackGeneratorOf(destination)) attack->DisableOverwatch();
}

void CounterAttackModifier::Describe(Engine::Type<CounterAttackModifier>& type) {
    type.Extends<KorvexModifierBaseData>();
    type.Field("GenerateChance", &CounterAttackModifier::GenerateChance);
}

// The chance comes from the modifier and not from the instance's value, so it is the same for
// every entity that receives it.
void CounterAttackModifier::Apply(const Application& applied) {
    if (AttackGenerator* attack = AttackGeneratorOf(applied.Destination)) attack->EnableCounterAttack(GenerateChance);
}

void CounterAttackModifier::StripModifierInternal(KorvexEntityBase& destination, Instance&) {
    if (AttackGenerator* attack = AttackGeneratorOf(destination)) attack->DisableCounterAttack();
}

// Acts on what the receiver has stored at this moment. Negative modifiers that arrive later are
// not held off.
void CleanseModifier::Apply(const Application& applied) {
    if (auto* receiver = applied.Destination.GetCEComponent<KorvexCEReceiver>())
        receiver->ClearNegativeStoredModifiers();
}

void EffectGeneratorReferenceModifier::Describe(Engine::Type<EffectGeneratorReferenceModifier>& type) {
    type.Extends<KorvexModifierBaseData>();
    type.Field("Generator", &EffectGeneratorReferenceModifier::GeneratorData, Engine::Required);
}

// Loads ahead of time, because Apply runs to its end without waiting. Without a generator
// component or data there is nothing to load, and the task is empty.
Engine::Task<> EffectGeneratorReferenceModifier::LoadAsync(Engine::Ref<KorvexEntityBase> owningEntity) {
    auto* generator = owningEntity->GetCEComponent<KorvexCEGenerator>();
    return generator && GeneratorData ? generator->LoadGeneratorDataAsync({GeneratorData}) : Engine::Task<>();
}

void EffectGeneratorReferenceModifier::Apply(const Application& applied) {
    auto* generator = applied.Destination.GetCEComponent<KorvexCEGenerator>();
    // Data that is not loaded yet makes the application do nothing. It is neither loaded here nor
    // tried again later.
    if (!generator || !GeneratorData || !GeneratorData->LoadedHandle) return;
    // One wrapper is kept for each destination. The first application creates it, and later ones
    // find it and switch it back on, so repeated applications do not pile up copies of the
    // generator.
    auto& wrapper = AppliedEffectInstances[applied.Destination];
    if (!wrapper) wrapper = generator->AddDynamicEffectInstanceWrapper(*GeneratorData);
    wrapper->Disabled = false;
}

// Disabled and not removed, so the next application can use the wrapper again. A destination that
// never got one is passed over.
void EffectGeneratorReferenceModifier::StripModifierInternal(KorvexEntityBase& destination, Instance&) {
    if (const auto wrapper = AppliedEffectInstances.ValueOr(destination)) wrapper->Disabled = true;
}

}  // namespace Korvex::Combat
