#pragma once

#include "core/studio_debug.h"
#include "data/content/serialisable_content_data_list.h"
#include "data/content/tables/data_table_rows.h"
#include "engine/scene/component.h"

namespace Studio::Data::Framework {

/// Loads and unloads the files that a manifest lists, by group. Runs of loading go one after another.
class MultiDataTableLoader : public Engine::Component {
public:
    /// Whether the persistent group has arrived.
    bool IsLoaded() const { return IsLoaded_; }
    bool ManifestPopulated() const { return ManifestPopulated_; }

    /// Reads the manifest, and ends once the loading of the persistent group has begun.
    virtual Engine::Task<> LoadTableAsync();
    void LoadTableAsyncFireAndForget() { LoadTableAsync().Forget(); }

    Engine::Task<> LoadFiles(std::vector<ManifestFileHashInfo> files);
    Engine::Task<> LoadGroup(std::string groupName);
    Engine::Task<> LoadTable(std::string tableName);
    void UnloadGroup(const std::string& groupName);

    /// By the entry's `Filename`.
    bool IsManifestEntryLoaded(std::string_view id) const;

protected:
    virtual std::string ManifestFilePath() const = 0;
    virtual void OnTableLoadComplete() {}
    virtual void OnGroupLoaded(const std::string& /*group*/) {}
    virtual void OnGroupUnloaded(const std::string& /*group*/) {}

    virtual void StoreSubTable(const ManifestFileHashInfo& entry, const std::string& text) = 0;
    virtual void RemoveSubTable(const std::string& name) = 0;

private:
    std::vector<ManifestFileHashInfo> EntriesOf(std::string_view group) const;
    Engine::Task<> LoadInitialDataAsync();
    Engine::Task<> StreamFileAsync(ManifestFileHashInfo entry);
    void UnloadTable(const std::string& tableName);

    std::vector<ManifestFileHashInfo> Manifest;
    std::vector<ManifestFileHashInfo> LoadedManifestEntries;
    Engine::Task<> StreamingRun;
    bool ManifestPopulated_ = false;
    bool IsLoaded_ = false;
};

/// A keyed table whose rows are spread over several files, each of which becomes a named sub-table.
template <std::derived_from<DataTableEntryBase> Row>
class MultiDataTableBase : public MultiDataTableLoader {
public:
    struct SubTable {
        const Row* GetValue(int pid) const {
            const auto row = std::ranges::find(Data, pid, &Row::PID);
            return row != Data.end() ? &*row : nullptr;
        }

        bool IsInitialTable = false;
        /// In file order.
        std::vector<Row> Data;
    };

    const SubTable* GetTable(const std::string& tableName) const { return Data_.Find(tableName); }

    /// In the order of their arrival.
    const Engine::OrderedMap<std::string, SubTable>& Data() const { return Data_; }

protected:
    virtual void OnSubTableLoadComplete(const SubTable& /*subTable*/) {}

private:
    void StoreSubTable(const ManifestFileHashInfo& entry, const std::string& text) final {
        SubTable subTable{.IsInitialTable = entry.Group == ManifestFileHashInfo::InitialGroup};
        std::unordered_set<int> keys;
        for (Row& row : SerialisableContentDataList<Row>::FromJson(text, entry.Filename).DataList) {
            if (keys.insert(row.PID).second) {
                subTable.Data.push_back(std::move(row));
            } else {
                Core::StudioDebug::LogError("{} has two rows with the PID {}", entry.Filename, row.PID);
            }
        }
        if (Data_.TryAdd(entry.SubTableName(), std::move(subTable))) {
            OnSubTableLoadComplete(Data_.At(entry.SubTableName()));
        } else {
            Core::StudioDebug::LogError("{} has the name of a table that is already loaded", entry.Filename);
        }
    }

    void RemoveSubTable(const std::string& name) final { Data_.Remove(name); }

    Engine::OrderedMap<std::string, SubTable> Data_;
};

}  // namespace Studio::Data::Framework
