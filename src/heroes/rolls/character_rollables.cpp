/*
 * Describes the fields of the hero rollables to the reflection system and supplies the little
 * behaviour they have here. A quality condition tests whether a hero's quality lies in a range,
 * and hero shard and essence entries become rewards. Both ToReward methods go through RewardOf,
 * which takes the entry's rolled value and adds the source details; they differ only in the object
 * type they pass.
 */
#include "heroes/rolls/character_rollables.h"

#include "core/items/game_object_type.h"
#include "engine/reflect/type.h"

namespace Korvex::Characters {

using Rolls::RewardData;
using Rolls::RewardSourceType;

void CharacterQualityRollableConditional::Describe(Engine::Type<CharacterQualityRollableConditional>& type) {
    type.Field("QualityMin", &CharacterQualityRollableConditional::QualityMin);
    type.Field("QualityMax", &CharacterQualityRollableConditional::QualityMax);
}

// Both ends count, so equal bounds accept exactly one quality, and a minimum above the maximum
// accepts none. ConditionalData must be set before the check runs, because it is dereferenced
// directly.
bool CharacterQualityRollableConditional::CheckConditionInternal() {
    return QualityMin <= ConditionalData->Quality && ConditionalData->Quality <= QualityMax;
}

void QualityRollableObject::Describe(Engine::Type<QualityRollableObject>& type) {
    type.Extends<Rolls::RollableObjectBase>();
    // Not marked Required, unlike the class, ability, perk and faction fields of the entries
    // below.
    type.Field("Quality", &QualityRollableObject::Quality);
}

void CharacterClassRollableObject::Describe(Engine::Type<CharacterClassRollableObject>& type) {
    type.Extends<Rolls::RollableObjectBase>();
    type.Field("Class", &CharacterClassRollableObject::Class, Engine::Required);
}

void CharacterAbilityRollableObject::Describe(Engine::Type<CharacterAbilityRollableObject>& type) {
    type.Extends<Rolls::RollableObjectBase>();
    type.Field("Ability", &CharacterAbilityRollableObject::Ability, Engine::Required);
}

void CharacterPerkRollableObject::Describe(Engine::Type<CharacterPerkRollableObject>& type) {
    type.Extends<Rolls::RollableObjectBase>();
    type.Field("Perk", &CharacterPerkRollableObject::Perk, Engine::Required);
}

void CharacterFactionRollableObject::Describe(Engine::Type<CharacterFactionRollableObject>& type) {
    type.Extends<Rolls::RollableObjectBase>();
    type.Field("Faction", &CharacterFactionRollableObject::Faction, Engine::Required);
}

void BaseStatRollableObject::Describe(Engine::Type<BaseStatRollableObject>& type) {
    type.Extends<Rolls::RollableObjectBase>();
    // Stat and BoostLevel are both described without Required, so neither is demanded of the data.
    type.Field("Stat", &BaseStatRollableObject::Stat);
    type.Field("BoostLevel", &BaseStatRollableObject::BoostLevel);
}

namespace {

RewardData RewardOf(int typeID, const Rolls::ContentPIDRollableObject& entry, RewardSourceType source,
                    const std::string& sourceData) {
    // Value is called once and its result kept, so that the quantity and the ID belong to the same
    // outcome.
    const Rolls::ContentPIDRollableResult rolled = entry.Value();
    RewardData reward(typeID, rolled.Quantity, source, sourceData);
    reward.ObjectId = rolled.ID;
    // The same source text now sits in three places: the constructor argument, the metadata and
    // the tracking data. A change to what the source carries reaches all three.
    reward.RewardMetaData = sourceData;
    reward.TrackingSourceData = sourceData;
    return reward;
}

}  // namespace

RewardData HeroShardRollableObject::ToReward(RewardSourceType rewardSource, const std::string& rewardSourceData) const {
    return RewardOf(Studio::Core::HeroShardGameObjectType::TypeID, *this, rewardSource, rewardSourceData);
}

RewardData EssenceRollableObject::ToReward(RewardSourceType rewardSource, const std::string& rewardSourceData) const {
    return RewardOf(Studio::Core::EssenceGameObjectType::TypeID, *this, rewardSource, rewardSourceData);
}

// One row of the summon cost table. SummonsAffordable uses the first row that matches a quality,
// so a second row for the same quality has no effect there.
void QualityToShards::Describe(Engine::Type<QualityToShards>& type) {
    type.Field("Quality", &QualityToShards::Quality);
    type.Field("Shards", &QualityToShards::Shards);
}

void SummonConfig::Describe(Engine::Type<SummonConfig>& type) {
    // The rows need no particular order, as they are searched by quality and not by position.
    type.Field("SummonCost", &SummonConfig::SummonCost);
}

}  // namespace Korvex::Characters
