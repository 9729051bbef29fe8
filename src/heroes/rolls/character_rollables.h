// The entries of the roll tables that make heroes, the quality condition that the hero factory sets on a table's
// group before it rolls, and the reward entries of hero shards and essences.
#pragma once

#include "data/save/rolls/rollable_conditionals.h"
#include "data/save/rolls/rollable_kinds.h"
#include "engine/assets/asset.h"
#include "heroes/data/character_enums.h"

namespace Korvex::Characters {

namespace Rolls = Studio::RollableTables;

/// The quality of the hero being rolled, for the entries' quality conditions.
class QualityConditionalObject : public Rolls::IRollableConditionalData {
public:
    explicit QualityConditionalObject(Korvex::Quality quality) : Quality(quality) {}

    Korvex::Quality Quality;
};

/// Passes when the rolled hero's quality lies between the two, both included.
class CharacterQualityRollableConditional : public Rolls::RollableConditionalExternalData<QualityConditionalObject> {
public:
    static void Describe(Engine::Type<CharacterQualityRollableConditional>& type);

    Quality QualityMin = Quality::OneStar;
    Quality QualityMax = Quality::FiveStar;

protected:
    bool CheckConditionInternal() override;
};

class QualityRollableObject : public Rolls::RollableKind<QualityRollableObject> {
public:
    static void Describe(Engine::Type<QualityRollableObject>& type);
    Korvex::Quality Quality = Korvex::Quality::OneStar;
};

/// A class, and so the name of the class table to roll next.
class CharacterClassRollableObject : public Rolls::RollableKind<CharacterClassRollableObject> {
public:
    static void Describe(Engine::Type<CharacterClassRollableObject>& type);
    std::string Class;
};

class CharacterAbilityRollableObject : public Rolls::RollableKind<CharacterAbilityRollableObject> {
public:
    static void Describe(Engine::Type<CharacterAbilityRollableObject>& type);
    std::string Ability;
};

class CharacterPerkRollableObject : public Rolls::RollableKind<CharacterPerkRollableObject> {
public:
    static void Describe(Engine::Type<CharacterPerkRollableObject>& type);
    std::string Perk;
};

class CharacterFactionRollableObject : public Rolls::RollableKind<CharacterFactionRollableObject> {
public:
    static void Describe(Engine::Type<CharacterFactionRollableObject>& type);
    std::string Faction;
};

/// One stat boost step.
class BaseStatRollableObject : public Rolls::RollableKind<BaseStatRollableObject> {
public:
    static void Describe(Engine::Type<BaseStatRollableObject>& type);
    BaseStat Stat = BaseStat::Strength;
    int BoostLevel = 0;
};

/// An amount of hero shards of one content record.
class HeroShardRollableObject : public Rolls::RollableKind<HeroShardRollableObject, Rolls::ContentPIDRollableObject> {
public:
    Rolls::RewardData ToReward(Rolls::RewardSourceType rewardSource,
                               const std::string& rewardSourceData) const override;
};

/// An amount of one alignment's essence.
class EssenceRollableObject : public Rolls::RollableKind<EssenceRollableObject, Rolls::ContentPIDRollableObject> {
public:
    Rolls::RewardData ToReward(Rolls::RewardSourceType rewardSource,
                               const std::string& rewardSourceData) const override;
};

/// The hero shards that a summon of one quality costs.
struct QualityToShards {
    static void Describe(Engine::Type<QualityToShards>& type);

    Korvex::Quality Quality = Korvex::Quality::OneStar;
    int Shards = 0;
};

/// What summons cost; read by the summon and inventory screens.
class SummonConfig : public Engine::Asset {
public:
    static void Describe(Engine::Type<SummonConfig>& type);

    std::vector<QualityToShards> SummonCost;
};

}  // namespace Korvex::Characters
