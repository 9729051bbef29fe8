// What a hero can be.
// TODO: only the fields that a battle reads, and not yet authorable.
#pragma once

#include "combat/simulation/generators/korvex_ce_generator_data.h"
#include "combat/simulation/references.h"
#include "heroes/ability_category.h"

namespace Korvex::Characters {

// Holds the authored data of perks, abilities, classes, factions and synergies. Perks and
// abilities keep a list of tiers, and each tier carries the generators for its effects. Classes,
// factions and synergies point to perk assets, so weapons, armour and group bonuses all share the
// one perk structure.
struct CharacterPerkTierData {
    std::vector<Combat::PerkEffectGeneratorWrapper> PerkEffectGeneratorWrappers;
    std::vector<Combat::KorvexCEGeneratorData::KorvexCESubGenerateDataWrapper> SubEffects;
};

class CharacterPerkData : public Engine::Asset {
public:
    bool IncludeInCombatInspect = false;
    std::vector<CharacterPerkTierData> Tiers;
};

struct CharacterAbilityTierData {
    std::vector<Combat::AbilityEffectGeneratorWrapper> AbilityEffectGeneratorWrappers;
    int Uses = 1;
    // The two phases are joined as flags, so a tier that sets nothing here carries both.
    Combat::CombatEffectPhase UseRefreshPhases =
        Combat::CombatEffectPhase::RoomEnd | Combat::CombatEffectPhase::EncounterStart;
};

class CharacterAbilityData : public Engine::Asset {
public:
    AbilityAICategory AICategory = AbilityAICategory::Positive;
    /// How the AI, and auto-play, aim it.
    Combat::AssetReferenceTargetingAbility AbilityTargetingAssetRef;
    std::vector<CharacterAbilityTierData> Tiers;
};

// Both pointers start null until data is assigned, so a reader has to allow for a class without
// weapon or armour.
class CharacterClassData : public Engine::Asset {
public:
    std::shared_ptr<CharacterPerkData> WeaponData;
    std::shared_ptr<CharacterPerkData> ArmourData;
    Combat::AssetReferenceCombatant AssetReferenceCombatantOverride;
};

class FactionData : public Engine::Asset {
public:
    std::shared_ptr<CharacterPerkData> BasePerk;
};

class SynergyData : public Engine::Asset {
public:
    std::shared_ptr<CharacterPerkData> SynergyPerk;
};

}  // namespace Korvex::Characters
