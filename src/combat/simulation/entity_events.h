// Event channels that carry a battle entity, and their listeners, for scenes to wire together.
#pragma once

#include "combat/effects/authoring_phases.h"
#include "combat/simulation/korvex_ce_system.h"
#include "core/events/game_event.h"

namespace Korvex::Combat {

// A declaration is enough, as the channels carry a tile by pointer.
class Tile;

// The entity comes first and T says what goes with it: with Tile* for T, an event carries an
// entity and a tile.
template <class T>
using EntityChannel = Studio::Core::GameEventBaseTwoParam<KorvexEntityBase*, T>;

// Names the channel as its third argument, so a listener is tied to the channel with the same T.
// One made for Tile* therefore does not fit a channel that carries a ReceiverPhase.
template <class T>
using EntityChannelListener = Studio::Core::GameEventListenerTwoParam<KorvexEntityBase*, T, EntityChannel<T>>;

using GameEvent_KorvexEntity = Studio::Core::GameEventBaseOneParam<KorvexEntityBase*>;
using GameEvent_KorvexEntity_DistributorPhase = EntityChannel<CombatEffects::DistributorPhase>;
using GameEvent_KorvexEntity_GeneratorPhase = EntityChannel<CombatEffects::GeneratorPhase>;
using GameEvent_KorvexEntity_ReceiverPhase = EntityChannel<CombatEffects::ReceiverPhase>;
using GameEvent_KorvexEntity_Tile = EntityChannel<Tile*>;

using GameEventListener_KorvexEntity =
    Studio::Core::GameEventListenerBaseOneParam<KorvexEntityBase*, GameEvent_KorvexEntity>;
using GameEventListener_KorvexEntity_DistributorPhase = EntityChannelListener<CombatEffects::DistributorPhase>;
using GameEventListener_KorvexEntity_GeneratorPhase = EntityChannelListener<CombatEffects::GeneratorPhase>;
using GameEventListener_KorvexEntity_ReceiverPhase = EntityChannelListener<CombatEffects::ReceiverPhase>;
using GameEventListener_KorvexEntity_Tile = EntityChannelListener<Tile*>;

}  // namespace Korvex::Combat
