// The typed addresses by which content names a battle's assets and templates, for headers that only store one.
#pragma once

#include "engine/assets/asset_reference.h"

namespace Korvex::Combat {

class BehaviourBase;
class Combatant;
class Encounter;
class EncounterMaster;
class EncounterTheme;
class KorvexArenaGrid;
class KorvexEntityBase;
class RoomInstance;
class SimulationCommandSystem;

using AssetReferenceBehaviour = Engine::AssetReferenceT<BehaviourBase>;
using AssetReferenceEncounter = Engine::AssetReferenceT<Encounter>;
using AssetReferenceEncounterMaster = Engine::AssetReferenceT<EncounterMaster>;
using AssetReferenceEncounterTheme = Engine::AssetReferenceT<EncounterTheme>;
using AssetReferenceKorvexGridSystem = Engine::AssetReferenceT<KorvexArenaGrid>;
using AssetReferenceSimulationCommandSystem = Engine::AssetReferenceT<SimulationCommandSystem>;

using AssetReferenceCombatant = Engine::ComponentReference<Combatant>;
using AssetReferenceKorvexEntityBase = Engine::ComponentReference<KorvexEntityBase>;
using AssetReferenceRoomInstance = Engine::ComponentReference<RoomInstance>;

}  // namespace Korvex::Combat
