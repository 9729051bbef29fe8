// CombatSimulator: the loop of rooms, turns and actions. Any wait can end with the battle abandoned, by an unload or
// for a replay, and so each is followed by a test for that.
#include "combat/behaviours/behaviour_base.h"
#include "combat/simulation/battle/combat_simulator.h"
#include "combat/simulation/battle/i_combat_visualiser.h"
#include "combat/simulation/battle/simulation_command_system.h"
#include "combat/simulation/encounters/encounter.h"
#include "combat/simulation/encounters/i_battle_campaign.h"
#include "combat/simulation/entities/combatant.h"
#include "combat/simulation/rooms/room_conditions.h"
#include "combat/simulation/rooms/room_entity_spawner.h"
#include "combat/simulation/rooms/room_instance.h"
#include "combat/simulation/stats/korvex_ce_component_base.h"
#include "core/core_manager.h"
#include "core/events/events.h"
#include "core/services/i_dialogue_system.h"
#include "core/services/i_localisation_manager.h"

namespace Korvex::Combat {

using Engine::Ref;
using Engine::Task;
using Studio::Core::CoreManager;
using Studio::Core::Events;
using Studio::Core::EventType;
using Studio::Presentation::Localised;

namespace {

constexpr float SecondsToHideHud = 0.4f;

std::string RoomTitle(int roomIndex, size_t roomCount) {
    const auto* campaign = CoreManager::Get<IBattleCampaign>();
    if (const std::optional<int> floor = campaign ? campaign->DungeonFloor() : std::nullopt) {
        return Localised("INFO_FLOOR", *floor + 1);
    }
    return Localised("INFO_ROOM", roomIndex + 1, roomCount);
}

bool IsDialogueRunning() {
    return CoreManager::Dialogue() && CoreManager::Dialogue()->IsRunning();
}

}  // namespace

void CombatSimulator::Run() {
    RunEncounterAsync().Forget();
}

Task<> CombatSimulator::RunEncounterAsync() {
    Running_ = true;
    PendingReplay = false;
    LostBy = DefeatCause::None;
    LostRoomLastRound = 0;
    EncounterEndCancellationSource = {};
    co_await CacheEnemyReachableTiles();
    if (!Unloading) {
        KorvexCESystem->RunPhase(CombatEffectPhase::EncounterStart);
        Events::LogEvent(EventType::EnterBattle, 1, Events::Battle(Encounter->ID));
        // A behaviour or the presenter may answer the cancellation by throwing, and a replay must still follow.
        co_await Engine::WasCancelled(RunRoomAsync());
    }
    // After an unload the effect system may already serve the next battle, and the presenter is gone.
    if (!Unloading) {
        KorvexCESystem->RunPhase(CombatEffectPhase::EncounterEnd);
        co_await CombatVisualiser->RunEndOfEncounterVisualsAsync();
    }
    if (PendingReplay) co_await SimulationCommandSystem->FlushWaitHandle.WaitAsync();

    Running_ = false;
    if (Unloading) co_return;
    std::exchange(PendingReplay, false) ? StartReplayAsyncVoid().Forget() : EndBattle();
}

Task<> CombatSimulator::RunRoomAsync() {
    if (Encounter->PauseTurnsOnStart) AllowTurnsStart.Reset();
    while (CurrentRoomIndex < std::ssize(Rooms) && !IsAbandoned()) {
        co_await BeginRoomAsync();
        co_await RunTurnsAsync();
        if (IsEncounterOver()) {
            co_await FinishDialogueAsync();
            co_return;
        }
        co_await LeaveRoomAsync();
    }
    // The last room won: a dialogue logged at the battle's end would find the service taken.
    if (!IsAbandoned()) co_await FinishDialogueAsync();
}

/// A dialogue may wait for a move, a strike or a turn that a decided battle will never bring, so outside the tutorial,
/// whose dialogues shape its battles to their end, a dialogue still running is skipped, as its Skip button would.
Task<> CombatSimulator::FinishDialogueAsync() {
    // Asked again each frame: a dialogue still loading takes no skip.
    while (!Unloading && IsDialogueRunning()) {
        if (!FTUECombatController) CoreManager::Dialogue()->DialogueSkip();
        co_await Engine::NextUpdate();
    }
}

Task<> CombatSimulator::BeginRoomAsync() {
    co_await CombatVisualiser->PlayRoomInstanceIntroAsync();
    {
        // A battle given up while a dialogue holds its first turn ends without that turn.
        Engine::CancellationSource ended = Engine::CancellationSource::Linked(UnloadCancellationSource.Token(),
                                                                              EncounterEndCancellationSource.Token());
        co_await AllowTurnsStart.WaitAsync(ended.Token());
    }
    if (IsEncounterOver()) co_return;

    KorvexCESystem->RunPhase(CombatEffectPhase::RoomStart);
    TurnEndCancellationSource = {};
    CombatVisualiser->ShowTitle(RoomTitle(CurrentRoomIndex, Rooms.size()));
    Events::LogEvent(EventType::EnterRoom, 1, Events::Battle(Encounter->ID), Events::RoomIndex(CurrentRoomIndex));
    co_await SimulationCommandSystem->FlushWaitHandle.WaitAsync();
}

Task<> CombatSimulator::LeaveRoomAsync() {
    CombatVisualiser->AddEndOfRoomVisuals();
    KorvexCESystem->RunPhase(CombatEffectPhase::RoomEnd);
    co_await FlushAsync();
    if (IsAbandoned()) co_return;

    Events::LogEvent(EventType::DefeatRoom, 1, Events::Battle(Encounter->ID), Events::RoomIndex(CurrentRoomIndex));
    co_await AllowRoomTransition.WaitAsync(UnloadCancellationSource.Token());
    if (IsAbandoned()) co_return;

    CombatVisualiser->HideCombatUI(this, SecondsToHideHud);
    co_await SetNextRoomAsync();
}

Task<> CombatSimulator::RunTurnsAsync() {
    while (!IsRoomOver()) {
        CurrentCombatEntity = GetNextEntity();
        if (!CurrentCombatEntity) {
            // A burn can kill at the end of a turn, so the room may be decided outside any action.
            DecideRoom();
            co_return;
        }
        co_await BeginTurnAsync();
        // Given up as the turn began, it has no action.
        if (!IsRoomOver()) co_await RunActionsAsync();
        if (!IsAbandoned()) co_await EndTurnAsync();
        if (!IsAbandoned()) CloseTurn();
    }
}

Task<> CombatSimulator::BeginTurnAsync() {
    CurrentCombatEntity->AddStartOfTurnVisualCommands();
    CombatVisualiser->AddStartOfTurnVisualCommands();
    co_await CombatVisualiser->OnCombatantTurnStartAsync(CurrentCombatEntity);
    if (IsAbandoned()) co_return;

    KorvexCESystem->RunPhase(*CurrentCombatEntity, CombatEffectPhase::TurnStart);
    co_await FlushAsync();
    if (!IsAbandoned()) co_await BehaviourOf(*CurrentCombatEntity).TurnStartAsync(UnloadCancellationSource.Token());
}

/// The commands of the action that ends the turn are flushed along with the turn's own.
Task<> CombatSimulator::RunActionsAsync() {
    for (;;) {
        const bool remaining = co_await BehaviourOf(*CurrentCombatEntity).RunActions(UnloadCancellationSource.Token());
        if (remaining && !IsAbandoned()) co_await RunEndActionVisualsAsync();
        if (IsAbandoned()) co_return;
        // A battle given up leaves a foe's, or auto-play's, further actions undone.
        if (!remaining || IsRoomOver() || IsRoomDecided()) break;
        CombatVisualiser->AddStartOfActionVisualCommands();
    }
    DecideRoom();
}

bool CombatSimulator::IsRoomEnding() const {
    if (IsRoomOver()) return true;
    const RoomInstance* room = CurrentRoomInstance.Get();
    return room && ((room->VictoryConditions && room->VictoryConditions->CheckForVictory()) ||
                    (room->DefeatConditions && room->DefeatConditions->CheckForDefeat()));
}

bool CombatSimulator::IsRoomDecided() const {
    return CurrentRoomInstance->VictoryConditions->CheckForVictory() ||
           CurrentRoomInstance->DefeatConditions->CheckForDefeat();
}

/// When both hold, it is a defeat. A battle already lost, as one given up during the action, stays lost.
void CombatSimulator::DecideRoom() {
    if (IsEncounterOver()) return;
    if (CurrentRoomInstance->VictoryConditions->CheckForVictory()) {
        PendingVictory = true;
        TurnEndCancellationSource.Cancel();
    }
    const RoomDefeatConditions& defeat = *CurrentRoomInstance->DefeatConditions;
    if (defeat.CheckForDefeat()) Lose(defeat.Cause(), defeat.LastRound());
}

void CombatSimulator::Lose(DefeatCause cause, int lastRound) {
    PendingVictory = false;
    LostBy = cause;
    LostRoomLastRound = lastRound;
    Events::LogEvent(EventType::LoseBattle, 1, Events::Battle(Encounter->ID));
    TurnEndCancellationSource.Cancel();
    EncounterEndCancellationSource.Cancel();
}

Task<> CombatSimulator::EndTurnAsync() {
    co_await BehaviourOf(*CurrentCombatEntity).TurnEndAsync(UnloadCancellationSource.Token());
    if (IsAbandoned()) co_return;
    KorvexCESystem->RunPhase(*CurrentCombatEntity, CombatEffectPhase::TurnEnd);

    // Not a count of the list: the current entity may have died, and left it already.
    const bool endsRound = std::ranges::count(OpenTurnList, CurrentCombatEntity) == std::ssize(OpenTurnList);
    if (endsRound) {
        for (const Ref<RoomEntitySpawner>& spawner : CurrentRoomInstance->EntitySpawners)
            spawner->SpawnByRound(RoundCount + 1);
    }
    if (!TurnOrder.empty()) {
        KorvexEntityBase& next = *TurnOrder.front();
        BehaviourOf(next).RefreshBehaviour();
        KorvexCESystem->RunPhase(next, CombatEffectPhase::PreTurnStart);
    }
    co_await RunEndTurnVisualsAsync();
}

void CombatSimulator::CloseTurn() {
    RemoveOutOfSimulationVisiuals();
    std::erase(OpenTurnList, CurrentCombatEntity);
    if (OpenTurnList.empty()) {
        OpenTurnList = TurnOrder;
        ++RoundCount;
        ++TotalTurnCount;
        // A room lost when time runs out, or one that is only to be held, is decided as the round that it names is
        // reached: nobody acts in a round that can no longer count. A room won by its foes' fall or by a round, as the
        // tutorial's road, still gives that round's first turn, which its lesson speaks of.
        const RoomVictoryConditions& victory = *CurrentRoomInstance->VictoryConditions;
        if (!IsRoomOver() && (CurrentRoomInstance->DefeatConditions->CheckForDefeat() ||
                              (victory.LastRoundToHold() > 0 && victory.CheckForVictory())))
            DecideRoom();
        if (!IsRoomOver()) CombatVisualiser->ShowTitle(Localised("MISSIONTRACKER_ROUND", RoundCount));
    }
    ++EntityTurnCount;
}

Task<> CombatSimulator::RunEndActionVisualsAsync() {
    const Task<> shown = FlushAsync();
    co_await Engine::WhenAll(shown, BehaviourOf(*CurrentCombatEntity).CacheBoardStateAsync());
    if (IsAbandoned()) co_return;
    RemoveOutOfSimulationVisiuals();
    Events::LogEvent(EventType::BoardFlush, 1);
}

Task<> CombatSimulator::RunEndTurnVisualsAsync() {
    CurrentCombatEntity->AddEndOfTurnVisualCommands();
    CombatVisualiser->AddEndOfTurnVisualCommands();
    const Task<> shown = FlushAsync();
    co_await Engine::WhenAll(shown, DoWorkBehindTheVisualsAsync());
    if (IsAbandoned()) co_return;
    Events::LogEvent(EventType::BoardFlush, 1);
    // The next one to act, and whatever its turn brings up, would draw the eye from the last blow as it lands.
    co_await CombatVisualiser->UntilTurnSeenAsync();
}

Task<> CombatSimulator::DoWorkBehindTheVisualsAsync() {
    if (!TurnOrder.empty()) {
        co_await BehaviourOf(*TurnOrder.front()).CacheBoardStateAsync();
        co_await Engine::NextUpdate();
    }
    co_await CacheEnemyReachableTiles();
}

/// The heroes' too. One combatant a frame, so that the animations playing meanwhile do not stutter.
Task<> CombatSimulator::CacheEnemyReachableTiles() {
    CombatantList combatants = Enemies;
    combatants.insert(combatants.end(), Players.begin(), Players.end());
    for (const Ref<Combatant>& combatant : combatants) {
        if (IsAbandoned()) co_return;
        if (!combatant->InSimulation()) continue;
        combatant->CacheReachableTiles();
        co_await Engine::NextUpdate();
    }
}

Task<> CombatSimulator::FlushAsync() {
    return SimulationCommandSystem->Flush(UnloadCancellationSource.Token());
}

void CombatSimulator::OnSimulationCommandSystemFlushComplete() {
    for (const auto& [uid, entity] : Entities) {
        if (!entity) continue;
        for (IKorvexCEComponentBase* stat : entity->GetCEComponents<IKorvexCEComponentBase>())
            stat->OnCombatActionEnd();
    }
}

BehaviourBase& CombatSimulator::BehaviourOf(const KorvexEntityBase& entity) {
    if (!entity.Behaviour) throw std::runtime_error(entity.Name() + " is in the turn order but has no behaviour");
    return *entity.Behaviour;
}

}  // namespace Korvex::Combat
