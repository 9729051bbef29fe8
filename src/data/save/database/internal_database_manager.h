// A stand-in for development without a cloud: every save object is a plain JSON file in the data folder, written whole
// at each push. A class with no file starts from the content bucket's "InternalSaveData/".
#pragma once

#include "data/save/database/database_manager_base.h"

namespace Studio::Data::Database {

class InternalDatabaseManager final : public DatabaseManagerBase {
public:
    Engine::Task<> InitialiseAsync() override { return {}; }
    Engine::Task<bool> IsNewUser() override;
    Engine::Task<> GenerateDefaultSave() override;

    /// Empties the files. The objects that are loaded stay as they are.
    Engine::Task<> ResetAll() override;

    void PushDataChanges() override { PushDataChangesAsync().Forget(); }
    Engine::Task<> PushDataChangesAsync() override;

    void HandleVariableChangedEvent(INotifyDatabaseVariableChanged&, DatabaseVariableChangeEventArgs&) override {}

private:
    Engine::Task<std::string> ReadStoredAsync(SaveClass saveClass) override;
    Engine::Task<> ResetObject(std::type_index type) override;
    void ListenForAdds(std::type_index, ExternalAddHandler, const std::string&) override {}
    void StopListeningForAdds(std::type_index) override {}
};

}  // namespace Studio::Data::Database
