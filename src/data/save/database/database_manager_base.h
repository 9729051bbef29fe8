// What every database manager shares: the loaded objects and the loading of all save classes.
#pragma once

#include "data/save/database/save_class.h"
#include "data/save/i_database_manager.h"

namespace Studio::Data::Database {

class DatabaseManagerBase : public Engine::Object,
                            public IDatabaseManager,
                            public INotifyDatabaseVariableChangedReceiver {
public:
    Engine::AsyncManualResetEvent& PushDataWaitHandle() final { return PushDataWaitHandle_; }
    Engine::AsyncManualResetEvent& LoadDataWaitHandle() final { return LoadDataWaitHandle_; }

    /// Loads all classes side by side, each under the retry rule.
    Engine::Task<> LoadDataAsync() override;

    int TakeLostValues() final { return std::exchange(LostValues_, 0); }

protected:
    /// The stored JSON of the class; empty when nothing is stored. Fails when it cannot be read.
    virtual Engine::Task<std::string> ReadStoredAsync(SaveClass saveClass) = 0;

    SaveObject GetObject(std::type_index type) const final;
    Engine::Task<SaveObject> AwaitObject(std::type_index type) final;
    Engine::Task<SaveObject> ReadObject(std::type_index type) final;

    /// A stored value that cannot be read costs the player that one value, not the game: it is logged here, and a
    /// manager may mend the stored copy.
    virtual void HandleUnreadValues(const SaveClass& saveClass, const UnreadValues& unread);

    void CountLostValue() { ++LostValues_; }

    /// By class name.
    Engine::OrderedMap<std::string, SaveObject> LoadedDatabaseObjects;

private:
    Engine::Task<> LoadClassAsync(SaveClass saveClass);

    int LostValues_ = 0;

    Engine::AsyncManualResetEvent PushDataWaitHandle_;
    Engine::AsyncManualResetEvent LoadDataWaitHandle_;
};

}  // namespace Studio::Data::Database
