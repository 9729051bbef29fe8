/*
 * Queues every change to the save, mirrors it in a file on the device, and writes the queue to the
 * cloud database in batches. Changes from the game and mended values meet in
 * RegisterDatabaseVariableChange, which adds them to the queue that a push drains and to the full
 * list that the file holds. InitialiseAsync has to run before anything touches the database.
 * LoadDataAsync then replays the file, reads the classes and only afterwards lets the public push
 * methods work. One push runs at a time, and the file goes only when the queue is empty.
 */
#include "data/save/database/remote_database_manager.h"

#include "core/core_manager.h"
#include "core/retry.h"
#include "core/services/i_accounts_manager.h"
#include "data/save/records/player_data.h"
#include "engine/base/log.h"
#include "platform/cloud/cloud.h"
#include "platform/deployment.h"

namespace Studio::Data::Database {
namespace {

using Core::CoreManager;
using Core::ErrorType;
using Core::AsyncExtensions::ExponentialFallOff;

/// The most changes that one write carries to the cloud, so that no request grows without bound.
constexpr size_t ChangesInOneWrite = 100;

bool IsSignedIn() {
    return CoreManager::AccountsManager() && CoreManager::AccountsManager()->CurrentUser();
}

// With nobody signed in this still gives an id, so paths can be formed; code that must not act for
// that id asks IsSignedIn first.
std::string UserID() {
    return IsSignedIn() ? CoreManager::AccountsManager()->UserID() : Accounts::IAccountsManager::NoUserID;
}

}  // namespace

Engine::Task<> RemoteDatabaseManager::InitialiseAsync() {
    using enum Core::OnlineEnvironment;
    const Platform::DeploymentSettings& settings = Platform::Deployment();
    const Core::OnlineEnvironment environment = CoreManager::Env();
    const std::string address = environment == DEV  ? settings.DEVDatabase
                                : environment == QA ? settings.QADatabase
                                                    : "";
    // Only a plain pointer is kept, so the database has to outlive its use here.
    DefaultDatabase_ = &Platform::Cloud().DefaultApp().Database(address);
    return {};
}

Platform::IRealtimeDatabase& RemoteDatabaseManager::DefaultDatabase() const {
    if (!DefaultDatabase_) throw std::logic_error("The database manager has not been initialised");
    return *DefaultDatabase_;
}

Engine::Task<> RemoteDatabaseManager::LoadDataAsync() {
    // The replay comes first, or the classes would be read from the cloud without the player's
    // last changes.
    co_await PushSavedPendingDataChanges();
    co_await DatabaseManagerBase::LoadDataAsync();
    // Until the first load ends, PushDataChangesAsync does nothing, and mended values queued by
    // the load wait for a later push.
    FullyLoaded_ = true;
}

Engine::Task<std::string> RemoteDatabaseManager::ReadStoredAsync(SaveClass saveClass) {
    const std::string path = saveClass.GetFormattedPath(UserID());
    DefaultDatabase().KeepSynchronised(path, true);
    const Engine::Task<std::string> read = DefaultDatabase().ReadAsync(path);
    co_await Engine::WhenAny({read});
    DefaultDatabase().KeepSynchronised(path, false);
    // Result() is asked for last, so that a failure it throws finds the synchronising already
    // switched off.
    co_return read.Result();
}

void RemoteDatabaseManager::HandleUnreadValues(const SaveClass& saveClass, const UnreadValues& unread) {
    // The base logs and counts the values first, so this happens for shared classes too.
    DatabaseManagerBase::HandleUnreadValues(saveClass, unread);
    // What all players share is read only, and left for its makers to mend.
    if (saveClass.IsShared()) return;
    // The stored copy takes what stands in the damaged value's place, so that the next start finds it sound.
    const std::string root = saveClass.GetFormattedPath(UserID()) + "/";
    for (const UnreadValues::Entry& entry : unread.Entries()) {
        const bool isGone = entry.Replacement == "null";
        // The mend takes the same way as any other change, so it is also in the file if the game
        // ends before a push.
        RegisterDatabaseVariableChange({root + entry.Path,
                                        isGone ? DatabaseVariableChangeType::Remove : DatabaseVariableChangeType::Edit,
                                        entry.Replacement});
    }
}

Engine::Task<bool> RemoteDatabaseManager::IsNewUser() {
    if (!IsSignedIn()) co_return true;
    const std::string path = SaveClass::Of(typeid(PlayerData)).GetFormattedPath(UserID());
    const std::string json = co_await ExponentialFallOff([this, path] { return DefaultDatabase().ReadAsync(path); },
                                                         ErrorType::DatabaseError, "RemoteDatabaseManager.IsNewUser");
    co_return json.empty();
}

Engine::Task<> RemoteDatabaseManager::GenerateDefaultSave() {
    if (!IsSignedIn()) {
        co_await ExponentialFallOff([] { return CoreManager::AccountsManager()->GuestSignInAsync(); },
                                    ErrorType::AccountsError, "GenerateDefaultSave");
    }
    // The sign-in can return without a user, so the state is tested again.
    if (!IsSignedIn()) co_return Engine::Log::Error("GenerateDefaultSave: Failed to create guest account");
    // A player who owns a save also reaches the tutorial, when start-up has ended with nobody signed in.
    if (!co_await IsNewUser()) co_return;

    // Changes queued before must not be pushed over the new save. The file is cleared after the
    // sign-in, because its name comes from the current player's id.
    PendingDataChanges_.clear();
    ClearSavedPendingDataChanges();
    const std::optional<Platform::CloudFunction> reset = CoreManager::AccountsManager()->GetResetUserFunction();
    if (!reset) co_return;
    const Platform::CloudFields arguments{{"env", Engine::EnumName(CoreManager::Env())}};
    co_await ExponentialFallOff([reset, arguments] { return reset->CallAsync(arguments); },
                                ErrorType::CloudFunctionCall, "GenerateDefaultSave",
                                Core::AsyncExtensions::RemoteAttempts, "GenerateDefaultSave");
}

Engine::Task<> RemoteDatabaseManager::ResetAll() {
    return Reset<PlayerData>();
}

Engine::Task<> RemoteDatabaseManager::ResetObject(std::type_index type) {
    if (!IsSignedIn()) co_return;
    const SaveClass saveClass = SaveClass::Of(type);
    // The closing "/" keeps the match in DropChangesBelow to this player: "PlayerData/abc/" is no
    // prefix of "PlayerData/abcd/Level/".
    const std::string path = saveClass.Name() + "/" + UserID() + "/";
    LoadedDatabaseObjects[saveClass.Name()] = saveClass.Create(*this);
    // A queued change left here would be written back by the next push, after the removal.
    DropChangesBelow(path);
    co_await DefaultDatabase().RemoveAsync(path);
}

void RemoteDatabaseManager::ListenForAdds(std::type_index type, ExternalAddHandler callback,
                                          const std::string& appendToPath) {
    const std::string path = SaveClass::Of(type).GetFormattedPath(UserID()) + appendToPath;
    // There is one listener for each type, and a second call replaces the first.
    RegisteredListeners_[type] = DefaultDatabase().ListenForChildren(path, std::move(callback));
}

PendingChangesFile RemoteDatabaseManager::PendingFile() {
    // Made anew for each use, so that the file follows whoever is signed in at that moment.
    return {IsSignedIn() ? UserID() : "", CoreManager::Env()};
}

void RemoteDatabaseManager::HandleVariableChangedEvent(INotifyDatabaseVariableChanged&,
                                                       DatabaseVariableChangeEventArgs& args) {
    constexpr std::string_view placeholder = "{0}";
    // The path must contain "{0}", since replace throws when find has no match. The caller's
    // arguments are changed in place: "PlayerData/{0}/Level/" becomes "PlayerData/abc/Level/".
    args.DatabaseRefPath.replace(args.DatabaseRefPath.find(placeholder), placeholder.size(), UserID());
    // The JSON is taken now, so a later change to the variable does not alter this entry.
    RegisterDatabaseVariableChange(
        {args.DatabaseRefPath, args.ChangeType, args.ObjectVariable ? args.ObjectVariable->ToJson() : "null"});
}

void RemoteDatabaseManager::RegisterDatabaseVariableChange(RemoteDatabaseChange change) {
    // The two lists part during a push. Of 150 changes the first batch takes 100 from the queue,
    // but the full list and the file keep all 150 until the end. If the game stops in between, all
    // are replayed in order and end at the same values.
    PendingDataChanges_.push_back(change);
    PendingDataChangesFull_.push_back(std::move(change));
    SavePendingDataChanges();
}

void RemoteDatabaseManager::ClearSavedPendingDataChanges() {
    // The encoding needs no clearing: the next Sync finds nothing in common with the new list and
    // drops the old pieces.
    PendingDataChangesFull_.clear();
    PendingFile().Delete();
}

void RemoteDatabaseManager::DropChangesBelow(const std::string& path) {
    const auto isBelow = [&](const RemoteDatabaseChange& change) { return change.DatabaseRefPath.starts_with(path); };
    std::erase_if(PendingDataChanges_, isBelow);
    // The file is rewritten only if it held such a change. It may then hold an empty list, which
    // Read gives back as no changes.
    if (std::erase_if(PendingDataChangesFull_, isBelow) > 0) SavePendingDataChanges();
}

void RemoteDatabaseManager::PushDataChanges() {
    // A running push empties the queue anyway, so a second one would have nothing to add.
    if (!LockedForPushing_) PushDataChangesAsync().Forget();
}

Engine::Task<> RemoteDatabaseManager::PushDataChangesAsync() {
    return FullyLoaded_ ? PushDataChangesInternalAsync() : Engine::Task<>();
}

Engine::Task<> RemoteDatabaseManager::PushSavedPendingDataChanges() {
    std::vector<RemoteDatabaseChange> saved = PendingFile().Read();
    // The cloud stores whatever it is given, and a value that the save cannot read would cost the player that class
    // at every start after.
    const size_t dropped = std::erase_if(saved, [this](const RemoteDatabaseChange& change) {
        const std::optional<std::string> refusal = SaveClass::Refusal(change.DatabaseRefPath, change.SerialisedObject);
        if (!refusal) return false;
        Engine::Log::Warning("An unsent change at {} does not fit the save, and is dropped: {}", change.DatabaseRefPath,
                             *refusal);
        CountLostValue();
        return true;
    });
    // An empty full list means that nothing from this run is in the file yet. It is rewritten
    // without the refused changes, which would otherwise be logged and counted as lost again at
    // the next start.
    if (dropped > 0 && PendingDataChangesFull_.empty()) {
        PendingDataChangesFull_ = saved;
        saved.empty() ? ClearSavedPendingDataChanges() : SavePendingDataChanges();
    }
    if (saved.empty()) return {};
    PendingDataChanges_.insert(PendingDataChanges_.end(), saved.begin(), saved.end());
    // A change that is made during the replay rewrites the file, which must go on holding these.
    if (PendingDataChangesFull_.empty()) PendingDataChangesFull_ = std::move(saved);
    // The inner method is called directly, because FullyLoaded_ is still false during the first
    // load and the public one would push nothing.
    return PushDataChangesInternalAsync();
}

Engine::Task<> RemoteDatabaseManager::PushDataChangesInternalAsync() {
    // The running push also takes whatever is queued meanwhile.
    if (LockedForPushing_) co_return co_await PushDataWaitHandle().WaitAsync();

    PushDataWaitHandle().Reset();
    // No co_await lies between the test above and this line, so another coroutine on the same
    // thread cannot slip in as a second push.
    LockedForPushing_ = true;
    // The queue is tested again after each write, so changes made meanwhile go too: 250 changes
    // leave as 100, 100 and 50.
    while (!PendingDataChanges_.empty()) {
        std::vector<RemoteDatabaseChange> changes;
        while (!PendingDataChanges_.empty() && changes.size() < ChangesInOneWrite) {
            changes.push_back(std::move(PendingDataChanges_.front()));
            PendingDataChanges_.pop_front();
        }
        // The batch has already left the queue, so the lambda holds a copy from which each attempt
        // sends the same changes.
        co_await ExponentialFallOff([this, changes] { return WriteChangesAsync(changes); }, ErrorType::Generic, "");
    }
    // This follows the last test of the queue without a pause, so no change can be added in
    // between and be lost with the file.
    ClearSavedPendingDataChanges();
    LockedForPushing_ = false;
    // Last, because a waiter resumes inside this call and may change the save and push again.
    PushDataWaitHandle().Set();
}

// The changes reach the cloud in order and as one, so a retry never applies an older value after a newer one.
Engine::Task<> RemoteDatabaseManager::WriteChangesAsync(std::vector<RemoteDatabaseChange> changes) {
    using enum DatabaseVariableChangeType;
    std::vector<Platform::IRealtimeDatabase::Write> writes;
    // Runs parallel to the writes, since a refusal names its write by index. If the second of
    // three changes is skipped, index 1 means the third change in both lists. The pointers stay
    // valid across the wait because the coroutine owns its parameter.
    std::vector<const RemoteDatabaseChange*> written;
    for (const RemoteDatabaseChange& change : changes) {
        if (change.ChangeType == Edit || change.ChangeType == Add) {
            writes.push_back({change.DatabaseRefPath, change.SerialisedObject});
        } else if (change.ChangeType == Remove) {
            // Writing null is how the database removes a node, whatever JSON the change carries.
            writes.push_back({change.DatabaseRefPath, "null"});
        } else {
            // Skips both lists, which keeps their indexes in step.
            continue;
        }
        written.push_back(&change);
    }
    // No further attempt can mend a malformed change, and it would hold up all later ones for good.
    for (const auto& [index, reason] : co_await DefaultDatabase().WriteManyAsync(std::move(writes))) {
        Engine::Log::Error("The database refused the change at {}: {}", written[index]->DatabaseRefPath, reason);
    }
}

}  // namespace Studio::Data::Database
