// What the effect engine asks of the entity type that it is instantiated over.
//
// An effect travels generator -> distributor -> receiver, and the effect system tells all three when. Every class here
// is a template whose bodies lie in a .inl: a game includes instantiation.inl in one source file, and headers may name
// the classes while the entity type is still incomplete.
//
// Ownership runs one way. A generator owns its wrappers, a wrapper its effect instance, an effect instance and a stack
// their modifier instances, a modifier instance its copy of the modifier. Every link back or across is a `Ref`.
#pragma once

#include <concepts>
#include <memory>
#include <vector>

#include "combat/grid/grid_types.h"
#include "engine/base/object.h"

namespace CombatEffects {

using ArenaGrid::ChildEntityMode;

// clang-format off
template <class Entity> class CEComponentBase;
template <class Entity> class CEDistributor;
template <class Entity> class CEEffectInstance;
template <class Entity> class CEGenerator;
template <class Entity> class CEModifierInstance;
template <class Entity> class CEReceiver;
template <class Entity> class CombatEffectSystem;
template <class Entity> class EffectInstanceWrapper;
// clang-format on

template <class Entity>
concept ICEEntity = requires(Entity& entity) {
    { entity.InSimulation() } -> std::same_as<bool>;
    { entity.ChildMode } -> std::convertible_to<ChildEntityMode>;
    { entity.Parent } -> std::convertible_to<Engine::Ref<Entity>>;
    { entity.template GetCEComponent<CEReceiver<Entity>>() } -> std::same_as<CEReceiver<Entity>*>;
};

/// An entry may be unset: a room's phases run for nobody.
template <class Entity>
using EntityList = std::vector<Engine::Ref<Entity>>;

template <class Entity>
using ModifierList = std::vector<std::shared_ptr<CEModifierInstance<Entity>>>;

}  // namespace CombatEffects
