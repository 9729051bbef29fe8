#include "dialogue/tutorial/ftue_combat_controller.h"

#include "combat/hud/combat_ui_input_system.h"
#include "combat/simulation/battle/combat_simulator.h"
#include "engine/animation/timeline/playable_director.h"
#include "engine/reflect/type.h"
#include "engine/scene/world.h"
#include "state/state_manager.h"

namespace Korvex::Combat {

using Studio::StateManagement::StateManager;

void FTUECombatController::Describe(Engine::Type<FTUECombatController>& type) {
    type.Field("Director", &FTUECombatController::Director, Engine::Required);
    type.Field("CombatSimulator", &FTUECombatController::CombatSimulator);
    type.Action("PauseDirector", &FTUECombatController::PauseDirector);
    type.Action("RunCombat", &FTUECombatController::RunCombat);
    type.Action("EndCombat", &FTUECombatController::EndCombat);
}

void FTUECombatController::OnWake() {
    Studio::Core::EventsBase::EventLoggedEvent().Subscribe(this, &FTUECombatController::HandleEventLogged);
}

void FTUECombatController::OnDestroy() {
    Studio::Core::EventsBase::EventLoggedEvent().Unsubscribe(this, &FTUECombatController::HandleEventLogged);
}

void FTUECombatController::HandleEventLogged(const Studio::Core::EventsBase::EventArgs& args) {
    if (args.Type != Studio::Core::EventType::EnterRoom || !StateManager::IsState<State::FTUE>()) return;
    if (auto* input = Engine::Scenes().FindComponent<CombatUIInputSystem>()) input->SwitchAutoPlayOff();
}

void FTUECombatController::OnStart() {
    if (!CombatSimulator) CombatSimulator = Engine::Scenes().FindComponent<Combat::CombatSimulator>();
}

void FTUECombatController::PauseDirector() {
    if (StateManager::IsState<State::FTUE>() && Director) Director->Pause();
}

void FTUECombatController::RunCombat() {
    if (StateManager::IsState<State::FTUE>() && CombatSimulator) CombatSimulator->Run();
}

void FTUECombatController::EndCombat() {
    if (Director) Director->Play();
}

Engine::Task<> FTUECombatController::ResetCombat() {
    if (CombatSimulator) co_await CombatSimulator->CompleteResetAsync();
}

}  // namespace Korvex::Combat
