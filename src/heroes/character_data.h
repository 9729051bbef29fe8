// The saved roster and its hero records. Owned by the database manager; the roster service alone adds and removes
// heroes, and the progress operations change their records.
#pragma once

#include "data/save/database_object.h"
#include "heroes/i_character_data.h"

namespace Korvex::Characters {

namespace Save = Studio::Data::Database;

/// One hero of the player's roster, as stored. A saved hero always starts a battle in it, at full health, and moves
/// as its class does.
class CharacterInitData : public Save::DatabaseObjectVariableGeneric<CharacterInitData>,
                          public CharacterDataFields<CharacterInitData> {
public:
    /// The text of the stored key, or the stored name itself when that has none.
    std::string GetName() const override;

    /// Unique in the roster.
    Save::DatabaseObjectVariable<int> ID{this, "ID"};
    Save::DatabaseObjectVariable<std::string> Class{this, "Class"};
    Save::DatabaseObjectVariable<std::string> Faction{this, "Faction"};
    Save::DatabaseObjectVariable<std::string> Ability{this, "Ability"};
    Save::DatabaseObjectVariable<std::string> Perk{this, "Perk"};
    /// Stored and copied; nothing changes them.
    Save::DatabaseObjectVariable<int> Stamina{this, "Stamina"};
    Save::DatabaseObjectVariable<int64_t> LastStaminaRegenTimestamp{this, "LastStaminaRegenTimestamp"};
    Save::DatabaseObjectVariable<Korvex::Quality> Quality{this, "Quality"};
    Save::DatabaseObjectVariable<int> Level{this, "Level"};
    Save::DatabaseObjectVariable<int> XP{this, "XP"};
    /// Embarks in the current campaign loop.
    Save::DatabaseObjectVariable<int> MissionsThisLoop{this, "MissionsThisLoop"};
    /// Steps into the factory's boosted-stat tables.
    Save::DatabaseObjectVariable<int> StrengthBoost{this, "StrengthBoost"};
    Save::DatabaseObjectVariable<int> DefenseBoost{this, "DefenseBoost"};
    Save::DatabaseObjectVariable<int> DexterityBoost{this, "DexterityBoost"};
    Save::DatabaseObjectVariable<int> PerkLevel{this, "PerkLevel"};
    Save::DatabaseObjectVariable<int> AbilityLevel{this, "AbilityLevel"};
    Save::DatabaseObjectVariable<int> WeaponLevel{this, "WeaponLevel"};
    Save::DatabaseObjectVariable<int> ArmourLevel{this, "ArmourLevel"};
    /// A text key of a hero name, or a plain name.
    Save::DatabaseObjectVariable<std::string> Name{this, "Name"};
    /// Kept out of the duplicates that upgrades may spend.
    Save::DatabaseObjectVariable<bool> IsLocked{this, "IsLocked"};
};

/// A detached copy of a saved hero's values, for what-if stats. Nothing written to it reaches the save.
class CharacterInitDataShallowCopy : public CharacterDataFields<CharacterInitDataShallowCopy> {
public:
    static std::shared_ptr<CharacterInitDataShallowCopy> FromInitData(const CharacterInitData& initData);

    std::string GetName() const override;

    int ID = 0;
    std::string Class;
    std::string Faction;
    std::string Ability;
    std::string Perk;
    std::string Name;
    int Stamina = 0;
    int64_t LastStaminaRegenTimestamp = 0;
    Korvex::Quality Quality = Korvex::Quality::OneStar;
    int Level = 0;
    int XP = 0;
    int StrengthBoost = 0;
    int DefenseBoost = 0;
    int DexterityBoost = 0;
    int PerkLevel = 0;
    int AbilityLevel = 0;
    int WeaponLevel = 0;
    int ArmourLevel = 0;
};

/// What the player has seen of one hero class, and which of its lore rewards are claimed.
class SeenCharacterData : public Save::DatabaseObjectVariableGeneric<SeenCharacterData> {
public:
    Save::DatabaseObjectVariable<std::string> ClassID{this, "ClassID"};
    /// Seen without a faction.
    Save::DatabaseObjectVariable<bool> SeenBase{this, "SeenBase"};
    Save::DatabaseObjectVariable<Quality> HighestQualitySeen{this, "HighestQualitySeen"};
    Save::DatabaseValueList<std::string> SeenFactions{this, "SeenFactions"};
    Save::DatabaseValueList<std::string> ClaimedFactions{this, "ClaimedFactions"};
    Save::DatabaseValueList<Quality> ClaimedQualities{this, "ClaimedQualities"};
};

/// The player's roster: the heroes, the classes seen, a copy of the capacity, and the last team sent to battle.
/// Nothing here pushes the save.
class CharacterData : public Save::DatabaseObjectBase {
public:
    /// The ids of the stored team in slot order; an empty slot is -1.
    std::vector<int> GetTeam() const;
    /// Stored as "|3|-1|7".
    void SetTeam(const std::vector<int>& ids);
    /// Counts one more mission in this loop for each of those heroes; an id given twice counts twice.
    void TeamEnterBattle(const std::vector<int>& ids);
    void ResetMissionsOnCharacters();

    /// Null when no saved hero has the id.
    std::shared_ptr<CharacterInitData> FindCharacter(int id) const;

    /// An empty faction means the class without one.
    bool HasSeenCharacter(const std::string& className, const std::string& factionName) const;
    bool HasSeenCharacterQuality(const std::string& className, Quality quality) const;
    bool HasSeenCharacterQualityDecrypted(const std::string& className, Quality quality) const {
        return HasSeenCharacterQuality(className, quality);
    }
    bool HasClaimedCharacterQuality(const std::string& className, Quality quality) const;
    bool HasClaimedCharacterQualityDecrypted(const std::string& className, Quality quality) const {
        return HasClaimedCharacterQuality(className, quality);
    }
    bool HasClaimedCharacterFaction(const std::string& className, const std::string& factionName) const;

    void MarkCharacterSeen(const std::string& className, const std::string& factionName, Quality quality);
    /// Nothing for a class that was never seen.
    void MarkCharacterClaimedQuality(const std::string& className, Quality quality);
    void MarkCharacterClaimedFaction(const std::string& className, const std::string& factionName);

    Save::DatabaseVariableList<CharacterInitData> Characters_{this, "_Characters"};
    Save::DatabaseVariableList<SeenCharacterData> SeenCharacters_{this, "_SeenCharacters"};
    Save::DatabaseObjectVariable<int> CharacterCapacity{this, "CharacterCapacity"};
    Save::DatabaseObjectVariable<std::string> Team{this, "Team"};

private:
    std::shared_ptr<SeenCharacterData> FindSeen(const std::string& className) const;
};

}  // namespace Korvex::Characters
