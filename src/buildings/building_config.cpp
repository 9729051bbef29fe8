/*
 * Binds the authored fields to the names that content uses, and answers what takes a configuration
 * and a saved record together: whether a building is open, how complete it is and what its level
 * gives. The two sides meet on the state name and on the member name of the upgrade type. The
 * queries change neither side, and the caller passes in the campaign loop.
 */
#include "buildings/building_config.h"

#include "buildings/building_data.h"
#include "engine/reflect/type.h"
#include "engine/render/resources/texture.h"

namespace Korvex::Buildings {

// Here and below, the strings are the keys of authored content. A member may be renamed, but its
// string has to stay as long as content uses it.
void UpgradeData::Describe(Engine::Type<UpgradeData>& type) {
    type.Field("IntValue", &UpgradeData::IntValue);
    type.Field("Costs", &UpgradeData::Costs);
}

void UpgradeConfig::Describe(Engine::Type<UpgradeConfig>& type) {
    // Required, because a track is found by its type alone, and one left at `Invalid` would answer
    // for no real type.
    type.Field("Type", &UpgradeConfig::Type, Engine::Required);
    type.Field("Data", &UpgradeConfig::Data);
}

void UnlockAssetOverrides::Describe(Engine::Type<UnlockAssetOverrides>& type) {
    type.Field("UnlockPercentage", &UnlockAssetOverrides::UnlockPercentage);
    type.Field("BuildingAsset", &UnlockAssetOverrides::BuildingAsset);
    type.Field("BuildingSprite", &UnlockAssetOverrides::BuildingSprite);
}

void BuildingConfig::Describe(Engine::Type<BuildingConfig>& type) {
    // Required, because the state name is what ties the configuration to its saved record.
    type.Field("State", &BuildingConfig::State, Engine::Required);
    type.Field("LevelUnlocked", &BuildingConfig::LevelUnlocked);
    type.Field("RequiresReveal", &BuildingConfig::RequiresReveal);
    type.Field("BaseDailyRewards", &BuildingConfig::BaseDailyRewards);
    type.Field("RewardUpgradeType", &BuildingConfig::RewardUpgradeType);
    type.Field("RewardCollectionNotificationType", &BuildingConfig::RewardCollectionNotificationType);
    type.Field("Upgrades", &BuildingConfig::Upgrades);
    type.Field("UpgradedBuildingAssets", &BuildingConfig::UpgradedBuildingAssets);
    type.Field("LockedAsset", &BuildingConfig::LockedAsset);
    type.Field("BaseAsset", &BuildingConfig::BaseAsset);
    type.Field("BaseUpgradeImage", &BuildingConfig::BaseUpgradeImage);
    type.Field("RequiredFeature", &BuildingConfig::RequiredFeature);
}

void BuildingMaster::Describe(Engine::Type<BuildingMaster>& type) {
    type.Field("BuildingConfigs", &BuildingMaster::BuildingConfigs);
}

void BuildingHeading::Describe(Engine::Type<BuildingHeading>& type) {
    type.Field("Default", &BuildingHeading::Default);
    type.Field("Locked", &BuildingHeading::Locked);
    type.Field("Reveal", &BuildingHeading::Reveal);
    type.Field("Offset", &BuildingHeading::Offset);
    type.Field("LockedOffset", &BuildingHeading::LockedOffset);
    type.Field("KeepClearOf", &BuildingHeading::KeepClearOf);
}

// The first track of the type wins. The pointer leads into `Upgrades`, so it lasts only while that
// vector is unchanged.
const UpgradeConfig* BuildingConfig::GetUpgrade(BuildingUpgradeType type) const {
    const auto found = std::ranges::find(Upgrades, type, &UpgradeConfig::Type);
    return found == Upgrades.end() ? nullptr : &*found;
}

// True only between unlocking and revealing. With `LevelUnlocked` 2, a building that requires a
// reveal gives false in loop 1, and true from loop 2 until it is revealed; then `IsOpen` takes
// over.
bool BuildingConfig::IsRevealable(const BuildingInitData* record, int loopIndex) const {
    return IsUnlocked(loopIndex) && record && RequiresReveal && !record->Revealed.Value();
}

// Without a record the building is closed, even when it needs no reveal.
bool BuildingConfig::IsOpen(const BuildingInitData* record, int loopIndex) const {
    return IsUnlocked(loopIndex) && record && (!RequiresReveal || record->Revealed.Value());
}

int BuildingConfig::CompletionPercentage(const BuildingInitData& record) const {
    int bought = 0;
    for (const auto& entry : record.Upgrades.Values()) bought += entry->UpgradeIndex.Value();
    int total = 0;
    for (const UpgradeConfig& track : Upgrades) total += static_cast<int>(track.Data.size());
    // Nothing to buy counts as nothing bought.
    if (total == 0) return 0;
    // Each step is rounded to single precision, which is why 3 of 10 shows as 31.
    const float share = static_cast<float>(bought) / static_cast<float>(total);
    const float percent = share * 100.0f;
    // Rounding up lets the first purchase show at once: 1 of 3 is 33.3 and gives 34. A result of
    // 100 does not prove that every level is bought, since 199 of 200 gives it too.
    return static_cast<int>(std::ceil(percent));
}

// Levels count from 1 and elements from 0. For a track with the values 10, 20 and 30 and a
// `baseValue` of 5, level 0 gives 5, level 2 reads element 1 and gives 20, and level 4 gives 5
// again.
int BuildingConfig::LevelValue(const BuildingInitData& record, BuildingUpgradeType type, int baseValue) const {
    const UpgradeConfig* track = GetUpgrade(type);
    const auto entry = record.Upgrades.TryGetValue(Engine::EnumName(type));
    // A record without an entry for the track counts as level 0 and so falls back to `baseValue`.
    const int level = entry ? entry->UpgradeIndex.Value() : 0;
    if (!track || level < 1 || level > std::ssize(track->Data)) return baseValue;
    return track->Data[level - 1].IntValue;
}

// The pointer leads into the asset's own list, so the caller must not keep it longer than the
// asset.
const BuildingConfig* BuildingMaster::GetBuildingInfo(const std::string& statename) const {
    const auto found = std::ranges::find(BuildingConfigs, statename, &BuildingConfig::State);
    return found == BuildingConfigs.end() ? nullptr : &*found;
}

}  // namespace Korvex::Buildings
