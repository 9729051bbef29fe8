// The small save objects about the player.
#pragma once

#include "data/save/database_object.h"

namespace Studio::Data::Database {

ENGINE_ENUM(PlayerStatType, HCSpent, CharactersGained, Sessions);

class PlayerData : public DatabaseObjectBase {
public:
    class PlayerStat : public DatabaseObjectVariableGeneric<PlayerStat> {
    public:
        DatabaseObjectVariable<int> StatValue{this, "StatValue"};
    };

    int Level() const { return Level_.Value(); }
    void SetLevel(int level) { Level_.SetValue(level); }

    void RegisterLevelChangeReceiver(INotifyDatabaseVariableChangedReceiver& receiver) {
        Level_.RegisterChangeReceiver(receiver);
    }
    void DeregisterLevelChangeReceiver(INotifyDatabaseVariableChangedReceiver& receiver) {
        Level_.DeregisterChangeReceiver(receiver);
    }

    void AddStat(PlayerStatType type, int value);
    int GetStat(PlayerStatType type) const;
    int MinutesSinceFirstSession() const;

    DatabaseObjectVariable<int> Level_{this, "_Level"};
    DatabaseObjectVariable<int> SaveVersion{this, "SaveVersion"};
    /// In clock seconds; 0 until start-up sets it.
    DatabaseObjectVariable<double> FirstSessionTime{this, "FirstSessionTime"};
    DatabaseObjectVariableDictionary<PlayerStat> PlayerStats_{this, "_PlayerStats"};
    /// Where the battle under way was entered from ("Campaign" or "Dungeon"), and empty when none is. A battle is not
    /// kept while it runs, so this is set as it begins and cleared as it ends: found set at a launch, it tells of a
    /// game that was closed in the middle of one. Saves from before it read as empty.
    DatabaseObjectVariable<std::string> UnfinishedBattle{this, "UnfinishedBattle"};
};

class ProfileData : public DatabaseObjectBase {
public:
    /// A player with no name is first given a generated one.
    const std::string& GetName();
    void SetName(std::string name) { Name_.SetValue(std::move(name)); }

    DatabaseObjectVariable<std::string> Name_{this, "_Name"};
    DatabaseObjectVariable<bool> HasChangedName_{this, "_HasChangedName"};
    DatabaseObjectVariable<std::string> AvatarClass_{this, "_AvatarClass"};
    DatabaseObjectVariable<std::string> AvatarFaction_{this, "_AvatarFaction"};
    DatabaseObjectVariable<std::string> AvatarFrame_{this, "_AvatarFrame"};
};

/// What the player has already been shown, by id.
class DialogueData : public DatabaseObjectBase {
public:
    DatabaseValueList<std::string> CompletedDialogues_{this, "_CompletedDialogues"};
    DatabaseValueList<std::string> CompletedCinematics_{this, "_CompletedCinematics"};
    /// The keys of the battle's notes that explain a word or a sight: each is said to a player once, not every battle.
    DatabaseValueList<std::string> ExplainedNotes_{this, "_ExplainedNotes"};
    /// Of those, the notes whose one more telling has been given, after a first that was taken away unread: none is
    /// told a third time, in any battle. Saves from before it read as none.
    DatabaseValueList<std::string> NotesToldTwice_{this, "_NotesToldTwice"};
    /// The notes that a battle left unread, owed to a later one, which tells each at its own moment.
    DatabaseValueList<std::string> NotesOwed_{this, "_NotesOwed"};
};

class SubscriptionSubData : public DatabaseObjectVariableGeneric<SubscriptionSubData> {
public:
    DatabaseObjectVariable<int> SubscriptionContentID_{this, "_SubscriptionContentID"};
};

class SubscriptionData : public DatabaseObjectBase {
public:
    DatabaseVariableList<SubscriptionSubData> Subs_{this, "_Subs"};
};

}  // namespace Studio::Data::Database
