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
#include "heroes/data/character_static_data.h"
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

/// What the roster's heroes bear and wear: their name keys, their names as shown, and their figures.
struct Borne {
    std::vector<std::string> Keys, Shown, Figures;
};

Borne BorneByTheRoster() {
    Borne borne;
    const auto* roster = Studio::Core::CoreManager::Get<CharacterCollection>();
    if (!roster) return borne;
    for (const auto& hero : roster->CharacterList()) {
        if (!hero) continue;
        const std::string key = hero->InitData         ? hero->InitData->Name.Value()
                                : hero->ScriptableData ? hero->ScriptableData->Name
                                                       : std::string();
        borne.Keys.push_back(key);
        if (std::string shown = Studio::Presentation::Localised(key); !shown.empty()) borne.Shown.push_back(shown);
        borne.Figures.push_back(std::string(hero->VisualAssetReferences.GetRef().Address()));
    }
    return borne;
}

bool Contains(const std::vector<std::string>& list, const std::string& item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

/// The keys of `names` that pass `keep`.
template <class Keep>
std::vector<std::string> Kept(const std::vector<std::string>& names, Keep keep) {
    std::vector<std::string> left;
    for (const auto& name : names) {
        if (keep(name)) left.push_back(name);
    }
    return left;
}

/// A name key for a new hero of the class that no hero of the roster bears, drawn evenly from the best pool that has
/// one. A name is a person, and so is a look: first the class's names whose figure no hero of the roster wears either,
/// then any of the class's free names, each time leaving out the last two rolls so that the three cards of one draw
/// differ too; the cards differ before they keep to the class.
/// Once the roster bears every name of the class, the hero takes a free name of another class whose first name is of
/// the same sex, as the class's own figure is that first name's: a byname or a number ("Brannoc the Younger", "Brannoc
/// II") would read as the same person again, while a plain name of the land reads as a new one.
/// Only a roster that bears every name of that sex, some fifty heroes, is given one of the class's own names again.
std::string PickName(const CharacterFactory& factory, const std::string& heroClass, const std::string& faction,
                     std::vector<std::string>& recent) {
    const auto* texts = Studio::Core::CoreManager::Loc();
    const std::vector<std::string> names =
        texts ? texts->GetKeysThatStartWith("NAME_" + Engine::ToUpper(heroClass)) : std::vector<std::string>{};
    if (names.empty()) return "NAME_DEFAULT";
    const Borne borne = BorneByTheRoster();
    const auto isFree = [&](const std::string& name) {
        return !Contains(borne.Keys, name) && !Contains(borne.Shown, Studio::Presentation::Localised(name));
    };
    const auto isFresh = [&](const std::string& name) { return isFree(name) && !Contains(recent, name); };
    // Names that wear one figure count as one: the first of them stands for it, so the later ones wait until every
    // look is worn.
    std::vector<std::string> figuresSeen;
    const auto looksNew = [&](const std::string& name) {
        std::string figure = factory.FigureOf(heroClass, faction, name);
        if (Contains(figuresSeen, figure)) return false;
        figuresSeen.push_back(figure);
        return isFresh(name) && !Contains(borne.Figures, figure);
    };
    const bool woman = factory.IsWomansName(names.front());
    const auto ofTheSex = [&](const std::vector<std::string>& all) {
        return Kept(all, [&](const std::string& name) {
            return !name.starts_with("NAME_" + Engine::ToUpper(heroClass)) && factory.IsWomansName(name) == woman;
        });
    };
    const std::vector<std::string> others = ofTheSex(texts->GetKeysThatStartWith("NAME_CLASS_"));
    std::vector<std::string> pool;
    for (const auto& candidates : {Kept(names, looksNew), Kept(names, isFresh), Kept(others, isFresh),
                                   Kept(names, isFree), Kept(others, isFree), names}) {
        if (candidates.empty()) continue;
        pool = candidates;
        break;
    }
    std::string name = pool[static_cast<size_t>(Engine::Rng().Range(0, static_cast<int>(pool.size())))];
    // A draw rolls three cards: the two before are remembered.
    recent.push_back(name);
    if (recent.size() > 2) recent.erase(recent.begin());
    return name;
}

/// The class table and the stat boosts: what a recruitment and a summon share before the name. Null when a table is
/// missing.
Record FinishRoll(Record record, RollableTable& classTable, Quality quality, const std::string& heroClass) {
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
    return record;
}

}  // namespace

// The figure that a name wears depends on the class and the faction, so both are loaded before the name is chosen.
Task<Record> CharacterFactory::AsyncNameNewCharacter(Record record) {
    if (!record) co_return nullptr;
    co_await Engine::WhenAll(AsyncLoadClassData(record->Class.Value()), AsyncLoadFactionData(record->Faction.Value()));
    record->Name.SetValue(PickName(*this, record->Class.Value(), record->Faction.Value(), RecentNames_));
    co_return record;
}

std::string CharacterFactory::FigureOf(const std::string& heroClass, const std::string& faction,
                                       const std::string& nameKey) const {
    const auto classData = GetClassData(heroClass);
    if (!classData) return {};
    const auto lookOf = [&](const std::vector<HeroLook>& looks, const VisualReferences& otherwise) {
        const auto found = std::ranges::find(looks, nameKey, &HeroLook::Name);
        return std::string((found == looks.end() ? otherwise : found->Visual).GetRef().Address());
    };
    const auto factionData = faction.empty() ? nullptr : GetFactionData(faction);
    if (!factionData) return lookOf(classData->Looks, classData->VisualAssetReferences);
    const auto found = std::ranges::find(factionData->ClassOverrides, heroClass, &ClassFactionSet::Class);
    if (found == factionData->ClassOverrides.end() || !found->OverrideData)
        return std::string(classData->VisualAssetReferences.GetRef().Address());
    const CharacterClassFactionData& changes = *found->OverrideData;
    const bool ownFigure =
        changes.VisualAssetReferences.Count() > 0 || changes.VisualAssetReferences.DefaultReference.IsValid();
    return lookOf(changes.Looks, ownFigure ? changes.VisualAssetReferences : classData->VisualAssetReferences);
}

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
    co_return co_await AsyncNameNewCharacter(
        FinishRoll(std::move(record), *classTable, quality->Quality, heroClass->Class));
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
    co_return co_await AsyncNameNewCharacter(FinishRoll(std::move(record), *classTable, shard->Quality, heroClass));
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
    Record record = FinishRoll(std::make_shared<CharacterInitData>(), *classTable, quality, classID);
    if (record && !classfaction.empty()) record->Faction.SetValue(classfaction);
    co_return co_await AsyncNameNewCharacter(std::move(record));
}
#else
Task<Record> CharacterFactory::AsyncCheatGenerateCharacter(std::string /*classID*/, std::string /*classfaction*/,
                                                           Quality /*quality*/) {
    co_return nullptr;
}
#endif

}  // namespace Korvex::Characters
