/*
 * Gives an authored branch its reflected fields, its completion test, its entry requirement and
 * its pictures on demand, and finds a branch by id. The pictures are asset references: each load
 * method fills one of them, and `Unload` releases all three together. Progress is not stored in
 * the branch; the player's record is passed in where it is needed.
 */
#include "world/map/dungeons/dungeon_branch.h"

#include "combat/simulation/encounters/encounter.h"
#include "combat/simulation/encounters/encounter_theme.h"
#include "engine/reflect/type.h"
#include "engine/render/resources/texture.h"
#include "world/map/dungeons/branch_data.h"

namespace Korvex::Map {

// `ID` is not registered, since `OnLoaded` takes it from the asset's name.
void DungeonBranch::Describe(Engine::Type<DungeonBranch>& type) {
    type.Field("EncounterThemeAssetRef", &DungeonBranch::EncounterThemeAssetRef);
    type.Field("MilestoneIndices", &DungeonBranch::MilestoneIndices);
    type.Field("Encounters", &DungeonBranch::Encounters);
    type.Field("Requirements", &DungeonBranch::Requirements);
    type.Field("RequirementStringShort", &DungeonBranch::RequirementStringShort);
    type.Field("RequirementStringLong", &DungeonBranch::RequirementStringLong);
    type.Field("RequirementStringWarning", &DungeonBranch::RequirementStringWarning);
    type.Field("RequirementStringWarningLong", &DungeonBranch::RequirementStringWarningLong);
    type.Field("NotificationString", &DungeonBranch::NotificationString);
    type.Field("IntroString", &DungeonBranch::IntroString);
    type.Field("RequirementIcon", &DungeonBranch::RequirementIcon);
    type.Field("Replayable", &DungeonBranch::Replayable);
    type.Field("BGSpriteReference", &DungeonBranch::BGSpriteReference);
    type.Field("FloorSpriteReference", &DungeonBranch::FloorSpriteReference);
    type.Field("BaseSpriteReference", &DungeonBranch::BaseSpriteReference);
}

bool DungeonBranch::IsCompleted(const BranchData* playerData) const {
    // `FloorIndex` counts wins: with 10 floors, 9 leaves the last one to fight and 10 completes
    // the branch. A count above the number of floors passes as well.
    return playerData && playerData->FloorIndex.Value() >= FloorCount();
}

std::shared_ptr<Studio::Core::EventsBase::ParamBase> DungeonBranch::GetParam(int index) const {
    // Both bounds are tested while the index is still signed, so the cast below never turns a
    // negative value into a huge offset.
    if (index < 0 || index >= std::ssize(Requirements)) return nullptr;
    // A span of one element converts just the requirement asked for, so it is the front of the
    // result. An empty result gives null.
    const auto params = Studio::Core::EventsBase::GetParamsFromInspectableParams(
        std::span(Requirements).subspan(static_cast<size_t>(index), 1));
    return params.empty() ? nullptr : params.front();
}

Engine::Task<std::shared_ptr<Engine::Sprite>> DungeonBranch::LoadBGSprite() {
    if (!BGSpriteReference.IsValid()) co_return nullptr;
    co_return co_await BGSpriteReference.LoadAssetAsync();
}

Engine::Task<std::shared_ptr<Engine::Sprite>> DungeonBranch::LoadFloorSprite() {
    if (!FloorSpriteReference.IsValid()) co_return nullptr;
    co_return co_await FloorSpriteReference.LoadAssetAsync();
}

Engine::Task<std::shared_ptr<Engine::Sprite>> DungeonBranch::LoadEntranceSprite() {
    if (!BaseSpriteReference.IsValid()) co_return nullptr;
    co_return co_await BaseSpriteReference.LoadAssetAsync();
}

void DungeonBranch::Unload() {
    BGSpriteReference.ReleaseAsset();
    FloorSpriteReference.ReleaseAsset();
    BaseSpriteReference.ReleaseAsset();
}

void DungeonMaster::Describe(Engine::Type<DungeonMaster>& type) {
    type.Field("Branches", &DungeonMaster::Branches);
    type.Field("FeminineNames", &DungeonMaster::FeminineNames);
}

std::shared_ptr<DungeonBranch> DungeonMaster::GetBranch(std::string_view id) const {
    for (const auto& branch : Branches) {
        // Empty slots in the list are skipped, and ids must match exactly, letter case included.
        if (branch && branch->ID == id) return branch;
    }
    return nullptr;
}

}  // namespace Korvex::Map
