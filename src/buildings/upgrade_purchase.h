// The rules by which a building's upgrade level is bought: which level a track offers next, whether the player holds
// enough of every cost, and the payment that buys it. The confirmation pop-up and the panel read them; they hold no
// state of their own.
#pragma once

#include <functional>
#include <span>
#include <vector>

#include "buildings/building_config.h"

namespace Korvex::Buildings {

/// The level the track offers next; null when the building has no such track or record entry, and when the track is
/// complete, which includes a saved level past the track's end.
const UpgradeData* NextUpgradeLevel(const BuildingConfig& config, const BuildingInitData& record,
                                    BuildingUpgradeType type);

/// What the player holds of a kind, by type id and object id.
using UpgradeBalance = std::function<int(int rewardType, int objectId)>;

struct UpgradeAffordability {
    /// False when a cost other than soft or hard currency exceeds what the player holds.
    bool CanAffordMaterials = true;
    /// What is missing of each currency, 0 when enough.
    int SoftDeficit = 0;
    int HardDeficit = 0;
    /// Each material that falls short, with the quantity still missing, in the order of the costs.
    std::vector<Studio::Data::Database::ItemData> MissingMaterials;

    bool Affordable() const { return CanAffordMaterials && SoftDeficit == 0 && HardDeficit == 0; }
};

/// Weighs every cost, with costs of the same kind and object id added together, so that neither a cost hidden by the
/// slots nor two costs of one kind can be bought on a short payment.
UpgradeAffordability WeighUpgradeCosts(std::span<const Studio::Data::Database::ItemData> costs,
                                       const UpgradeBalance& balance);

/// One payment record per cost: the quantity negated, tracked as a building upgrade.
std::vector<Studio::Data::Database::RewardData> UpgradePayment(std::span<const Studio::Data::Database::ItemData> costs);

}  // namespace Korvex::Buildings
