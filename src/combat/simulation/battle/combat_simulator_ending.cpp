// CombatSimulator: handing a finished battle over, playing it again, and unloading it.
#include "combat/behaviours/behaviour_base.h"
#include "combat/simulation/battle/combat_simulator.h"
#include "combat/simulation/battle/i_combat_input.h"
#include "combat/simulation/battle/i_combat_visualiser.h"
#include "combat/simulation/battle/i_tutorial_battle.h"
#include "combat/simulation/battle/simulation_command_system.h"
#include "combat/simulation/encounters/encounter.h"
#include "combat/simulation/entities/combatant.h"
#include "combat/simulation/rooms/room_instance.h"
#include "core/core_manager.h"
#include "core/events/events.h"
#include "core/services/i_screen_transition.h"
#include "data/save/i_database_manager.h"
#include "engine/scene/world.h"
#include "heroes/character_data.h"
#include "heroes/character_instance_data.h"
#include "state/state_manager.h"

namespace Korvex::Combat {

using Engine::Ref;
using Engine::Task;
using Studio::Core::CoreManager;
using Studio::Core::Events;
using Studio::StateManagement::StateOf;
using Studio::StateManagement::StateType;

void CombatSimulator::EndBattle() {
    if (PendingVictory) Events::LogEvent(Studio::Core::EventType::DefeatBattle, 1, Events::Battle(Encounter->ID));
    if (FTUECombatController) return EndTutorialBattleAsync().Forget();
    Studio::StateManagement::StateManager::ChangeState<State::PostBattle>();
}

Task<> CombatSimulator::EndTutorialBattleAsync() {
    co_await CombatVisualiser->ReturnCameraToOverviewAsync();
    FTUECombatController->EndCombat();
}

void CombatSimulator::OnEnterState(State::PostBattle, StateType) {
    CombatVisualiser->ShowMissionEnd(PendingVictory);
}

void CombatSimulator::OnExitState(State::PostBattle, StateType nextState) {
    CombatVisualiser->CloseMissionEnd(nextState != StateOf<State::CinematicState>());
}

void CombatSimulator::OnEnterState(State::Combat, StateType previousState) {
    if (previousState != StateOf<State::PostBattle>()) return;
    SwitchAutoPlayOff();
    StartReplayAsyncVoid().Forget();
}

void CombatSimulator::OnEnterState(State::FTUE, StateType) {
    FindCombatInput();
}

void CombatSimulator::SwitchAutoPlayOff() {
    if (!Input_) FindCombatInput();
    if (Input_) Input_->SwitchAutoPlayOff();
}

void CombatSimulator::StartReplayFromPause() {
    // With no loop to wind down, nothing would ever lift the cover.
    if (!Running_ || PendingReplay) return;
    PendingReplay = true;
    TurnEndCancellationSource.Cancel();
    // This releases a behaviour that waits for the player.
    if (CurrentCombatEntity) BehaviourOf(*CurrentCombatEntity).ForceEndTurn();
    EncounterEndCancellationSource.Cancel();
    UnloadCancellationSource.Cancel();
    if (auto* cover = CoreManager::ScreenTransition()) cover->StartIntro().Forget();
    SwitchAutoPlayOff();
}

bool CombatSimulator::CanGiveUp() const {
    return Running_ && !PendingReplay && !Unloading && !FTUECombatController && !IsRoomOver() && CurrentRoomInstance &&
           CurrentRoomIndex >= 0 && CurrentRoomIndex < std::ssize(Rooms);
}

/// Decided at once, as a fall is after the blow that brings it: the loop then winds down as after any defeat.
void CombatSimulator::GiveUpFromPause() {
    if (!CanGiveUp()) return;
    Lose(DefeatCause::GaveUp, 0);
    // This releases a hero who waits for the player, and leaves a foe's further actions undone.
    if (CurrentCombatEntity && CurrentCombatEntity->Behaviour) CurrentCombatEntity->Behaviour->ForceEndTurn();
}

Task<> CombatSimulator::StartReplayAsyncVoid() {
    CountMissionForHeroes();
    co_await Engine::WaitUntil([this] {
        return Unloading || !CoreManager::ScreenTransition() || CoreManager::ScreenTransition()->IsActive();
    });
    co_await CompleteResetAsync();
    if (Unloading) co_return;

    CombatVisualiser->ResetBlood();
    CombatVisualiser->PlayEncounterAudio(*CurrentRoomInstance);
    if (auto* cover = CoreManager::ScreenTransition()) co_await cover->StartOutro();
    if (!Unloading) Run();
}

/// The tutorial's authored heroes have no saved record to count in.
void CombatSimulator::CountMissionForHeroes() const {
    std::vector<int> ids;
    for (const Ref<Combatant>& hero : Players) {
        if (const auto& record = hero->CharacterInstanceData->InitData) ids.push_back(record->ID.Value());
    }
    if (!ids.empty() && CoreManager::DB()) CoreManager::DB()->Get<Characters::CharacterData>()->TeamEnterBattle(ids);
}

Task<> CombatSimulator::CompleteResetAsync() {
    if (Unloading) co_return;
    UnloadCancellationSource = {};
    TotalTurnCount = TotalTapCount = TotalDragCount = 0;
    co_await SimulationCommandSystem->FlushWaitHandle.WaitAsync();
    co_await FlushAsync();
    co_await ResetSimulationAsync();
    Engine::Time().Scale = 1;
    if (!Unloading) CombatVisualiser->StopEncounterAudio();
}

Task<> CombatSimulator::ResetSimulationAsync() {
    if (CurrentRoomRoot) CurrentRoomRoot->SetActive(false);
    CurrentRoomIndex = -1;
    OutOfSimulationEntities.clear();
    for (size_t index = 0; index < Entities.size(); ++index) {
        const Ref<KorvexEntityBase> entity = Entities.EntryAt(index).second;
        if (!entity->CanReset()) co_await Engine::WaitUntil([entity] { return !entity || entity->CanReset(); });
        if (entity) entity->ResetEntity();
    }
    co_await SetNextRoomAsync();
    if (Unloading) co_return;

    CombatVisualiser->PreparePlayersToRunOnField();
    CombatVisualiser->PrepareForStartRoomIntro();
    CombatVisualiser->HideCombatUI(nullptr, 0);
}

void CombatSimulator::OnListenerDestroy() {
    // A battle that ends with the game, not by unloading, may leave commands waiting to be shown. The shared command
    // system would keep them, and they link back to it, so that every figure and asset of the battle outlived the game.
    if (!Unloading && SimulationCommandSystem) SimulationCommandSystem->Unload();
}

/// Also sound after a load that failed half-way.
Task<> CombatSimulator::UnloadAsync() {
    if (std::exchange(Unloading, true)) co_return;
    TurnEndCancellationSource.Cancel();
    EncounterEndCancellationSource.Cancel();
    UnloadCancellationSource.Cancel();
    if (SimulationCommandSystem) co_await SimulationCommandSystem->FlushWaitHandle.WaitAsync();

    if (CombatVisualiser) CombatVisualiser->Unload();
    if (SimulationCommandSystem) SimulationCommandSystem->Unload();
    if (KorvexCESystem) KorvexCESystem->Reset();
    SimulationCommandSystemRef.ReleaseAsset();
    GridSystemAssetRef.ReleaseAsset();
    CombatEffectSystemAssetRef.ReleaseAsset();

    for (const auto& [uid, entity] : std::exchange(Entities, {})) {
        if (entity) entity->Unload();
    }
    for (const RoomData& room : std::exchange(Rooms, {})) {
        Engine::ReleaseInstance(room.RoomInstance->Owner());
        room.RoomLayout->Owner().Destroy();
    }
    CurrentRoomInstance = nullptr;
    Enemies.clear();
    NonCombatants.clear();
}

}  // namespace Korvex::Combat
