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

    /// For each entity, visits the active components, also those that register meanwhile. A phase that had nobody when
    /// the pass began has no pass.
    template <class Entity, class Visit>
    void RunPass(CombatEffectPhase phase, const EntityList<Entity>& entities, Visit visit);

    /// Empty when nobody has registered since the last `Clear`. A list keeps its address for good, so a pass can walk
    /// it while it grows.
    const std::vector<Engine::Ref<Component>>& ListOf(CombatEffectPhase phase) const;
    void Clear();

private:
    std::map<CombatEffectPhase, std::vector<Engine::Ref<Component>>> Lists_;
    std::vector<Engine::Ref<Component>> Nobody_;
};

/// A phase raised while another is in its passes, waiting for them to end.
template <class Entity>
struct QueuedPhase {
    EntityList<Entity> Entities;
    EntityList<Entity> InvolvedEntities;
    CombatEffectPhase Phase = CombatEffectPhase::None;
};

/// A phase under way: its passes, or the phases that they raised and that run after them.
template <class Entity>
struct RunningPhase {
    /// The first entity that the phase runs for; unset for a room's phases.
    Engine::Ref<Entity> InstigatingEntity;
    CombatEffectPhase Phase = CombatEffectPhase::None;
    /// First in, first out.
    std::vector<QueuedPhase<Entity>> QueuedPhases;
};

template <class Entity>
using PhaseStack = std::vector<RunningPhase<Entity>>;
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

    /// True while a phase is in its passes, when what it raises has to wait.
    bool PhaseRunning() const { return PhaseRunning_; }
    bool SimulateRunning() const { return SimulateRunning_; }

    /// The phases under way, the one started last at the back; previews have their own.
    const PhaseStack<Entity>& PhaseStacks() const { return PhaseStacks_; }
    const PhaseStack<Entity>& SimulatePhaseStacks() const { return SimulatePhaseStacks_; }

    /// The newest phase under way that shares a bit with `phases`, or null.
    const RunningPhase<Entity>* LatestRunningPhase(CombatEffectPhase phases) const;

    /// Forgets the battle. Phases under way finish as they began.
    void Reset();

    /// Who has generated, distributed and received so far in the running phase; empty between phases.
    Entities LastPhaseStackGenerators;
    Entities LastPhaseStackDistributors;
    Entities LastPhaseStackReceivers;

private:
    using Queued = QueuedPhase<Entity>;

    void Raise(Queued raised, bool simulated);
    void RenewEffectUIDs(const Entity* firstEntity);
    void RunPasses(const Queued& running);
    void SimulatePasses(const Queued& running);
    void ClearLastPhaseStack();

    PhaseRegistry<CEGenerator<Entity>> GeneratorsForNotification;
    PhaseRegistry<CEGenerator<Entity>> Generators;
    PhaseRegistry<CEDistributor<Entity>> Distributors;
    PhaseRegistry<CEDistributor<Entity>> DistributorsByLifetime;
    PhaseRegistry<CEReceiver<Entity>> Receivers;
    PhaseRegistry<CEReceiver<Entity>> ReceiversByLifetime;
    std::vector<Engine::Ref<EffectInstanceWrapper<Entity>>> ActiveEffectInstanceWrappers;

    /// Real phases and previews do not wait for each other.
    PhaseStack<Entity> PhaseStacks_;
    PhaseStack<Entity> SimulatePhaseStacks_;
    bool PhaseRunning_ = false;
    bool SimulateRunning_ = false;
};

}  // namespace CombatEffects
