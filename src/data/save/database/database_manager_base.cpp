/*
 * Fills one map, keyed by class name, with an object for every save class, and answers lookups by
 * type from it. A derived manager supplies the stored JSON through ReadStoredAsync, and
 * SaveClass::Create turns it into an object while listing the values it could not read. The event
 * for a finished load is set only after all classes are in the map.
 */
#include "data/save/database/database_manager_base.h"

#include "core/retry.h"
#include "engine/async/waits.h"
#include "engine/base/log.h"

namespace Studio::Data::Database {

using Core::ErrorType;
using Core::AsyncExtensions::ExponentialFallOff;

Engine::Task<> DatabaseManagerBase::LoadDataAsync() {
    std::vector<Engine::Task<>> loads;
    for (const SaveClass& saveClass : SaveClass::All()) {
        // The class is captured by value, because a retry may run after the loop variable is gone.
        // Each attempt calls LoadClassAsync anew and so reads the store again.
        loads.push_back(ExponentialFallOff([this, saveClass] { return LoadClassAsync(saveClass); },
                                           ErrorType::DatabaseError, "DatabaseManagerBase.InitialiseAsync"));
    }
    co_await Engine::WhenAll(std::move(loads));
    LoadDataWaitHandle_.Set();
}

Engine::Task<> DatabaseManagerBase::LoadClassAsync(SaveClass saveClass) {
    const std::string json = co_await ReadStoredAsync(saveClass);
    UnreadValues unread;
    LoadedDatabaseObjects[saveClass.Name()] = saveClass.Create(*this, json, &unread);
    if (!unread.Empty()) HandleUnreadValues(saveClass, unread);
}

void DatabaseManagerBase::HandleUnreadValues(const SaveClass& saveClass, const UnreadValues& unread) {
    for (const UnreadValues::Entry& entry : unread.Entries()) {
        Engine::Log::Warning("The saved value {}/{} cannot be read, and starts afresh: {}", saveClass.Name(),
                             entry.Path, entry.Reason);
        CountLostValue();
    }
}

// AwaitObject relies on a class that has no object yet comparing equal to nullptr here.
auto DatabaseManagerBase::GetObject(std::type_index type) const -> SaveObject {
    return LoadedDatabaseObjects.ValueOr(SaveClass::Of(type).Name());
}

auto DatabaseManagerBase::AwaitObject(std::type_index type) -> Engine::Task<SaveObject> {
    co_await Engine::WaitUntil([this, type] { return GetObject(type) != nullptr; });
    co_return GetObject(type);
}

auto DatabaseManagerBase::ReadObject(std::type_index type) -> Engine::Task<SaveObject> {
    const SaveClass saveClass = SaveClass::Of(type);
    try {
        const std::string json = co_await ReadStoredAsync(saveClass);
        // A look that keeps nothing mends nothing either; the load of the save does.
        UnreadValues unread;
        // The object goes to the caller alone: the map keeps its own, and unread values are logged
        // but not counted as lost.
        SaveObject object = saveClass.Create(*this, json, &unread);
        for (const UnreadValues::Entry& entry : unread.Entries()) {
            Engine::Log::Warning("The saved value {}/{} cannot be read: {}", saveClass.Name(), entry.Path,
                                 entry.Reason);
        }
        co_return object;
    } catch (const std::exception& error) {
        Engine::Log::Error("Cannot read {}: {}", saveClass.Name(), error.what());
    }
    co_return nullptr;
}

}  // namespace Studio::Data::Database
