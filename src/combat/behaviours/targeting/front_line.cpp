/*
 * Finds the ally standing nearest the opponents and judges cells against him. The constructor
 * fixes that front fighter and his distance once, while ToOpponents measures the opponents anew at
 * each call, so a FrontLine should be built afresh after anyone moves. It keeps a reference to the
 * behaviour, which must outlive it.
 */
#include "combat/behaviours/targeting/front_line.h"

#include <cmath>

#include "combat/behaviours/behaviour_base.h"
#include "combat/simulation/battle/combat_simulator.h"
#include "combat/simulation/entities/combatant.h"
#include "heroes/character_instance_data.h"
#include "heroes/data/character_static_data.h"

namespace Korvex::Combat {

namespace {

// Measured in grid coordinates as the crow flies: a diagonal neighbour is about 1.41 away, not 1.
float Distance(const KorvexGridCell& first, const KorvexGridCell& second) {
    const Engine::Vec2 difference = Engine::Vec2(first.Coordinates - second.Coordinates);
    return std::sqrt(difference.x * difference.x + difference.y * difference.y);
}

bool Standing(const KorvexEntityBase* entity) {
    return entity && entity->InSimulation() && !entity->HasFlag(EntityFlag::Dead) && entity->OccupiedCell();
}

}  // namespace

FrontLine::FrontLine(const BehaviourBase& owner) : Owner_(owner) {
    const Combatant* self = owner.Combatant();
    if (!self || !owner.CombatSimulator) return;
    for (const auto& ally : owner.CombatSimulator->GetAllies(*self)) {
        // The combatant is passed over so that he cannot become his own front.
        if (!Standing(ally.Get()) || ally.Get() == self) continue;
        const std::optional<float> distance = ToOpponents(*ally->OccupiedCell());
        // No distance means no opponent is standing, which holds for every ally alike, so the
        // front stays unset.
        if (!distance) return;
        if (!Front_ || *distance < FrontToOpponents_) {
            Front_ = ally->OccupiedCell();
            FrontToOpponents_ = *distance;
        }
    }
}

std::optional<float> FrontLine::ToOpponents(const KorvexGridCell& cell) const {
    std::optional<float> nearest;
    for (const auto& opponent : Owner_.CombatSimulator->GetOpponents(*Owner_.Combatant())) {
        if (!Standing(opponent.Get())) continue;
        const float distance = Distance(cell, *opponent->OccupiedCell());
        if (!nearest || distance < *nearest) nearest = distance;
    }
    return nearest;
}

bool FrontLine::Plays(const BehaviourBase& owner, CharacterRole role) {
    const Combatant* self = owner.Combatant();
    const auto* hero = self ? self->CharacterInstanceData.get() : nullptr;
    const auto* heroClass = hero ? hero->ClassData.get() : nullptr;
    return heroClass && heroClass->Role && heroClass->Role->Role == role;
}

bool FrontLine::Behind(const KorvexGridCell& cell) const {
    const std::optional<float> distance = ToOpponents(cell);
    // With the front fighter 2.0 from his nearest opponent, a cell at 3.0 is behind and one at 2.8
    // is not. Each distance is to its own nearest opponent.
    return Front_ && distance && *distance >= FrontToOpponents_ + 1.0f;
}

bool FrontLine::StrikesFromBehind(const std::shared_ptr<EntityPathPair>& pair) const {
    const KorvexGridCell* here = Owner_.Combatant()->OccupiedCell();
    // The last cell of the path is where the blow is struck from; with no path the combatant
    // strikes from his own cell.
    const KorvexGridCell* from = pair && !pair->Path.empty() ? pair->Path.back().Get() : here;
    return !Exists() || from == here || (from && Behind(*from));
}

float FrontLine::ToFront(const KorvexGridCell& cell) const {
    return Front_ ? Distance(cell, *Front_) : 0.0f;
}

}  // namespace Korvex::Combat
