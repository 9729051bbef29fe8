// The saved roster. Owned by the database manager.
#pragma once

#include "core/items/quality.h"
#include "data/save/database_object.h"

namespace Korvex::Characters {

namespace Save = Studio::Data::Database;

// TODO: the read interface and the operations of a hero record.
class CharacterInitData : public Save::DatabaseObjectVariableGeneric<CharacterInitData> {
public:
    Save::DatabaseObjectVariable<int> ID{this, "ID"};
    Save::DatabaseObjectVariable<std::string> Class{this, "Class"};
    Save::DatabaseObjectVariable<std::string> Faction{this, "Faction"};
    Save::DatabaseObjectVariable<std::string> Ability{this, "Ability"};
    Save::DatabaseObjectVariable<std::string> Perk{this, "Perk"};
    Save::DatabaseObjectVariable<int> Stamina{this, "Stamina"};
    Save::DatabaseObjectVariable<int64_t> LastStaminaRegenTimestamp{this, "LastStaminaRegenTimestamp"};
    Save::DatabaseObjectVariable<Korvex::Quality> Quality{this, "Quality"};
    Save::DatabaseObjectVariable<int> Level{this, "Level"};
    Save::DatabaseObjectVariable<int> XP{this, "XP"};
    Save::DatabaseObjectVariable<int> MissionsThisLoop{this, "MissionsThisLoop"};
    Save::DatabaseObjectVariable<int> StrengthBoost{this, "StrengthBoost"};
    Save::DatabaseObjectVariable<int> DefenseBoost{this, "DefenseBoost"};
    Save::DatabaseObjectVariable<int> DexterityBoost{this, "DexterityBoost"};
    Save::DatabaseObjectVariable<int> PerkLevel{this, "PerkLevel"};
    Save::DatabaseObjectVariable<int> AbilityLevel{this, "AbilityLevel"};
    Save::DatabaseObjectVariable<int> WeaponLevel{this, "WeaponLevel"};
    Save::DatabaseObjectVariable<int> ArmourLevel{this, "ArmourLevel"};
    Save::DatabaseObjectVariable<std::string> Name{this, "Name"};
    Save::DatabaseObjectVariable<bool> IsLocked{this, "IsLocked"};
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

// TODO: the team, and the claims of lore rewards.
class CharacterData : public Save::DatabaseObjectBase {
public:
    void MarkCharacterSeen(const std::string& className, const std::string& factionName, Quality quality);
    /// Counts one more mission in this act for each of those heroes.
    void TeamEnterBattle(const std::vector<int>& ids);
    /// At the start of a new act.
    void ResetMissionsOnCharacters();

    Save::DatabaseVariableList<CharacterInitData> Characters_{this, "_Characters"};
    Save::DatabaseVariableList<SeenCharacterData> SeenCharacters_{this, "_SeenCharacters"};
    Save::DatabaseObjectVariable<int> CharacterCapacity{this, "CharacterCapacity"};
    Save::DatabaseObjectVariable<std::string> Team{this, "Team"};
};

}  // namespace Korvex::Characters
