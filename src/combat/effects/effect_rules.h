// The four kinds of authored rule that a game fills in: what a modifier does, whom an effect goes to, who receives a
// modifier, and what can stop either. They are assets, shared by address or written where they are used.
#pragma once

#include "combat/effects/ce_entity.h"
#include "combat/effects/combat_effect_condition.h"
#include "engine/assets/asset.h"
#include "engine/async/task.h"

namespace CombatEffects {

/// Chooses the stack that a lasting modifier is kept in.
ENGINE_ENUM(ModifierCategory, Basic, Movement, ForcedMovement, Affliction, Stats, State, StaticTile, DynamicTile);

/// A cleanse removes the negative ones.
ENGINE_ENUM(ModifierEffectCategory, Neutral, Positive, Negative);

/// One change to an entity. Each modifier instance works on a copy of its own, so a subclass may keep state.
template <class Entity>
class ModifierBaseData : public Engine::Asset {
public:
    using Instance = CEModifierInstance<Entity>;

    static void Describe(Engine::Type<ModifierBaseData>& type) {
        type.Field("Category", &ModifierBaseData::Category);
        type.Field("BuffType", &ModifierBaseData::BuffType);
    }

    virtual Engine::Task<> LoadAsync(Engine::Ref<Entity> /*owningEntity*/) { return {}; }

    /// When `simulated` it may change simulated values only: a preview is never stripped.
    virtual void ApplyModifier(Entity& source, Entity& destination, Instance& instance, CombatEffectPhase phase,
                               bool simulated) = 0;

    /// Undoes one application, if there has been any.
    void StripModifier(Entity& destination, Instance& instance) {
        if (instance.ApplicationCount != 0) StripModifierInternal(destination, instance);
    }

    /// Marks the entity whose distributor keeps the modifier, and takes the mark off again.
    void StoreModifierOnDistributor(Entity& distributorEntity, Instance& instance) {
        StoreModifierOnDistributorInternal(distributorEntity, instance);
    }
    void StripDistributorModifier(Entity& distributorEntity, Instance& instance, bool applied) {
        StripDistributorModifierInternal(distributorEntity, instance, applied);
    }

    ModifierCategory Category = ModifierCategory::Basic;
    ModifierEffectCategory BuffType = ModifierEffectCategory::Neutral;

protected:
    virtual void StripModifierInternal(Entity& /*destination*/, Instance& /*instance*/) {}
    virtual void StoreModifierOnDistributorInternal(Entity& /*distributorEntity*/, Instance& /*instance*/) {}
    virtual void StripDistributorModifierInternal(Entity& /*distributorEntity*/, Instance& /*instance*/,
                                                  bool /*applied*/) {}
};

/// What the two kinds of selector share: the generator data that uses one loads and unloads it.
class TargetSelector : public Engine::Asset {
public:
    virtual Engine::Task<> LoadAsync() { return {}; }
    virtual void Unload() {}
};

/// Selects the entities that may be picked for an effect, or whose distributors carry it.
template <class Entity>
class DistributorTargetDataGeneric : public TargetSelector {
public:
    /// A preview has no calling generator.
    virtual std::vector<CEDistributor<Entity>*> GetTargetDistributors(Entity& fromEntity,
                                                                      CEGenerator<Entity>* callingGenerator) = 0;
    virtual std::vector<Entity*> GetTargetEntities(Entity& fromEntity) = 0;
};

/// Selects who receives a modifier that `fromEntity` distributes for `sourceEntity`.
template <class Entity>
class ReceiverTargetsDataGeneric : public TargetSelector {
public:
    virtual std::vector<CEReceiver<Entity>*> GetTargetReceivers(Entity& fromEntity, Entity& sourceEntity,
                                                                bool simulated) = 0;
};

template <class Entity>
class CEFailCondition : public Engine::Asset {
public:
    /// True when the effect fails.
    virtual bool CheckFailCondition(Entity& source, Entity& destination, CombatEffectPhase phase, bool simulated) = 0;
};

template <class Entity>
using FailConditionList = std::vector<std::shared_ptr<CEFailCondition<Entity>>>;

template <class Entity>
using DistributorSelectorList = std::vector<std::shared_ptr<DistributorTargetDataGeneric<Entity>>>;

}  // namespace CombatEffects
