// The roster service: one runtime hero for every saved hero of the player, the roster's queries, adding and removing
// heroes, the capacity that the barracks gives, experience, levels, ascension and upgrades, and team synergies. A
// component of the first scene, found as `CoreManager::Get<CharacterCollection>()`. It owns the runtime heroes; the
// saved records belong to the `CharacterData` save object.
#pragma once

#include "core/core_manager.h"
#include "data/save/model/database_node.h"
#include "engine/base/ordered_map.h"
#include "heroes/data/character_enums.h"

namespace Korvex::Buildings {
class BuildingMaster;
}

namespace Korvex::Combat {
class XPConfig;
}

namespace Korvex::Characters {

class CharacterData;
class CharacterFactory;
class CharacterInitData;
class CharacterInstanceData;
class CharacterMaster;
class CharacterQualityData;
class SynergyData;

/// How the inspect screen opens the pending hero.
ENGINE_ENUM(InspectType, Full, Lite);

class CharacterCollection : public Engine::Component,
                            public Studio::Core::ICoreSystem<CharacterCollection>,
                            public Studio::Data::Database::INotifyDatabaseVariableChangedReceiver {
public:
    using Hero = std::shared_ptr<CharacterInstanceData>;

    static void Describe(Engine::Type<CharacterCollection>& type);

    std::shared_ptr<Characters::CharacterMaster> CharacterMaster;
    std::shared_ptr<CharacterQualityData> QualityData;
    std::shared_ptr<Buildings::BuildingMaster> BuildingMaster;
    std::shared_ptr<Combat::XPConfig> XPConfig;
    /// While the barracks has no capacity level.
    int DefaultCharacterCapacity = 6;

    // Queries. A saved hero whose view could not be built is in none of them.
    int CharacterCount() const { return static_cast<int>(InstanceData.size()); }
    /// By id, smallest first.
    std::vector<Hero> CharacterList() const;
    /// Null when the roster has no such hero.
    Hero GetCharacterInstanceData(int key) const;
    int GetTop3RatingSummed() const;
    /// Highest first; equal ratings keep the roster's order.
    std::vector<Hero> GetTopXCharacters(int x) const;
    /// The mean rating of the saved team's heroes, truncated.
    int GetTeamRating() const;
    int GetTeamRating(const std::vector<int>& team) const;
    /// The same with the combat globals' rating multiplier, as the team screen shows it.
    int GetTeamDisplayRating(const std::vector<int>& team) const;
    /// The catalogue's synergies that the team meets, in catalogue order. Ids without a hero are passed over.
    std::vector<std::shared_ptr<SynergyData>> GetSynergiesForTeam(const std::vector<int>& team) const;

    int CharacterCapacity() const { return CharacterCapacity_; }
    void SetCharacterCapacity(int capacity) { CharacterCapacity_ = capacity; }
    /// Set when the roster has been built.
    Engine::AsyncManualResetEvent InitialisedWaitHandle;
    InspectType PendingInspectType = InspectType::Full;
    /// The hero that the inspect screen and the lore pages show next.
    Hero PendingInspectCharacter;

    // Changes. Adds must not overlap: each caller awaits one before it starts the next.
    /// The views built, in input order; a record whose view cannot be built keeps its place in the save.
    Engine::Task<std::vector<Hero>> AsyncAddCharactersToCollection(
        std::vector<std::shared_ptr<CharacterInitData>> list);
    /// Null when its view could not be built.
    Engine::Task<Hero> AsyncAddCharacterToCollection(std::shared_ptr<CharacterInitData> init);
    Engine::Task<> AsyncRemoveCharacterFromCollection(int ID, bool pushChanges);
    /// Builds the roster again from the save.
    Engine::Task<> Reload();

    // Progress. Each changes the saved record, then the view.
    /// The experience applied; what lies beyond the level cap is dropped.
    Engine::Task<int> AsyncAddXPToCharacter(Hero instance, int xp);
    /// For a hero built from an authored record; nothing is saved.
    int AddXPToCharacterInstance(CharacterInstanceData& instance, int xp);
    int CalculateTotalXPAccumulatedByCharacter(const CharacterInstanceData& instance) const;
    /// Buys the rest of the current level with experience items, when the player holds enough.
    Engine::Task<> PurchaseCharacterLevelUp(Hero instance);
    /// One quality up for soul stones and hero ashes, when the player holds enough.
    Engine::Task<> PurchaseCharacterAscend(Hero instance);
    /// One level up of the perk, ability, weapon or armour. The caller has paid.
    Engine::Task<> AsyncUpgradeCharacter(Hero instance, CharacterSubObjectTypes upgradeType);
    Engine::Task<> AsyncSetCharacterPerk(Hero instance, std::string perk);
    Engine::Task<> AsyncSetCharacterAbility(Hero instance, std::string ability);

    // The barracks' capacity entry tells of every bought level.
    void HandleVariableChangedEvent(Studio::Data::Database::INotifyDatabaseVariableChanged& sender,
                                    Studio::Data::Database::DatabaseVariableChangeEventArgs& args) override;

private:
    void OnWake() override;
    void OnDestroy() override;

    Engine::Task<> Initialise();
    Engine::Task<> ListenToBarracks();
    /// The default, or the value of the barracks' bought capacity level.
    int ComputeCapacity() const;
    /// The saved record of a roster hero; null for one that has none.
    std::shared_ptr<CharacterInitData> RecordOf(const CharacterInstanceData& instance) const;
    /// One more than the highest id in the saved list, so that no two saved heroes share one.
    int NextID() const;
    CharacterFactory& Factory() const;

    Engine::OrderedMap<int, Hero> InstanceData;
    int CharacterCapacity_ = 0;
};

}  // namespace Korvex::Characters
