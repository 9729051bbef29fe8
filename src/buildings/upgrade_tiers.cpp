/*
 * Registers the fields of the forge and guild tiers, and of the configs that list them, with the
 * reflection type under the names given here, and works out what one hero pays for a forge tier.
 * That calculation works on a copy, so the tier shared by every hero stays as authored.
 */
#include "buildings/upgrade_tiers.h"

#include "core/items/game_object_type.h"
#include "engine/reflect/type.h"

namespace Korvex::Buildings {

void ForgeUpgradeTier::Describe(Engine::Type<ForgeUpgradeTier>& type) {
    type.Field("RequiredUpgrade", &ForgeUpgradeTier::RequiredUpgrade);
    type.Field("RequiredUpgradeIndex", &ForgeUpgradeTier::RequiredUpgradeIndex);
    type.Field("Costs", &ForgeUpgradeTier::Costs);
}

std::vector<Studio::Data::Database::RewardData> ForgeUpgradeTier::CostsInEssence(int essenceId) const {
    std::vector<Studio::Data::Database::RewardData> costs = Costs;
    if (essenceId == 0) return costs;
    // Matches on the kind alone and stops at the first hit. With essence costs of object ids 3 and
    // 4 and an essenceId of 7, the result holds 7 and 4. Quantities stay as they are, and a tier
    // without an essence cost comes back unchanged.
    const auto essence = std::ranges::find(costs, Studio::Core::EssenceGameObjectType::TypeID,
                                           &Studio::Data::Database::RewardData::RewardType);
    if (essence != costs.end()) essence->ObjectId = essenceId;
    return costs;
}

void ForgeConfig::Describe(Engine::Type<ForgeConfig>& type) {
    type.Field("WeaponUpgrades", &ForgeConfig::WeaponUpgrades);
    type.Field("ArmourUpgrades", &ForgeConfig::ArmourUpgrades);
}

void GuildDuplicateData::Describe(Engine::Type<GuildDuplicateData>& type) {
    type.Field("MinimumQuality", &GuildDuplicateData::MinimumQuality);
    type.Field("NumberRequired", &GuildDuplicateData::NumberRequired);
}

void GuildUpgradeTier::Describe(Engine::Type<GuildUpgradeTier>& type) {
    type.Field("RequiredUpgrade", &GuildUpgradeTier::RequiredUpgrade);
    type.Field("RequiredUpgradeIndex", &GuildUpgradeTier::RequiredUpgradeIndex);
    type.Field("SCCost", &GuildUpgradeTier::SCCost);
    type.Field("DuplicateCost", &GuildUpgradeTier::DuplicateCost);
}

void GuildConfig::Describe(Engine::Type<GuildConfig>& type) {
    type.Field("PerkUpgrades", &GuildConfig::PerkUpgrades);
    type.Field("AbilityUpgrades", &GuildConfig::AbilityUpgrades);
}

}  // namespace Korvex::Buildings
