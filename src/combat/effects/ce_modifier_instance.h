// A modifier on its way. The effect instance owns the first one; distributors and receivers keep shallow copies, which
// count their own lifetimes down unless those are linked.
#pragma once

#include "combat/effects/generator_data.h"

namespace CombatEffects {

/// A counter that several copies share.
struct CELinkedLifetime {
    explicit CELinkedLifetime(int lifetime) : Lifetime(lifetime), SimulatedLifetime(lifetime) {}
    void SetLifetime(int lifetime) { Lifetime = SimulatedLifetime = lifetime; }

    int Lifetime;
    int SimulatedLifetime;
};

template <class Entity>
using LinkedDistributors = std::shared_ptr<std::vector<Engine::Ref<CEDistributor<Entity>>>>;

template <class Entity>
class CEModifierInstance : public Engine::Object {
public:
    CEModifierInstance(const CEModInstanceData<Entity>& entry, CEEffectInstance<Entity>& effect);

    static int NextID();

    /// Keeps the UID, and shares the modifier and the linked counters.
    virtual std::shared_ptr<CEModifierInstance> ShallowCopy() const;

    const std::string& Name() const { return ModifierData->Name(); }

    /// Changes with the effect's UID, so a receiver knows a repeat within one phase from a new delivery.
    std::string InstanceID() const;

    /// The owner of the generator.
    Entity& Source() const;

    void ApplyModifier(Entity& entity, CombatEffectPhase phase, bool simulated);

    /// The setters change this copy's own counter, which a linked one hides.
    int Lifetime() const { return LinkedLifetime ? LinkedLifetime->Lifetime : Lifetime_; }
    void SetLifetime(int lifetime) { Lifetime_ = lifetime; }
    int DistributorLifetime() const;
    void SetDistributorLifetime(int lifetime);
    int SimulatedDistributorLifetime() const;
    void SetSimulatedDistributorLifetime(int lifetime) { SimulatedDistributorLifetime_ = lifetime; }

    /// Each counts down by one when a lifetime condition meets the phase, or else to 0 when a strip condition does,
    /// and tells whether either did. Criteria are for the caller to check.
    bool DecrementLifetime(CombatEffectPhase phase);
    bool DecrementDistributionLifetime(CombatEffectPhase phase);
    bool DecrementDistributionSimulatedLifetime(CombatEffectPhase phase);

    int UID;
    std::shared_ptr<ModifierBaseData<Entity>> ModifierData;
    std::shared_ptr<ReceiverTargetsDataGeneric<Entity>> ReceiverTargetData;
    float Value;
    /// What was really applied, so that a strip can undo exactly that.
    float AppliedValue = 0;
    int ApplicationCount = 0;
    /// The entry's place in its effect; visual commands match on it.
    int EffectModIndex = 0;
    bool ExcludeFromRangeCaching;

    CombatEffectCondition ApplicationCondition;
    bool MultipleApplication;
    bool ApplyOnReceived;
    CombatEffectCondition ApplyOnReceivedCondition;
    ConditionList LifetimeConditions;
    ConditionList StripConditions;
    int InitialLifetime;
    std::shared_ptr<CELinkedLifetime> LinkedLifetime;

    CombatEffectCondition DistributeCondition;
    ConditionList DistributeLifetimeConditions;
    ConditionList DistributeStripConditions;
    std::shared_ptr<CELinkedLifetime> DistributorLinkedLifetime;
    LinkedDistributors<Entity> LinkedDistributorList;

    Engine::Ref<CEEffectInstance<Entity>> EffectInstance;
    Engine::Ref<CEGenerator<Entity>> Generator;
    /// The one that delivered or stores this copy.
    Engine::Ref<CEDistributor<Entity>> Distributor;

private:
    int Lifetime_;
    int DistributorLifetime_ = 0;
    int SimulatedDistributorLifetime_ = 0;
};

}  // namespace CombatEffects
