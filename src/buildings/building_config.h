// The authored configuration of the town's buildings: when each unlocks, its daily reward, its upgrade tracks with
// their levels, values and costs, and the models it shows as they are bought. One `BuildingMaster` asset for the
// game, which every component that needs it names; nothing changes it at run time.
#pragma once

#include <optional>

#include "core/feature.h"
#include "data/save/rewards/reward_data.h"
#include "engine/assets/asset_reference.h"
#include "online/badges/i_ig_notifications_system.h"

namespace Engine {
class Sprite;
}

namespace Korvex::Buildings {

class BuildingInitData;

/// The saved form is the member name. 0 is a real track.
ENGINE_ENUM(BuildingUpgradeType, Invalid = -1, BarracksCapacity, BarracksTraining, ForgeWeapon, ForgeArmour,
            ForgeFurnace, GuildDiscipline, GuildMastery, GuildDuty, CaravanRecruitment);

/// One level of a track.
struct UpgradeData {
    static void Describe(Engine::Type<UpgradeData>& type);

    /// What the level gives; its meaning belongs to the track.
    int IntValue = 0;
    /// Positive; the purchase pays them negated.
    std::vector<Studio::Data::Database::ItemData> Costs;
};

struct UpgradeConfig {
    static void Describe(Engine::Type<UpgradeConfig>& type);

    BuildingUpgradeType Type = BuildingUpgradeType::Invalid;
    /// Element i is level i + 1.
    std::vector<UpgradeData> Data;
};

/// A model that replaces the earlier ones from a completion percentage on.
struct UnlockAssetOverrides {
    static void Describe(Engine::Type<UnlockAssetOverrides>& type);

    int UnlockPercentage = 0;
    Engine::TemplateReference BuildingAsset;
    std::shared_ptr<Engine::Sprite> BuildingSprite;
};

struct BuildingConfig {
    static void Describe(Engine::Type<BuildingConfig>& type);

    /// The name of the state that the building's screen opens, which keys it everywhere.
    std::string State;
    /// The campaign loop, from 0, from which it is unlocked.
    int LevelUnlocked = 0;
    bool RequiresReveal = false;
    std::vector<Studio::Data::Database::RewardData> BaseDailyRewards;
    BuildingUpgradeType RewardUpgradeType = BuildingUpgradeType::Invalid;
    Studio::InGameNotifications::IGNType RewardCollectionNotificationType =
        Studio::InGameNotifications::IGNType::Invalid;
    /// One per track.
    std::vector<UpgradeConfig> Upgrades;
    /// In ascending order of percentage.
    std::vector<UnlockAssetOverrides> UpgradedBuildingAssets;
    Engine::TemplateReference LockedAsset;
    Engine::TemplateReference BaseAsset;
    std::shared_ptr<Engine::Sprite> BaseUpgradeImage;
    Feature RequiredFeature = Feature::None;

    /// Null when the building has no track of that type.
    const UpgradeConfig* GetUpgrade(BuildingUpgradeType type) const;

    // The rules that every building feature applies, with the saved campaign loop.
    bool IsUnlocked(int loopIndex) const { return loopIndex >= LevelUnlocked; }
    bool IsRevealable(const BuildingInitData* record, int loopIndex) const;
    bool IsOpen(const BuildingInitData* record, int loopIndex) const;
    /// The levels bought of all tracks over the levels there are, rounded up, in single precision as the panel shows.
    int CompletionPercentage(const BuildingInitData& record) const;
    /// The value of the level in effect; `baseValue` at level 0, and past the end of the track.
    int LevelValue(const BuildingInitData& record, BuildingUpgradeType type, int baseValue) const;
};

class BuildingMaster : public Engine::Asset {
public:
    static void Describe(Engine::Type<BuildingMaster>& type);

    /// The first with exactly that state name; null when none has it.
    const BuildingConfig* GetBuildingInfo(const std::string& statename) const;

    std::vector<BuildingConfig> BuildingConfigs;
};

/// The marker floating over a building in the town.
class BuildingHeading : public Engine::Component {
public:
    static void Describe(Engine::Type<BuildingHeading>& type);

    Engine::Ref<Engine::SceneObject> Default;
    Engine::Ref<Engine::SceneObject> Locked;
    Engine::Ref<Engine::SceneObject> Reveal;
    Engine::Vec3 Offset{0};
    /// Where the marker stands instead while the slot shows its locked model, a plot that stands lower than the
    /// building will; `Offset` when not set.
    std::optional<Engine::Vec3> LockedOffset;
    /// What stays in a corner of the screen over the town, such as the player's face: the heading goes below it rather
    /// than run under it.
    Engine::Ref<Engine::SceneObject> KeepClearOf;
};

}  // namespace Korvex::Buildings
