/*
 * Fills a table from a JSON list: each row is read, prepared and then filed either as a plain
 * record or as an override held back for an experiment. Held overrides stay out of lookups until
 * ApplyCohortData moves the matching ones in, so that call belongs after loading. Reading and
 * overwriting a record both go through a copy, so callers share no instance with the table.
 */
#include "data/content/tables/content_table.h"

#include "core/core_manager.h"
#include "data/content/i_content_data_loader.h"

namespace Studio::Data::Content {

using Core::CoreManager;
using Core::StudioDebug::LogError;
using Engine::Task;

Task<> ContentTableBase::LoadContentData(std::string dataPath) {
    co_await CoreManager::ContentLoader()->InitialisedWaitHandle().WaitAsync();
    try {
        std::string text = co_await CoreManager::ContentLoader()->StreamJsonDataAsync(dataPath, true);
        co_await PopulateTableInternal(std::move(text), dataPath);
    } catch (const std::runtime_error& error) {
        LogError(error.what());
    }
    // Set before PostLoad, so that an overriding table already counts as loaded when its hook
    // runs.
    IsLoaded_ = true;
    PostLoad();
}

Task<> ContentTableBase::PopulateTableInternal(std::string dataString, std::string dataPath) {
    const std::optional<Engine::DataNode> file =
        dataString.empty() ? std::nullopt : Engine::ParseJson(dataString, dataPath);
    // With no parsed file the table just stays empty; a parsed file of another shape throws
    // instead, and LoadContentData logs it.
    if (!file) co_return;
    if (!file->IsList()) throw std::runtime_error(dataPath + " is not a list of rows");

    // All rows are prepared side by side and stored together, so that no lookup sees half a table.
    std::vector<Task<Record>> rows;
    for (const Engine::DataNode& row : file->Items) rows.push_back(PrepareRowAsync(row));
    for (const Task<Record>& row : rows) co_await row;
    // Storing follows file order, whichever preparation ended first, so of two plain rows with one
    // ID the earlier is kept.
    for (const Task<Record>& row : rows) {
        if (Record record = row.Result()) Store(std::move(record), dataPath);
    }
}

// A null result marks a row to leave out, so one bad row does not cost the others.
Task<ContentTableBase::Record> ContentTableBase::PrepareRowAsync(Engine::DataNode row) {
    Engine::Reader reader;
    reader.Lenient = true;
    const Record record = ReadRow(row, reader);
    if (!record) co_return nullptr;
    try {
        record->OnDeserialized();
        co_await record->PreProcess();
        co_return record;
    } catch (const std::exception& error) {
        LogError("{}: the row {} cannot be prepared: {}", row.Place.ToString(), record->ID, error.what());
        co_return nullptr;
    }
}

void ContentTableBase::Store(Record record, const std::string& dataPath) {
    if (record->CohortName.empty()) {
        if (!ContentData.TryAdd(record->HashID, record))
            LogError("{} has two rows with the ID {}", dataPath, record->ID);
        return;
    }
    // Only the first override of an ID creates the entry and fixes its experiment name; later ones
    // just join the list.
    CohortData.TryAdd(record->HashID, {record->CohortName, {}});
    CohortData.At(record->HashID).Overrides.push_back(record);
}

void ContentTableBase::ApplyCohortData(std::span<const CohortMembership> cohorts) {
    for (const CohortMembership& membership : cohorts) {
        for (const auto& [hashID, held] : CohortData) {
            if (held.CohortName != membership.CohortName) continue;
            const auto chosen = std::ranges::find_if(held.Overrides, [&](const Record& record) {
                return std::ranges::count(record->CohortGroups_, membership.CohortValue) > 0;
            });
            if (chosen != held.Overrides.end()) ContentData[hashID] = *chosen;
        }
    }
    // A second call would find no overrides left, so all memberships have to come in one call.
    CohortData.clear();
}

std::vector<int> ContentTableBase::HashIDs() const {
    std::vector<int> ids;
    for (const auto& [hashID, record] : ContentData) ids.push_back(hashID);
    return ids;
}

ContentTableBase::Record ContentTableBase::GetDataObject(int hashID) const {
    const Record* record = ContentData.Find(hashID);
    return record ? Copy(**record) : nullptr;
}

void ContentTableBase::OverwriteData(int hashID, const ContentDataObject& record) {
    Record* stored = ContentData.Find(hashID);
    if (!stored) return;
    *stored = Copy(record);
    (*stored)->OnDeserialized();
}

}  // namespace Studio::Data::Content
