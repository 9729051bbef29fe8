// The reports of a pass: who generated, which distributors carried the effect, and what became of each modifier at
// each receiver. The game turns them into what the player sees.
#pragma once

#include "combat/effects/effect_rules.h"

namespace CombatEffects {

template <class Entity>
struct ReceiverSet {
    Engine::Ref<CEReceiver<Entity>> Receiver;
    /// What kept the effect from this receiver, such as a miss.
    std::shared_ptr<CEFailCondition<Entity>> FailCondition;
    ModifierList<Entity> StoredModifiers;
    ModifierList<Entity> AppliedModifiers;
    ModifierList<Entity> ReappliedModifiers;
    ModifierList<Entity> ExpiredModifiers;
};

template <class Entity>
struct DistributionSet {
    /// Finds or adds it. The reference lasts only until the next receiver is added.
    ReceiverSet<Entity>& SetOf(Engine::Ref<CEReceiver<Entity>> receiver) {
        ReceiverSet<Entity>& set = ReceiverSets[receiver];
        set.Receiver = receiver;
        return set;
    }

    Engine::Ref<CEDistributor<Entity>> Distributor;
    ModifierList<Entity> StoredModifiers;
    Engine::OrderedMap<Engine::Ref<CEReceiver<Entity>>, ReceiverSet<Entity>> ReceiverSets;
    ModifierList<Entity> ExpiredModifiers;
};

template <class Entity>
struct GenerationSet {
    /// Finds or adds it.
    DistributionSet<Entity>& SetOf(Engine::Ref<CEDistributor<Entity>> distributor) {
        std::shared_ptr<DistributionSet<Entity>>& set = DistributionSets[distributor];
        if (!set) set = std::make_shared<DistributionSet<Entity>>();
        set->Distributor = distributor;
        return *set;
    }

    Engine::Ref<Entity> GeneratingEntity;
    /// What stopped the generation.
    std::shared_ptr<CEFailCondition<Entity>> FailedCondition;
    /// Stored effects that one distributor passes on together share one set.
    Engine::OrderedMap<Engine::Ref<CEDistributor<Entity>>, std::shared_ptr<DistributionSet<Entity>>> DistributionSets;
};

/// Ties a report to one effect of one generator. It compares the objects, since an effect's UID keeps changing.
template <class Entity>
struct GeneratorEffectPair {
    bool operator==(const GeneratorEffectPair&) const = default;

    Engine::Ref<CEGenerator<Entity>> Generator;
    Engine::Ref<CEEffectInstance<Entity>> Effect;
};

template <class Entity>
using GenerationSets = Engine::OrderedMap<GeneratorEffectPair<Entity>, GenerationSet<Entity>>;

}  // namespace CombatEffects
