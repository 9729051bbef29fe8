// What a hero can be: the authored classes, factions, abilities, perks, alignments, roles and synergies. They are
// read-only assets, loaded by the hero factory and shared by every hero built from them.
#pragma once

#include "combat/effects/authoring_phases.h"
#include "combat/simulation/generators/korvex_ce_generator_data.h"
#include "combat/simulation/modifiers/korvex_modifier_base_data.h"
#include "combat/simulation/references.h"
#include "combat/simulation/stats/damage_types.h"
#include "core/events/events.h"
#include "core/localised_formats.h"
#include "engine/scene/component.h"
#include "heroes/ability_category.h"
#include "heroes/data/character_enums.h"
#include "presentation/ui/filters/filterable.h"
#include "state/device_profiled_reference.h"

namespace Engine {
class Sprite;
}

namespace Korvex::Characters {

using Studio::Core::StringToArgsData;
using CharacterPerkEffectData = StringToArgsData;
using CharacterAbilityEffectData = StringToArgsData;
using VisualReferences = Studio::Utility::GameObjectDeviceProfiledAssetReferenceList;

/// What every piece of hero data has: the id that hero records store, and the key of its name.
class CoreCharacterData : public Engine::Asset {
public:
    static void Describe(Engine::Type<CoreCharacterData>& type);

    /// The key by which hero lists filter: the hash of `ID`, the same on every device.
    int FilterValue() const;
    /// Empty when there is no text service, or the key has no text.
    std::string LocalisedName() const;

    std::string ID;
    std::string LocID;
};

/// A change to a hero's stats that shows outside battle too.
struct ConstantPerkEffect {
    static void Describe(Engine::Type<ConstantPerkEffect>& type);

    Combat::AssetReferenceModifier ModifierDataAsset;
    float Value = 0;
    ConstantPerkApplicationPhase ApplicationPhase = ConstantPerkApplicationPhase::PreStatsCalculate;
};

struct CharacterPerkTierData {
    static void Describe(Engine::Type<CharacterPerkTierData>& type);

    std::optional<StringToArgsData> PlacementDescription;
    std::vector<std::optional<CharacterPerkEffectData>> PerkEffectDescriptions;
    std::vector<Combat::PerkEffectGeneratorWrapper> PerkEffectGeneratorWrappers;
    std::vector<ConstantPerkEffect> ConstantEffects;
    std::vector<Combat::KorvexCEGeneratorData::KorvexCESubGenerateDataWrapper> SubEffects;
    /// Added to the rating of a hero who holds this tier.
    int Rating = 0;
};

/// A perk, and also a weapon, an armour, a talent, a faction's perk or a synergy's: one tier per upgrade level.
class CharacterPerkData : public CoreCharacterData {
public:
    static void Describe(Engine::Type<CharacterPerkData>& type);

    /// The texts of a tier. With `includeChanges`, those of the next tier with what changes marked in green.
    std::vector<std::string> GetPerkDescriptions(int level, bool includeChanges) const;
    /// The figure that each tier's first text shows, in tier order: what the hero page, the forge and the guild say
    /// that tier gives. Empty for a tier whose text takes no number.
    std::vector<std::string> TierFigures() const;
    /// The battle inspector's line for an item at `tier`: `CombatInspectText` without colour or size, its "{0}" filled
    /// with that tier's figure, then the same text with the next tier's, or a word that there is none. Its numbers are
    /// always the tiers' own.
    std::string CombatInspectLine(int tier) const;

    std::string PerkFlavourText;
    std::string CombatInspectText;
    std::shared_ptr<Engine::Sprite> CombatInspectImage;
    bool IncludeInCombatInspect = false;
    std::vector<CharacterPerkTierData> Tiers;
};

struct CharacterAbilityTierData {
    static void Describe(Engine::Type<CharacterAbilityTierData>& type);

    std::vector<Combat::AbilityEffectGeneratorWrapper> AbilityEffectGeneratorWrappers;
    std::optional<StringToArgsData> PlacementDescription;
    std::vector<std::optional<CharacterAbilityEffectData>> AbilityEffectDescriptions;
    /// Between refreshes; -1 for no limit.
    int Uses = 1;
    CombatEffects::GeneratorPhase UseRefreshPhase =
        CombatEffects::GeneratorPhase::RoomEnd | CombatEffects::GeneratorPhase::EncounterStart;
    Combat::CombatEffectPhase UseRefreshPhases =
        Combat::CombatEffectPhase::RoomEnd | Combat::CombatEffectPhase::EncounterStart;
    int Rating = 0;
};

class CharacterAbilityData : public CoreCharacterData {
public:
    static void Describe(Engine::Type<CharacterAbilityData>& type);

    std::string AbilityName;
    std::string AbilityFlavourText;
    std::string AbilityPlacementText;
    AbilityCategory Category = AbilityCategory::Defensive;
    AbilityAICategory AICategory = AbilityAICategory::Positive;
    /// How the AI, and auto-play, aim it.
    Combat::AssetReferenceTargetingAbility AbilityTargetingAssetRef;
    /// One per ability level.
    std::vector<CharacterAbilityTierData> Tiers;
};

struct CharacterWeakness {
    static void Describe(Engine::Type<CharacterWeakness>& type);

    Combat::DamageType DamageType = Combat::DamageType::None;
    /// Below 0 a resistance.
    float Value = 0;
};

struct CharacterWeaknesses {
    static void Describe(Engine::Type<CharacterWeaknesses>& type);

    /// 1 when no entry names the type.
    float GetWeaknesseValue(Combat::DamageType damageType) const;
    bool AreThereDuplicateResistances() const;

    std::vector<CharacterWeakness> Weaknesses;
};

class CharacterAlignmentData : public CoreCharacterData,
                               public Studio::Presentation::IFilterable<CharacterAlignmentData> {
public:
    static void Describe(Engine::Type<CharacterAlignmentData>& type);

    int FilterValue() const override { return CoreCharacterData::FilterValue(); }

    CharacterAlignment Alignment = CharacterAlignment::None;
    Combat::DamageType DamageType = Combat::DamageType::None;
    CharacterWeaknesses Weaknesses;
    std::shared_ptr<Engine::Sprite> FilterIcon;
};

class CharacterRoleData : public CoreCharacterData, public Studio::Presentation::IFilterable<CharacterRoleData> {
public:
    static void Describe(Engine::Type<CharacterRoleData>& type);

    int FilterValue() const override { return CoreCharacterData::FilterValue(); }

    CharacterRole Role = CharacterRole::None;
    std::shared_ptr<Engine::Sprite> FilterIcon;
};

/// The look that one name of a class wears over the class's body: colours and a head, a build or a weapon of its own,
/// so that two heroes of one class, who never share a name in one roster, are told apart at a glance. Its pictures are
/// rendered from its figure.
struct HeroLook {
    static void Describe(Engine::Type<HeroLook>& type);

    /// The name key that wears it.
    std::string Name;
    VisualReferences Visual;
    /// The pictures' name after "thumbnail_" or "portrait_".
    std::string Pictures;
};

class CharacterClassData : public CoreCharacterData, public Studio::Presentation::IFilterable<CharacterClassData> {
public:
    static void Describe(Engine::Type<CharacterClassData>& type);

    int FilterValue() const override { return CoreCharacterData::FilterValue(); }

    /// Authored, and read by nothing.
    Quality MinimumQuality = Quality::OneStar;
    /// Ascension stops here.
    Quality MaximumQuality = Quality::FiveStar;
    CharacterOrigin Origin = CharacterOrigin::City;
    std::shared_ptr<CharacterAlignmentData> Alignment;
    std::shared_ptr<CharacterRoleData> Role;
    bool IsHero = false;
    bool IsFTUE = false;
    bool IsSubHero = false;
    bool IsMilitia = false;
    int MovementPoints = 0;
    /// Shares of the quality's average stat; 1 is the average class.
    float StrengthDistribution = 1;
    float DefenseDistribution = 1;
    float DexterityDistribution = 1;
    std::shared_ptr<CharacterPerkData> WeaponData;
    std::shared_ptr<CharacterPerkData> ArmourData;
    std::shared_ptr<CharacterPerkData> TalentData;
    VisualReferences VisualAssetReferences;
    /// A hero of the class without a faction whose name is listed here wears that look; anyone else the class's own.
    std::vector<HeroLook> Looks;
    Combat::AssetReferenceCombatant AssetReferenceCombatantOverride;
    Combat::AssetReferenceGenerator BasicAttackGeneratorDataRef;
    Combat::AssetReferenceGenerator TurnEndGeneratorDataRef;
};

/// What a faction changes in one class. Only what is set takes effect.
class CharacterClassFactionData : public CoreCharacterData {
public:
    static void Describe(Engine::Type<CharacterClassFactionData>& type);

    VisualReferences VisualAssetReferences;
    Combat::AssetReferenceGenerator BasicAttackOverride;
    Combat::AssetReferenceGenerator TurnEndOverride;
    float StrengthDistributionOverride = 0;
    float DefenseDistributionOverride = 0;
    float DexterityDistributionOverride = 0;
    /// The looks that the class's names wear when sworn to the faction: their own heads and gear in its colours.
    std::vector<HeroLook> Looks;
};

struct ClassFactionSet {
    static void Describe(Engine::Type<ClassFactionSet>& type);

    std::string Class;
    std::shared_ptr<CharacterClassFactionData> OverrideData;
};

class FactionData : public CoreCharacterData {
public:
    static void Describe(Engine::Type<FactionData>& type);

    std::shared_ptr<CharacterPerkData> BasePerk;
    std::vector<ClassFactionSet> ClassOverrides;
    std::shared_ptr<Engine::Sprite> FactionIcon;
    std::string Tooltip;
};

/// A team bonus: when the team meets the requirements, each of its heroes carries the perk into battle.
class SynergyData : public Engine::Asset {
public:
    static void Describe(Engine::Type<SynergyData>& type);

    /// The requirement at `index` as an event parameter; null when it cannot be made.
    std::shared_ptr<Studio::Core::EventsBase::ParamBase> GetParam(int index) const;

    std::string ID;
    std::shared_ptr<Engine::Sprite> Sprite;
    std::shared_ptr<CharacterPerkData> SynergyPerk;
    std::vector<Studio::Core::InspectableParam> Requirements;
};

/// Marks the head of a hero's model: the inspect screen places the model so that this point meets its target.
class HeadTransform : public Engine::Component {};

namespace CharacterUtilities {

/// The alignment that this one beats: Chaos beats Might, Might beats Order, Order beats Chaos.
CharacterAlignment GetWeakerAligment(CharacterAlignment characterAlignment);

/// The filter key of an id: a two-lane string hash over its UTF-16 units, stable across runs and devices.
int FilterValueOf(std::string_view id);

}  // namespace CharacterUtilities
}  // namespace Korvex::Characters
