// CharacterFactory: its caches of hero data and pictures, and the building of runtime heroes.
#include "heroes/character_factory.h"

#include <algorithm>

#include "buildings/upgrade_tiers.h"
#include "combat/simulation/combat_globals.h"
#include "core/loading.h"
#include "core/services/i_localisation_manager.h"
#include "data/content/i_content_layer.h"
#include "data/content/records/record_kinds.h"
#include "engine/assets/asset_store.h"
#include "engine/async/waits.h"
#include "engine/base/log.h"
#include "engine/base/text.h"
#include "engine/render/resources/texture.h"
#include "heroes/character_data.h"
#include "heroes/character_instance_data.h"
#include "heroes/data/character_master.h"
#include "heroes/data/character_quality_data.h"
#include "heroes/scriptable_character_init_data.h"

namespace Korvex::Characters {

using Engine::Task;
using Studio::Core::CoreManager;

namespace {

/// How long a caller waits for the preloader to register a picture.
constexpr double ImageWaitSeconds = 300;

// Picture names and factions are registered and asked for through this, so their letter case does
// not matter.
std::string Lower(std::string text) {
    return Engine::ToLower(text);
}

/// A copy of the catalogue's reference for the id, if it lists one.
template <class Reference>
std::optional<Reference> ReferenceOf(const CharacterMaster* master,
                                     const Reference* (CharacterMaster::*lookUp)(const std::string&) const,
                                     const std::string& id) {
    // Copied because the load that receives it is a coroutine and holds it across its waits.
    // Without a catalogue the result is empty, which the load logs and records as a failure.
    const Reference* reference = master ? (master->*lookUp)(id) : nullptr;
    return reference ? std::optional(*reference) : std::nullopt;
}

/// A saved quality picks a tier of the quality table, and one beyond the stars is taken as the nearest.
Quality NearestQuality(Quality saved) {
    // Works on the underlying number, since a save can hold a value that matches no enumerator.
    const int stars = static_cast<int>(saved);
    const int nearest = std::clamp(stars, static_cast<int>(Quality::OneStar), static_cast<int>(Quality::FiveStar));
    if (nearest != stars)
        Engine::Log::Warning("A hero's saved quality {} lies beyond the stars, and is taken as {}", stars, nearest);
    return static_cast<Quality>(nearest);
}

/// A saved level indexes its table's tiers; one beyond them is logged and taken as the nearest tier.
int NearestTier(int level, size_t tiers, std::string_view what, const std::string& table) {
    // With no tiers the upper bound would be -1, below the lower one, which std::clamp does not
    // allow; the level passes through instead. Otherwise levels count from 0: with 5 tiers, 7
    // becomes 4 and -2 becomes 0.
    if (tiers == 0) return level;
    const int nearest = std::clamp(level, 0, static_cast<int>(tiers) - 1);
    if (nearest != level) {
        Engine::Log::Warning("A hero's saved {} {} lies beyond the {} tiers of {}, and is taken as {}", what, level,
                             tiers, table, nearest);
    }
    return nearest;
}

template <class Tiered>
int NearestTier(int level, const Tiered* table, std::string_view what) {
    // A hero without this ability, perk or piece of gear has no table to measure against, and
    // keeps the level as saved.
    return table ? NearestTier(level, table->Tiers.size(), std::string(what) + " level", table->ID) : level;
}

/// The key of the hero's name, by which its look is listed; what the record shows is in the player's language.
std::string NameKeyOf(const ICharacterData& record) {
    // GetName cannot serve here, as it gives the localised text, so the concrete record type is
    // found by cast to reach the raw key. A new kind of record needs its own line, or its heroes
    // get an empty key and no look of their own.
    if (const auto* saved = dynamic_cast<const CharacterInitData*>(&record)) return saved->Name.Value();
    if (const auto* copy = dynamic_cast<const CharacterInitDataShallowCopy*>(&record)) return copy->Name;
    if (const auto* authored = dynamic_cast<const ScriptableCharacterInitData*>(&record)) return authored->Name;
    return "";
}

}  // namespace

void CharacterFactory::Describe(Engine::Type<CharacterFactory>& type) {
    // Binds each authored field name to its member. The fields not marked Required may be left out
    // of the asset; with no FeminineNames, IsWomansName answers false for every key.
    type.Field("CharacterMaster", &CharacterFactory::CharacterMaster, Engine::Required);
    type.Field("CombatGlobal", &CharacterFactory::CombatGlobal, Engine::Required);
    type.Field("Config", &CharacterFactory::Config, Engine::Required);
    type.Field("ForgeConfig", &CharacterFactory::ForgeConfig);
    type.Field("GuildConfig", &CharacterFactory::GuildConfig);
    type.Field("QualityData", &CharacterFactory::QualityData, Engine::Required);
    type.Field("FeminineNames", &CharacterFactory::FeminineNames);
}

namespace {

// The counterpart for a built hero: the saved record goes first, then the authored one. A hero
// that has neither gives an empty key.
std::string NameKeyOf(const CharacterInstanceData& hero) {
    return hero.InitData         ? hero.InitData->Name.Value()
           : hero.ScriptableData ? hero.ScriptableData->Name
                                 : std::string();
}

}  // namespace

bool CharacterFactory::IsWoman(const CharacterInstanceData& hero) const {
    return IsWomansName(NameKeyOf(hero));
}

bool CharacterFactory::IsWomansName(const std::string& nameKey) const {
    // The key must match a listed one exactly, letter case included. An empty key is ruled out
    // first, so a hero without a name key never matches.
    return !nameKey.empty() && std::find(FeminineNames.begin(), FeminineNames.end(), nameKey) != FeminineNames.end();
}

std::string CharacterFactory::KeyFor(const CharacterInstanceData& hero, const std::string& key) const {
    return Studio::Presentation::KeyInForm(key, NameKeyOf(hero), FeminineNames);
}

std::string CharacterFactory::ClassNameOf(const CharacterInstanceData& hero) const {
    if (!hero.ClassData) return {};
    // The form chosen for the hero's name may be another key than the class's own. Only then is it
    // localised here; an unchanged key goes through the class's own LocalisedName.
    const std::string key = KeyFor(hero, hero.ClassData->LocID);
    if (key != hero.ClassData->LocID) return Studio::Presentation::Localised(key);
    return hero.ClassData->LocalisedName();
}

std::string ClassNameOf(const CharacterInstanceData& hero) {
    // Without a registered factory there is no list of names to choose a form by, so the class's
    // plain name is used.
    if (const auto* factory = CoreManager::Get<CharacterFactory>()) return factory->ClassNameOf(hero);
    return hero.ClassData ? hero.ClassData->LocalisedName() : std::string();
}

std::string TextKeyFor(const CharacterInstanceData& hero, const std::string& key) {
    if (const auto* factory = CoreManager::Get<CharacterFactory>()) return factory->KeyFor(hero, key);
    return key;
}

std::string NameSaidOf(const CharacterInstanceData& figure) {
    const std::string key = NameKeyOf(figure);
    const auto* texts = CoreManager::Loc();
    // A key HERO_A is looked up as HERO_A_DEFINITE. With no key, no localisation service or no
    // such entry, the hero's display name is used.
    if (const auto said = !key.empty() && texts ? texts->Localise(key + "_DEFINITE") : std::nullopt) return *said;
    return figure.Name;
}

std::string QualityNameOf(const CharacterInstanceData& hero) {
    // The text keys count from 1 and the enum's numbers from one less, so the quality with number
    // 0 reads QUALITY_1.
    return Studio::Presentation::Localised(
        TextKeyFor(hero, "QUALITY_" + std::to_string(static_cast<int>(hero.Quality) + 1)));
}

void CharacterFactory::OnWake() {
    // The catalogue is set up before the factory is registered, so whoever finds the factory
    // through CoreManager finds its references ready. The essence ids are not waited for: they
    // arrive once the content layer is up, and GetEssenceID answers 0 until then.
    if (CharacterMaster) CharacterMaster->Setup();
    SetupEssenceIDs().Forget();
    CoreManager::RegisterCoreGameplaySystem(this);
}

void CharacterFactory::OnDestroy() {
    // Nothing answers once the game quits, and another factory may have taken the place.
    if (CoreManager::Get<CharacterFactory>() == this) CoreManager::DeregisterCoreGameplaySystem(this);
}

Task<> CharacterFactory::SetupEssenceIDs() {
    co_await Engine::WaitUntil([] { return CoreManager::ContentLayer() != nullptr; });
    co_await CoreManager::ContentLayer()->InitialisedWaitHandle().WaitAsync();
    // Fetched again after the wait, since the layer may have gone meanwhile; the ids already held
    // then stay as they are.
    const auto* content = CoreManager::ContentLayer();
    if (!content) co_return;

    AlignmentToEssenceIDs.clear();
    std::vector<std::shared_ptr<Content::ContentEssenceData>> essences;
    // References are resolved once, before the search, and one that gives null is skipped by the
    // test below.
    for (const auto& [hash, reference] : content->GetTableContents<Content::ContentEssenceData>())
        essences.push_back(reference.Get());
    for (const CharacterAlignment alignment :
         {CharacterAlignment::Chaos, CharacterAlignment::Might, CharacterAlignment::Order}) {
        const auto found = std::ranges::find_if(
            essences, [&](const auto& essence) { return essence && essence->Alignment == alignment; });
        // The first essence of an alignment wins. An alignment without one gets no entry, and so
        // the id 0.
        if (found != essences.end()) AlignmentToEssenceIDs.TryAdd(alignment, (*found)->HashID);
    }
}

int CharacterFactory::GetEssenceID(const CharacterInstanceData& hero) const {
    // 0 stands for no essence, whether the class, its alignment or the essence is absent.
    if (!hero.ClassData || !hero.ClassData->Alignment) return 0;
    return AlignmentToEssenceIDs.ValueOr(hero.ClassData->Alignment->Alignment, 0);
}

// Authored data

std::shared_ptr<CharacterClassData> CharacterFactory::GetClassData(const std::string& className) const {
    // Looks only in the cache and starts no load. Null means not asked for yet, still loading, or
    // failed, so callers await AsyncLoadClassData first; the three getters below work the same
    // way.
    return LoadedClasses.Loaded.ValueOr(className);
}

std::shared_ptr<CharacterAbilityData> CharacterFactory::GetAbilityData(const std::string& ability) const {
    return LoadedAbilities.Loaded.ValueOr(ability);
}

std::shared_ptr<CharacterPerkData> CharacterFactory::GetPerkData(const std::string& perk) const {
    return LoadedPerks.Loaded.ValueOr(perk);
}

std::shared_ptr<FactionData> CharacterFactory::GetFactionData(const std::string& faction) const {
    return LoadedFactions.Loaded.ValueOr(faction);
}

template <class T, class Reference>
Task<> CharacterFactory::LoadInto(Cache<T> CharacterFactory::* member, std::string id,
                                  std::optional<Reference> reference, std::string kind) {
    // The member pointer picks which of the four caches to fill, so classes, abilities, perks and
    // factions share one set of loading rules.
    Cache<T>& cache = this->*member;
    // An id is a key of Loaded from the moment its load starts, so this catches finished, running
    // and failed loads alike. A finished or failed one returns without a real wait, and a failed
    // one is not tried again.
    if (cache.Loaded.Contains(id)) {
        // Another caller is loading it; one whose load failed is not waited for.
        co_await Engine::WaitUntil([&cache, id] {
            return cache.Loaded.ValueOr(id) != nullptr ||
                   (std::ranges::find(cache.Failed, id) != std::ranges::end(cache.Failed));
        });
        co_return;
    }
    // The null placeholder has to go in before the first co_await of the load. Otherwise a second
    // caller could get here during the wait and load the same asset again.
    cache.Loaded.TryAdd(id, nullptr);
    std::shared_ptr<T> asset;
    if (reference && reference->IsValid()) {
        asset = co_await Studio::Core::AsyncExtensions::LoadAssetAsync_Wrapped<T>(*reference);
    } else {
        Engine::Log::Error("no valid addressable found for {}: {}", kind, id);
    }
    if (asset) {
        // Replacing the null, or listing the id in Failed below, is what lets the waiting callers
        // go on. A path that did neither would leave them waiting for good.
        cache.Loaded[id] = std::move(asset);
    } else if (!(std::ranges::find(cache.Failed, id) != std::ranges::end(cache.Failed))) {
        cache.Failed.push_back(id);
    }
}

Task<> CharacterFactory::AsyncLoadClassData(std::string charClass) {
    // An empty class is not let off as an empty ability, perk or faction is: a hero cannot be
    // built without one, so it goes on to the lookup like any other id.
    co_await LoadInto(
        &CharacterFactory::LoadedClasses, charClass,
        ReferenceOf(CharacterMaster.get(), &Characters::CharacterMaster::GetCharacterClassReference, charClass),
        "class");
}

Task<> CharacterFactory::AsyncLoadAbilityData(std::string ability) {
    // A hero may have no ability, which is no error; returning here keeps it from being logged and
    // listed as failed.
    if (ability.empty()) co_return;
    co_await LoadInto(
        &CharacterFactory::LoadedAbilities, ability,
        ReferenceOf(CharacterMaster.get(), &Characters::CharacterMaster::GetCharacterAbilityReference, ability),
        "ability");
}

Task<> CharacterFactory::AsyncLoadPerkData(std::string perk) {
    if (perk.empty()) co_return;
    co_await LoadInto(&CharacterFactory::LoadedPerks, perk,
                      ReferenceOf(CharacterMaster.get(), &Characters::CharacterMaster::GetCharacterPerkReference, perk),
                      "perk");
}

Task<> CharacterFactory::AsyncLoadFactionData(std::string faction) {
    if (faction.empty()) co_return;
    co_await LoadInto(
        &CharacterFactory::LoadedFactions, faction,
        ReferenceOf(CharacterMaster.get(), &Characters::CharacterMaster::GetCharacterFactionReference, faction),
        "faction");
}

// Pictures

void CharacterFactory::RegisterImage(CharacterSubObjectTypes type, const std::string& name,
                                     std::shared_ptr<Engine::Sprite> sprite) {
    if (name.empty()) return;
    // TryAdd keeps the picture already there, so one that a caller was given is not swapped by a
    // later registration.
    if (!LoadedCharacterSubImages[type].TryAdd(Lower(name), std::move(sprite)))
        Engine::Log::Error("A second {} picture was registered as {}; the first stays", Engine::EnumName(type), name);
}

void CharacterFactory::RegisterFactionImage(CharacterSubObjectTypes type, const std::string& faction,
                                            const std::string& name, std::shared_ptr<Engine::Sprite> sprite) {
    if (name.empty()) return;
    if (!LoadedCharacterSubImagesFaction[type][Lower(faction)].TryAdd(Lower(name), std::move(sprite))) {
        Engine::Log::Error("A second {} picture was registered as {} of {}; the first stays", Engine::EnumName(type),
                           name, faction);
    }
}

Task<std::shared_ptr<Engine::Sprite>> CharacterFactory::GetCharacterImage(CharacterSubObjectTypes type,
                                                                          std::string name, std::string faction) {
    if (name.empty()) co_return nullptr;
    name = Lower(name);
    faction = Lower(faction);
    // Looks up afresh at each call, because the picture may be registered during the wait. Find is
    // used rather than the index operator, so that asking adds no empty maps. A picture registered
    // as null counts as absent.
    const auto registered = [this, type, name, faction]() -> std::shared_ptr<Engine::Sprite> {
        if (faction.empty()) {
            const auto* byName = LoadedCharacterSubImages.Find(type);
            return byName ? byName->ValueOr(name) : nullptr;
        }
        const auto* byFaction = LoadedCharacterSubImagesFaction.Find(type);
        const auto* byName = byFaction ? byFaction->Find(faction) : nullptr;
        return byName ? byName->ValueOr(name) : nullptr;
    };
    // A picture already there is returned without waiting. Otherwise the lookup is repeated until
    // it succeeds or 300 seconds of real time have passed, so a picture that never comes costs its
    // caller the whole wait before the null.
    if (!registered()) {
        const double until = Engine::Time().RealTime() + ImageWaitSeconds;
        co_await Engine::WaitUntil([&] { return registered() || Engine::Time().RealTime() >= until; });
    }
    auto sprite = registered();
    if (!sprite) {
        Engine::Log::Error("Failed to get image of type: {} with name: {}{}", Engine::EnumName(type), name,
                           faction.empty() ? "" : " for faction: " + faction);
    }
    co_return sprite;
}

// Runtime heroes

Task<std::shared_ptr<CharacterInstanceData>> CharacterFactory::AsyncGenerateInstanceData(
    std::shared_ptr<ICharacterData> characterData, int levelOverride) {
    auto hero = std::make_shared<CharacterInstanceData>();
    if (auto saved = std::dynamic_pointer_cast<CharacterInitData>(characterData)) {
        hero->InitData = std::move(saved);
    } else if (auto authored = std::dynamic_pointer_cast<ScriptableCharacterInitData>(characterData)) {
        // Added before the override is tested further down: an override of 10 with an offset of 2
        // builds the hero at level 12, while a sum of 0 or less falls back to the record's own
        // level.
        levelOverride += authored->RoomStartingLevelOffset;
        hero->ScriptableData = std::move(authored);
    }
    // The record must not be null. The reference holds across the waits below because the
    // coroutine's own shared pointer keeps the record alive.
    const ICharacterData& record = *characterData;

    // The four loads run side by side, and all must end before the getters below are read, as
    // those do not wait. An id that is already cached costs nothing more.
    co_await Engine::WhenAll(AsyncLoadClassData(record.GetClass()), AsyncLoadFactionData(record.GetFaction()),
                             AsyncLoadAbilityData(record.GetAbility()), AsyncLoadPerkData(record.GetPerk()));
    hero->ClassData = GetClassData(record.GetClass());
    // Only a missing class ends the build here. A faction, ability or perk that failed to load
    // stays null, and the hero is built without it.
    if (!hero->ClassData) {
        Engine::Log::Error("Invalid data in ScriptableCharacterInstanceData in CharacterFactory.CreateInstanceData");
        co_return nullptr;
    }
    if (!record.GetFaction().empty()) hero->FactionData = GetFactionData(record.GetFaction());
    if (!record.GetAbility().empty()) hero->AbilityData = GetAbilityData(record.GetAbility());
    if (!record.GetPerk().empty()) hero->PerkData = GetPerkData(record.GetPerk());

    hero->Quality = NearestQuality(record.GetQuality());
    hero->Level = levelOverride > 0 ? levelOverride : record.GetLevel();
    hero->XP = record.GetXP();
    hero->Name = record.GetName();
    // The class's values go in first as defaults; the faction override further down replaces some
    // of them, so it has to come after.
    const CharacterClassData& heroClass = *hero->ClassData;
    hero->VisualAssetReferences = heroClass.VisualAssetReferences;
    hero->BasicAttackGeneratorDataRef = heroClass.BasicAttackGeneratorDataRef;
    hero->TurnEndGeneratorDataRef = heroClass.TurnEndGeneratorDataRef;
    hero->StrengthDistribution = heroClass.StrengthDistribution;
    hero->DefenseDistribution = heroClass.DefenseDistribution;
    hero->DexterityDistribution = heroClass.DexterityDistribution;
    hero->StrengthBoost = record.GetStrengthBoost();
    hero->DefenseBoost = record.GetDefenseBoost();
    hero->DexterityBoost = record.GetDexterityBoost();
    // The level is held within the tiers of the loaded perk, so this must follow the assignment of
    // PerkData. The three lines below do the same with their own tables.
    hero->PerkLevel = NearestTier(record.GetPerkLevel(), hero->PerkData.get(), "perk");
    hero->AbilityLevel = NearestTier(record.GetAbilityLevel(), hero->AbilityData.get(), "ability");
    hero->WeaponLevel = NearestTier(record.GetWeaponLevel(), heroClass.WeaponData.get(), "weapon");
    hero->ArmourLevel = NearestTier(record.GetArmourLevel(), heroClass.ArmourData.get(), "armour");
    hero->StartOutOfCombat = record.StartOutOfCombat();
    hero->StartingHealthPercentage = record.StartingHealthPercentage();
    // One or the other: a hero with faction data takes its look from the faction's override and
    // not from the class's list. If the faction has nothing for this class, the class's default
    // visuals stay.
    if (hero->FactionData) {
        ApplyFactionOverride(*hero, NameKeyOf(record));
    } else {
        ApplyLook(*hero, heroClass.Looks, NameKeyOf(record));
    }

    // A quality without a tier leaves the stats undefined, and such a hero is treated as missing.
    const CharacterQualityTierData* tier = QualityData ? QualityData->GetTier(hero->Quality) : nullptr;
    if (!tier) co_return nullptr;
    // Hero levels count from 1 and the table from 0, hence the shift down and back up. With 10
    // entries, level 12 becomes 11, is held to 9 and ends as 10; level 0 becomes -1, then 0, and
    // ends as 1.
    hero->Level = NearestTier(hero->Level - 1, tier->StatsPerLevel.size(), "level", hero->ClassData->ID) + 1;
    // Comes last, when the quality, level, boosts and distributions of the hero have their final
    // values.
    co_await AsyncCalculateStats(hero, characterData);
    co_return hero;
}

// The sworn wear their faction's version of the look, so that two sworn heroes of one class differ as two plain ones
// do.
void CharacterFactory::ApplyLook(CharacterInstanceData& hero, const std::vector<HeroLook>& looks,
                                 const std::string& nameKey) {
    // Looks are matched by the raw name key, not the shown name, so the result is the same in
    // every language. Without a match the hero keeps the visuals it already has.
    const auto found = std::ranges::find(looks, nameKey, &HeroLook::Name);
    if (found == looks.end()) return;
    hero.VisualAssetReferences = found->Visual;
    hero.LookPictures = found->Pictures;
}

void CharacterFactory::ApplyFactionOverride(CharacterInstanceData& hero, const std::string& nameKey) const {
    // Needs both FactionData and ClassData to be set. The first entry for the class counts, and
    // without one, or with one that has no data, the class's values stand.
    const auto found = std::ranges::find(hero.FactionData->ClassOverrides, hero.ClassData->ID, &ClassFactionSet::Class);
    if (found == hero.FactionData->ClassOverrides.end() || !found->OverrideData) return;
    const CharacterClassFactionData& changes = *found->OverrideData;
    // An override with neither listed visuals nor a valid default would leave the hero without
    // any, so the class's are kept.
    if (changes.VisualAssetReferences.Count() > 0 || changes.VisualAssetReferences.DefaultReference.IsValid())
        hero.VisualAssetReferences = changes.VisualAssetReferences;
    if (changes.BasicAttackOverride) hero.BasicAttackGeneratorDataRef = changes.BasicAttackOverride;
    if (changes.TurnEndOverride) hero.TurnEndGeneratorDataRef = changes.TurnEndOverride;
    // 0 means not overridden: a class value of 30 stays 30 under an override of 0 and becomes 45
    // under one of 45. An override therefore cannot set a distribution to 0.
    if (changes.StrengthDistributionOverride > 0) hero.StrengthDistribution = changes.StrengthDistributionOverride;
    if (changes.DefenseDistributionOverride > 0) hero.DefenseDistribution = changes.DefenseDistributionOverride;
    if (changes.DexterityDistributionOverride > 0) hero.DexterityDistribution = changes.DexterityDistributionOverride;
    // Applied last, so that a look listed for this hero's name wins over the visuals the faction
    // gives the whole class.
    ApplyLook(hero, changes.Looks, nameKey);
}

}  // namespace Korvex::Characters
