// The tiers by which the forge raises a hero's weapon and armour, and the guild a hero's perk and ability. Each tier
// is gated by a level of one of its building's tracks. Read-only assets, shared by every hero.
#pragma once

#include "buildings/building_config.h"
#include "core/items/quality.h"

namespace Korvex::Buildings {

struct ForgeUpgradeTier {
    static void Describe(Engine::Type<ForgeUpgradeTier>& type);

    /// A track of the forge.
    BuildingUpgradeType RequiredUpgrade = BuildingUpgradeType::Invalid;
    int RequiredUpgradeIndex = 0;
    /// An essence cost stands for the essence of the hero's alignment.
    std::vector<Studio::Data::Database::RewardData> Costs;

    /// The costs as a hero pays them: the first essence cost in that essence. A hero whose alignment has no essence
    /// (0) pays them as authored.
    std::vector<Studio::Data::Database::RewardData> CostsInEssence(int essenceId) const;
};

/// Tier i raises a level from i to i + 1.
class ForgeConfig : public Engine::Asset {
public:
    static void Describe(Engine::Type<ForgeConfig>& type);

    std::vector<ForgeUpgradeTier> WeaponUpgrades;
    std::vector<ForgeUpgradeTier> ArmourUpgrades;
};

/// The heroes to sacrifice for a guild tier.
struct GuildDuplicateData {
    static void Describe(Engine::Type<GuildDuplicateData>& type);

    Quality MinimumQuality = Quality::OneStar;
    int NumberRequired = 0;
};

struct GuildUpgradeTier {
    static void Describe(Engine::Type<GuildUpgradeTier>& type);

    /// A track of the guild.
    BuildingUpgradeType RequiredUpgrade = BuildingUpgradeType::Invalid;
    int RequiredUpgradeIndex = 0;
    int SCCost = 0;
    GuildDuplicateData DuplicateCost;
};

class GuildConfig : public Engine::Asset {
public:
    static void Describe(Engine::Type<GuildConfig>& type);

    std::vector<GuildUpgradeTier> PerkUpgrades;
    std::vector<GuildUpgradeTier> AbilityUpgrades;
};

}  // namespace Korvex::Buildings
