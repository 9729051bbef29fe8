// The battle driver: one component of the combat scene. It loads an encounter's rooms and the team, runs rooms, rounds,
// turns and actions as one chain of tasks, and can start the same battle again without loading it anew.
//
// The scene owns every room and entity, and the simulator only refers to them. The loop is not waited for when the
// battle unloads: it is cancelled, and stops at its next test.
#pragma once

#include "combat/simulation/entities/korvex_entity_base.h"
#include "combat/simulation/korvex_ce_system.h"
#include "combat/simulation/rooms/room_conditions.h"
#include "state/listener_handler_component.h"

namespace Korvex::Characters {
class CharacterInstanceData;
class SynergyData;
}  // namespace Korvex::Characters

namespace Korvex::Combat {

class CombatUIInputSystem;
class ITutorialBattle;
class ICombatInput;
class ICombatVisualiser;
class NonCombatant;
class RoomLayout;
struct RoomInstanceLevelRef;

using CombatantList = std::vector<Engine::Ref<Combatant>>;

class CombatSimulator : public Studio::StateManagement::ListenerHandlerComponent,
                        public Studio::StateManagement::IStateHandler<State::PostBattle>,
                        public Studio::StateManagement::IStateHandler<State::FTUE>,
                        public Studio::StateManagement::IStateHandler<State::Combat> {
public:
    using EntityList = std::vector<Engine::Ref<KorvexEntityBase>>;

    struct RoomData {
        Engine::Ref<Combat::RoomInstance> RoomInstance;
        Engine::Ref<Combat::RoomLayout> RoomLayout;
        /// The level of every entity in the room.
        int RoomLevel = 0;
    };

    static void Describe(Engine::Type<CombatSimulator>& type);
    CombatSimulator();

    // Loading

    /// Loads the preset encounter and team, or else the map's pending ones, and sets up the first room.
    Engine::Task<> LoadAsync();
    /// Loads an entity and its children, gives them their stats and registers them. A second call does nothing.
    Engine::Task<> InitialiseEntity(Engine::Ref<KorvexEntityBase> entity, int level);
    Engine::Task<> UnloadAsync();

    // Running

    /// Starts the encounter, which ends in the `PostBattle` state, or in the tutorial's timeline.
    void Run();
    /// From `Run` until the encounter has been handed over, restarted or unloaded.
    bool IsRunning() const { return Running_; }

    /// Winds the running battle down and starts it again, under the screen cover.
    void StartReplayFromPause();
    /// From a restart's request until the battle runs again.
    bool IsReplayPending() const { return PendingReplay; }
    /// Ends the battle as lost, at the player's word: the move under way plays out, and the battle then ends as one
    /// lost by its heroes' fall does, with the results of a defeat. Refused where `CanGiveUp` is false.
    void GiveUpFromPause();
    /// While a room is being fought, outside the tutorial, whose battle cannot be lost. Between a room's decision and
    /// the next room's first turn the battle is already on its way to an end or to the next room.
    bool CanGiveUp() const;
    /// From the current room's decision, or the battle's end, until the next room's turns begin.
    bool IsRoomOver() const { return IsEncounterOver() || TurnEndCancellationSource.IsCancellationRequested(); }
    /// From the moment the rules hold the current room won or lost, while its last blow may still play out, until the
    /// next room's turns begin: a battle on its way to its results or to the next room.
    bool IsRoomEnding() const;
    /// Asked for when the player skips the tutorial battle's dialogue; the battle then goes on to its ordinary end.
    void SkipEncounterVictory() {}
    /// Puts every entity back and sets up the first room again.
    Engine::Task<> ResetSimulationAsync();
    /// The same after an abandoned attempt: it also plays out the last commands and clears the counters.
    Engine::Task<> CompleteResetAsync();

    void OnSimulationCommandSystemFlushComplete();

    // Rooms and the turn order

    Engine::Task<> SetNextRoomAsync();
    /// Moves the first of the turn order to its end. Null when fewer than two are left.
    KorvexEntityBase* GetNextEntity();
    /// Brings a loaded entity into the fight, to act right after its summoner, or else at `forceInsertAtIndex`, or last
    /// if that is negative. It joins neither `Players` nor `Enemies`, and so holds back neither victory nor defeat.
    void AddRuntimeEntity(KorvexEntityBase& entity, const KorvexEntityBase* summoner, int forceInsertAtIndex,
                          bool addToOpenTurnList);
    void HandleEntityDeath(KorvexEntityBase& entity);
    void RemoveOutOfSimulationVisiuals();

    KorvexEntityBase* GetEntity(int uid) const { return Entities.ValueOr(uid).Get(); }
    /// These are the live lists, the fallen included.
    const CombatantList& GetAllies(const KorvexEntityBase& combatant) const;
    const CombatantList& GetOpponents(const KorvexEntityBase& combatant) const;

    // The tutorial and tests set these three before loading.
    std::shared_ptr<Combat::Encounter> Encounter;
    AssetReferenceEncounterTheme EncounterThemeAssetRef;
    std::vector<std::shared_ptr<Characters::CharacterInstanceData>> CharacterInstanceData;

    /// Set only in the tutorial, whose timeline shows the rooms and takes over at the end.
    Engine::Ref<ITutorialBattle> FTUECombatController;
    /// One anchor for each room.
    std::vector<Engine::Ref<Engine::SceneObject>> RoomRoots;
    /// Authored as one placeholder for each slot of the team; once loaded, the heroes in team order.
    CombatantList Players;

    Engine::Ref<ICombatVisualiser> CombatVisualiser;
    Engine::Ref<CombatUIInputSystem> CombatInput;
    std::shared_ptr<Combat::SimulationCommandSystem> SimulationCommandSystem;
    std::shared_ptr<KorvexArenaGrid> GridSystem;
    std::shared_ptr<Combat::KorvexCESystem> KorvexCESystem;

    std::vector<RoomData> Rooms;
    /// -1 before the first room, and the number of rooms after the last.
    int CurrentRoomIndex = -1;
    Engine::Ref<RoomInstance> CurrentRoomInstance;
    Engine::Ref<RoomLayout> CurrentRoomLayout;
    Engine::Ref<Engine::SceneObject> CurrentRoomRoot;
    CombatantList Enemies;
    std::vector<Engine::Ref<NonCombatant>> NonCombatants;
    /// By UID, everything that was loaded for any room.
    Engine::OrderedMap<int, Engine::Ref<KorvexEntityBase>> Entities;

    /// The first acts next; whoever acts now has already moved to the end.
    EntityList TurnOrder;
    /// Those who have not finished a turn in this round. It decides only where the round ends.
    EntityList OpenTurnList;
    Engine::Ref<KorvexEntityBase> CurrentCombatEntity;
    /// The dead whose visuals are still shown.
    EntityList OutOfSimulationEntities;

    /// Both count from 1 in each room.
    int RoundCount = 0;
    int EntityTurnCount = 0;
    /// Completed rounds of the whole battle, despite its name.
    int TotalTurnCount = 0;
    int TotalTapCount = 0;
    int TotalDragCount = 0;
    /// The outcome that was decided last.
    bool PendingVictory = false;
    /// After a defeat, what lost it; and the round limit of the room that was lost, if it had one.
    DefeatCause LostBy = DefeatCause::None;
    int LostRoomLastRound = 0;

    /// Dialogues close these to hold the battle before a room's first turn, or before it leaves a won room.
    Engine::AsyncManualResetEvent AllowTurnsStart{true};
    Engine::AsyncManualResetEvent AllowRoomTransition{true};
    /// The presenter sets it as a room's first turn begins.
    Engine::AsyncAutoResetEventAll RoomIntroCompleteWaitHandle;

private:
    using Hero = std::shared_ptr<Characters::CharacterInstanceData>;
    using Synergies = std::vector<std::shared_ptr<Characters::SynergyData>>;

    void CheckVisualiser(Engine::Problems& problems) const;
    /// Fills `CombatInput`, and the rules' own handle on the same controls.
    void FindCombatInput();

    Engine::Ref<ICombatInput> Input_;

    // combat_simulator_loading.cpp
    Engine::Task<> LoadSystemsAsync();
    Engine::Task<> LoadEncounterAsync();
    void PlaceRoom(RoomInstance& instance, int level, bool isLast);
    Engine::Task<> LoadInstanceLayoutAsync();
    Engine::Task<> LoadLayoutEntityAsync(Engine::Ref<KorvexEntityBase> entity);
    Engine::Task<> LoadInstanceEntitiesAsync();
    Engine::Task<> LoadPlayerTeamAsync();
    Synergies GatherTeam();
    Engine::Task<> ReplacePlaceholderAsync(size_t slot, AssetReferenceCombatant replacement);
    Engine::Task<> LoadHeroAsync(Engine::Ref<Combatant> combatant, Hero hero, Synergies synergies);
    Engine::Task<> InitialiseChildrenAsync(Engine::Ref<KorvexEntityBase> parent, int level);
    void RegisterEntity(KorvexEntityBase& entity, const char* nameSuffix);
    Engine::Task<> LoadVisualsAsync();

    // combat_simulator_rooms.cpp
    /// Completes at once.
    Engine::Task<> PopulateGridAsync(Engine::Ref<Engine::SceneObject> root);
    void PlaceHeroes();
    void PlaceRoomEntities();
    void Enlist(KorvexEntityBase& entity, bool asEnemy);
    Engine::Task<> PrepareFirstTurnAsync();

    // combat_simulator_loop.cpp
    Engine::Task<> RunEncounterAsync();
    Engine::Task<> RunRoomAsync();
    Engine::Task<> FinishDialogueAsync();
    Engine::Task<> BeginRoomAsync();
    Engine::Task<> LeaveRoomAsync();
    Engine::Task<> RunTurnsAsync();
    Engine::Task<> BeginTurnAsync();
    Engine::Task<> RunActionsAsync();
    Engine::Task<> EndTurnAsync();
    void CloseTurn();
    bool IsRoomDecided() const;
    void DecideRoom();
    void Lose(DefeatCause cause, int lastRound);
    Engine::Task<> RunEndActionVisualsAsync();
    Engine::Task<> RunEndTurnVisualsAsync();
    Engine::Task<> DoWorkBehindTheVisualsAsync();
    Engine::Task<> CacheEnemyReachableTiles();
    Engine::Task<> FlushAsync();
    static BehaviourBase& BehaviourOf(const KorvexEntityBase& entity);

    // combat_simulator_ending.cpp
    void EndBattle();
    Engine::Task<> EndTutorialBattleAsync();
    Engine::Task<> StartReplayAsyncVoid();
    void CountMissionForHeroes() const;
    void SwitchAutoPlayOff();
    void OnEnterState(State::PostBattle, Studio::StateManagement::StateType previousState) override;
    void OnExitState(State::PostBattle, Studio::StateManagement::StateType nextState) override;
    using IStateHandler<State::Combat>::OnExitState;
    using IStateHandler<State::FTUE>::OnExitState;
    void OnEnterState(State::Combat, Studio::StateManagement::StateType previousState) override;
    void OnEnterState(State::FTUE, Studio::StateManagement::StateType previousState) override;
    void OnListenerDestroy() override;

    bool IsAbandoned() const { return UnloadCancellationSource.IsCancellationRequested(); }
    bool IsEncounterOver() const { return IsAbandoned() || EncounterEndCancellationSource.IsCancellationRequested(); }

    Engine::Ref<Engine::SceneObject> CombatVisualiserRoot;
    AssetReferenceKorvexGridSystem GridSystemAssetRef;
    AssetReferenceCESystem CombatEffectSystemAssetRef;
    AssetReferenceSimulationCommandSystem SimulationCommandSystemRef;

    /// Cancelled by an unload or a replay. Every behaviour call and flush gets its token.
    Engine::CancellationSource UnloadCancellationSource;
    /// Also cancelled by a defeat.
    Engine::CancellationSource EncounterEndCancellationSource;
    /// Also cancelled when a room is won.
    Engine::CancellationSource TurnEndCancellationSource;
    bool Unloading = false;
    bool PendingReplay = false;
    bool Running_ = false;
};

}  // namespace Korvex::Combat
