// Modifiers that change what an entity may do. None of them shows in a preview.
#pragma once

#include "combat/behaviours/action_budget.h"
#include "combat/simulation/generators/generator_type.h"
#include "combat/simulation/modifiers/korvex_modifier_base_data.h"

namespace Korvex::Combat {

class BehaviourBase;
enum class EntityFlag : int;

/// Sets a flag. The strip clears it, even if something else has set it too.
class FlagModifier : public KorvexModifierBaseData {
protected:
    FlagModifier(EntityFlag flag, ModifierCategory category, ModifierEffectCategory buffType)
        : KorvexModifierBaseData(category, buffType), Flag_(flag) {}

private:
    void Apply(const Application& applied) override;
    void StripModifierInternal(KorvexEntityBase& destination, Instance& instance) override;

    EntityFlag Flag_;
};

/// The player loses control of the destination.
class ProvokeModifier : public FlagModifier {
public:
    ProvokeModifier();
};

class StunModifier : public FlagModifier {
public:
    StunModifier();
};

/// Enemies prefer the destination as their target.
class AggroModifier : public FlagModifier {
public:
    AggroModifier();
};

/// Adds to, or sets, what a combatant has left of one kind of action in this turn.
class ActionCountModifier : public KorvexModifierBaseData {
public:
    static void Describe(Engine::Type<ActionCountModifier>& type);

    bool SetValue = false;

private:
    void Apply(const Application& applied) override;
    virtual int& Counter(BehaviourBase& behaviour) const = 0;
};

class MoveActionCountModifier : public ActionCountModifier {
    int& Counter(BehaviourBase& behaviour) const override;
};

class AttackActionCountModifier : public ActionCountModifier {
    int& Counter(BehaviourBase& behaviour) const override;
};

class AbilityActionCountModifier : public ActionCountModifier {
    int& Counter(BehaviourBase& behaviour) const override;
};

/// Never undone.
class ActionQuotaOverrideModifier : public KorvexModifierBaseData {
public:
    static void Describe(Engine::Type<ActionQuotaOverrideModifier>& type);

    std::shared_ptr<BehaviourActionQuota> ActionQuota;

private:
    void Apply(const Application& applied) override;
};

/// Never undone.
class ActionCostOverrideModifier : public KorvexModifierBaseData {
public:
    static void Describe(Engine::Type<ActionCostOverrideModifier>& type);

    std::shared_ptr<BehaviourActionCost> ActionCost;
    BehaviourActionCost::ActionCostType TypeToOverride = BehaviourActionCost::ActionCostType::Move;

private:
    void Apply(const Application& applied) override;
};

/// Readies one shot at the next opponent who steps into range.
class OverwatchModifier : public KorvexModifierBaseData {
public:
    OverwatchModifier() : KorvexModifierBaseData(ModifierCategory::State, ModifierEffectCategory::Positive) {}

private:
    void Apply(const Application& applied) override;
    void StripModifierInternal(KorvexEntityBase& destination, Instance& instance) override;
};

class CounterAttackModifier : public KorvexModifierBaseData {
public:
    CounterAttackModifier() : KorvexModifierBaseData(ModifierCategory::State, ModifierEffectCategory::Positive) {}
    static void Describe(Engine::Type<CounterAttackModifier>& type);

    /// Without one, every attack is answered.
    std::shared_ptr<CombatEffects::CEFailCondition<KorvexEntityBase>> GenerateChance;

private:
    void Apply(const Application& applied) override;
    void StripModifierInternal(KorvexEntityBase& destination, Instance& instance) override;
};

/// Strips the destination's negative modifiers.
class CleanseModifier : public KorvexModifierBaseData {
public:
    CleanseModifier() : KorvexModifierBaseData(ModifierCategory::Basic, ModifierEffectCategory::Positive) {}

private:
    void Apply(const Application& applied) override;
};

/// Grants the destination a whole effect of its own for as long as the modifier lasts.
class EffectGeneratorReferenceModifier : public KorvexModifierBaseData {
public:
    EffectGeneratorReferenceModifier() : KorvexModifierBaseData(ModifierCategory::Stats) {}
    static void Describe(Engine::Type<EffectGeneratorReferenceModifier>& type);

    Engine::Task<> LoadAsync(Engine::Ref<KorvexEntityBase> owningEntity) override;

    AssetReferenceGenerator GeneratorData;

private:
    void Apply(const Application& applied) override;
    void StripModifierInternal(KorvexEntityBase& destination, Instance& instance) override;

    /// The destination's generator owns the wrapper. A strip only disables it, for the next application to reuse.
    Engine::OrderedMap<Engine::Ref<KorvexEntityBase>,
                       Engine::Ref<CombatEffects::EffectInstanceWrapper<KorvexEntityBase>>>
        AppliedEffectInstances;
};

}  // namespace Korvex::Combat
