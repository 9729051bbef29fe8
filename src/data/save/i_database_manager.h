// The player's database: one object of every save class. Owned by the root object, and reached as `CoreManager::DB`.
#pragma once

#include "data/save/model/database_node.h"
#include "engine/async/signals.h"

namespace Studio::Data::Database {

/// Told the key and the raw JSON of a child that is, or has just been put, at the watched path.
using ExternalAddHandler = std::function<void(const std::string& key, const std::string& rawJson)>;

/// `T` is always a registered save class.
class IDatabaseManager {
public:
    virtual ~IDatabaseManager() = default;

    /// Unset while a push runs, and before the first one.
    virtual Engine::AsyncManualResetEvent& PushDataWaitHandle() = 0;
    /// Set once every save class has been loaded.
    virtual Engine::AsyncManualResetEvent& LoadDataWaitHandle() = 0;

    virtual Engine::Task<> InitialiseAsync() = 0;
    virtual Engine::Task<> LoadDataAsync() = 0;

    /// Null until it has been loaded.
    template <class T>
    std::shared_ptr<T> Get() const {
        return std::static_pointer_cast<T>(GetObject(typeid(T)));
    }

    /// Completes, on a later frame, once the object has been loaded.
    template <class T>
    Engine::Task<std::shared_ptr<T>> Await() {
        return CastAsync<T>(AwaitObject(typeid(T)));
    }

    /// Reads the stored object without keeping it. A fresh one when nothing is stored, and null when the read fails.
    template <class T>
    Engine::Task<std::shared_ptr<T>> GetDataDirectWithoutCaching() {
        return CastAsync<T>(ReadObject(typeid(T)));
    }

    /// How many saved values, stored or unsent, could not be read since the last call: each of them started afresh, and
    /// the player is to be told.
    virtual int TakeLostValues() { return 0; }

    /// True when nobody is signed in, or the player has no stored `PlayerData`.
    virtual Engine::Task<bool> IsNewUser() = 0;

    /// Gives a new player the default save, to be read by the next load. An existing save is left alone.
    virtual Engine::Task<> GenerateDefaultSave() = 0;

    /// Makes the player a new one.
    virtual Engine::Task<> ResetAll() = 0;

    /// Removes the stored object and replaces the loaded one with a fresh one.
    template <class T>
    Engine::Task<> Reset() {
        return ResetObject(typeid(T));
    }

    /// Starts storing the changes made so far. Neither does anything before the save has been loaded.
    virtual void PushDataChanges() = 0;
    virtual Engine::Task<> PushDataChangesAsync() = 0;

    /// Watches the children below `appendToPath` of the stored object. One callback for each class.
    template <class T>
    void RegisterForExternalDBAdds(ExternalAddHandler callback, const std::string& appendToPath) {
        ListenForAdds(typeid(T), std::move(callback), appendToPath);
    }

    template <class T>
    void UnregisterForExternalDBAdds() {
        StopListeningForAdds(typeid(T));
    }

protected:
    using SaveObject = std::shared_ptr<DatabaseObjectBase>;

    virtual SaveObject GetObject(std::type_index type) const = 0;
    virtual Engine::Task<SaveObject> AwaitObject(std::type_index type) = 0;
    virtual Engine::Task<SaveObject> ReadObject(std::type_index type) = 0;
    virtual Engine::Task<> ResetObject(std::type_index type) = 0;
    virtual void ListenForAdds(std::type_index type, ExternalAddHandler callback, const std::string& appendToPath) = 0;
    virtual void StopListeningForAdds(std::type_index type) = 0;

private:
    template <class T>
    static Engine::Task<std::shared_ptr<T>> CastAsync(Engine::Task<SaveObject> object) {
        co_return std::static_pointer_cast<T>(co_await object);
    }
};

}  // namespace Studio::Data::Database
