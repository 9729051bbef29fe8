/*
 * Keeps each save object as a JSON file on the device and falls back to the content loader where
 * the device has no text. An empty file means the same as a missing one, so deleting is done by
 * writing nothing. Pushes write the loaded objects out whole, and resets empty the files or write
 * a fresh object.
 */
#include "data/save/database/internal_database_manager.h"

#include "core/core_manager.h"
#include "core/retry.h"
#include "data/content/i_content_data_loader.h"
#include "data/save/records/player_data.h"
#include "engine/application/application.h"
#include "engine/base/files.h"
#include "engine/base/text.h"

namespace Studio::Data::Database {
namespace {

constexpr int Indent = 2;

std::filesystem::path DeviceFile(const std::string& name) {
    return Engine::App().DataFolder() / (name + ".json");
}

void SaveJsonData(const std::string& name, std::string_view data) {
    Engine::WriteFile(DeviceFile(name), data);
}

Engine::Task<std::string> LoadDataString(std::string folder, std::string file) {
    std::string text = Engine::ReadFile(DeviceFile(file)).value_or("");
    // After ResetAll, PlayerData.json is empty, so the next read takes
    // "InternalSaveData/PlayerData.json" from the content loader.
    if (!text.empty()) co_return text;
    co_return co_await Core::CoreManager::ContentLoader()->StreamJsonDataAsync(folder + file + ".json", false);
}

Engine::Task<> Delete(std::string name) {
    co_return SaveJsonData(name, "");
}

}  // namespace

Engine::Task<std::string> InternalDatabaseManager::ReadStoredAsync(SaveClass saveClass) {
    co_return std::string(Engine::Trim(co_await LoadDataString("InternalSaveData/", saveClass.Name())));
}

Engine::Task<bool> InternalDatabaseManager::IsNewUser() {
    const std::string json = co_await ReadStoredAsync(SaveClass::Of(typeid(PlayerData)));
    // The read includes the fallback, so a PlayerData found in the content also makes the player a
    // known one.
    co_return json.empty() || json == "null";
}

Engine::Task<> InternalDatabaseManager::PushDataChangesAsync() {
    PushDataWaitHandle().Reset();
    for (const auto& [name, object] : LoadedDatabaseObjects) {
        // Global objects are not written, so their files never change through a push.
        if (!dynamic_cast<GlobalDatabaseObject*>(object.get())) SaveJsonData(name, object->ToJson(Indent));
    }
    co_return PushDataWaitHandle().Set();
}

Engine::Task<> InternalDatabaseManager::ResetObject(std::type_index type) {
    const SaveClass saveClass = SaveClass::Of(type);
    const SaveObject fresh = saveClass.Create(*this);
    LoadedDatabaseObjects[saveClass.Name()] = fresh;
    // The file is written at once, without waiting for a push.
    co_return SaveJsonData(saveClass.Name(), fresh->ToJson(Indent));
}

Engine::Task<> InternalDatabaseManager::ResetAll() {
    std::vector<Engine::Task<>> deletions;
    for (const SaveClass& saveClass : SaveClass::All()) {
        if (saveClass.IsShared()) continue;
        deletions.push_back(Core::AsyncExtensions::ExponentialFallOff([saveClass] { return Delete(saveClass.Name()); },
                                                                      Core::ErrorType::DatabaseError,
                                                                      "InternalDatabaseManager.ResetAll"));
    }
    return Engine::WhenAll(std::move(deletions));
}

Engine::Task<> InternalDatabaseManager::GenerateDefaultSave() {
    // This must come first, since it would empty the files written below.
    co_await ResetAll();
    for (const std::string name : {"PlayerData", "CharacterData", "CurrencyData", "ProfileData"}) {
        // "PlayerData" is read as "DefaultPlayerData" but stored under its own name, where the
        // next load finds it. A class without a default keeps its empty file.
        const std::string json = co_await LoadDataString("DefaultSave/", "Default" + name);
        if (!json.empty()) SaveJsonData(name, json);
    }
}

}  // namespace Studio::Data::Database
