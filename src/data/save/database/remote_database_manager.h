// The save in the cloud database. Every change is queued, and kept in a file on the device, until a push has stored it;
// what is still in the file at the next start is pushed before the save is read. Owned by the root object.
#pragma once

#include "data/save/database/database_manager_base.h"
#include "data/save/database/pending_changes_file.h"
#include "platform/cloud/database.h"

namespace Studio::Data::Database {

class RemoteDatabaseManager final : public DatabaseManagerBase {
public:
    Engine::Task<> InitialiseAsync() override;
    Engine::Task<> LoadDataAsync() override;
    Engine::Task<bool> IsNewUser() override;
    Engine::Task<> GenerateDefaultSave() override;
    Engine::Task<> ResetAll() override;

    void PushDataChanges() override;
    Engine::Task<> PushDataChangesAsync() override;

    void HandleVariableChangedEvent(INotifyDatabaseVariableChanged& sender,
                                    DatabaseVariableChangeEventArgs& args) override;

    /// The changes that no push has taken yet, oldest first.
    const std::deque<RemoteDatabaseChange>& PendingDataChanges() const { return PendingDataChanges_; }

    /// Empty while nobody is signed in.
    static std::filesystem::path GetPendingDataChangesFilePath() { return PendingFile().Path(); }

private:
    Engine::Task<std::string> ReadStoredAsync(SaveClass saveClass) override;
    void HandleUnreadValues(const SaveClass& saveClass, const UnreadValues& unread) override;
    Engine::Task<> ResetObject(std::type_index type) override;
    void ListenForAdds(std::type_index type, ExternalAddHandler callback, const std::string& appendToPath) override;
    void StopListeningForAdds(std::type_index type) override { RegisteredListeners_.erase(type); }

    Platform::IRealtimeDatabase& DefaultDatabase() const;
    static PendingChangesFile PendingFile();

    void RegisterDatabaseVariableChange(RemoteDatabaseChange change);
    void SavePendingDataChanges() {
        PendingEncoding_.Sync(PendingDataChangesFull_);
        PendingFile().Save(PendingEncoding_);
    }
    void ClearSavedPendingDataChanges();
    void DropChangesBelow(const std::string& path);

    Engine::Task<> PushSavedPendingDataChanges();
    Engine::Task<> PushDataChangesInternalAsync();
    Engine::Task<> WriteChangesAsync(std::vector<RemoteDatabaseChange> changes);

    Platform::IRealtimeDatabase* DefaultDatabase_ = nullptr;
    std::unordered_map<std::type_index, Platform::Listener> RegisteredListeners_;

    std::deque<RemoteDatabaseChange> PendingDataChanges_;
    /// What the file holds: every change since the last push that emptied the queue.
    std::vector<RemoteDatabaseChange> PendingDataChangesFull_;
    PendingChangesEncoding PendingEncoding_;
    bool LockedForPushing_ = false;
    bool FullyLoaded_ = false;
};

}  // namespace Studio::Data::Database
