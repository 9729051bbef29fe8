// The component that carries an effect to its receivers: at once, or, when the effect has a distribution lifetime, in
// every later phase that meets its condition. A burning tile is a distributor that keeps a burn.
#pragma once

#include "combat/effects/modifier_stacks.h"

namespace CombatEffects {

template <class Entity>
class CEDistributor : public CEModifierHolder<Entity> {
public:
    using typename CEModifierHolder<Entity>::Modifier;

    CEDistributor() : CEModifierHolder<Entity>(StackSide::Distributor) {}

    void AddCombatEffect(CEEffectInstance<Entity>& effect, CombatEffectPhase phase, GenerationSet<Entity>& report,
                         bool isSubEffect);

    /// `entity` is the one that the phase runs for, if any.
    void DistributeStoredModifiers(Entity* entity, const EntityList<Entity>& involved, CombatEffectPhase phase);
    void DecrementDistributionLifetimes(Entity* entity, CombatEffectPhase phase);

    /// Previews touch simulated values and simulated lifetimes only, and ask no fail condition.
    void SimulateAdd(CEEffectInstance<Entity>& effect, CombatEffectPhase phase);
    void SimulateDistributeStoredModifiers(Entity* entity, const EntityList<Entity>& involved, CombatEffectPhase phase);
    void ResetSimulatedMods();

    /// Those that the last effect and its sub-effects reached at once.
    std::vector<Engine::Ref<CEReceiver<Entity>>> PreviousReceivers;

protected:
    virtual bool CheckStoredDistributeCriteria(const CEModifierInstance<Entity>& /*modifier*/, Entity* /*entity*/,
                                               Entity& /*receivingEntity*/, const EntityList<Entity>& /*involved*/,
                                               CombatEffectPhase /*phase*/) {
        return true;
    }
    virtual void OnDistributeStoredModifiersEnd(GenerationSets<Entity>& /*sets*/) {}
    virtual void OnClearExpiredModifiersEnd(GenerationSets<Entity>& /*sets*/) {}

private:
    using Deliveries = Engine::OrderedMap<CEReceiver<Entity>*, ModifierList<Entity>>;

    std::vector<CEReceiver<Entity>*> ReceiversOf(const CEModifierInstance<Entity>& modifier, bool simulated) const;
    Deliveries SelectImmediate(const CEEffectInstance<Entity>& effect, bool simulated);
    Deliveries SelectStored(Entity* entity, const EntityList<Entity>& involved, CombatEffectPhase phase,
                            bool simulated);

    void DistributeImmediate(CEEffectInstance<Entity>& effect, CombatEffectPhase phase, GenerationSet<Entity>& report,
                             bool isSubEffect);
    void UnpackCombatEffect(CEEffectInstance<Entity>& effect, GenerationSet<Entity>& report);
    void ClearExpiredModifiers();
};

}  // namespace CombatEffects
