// What the two families of selectors share.
#pragma once

#include <vector>

#include "combat/grid/range_data.h"

namespace Korvex::Combat {

class KorvexEntityBase;

using Selection = std::vector<KorvexEntityBase*>;

namespace Select {

// Those of a side who are in the simulation, in the battle's order. Summons and reinforcements are on no side's list,
// and an entity that is not a combatant in a battle has no side.
Selection Team(KorvexEntityBase& entity);
Selection Allies(KorvexEntityBase& entity);
Selection Opponents(KorvexEntityBase& entity);

/// Without those in the playable dead zone, and without the dead unless they are wanted.
Selection Eligible(Selection selection, bool includeDead);

/// Adds up to `count` of the candidates that are not in `picked` yet, each as likely as the others.
void AddAtRandom(Selection& picked, Selection candidates, int count);

/// An absolute range cell for each entity that stands on the board.
std::vector<ArenaGrid::RangeCellWrapper> CellsOf(const Selection& selection);

template <class Entities>
Selection InSimulation(const Entities& entities) {
    Selection selection;
    for (const auto& entity : entities) {
        if (entity && entity->InSimulation()) selection.push_back(entity.Get());
    }
    return selection;
}

/// The entities of a range query's answer.
template <class EntityPaths>
Selection EntitiesOf(const EntityPaths& paths) {
    Selection selection;
    for (const auto& path : paths) selection.push_back(path->Entity.Get());
    return selection;
}

/// The entities that a list of components belongs to.
template <class Components>
Selection OwnersOf(const Components& components) {
    Selection selection;
    for (const auto& component : components) {
        if (component) selection.push_back(component->OwningEntity.Get());
    }
    return selection;
}

/// The entities' components of one class, each once.
template <class Component, class Entity>
std::vector<Component*> ComponentsOf(const std::vector<Entity*>& selection) {
    std::vector<Component*> components;
    for (Entity* entity : selection) {
        Component* component = entity->template GetCEComponent<Component>();
        if (component && std::ranges::count(components, component) == 0) components.push_back(component);
    }
    return components;
}

}  // namespace Select
}  // namespace Korvex::Combat
