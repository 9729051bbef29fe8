// The dungeon branches' game system: which branch the player has opened, unlocking new branches, and the next floor.
#pragma once

#include <span>

#include "engine/base/ordered_map.h"

#include "core/core_manager.h"
#include "state/listener_handler_component.h"

namespace Engine {
class Sprite;
}

namespace Korvex::Content {
class ContentDungeonBranchData;
}

namespace Korvex::Map {

class BranchData;
class GlobalDungeonData;
class PlayerDungeonData;
class DungeonBranch;
class DungeonMaster;

class DungeonSystem : public Studio::StateManagement::ListenerHandlerComponent,
                      public Studio::Core::ICoreSystem<DungeonSystem>,
                      public Studio::StateManagement::IStateDataHandler<State::Dungeon>,
                      public Studio::StateManagement::IStateHandler<State::Hub>,
                      public Studio::StateManagement::IStateHandler<State::CombatTransition> {
public:
    static void Describe(Engine::Type<DungeonSystem>& type);

    /// The saved progress of the opened branch; null when none is open or the player has no record of it.
    std::shared_ptr<BranchData> CurrentBranch() const;
    /// The definition of the opened branch, or null.
    std::shared_ptr<DungeonBranch> CurrentBranchSO() const;
    bool CurrentBranchHasFloorsRemaining() const;
    /// Empty when the branch is completed or none is open.
    std::string GetNextFloorEncounterID() const;
    /// Of the branch that the player has opened, from 0.
    int CurrentFloorIndex() const;

    /// Gives the player a record of every branch whose level and prerequisite are met; pushes when it added any.
    Engine::Task<> CheckDungeonData();
    /// Loads the pictures of every branch that the player holds, all at once.
    Engine::Task<> LoadDungeonData();
    /// A branch already loading or loaded is not loaded again.
    Engine::Task<> LoadBranchData(std::shared_ptr<DungeonBranch> branch);
    /// Forgets and releases every branch's pictures.
    void UnloadDungeonData();
    // Null while the branch is not loaded or its picture is not yet in.
    std::shared_ptr<Engine::Sprite> GetBGSprite(const std::string& id) const;
    std::shared_ptr<Engine::Sprite> GetFloorSprite(const std::string& id) const;
    std::shared_ptr<Engine::Sprite> GetEntranceSprite(const std::string& id) const;

    /// Adds a record for each of `records`, in order, that the player may now enter; true when it added any.
    bool UnlockBranches(PlayerDungeonData& dungeons, int loopIndex,
                        std::span<const Content::ContentDungeonBranchData> records) const;

    std::shared_ptr<DungeonMaster> Master;
    /// Set by the branch list when a branch is opened; emptied in the hub.
    std::string CurrentBranchID;

    /// The pictures of one branch, kept while the dungeon screens are loaded.
    struct DungeonBranchRuntimeData {
        std::shared_ptr<Engine::Sprite> BG;
        std::shared_ptr<Engine::Sprite> Floor;
        std::shared_ptr<Engine::Sprite> Entrance;
    };
    Engine::OrderedMap<std::string, DungeonBranchRuntimeData> LoadedBranchData;
    /// All players' standings, read afresh with the branch pictures; null when the read failed.
    std::shared_ptr<GlobalDungeonData> Standings;

private:
    void OnListenerAwake() override;
    void OnListenerDestroy() override;

    Engine::Task<> LoadStateData(State::Dungeon) override;
    Engine::Task<> UnloadStateData(State::Dungeon) override;
    void OnEnterState(State::Hub, Studio::StateManagement::StateType) override { CurrentBranchID.clear(); }
    void OnExitState(State::Hub, Studio::StateManagement::StateType) override {}
    /// The same team goes on to the next floor.
    void OnEnterState(State::CombatTransition, Studio::StateManagement::StateType) override;
    void OnExitState(State::CombatTransition, Studio::StateManagement::StateType) override {}
    Engine::Task<> StartNextFloorAsync();
};

}  // namespace Korvex::Map
