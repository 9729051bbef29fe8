// The roll tables of one feature, downloaded from the content bucket. Await `InitialisedWaitHandle`, then `GetTable`.
// The tables are authored under content/rolls.
#pragma once

#include "core/scene_singleton.h"
#include "data/save/rolls/rollable_files.h"
#include "engine/async/signals.h"

namespace Studio::RollableTables {

/// What a manager does, whichever it is. A file that cannot be read is logged and left out, and the start goes on.
class RollableTableStore {
public:
    explicit RollableTableStore(std::string fileName) : FileName(std::move(fileName)) {}
    virtual ~RollableTableStore() = default;

    /// Logs an error for an unknown name, except for the empty one.
    RollableTable* GetTable(const std::string& tableName) const;

    /// The path of the group manifest.
    const std::string FileName;
    Engine::AsyncManualResetEvent InitialisedWaitHandle;

protected:
    Engine::Task<> InitialiseStore(std::string initialGroupName);
    Engine::Task<> LoadGroupTables(std::string groupName, bool clearCurrentGroup);

private:
    Engine::Task<> LoadTable(std::string filePath, std::shared_ptr<RollableTableGroup> referencingGroup);
    void LinkReferences();

    GroupsByName RollableTableGroups_;
    Engine::OrderedMap<std::string, std::shared_ptr<RollableTable>> RollableTables_;
};

/// Made at its first use, and kept for the whole run.
template <class T>
class RollableManagerBase : public Core::SceneSingleton<T>, public RollableTableStore {
public:
    RollableManagerBase() : RollableTableStore(T::ManifestFile) {}

    /// With no group name, loads the groups that are marked to load on start.
    Engine::Task<> Initialise(std::string initialGroupName = {}) { co_await InitialiseStore(initialGroupName); }
    void InitAsyncFireAndForget(std::string initialGroupName = {}) { Initialise(initialGroupName).Forget(); }

    /// An unknown group loads nothing.
    Engine::Task<> LoadGroup(std::string groupName, bool clearCurrentGroup) {
        co_await LoadGroupTables(groupName, clearCurrentGroup);
    }
};

}  // namespace Studio::RollableTables
