/*
 * Describes the authored hero assets to the reflection system and holds the little logic that they
 * carry. The part that reaches furthest is the filter key: FilterValue passes an asset's id to
 * FilterValueOf, which turns the text into UTF-16 units and hashes them, and the catalogue stores
 * the same number for assets that it knows only by reference. The rest are small lookups over
 * authored lists, with a neutral answer when nothing matches, and the cycle in which alignments
 * beat one another. None of the methods here changes the asset that it is called on.
 */
#include "heroes/data/character_static_data.h"

#include "combat/behaviours/targeting/behaviour_targeting.h"
#include "combat/simulation/entities/combatant.h"
#include "core/core_manager.h"
#include "core/services/i_localisation_manager.h"
#include "engine/base/log.h"
#include "engine/base/text.h"
#include "engine/reflect/type.h"
#include "engine/render/resources/texture.h"

namespace Korvex::Characters {
namespace {

using Studio::Core::CoreManager;

/// The hash is defined over UTF-16 units, as the ids were first written.
std::u16string Utf16Of(std::string_view text) {
    // Expects UTF-8 and does not validate it. The result has one unit per character, or two for a
    // character beyond the 16-bit range.
    std::u16string units;
    for (size_t index = 0; index < text.size();) {
        const auto lead = static_cast<unsigned char>(text[index]);
        const int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        // The mask strips the length marker from the first byte: it keeps 5 bits for two bytes, 4
        // for three and 3 for four. The bytes C3 A9 give 3, then 3 * 64 + 0x29 = 0xE9.
        uint32_t point = length == 1 ? lead : lead & (0x7F >> length);
        // The second condition keeps a text that breaks off in the middle of a character from
        // being read past its end.
        for (int next = 1; next < length && index + next < text.size(); ++next)
            point = (point << 6) | (static_cast<unsigned char>(text[index + next]) & 0x3F);
        index += static_cast<size_t>(length);
        if (point < 0x10000) {
            units.push_back(static_cast<char16_t>(point));
        } else {
            // Splits the point into a surrogate pair, 10 bits each. 0x1F600 less 0x10000 is
            // 0xF600, which gives 0xD83D and 0xDE00.
            point -= 0x10000;
            units.push_back(static_cast<char16_t>(0xD800 + (point >> 10)));
            units.push_back(static_cast<char16_t>(0xDC00 + (point & 0x3FF)));
        }
    }
    return units;
}

}  // namespace

void CoreCharacterData::Describe(Engine::Type<CoreCharacterData>& type) {
    type.Field("ID", &CoreCharacterData::ID, Engine::Required);
    type.Field("LocID", &CoreCharacterData::LocID, Engine::NameIn("Text"));
}

// Hashed anew at each call, so it follows a change of ID at once. A catalogue entry's stored
// FilterValue does not, and has to be updated with it.
int CoreCharacterData::FilterValue() const {
    return CharacterUtilities::FilterValueOf(ID);
}

// Asks the text service at each call and keeps no copy of the answer.
std::string CoreCharacterData::LocalisedName() const {
    const auto* texts = CoreManager::Loc();
    return texts ? texts->Localise(LocID).value_or("") : "";
}

void ConstantPerkEffect::Describe(Engine::Type<ConstantPerkEffect>& type) {
    type.Field("ModifierDataAsset", &ConstantPerkEffect::ModifierDataAsset, Engine::Required);
    type.Field("Value", &ConstantPerkEffect::Value);
    type.Field("ApplicationPhase", &ConstantPerkEffect::ApplicationPhase);
}

void CharacterPerkTierData::Describe(Engine::Type<CharacterPerkTierData>& type) {
    type.Field("PlacementDescription", &CharacterPerkTierData::PlacementDescription);
    type.Field("PerkEffectDescriptions", &CharacterPerkTierData::PerkEffectDescriptions);
    type.Field("PerkEffectGeneratorWrappers", &CharacterPerkTierData::PerkEffectGeneratorWrappers);
    type.Field("ConstantEffects", &CharacterPerkTierData::ConstantEffects);
    type.Field("SubEffects", &CharacterPerkTierData::SubEffects);
    type.Field("Rating", &CharacterPerkTierData::Rating);
}

void CharacterPerkData::Describe(Engine::Type<CharacterPerkData>& type) {
    type.Extends<CoreCharacterData>();
    type.Field("PerkFlavourText", &CharacterPerkData::PerkFlavourText, Engine::NameIn("Text"));
    type.Field("CombatInspectText", &CharacterPerkData::CombatInspectText, Engine::NameIn("Text"));
    type.Field("CombatInspectImage", &CharacterPerkData::CombatInspectImage);
    type.Field("IncludeInCombatInspect", &CharacterPerkData::IncludeInCombatInspect);
    type.Field("Tiers", &CharacterPerkData::Tiers);
}

void CharacterAbilityTierData::Describe(Engine::Type<CharacterAbilityTierData>& type) {
    type.Field("AbilityEffectGeneratorWrappers", &CharacterAbilityTierData::AbilityEffectGeneratorWrappers);
    type.Field("PlacementDescription", &CharacterAbilityTierData::PlacementDescription);
    type.Field("AbilityEffectDescriptions", &CharacterAbilityTierData::AbilityEffectDescriptions);
    type.Field("Uses", &CharacterAbilityTierData::Uses);
    // Two fields whose names differ by one letter and whose enumerations differ. Both default to
    // the end of a room and the start of an encounter, so a change to one does not carry over to
    // the other.
    type.Field("UseRefreshPhase", &CharacterAbilityTierData::UseRefreshPhase);
    type.Field("UseRefreshPhases", &CharacterAbilityTierData::UseRefreshPhases);
    type.Field("Rating", &CharacterAbilityTierData::Rating);
}

void CharacterAbilityData::Describe(Engine::Type<CharacterAbilityData>& type) {
    type.Extends<CoreCharacterData>();
    type.Field("AbilityName", &CharacterAbilityData::AbilityName, Engine::NameIn("Text"));
    type.Field("AbilityFlavourText", &CharacterAbilityData::AbilityFlavourText, Engine::NameIn("Text"));
    type.Field("AbilityPlacementText", &CharacterAbilityData::AbilityPlacementText, Engine::NameIn("Text"));
    type.Field("Category", &CharacterAbilityData::Category);
    type.Field("AICategory", &CharacterAbilityData::AICategory);
    type.Field("AbilityTargetingAssetRef", &CharacterAbilityData::AbilityTargetingAssetRef);
    type.Field("Tiers", &CharacterAbilityData::Tiers);
}

void CharacterWeakness::Describe(Engine::Type<CharacterWeakness>& type) {
    type.Field("DamageType", &CharacterWeakness::DamageType, Engine::Required);
    type.Field("Value", &CharacterWeakness::Value);
}

void CharacterWeaknesses::Describe(Engine::Type<CharacterWeaknesses>& type) {
    type.Field("Weaknesses", &CharacterWeaknesses::Weaknesses);
}

// The first entry for the type wins. An entry that names a type but leaves its value unset gives
// 0, not the 1 of a type without an entry.
float CharacterWeaknesses::GetWeaknesseValue(Combat::DamageType damageType) const {
    const auto found = std::ranges::find(Weaknesses, damageType, &CharacterWeakness::DamageType);
    return found == Weaknesses.end() ? 1.0f : found->Value;
}

// Compares each pair of entries once. Any type named twice counts, whatever the values and whether
// they are weaknesses or resistances; two entries left at None count as well. It matters because
// GetWeaknesseValue never reaches the second entry.
bool CharacterWeaknesses::AreThereDuplicateResistances() const {
    for (size_t index = 0; index < Weaknesses.size(); ++index) {
        for (size_t other = index + 1; other < Weaknesses.size(); ++other) {
            if (Weaknesses[index].DamageType == Weaknesses[other].DamageType) return true;
        }
    }
    return false;
}

// The filter value is not a field here, because it is computed from the id; only the icon is
// authored.
void CharacterAlignmentData::Describe(Engine::Type<CharacterAlignmentData>& type) {
    type.Extends<CoreCharacterData>();
    type.Field("Alignment", &CharacterAlignmentData::Alignment, Engine::Required);
    type.Field("DamageType", &CharacterAlignmentData::DamageType);
    type.Field("Weaknesses", &CharacterAlignmentData::Weaknesses);
    type.Field("FilterIcon", &CharacterAlignmentData::FilterIcon);
}

void CharacterRoleData::Describe(Engine::Type<CharacterRoleData>& type) {
    type.Extends<CoreCharacterData>();
    type.Field("Role", &CharacterRoleData::Role, Engine::Required);
    type.Field("FilterIcon", &CharacterRoleData::FilterIcon);
}

void CharacterClassData::Describe(Engine::Type<CharacterClassData>& type) {
    type.Extends<CoreCharacterData>();
    type.Field("MinimumQuality", &CharacterClassData::MinimumQuality);
    type.Field("MaximumQuality", &CharacterClassData::MaximumQuality);
    type.Field("Origin", &CharacterClassData::Origin);
    type.Field("Alignment", &CharacterClassData::Alignment);
    type.Field("Role", &CharacterClassData::Role);
    // The catalogue entry of a class has its own IsHero, IsFTUE and IsSubHero, and the class
    // filter reads those. Change them in both places. IsMilitia exists only here.
    type.Field("IsHero", &CharacterClassData::IsHero);
    type.Field("IsFTUE", &CharacterClassData::IsFTUE);
    type.Field("IsSubHero", &CharacterClassData::IsSubHero);
    type.Field("IsMilitia", &CharacterClassData::IsMilitia);
    type.Field("MovementPoints", &CharacterClassData::MovementPoints);
    type.Field("StrengthDistribution", &CharacterClassData::StrengthDistribution);
    type.Field("DefenseDistribution", &CharacterClassData::DefenseDistribution);
    type.Field("DexterityDistribution", &CharacterClassData::DexterityDistribution);
    // Weapon, armour and talent are all perk assets, so their upgrade levels are perk tiers.
    type.Field("WeaponData", &CharacterClassData::WeaponData);
    type.Field("ArmourData", &CharacterClassData::ArmourData);
    type.Field("TalentData", &CharacterClassData::TalentData);
    type.Field("VisualAssetReferences", &CharacterClassData::VisualAssetReferences);
    type.Field("Looks", &CharacterClassData::Looks);
    type.Field("AssetReferenceCombatantOverride", &CharacterClassData::AssetReferenceCombatantOverride);
    type.Field("BasicAttackGeneratorDataRef", &CharacterClassData::BasicAttackGeneratorDataRef);
    type.Field("TurnEndGeneratorDataRef", &CharacterClassData::TurnEndGeneratorDataRef);
}

void HeroLook::Describe(Engine::Type<HeroLook>& type) {
    type.Field("Name", &HeroLook::Name, Engine::Required);
    type.Field("Visual", &HeroLook::Visual, Engine::Required);
    type.Field("Pictures", &HeroLook::Pictures, Engine::Required);
}

void CharacterClassFactionData::Describe(Engine::Type<CharacterClassFactionData>& type) {
    type.Extends<CoreCharacterData>();
    type.Field("VisualAssetReferences", &CharacterClassFactionData::VisualAssetReferences);
    type.Field("BasicAttackOverride", &CharacterClassFactionData::BasicAttackOverride);
    type.Field("TurnEndOverride", &CharacterClassFactionData::TurnEndOverride);
    // The overrides default to 0 where the class's own shares default to 1, so 0 here means not
    // set, not a stat of nothing.
    type.Field("StrengthDistributionOverride", &CharacterClassFactionData::StrengthDistributionOverride);
    type.Field("DefenseDistributionOverride", &CharacterClassFactionData::DefenseDistributionOverride);
    type.Field("DexterityDistributionOverride", &CharacterClassFactionData::DexterityDistributionOverride);
    type.Field("Looks", &CharacterClassFactionData::Looks);
}

void ClassFactionSet::Describe(Engine::Type<ClassFactionSet>& type) {
    type.Field("Class", &ClassFactionSet::Class, Engine::Required);
    type.Field("OverrideData", &ClassFactionSet::OverrideData, Engine::Required);
}

void FactionData::Describe(Engine::Type<FactionData>& type) {
    type.Extends<CoreCharacterData>();
    type.Field("BasePerk", &FactionData::BasePerk);
    type.Field("ClassOverrides", &FactionData::ClassOverrides);
    type.Field("FactionIcon", &FactionData::FactionIcon);
    type.Field("Tooltip", &FactionData::Tooltip, Engine::NameIn("Text"));
}

// A synergy is not core character data: it describes its own ID and has neither a name key nor a
// filter value.
void SynergyData::Describe(Engine::Type<SynergyData>& type) {
    type.Field("ID", &SynergyData::ID, Engine::Required);
    type.Field("Sprite", &SynergyData::Sprite);
    type.Field("SynergyPerk", &SynergyData::SynergyPerk, Engine::Required);
    type.Field("Requirements", &SynergyData::Requirements);
}

std::shared_ptr<Studio::Core::EventsBase::ParamBase> SynergyData::GetParam(int index) const {
    // Has to come before the subspan, whose offset must lie within the list. With three
    // requirements, 0 to 2 pass, while -1 and 3 give null.
    if (index < 0 || index >= std::ssize(Requirements)) return nullptr;
    // The conversion takes a list, so a view of one element is passed and the first result is
    // taken. An empty result becomes null.
    const auto params = Studio::Core::EventsBase::GetParamsFromInspectableParams(
        std::span(Requirements).subspan(static_cast<size_t>(index), 1));
    return params.empty() ? nullptr : params.front();
}

namespace CharacterUtilities {

// The three form a cycle, so applying this twice gives the alignment that beats the first: Chaos
// gives Might, Might gives Order, and Order beats Chaos.
CharacterAlignment GetWeakerAligment(CharacterAlignment characterAlignment) {
    switch (characterAlignment) {
        case CharacterAlignment::Chaos:
            return CharacterAlignment::Might;
        case CharacterAlignment::Order:
            return CharacterAlignment::Chaos;
        case CharacterAlignment::Might:
            return CharacterAlignment::Order;
        // None, and any value outside the cycle, beats nothing.
        default:
            return CharacterAlignment::None;
    }
}

// Filter values are stored in the catalogue, so a change to the seeds, the multipliers or the
// order of the steps would part the stored numbers from the computed ones. Case counts, as the
// units are hashed as they stand.
int FilterValueOf(std::string_view id) {
    const std::u16string units = Utf16Of(id);
    uint32_t first = 5381;
    uint32_t second = 5381;
    // Stops at a zero unit, so whatever follows one in an id has no effect on the key.
    for (size_t index = 0; index < units.size() && units[index] != 0; ++index) {
        uint32_t& lane = index % 2 == 0 ? first : second;
        // Units at even positions go to the first lane, the others to the second. For "a" the
        // first lane becomes 5381 * 33 = 177573, then 177604 after the XOR with 97, and the second
        // stays at 5381. The lanes are unsigned so that overflow wraps in a defined way.
        lane = (lane * 33u) ^ units[index];
    }
    // The sum wraps at 32 bits too, and the cast makes its upper half negative, so a key below 0
    // is ordinary.
    return static_cast<int>(first + second * 1566083941u);
}

}  // namespace CharacterUtilities
}  // namespace Korvex::Characters
