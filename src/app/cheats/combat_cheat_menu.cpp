#include "app/cheats/combat_cheat_menu.h"

#include "combat/behaviours/behaviour_base.h"
#include "combat/simulation/battle/combat_simulator.h"
#include "combat/simulation/battle/simulation_command_system.h"
#include "combat/simulation/entities/combatant.h"
#include "combat/simulation/rooms/room_conditions.h"
#include "combat/simulation/rooms/room_instance.h"
#include "combat/simulation/stats/korvex_ce_health.h"
#include "core/device/kernel.h"
#include "engine/async/clock.h"
#include "engine/async/waits.h"
#include "engine/reflect/type.h"
#include "state/state_manager.h"

namespace Korvex::Cheats {

using Combat::CombatantList;

void CombatCheatMenu::Describe(Engine::Type<CombatCheatMenu>& type) {
    type.Field("CombatSimulator", &CombatCheatMenu::CombatSimulator);
    type.Action("SkipRoom", &CombatCheatMenu::SkipRoom);
    type.Action("SkipEncounterVictory", &CombatCheatMenu::SkipEncounterVictory);
    type.Action("SkipEncounterDefeat", &CombatCheatMenu::SkipEncounterDefeat);
    type.Action("LogCommands", &CombatCheatMenu::LogCommands);
    type.Action("LowFPS", &CombatCheatMenu::LowFPS);
    type.Action("ResetFPS", &CombatCheatMenu::ResetFPS);
    type.Action("CacheTiles", &CombatCheatMenu::CacheTiles);
    type.Action("LoadEmptyScene", &CombatCheatMenu::LoadEmptyScene);
}

bool CombatCheatMenu::IsFighting() const {
    return CombatSimulator && CombatSimulator->IsRunning() && CombatSimulator->CurrentRoomInstance &&
           CombatSimulator->CurrentRoomIndex < std::ssize(CombatSimulator->Rooms);
}

#if MORVANE_DEVELOPMENT
namespace {

/// By copy, since each death changes the simulator's lists.
void Fell(CombatantList fighters) {
    for (const Engine::Ref<Combat::Combatant>& fighter : fighters) {
        auto* health = fighter && fighter->InSimulation() ? fighter->GetCEComponent<Combat::KorvexCEHealth>() : nullptr;
        if (health && health->Value() > 0) health->SetValue(0);
    }
}

/// The simulator decides a room only after an action, so turns are ended, whoever's they are, until it has: a turn
/// that begins after the fall would otherwise wait for the player.
Engine::Task<> EndTurnsUntilDecided(Engine::Ref<Combat::CombatSimulator> simulator) {
    const int room = simulator->CurrentRoomIndex;
    while (simulator && simulator->IsRunning() && simulator->CurrentRoomIndex == room) {
        const auto& current = simulator->CurrentCombatEntity;
        if (current && current->Behaviour) current->Behaviour->ForceEndTurn();
        co_await Engine::NextUpdate();
    }
}

/// A room won only at its exit or after its rounds is not won by its foes' fall, and its turns would run on to
/// whatever loses it, such as a limit of rounds. So the fall is made enough for this visit, until the room is decided.
Engine::Task<> WinRoom(Engine::Ref<Combat::CombatSimulator> simulator) {
    const Engine::Ref<Combat::RoomVictoryConditions> victory = simulator->CurrentRoomInstance->VictoryConditions;
    const bool defaultDisabled = victory && std::exchange(victory->DisableDefaultCondition, false);
    Fell(simulator->Enemies);
    co_await EndTurnsUntilDecided(simulator);
    if (victory) victory->DisableDefaultCondition = defaultDisabled;
}

}  // namespace

void CombatCheatMenu::SkipRoom() {
    if (!IsFighting()) return;
    WinRoom(CombatSimulator).Forget();
}

void CombatCheatMenu::SkipEncounterVictory() {
    if (!IsFighting()) return;
    // The room that is won next is taken for the last, and so no room follows it.
    CombatSimulator->CurrentRoomIndex = static_cast<int>(CombatSimulator->Rooms.size()) - 1;
    SkipRoom();
}

void CombatCheatMenu::SkipEncounterDefeat() {
    if (!IsFighting()) return;
    Fell(CombatSimulator->Players);
    EndTurnsUntilDecided(CombatSimulator).Forget();
}

void CombatCheatMenu::LogCommands() {
    if (CombatSimulator && CombatSimulator->SimulationCommandSystem)
        CombatSimulator->SimulationCommandSystem->LogOutCurrentCommands();
}

void CombatCheatMenu::LowFPS() {
    Engine::Time().TargetFrameRate = LowFrameRate;
}

void CombatCheatMenu::ResetFPS() {
    Studio::Core::Kernel::UpdateTargetFramerate();
}

void CombatCheatMenu::CacheTiles() {
    if (!CombatSimulator) return;
    for (const CombatantList* side : {&CombatSimulator->Enemies, &CombatSimulator->Players}) {
        for (const Engine::Ref<Combat::Combatant>& fighter : *side)
            if (fighter && fighter->InSimulation()) fighter->CacheReachableTiles();
    }
}
#else
void CombatCheatMenu::SkipRoom() {}
void CombatCheatMenu::SkipEncounterVictory() {}
void CombatCheatMenu::SkipEncounterDefeat() {}
void CombatCheatMenu::LogCommands() {}
void CombatCheatMenu::LowFPS() {}
void CombatCheatMenu::ResetFPS() {}
void CombatCheatMenu::CacheTiles() {}
#endif

void CombatCheatMenu::LoadEmptyScene() {
    Studio::StateManagement::StateManager::ChangeState<State::Empty>();
}

}  // namespace Korvex::Cheats
