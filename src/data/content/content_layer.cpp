/*
 * Builds one table for each entry of a fixed list, loads them together, then lays the player's
 * cohort overrides on them and signals that content is ready. The same list maps records to item
 * types and back. The record's `type_index` links it all: it is the key in the table map, in the
 * list and in the references handed out.
 */
#include "data/content/content_layer.h"

#include "core/core_manager.h"
#include "data/content/records/content_bundle_data.h"
#include "data/content/records/content_dungeon_branch_data.h"
#include "data/content/records/record_kinds.h"
#include "data/content/tables/content_table.h"
#include "data/save/cohorts/cohort_data.h"
#include "data/save/i_cohort_system.h"
#include "data/save/i_database_manager.h"

namespace Studio::Data::Content {

Engine::Task<> ContentLayerBase::LoadContentTable(std::type_index kind, std::shared_ptr<ContentTableBase> table,
                                                  std::string path) {
    // The map's share keeps the table alive after this call returns, when the parameter's own
    // share is gone.
    ContentTables_[kind] = table;
    return table->LoadContentData(std::move(path));
}

// One set serves all the tables: with ids 5 and 9 in one and 9 in the next, the second 9 is
// logged. A lookup by id alone would find only the first table's record.
void ContentLayerBase::VerifyHashIDs() const {
    std::unordered_set<int> seen;
    for (const auto& [kind, table] : ContentTables_) {
        for (const int hashID : table->HashIDs()) {
            if (!seen.insert(hashID).second)
                Core::StudioDebug::LogError("Duplicate HashID found for object: {}", hashID);
        }
    }
}

}  // namespace Studio::Data::Content

namespace Korvex::Content {
namespace {

using namespace Studio::Core;
using namespace Studio::Data::Content;

// A kind without an item keeps the default, `InvalidGameObjectType`. The lambda captures nothing,
// so it can be stored as the plain function pointer `Create`.
template <class Record, class Item = InvalidGameObjectType>
TableKind Kind(std::string_view name) {
    return {name, typeid(Record), Item::TypeID,
            []() -> std::shared_ptr<ContentTableBase> { return std::make_shared<ContentTable<Record>>(); }};
}

}  // namespace

std::span<const TableKind> TableKinds() {
    // Static because the returned span points into it.
    static const std::array kinds{
        Kind<ContentFreemiumData, SoftCurrencyGameObjectType>("freemium"),
        Kind<ContentPremiumData, HardCurrencyGameObjectType>("premium"),
        Kind<ContentBundleData>("bundle"),
        Kind<ContentSubscriptionData>("subscription"),
        Kind<ContentGachaContractData, GachaContractGameObjectType>("gacha_contract"),
        Kind<ContentGachaData>("gacha"),
        Kind<ContentFactionBadgeData>("faction_badge"),
        Kind<ContentHeroShardData, HeroShardGameObjectType>("hero_shard"),
        Kind<ContentEssenceData, EssenceGameObjectType>("essence"),
        Kind<ContentDungeonBranchData>("dungeon_branch"),
    };
    return kinds;
}

Engine::Task<> ContentLayer::InitialiseAsync() {
    std::vector<Engine::Task<>> loads;
    for (const TableKind& kind : TableKinds())
        loads.push_back(LoadContentTable(kind.Record, kind.Create(), kind.Path()));
    // The overrides need loaded records, so they wait for every table. The signal comes last, so
    // that nobody waiting on it sees records without their overrides.
    co_await Engine::WhenAll(std::move(loads));
    co_await ApplyCohortData();
    VerifyHashIDs();
    InitialisedWaitHandle().Set();
}

Engine::Task<> ContentLayer::ApplyCohortData() {
    // The memberships are read from the database only once the cohort system is ready.
    co_await CoreManager::Cohorts()->InitialisedWaitHandle().WaitAsync();
    std::vector<CohortMembership> cohorts;
    for (const auto& sub : CoreManager::DB()->Get<Studio::Data::Database::CohortData>()->Subs_) {
        cohorts.push_back({sub->CohortName_.Value(), sub->CohortValue_.Value()});
    }
    for (const auto& [kind, table] : ContentTables()) table->ApplyCohortData(cohorts);
}

int ContentLayer::GetGameObjectTypeFromContent(const ContentDataObject* record) const {
    for (const TableKind& kind : TableKinds()) {
        // The null test must come first, since `typeid` of a dereferenced null pointer throws. The
        // match is on the exact class, so a class derived from a listed record counts as no item.
        if (record && kind.Record == typeid(*record)) return kind.ItemType;
    }
    return InvalidGameObjectType::TypeID;
}

std::optional<std::type_index> ContentLayer::GetContentTypeFromGameObjectType(int type) const {
    const auto kind = std::ranges::find(TableKinds(), type, &TableKind::ItemType);
    // Several kinds carry the invalid type, and the search would stop at the first of them, so
    // that type is turned away here.
    if (kind == TableKinds().end() || type == InvalidGameObjectType::TypeID) return std::nullopt;
    return kind->Record;
}

}  // namespace Korvex::Content
