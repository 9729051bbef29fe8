// How many actions a turn grants, and what each action uses up.
#pragma once

#include "engine/assets/asset.h"
#include "engine/reflect/type.h"

namespace Korvex::Combat {

class BehaviourActionQuota : public Engine::Asset {
public:
    static void Describe(Engine::Type<BehaviourActionQuota>& type) {
        type.Field("Move", &BehaviourActionQuota::Move);
        type.Field("Attack", &BehaviourActionQuota::Attack);
        type.Field("Ability", &BehaviourActionQuota::Ability);
        type.Field("Talent", &BehaviourActionQuota::Talent);
    }

    int Move = 0;
    /// Shoves count as attacks.
    int Attack = 0;
    int Ability = 0;
    /// End-of-turn actions.
    int Talent = 0;
};

/// Charged as a whole after an action. A cost of -1 empties its counter.
class BehaviourActionCost : public Engine::Asset {
public:
    ENGINE_NESTED_ENUM(ActionCostType, Move, Attack, Ability);

    static void Describe(Engine::Type<BehaviourActionCost>& type) {
        type.Field("MoveCost", &BehaviourActionCost::MoveCost);
        type.Field("AttackCost", &BehaviourActionCost::AttackCost);
        type.Field("AbilityCost", &BehaviourActionCost::AbilityCost);
        type.Field("EndTurnCost", &BehaviourActionCost::EndTurnCost);
    }

    int MoveCost = 0;
    int AttackCost = 0;
    int AbilityCost = 0;
    int EndTurnCost = 0;
};

}  // namespace Korvex::Combat
