// CharacterFactory: new heroes from the roll tables, and copies of authored heroes.
#include <algorithm>

#include "core/core_manager.h"
#include "core/services/i_localisation_manager.h"
#include "data/content/records/record_kinds.h"
#include "data/save/rolls/game_rollable_managers.h"
#include "data/save/rolls/rollable_table.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/base/text.h"
#include "heroes/character_collection.h"
#include "heroes/character_data.h"
#include "heroes/character_factory.h"
#include "heroes/character_instance_data.h"
#include "heroes/rolls/character_rollables.h"
#include "heroes/scriptable_character_init_data.h"

namespace Korvex::Characters {

using Engine::Task;
using Rolls::RollableTable;

namespace {

using Record = std::shared_ptr<CharacterInitData>;

/// The table's group decides its entries' quality conditions. It stays set after the roll.
void SetQuality(RollableTable& table, Quality quality) {
    if (table.OwningGroup) table.OwningGroup->SetConditionalData(std::make_shared<QualityConditionalObject>(quality));
}

template <class Entry>
std::shared_ptr<Entry> RollOne(RollableTable& table) {
    return std::dynamic_pointer_cast<Entry>(table.RollOnce());
}

/// Ability, perk and faction from the class table's results; a later one of a kind wins. With `takeClass`, the class
/// too.
void TakeRolled(CharacterInitData& record, const Rolls::RollableList& rolled, bool takeClass) {
    for (const auto& entry : rolled) {
        if (const auto* ability = dynamic_cast<const CharacterAbilityRollableObject*>(entry.get())) {
            record.Ability.SetValue(ability->Ability);
        } else if (const auto* perk = dynamic_cast<const CharacterPerkRollableObject*>(entry.get())) {
            record.Perk.SetValue(perk->Perk);
        } else if (const auto* faction = dynamic_cast<const CharacterFactionRollableObject*>(entry.get())) {
            record.Faction.SetValue(faction->Faction);
        } else if (const auto* heroClass = dynamic_cast<const CharacterClassRollableObject*>(entry.get());
                   heroClass && takeClass) {
            record.Class.SetValue(heroClass->Class);
        }
    }
}

/// The name keys of the roster's heroes. A name names one person: two heroes of one roster never share it.
std::vector<std::string> OwnedNames() {
    std::vector<std::string> owned;
    const auto* roster = Studio::Core::CoreManager::Get<CharacterCollection>();
    if (!roster) return owned;
    for (const auto& hero : roster->CharacterList()) {
        if (hero && hero->InitData) owned.push_back(hero->InitData->Name.Value());
    }
    return owned;
}

/// The keys of `names` that are in neither list.
std::vector<std::string> Without(const std::vector<std::string>& names, const std::vector<std::string>& taken) {
    std::vector<std::string> left;
    for (const auto& name : names) {
        if (std::find(taken.begin(), taken.end(), name) == taken.end()) left.push_back(name);
    }
    return left;
}

/// One of the class's name keys, drawn evenly from those that no hero of the roster bears and that the last rolls did
/// not give, so that the cards of one draw differ too; then from those the roster does not bear; then from all.
std::string PickName(const std::string& heroClass, std::vector<std::string>& recent) {
    const auto* texts = Studio::Core::CoreManager::Loc();
    std::vector<std::string> names =
        texts ? texts->GetKeysThatStartWith("NAME_" + Engine::ToUpper(heroClass)) : std::vector<std::string>{};
    if (names.empty()) return "NAME_DEFAULT";
    std::vector<std::string> taken = OwnedNames();
    std::vector<std::string> free = Without(names, taken);
    taken.insert(taken.end(), recent.begin(), recent.end());
    std::vector<std::string> fresh = Without(names, taken);
    if (!fresh.empty()) {
        names = std::move(fresh);
    } else if (!free.empty()) {
        names = std::move(free);
    }
    std::string name = names[static_cast<size_t>(Engine::Rng().Range(0, static_cast<int>(names.size())))];
    // A draw rolls three cards: the two before are remembered.
    recent.push_back(name);
    if (recent.size() > 2) recent.erase(recent.begin());
    return name;
}

/// The class table, the stat boosts and the name: what a recruitment and a summon share. Null when a table is missing.
Record FinishRoll(Record record, RollableTable& classTable, Quality quality, const std::string& heroClass,
                  std::vector<std::string>& recentNames) {
    SetQuality(classTable, quality);
    const Rolls::RollableList rolled = classTable.Roll(1);
    record->Quality.SetValue(quality);
    record->Level.SetValue(1);
    record->Class.SetValue(heroClass);
    TakeRolled(*record, rolled, false);

    RollableTable* boosts = BoostedStatsRollableManager::Instance()->GetTable("BoostedStats");
    if (!boosts) {
        Engine::Log::Error("Couldn't find Stat Boost Table");
        return nullptr;
    }
    SetQuality(*boosts, quality);
    for (const auto& entry : boosts->Roll(1)) {
        const auto* boost = dynamic_cast<const BaseStatRollableObject*>(entry.get());
        if (!boost) continue;
        if (boost->Stat == BaseStat::Strength) record->StrengthBoost.SetValue(boost->BoostLevel);
        if (boost->Stat == BaseStat::Defense) record->DefenseBoost.SetValue(boost->BoostLevel);
        if (boost->Stat == BaseStat::Dexterity) record->DexterityBoost.SetValue(boost->BoostLevel);
    }

    record->Name.SetValue(PickName(heroClass, recentNames));
    return record;
}

}  // namespace

Task<Record> CharacterFactory::RollNewCharacter(std::shared_ptr<const Content::ContentGachaData> gacha) {
    co_await GachaRollableManager::Instance()->InitialisedWaitHandle.WaitAsync();
    co_await BoostedStatsRollableManager::Instance()->InitialisedWaitHandle.WaitAsync();
    co_await CharacterClassRollableManager::Instance()->InitialisedWaitHandle.WaitAsync();

    RollableTable* qualities = GachaRollableManager::Instance()->GetTable(gacha->QualityTable);
    RollableTable* classes = GachaRollableManager::Instance()->GetTable(gacha->ClassTable);
    if (!qualities || !classes) {
        Engine::Log::Error("Invalid table specified for gacha: {}", gacha->ID);
        co_return nullptr;
    }
    auto record = std::make_shared<CharacterInitData>();
    const auto quality = RollOne<QualityRollableObject>(*qualities);
    if (!quality) {
        Engine::Log::Error("The quality table of gacha {} gave no quality", gacha->ID);
        co_return nullptr;
    }
    SetQuality(*classes, quality->Quality);
    const auto heroClass = RollOne<CharacterClassRollableObject>(*classes);
    if (!heroClass) {
        Engine::Log::Error("The class table of gacha {} gave no class", gacha->ID);
        co_return nullptr;
    }
    RollableTable* classTable = CharacterClassRollableManager::Instance()->GetTable(heroClass->Class);
    if (!classTable) {
        Engine::Log::Error("Invalid table classtable generated for gacha: {} Class: {}", gacha->ID, heroClass->Class);
        co_return nullptr;
    }
    co_return FinishRoll(std::move(record), *classTable, quality->Quality, heroClass->Class, RecentNames_);
}

Task<Record> CharacterFactory::RollNewCharacter(std::string overrideTableName, Quality quality, std::string name) {
    // The class table is read too, so it must have loaded as well as the gacha's.
    co_await GachaRollableManager::Instance()->InitialisedWaitHandle.WaitAsync();
    co_await CharacterClassRollableManager::Instance()->InitialisedWaitHandle.WaitAsync();

    auto record = std::make_shared<CharacterInitData>();
    RollableTable* table = CharacterClassRollableManager::Instance()->GetTable(overrideTableName);
    if (!table) co_return nullptr;
    const Rolls::RollableList rolled = table->Roll(1);
    record->Quality.SetValue(quality);
    record->Level.SetValue(1);
    TakeRolled(*record, rolled, true);
    record->Name.SetValue(std::move(name));
    co_return record;
}

Task<Record> CharacterFactory::SummonNewCharacter(std::shared_ptr<const Content::ContentHeroShardData> shard) {
    co_await SummonRollableManager::Instance()->InitialisedWaitHandle.WaitAsync();
    co_await BoostedStatsRollableManager::Instance()->InitialisedWaitHandle.WaitAsync();
    co_await CharacterClassRollableManager::Instance()->InitialisedWaitHandle.WaitAsync();

    auto record = std::make_shared<CharacterInitData>();
    std::string heroClass = shard->ClassID;
    if (heroClass.empty()) {
        RollableTable* classes = SummonRollableManager::Instance()->GetTable("Class");
        if (!classes) co_return nullptr;
        SetQuality(*classes, shard->Quality);
        const auto rolled = RollOne<CharacterClassRollableObject>(*classes);
        if (!rolled) {
            Engine::Log::Error("The summon table gave no class for shard {}", shard->ID);
            co_return nullptr;
        }
        heroClass = rolled->Class;
    }
    RollableTable* classTable = CharacterClassRollableManager::Instance()->GetTable(heroClass);
    if (!classTable) {
        Engine::Log::Error("Invalid table classtable generated for shard: {} Class: {}", shard->ID, heroClass);
        co_return nullptr;
    }
    co_return FinishRoll(std::move(record), *classTable, shard->Quality, heroClass, RecentNames_);
}

Record CharacterFactory::GenerateCharacterInitFromScriptable(const ScriptableCharacterInitData& scriptInit) const {
    auto record = std::make_shared<CharacterInitData>();
    record->Class.SetValue(scriptInit.Class);
    record->Ability.SetValue(scriptInit.Ability);
    record->Faction.SetValue(scriptInit.Faction);
    record->Perk.SetValue(scriptInit.Perk);
    record->WeaponLevel.SetValue(scriptInit.WeaponLevel);
    record->ArmourLevel.SetValue(scriptInit.ArmourLevel);
    record->PerkLevel.SetValue(scriptInit.PerkLevel);
    record->AbilityLevel.SetValue(scriptInit.AbilityLevel);
    record->Name.SetValue(scriptInit.Name);
    record->Quality.SetValue(scriptInit.Quality);
    record->Level.SetValue(scriptInit.Level);
    record->XP.SetValue(scriptInit.XP);
    record->StrengthBoost.SetValue(scriptInit.StrengthBoost);
    record->DefenseBoost.SetValue(scriptInit.DefenseBoost);
    record->DexterityBoost.SetValue(scriptInit.DexterityBoost);
    return record;
}

#if MORVANE_DEVELOPMENT
/// A hero of the class as a recruitment would roll it; a faction, when given, replaces the rolled one.
Task<Record> CharacterFactory::AsyncCheatGenerateCharacter(std::string classID, std::string classfaction,
                                                           Quality quality) {
    co_await BoostedStatsRollableManager::Instance()->InitialisedWaitHandle.WaitAsync();
    co_await CharacterClassRollableManager::Instance()->InitialisedWaitHandle.WaitAsync();
    RollableTable* classTable = CharacterClassRollableManager::Instance()->GetTable(classID);
    if (!classTable) {
        Engine::Log::Error("There is no class table for the class {}", classID);
        co_return nullptr;
    }
    Record record = FinishRoll(std::make_shared<CharacterInitData>(), *classTable, quality, classID, RecentNames_);
    if (record && !classfaction.empty()) record->Faction.SetValue(classfaction);
    co_return record;
}
#else
Task<Record> CharacterFactory::AsyncCheatGenerateCharacter(std::string /*classID*/, std::string /*classfaction*/,
                                                           Quality /*quality*/) {
    co_return nullptr;
}
#endif

}  // namespace Korvex::Characters
