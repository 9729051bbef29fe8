/*
 * Describes the hero catalogue to the reflection system and answers two questions from it: where
 * the asset of an id lies, and which options a hero filter offers. Loading runs Setup, which turns
 * the authored lists of classes, abilities, perks and factions into tables by id; the reference
 * getters read only those tables, so they find nothing before Setup has run. The filter methods
 * read the authored lists directly and do not depend on Setup.
 */
#include "heroes/data/character_master.h"

#include "engine/reflect/type.h"
#include "engine/render/resources/texture.h"

namespace Korvex::Characters {
namespace {

// Rebuilds one table from its authored list. Only the address of the entry's untyped reference is
// carried over, into a reference of the type that the table serves.
template <class Reference, class Entries>
void Index(Engine::OrderedMap<std::string, Reference>& table, const Entries& entries) {
    table.clear();
    for (const auto& entry : entries) table.TryAdd(entry.ID, Reference(entry.AssetReference.Address()));
}

template <class Reference>
const Reference* Find(const Engine::OrderedMap<std::string, Reference>& table, const std::string& id) {
    return table.Find(id);
}

// Null assets are skipped, and the option for all comes last without an icon. Two assets and one
// null give three options; an empty list still gives that one.
template <class Assets>
std::vector<FilterInfo> OptionsWithAll(const Assets& assets) {
    std::vector<FilterInfo> options;
    for (const auto& asset : assets) {
        if (asset) options.push_back({asset->FilterValue(), asset->FilterIcon});
    }
    options.push_back({-1, nullptr});
    return options;
}

}  // namespace

void CharacterMetadata::Describe(Engine::Type<CharacterMetadata>& type) {
    type.Field("ID", &CharacterMetadata::ID, Engine::Required);
    type.Field("FilterValue", &CharacterMetadata::FilterValue);
    type.Field("AssetReference", &CharacterMetadata::AssetReference, Engine::Required);
    type.Field("FilterIcon", &CharacterMetadata::FilterIcon);
}

void CharacterClassMetaData::Describe(Engine::Type<CharacterClassMetaData>& type) {
    type.Extends<CharacterMetadata>();
    type.Field("IsHero", &CharacterClassMetaData::IsHero);
    type.Field("IsFTUE", &CharacterClassMetaData::IsFTUE);
    type.Field("IsSubHero", &CharacterClassMetaData::IsSubHero);
}

void CharacterFactionMetaData::Describe(Engine::Type<CharacterFactionMetaData>& type) {
    type.Extends<CharacterMetadata>();
    type.Field("SupportedClasses", &CharacterFactionMetaData::SupportedClasses);
}

void CharacterMaster::Describe(Engine::Type<CharacterMaster>& type) {
    type.Field("CharacterSourcePath", &CharacterMaster::CharacterSourcePath);
    type.Field("Classes", &CharacterMaster::Classes);
    type.Field("Abilities", &CharacterMaster::Abilities);
    type.Field("Perks", &CharacterMaster::Perks);
    type.Field("Factions", &CharacterMaster::Factions);
    type.Field("Alignments", &CharacterMaster::Alignments);
    type.Field("Roles", &CharacterMaster::Roles);
    type.Field("Synergies", &CharacterMaster::Synergies);
}

// Has to run again after one of these four lists changes, since the tables hold copies of the
// addresses. Treat a pointer from the getters as good only until then, because the tables are
// cleared first. Alignments, roles and synergies are held as loaded assets and get no table.
void CharacterMaster::Setup() {
    Index(ClassReferences_, Classes);
    Index(AbilityReferences_, Abilities);
    Index(PerkReferences_, Perks);
    Index(FactionReferences_, Factions);
}

const AssetReferenceCharacterClass* CharacterMaster::GetCharacterClassReference(const std::string& id) const {
    return Find(ClassReferences_, id);
}

const AssetReferenceCharacterAbility* CharacterMaster::GetCharacterAbilityReference(const std::string& id) const {
    return Find(AbilityReferences_, id);
}

const AssetReferenceCharacterPerk* CharacterMaster::GetCharacterPerkReference(const std::string& id) const {
    return Find(PerkReferences_, id);
}

const AssetReferencesFaction* CharacterMaster::GetCharacterFactionReference(const std::string& id) const {
    return Find(FactionReferences_, id);
}

std::vector<FilterInfo> CharacterMaster::GetClassFilterOptions() const {
    std::vector<FilterInfo> options;
    for (const CharacterClassMetaData& entry : Classes) {
        // The flags and the filter value come from the catalogue entry, not from the class asset,
        // so the list can be built while the class is known only by reference.
        if (entry.IsHero && !entry.IsSubHero && !entry.IsFTUE) options.push_back({entry.FilterValue, entry.FilterIcon});
    }
    return options;
}

std::vector<FilterInfo> CharacterMaster::GetAlignmentFilterOptions() const {
    return OptionsWithAll(Alignments);
}

std::vector<FilterInfo> CharacterMaster::GetRoleFilterOptions() const {
    return OptionsWithAll(Roles);
}

}  // namespace Korvex::Characters
