// BehaviourSimple: acting as told, by cell and figure. The board analysis is the model of what can be reached, as it
// is for the player's taps, and the actions of the base are the only way anything is done.
#include <fmt/format.h>

#include "combat/behaviours/behaviour_simple.h"
#include "combat/simulation/entities/combatant.h"
#include "combat/simulation/entities/tile.h"
#include "combat/simulation/generators/combatant_generators.h"

namespace Korvex::Combat {

using Engine::Ref;
using Engine::Task;

namespace {

std::string CellName(const KorvexGridCell& cell) {
    return fmt::format("{},{}", cell.Coordinates.x, cell.Coordinates.y);
}

/// What the ability goes on when aimed at the cell: the entity to pick, and the walk that comes first, if any.
struct AbilityAim {
    Ref<KorvexEntityBase> Pickable;
    std::shared_ptr<EntityPathPair> Way;
};

}  // namespace

// The same order as the player's ability target: what can be picked from here first, then what needs a walk.
static std::optional<AbilityAim> AimAt(const BehaviourSimple& self, const KorvexGridCell& cell) {
    for (const auto& pickable : self.AbilityPickables) {
        if (pickable && pickable->OccupiedCell() == &cell) return AbilityAim{pickable, nullptr};
    }
    for (const auto& [target, entry] : self.ReachableAbilityPickablesByTarget) {
        if (target && target->OccupiedCell() == &cell) return AbilityAim{entry.Pickable, entry.PathPair};
    }
    return std::nullopt;
}

static const std::shared_ptr<EntityPathPair>* WayTo(const BehaviourSimple& self, const BattleAction& action) {
    using enum BattleAction::Type;
    switch (action.Kind) {
        case Move: {
            Tile* tile = action.Cell ? action.Cell->Tile.Get() : nullptr;
            return tile ? self.ReachableTiles.Find(Ref<KorvexEntityBase>(tile)) : nullptr;
        }
        case Attack:
            return action.Figure ? self.ReachableEnemies.Find(action.Figure) : nullptr;
        case Interact:
            return action.Figure ? self.ReachableProps.Find(action.Figure) : nullptr;
        case Ability:
        case EndTurn:
            break;
    }
    return nullptr;
}

std::string BehaviourSimple::CannotAct(const BattleAction& action) const {
    using enum BattleAction::Type;
    const Combat::Combatant* self = Combatant();
    if (!self || !self->InSimulation()) return "is not in the battle";
    const std::string verb(NameOf(action.Kind));
    switch (action.Kind) {
        case EndTurn:
            return {};
        case Move:
            if (!action.Cell) return "has no cell to move to";
            if (MoveActionCount_ < 1) return "has no move left";
            if (action.Cell.Get() == self->OccupiedCell()) return "stands on " + CellName(*action.Cell) + " already";
            break;
        case Attack:
        case Interact:
            if (!action.Figure) return "has nothing to " + verb;
            if (AttackActionCount_ < 1) return "has no attack left";
            break;
        case Ability:
            if (!action.Cell) return "has no cell to aim the ability at";
            if (!self->AbilityGenerator || AbilityActionCount_ < 1) return "has no use of the ability left";
            if (!AimAt(*this, *action.Cell)) return "cannot aim the ability at " + CellName(*action.Cell);
            return {};
    }
    if (WayTo(*this, action)) return {};
    if (action.Kind == Move) return "cannot reach " + CellName(*action.Cell) + " this turn";
    return fmt::format("cannot {} {} from here this turn", verb, action.Figure->Name());
}

Task<> BehaviourSimple::ActAsync(BattleAction action) {
    using enum BattleAction::Type;
    if (!CannotAct(action).empty()) co_return;
    if (action.Kind == EndTurn) {
        // It releases whoever waits for input itself.
        co_await EndTurnAsync();
        co_return;
    }
    if (action.Kind == Ability) {
        const AbilityAim aim = *AimAt(*this, *action.Cell);
        if (aim.Way && aim.Pickable) co_await MoveAsync(aim.Way->Path, aim.Pickable->CurrentCell);
        co_await AbilityAsync(aim.Pickable);
    } else {
        const std::shared_ptr<EntityPathPair> way = *WayTo(*this, action);
        co_await MoveAsync(way->Path, action.Kind == Move ? nullptr : action.Figure->CurrentCell);
        if (action.Kind == Attack) co_await AttackAsync(action.Figure);
        if (action.Kind == Interact) co_await InteractAsync(action.Figure);
    }
    // The waiting step resumes inside this call, so nothing may follow it.
    ActionWaitHandle->Set();
}

}  // namespace Korvex::Combat
