/*
 * Makes the concrete combat behaviours and targeting strategies known to the engine's type
 * registry, each under a text name equal to its class name. The first group holds the behaviours
 * with their quota, cost and phase condition types, the second the strategies that a behaviour
 * asks for a target or a way to walk.
 */
#include "combat/behaviours/register_types.h"

#include "combat/behaviours/action_budget.h"
#include "combat/behaviours/behaviour_simple.h"
#include "combat/behaviours/targeting/ability_strategies.h"
#include "combat/behaviours/targeting/attack_strategies.h"
#include "combat/behaviours/targeting/route_strategies.h"
#include "combat/behaviours/tutorial/behaviour_tutorial.h"
#include "engine/reflect/type_registry.h"

namespace Korvex::Combat::Behaviours {

// The name is a separate string, so renaming a class leaves its registered name as it was until
// the string is changed too.
void RegisterTypes(Engine::TypeRegistry& registry) {
    registry.Add<BehaviourActionQuota>("BehaviourActionQuota");
    registry.Add<BehaviourActionCost>("BehaviourActionCost");
    registry.Add<BehaviourPhaseConditionHealth>("BehaviourPhaseConditionHealth");
    registry.Add<BehaviourSimple>("BehaviourSimple");
    registry.Add<BehaviourTutorialEnemyOne>("BehaviourTutorialEnemyOne");
    registry.Add<BehaviourTutorialEnemyTwo>("BehaviourTutorialEnemyTwo");
    registry.Add<BehaviourTutorialMayoress>("BehaviourTutorialMayoress");

    // Strategies go by kind: mission, ability, attack, movement, interact. Their abstract bases
    // are not registered, and a strategy that derives from another follows its parent, as
    // BehaviourTargetingMovementBehind follows BehaviourTargetingMovementClosest.
    registry.Add<BehaviourTargetingMissionStandard>("BehaviourTargetingMissionStandard");
    registry.Add<BehaviourTargetingMissionFromBehind>("BehaviourTargetingMissionFromBehind");
    registry.Add<BehaviourTargetingAbilityClosest>("BehaviourTargetingAbilityClosest");
    registry.Add<BehaviourTargetingAbilityLowestHealth>("BehaviourTargetingAbilityLowestHealth");
    registry.Add<BehaviourTargetingAbilityRandom>("BehaviourTargetingAbilityRandom");
    registry.Add<BehaviourTargetingAbilityRandomAdjacentTo>("BehaviourTargetingAbilityRandomAdjacentTo");
    registry.Add<BehaviourTargetingAbilityTargetPerRoundOrRandom>("BehaviourTargetingAbilityTargetPerRoundOrRandom");
    registry.Add<BehaviourTargetingAttackClosest>("BehaviourTargetingAttackClosest");
    registry.Add<BehaviourTargetingAttackClosestFromBehind>("BehaviourTargetingAttackClosestFromBehind");
    registry.Add<BehaviourTargetingAttackMostHealth>("BehaviourTargetingAttackMostHealth");
    registry.Add<BehaviourTargetingMovementClosest>("BehaviourTargetingMovementClosest");
    registry.Add<BehaviourTargetingMovementBehind>("BehaviourTargetingMovementBehind");
    registry.Add<BehaviourTargetingInteractPathBlocking>("BehaviourTargetingInteractPathBlocking");
}

}  // namespace Korvex::Combat::Behaviours
