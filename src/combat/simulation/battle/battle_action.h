// One thing that the acting combatant is told to do, named as a player or a script names it: by the cell it goes to
// or aims at, and by the figure it acts on. The behaviour that receives it finds the way from its own board analysis
// and performs it through its actions (`BehaviourSimple::ActAsync`); the record itself holds no state of the battle.
// It names the cell and the entity, so a file that keeps one includes both.
#pragma once

#include <string_view>

#include "engine/base/object.h"

namespace Korvex::Combat {

class KorvexEntityBase;
class KorvexGridCell;

struct BattleAction {
    enum class Type { Move, Attack, Ability, Interact, EndTurn };

    Type Kind = Type::EndTurn;
    /// Where a move ends, or where the ability is aimed.
    Engine::Ref<KorvexGridCell> Cell;
    /// What an attack strikes or an interaction shoves.
    Engine::Ref<KorvexEntityBase> Figure;

    static BattleAction Move(KorvexGridCell& cell) { return {Type::Move, &cell, nullptr}; }
    static BattleAction Attack(KorvexEntityBase& figure) { return {Type::Attack, nullptr, &figure}; }
    static BattleAction Ability(KorvexGridCell& cell) { return {Type::Ability, &cell, nullptr}; }
    static BattleAction Interact(KorvexEntityBase& figure) { return {Type::Interact, nullptr, &figure}; }
    static BattleAction EndTurn() { return {}; }
};

/// "move", "attack", "ability", "interact", "end turn".
constexpr std::string_view NameOf(BattleAction::Type kind) {
    switch (kind) {
        case BattleAction::Type::Move:
            return "move";
        case BattleAction::Type::Attack:
            return "attack";
        case BattleAction::Type::Ability:
            return "ability";
        case BattleAction::Type::Interact:
            return "interact";
        case BattleAction::Type::EndTurn:
            break;
    }
    return "end turn";
}

}  // namespace Korvex::Combat
