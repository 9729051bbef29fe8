// Phases and criteria in one flag set each, as designers pick them. Their bits are not those of `CombatEffectPhase`:
// they become conditions by member name.
#pragma once

#include "combat/effects/combat_effect_condition.h"

namespace CombatEffects {

// Bits 0 to 7 mean the same in all three sets, but from bit 8 on they part: `1 << 8` is `Attack`
// here and `Application` in the other two. A value must therefore not be cast from one set to
// another. Bits 22 to 24 have no member, yet `All`, being -1, sets them too.
ENGINE_FLAGS(GeneratorPhase, None = 0, TileEnter = 1, TileExit = 1 << 1, TurnStart = 1 << 2, TurnEnd = 1 << 3,
             RoomStart = 1 << 4, RoomEnd = 1 << 5, EncounterStart = 1 << 6, EncounterEnd = 1 << 7, Attack = 1 << 8,
             GeneratorMatch = 1 << 9, Death = 1 << 10, Ability = 1 << 11, ShoveEnd = 1 << 12, Kick = 1 << 13,
             MoveEnd = 1 << 14, PostAttacked = 1 << 15, InvolvedCombatantOccupiedTileMatch = 1 << 16,
             PostHealed = 1 << 17, PostDidCriticalAttack = 1 << 18, PullEnd = 1 << 19, PostDidHeal = 1 << 20,
             PreTurnStart = 1 << 21, PostDamaged = 1 << 25, PostDidAttack = 1 << 26, DistributorInvolvedMatch = 1 << 27,
             Summoned = 1 << 28, All = -1);

// The members fill bits 0 to 30, so with a 32-bit int only the sign bit is left for another one.
ENGINE_FLAGS(DistributorPhase, None = 0, TileEnter = 1, TileExit = 1 << 1, TurnStart = 1 << 2, TurnEnd = 1 << 3,
             RoomStart = 1 << 4, RoomEnd = 1 << 5, EncounterStart = 1 << 6, EncounterEnd = 1 << 7, Application = 1 << 8,
             Permanent = 1 << 9, DistributorMatch = 1 << 10, GeneratorMatch = 1 << 11, InvolvedMatch = 1 << 12,
             Death = 1 << 13, Attack = 1 << 14, Ability = 1 << 15, ShoveEnd = 1 << 16, Kick = 1 << 17,
             MoveEnd = 1 << 18, PostAttacked = 1 << 19, InvolvedCombatantOccupiedTileMatch = 1 << 20,
             PostHealed = 1 << 21, PostDidCriticalAttack = 1 << 22, PullEnd = 1 << 23, PostDidHeal = 1 << 24,
             PostDamaged = 1 << 25, PostDidAttack = 1 << 26, PrevTileIsNotLinkedDist = 1 << 27,
             ExcludeGenerator = 1 << 28, PreTurnStart = 1 << 29, Summoned = 1 << 30, All = -1);

// `ToCondition` passes these member names on as text, so renaming one changes what the condition
// is asked to add, while renumbering one changes the meaning of values already kept as numbers.
// For example, `TurnStart | ReceiverMatch` is 4 + 1024 = 1028 and adds those two names; the same
// 1028 would read as `TurnStart | DistributorMatch` in `DistributorPhase` and as `TurnStart |
// Death` in `GeneratorPhase`.
ENGINE_FLAGS(ReceiverPhase, None = 0, TileEnter = 1, TileExit = 1 << 1, TurnStart = 1 << 2, TurnEnd = 1 << 3,
             RoomStart = 1 << 4, RoomEnd = 1 << 5, EncounterStart = 1 << 6, EncounterEnd = 1 << 7, Application = 1 << 8,
             Permanent = 1 << 9, ReceiverMatch = 1 << 10, GeneratorMatch = 1 << 11, Death = 1 << 12, Attack = 1 << 13,
             Ability = 1 << 14, ShoveEnd = 1 << 15, Kick = 1 << 16, MoveEnd = 1 << 17, PostAttacked = 1 << 18,
             PullEnd = 1 << 19, PostHealed = 1 << 20, PostDidCriticalAttack = 1 << 21, DistributorMatch = 1 << 22,
             PostDamaged = 1 << 23, PostDidHeal = 1 << 24, Summoned = 1 << 25, PostDidAttack = 1 << 26,
             NextTileIsNotLinkedDist = 1 << 27, PreTurnStart = 1 << 28, All = -1);

/// `Kick` becomes `Shove`. A member with no counterpart is logged, after `complaint`, and left out.
CombatEffectCondition ToCondition(ReceiverPhase phases, std::string_view complaint);

/// Leaves out the entries that name no phase.
ConditionList ToConditions(const std::vector<ReceiverPhase>& entries, std::string_view complaint);

}  // namespace CombatEffects
