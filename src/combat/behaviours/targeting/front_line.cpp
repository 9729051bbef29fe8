#include "combat/behaviours/targeting/front_line.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "combat/behaviours/behaviour_simple.h"
#include "combat/simulation/battle/combat_simulator.h"
#include "combat/simulation/entities/combatant.h"
#include "heroes/character_instance_data.h"
#include "heroes/data/character_static_data.h"

namespace Korvex::Combat {

namespace {

constexpr float Clear = 2.0f;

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
        if (!Standing(ally.Get()) || ally.Get() == self) continue;
        const std::optional<float> distance = ToOpponents(*ally->OccupiedCell());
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
    return Front_ && distance && *distance >= FrontToOpponents_ + 1.0f;
}

bool FrontLine::StrikesFromBehind(const std::shared_ptr<EntityPathPair>& pair) const {
    const KorvexGridCell* here = Owner_.Combatant()->OccupiedCell();
    const KorvexGridCell* from = pair && !pair->Path.empty() ? pair->Path.back().Get() : here;
    return !Exists() || from == here || (from && Behind(*from));
}

float FrontLine::ToFront(const KorvexGridCell& cell) const {
    return Front_ ? Distance(cell, *Front_) : 0.0f;
}

bool FrontLine::StrikesFromAfar(const Combatant& self) {
    for (const auto& range : self.AttackRangeData) {
        if (!range) continue;
        for (const ArenaGrid::RangeCellData& cell : range->RangeCellData) {
            const bool pickable = cell.RangeCellType == ArenaGrid::RangeCellType::All;
            if (pickable && (std::abs(cell.Coordinates.x) > 1 || std::abs(cell.Coordinates.y) > 1)) return true;
        }
    }
    return false;
}

// The nearest cell from which a shot reaches its target often stands beside another foe, where the shooter is struck
// at once, while a cell a step or two aside would serve as well: a gunslinger played by the game walked into the foes'
// midst and fell there. Behind the fighters is safest, as for a support hero; else a cell that no foe stands beside. A
// blow that reaches only beside the combatant is struck from beside its target whatever cell it takes, so it keeps the
// nearest.
std::shared_ptr<EntityPathPair> FrontLine::ClearestWayToStrike(const KorvexEntityBase& target,
                                                               std::shared_ptr<EntityPathPair> nearest,
                                                               const WayFilter& allowed) const {
    const Combatant& self = *Owner_.Combatant();
    const auto* analysis = dynamic_cast<const BehaviourSimple*>(&Owner_);
    KorvexGridCell* here = self.OccupiedCell();
    if (!analysis || !here || !StrikesFromAfar(self)) return nearest;
    const auto strikesFrom = [&](KorvexGridCell* cell) {
        const auto* targets = cell ? analysis->TilesToEnemies.Find(Engine::Ref(cell)) : nullptr;
        return targets && std::ranges::any_of(*targets, [&](const auto& entity) { return entity.Get() == &target; });
    };
    const auto cellOf = [&](const std::shared_ptr<EntityPathPair>& pair) {
        return pair && !pair->Path.empty() ? pair->Path.back().Get() : here;
    };
    // Behind the fighters is safest; else clear of every foe, diagonal neighbours counting as beside one.
    const auto safety = [&](const KorvexGridCell& cell) {
        if (Behind(cell)) return 2;
        return ToOpponents(cell).value_or(Clear) >= Clear ? 1 : 0;
    };
    std::shared_ptr<EntityPathPair> best = nearest;
    int bestSafety = safety(*cellOf(nearest));
    const auto consider = [&](const std::shared_ptr<EntityPathPair>& pair) {
        KorvexGridCell* cell = cellOf(pair);
        if (!cell || !strikesFrom(cell) || (allowed && !allowed(pair))) return;
        if (const int safe = safety(*cell); safe > bestSafety) {
            best = pair;
            bestSafety = safe;
        }
    };
    consider(
        std::make_shared<EntityPathPair>(const_cast<KorvexEntityBase*>(&target), 0, 0, CellPath{Engine::Ref(here)}));
    for (const auto& [tile, pair] : Owner_.ReachableTiles) consider(pair);
    return best;
}

}  // namespace Korvex::Combat
