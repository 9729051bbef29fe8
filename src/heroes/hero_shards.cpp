/*
 * Combines the authored hero shard records with the player's currency balances, and works out how
 * many summons a balance covers. HeldHeroShards collects and sorts the records, then attaches
 * balances; SummonsAffordable takes one of its results together with the cost table.
 */
#include "heroes/hero_shards.h"

#include <algorithm>

#include "core/core_manager.h"
#include "core/items/game_object_type.h"
#include "data/content/i_content_layer.h"
#include "data/content/records/record_kinds.h"
#include "data/save/i_database_manager.h"
#include "data/save/records/currency_data.h"
#include "heroes/rolls/character_rollables.h"

namespace Korvex::Characters {

using Studio::Core::CoreManager;

std::vector<HeldHeroShard> HeldHeroShards() {
    const auto* content = CoreManager::ContentLayer();
    auto* database = CoreManager::DB();
    const auto currency = database ? database->Get<Studio::Data::Database::CurrencyData>() : nullptr;
    if (!content || !currency) return {};
    std::vector<std::shared_ptr<Content::ContentHeroShardData>> records;
    for (const auto& [hashID, ref] : content->GetTableContents<Content::ContentHeroShardData>()) {
        // A reference that yields no record is left out, so the sort and the balance lookup can
        // dereference every pointer.
        if (auto record = ref.Get()) records.push_back(std::move(record));
    }
    // Being stable, the sort leaves records of equal class and quality in table order.
    std::ranges::stable_sort(records, [](const auto& a, const auto& b) {
        if (a->ClassID != b->ClassID) return a->ClassID < b->ClassID;
        return a->Quality > b->Quality;
    });
    std::vector<HeldHeroShard> held;
    for (auto& record : records) {
        const int balance =
            currency->GetCurrencyDecrypted(Studio::Core::HeroShardGameObjectType::TypeID, record->HashID);
        // The balance is looked up by HashID before this move empties the record pointer.
        if (balance != 0) held.push_back({std::move(record), balance});
    }
    return held;
}

int SummonsAffordable(const SummonConfig& config, const HeldHeroShard& shard) {
    if (!shard.Record) return 0;
    const auto row = std::ranges::find(config.SummonCost, shard.Record->Quality, &QualityToShards::Quality);
    // Whole summons only: a balance of 25 at 10 shards each gives 2. The test for a positive cost
    // also keeps the division from dividing by zero.
    return row != config.SummonCost.end() && row->Shards > 0 ? shard.Balance / row->Shards : 0;
}

}  // namespace Korvex::Characters
