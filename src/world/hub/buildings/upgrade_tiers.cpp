/*
 * Registers the forge's and the guild's upgrade data with the engine's type descriptions, field by
 * field, under names equal to the members' own. The names are plain strings, so renaming a member
 * does not rename its field.
 */
#include "world/hub/buildings/upgrade_tiers.h"

#include "engine/reflect/type.h"

namespace Korvex::Buildings {

void ForgeUpgradeTier::Describe(Engine::Type<ForgeUpgradeTier>& type) {
    type.Field("RequiredUpgrade", &ForgeUpgradeTier::RequiredUpgrade);
    type.Field("RequiredUpgradeIndex", &ForgeUpgradeTier::RequiredUpgradeIndex);
    type.Field("Costs", &ForgeUpgradeTier::Costs);
}

void ForgeConfig::Describe(Engine::Type<ForgeConfig>& type) {
    type.Field("WeaponUpgrades", &ForgeConfig::WeaponUpgrades);
    type.Field("ArmourUpgrades", &ForgeConfig::ArmourUpgrades);
}

void GuildDuplicateData::Describe(Engine::Type<GuildDuplicateData>& type) {
    type.Field("MinimumQuality", &GuildDuplicateData::MinimumQuality);
    type.Field("NumberRequired", &GuildDuplicateData::NumberRequired);
}

// Names its required upgrade by the same two fields as a forge tier, but splits the price into
// SCCost and DuplicateCost where the forge has a single Costs.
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
