// A keyed table whose rows arrive page by page from the files that a manifest lists: one page at a time, in manifest
// order, unless a page is moved to the front of the queue. A concrete table derives from it and names its manifest.
#pragma once

#include <unordered_map>

#include "core/core_manager.h"
#include "core/studio_debug.h"
#include "data/content/i_content_data_loader.h"
#include "data/content/serialisable_content_data_list.h"
#include "data/content/tables/data_table_rows.h"
#include "engine/async/waits.h"
#include "engine/scene/component.h"

namespace Studio::Data::Framework {

/// `T` is the concrete table, `U` its row. Pages are named by their file name without folders and extension, except
/// in `PrioritiseDataPage`, which takes the `Filename` as the manifest writes it.
template <class T, std::derived_from<DataTableEntryBase> U>
class DataTableBase : public Engine::Component {
public:
    /// Every page of the manifest has been read.
    bool IsLoaded() const { return IsLoaded_; }

    /// Reads the manifest, and ends once the pages have begun to stream.
    Engine::Task<> LoadTableAsync() {
        if (IsLoaded_ || ManifestFilePath().empty()) co_return;
        const std::string text =
            co_await Core::CoreManager::ContentLoader()->StreamJsonDataAsync(ManifestFilePath(), true, {}, false);
        if (text.empty()) co_return;
        Manifest = SerialisableContentDataList<ManifestFileHashInfo>::FromJson(text, ManifestFilePath());
        for (auto entry = Manifest.DataList.rbegin(); entry != Manifest.DataList.rend(); ++entry)
            StreamStack.push_back(*entry);
        ManifestPopulated = true;
        StreamPagesAsync().Forget();
    }
    void LoadTableAsyncFireAndForget() { LoadTableAsync().Forget(); }

    bool ManifestCompleted(const std::string& pageName) const {
        const ManifestFileHashInfo* entry = FindPage(pageName);
        return entry && IsCompleted(*entry);
    }

    /// Puts the page on top of the queue, unless it has been read.
    void PrioritiseDataPage(const std::string& pageName) {
        const auto entry = std::ranges::find(Manifest.DataList, pageName, &ManifestFileHashInfo::Filename);
        if (entry != Manifest.DataList.end() && !IsCompleted(*entry)) StreamStack.push_back(*entry);
    }

    /// Prioritises the page and waits until it has been read. A page that the manifest lacks ends it at once.
    Engine::Task<> WaitOnPrioritiseDataPage(std::string pageName) {
        const ManifestFileHashInfo* entry = FindPage(pageName);
        if (!entry) co_return;
        co_await WaitForPage(*entry);
    }

    const U* GetValue(int pid) const {
        const auto row = Data.find(pid);
        return row != Data.end() ? &row->second : nullptr;
    }

    /// In the order of `pids`; absent keys are skipped.
    std::vector<const U*> GetValues(const std::vector<int>& pids) const {
        std::vector<const U*> rows;
        for (int pid : pids) {
            if (const U* row = GetValue(pid)) rows.push_back(row);
        }
        return rows;
    }

    /// Waits for the manifest and then for the page that lists the row. Null when no page lists it, or when that page
    /// did not hold it after all.
    Engine::Task<const U*> GetValueAsync(int pid) {
        if (const U* row = GetValue(pid)) co_return row;
        while (!ManifestPopulated) co_await Engine::NextUpdate();
        const ManifestFileHashInfo* entry = GetManifstInfoForPID(pid);
        if (!entry) {
            Core::StudioDebug::LogError("tried to obtain an entry from pid that is not listed in the manifest");
            co_return nullptr;
        }
        co_await WaitForPage(*entry);
        co_return GetValue(pid);
    }

    std::unordered_map<int, U> Data;
    SerialisableContentDataList<ManifestFileHashInfo> Manifest;
    /// The last entry is read next.
    std::vector<ManifestFileHashInfo> StreamStack;
    std::vector<ManifestFileHashInfo> CompletedManifestEntries;
    bool ManifestPopulated = false;

protected:
    /// The manifest's path in the bucket.
    virtual std::string ManifestFilePath() const = 0;
    virtual void OnDataEntryParsed(const U& entry) = 0;
    /// Once, after the last page and before `IsLoaded`.
    virtual void OnTableLoadComplete() = 0;

private:
    bool IsCompleted(const ManifestFileHashInfo& entry) const {
        return std::ranges::find(CompletedManifestEntries, entry) != CompletedManifestEntries.end();
    }

    const ManifestFileHashInfo* FindPage(const std::string& pageName) const {
        const auto entry = std::ranges::find(Manifest.DataList, pageName, &ManifestFileHashInfo::SubTableName);
        return entry != Manifest.DataList.end() ? &*entry : nullptr;
    }

    const ManifestFileHashInfo* GetManifstInfoForPID(int pid) const {
        const auto entry = std::ranges::find_if(Manifest.DataList, [pid](const ManifestFileHashInfo& page) {
            return std::ranges::find(page.PIDs, pid) != page.PIDs.end();
        });
        return entry != Manifest.DataList.end() ? &*entry : nullptr;
    }

    Engine::Task<> WaitForPage(ManifestFileHashInfo entry) {
        if (!IsCompleted(entry)) StreamStack.push_back(entry);
        while (!IsCompleted(entry)) co_await Engine::NextUpdate();
    }

    Engine::Task<> StreamPagesAsync() {
        while (!StreamStack.empty()) {
            ManifestFileHashInfo entry = StreamStack.back();
            StreamStack.pop_back();
            if (IsCompleted(entry)) continue;
            co_await Core::CoreManager::ContentLoader()->StreamJsonDataAsync(
                entry.Filename, true, [this](const std::string& text) { StorePage(text); }, false);
            CompletedManifestEntries.push_back(std::move(entry));
        }
        OnTableLoadComplete();
        IsLoaded_ = true;
    }

    void StorePage(const std::string& text) {
        if (text.empty()) return;
        for (U& row : SerialisableContentDataList<U>::FromJson(text, ManifestFilePath()).DataList) {
            if (Data.contains(row.PID)) {
                Core::StudioDebug::LogError("Duplicate PID found: {} in table: {}", row.PID, ManifestFilePath());
                continue;
            }
            const int pid = row.PID;
            OnDataEntryParsed(Data.emplace(pid, std::move(row)).first->second);
        }
    }

    bool IsLoaded_ = false;
};

}  // namespace Studio::Data::Framework
