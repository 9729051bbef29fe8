#include "combat/effects/ce_generator.h"
#include "combat/effects/ce_modifier_instance.h"

namespace CombatEffects {

/// The lifetime after `phase`; nothing when no condition meets it.
inline std::optional<int> StepLifetime(int lifetime, CombatEffectPhase phase, const ConditionList& countDown,
                                       const ConditionList& strip) {
    const auto meets = [phase](const CombatEffectCondition& condition) { return condition.Meets(phase); };
    if (std::ranges::any_of(countDown, meets)) return std::max(lifetime - 1, 0);
    if (std::ranges::any_of(strip, meets)) return 0;
    return std::nullopt;
}

template <class Entity>
CEModifierInstance<Entity>::CEModifierInstance(const CEModInstanceData<Entity>& entry, CEEffectInstance<Entity>& effect)
    : UID(NextID()),
      ModifierData(Engine::Clone(*entry.ModifierData)),
      ReceiverTargetData(entry.ReceiverTargetData),
      Value(entry.Value),
      ExcludeFromRangeCaching(entry.ExcludeFromRangeCaching),
      ApplicationCondition(entry.ApplicationCondition),
      MultipleApplication(entry.MultipleApplication),
      ApplyOnReceived(entry.ApplyOnReceived),
      ApplyOnReceivedCondition(entry.ApplyOnReceivedCondition),
      LifetimeConditions(entry.LifetimeConditions),
      StripConditions(entry.StripConditions),
      InitialLifetime(entry.Lifetime),
      LinkedLifetime(entry.LinkLifetime ? std::make_shared<CELinkedLifetime>(entry.Lifetime) : nullptr),
      EffectInstance(effect),
      Lifetime_(entry.Lifetime) {}

template <class Entity>
int CEModifierInstance<Entity>::NextID() {
    return TakeNextID<CEModifierInstance>();
}

template <class Entity>
std::shared_ptr<CEModifierInstance<Entity>> CEModifierInstance<Entity>::ShallowCopy() const {
    return std::make_shared<CEModifierInstance>(*this);
}

template <class Entity>
std::string CEModifierInstance<Entity>::InstanceID() const {
    return fmt::format("{0}_{1}", EffectInstance->UID, UID);
}

template <class Entity>
Entity& CEModifierInstance<Entity>::Source() const {
    return *Generator->OwningEntity;
}

template <class Entity>
void CEModifierInstance<Entity>::ApplyModifier(Entity& entity, CombatEffectPhase phase, bool simulated) {
    ModifierData->ApplyModifier(Source(), entity, *this, phase, simulated);
}

template <class Entity>
int CEModifierInstance<Entity>::DistributorLifetime() const {
    return DistributorLinkedLifetime ? DistributorLinkedLifetime->Lifetime : DistributorLifetime_;
}

template <class Entity>
void CEModifierInstance<Entity>::SetDistributorLifetime(int lifetime) {
    DistributorLifetime_ = SimulatedDistributorLifetime_ = lifetime;
    if (DistributorLinkedLifetime) DistributorLinkedLifetime->SimulatedLifetime = lifetime;
}

template <class Entity>
int CEModifierInstance<Entity>::SimulatedDistributorLifetime() const {
    return DistributorLinkedLifetime ? DistributorLinkedLifetime->SimulatedLifetime : SimulatedDistributorLifetime_;
}

template <class Entity>
bool CEModifierInstance<Entity>::DecrementLifetime(CombatEffectPhase phase) {
    const std::optional<int> next = StepLifetime(Lifetime(), phase, LifetimeConditions, StripConditions);
    if (next) LinkedLifetime ? LinkedLifetime->SetLifetime(*next) : SetLifetime(*next);
    return next.has_value();
}

template <class Entity>
bool CEModifierInstance<Entity>::DecrementDistributionLifetime(CombatEffectPhase phase) {
    const std::optional<int> next =
        StepLifetime(DistributorLifetime(), phase, DistributeLifetimeConditions, DistributeStripConditions);
    if (next) DistributorLinkedLifetime ? DistributorLinkedLifetime->SetLifetime(*next) : SetDistributorLifetime(*next);
    return next.has_value();
}

template <class Entity>
bool CEModifierInstance<Entity>::DecrementDistributionSimulatedLifetime(CombatEffectPhase phase) {
    int& counter =
        DistributorLinkedLifetime ? DistributorLinkedLifetime->SimulatedLifetime : SimulatedDistributorLifetime_;
    const std::optional<int> next =
        StepLifetime(counter, phase, DistributeLifetimeConditions, DistributeStripConditions);
    counter = next.value_or(counter);
    return next.has_value();
}

}  // namespace CombatEffects
