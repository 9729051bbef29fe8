// The hero catalogue: which classes, abilities, perks and factions exist and where their assets lie, with the
// alignments, roles and synergies. One asset for the game, held by the hero factory and the roster.
#pragma once

#include "heroes/data/character_static_data.h"

namespace Korvex::Characters {

struct CharacterMetadata {
    static void Describe(Engine::Type<CharacterMetadata>& type);

    std::string ID;
    /// Must equal the filter value of the asset's id.
    int FilterValue = 0;
    Engine::AssetReference AssetReference;
    std::shared_ptr<Engine::Sprite> FilterIcon;
};

struct CharacterClassMetaData : CharacterMetadata {
    static void Describe(Engine::Type<CharacterClassMetaData>& type);

    bool IsHero = false;
    bool IsFTUE = false;
    bool IsSubHero = false;
};

struct CharacterFactionMetaData : CharacterMetadata {
    static void Describe(Engine::Type<CharacterFactionMetaData>& type);

    /// The classes that may carry the faction.
    std::vector<std::string> SupportedClasses;
};

using AssetReferenceCharacterClass = Engine::AssetReferenceT<CharacterClassData>;
using AssetReferenceCharacterAbility = Engine::AssetReferenceT<CharacterAbilityData>;
using AssetReferenceCharacterPerk = Engine::AssetReferenceT<CharacterPerkData>;
using AssetReferencesFaction = Engine::AssetReferenceT<FactionData>;

/// One option of a hero list's filter. A value of -1 stands for all.
struct FilterInfo {
    int FilterValue = 0;
    std::shared_ptr<Engine::Sprite> FilterIcon;
};

class CharacterMaster : public Engine::Asset {
public:
    static void Describe(Engine::Type<CharacterMaster>& type);

    /// Builds the tables of ids. Each run replaces them; of two entries with one id, the first is kept.
    void Setup();
    void OnLoaded() override { Setup(); }

    /// Null for an id that the catalogue does not list.
    const AssetReferenceCharacterClass* GetCharacterClassReference(const std::string& id) const;
    const AssetReferenceCharacterAbility* GetCharacterAbilityReference(const std::string& id) const;
    const AssetReferenceCharacterPerk* GetCharacterPerkReference(const std::string& id) const;
    const AssetReferencesFaction* GetCharacterFactionReference(const std::string& id) const;

    /// The hero classes that a player can own, without a way back to all.
    std::vector<FilterInfo> GetClassFilterOptions() const;
    /// Each ends with an option of value -1.
    std::vector<FilterInfo> GetAlignmentFilterOptions() const;
    std::vector<FilterInfo> GetRoleFilterOptions() const;

    /// Authoring only.
    std::string CharacterSourcePath;
    std::vector<CharacterClassMetaData> Classes;
    std::vector<CharacterMetadata> Abilities;
    std::vector<CharacterMetadata> Perks;
    std::vector<CharacterFactionMetaData> Factions;
    std::vector<std::shared_ptr<CharacterAlignmentData>> Alignments;
    std::vector<std::shared_ptr<CharacterRoleData>> Roles;
    std::vector<std::shared_ptr<SynergyData>> Synergies;

private:
    Engine::OrderedMap<std::string, AssetReferenceCharacterClass> ClassReferences_;
    Engine::OrderedMap<std::string, AssetReferenceCharacterAbility> AbilityReferences_;
    Engine::OrderedMap<std::string, AssetReferenceCharacterPerk> PerkReferences_;
    Engine::OrderedMap<std::string, AssetReferencesFaction> FactionReferences_;
};

}  // namespace Korvex::Characters
