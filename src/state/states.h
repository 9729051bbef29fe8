// Every scene and screen of the game. Their names are stored in saves and built into text keys, so they never change.
// A new state also joins the list in state_type.cpp and the catalogue in content/boot.
#pragma once

#include "state/state_type.h"

#define STUDIO_STATE(Class, ...)                         \
    struct Class : Base __VA_OPT__(, ) __VA_ARGS__ {     \
        static constexpr std::string_view Name = #Class; \
    }

namespace Studio::StateManagement::State {

/// Stands for every state when a handler is registered; never a target.
STUDIO_STATE(All);
/// Current before the first change.
STUDIO_STATE(StartUp);
/// As a target, goes back.
STUDIO_STATE(Previous);
/// The major state before the first change, and of a state with no parent.
STUDIO_STATE(Invalid, IMajorState);
/// The loading screen.
STUDIO_STATE(Blackboard, IMajorState);
STUDIO_STATE(Hub, IMajorState);
STUDIO_STATE(Shop);
STUDIO_STATE(CinematicState, IDisallowedAsPreviousState<Hub>);

}  // namespace Studio::StateManagement::State

namespace Korvex::StateManagement::State {

using namespace Studio::StateManagement::State;
using Studio::StateManagement::IDisallowedAsPreviousState;
using Studio::StateManagement::IGameplayState;
using Studio::StateManagement::IMajorState;

STUDIO_STATE(Combat, IMajorState, IGameplayState);
/// Between two floors of a dungeon.
STUDIO_STATE(CombatTransition, IMajorState);
/// The first-time tutorial.
STUDIO_STATE(FTUE, IMajorState, IGameplayState);
/// A bare scene for developers.
STUDIO_STATE(Empty, IMajorState);
/// The world map.
STUDIO_STATE(Campaign);
/// Team selection.
STUDIO_STATE(Embark);
STUDIO_STATE(PostBattle);
STUDIO_STATE(Dungeon);
STUDIO_STATE(DailyLogin);
STUDIO_STATE(EndOfAct);
STUDIO_STATE(EndOfGame, IDisallowedAsPreviousState<Hub>);
STUDIO_STATE(Barracks);
STUDIO_STATE(Dismiss);
STUDIO_STATE(Inspect);
STUDIO_STATE(Forge);
STUDIO_STATE(Guild);
STUDIO_STATE(Caravan);
STUDIO_STATE(Gacha, IDisallowedAsPreviousState<Caravan>);
STUDIO_STATE(NewHero, IDisallowedAsPreviousState<Hub>);
/// The shop screen.
STUDIO_STATE(Market);
STUDIO_STATE(Inn);
STUDIO_STATE(Faction);
STUDIO_STATE(Merge);
STUDIO_STATE(Lore);

}  // namespace Korvex::StateManagement::State

#undef STUDIO_STATE

namespace Korvex {
/// Holds the framework's states as well as the game's.
namespace State = StateManagement::State;
}  // namespace Korvex
