/*
 * Finds the next level of a building's track, weighs its costs against what the player holds, and
 * turns those costs into a payment of negative amounts. The costs of the level found by the first
 * function are what the other two take. They share no state and change neither the record nor the
 * balance, so carrying out the payment and raising the level are left to the caller.
 */
#include "buildings/upgrade_purchase.h"

#include <algorithm>

#include "buildings/building_data.h"
#include "core/items/game_object_type.h"

namespace Korvex::Buildings {

namespace Db = Studio::Data::Database;
using Studio::Core::HardCurrencyGameObjectType;
using Studio::Core::SoftCurrencyGameObjectType;

// The result points into `config`. It is null when the configuration or the record lacks the
// track, and when no level is left to buy.
const UpgradeData* NextUpgradeLevel(const BuildingConfig& config, const BuildingInitData& record,
                                    BuildingUpgradeType type) {
    const UpgradeConfig* track = config.GetUpgrade(type);
    const auto entry = record.Upgrades.TryGetValue(Engine::EnumName(type));
    if (!track || !entry) return nullptr;
    const int index = entry->UpgradeIndex.Value();
    // A saved level may exceed a track that was shortened since; that track is complete too.
    if (index < 0 || index >= std::ssize(track->Data)) return nullptr;
    // The count of bought levels is also the index of the next one: with 2 bought, element 2 is
    // level 3.
    return &track->Data[index];
}

// Costs of one kind are summed before they are compared, so that two of them cannot both pass
// against the same balance: 60 and 50 with 80 held leave 30 missing.
UpgradeAffordability WeighUpgradeCosts(std::span<const Db::ItemData> costs, const UpgradeBalance& balance) {
    // Kinds in the order of their first cost, so that a refusal names what is missing as the price lists it.
    std::vector<std::pair<std::pair<int, int>, long long>> totals;
    for (const Db::ItemData& cost : costs) {
        // A kind is the type together with the object id, so two materials of one type are weighed
        // apart.
        const std::pair<int, int> key{cost.RewardType, cost.ObjectId};
        auto found = std::ranges::find(totals, key, [](const auto& entry) { return entry.first; });
        if (found == totals.end()) found = totals.insert(totals.end(), {key, 0});
        found->second += cost.Quantity;
    }

    UpgradeAffordability result;
    for (const auto& [key, total] : totals) {
        const auto [rewardType, objectId] = key;
        const long long held = balance(rewardType, objectId);
        // A balance above the price gives 0 rather than a negative number. The sums are 64-bit,
        // and a shortfall too large for an int stops at `INT32_MAX`.
        const int missing = static_cast<int>(std::min<long long>(std::max(0LL, total - held), INT32_MAX));
        // The two currencies report their shortfall as a number, 0 when covered. Other kinds are
        // listed only when something is missing.
        if (rewardType == SoftCurrencyGameObjectType::TypeID) {
            result.SoftDeficit = missing;
        } else if (rewardType == HardCurrencyGameObjectType::TypeID) {
            result.HardDeficit = missing;
        } else if (missing > 0) {
            result.CanAffordMaterials = false;
            Db::ItemData shortfall;
            shortfall.RewardType = rewardType;
            shortfall.ObjectId = objectId;
            shortfall.Quantity = missing;
            result.MissingMaterials.push_back(shortfall);
        }
    }
    return result;
}

// Makes one entry per cost in the same order, without summing: costs of 60 and 50 become -60 and
// -50.
std::vector<Db::RewardData> UpgradePayment(std::span<const Db::ItemData> costs) {
    std::vector<Db::RewardData> payment;
    payment.reserve(costs.size());
    for (const Db::ItemData& cost : costs) {
        // Works on a copy, because the costs passed in are read-only; the other fields carry over
        // unchanged.
        Db::ItemData negated = cost;
        negated.Quantity = -cost.Quantity;
        payment.emplace_back(negated, Db::RewardSourceType::BuildingUpgrade);
    }
    return payment;
}

}  // namespace Korvex::Buildings
