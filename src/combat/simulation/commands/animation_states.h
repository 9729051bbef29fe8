#pragma once

#include "engine/animation/state_behaviour.h"
#include "engine/reflect/enum_table.h"

namespace Korvex::Combat {

/// Each name is also that of an animator state, of the trigger that starts it and of the text its events carry.
ENGINE_ENUM(AnimationStates, none, rez, dead, death, damage, dodge, idle2, attack, criticalAttack, killShot, buff,
            defensive, overwatch, kick, faceLeft, faceRight, faceReverse, flinch, ability_1, ability_2, ability_3,
            footStep, endTurn, resurrect, dying, flair, enraged);

inline std::string StateName(AnimationStates state) {
    return Engine::EnumName(state);
}

inline int StateHashOf(AnimationStates state) {
    return Engine::StateHash(StateName(state));
}

}  // namespace Korvex::Combat
