/*
 * Turns a list of heroes into a short list of reward rows by adding each hero's yield into shared
 * rows. CalculateRewards drives it: RowOf finds or appends the row to add to, RankValue reads the
 * essence tables, and rows still at 0 are dropped at the end. The config itself is only read, so
 * the result depends on the heroes, the roster and the factory.
 */
#include "world/hub/buildings/crematorium_rewards.h"

#include "core/core_manager.h"
#include "core/items/game_object_type.h"
#include "engine/reflect/type.h"
#include "heroes/character_collection.h"
#include "heroes/character_factory.h"
#include "heroes/character_instance_data.h"

namespace Korvex::Buildings {

namespace Db = Studio::Data::Database;
namespace Items = Studio::Core;
using Studio::Core::CoreManager;

void QualityToRetireRewards::Describe(Engine::Type<QualityToRetireRewards>& type) {
    type.Field("Quality", &QualityToRetireRewards::Quality);
    type.Field("Ash", &QualityToRetireRewards::Ash);
    type.Field("SoulStones", &QualityToRetireRewards::SoulStones);
}

void CrematoriumRewardConfig::Describe(Engine::Type<CrematoriumRewardConfig>& type) {
    type.Field("XPPercentage", &CrematoriumRewardConfig::XPPercentage);
    type.Field("QualityBasedRewards", &CrematoriumRewardConfig::QualityBasedRewards);
    type.Field("ArmourRankToEssence", &CrematoriumRewardConfig::ArmourRankToEssence);
    type.Field("WeaponRankToEssence", &CrematoriumRewardConfig::WeaponRankToEssence);
}

namespace {

/// The list's row of that kind and record, appended empty when there is none yet.
Db::RewardData& RowOf(std::vector<Db::RewardData>& rewards, int kind, int objectId = 0) {
    const auto found = std::ranges::find_if(
        rewards, [&](const Db::RewardData& row) { return row.RewardType == kind && row.ObjectId == objectId; });
    if (found != rewards.end()) return *found;
    // Appending may move the rows in memory, so a returned reference holds only until the next
    // call. Callers add to it at once and do not keep it.
    Db::RewardData& row = rewards.emplace_back(kind, 0, Db::RewardSourceType::Crematorium);
    row.ObjectId = objectId;
    return row;
}

/// A level past the authored table yields nothing.
int RankValue(const std::vector<int>& table, int level) {
    return level >= 0 && level < std::ssize(table) ? table[static_cast<size_t>(level)] : 0;
}

}  // namespace

std::vector<Db::RewardData> CrematoriumRewardConfig::CalculateRewards(
    const std::vector<std::shared_ptr<Characters::CharacterInstanceData>>& heroes) const {
    const auto* roster = CoreManager::Get<Characters::CharacterCollection>();
    const auto* factory = CoreManager::Get<Characters::CharacterFactory>();
    std::vector<Db::RewardData> rewards;
    for (const auto& hero : heroes) {
        if (!hero) continue;
        // A quality without a row adds 0, but the ash and soul stone rows are still created, which
        // fixes their place in the list.
        const auto row = std::ranges::find(QualityBasedRewards, hero->Quality, &QualityToRetireRewards::Quality);
        const bool hasRow = row != QualityBasedRewards.end();
        RowOf(rewards, Items::HeroAshesGameObjectType::TypeID).Quantity += hasRow ? row->Ash : 0;
        RowOf(rewards, Items::SoulStoneGameObjectType::TypeID).Quantity += hasRow ? row->SoulStones : 0;
        const int totalXP = roster ? roster->CalculateTotalXPAccumulatedByCharacter(*hero) : 0;
        // Rounded down for each hero, not on the sum: at 0.5, two heroes with 3 experience each
        // give 1 + 1 = 2, not 3.
        RowOf(rewards, Items::XPGameObjectType::TypeID).Quantity +=
            static_cast<int>(std::floor(XPPercentage * static_cast<float>(totalXP)));
        // Without a factory the essence goes to the row with object id 0.
        const int essence = factory ? factory->GetEssenceID(*hero) : 0;
        // With a table of {0, 5, 10}, level 2 gives 10 and level 3 gives 0.
        RowOf(rewards, Items::EssenceGameObjectType::TypeID, essence).Quantity +=
            RankValue(ArmourRankToEssence, hero->ArmourLevel) + RankValue(WeaponRankToEssence, hero->WeaponLevel);
    }
    // Left until all heroes are counted: a row at 0 may still grow with a later hero, and dropping
    // it earlier would change the order.
    std::erase_if(rewards, [](const Db::RewardData& row) { return row.Quantity == 0; });
    return rewards;
}

}  // namespace Korvex::Buildings
