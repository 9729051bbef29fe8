/*
 * Loads a manifest of table groups, then the table files of the chosen groups, and joins the
 * tables by name. Files are read one by one into a shared map, and after each group a linking pass
 * walks the whole map, so references may cross groups. The wait handle is set last, when the links
 * have been made.
 */
#include "data/save/rolls/rollable_manager.h"

#include <nlohmann/json.hpp>

#include "core/core_manager.h"
#include "data/content/i_content_data_loader.h"
#include "engine/base/text.h"

namespace Studio::RollableTables {
namespace {

std::vector<TableReferenceRollableObject*> ReferencesOf(const RollableTable& table) {
    std::vector<TableReferenceRollableObject*> references;
    for (const auto& entry : table.Rollables) {
        if (auto* reference = dynamic_cast<TableReferenceRollableObject*>(entry.get())) references.push_back(reference);
    }
    return references;
}

/// Follows the links made so far, among which there is no cycle.
bool Reaches(const RollableTable& from, const RollableTable& to) {
    // A table reaches itself, so a reference to its own table is refused too.
    return &from == &to || std::ranges::any_of(ReferencesOf(from), [&](const auto* reference) {
        return reference->Table && Reaches(*reference->Table, to);
    });
}

}  // namespace

Engine::Task<> RollableTableStore::InitialiseStore(std::string initialGroupName) {
    try {
        RollableTableGroups_ =
            ReadGroupManifest(co_await Core::CoreManager::ContentLoader()->StreamBsonDataAsync(FileName));
    } catch (const std::exception& error) {
        Engine::Log::Error("Cannot read the roll-table manifest {}: {}", FileName, error.what());
    }

    std::vector<Engine::Task<>> loads;
    for (const auto& [name, group] : RollableTableGroups_) {
        // A given name selects that group alone, marked for start or not, and clears the tables
        // held before.
        if (initialGroupName.empty() ? group->LoadOnStart : name == initialGroupName) {
            loads.push_back(LoadGroupTables(name, !initialGroupName.empty()));
        }
    }
    co_await Engine::WhenAll(std::move(loads));
    // Set even when the manifest or a table could not be read, so that waiters do not hang.
    InitialisedWaitHandle.Set();
}

Engine::Task<> RollableTableStore::LoadGroupTables(std::string groupName, bool clearCurrentGroup) {
    const std::shared_ptr<RollableTableGroup> group = RollableTableGroups_.ValueOr(groupName);
    if (!group) co_return;
    // Comes after the test for an unknown group, so a wrong name leaves the loaded tables in
    // place.
    if (clearCurrentGroup) RollableTables_.clear();

    std::vector<Engine::Task<>> loads;
    for (const std::string& path : group->TableFiles) loads.push_back(LoadTable(Engine::ToLower(path), group));
    co_await Engine::WhenAll(std::move(loads));
    // While several groups load, a reference to a table that has not arrived is logged as
    // unlinked; the pass after a later group can still link it.
    LinkReferences();
}

Engine::Task<> RollableTableStore::LoadTable(std::string filePath,
                                             std::shared_ptr<RollableTableGroup> referencingGroup) {
    try {
        const auto table = ReadTable(co_await Core::CoreManager::ContentLoader()->StreamBsonDataAsync(filePath));
        table->OwningGroup = referencingGroup;
        // The key is the name inside the file, not the file's path, and references look tables up
        // by it.
        RollableTables_.TryAdd(table->TableName, table);
    } catch (const std::exception& error) {
        Engine::Log::Error("Cannot read the roll table {}: {}", filePath, error.what());
    }
}

void RollableTableStore::LinkReferences() {
    for (const auto& [name, table] : RollableTables_) {
        for (TableReferenceRollableObject* reference : ReferencesOf(*table)) {
            if (reference->Value.empty()) continue;
            const std::shared_ptr<RollableTable> target = RollableTables_.ValueOr(reference->Value);
            // A table that leads back to itself would roll for ever.
            reference->Table = target && !Reaches(*target, *table) ? target : nullptr;
            if (!reference->Table)
                Engine::Log::Error("Failed to link TableReferenceRollableObject to {}", reference->Value);
        }
    }
}

// The pointer is borrowed: the map owns the table, and a load that clears the current group drops
// it.
RollableTable* RollableTableStore::GetTable(const std::string& tableName) const {
    RollableTable* table = RollableTables_.ValueOr(tableName).get();
    if (!table && !tableName.empty()) Engine::Log::Error("Could not load table: {}", tableName);
    return table;
}

}  // namespace Studio::RollableTables
