#include "combat/effects/ce_distributor.h"
#include "combat/effects/ce_generator.h"
#include "combat/effects/ce_receiver.h"
#include "combat/effects/combat_effect_system.h"

namespace CombatEffects {

template <class Component>
void PhaseRegistry<Component>::Add(Component& component, CombatEffectPhase phases) {
    for (const Engine::EnumTable::Member& member : EnumTableOf(phases).Members) {
        const auto phase = CombatEffectPhase(member.Value);
        if (phase == CombatEffectPhase::None || !Engine::HasAll(phases, phase)) continue;
        std::vector<Engine::Ref<Component>>& list = Lists_[phase];
        if (std::find(list.begin(), list.end(), &component) == list.end()) list.emplace_back(component);
    }
}

template <class Component>
template <class Entity, class Visit>
void PhaseRegistry<Component>::RunPass(CombatEffectPhase phase, const EntityList<Entity>& entities, Visit visit) {
    const std::vector<Engine::Ref<Component>>& list = ListOf(phase);
    if (list.empty()) return;
    for (const Engine::Ref<Entity>& entity : entities) {
        for (size_t index = 0; index < list.size(); ++index) {
            Component* component = list[index].Get();
            if (component && component->IsActiveAndEnabled()) visit(*component, entity.Get());
        }
    }
}

template <class Component>
const std::vector<Engine::Ref<Component>>& PhaseRegistry<Component>::ListOf(CombatEffectPhase phase) const {
    const auto found = Lists_.find(phase);
    return found == Lists_.end() ? Nobody_ : found->second;
}

template <class Component>
void PhaseRegistry<Component>::Clear() {
    for (auto& [phase, list] : Lists_) list.clear();
}

template <class Entity>
void CombatEffectSystem<Entity>::RegisterGenerator(CEGenerator<Entity>& generator,
                                                   const CombatEffectCondition& condition) {
    Generators.Add(generator, condition.Phase);
}

template <class Entity>
void CombatEffectSystem<Entity>::RegisterGeneratorForPhaseNotifications(CEGenerator<Entity>& generator,
                                                                        const CombatEffectCondition& condition) {
    GeneratorsForNotification.Add(generator, condition.Phase);
}

template <class Entity>
void CombatEffectSystem<Entity>::RegisterDistributor(CEDistributor<Entity>& distributor,
                                                     const CombatEffectCondition& condition) {
    Distributors.Add(distributor, condition.Phase);
}

template <class Entity>
void CombatEffectSystem<Entity>::RegisterDistributorByLifetime(CEDistributor<Entity>& distributor,
                                                               const ConditionList& conditions) {
    for (const CombatEffectCondition& condition : conditions) DistributorsByLifetime.Add(distributor, condition.Phase);
}

template <class Entity>
void CombatEffectSystem<Entity>::RegisterReceiver(CEReceiver<Entity>& receiver,
                                                  const CombatEffectCondition& condition) {
    Receivers.Add(receiver, condition.Phase);
}

template <class Entity>
void CombatEffectSystem<Entity>::RegisterReceiverByLifetime(CEReceiver<Entity>& receiver,
                                                            const ConditionList& conditions) {
    for (const CombatEffectCondition& condition : conditions) ReceiversByLifetime.Add(receiver, condition.Phase);
}

template <class Entity>
void CombatEffectSystem<Entity>::RegisterEffectInstance(EffectInstanceWrapper<Entity>& wrapper) {
    auto& active = ActiveEffectInstanceWrappers;
    if (std::find(active.begin(), active.end(), &wrapper) == active.end()) active.emplace_back(wrapper);
}

template <class Entity>
void CombatEffectSystem<Entity>::DeregisterEffectInstance(EffectInstanceWrapper<Entity>& wrapper) {
    std::erase(ActiveEffectInstanceWrappers, &wrapper);
}

template <class Entity>
void CombatEffectSystem<Entity>::RunPhase(CombatEffectPhase phase) {
    Raise({Entities(1), {}, phase}, false);
}

template <class Entity>
void CombatEffectSystem<Entity>::RunPhase(Entity& entity, CombatEffectPhase phase) {
    Raise({{entity}, {}, phase}, false);
}

template <class Entity>
void CombatEffectSystem<Entity>::RunPhase(Entity& entity, Entities involved, CombatEffectPhase phase) {
    Raise({{entity}, std::move(involved), phase}, false);
}

template <class Entity>
void CombatEffectSystem<Entity>::RunPhase(Entities entities, CombatEffectPhase phase) {
    Raise({std::move(entities), {}, phase}, false);
}

template <class Entity>
void CombatEffectSystem<Entity>::RunPhase(Entities entities, Entities involved, CombatEffectPhase phase) {
    Raise({std::move(entities), std::move(involved), phase}, false);
}

template <class Entity>
void CombatEffectSystem<Entity>::SimulatePhase(Entity& entity, Entities involved, CombatEffectPhase phase) {
    Raise({{entity}, std::move(involved), phase}, true);
}

template <class Entity>
void CombatEffectSystem<Entity>::SimulatePhase(Entities entities, Entities involved, CombatEffectPhase phase) {
    Raise({std::move(entities), std::move(involved), phase}, true);
}

template <class Entity>
void CombatEffectSystem<Entity>::Reset() {
    GeneratorsForNotification.Clear();
    Generators.Clear();
    Distributors.Clear();
    DistributorsByLifetime.Clear();
    Receivers.Clear();
    ReceiversByLifetime.Clear();
    ActiveEffectInstanceWrappers.clear();
    ClearLastPhaseStack();
    PhaseRunning_ = false;
}

template <class Entity>
const RunningPhase<Entity>* CombatEffectSystem<Entity>::LatestRunningPhase(CombatEffectPhase phases) const {
    for (auto record = PhaseStacks_.rbegin(); record != PhaseStacks_.rend(); ++record) {
        if (Engine::HasAny(record->Phase, phases)) return &*record;
    }
    return nullptr;
}

template <class Entity>
void CombatEffectSystem<Entity>::Raise(Queued raised, bool simulated) {
    if (raised.Entities.empty()) return;
    bool& running = simulated ? SimulateRunning_ : PhaseRunning_;
    PhaseStack<Entity>& stack = simulated ? SimulatePhaseStacks_ : PhaseStacks_;
    if (running && !stack.empty()) return stack.back().QueuedPhases.push_back(std::move(raised));

    running = true;
    RenewEffectUIDs(raised.Entities.front().Get());
    stack.push_back({raised.Entities.front(), raised.Phase, {}});
    // The stack grows while the record waits, so it is found again by its place.
    const size_t place = stack.size() - 1;
    try {
        simulated ? SimulatePasses(raised) : RunPasses(raised);
        running = false;
        for (size_t index = 0; index < stack[place].QueuedPhases.size(); ++index) {
            Raise(std::move(stack[place].QueuedPhases[index]), simulated);
        }
    } catch (...) {
        running = false;
        stack.resize(place);
        ClearLastPhaseStack();
        throw;
    }
    stack.pop_back();
    ClearLastPhaseStack();
}

/// The parts of one big entity raise their phases one after another. They keep the UIDs, so that what hits several of
/// them counts once.
template <class Entity>
void CombatEffectSystem<Entity>::RenewEffectUIDs(const Entity* firstEntity) {
    const ChildEntityMode mode = firstEntity ? firstEntity->ChildMode : ChildEntityMode::None;
    if (mode != ChildEntityMode::None && !IsIndependent(mode)) return;
    for (const Engine::Ref<EffectInstanceWrapper<Entity>>& wrapper : ActiveEffectInstanceWrappers) {
        if (!wrapper) continue;
        wrapper->Instance->UID = CEEffectInstance<Entity>::NextID();
        for (const auto& sub : wrapper->SubEffectInstanceWrappers) {
            sub->Instance->UID = CEEffectInstance<Entity>::NextID();
        }
    }
}

template <class Entity>
void CombatEffectSystem<Entity>::RunPasses(const Queued& running) {
    const auto& [entities, involved, phase] = running;

    const auto& notified = GeneratorsForNotification.ListOf(phase);
    for (size_t index = 0; index < notified.size(); ++index) {
        if (notified[index]) notified[index]->PhaseNotify(phase);
    }
    Generators.RunPass(phase, entities,
                       [&](auto& generator, Entity* entity) { generator.Generate(entity, involved, phase); });
    Distributors.RunPass(phase, entities, [&](auto& distributor, Entity* entity) {
        distributor.DistributeStoredModifiers(entity, involved, phase);
    });
    DistributorsByLifetime.RunPass(phase, entities, [&](auto& distributor, Entity* entity) {
        distributor.DecrementDistributionLifetimes(entity, phase);
    });
    Receivers.RunPass(phase, entities,
                      [&](auto& receiver, Entity* entity) { receiver.ApplyStoredModifiers(entity, phase); });
    ReceiversByLifetime.RunPass(phase, entities, [&](auto& receiver, Entity* entity) {
        receiver.DecrementModifierLifetimes(entity, phase, involved);
    });
}

template <class Entity>
void CombatEffectSystem<Entity>::SimulatePasses(const Queued& running) {
    const auto& [entities, involved, phase] = running;

    Generators.RunPass(phase, entities,
                       [&](auto& generator, Entity* entity) { generator.Simulate(entity, involved, phase); });
    Distributors.RunPass(phase, entities, [&](auto& distributor, Entity* entity) {
        distributor.SimulateDistributeStoredModifiers(entity, involved, phase);
    });
}

template <class Entity>
void CombatEffectSystem<Entity>::ClearLastPhaseStack() {
    LastPhaseStackGenerators.clear();
    LastPhaseStackDistributors.clear();
    LastPhaseStackReceivers.clear();
}

}  // namespace CombatEffects
