#include <set>

#include "buildings/building_collection.h"
#include "buildings/building_data.h"
#include "core/core_manager.h"
#include "core/items/game_object_type.h"
#include "core/services/i_localisation_manager.h"
#include "data/content/records/record_kinds.h"
#include "data/save/i_database_manager.h"
#include "data/save/i_reward_receiver.h"
#include "data/save/records/currency_data.h"
#include "data/save/rewards/reward_data.h"
#include "data/save/rolls/game_rollable_managers.h"
#include "engine/assets/asset_store.h"
#include "engine/base/text.h"
#include "engine/render/resources/texture.h"
#include "heroes/character_collection.h"
#include "heroes/character_data.h"
#include "heroes/character_factory.h"
#include "heroes/character_instance_data.h"
#include "heroes/data/character_master.h"
#include "heroes/data/character_static_data.h"
#include "heroes/scriptable_character_init_data.h"
#include "support/hub_fixture.h"

namespace Korvex::Characters {
namespace {

using Studio::Core::CoreManager;
using testing::AnyOf;
using testing::ElementsAre;
using testing::Eq;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::IsSupersetOf;
namespace Save = Studio::Data::Database;
namespace Items = Studio::Core;

/// What must survive a relaunch unchanged.
struct Snapshot {
    Quality Quality;
    int Level, XP, WeaponLevel, Strength, Defence, Dexterity, Health, Movement, Rating;
    float Delay;
    int Dodge, CriticalChance;
    bool operator==(const Snapshot&) const = default;
};

Snapshot SnapshotOf(const CharacterInstanceData& hero) {
    return {hero.Quality,       hero.Level,  hero.XP,       hero.WeaponLevel, hero.Strength, hero.Defence,
            hero.Dexterity,     hero.Health, hero.Movement, hero.Rating,      hero.Delay,    hero.Dodge,
            hero.CriticalChance};
}

class Roster : public Testing::HubFixture {
protected:
    CharacterCollection& Heroes() {
        auto& roster = CoreManager::Require<CharacterCollection>();
        Await(roster.InitialisedWaitHandle.WaitAsync());
        return roster;
    }
    CharacterFactory& Factory() { return CoreManager::Require<CharacterFactory>(); }
    CharacterData& Saved() { return *CoreManager::DB()->Get<CharacterData>(); }

    std::shared_ptr<CharacterInstanceData> Recruit(const std::string& heroClass, Quality quality) {
        const auto record = Await(Factory().RollNewCharacter(heroClass, quality, "NAME_CLASS_PALADIN_1"));
        return Await(Heroes().AsyncAddCharacterToCollection(record));
    }

    void Give(int itemType, int quantity) {
        Await(CoreManager::Rewards()->ApplyRewards({Save::RewardData(itemType, quantity)}, true));
    }
};

TEST_F(Roster, ANewPlayerStartsWithATeamOfThreeThatTheBattleCanField) {
    const auto heroes = Heroes().CharacterList();
    ASSERT_EQ(heroes.size(), 3u);
    for (const auto& hero : heroes) {
        EXPECT_TRUE(hero->ClassData->IsHero);
        EXPECT_GT(hero->Health, 0);
        EXPECT_GT(hero->Movement, 0);
        EXPECT_TRUE(hero->BasicAttackGeneratorDataRef);
        EXPECT_TRUE(hero->AbilityData && hero->PerkData);
        EXPECT_FALSE(hero->Name.empty());
        // Each picture is ready at once, well before the factory's wait for a missing one runs out.
        for (auto picture : {hero->AsyncGetThumb(), hero->AsyncGetPortrait(), hero->AsyncGetPerkImage(),
                             hero->AsyncGetAbilityImage(), hero->AsyncGetBattleAbilityImage(),
                             hero->AsyncGetWeaponImage(), hero->AsyncGetArmourImage(), hero->AsyncGetTalentImage()})
            EXPECT_TRUE(Await(std::move(picture), 1)) << hero->ClassData->ID;
    }
    EXPECT_THAT(Saved().GetTeam(), ElementsAre(0, 1, 2));
}

TEST_F(Roster, AHeroKeepsWhatItGainedAcrossARelaunch) {
    const auto hero = Recruit("Class_Paladin", Quality::OneStar);
    ASSERT_TRUE(hero);
    EXPECT_EQ(hero->InitData->ID.Value(), 3);
    EXPECT_THAT(hero->AbilityData->ID, AnyOf(Eq("Ability_Smite"), Eq("Ability_Taunt")));
    EXPECT_THAT(hero->PerkData->ID, AnyOf(Eq("Perk_Devotion"), Eq("Perk_Thickskin")));
    EXPECT_TRUE(Saved().HasSeenCharacter("Class_Paladin", ""));

    // 100 + 120 take it to level 3, and 30 go towards the next.
    EXPECT_EQ(Await(Heroes().AsyncAddXPToCharacter(hero, 250)), 250);
    EXPECT_EQ(hero->Level, 3);
    EXPECT_EQ(hero->XP, 30);
    const int ratingAtLevel3 = hero->Rating;

    Give(Items::SoulStoneGameObjectType::TypeID, 1);
    Give(Items::HeroAshesGameObjectType::TypeID, 50);
    Await(Heroes().PurchaseCharacterAscend(hero));
    EXPECT_EQ(hero->Quality, Quality::TwoStar);
    EXPECT_TRUE(Saved().HasSeenCharacterQuality("Class_Paladin", Quality::TwoStar));
    // Nothing is left to pay for a second one.
    Await(Heroes().PurchaseCharacterAscend(hero));
    EXPECT_EQ(hero->Quality, Quality::TwoStar);

    Await(Heroes().AsyncUpgradeCharacter(hero, CharacterSubObjectTypes::Weapon));
    EXPECT_EQ(hero->WeaponLevel, 1);
    EXPECT_GT(hero->Rating, ratingAtLevel3);

    const Snapshot before = SnapshotOf(*hero);
    Await(Factory().AsyncCalculateStats(hero, nullptr));
    Await(Factory().AsyncCalculateStats(hero, nullptr));
    EXPECT_EQ(SnapshotOf(*hero), before);

    Await(CoreManager::DB()->PushDataChangesAsync());
    Quit();
    ReachHub();
    const auto relaunched = Heroes().GetCharacterInstanceData(3);
    ASSERT_TRUE(relaunched);
    EXPECT_EQ(SnapshotOf(*relaunched), before);
    EXPECT_EQ(Heroes().CharacterCount(), 4);
}

// Experience past a level goes on into the next ones; only what lies beyond the quality's level cap is dropped. Bought
// with training tokens, the rest of a level costs what it lacks, and the new level starts from nothing.
TEST_F(Roster, ExperiencePastALevelGoesOnIntoTheNext) {
    const auto hero = Recruit("Class_Paladin", Quality::OneStar);
    ASSERT_TRUE(hero);
    const auto setProgress = [&](int level, int xp) {
        hero->InitData->Level.SetValue(level);
        hero->InitData->XP.SetValue(xp);
        hero->Level = level;
        hero->XP = xp;
    };
    // The table takes 100, 120, 145, 170, 200, ... from level 1; a one-star hero stops at level 10.
    const struct {
        int Level, XP, Gain, Applied, NewLevel, NewXP;
    } cases[] = {
        {1, 87, 200, 200, 3, 67},   // 13 finish level 1, 120 level 2, and 67 go towards level 4
        {1, 0, 100, 100, 2, 0},     // exactly one level
        {2, 119, 1, 1, 3, 0},       // the last point of a level
        {1, 0, 600, 600, 5, 65},    // four levels in one gain
        {9, 300, 1000, 55, 10, 0},  // the cap takes what it needs and drops the rest
    };
    for (const auto& c : cases) {
        setProgress(c.Level, c.XP);
        EXPECT_EQ(Await(Heroes().AsyncAddXPToCharacter(hero, c.Gain)), c.Applied) << c.Level << "/" << c.XP;
        EXPECT_EQ(hero->Level, c.NewLevel) << c.Level << "/" << c.XP << " + " << c.Gain;
        EXPECT_EQ(hero->XP, c.NewXP) << c.Level << "/" << c.XP << " + " << c.Gain;
        EXPECT_EQ(hero->InitData->Level.Value(), c.NewLevel);
        EXPECT_EQ(hero->InitData->XP.Value(), c.NewXP);
    }

    const auto tokens = [] {
        return CoreManager::DB()->Get<Save::CurrencyData>()->GetCurrency(Items::XPGameObjectType::TypeID);
    };
    // 100 of 120: the 20 missing cost two tokens of 10.
    setProgress(2, 100);
    Give(Items::XPGameObjectType::TypeID, 5 - tokens());
    Await(Heroes().PurchaseCharacterLevelUp(hero));
    EXPECT_EQ(hero->Level, 3);
    EXPECT_EQ(hero->XP, 0);
    EXPECT_EQ(tokens(), 3);
}

TEST_F(Roster, RecruitsAndSummonsRollTheirClassAbilityPerkBoostAndName) {
    auto banner = std::make_shared<Content::ContentGachaData>();
    banner->ID = "TestBanner";
    banner->QualityTable = "RecruitQuality";
    banner->ClassTable = "RecruitClass";
    auto shard = std::make_shared<Content::ContentHeroShardData>();
    shard->ID = "TestShard";
    shard->Quality = Quality::FourStar;
    const auto master = Engine::Assets().Get<CharacterMaster>("Heroes/Master");
    for (int roll = 0; roll < 12; ++roll) {
        const bool summon = roll % 2 == 1;
        const auto record = Await(summon ? Factory().SummonNewCharacter(shard) : Factory().RollNewCharacter(banner));
        ASSERT_TRUE(record);
        const std::string heroClass = record->Class.Value();
        EXPECT_TRUE(Factory().CharacterMaster->GetCharacterClassReference(heroClass)) << heroClass;
        if (summon) EXPECT_EQ(record->Quality.Value(), Quality::FourStar);
        if (record->Quality.Value() < Quality::ThreeStar) EXPECT_NE(heroClass, "Class_Tinkerer");
        EXPECT_EQ(record->Level.Value(), 1);
        EXPECT_TRUE(master->GetCharacterAbilityReference(record->Ability.Value())) << heroClass;
        EXPECT_TRUE(master->GetCharacterPerkReference(record->Perk.Value())) << heroClass;
        EXPECT_TRUE(record->Name.Value().starts_with("NAME_" + Engine::ToUpper(heroClass) + "_"))
            << record->Name.Value();
        const int boosts =
            record->StrengthBoost.Value() + record->DefenseBoost.Value() + record->DexterityBoost.Value();
        EXPECT_LE(boosts, 3);
    }
    ExpectError("Could not load table: Missing");
    ExpectError("Invalid table specified for gacha: TestBanner");
    banner->ClassTable = "Missing";
    EXPECT_EQ(Await(Factory().RollNewCharacter(banner)), nullptr);
}

// A name is a person, and a look is one: a recruit never takes the name of a hero the roster holds, nor, while the
// class has a name whose figure is free, a figure, sworn to a faction or not. Once the roster bears every name of the
// class, a recruit takes a free name of another class whose first name is of its own sex, and the three cards of a
// draw still differ from each other and from the roster.
TEST_F(Roster, ARecruitNeverTakesANameOfTheRosterNorAFigureWhileOneIsFree) {
    for (const char* heroClass : {"Class_Gunslinger", "Class_Mercenary"}) {
        SCOPED_TRACE(heroClass);
        auto shard = std::make_shared<Content::ContentHeroShardData>();
        shard->ID = "TestShard";
        shard->ClassID = heroClass;
        const auto names = CoreManager::Loc()->GetKeysThatStartWith("NAME_" + Engine::ToUpper(heroClass));
        ASSERT_GE(names.size(), 12u);
        const auto classData = Engine::Assets().Get<CharacterClassData>(
            std::string(Factory().CharacterMaster->GetCharacterClassReference(heroClass)->Address()));
        ASSERT_TRUE(classData);
        const size_t figures = 1 + classData->Looks.size();
        const auto ofClass = [&] {
            std::vector<std::shared_ptr<CharacterInstanceData>> heroes;
            for (const auto& hero : Heroes().CharacterList()) {
                if (hero->InitData->Class.Value() == heroClass) heroes.push_back(hero);
            }
            return heroes;
        };
        const auto shownNames = [&] {
            std::set<std::string> shown;
            for (const auto& hero : Heroes().CharacterList())
                shown.insert(Studio::Presentation::Localised(hero->InitData->Name.Value()));
            return shown;
        };
        ASSERT_EQ(ofClass().size(), 1u) << "the new player's roster holds one of the class";
        int drawsPastTheClass = 0;
        const auto draw = [&] {
            const auto before = ofClass();
            const auto taken = shownNames();
            // A draw of three cards, of which the player takes the last.
            std::vector<std::shared_ptr<CharacterInitData>> cards;
            for (int card = 0; card < 3; ++card) cards.push_back(Await(Factory().SummonNewCharacter(shard)));
            const bool allBorne = std::ranges::all_of(
                names, [&](const std::string& name) { return taken.contains(Studio::Presentation::Localised(name)); });
            drawsPastTheClass += allBorne;
            std::set<std::string> drawn;
            for (const auto& card : cards) {
                const std::string shown = Studio::Presentation::Localised(card->Name.Value());
                EXPECT_FALSE(taken.contains(shown)) << shown << " joins a second time";
                EXPECT_TRUE(drawn.insert(shown).second) << "two cards of one draw show " << shown;
                if (allBorne) {
                    EXPECT_EQ(Factory().IsWomansName(card->Name.Value()), Factory().IsWomansName(names.front()))
                        << shown << " (" << card->Name.Value() << ") is not of the sex of the class's figure";
                }
            }
            const auto hero = Await(Heroes().AsyncAddCharacterToCollection(cards.back()));
            ASSERT_TRUE(hero);
            if (before.size() >= figures - 2) return;
            // Two cards before it may have taken the last free figures.
            for (const auto& other : before) {
                EXPECT_NE(hero->VisualAssetReferences.GetRef().Address(),
                          other->VisualAssetReferences.GetRef().Address())
                    << hero->InitData->Name.Value() << " dressed as " << other->InitData->Name.Value();
            }
        };
        while (ofClass().size() < names.size()) draw();
        // Cards that a draw shows beside the one taken may use up the class's names: the roster takes the rest.
        for (const std::string& name : names) {
            if (shownNames().contains(Studio::Presentation::Localised(name))) continue;
            const auto record = Await(Factory().RollNewCharacter(heroClass, Quality::OneStar, name));
            ASSERT_TRUE(Await(Heroes().AsyncAddCharacterToCollection(record)));
        }
        for (int more = 0; more < 8; ++more) draw();
        EXPECT_EQ(drawsPastTheClass, 8);
    }
}

// A hero joins alone, with no draw before it: while a figure of the class is free, it wears one.
TEST_F(Roster, AHeroWhoJoinsAloneWearsAFigureOfTheClassThatNoOneWears) {
    auto shard = std::make_shared<Content::ContentHeroShardData>();
    shard->ID = "TestShard";
    shard->ClassID = "Class_Priestess";
    std::set<std::string> worn;
    for (const auto& hero : Heroes().CharacterList()) {
        if (hero->InitData->Class.Value() == shard->ClassID)
            worn.insert(hero->VisualAssetReferences.GetRef().Address());
    }
    const auto classData = Engine::Assets().Get<CharacterClassData>(
        std::string(Factory().CharacterMaster->GetCharacterClassReference(shard->ClassID)->Address()));
    ASSERT_TRUE(classData);
    while (worn.size() < 1 + classData->Looks.size()) {
        const auto hero = Await(Heroes().AsyncAddCharacterToCollection(Await(Factory().SummonNewCharacter(shard))));
        ASSERT_TRUE(hero);
        const std::string figure(hero->VisualAssetReferences.GetRef().Address());
        ASSERT_TRUE(worn.insert(figure).second) << hero->InitData->Name.Value() << " wears a figure already worn";
    }
}

// A class name agrees with the hero: the gunslinger Vesna is a "Revolverheldin", the mercenary Brannoc a "Söldner"; so
// do the reveal's title and the quality, by the same rule: Vesna is "Eine neue Heldin", an epic Vesna "Épica".
TEST_F(Roster, AClassNameTakesTheFormOfTheHerosGenderInEachLanguage) {
    using Studio::Presentation::Language;
    const auto heroes = Heroes().CharacterList();
    const auto named = [&](const std::string& key) {
        const auto hero = std::find_if(heroes.begin(), heroes.end(),
                                       [&](const auto& each) { return each->InitData->Name.Value() == key; });
        EXPECT_NE(hero, heroes.end()) << key;
        return *hero;
    };
    const auto vesna = named("NAME_CLASS_GUNSLINGER_1"), brannoc = named("NAME_CLASS_MERCENARY_1");
    auto epicVesna = *vesna, epicBrannoc = *brannoc;
    epicVesna.Quality = epicBrannoc.Quality = Quality::FourStar;
    const struct {
        Language Language;
        std::string Vesna, Brannoc, VesnaTitle, BrannocTitle, VesnaEpic, BrannocEpic;
    } cases[] = {
        {Language::English, "Gunslinger", "Mercenary", "A new hero", "A new hero", "Epic", "Epic"},
        {Language::German, "Revolverheldin", "Söldner", "Eine neue Heldin", "Ein neuer Held", "Episch", "Episch"},
        {Language::Spanish, "Pistolera", "Mercenario", "Una nueva heroína", "Un nuevo héroe", "Épica", "Épico"}};
    for (const auto& each : cases) {
        CoreManager::Loc()->SetLanguage(each.Language);
        EXPECT_EQ(ClassNameOf(*vesna), each.Vesna);
        EXPECT_EQ(ClassNameOf(*brannoc), each.Brannoc);
        EXPECT_EQ(Studio::Presentation::Localised(TextKeyFor(*vesna, "NEWHERO_TITLE")), each.VesnaTitle);
        EXPECT_EQ(Studio::Presentation::Localised(TextKeyFor(*brannoc, "NEWHERO_TITLE")), each.BrannocTitle);
        EXPECT_EQ(QualityNameOf(epicVesna), each.VesnaEpic);
        EXPECT_EQ(QualityNameOf(epicBrannoc), each.BrannocEpic);
    }
    CoreManager::Loc()->SetLanguage(Language::English);
}

// The tutorial shows the company as the player keeps it: each hero of its party is a hero of the starting roster, with
// the same name, class, level and ability; anyone else fights as a tutorial class, in a figure that no hero shares.
TEST_F(Roster, TheTutorialsHeroesAreTheStartingTeamAsThePlayerKeepsIt) {
    const auto roster = Heroes().CharacterList();
    int kept = 0;
    for (const std::string address :
         {"Tutorial/Heroes/Mercenary", "Tutorial/Heroes/Gunslinger", "Tutorial/Heroes/Mayoress"}) {
        const auto member = Engine::Assets().Get<ScriptableCharacterInitData>(address);
        ASSERT_TRUE(member) << address;
        const auto twin = std::find_if(roster.begin(), roster.end(),
                                       [&](const auto& hero) { return hero->InitData->Name.Value() == member->Name; });
        Await(Factory().AsyncLoadClassData(member->Class));
        const auto data = Factory().GetClassData(member->Class);
        ASSERT_TRUE(data) << member->Class;
        if (data->IsFTUE) {
            EXPECT_EQ(twin, roster.end()) << address;
            for (const auto& hero : roster) {
                EXPECT_NE(hero->ClassData->VisualAssetReferences.DefaultReference.Address(),
                          data->VisualAssetReferences.DefaultReference.Address());
            }
            continue;
        }
        ASSERT_NE(twin, roster.end()) << address << " has no twin in the starting roster";
        EXPECT_EQ((*twin)->InitData->Class.Value(), member->Class) << address;
        EXPECT_EQ((*twin)->InitData->Level.Value(), member->Level) << address;
        EXPECT_EQ((*twin)->InitData->Ability.Value(), member->Ability) << address;
        ++kept;
    }
    EXPECT_EQ(kept, 2);
}

TEST_F(Roster, ARollFromANamedClassTableWaitsUntilTheClassTablesHaveLoaded) {
    Engine::AsyncManualResetEvent& loaded = CharacterClassRollableManager::Instance()->InitialisedWaitHandle;
    loaded.Reset();
    const auto roll = Factory().RollNewCharacter("Class_Paladin", Quality::TwoStar, "NAME_CLASS_PALADIN_1");
    EXPECT_FALSE(roll.IsCompleted());
    loaded.Set();
    const auto record = Await(roll);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->Class.Value(), "Class_Paladin");
    EXPECT_EQ(record->Quality.Value(), Quality::TwoStar);
}

TEST_F(Roster, ExperienceStopsAtTheQualitysLevelCap) {
    const auto hero = Heroes().GetCharacterInstanceData(0);
    // One star caps at level 10: the entries for levels 1 to 9 of the table are all it can take.
    EXPECT_EQ(Await(Heroes().AsyncAddXPToCharacter(hero, 100000)), 1905);
    EXPECT_EQ(hero->Level, 10);
    EXPECT_EQ(hero->XP, 0);
    EXPECT_EQ(Heroes().CalculateTotalXPAccumulatedByCharacter(*hero), 1905);
    EXPECT_EQ(Await(Heroes().AsyncAddXPToCharacter(hero, 50)), 0);
}

TEST_F(Roster, ALevelIsBoughtWithExperienceItemsWhenThePlayerHasEnough) {
    const auto hero = Heroes().GetCharacterInstanceData(1);
    // Level 1 needs 100, at 10 experience an item: 10 items.
    Give(Items::XPGameObjectType::TypeID, 9);
    Await(Heroes().PurchaseCharacterLevelUp(hero));
    EXPECT_EQ(hero->Level, 1);
    Give(Items::XPGameObjectType::TypeID, 1);
    Await(Heroes().PurchaseCharacterLevelUp(hero));
    EXPECT_EQ(hero->Level, 2);
    EXPECT_EQ(hero->InitData->Level.Value(), 2);
}

TEST_F(Roster, IdsComeFromTheSavedListAndAFreedHighestIdIsGivenAgain) {
    Await(Heroes().AsyncRemoveCharacterFromCollection(1, true));
    EXPECT_EQ(Recruit("Class_Sorcerer", Quality::OneStar)->InitData->ID.Value(), 3);
    Await(Heroes().AsyncRemoveCharacterFromCollection(3, true));
    EXPECT_EQ(Recruit("Class_Sorcerer", Quality::OneStar)->InitData->ID.Value(), 3);
    EXPECT_EQ(Saved().Characters_.OccupiedCount(), 3);
    // Removing an id that nobody has changes nothing.
    Await(Heroes().AsyncRemoveCharacterFromCollection(42, true));
    EXPECT_EQ(Heroes().CharacterCount(), 3);
}

TEST_F(Roster, RatingsOfTheBestAndOfTeams) {
    const auto ratings = [&] {
        std::vector<int> values;
        for (const auto& hero : Heroes().CharacterList()) values.push_back(hero->Rating);
        return values;
    }();
    std::vector<int> best = ratings;
    std::ranges::sort(best, std::greater<>());
    EXPECT_EQ(Heroes().GetTop3RatingSummed(), best[0] + best[1] + best[2]);
    EXPECT_EQ(Heroes().GetTopXCharacters(1).front()->Rating, best[0]);
    EXPECT_TRUE(Heroes().GetTopXCharacters(0).empty());
    EXPECT_EQ(Heroes().GetTeamRating({0, -1, 2}), (ratings[0] + ratings[2]) / 2);
    EXPECT_EQ(Heroes().GetTeamRating({-1, 9}), 0);
    EXPECT_EQ(Heroes().GetTeamRating(), (ratings[0] + ratings[1] + ratings[2]) / 3);
}

TEST_F(Roster, SynergiesCountEachHeroOfTheTeam) {
    // The starting team is of three alignments and no faction.
    EXPECT_TRUE(Heroes().GetSynergiesForTeam({0, 1, 2}).empty());
    const auto bedlam = Heroes().GetSynergiesForTeam({1, 1});
    ASSERT_EQ(bedlam.size(), 1u);
    EXPECT_EQ(bedlam.front()->ID, "Synergy_Bedlam");
    EXPECT_TRUE(Heroes().GetSynergiesForTeam({1, -1}).empty());
    EXPECT_TRUE(Heroes().GetSynergiesForTeam({}).empty());
}

TEST_F(Roster, EveryBuildingHasARecordWithItsTracks) {
    auto& buildings = CoreManager::Require<Buildings::BuildingCollection>();
    Await(buildings.InitialisedWaitHandle.WaitAsync());
    const auto barracks = buildings.GetBuildingData("Barracks");
    ASSERT_TRUE(barracks);
    EXPECT_EQ(barracks->Upgrades.TryGetValue("BarracksCapacity")->UpgradeIndex.Value(), 0);
    EXPECT_EQ(buildings.GetBuildingData("barracks"), nullptr);
    EXPECT_EQ(Heroes().CharacterCapacity(), Heroes().DefaultCharacterCapacity);

    // A bought capacity level reaches the roster as it is bought.
    barracks->Upgrades.TryGetValue("BarracksCapacity")->UpgradeIndex.SetValue(2);
    EXPECT_EQ(Heroes().CharacterCapacity(), 10);
    EXPECT_EQ(Saved().CharacterCapacity.Value(), 10);
}

TEST_F(Roster, AnUpgradePreviewMarksWhatChanges) {
    CharacterPerkData perk;
    perk.Tiers.resize(2);
    perk.Tiers[0].PerkEffectDescriptions = {Studio::Core::StringToArgsData{"PERK_TEXT_DODGE", {"10%"}},
                                            Studio::Core::StringToArgsData{"PERK_TEXT_HEALTH", {"15"}}};
    perk.Tiers[1].PerkEffectDescriptions = {Studio::Core::StringToArgsData{"PERK_TEXT_DODGE", {"15%"}},
                                            Studio::Core::StringToArgsData{"PERK_TEXT_HEALTH", {"10"}}, std::nullopt,
                                            Studio::Core::StringToArgsData{"PERK_TEXT_STRENGTH", {"x"}}};
    EXPECT_THAT(perk.GetPerkDescriptions(0, true),
                ElementsAre("+10% <color=#00FF00>(+5%)</color>% dodge", "+15 <color=#00FF00>(-5)</color> health",
                            "<color=#00FF00>+x strength</color>"));
    ExpectError("Error: Getting perk comparison for the last tier");
    EXPECT_THAT(perk.GetPerkDescriptions(1, true), IsEmpty());
}

TEST_F(Roster, BuildingRecordsKeepTheirLevelsAcrossARelaunch) {
    auto& buildings = CoreManager::Require<Buildings::BuildingCollection>();
    Await(buildings.InitialisedWaitHandle.WaitAsync());
    const size_t count = buildings.BuildingList().size();
    buildings.GetBuildingData("Forge")->Upgrades.TryGetValue("ForgeArmour")->UpgradeIndex.SetValue(1);
    Await(CoreManager::DB()->PushDataChangesAsync());
    Quit();
    ReachHub();
    auto& again = CoreManager::Require<Buildings::BuildingCollection>();
    Await(again.InitialisedWaitHandle.WaitAsync());
    EXPECT_EQ(again.BuildingList().size(), count);
    EXPECT_EQ(again.GetBuildingData("Forge")->Upgrades.TryGetValue("ForgeArmour")->UpgradeIndex.Value(), 1);
    EXPECT_EQ(again.GetBuildingData("Forge")->Upgrades.TryGetValue("ForgeWeapon")->UpgradeIndex.Value(), 0);
}

class DamagedRoster : public Roster {
protected:
    DamagedRoster() {
        SavePatch = R"({"CharacterData": {"_Characters": [
            {"ID": {"Value": 0}, "Class": {"Value": "Class_Mercenary"}, "Level": {"Value": 1}},
            {"ID": {"Value": 4}, "Class": {"Value": "Class_Gone"}, "Level": {"Value": 1}},
            {"ID": {"Value": 6}, "Class": {"Value": "Class_Paladin"}, "Perk": {"Value": "Perk_Gone"}, "Level": {"Value": 1}},
            {"ID": {"Value": 8}, "Class": {"Value": "Class_Paladin"}, "Ability": {"Value": "Ability_Gone"}, "Level": {"Value": 1}},
            {"ID": {"Value": 3}, "Level": {"Value": 1}},
            {"ID": {"Value": 2}, "Class": {"Value": "Class_Priestess"}, "Level": {"Value": 1}}]}})";
    }
};

// A damaged save value is told of as a warning that names the hero and what it lacks, and no error is logged for it:
// any error would fail this test.
TEST_F(DamagedRoster, AHeroWhoseClassPerkOrAbilityVanishedIsLeftOutAndKept) {
    std::vector<int> ids;
    for (const auto& hero : Heroes().CharacterList()) ids.push_back(hero->InitData->ID.Value());
    EXPECT_THAT(ids, ElementsAre(0, 2));
    EXPECT_THAT(Logged(), IsSupersetOf({HasSubstr("saved hero 4 is left out of the roster: its class Class_Gone"),
                                        HasSubstr("saved hero 6 is left out of the roster: its perk Perk_Gone"),
                                        HasSubstr("saved hero 8 is left out of the roster: its ability Ability_Gone"),
                                        HasSubstr("saved hero 3 is left out of the roster: it has no class")}));
    EXPECT_EQ(Saved().Characters_.OccupiedCount(), 6);
    // The next id is past every saved one, seen or not.
    EXPECT_EQ(Recruit("Class_Paladin", Quality::OneStar)->InitData->ID.Value(), 9);
}

/// What a player sees of a hero: the figure on the team card and in battle, and its pictures in the barracks.
struct Look {
    std::string Figure;
    std::shared_ptr<Engine::Sprite> Thumbnail, Portrait;
};

class HeroLooks : public Roster {
protected:
    std::shared_ptr<CharacterInstanceData> Recruit(const std::string& heroClass, const std::string& name,
                                                   const std::string& faction = "") {
        const auto record = Await(Factory().RollNewCharacter(heroClass, Quality::OneStar, name));
        if (!record) return nullptr;
        record->Name.SetValue(name);
        if (!faction.empty()) record->Faction.SetValue(faction);
        return Await(Heroes().AsyncAddCharacterToCollection(record));
    }

    Look LookOf(const CharacterInstanceData& hero) {
        return {hero.VisualAssetReferences.GetRef().Address(), Await(hero.AsyncGetThumb()),
                Await(hero.AsyncGetPortrait())};
    }
};

// Each look of a class is worn by one name, the class's own figure by its first name and by the names past its looks,
// whom a recruit is given only once every look is worn; and the pictures of each look are there to be shown.
TEST_F(HeroLooks, EachNameOfAHeroClassWearsALookOfItsOwn) {
    int classes = 0;
    for (const std::string& address : Engine::Assets().Addresses()) {
        if (Engine::Assets().ClassAt(address) != "CharacterClassData") continue;
        const auto data = Engine::Assets().Get<CharacterClassData>(address);
        if (!data || !data->IsHero || data->IsFTUE) continue;
        ++classes;
        const std::vector<std::string> names =
            CoreManager::Loc()->GetKeysThatStartWith("NAME_" + Engine::ToUpper(data->ID));
        ASSERT_GE(names.size(), 2u) << data->ID;
        std::set<std::string> figures, pictures;
        size_t looked = 0;
        for (const std::string& name : names) {
            const auto look = std::ranges::find(data->Looks, name, &HeroLook::Name);
            if (look == data->Looks.end()) continue;
            ++looked;
            figures.insert(look->Visual.GetRef().Address());
            pictures.insert(look->Pictures);
            for (const char* kind : {"thumbnail_", "portrait_"})
                EXPECT_TRUE(Engine::Assets().Contains(kind + look->Pictures)) << kind << look->Pictures;
        }
        EXPECT_GE(looked, 5u) << data->ID;
        EXPECT_TRUE(std::ranges::find(data->Looks, names.front(), &HeroLook::Name) == data->Looks.end())
            << data->ID << ": the first name does not wear the class's own figure";
        figures.insert(data->VisualAssetReferences.GetRef().Address());
        EXPECT_EQ(figures.size(), looked + 1) << data->ID << ": two names share a figure";
        EXPECT_EQ(pictures.size(), looked) << data->ID << ": two names share their pictures";
        // A look names a recruit of the class, or a hero of it that the daily calendar gives, whom no recruit is.
        for (const HeroLook& look : data->Looks)
            EXPECT_TRUE(std::ranges::find(names, look.Name) != names.end() || look.Name.starts_with("NAME_CALENDAR_"))
                << look.Name << " names nobody of " << data->ID;
    }
    EXPECT_GE(classes, 9);
}

// Two plain mercenaries of one roster differ at a glance, the class's first name in the class's own figure; a hero
// keeps its look when the roster is built again at the next launch, and one sworn to a faction wears its name's look in
// the faction's colours, with pictures of its own, while the class's first name sworn wears the faction's figure.
TEST_F(HeroLooks, TwoPlainHeroesOfOneClassDifferAndEachKeepsItsLook) {
    const auto brannoc = Recruit("Class_Mercenary", "NAME_CLASS_MERCENARY_1");
    const auto ulla = Recruit("Class_Mercenary", "NAME_CLASS_MERCENARY_2");
    const auto sworn = Recruit("Class_Mercenary", "NAME_CLASS_MERCENARY_3", "Faction_Ashen");
    ASSERT_TRUE(brannoc && ulla && sworn);

    const Look first = LookOf(*brannoc), second = LookOf(*ulla);
    EXPECT_EQ(first.Figure, "Visuals/Mercenary");
    EXPECT_EQ(second.Figure, "Visuals/Mercenary2");
    for (const Look* look : {&first, &second}) ASSERT_TRUE(look->Thumbnail && look->Portrait);
    EXPECT_NE(first.Thumbnail, second.Thumbnail);
    EXPECT_NE(first.Portrait, second.Portrait);
    const Look swornLook = LookOf(*sworn);
    EXPECT_EQ(swornLook.Figure, "Visuals/AshenMercenary3");
    ASSERT_TRUE(swornLook.Thumbnail && swornLook.Portrait);
    EXPECT_EQ(swornLook.Thumbnail->Address(), "thumbnail_look_ashenmercenary3");
    EXPECT_EQ(swornLook.Portrait->Address(), "portrait_look_ashenmercenary3");
    const auto swornFirst = Recruit("Class_Mercenary", "NAME_CLASS_MERCENARY_1", "Faction_Ashen");
    ASSERT_TRUE(swornFirst);
    EXPECT_EQ(LookOf(*swornFirst).Figure, "Visuals/AshenMercenary");
    EXPECT_TRUE(swornFirst->LookPictures.empty());

    const int ullaID = ulla->InitData->ID.Value();
    Await(CoreManager::DB()->PushDataChangesAsync());
    Quit();
    ReachHub();
    const auto ullaAgain = Heroes().GetCharacterInstanceData(ullaID);
    ASSERT_TRUE(ullaAgain);
    EXPECT_EQ(LookOf(*ullaAgain).Figure, second.Figure);
    EXPECT_EQ(ullaAgain->LookPictures, ulla->LookPictures);
}

}  // namespace
}  // namespace Korvex::Characters
