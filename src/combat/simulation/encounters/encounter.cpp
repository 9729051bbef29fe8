/*
 * Reads an encounter from its authored data and works out what a win pays. Reading leaves a room
 * that names no level at 0; OnLoaded then gives it the encounter's level and takes the ID from the
 * asset's name. VictoryRewards starts from Rewards or, for a replay, from ReplayRewards, and on a
 * first win adds an experience entry sized by BaseXP. The replay share needs a running campaign,
 * since its factor comes from the catalogue.
 */
#include "combat/simulation/encounters/encounter.h"

#include "combat/simulation/battle_asset.h"
#include "combat/simulation/combat_globals.h"
#include "combat/simulation/encounters/encounter_master.h"
#include "combat/simulation/encounters/i_battle_campaign.h"
#include "combat/simulation/generators/korvex_ce_generator_data.h"
#include "combat/simulation/rooms/room_instance.h"
#include "core/core_manager.h"
#include "core/items/game_object_type.h"
#include "heroes/xp_config.h"

namespace Korvex::Combat {

void RoomInstanceLevelRef::Describe(Engine::Type<RoomInstanceLevelRef>& type) {
    type.Field("Room", &RoomInstanceLevelRef::AssetReferenceRoom, Engine::Required);
    type.Field("Level", &RoomInstanceLevelRef::Level);
}

void RoomInstanceLevelRef::Read(const Engine::DataNode& node, Engine::Reader& reader) {
    // The short form, a bare address, sets no level, so Level stays 0 until Encounter::OnLoaded
    // fills it in.
    if (node.IsScalar()) return AssetReferenceRoom.Read(node, reader);
    reader.ReadFields(Engine::TypeOf<RoomInstanceLevelRef>(), this, node);
}

void RoomInstanceSet::Read(const Engine::DataNode& node, Engine::Reader& reader) {
    Engine::ReadValue(RoomsAssetReferences, node, reader);
}

void AlignmentToCount::Describe(Engine::Type<AlignmentToCount>& type) {
    type.Field("Alignment", &AlignmentToCount::Alignment, Engine::Required);
    type.Field("Count", &AlignmentToCount::Count, Engine::Required);
}

void Encounter::Describe(Engine::Type<Encounter>& type) {
    type.Field("RoomInstanceSets", &Encounter::RoomInstanceSets, Engine::Required);
    type.Field("Level", &Encounter::Level_);
    type.Field("CharacterCount", &Encounter::CharacterCount);
    type.Field("XPOverride", &Encounter::XPOverride);
    type.Field("TargetRating", &Encounter::TargetRating);
    type.Field("Type", &Encounter::Type);
    type.Field("WinCondition", &Encounter::WinCondition);
    type.Field("ProgressionIndex", &Encounter::ProgressionIndex);
    type.Field("Questgiver", &Encounter::Questgiver);
    type.Field("Leader", &Encounter::Leader, Engine::NameIn("Text"));
    type.Field("PauseTurnsOnStart", &Encounter::PauseTurnsOnStart);
    type.Field("ReturnToHub", &Encounter::ReturnToHub);
    type.Field("GeneratorAssetRefs", &Encounter::GeneratorAssetRefs);
    type.Field("Prerequisites", &Encounter::Prerequisites);
    type.Field("Rewards", &Encounter::Rewards);
    type.Field("EnemyAlignmentCounts", &Encounter::EnemyAlignmentCounts);
}

void Encounter::OnLoaded() {
    ID = Name();
    for (RoomInstanceSet& set : RoomInstanceSets) {
        for (RoomInstanceLevelRef& room : set.RoomsAssetReferences) {
            // 0 stands for "no level given", so an authored 0 is replaced as well. In a level 3
            // encounter, rooms at 0 and 5 end up at 3 and 5.
            if (room.Level == 0) room.Level = Level_;
        }
    }
}

int Encounter::DisplayRating() const {
    return Engine::RoundToInt(BattleAsset<CombatGlobals>()->global_rating_multiplier *
                              static_cast<float>(TargetRating));
}

Encounter::RewardList Encounter::ReplayRewards() const {
    const auto* campaign = Studio::Core::CoreManager::Get<IBattleCampaign>();
    const EncounterMaster* master = campaign ? campaign->Encounters() : nullptr;
    // Finds the first soft currency entry; a second one would add nothing to a replay.
    const auto coins = std::ranges::find(Rewards, Studio::Core::SoftCurrencyGameObjectType::TypeID,
                                         &RewardList::value_type::RewardType);
    if (!master || coins == Rewards.end()) return {};

    auto share = *coins;
    // Rounded down: at a factor of 0.25, 50 coins pay 12, while 3 coins come to 0 and give an
    // empty list instead of an entry worth nothing.
    share.Quantity =
        Engine::FloorToInt(master->EncounterReplaySoftCurrencyModifier * static_cast<float>(share.Quantity));
    return share.Quantity > 0 ? RewardList{share} : RewardList();
}

int Encounter::BaseXP(const XPConfig* config) const {
    // An override of 0 or less falls through to the formula, which counts as 0 without a config.
    if (XPOverride > 0) return XPOverride;
    return config ? config->CalculateXP(TargetRating) : 0;
}

Encounter::RewardList Encounter::VictoryRewards(const XPConfig* config, bool replay) const {
    RewardList rewards = replay ? ReplayRewards() : Rewards;
    if (!replay && config) {
        // The cast drops the fraction: a ratio of 0.25 on 50 experience gives 12.
        rewards.emplace_back(Studio::Core::XPGameObjectType::TypeID,
                             static_cast<int>(config->XPRewardRatio * static_cast<float>(BaseXP(config))),
                             Studio::Data::Database::RewardSourceType::Encounter, ID);
    }
    return rewards;
}

}  // namespace Korvex::Combat
