/*
 * Reads a manifest, streams its persistent files, and later loads or drops further files on
 * request. Loading goes through LoadFiles, which lets the current run end before it starts
 * another, while the files within a run stream side by side. StreamFileAsync hands each non-empty
 * text to the derived table and lists the entry as loaded; UnloadTable reverses both steps. Groups
 * and tables are looked up in the manifest, so requests made before it has arrived find nothing.
 */
#include "data/content/tables/multi_data_table_base.h"

#include "core/core_manager.h"
#include "data/content/i_content_data_loader.h"

namespace Studio::Data::Framework {

using Core::CoreManager;
using Engine::Task;

Task<> MultiDataTableLoader::LoadTableAsync() {
    if (IsLoaded_ || ManifestFilePath().empty()) co_return;
    const std::string text = co_await CoreManager::ContentLoader()->StreamJsonDataAsync(ManifestFilePath(), true);
    // The manifest stays unpopulated here, so a later call can try again.
    if (text.empty()) co_return;
    Manifest = SerialisableContentDataList<ManifestFileHashInfo>::FromJson(text, ManifestFilePath()).DataList;
    ManifestPopulated_ = true;
    LoadInitialDataAsync().Forget();
}

Task<> MultiDataTableLoader::LoadInitialDataAsync() {
    std::vector<ManifestFileHashInfo> persistent = EntriesOf(ManifestFileHashInfo::PersistentGroup);
    // The persistent files start in reverse manifest order: A, B, C are started as C, B, A.
    std::ranges::reverse(persistent);
    co_await LoadFiles(std::move(persistent));
    OnTableLoadComplete();
    IsLoaded_ = true;
}

Task<> MultiDataTableLoader::LoadFiles(std::vector<ManifestFileHashInfo> files) {
    while (!StreamingRun.IsCompleted()) co_await Engine::NextUpdate();

    // Filtering comes after the wait, because the run that just ended may have loaded some of
    // these files. The started list catches a file named twice in one request, which is not yet
    // among the loaded entries.
    std::vector<std::string> started;
    std::vector<Task<>> streams;
    for (const ManifestFileHashInfo& file : files) {
        if (IsManifestEntryLoaded(file.Filename) || !Core::CoreExtensions::AddUnique(started, file.Filename)) continue;
        streams.push_back(StreamFileAsync(file));
    }
    StreamingRun = Engine::WhenAll(std::move(streams));
    co_await Task<>(StreamingRun);
}

Task<> MultiDataTableLoader::StreamFileAsync(ManifestFileHashInfo entry) {
    IO::IContentDataLoader* loader = CoreManager::ContentLoader();
    try {
        const std::string text = entry.Group == ManifestFileHashInfo::InitialGroup
                                     ? loader->StreamJsonPersistentData(entry.Filename, false)
                                     : co_await loader->StreamJsonDataAsync(entry.Filename, true);
        if (!text.empty()) StoreSubTable(entry, text);
    } catch (const std::runtime_error& error) {
        // The file still counts as loaded: start-up waits for the run to end.
        Core::StudioDebug::LogError(error.what());
    }
    LoadedManifestEntries.push_back(std::move(entry));
}

Task<> MultiDataTableLoader::LoadGroup(std::string groupName) {
    if (groupName.empty()) co_return;
    co_await LoadFiles(EntriesOf(groupName));
    OnGroupLoaded(groupName);
}

Task<> MultiDataTableLoader::LoadTable(std::string tableName) {
    // Matches the short name, without folders and extension, whereas UnloadTable expects the full
    // Filename. An unknown name gives an empty task.
    const auto entry = std::ranges::find(Manifest, tableName, &ManifestFileHashInfo::SubTableName);
    return entry != Manifest.end() ? LoadFiles({*entry}) : Task<>();
}

void MultiDataTableLoader::UnloadGroup(const std::string& groupName) {
    // Walks the manifest's entries of the group, so a file that was not loaded is logged and the
    // rest are still unloaded.
    for (const ManifestFileHashInfo& entry : EntriesOf(groupName)) UnloadTable(entry.Filename);
    OnGroupUnloaded(groupName);
}

void MultiDataTableLoader::UnloadTable(const std::string& tableName) {
    const auto entry = std::ranges::find(LoadedManifestEntries, tableName, &ManifestFileHashInfo::Filename);
    if (tableName.empty() || entry == LoadedManifestEntries.end()) {
        return Core::StudioDebug::LogError("Couldn't unload table {}", tableName);
    }
    // The name has to be taken from the entry before the erase below invalidates the iterator.
    RemoveSubTable(entry->SubTableName());
    LoadedManifestEntries.erase(entry);
}

bool MultiDataTableLoader::IsManifestEntryLoaded(std::string_view id) const {
    return std::ranges::count(LoadedManifestEntries, id, &ManifestFileHashInfo::Filename) > 0;
}

std::vector<ManifestFileHashInfo> MultiDataTableLoader::EntriesOf(std::string_view group) const {
    std::vector<ManifestFileHashInfo> entries;
    std::ranges::copy_if(Manifest, std::back_inserter(entries),
                         [group](const auto& entry) { return entry.Group == group; });
    return entries;
}

}  // namespace Studio::Data::Framework
