// The hub of the effect engine: one asset that the generators, distributors and receivers of a battle register with.
// It owns none of them.
//
// A phase runs four passes: notification, generation, distribution and reception. Every registered component runs once
// for each listed entity and filters by its own criteria. A phase that is raised meanwhile waits until the passes are
// over, and has run, with all that it raises in turn, before the outer call returns.
#pragma once

#include <map>

#include "combat/effects/ce_entity.h"
#include "combat/effects/combat_effect_condition.h"
#include "engine/assets/asset.h"

namespace CombatEffects {

/// The components that want each phase, once each, in the order in which they asked.
template <class Component>
class PhaseRegistry {
public:
    void Add(Component& component, CombatEffectPhase phases);

    /// For each entity, visits the active components, also those that register meanwhile.
    template <class Entity, class Visit>
    void RunPass(CombatEffectPhase phase, const EntityList<Entity>& entities, Visit visit);

    /// The list keeps its address for good, so a pass can walk it while it changes.
    std::vector<Engine::Ref<Component>>& operator[](CombatEffectPhase phase) { return Lists_[phase]; }
    void Clear();

private:
    std::map<CombatEffectPhase, std::vector<Engine::Ref<Component>>> Lists_;
};

template <class Entity>
class CombatEffectSystem : public Engine::Asset {
public:
    using Entities = EntityList<Entity>;

    /// Registrations last until `Reset`.
    void RegisterGenerator(CEGenerator<Entity>& generator, const CombatEffectCondition& condition);
    void RegisterGeneratorForPhaseNotifications(CEGenerator<Entity>& generator, const CombatEffectCondition& condition);
    void RegisterDistributor(CEDistributor<Entity>& distributor, const CombatEffectCondition& condition);
    void RegisterDistributorByLifetime(CEDistributor<Entity>& distributor, const ConditionList& conditions);
    void RegisterReceiver(CEReceiver<Entity>& receiver, const CombatEffectCondition& condition);
    void RegisterReceiverByLifetime(CEReceiver<Entity>& receiver, const ConditionList& conditions);
    void RegisterEffectInstance(EffectInstanceWrapper<Entity>& wrapper);
    void DeregisterEffectInstance(EffectInstanceWrapper<Entity>& wrapper);

    /// If a component throws, the phases that were waiting are dropped and the system is ready for the next.
    void RunPhase(CombatEffectPhase phase);
    void RunPhase(Entity& entity, CombatEffectPhase phase);
    void RunPhase(Entity& entity, Entities involved, CombatEffectPhase phase);
    void RunPhase(Entities entities, CombatEffectPhase phase);
    void RunPhase(Entities entities, Entities involved, CombatEffectPhase phase);

    /// Generates and distributes on simulated values only. The caller resets those when the preview ends.
    void SimulatePhase(Entity& entity, Entities involved, CombatEffectPhase phase);
    void SimulatePhase(Entities entities, Entities involved, CombatEffectPhase phase);

    bool PhaseRunning() const { return RealQueue_ != nullptr; }
    bool SimulateRunning() const { return SimulatedQueue_ != nullptr; }

    /// Forgets the battle.
    void Reset();

    /// Who has generated, distributed and received so far in the running phase; empty between phases.
    Entities LastPhaseStackGenerators;
    Entities LastPhaseStackDistributors;
    Entities LastPhaseStackReceivers;

private:
    struct QueuedPhase {
        EntityList<Entity> Entities;
        EntityList<Entity> InvolvedEntities;
        CombatEffectPhase Phase;
    };
    using QueuedPhases = std::vector<QueuedPhase>;

    void Raise(QueuedPhase raised, bool simulated);
    void RenewEffectUIDs(const Entity* firstEntity);
    void RunPasses(const QueuedPhase& running);
    void SimulatePasses(const QueuedPhase& running);
    void ClearLastPhaseStack();

    PhaseRegistry<CEGenerator<Entity>> GeneratorsForNotification;
    PhaseRegistry<CEGenerator<Entity>> Generators;
    PhaseRegistry<CEDistributor<Entity>> Distributors;
    PhaseRegistry<CEDistributor<Entity>> DistributorsByLifetime;
    PhaseRegistry<CEReceiver<Entity>> Receivers;
    PhaseRegistry<CEReceiver<Entity>> ReceiversByLifetime;
    std::vector<Engine::Ref<EffectInstanceWrapper<Entity>>> ActiveEffectInstanceWrappers;

    /// Where the phase that is in its passes collects those raised meanwhile. Real phases and previews do not wait for
    /// each other.
    QueuedPhases* RealQueue_ = nullptr;
    QueuedPhases* SimulatedQueue_ = nullptr;
};

}  // namespace CombatEffects
