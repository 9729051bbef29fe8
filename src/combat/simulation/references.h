// The typed addresses by which content names a battle's assets and templates, for headers that only store one.
#pragma once

#include "engine/assets/asset_reference.h"

namespace Korvex::Combat {

class BehaviourBase;
class BehaviourActionCost;
class BehaviourActionQuota;
class BehaviourPhaseConditionBase;
class BehaviourTargetingAbilityBase;
class BehaviourTargetingAttackBase;
class BehaviourTargetingInteractBase;
class BehaviourTargetingMissionBase;
class BehaviourTargetingMovementBase;
class Combatant;
class Encounter;
class EncounterMaster;
class EncounterTheme;
class KorvexArenaGrid;
class KorvexEntityBase;
class RoomInstance;
class SimulationCommandSystem;

using AssetReferenceBehaviour = Engine::AssetReferenceT<BehaviourBase>;
using AssetReferenceActionCost = Engine::AssetReferenceT<BehaviourActionCost>;
using AssetReferenceActionQuota = Engine::AssetReferenceT<BehaviourActionQuota>;
using AssetReferenceBehaviourPhaseCondition = Engine::AssetReferenceT<BehaviourPhaseConditionBase>;
using AssetReferenceTargetingAbility = Engine::AssetReferenceT<BehaviourTargetingAbilityBase>;
using AssetReferenceTargetingAttack = Engine::AssetReferenceT<BehaviourTargetingAttackBase>;
using AssetReferenceTargetingInteract = Engine::AssetReferenceT<BehaviourTargetingInteractBase>;
using AssetReferenceTargetingMission = Engine::AssetReferenceT<BehaviourTargetingMissionBase>;
using AssetReferenceTargetingMovement = Engine::AssetReferenceT<BehaviourTargetingMovementBase>;
using AssetReferenceEncounter = Engine::AssetReferenceT<Encounter>;
using AssetReferenceEncounterMaster = Engine::AssetReferenceT<EncounterMaster>;
using AssetReferenceEncounterTheme = Engine::AssetReferenceT<EncounterTheme>;
using AssetReferenceKorvexGridSystem = Engine::AssetReferenceT<KorvexArenaGrid>;
using AssetReferenceSimulationCommandSystem = Engine::AssetReferenceT<SimulationCommandSystem>;

using AssetReferenceCombatant = Engine::ComponentReference<Combatant>;
using AssetReferenceKorvexEntityBase = Engine::ComponentReference<KorvexEntityBase>;
using AssetReferenceRoomInstance = Engine::ComponentReference<RoomInstance>;

}  // namespace Korvex::Combat
