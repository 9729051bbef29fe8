// The component through which modifiers reach an entity. It applies the instant ones, keeps the lasting ones, applies
// those again in their phases, and strips them when their lifetime is over.
#pragma once

#include <unordered_set>

#include "combat/effects/modifier_stacks.h"

namespace CombatEffects {

template <class Entity>
class CEReceiver : public CEModifierHolder<Entity> {
public:
    using typename CEModifierHolder<Entity>::Modifier;

    CEReceiver() : CEModifierHolder<Entity>(StackSide::Receiver) {}

    /// A modifier that has already come in this phase ends the whole delivery.
    void AddModifiers(ModifierList<Entity> modifiers, CombatEffectPhase phase, DistributionSet<Entity>& report);

    /// Applies to simulated values what `AddModifiers` would apply at once, and keeps nothing.
    void SimulateAddModifiers(const ModifierList<Entity>& modifiers, CombatEffectPhase phase);

    /// `entity` is the one that the phase runs for, if any.
    void ApplyStoredModifiers(Entity* entity, CombatEffectPhase phase);
    void DecrementModifierLifetimes(Entity* entity, CombatEffectPhase phase, const EntityList<Entity>& involved);

    void ClearNegativeStoredModifiers();

protected:
    virtual bool CheckDecrementLifetimeCriteria(const CEModifierInstance<Entity>& /*modifier*/, Entity* /*entity*/,
                                                const CombatEffectCondition& /*condition*/,
                                                const EntityList<Entity>& /*involved*/) {
        return true;
    }
    virtual void OnApplyStoredModifiersEnd(GenerationSets<Entity>& /*sets*/) {}
    virtual void OnClearExpiredModifiersEnd(GenerationSets<Entity>& /*sets*/) {}

private:
    static bool AppliesAtOnce(const CEModifierInstance<Entity>& modifier, CombatEffectPhase phase);

    bool ForwardsToParent() const;
    CEReceiver* ParentReceiver() const;
    /// What a child that stands in for this entity received, taken as this entity's own. A duplicate's modifiers get
    /// new identities, so that they get past the guard against repeats.
    void AddModifiersFromChild(const ModifierList<Entity>& modifiers, ChildEntityMode childMode,
                               CombatEffectPhase phase, DistributionSet<Entity>& report);
    void SimulateAddModifiersFromChild(const ModifierList<Entity>& modifiers, ChildEntityMode childMode,
                                       CombatEffectPhase phase);
    static ModifierList<Entity> CopiesFromChild(const ModifierList<Entity>& modifiers, ChildEntityMode childMode);

    bool MatchesEntity(const CEModifierInstance<Entity>& modifier, const CombatEffectCondition& condition,
                       Entity* entity) const;
    void StoreModifier(const Modifier& modifier, DistributionSet<Entity>& report);
    void ApplyModifierImmediate(const Modifier& modifier, CombatEffectPhase phase, ReceiverSet<Entity>& report);
    void ReapplyModifierImmediate(const Modifier& modifier, CombatEffectPhase phase, ReceiverSet<Entity>& report);
    void SimulateApplyImmediate(CEModifierInstance<Entity>& modifier, CombatEffectPhase phase) const;
    void Apply(CEModifierInstance<Entity>& modifier, CombatEffectPhase phase);

    /// Without a `report`, each modifier is reported under its own effect.
    void ClearExpiredModifiers(DistributionSet<Entity>* report);
    ReceiverSet<Entity>& OwnSetOf(GenerationSets<Entity>& sets, const CEModifierInstance<Entity>& modifier);

    std::unordered_set<std::string> ReceivedModifierIDs;
};

}  // namespace CombatEffects
