#include "buildings/building_collection.h"
#include "buildings/building_config.h"
#include "buildings/building_data.h"
#include "buildings/upgrade_tiers.h"
#include "core/core_manager.h"
#include "core/items/game_object_type.h"
#include "core/services/i_localisation_manager.h"
#include "data/save/i_database_manager.h"
#include "data/save/records/currency_data.h"
#include "data/save/records/map_data.h"
#include "heroes/character_collection.h"
#include "heroes/character_data.h"
#include "heroes/character_factory.h"
#include "heroes/character_instance_data.h"
#include "heroes/data/character_static_data.h"
#include "support/hub_fixture.h"

namespace Korvex::Characters {
namespace {

using Studio::Core::CoreManager;
using Studio::Presentation::Language;
namespace Save = Studio::Data::Database;
namespace Items = Studio::Core;
using enum CharacterSubObjectTypes;

/// The new player's roster and town, with an empty purse to start from.
class HeroReadiness : public Testing::HubFixture {
protected:
    void SetUp() override {
        HubFixture::SetUp();
        Await(Heroes().InitialisedWaitHandle.WaitAsync());
        Await(CoreManager::Require<Buildings::BuildingCollection>().InitialisedWaitHandle.WaitAsync());
        auto& purse = *CoreManager::DB()->Get<Save::CurrencyData>();
        for (const int kind : {Items::SoftCurrencyGameObjectType::TypeID, Items::IronGameObjectType::TypeID,
                               Items::XPGameObjectType::TypeID, Items::SoulStoneGameObjectType::TypeID,
                               Items::HeroAshesGameObjectType::TypeID})
            purse.RemoveCurrency(kind, purse.GetCurrency(kind));
    }
    static CharacterCollection& Heroes() { return CoreManager::Require<CharacterCollection>(); }
    static CharacterFactory& Factory() { return CoreManager::Require<CharacterFactory>(); }
    static Save::CurrencyData& Purse() { return *CoreManager::DB()->Get<Save::CurrencyData>(); }
    static void Give(int itemType, int quantity) {
        auto& purse = Purse();
        if (quantity < 0) return purse.RemoveCurrency(itemType, -quantity);
        purse.AddCurrency(itemType, quantity);
    }
    static void SetTrack(const std::string& building, const std::string& track, int level) {
        CoreManager::Require<Buildings::BuildingCollection>()
            .GetBuildingData(building)
            ->Upgrades.TryGetValue(track)
            ->UpgradeIndex.SetValue(level);
    }
    /// Brings the campaign to the act in which the building opens, or one act short of it, and reveals it or not.
    static void SetBuilding(const std::string& building, bool unlocked, bool revealed) {
        auto& buildings = CoreManager::Require<Buildings::BuildingCollection>();
        const int opensAt = buildings.BuildingMaster->GetBuildingInfo(building)->LevelUnlocked;
        CoreManager::DB()->Get<Map::MapData>()->LoopIndex.SetValue(unlocked ? opensAt : opensAt - 1);
        buildings.GetBuildingData(building)->Revealed.SetValue(revealed);
    }
    static void OpenBuilding(const std::string& building) { SetBuilding(building, true, true); }
    std::shared_ptr<CharacterInstanceData> Recruit(const std::string& heroClass) {
        const auto record = Await(Factory().RollNewCharacter(heroClass, Quality::OneStar, "NAME_CLASS_PALADIN_1"));
        return Await(Heroes().AsyncAddCharacterToCollection(record));
    }
};

TEST_F(HeroReadiness, NothingHeldNothingReady) {
    for (const auto& hero : Heroes().CharacterList()) {
        EXPECT_FALSE(Factory().NotifyHeroEnhance(*hero)) << hero->Name;
        EXPECT_FALSE(Factory().CanUpgradeIncludingAllFactors(Portrait, *hero));
    }
}

// A hero's item is marked only when its building would sell the upgrade now: in the act that opens the building,
// once it is revealed, and with the price held.
TEST_F(HeroReadiness, AnItemIsMarkedOnlyWhileItsBuildingIsOpen) {
    struct Case {
        const char* building;
        CharacterSubObjectTypes item;
        bool unlocked, revealed, held, marked;
    };
    const Case cases[] = {
        {"Forge", Weapon, false, false, true, false}, {"Forge", Armour, false, true, true, false},
        {"Forge", Weapon, true, false, true, false},  {"Forge", Armour, true, true, false, false},
        {"Forge", Weapon, true, true, true, true},    {"Forge", Armour, true, true, true, true},
        {"Guild", Perk, false, true, true, false},    {"Guild", Ability, true, false, true, false},
        {"Guild", Perk, true, true, false, false},    {"Guild", Ability, true, true, true, true},
    };
    const auto hero = Heroes().GetCharacterInstanceData(0);
    const auto twin = Recruit(hero->ClassData->ID);
    auto& buildings = CoreManager::Require<Buildings::BuildingCollection>();
    for (const Case& c : cases) {
        // The other building stays hidden, so that the hero's badge answers for this one alone.
        for (const char* building : {"Forge", "Guild"}) buildings.GetBuildingData(building)->Revealed.SetValue(false);
        SetBuilding(c.building, c.unlocked, c.revealed);
        // The first tiers: 200 coin and 10 iron at the forge, 300 coin and a hero of the class at the guild.
        Give(Items::SoftCurrencyGameObjectType::TypeID,
             -Purse().GetCurrency(Items::SoftCurrencyGameObjectType::TypeID));
        Give(Items::IronGameObjectType::TypeID, -Purse().GetCurrency(Items::IronGameObjectType::TypeID));
        if (c.held) {
            Give(Items::SoftCurrencyGameObjectType::TypeID, 300);
            Give(Items::IronGameObjectType::TypeID, 10);
        }
        SCOPED_TRACE(testing::Message() << c.building << " unlocked " << c.unlocked << " revealed " << c.revealed
                                        << " held " << c.held);
        EXPECT_EQ(Factory().CanUpgradeIncludingAllFactors(c.item, *hero), c.marked);
        EXPECT_EQ(Factory().NotifyHeroEnhance(*hero), c.marked);
    }
}

TEST_F(HeroReadiness, TheForgeWantsEveryCostAndItsTrackLevel) {
    const auto hero = Heroes().GetCharacterInstanceData(0);
    OpenBuilding("Forge");
    // The first weapon tier costs 200 coin and 10 iron at any forge level.
    Give(Items::SoftCurrencyGameObjectType::TypeID, 200);
    Give(Items::IronGameObjectType::TypeID, 9);
    EXPECT_FALSE(Factory().CanUpgradeIncludingAllFactors(Weapon, *hero));
    Give(Items::IronGameObjectType::TypeID, 1);
    EXPECT_TRUE(Factory().CanUpgradeIncludingAllFactors(Weapon, *hero));
    EXPECT_TRUE(Factory().NotifyHeroEnhance(*hero));
    // Two costs of one kind are weighed together, as the forge's purchase weighs them.
    auto& costs = Factory().ForgeConfig->WeaponUpgrades.at(0).Costs;
    costs.emplace_back(Items::IronGameObjectType::TypeID, 5, Save::RewardSourceType::Forge);
    EXPECT_FALSE(Factory().CanUpgradeIncludingAllFactors(Weapon, *hero));
    costs.pop_back();
    // The second needs the forge's weapon track at level 1, and the tiers end after it.
    Give(Items::SoftCurrencyGameObjectType::TypeID, 600);
    Give(Items::IronGameObjectType::TypeID, 40);
    hero->WeaponLevel = 1;
    EXPECT_FALSE(Factory().CanUpgradeIncludingAllFactors(Weapon, *hero));
    SetTrack("Forge", "ForgeWeapon", 1);
    // It also asks 5 essence of the hero's own alignment; another alignment's does not pay.
    const int own = Factory().GetEssenceID(*hero);
    ASSERT_NE(own, 0);
    const auto team = Heroes().CharacterList();
    const auto other = std::ranges::find_if(team, [&](const auto& h) { return Factory().GetEssenceID(*h) != own; });
    ASSERT_NE(other, team.end());
    Purse().AddCurrency(Items::EssenceGameObjectType::TypeID, 5, Factory().GetEssenceID(**other));
    EXPECT_FALSE(Factory().CanUpgradeIncludingAllFactors(Weapon, *hero));
    Purse().AddCurrency(Items::EssenceGameObjectType::TypeID, 5, own);
    EXPECT_TRUE(Factory().CanUpgradeIncludingAllFactors(Weapon, *hero));
    hero->WeaponLevel = 2;
    EXPECT_FALSE(Factory().CanUpgradeIncludingAllFactors(Weapon, *hero));
}

TEST_F(HeroReadiness, TheGuildWantsAnUnlockedHeroOfTheSameClass) {
    const auto hero = Heroes().GetCharacterInstanceData(0);
    ASSERT_TRUE(hero->PerkData);
    OpenBuilding("Guild");
    Give(Items::SoftCurrencyGameObjectType::TypeID, 300);
    EXPECT_FALSE(Factory().CanUpgradeIncludingAllFactors(Perk, *hero));
    const auto twin = Recruit(hero->ClassData->ID);
    twin->InitData->IsLocked.SetValue(true);
    EXPECT_FALSE(Factory().CanUpgradeIncludingAllFactors(Perk, *hero));
    twin->InitData->IsLocked.SetValue(false);
    EXPECT_TRUE(Factory().CanUpgradeIncludingAllFactors(Perk, *hero));
    // The coin counts too.
    Give(Items::SoftCurrencyGameObjectType::TypeID, -1);
    EXPECT_FALSE(Factory().CanUpgradeIncludingAllFactors(Perk, *hero));
}

TEST_F(HeroReadiness, ALevelAndAnAscensionWaitForTheirPrice) {
    const auto hero = Heroes().GetCharacterInstanceData(1);
    // Level 1 needs 100 experience, at 10 an item.
    Give(Items::XPGameObjectType::TypeID, 9);
    EXPECT_FALSE(Factory().NotifyLevelCharacter(*hero));
    Give(Items::XPGameObjectType::TypeID, 1);
    EXPECT_TRUE(Factory().NotifyLevelCharacter(*hero));
    // Not past the quality's cap of 10.
    hero->Level = 10;
    EXPECT_FALSE(Factory().NotifyLevelCharacter(*hero));

    // Two stars cost a soul stone and 50 ashes.
    Give(Items::SoulStoneGameObjectType::TypeID, 1);
    Give(Items::HeroAshesGameObjectType::TypeID, 49);
    EXPECT_FALSE(Factory().CanAscendCharacter(*hero));
    Give(Items::HeroAshesGameObjectType::TypeID, 1);
    EXPECT_TRUE(Factory().CanAscendCharacter(*hero));
    hero->Quality = hero->ClassData->MaximumQuality;
    EXPECT_FALSE(Factory().CanAscendCharacter(*hero));
}

// The barracks leaves a hero of level 1 unmarked for its level, though the hero's page offers the level: new recruits
// do not all call for attention at once. A higher level is marked there as anywhere.
TEST_F(HeroReadiness, InTheBarracksOnlyAHeroPastLevelOneIsMarkedForALevel) {
    const auto hero = Heroes().GetCharacterInstanceData(1);
    hero->Level = 1;
    Give(Items::XPGameObjectType::TypeID, 12);
    ASSERT_TRUE(Factory().NotifyLevelCharacter(*hero)) << "outside the barracks";
    Play("go to state Barracks\nwait 1");
    EXPECT_FALSE(Factory().NotifyLevelCharacter(*hero));
    EXPECT_FALSE(Factory().NotifyHeroEnhance(*hero));
    EXPECT_TRUE(Factory().CanBuyLevel(*hero)) << "the level itself can be bought, on the hero's page";
    Give(Items::XPGameObjectType::TypeID, -3);
    EXPECT_FALSE(Factory().CanBuyLevel(*hero)) << "9 items for 100 experience";
    Give(Items::XPGameObjectType::TypeID, 3);
    hero->Level = 2;
    hero->InitData->XP.SetValue(0);
    EXPECT_TRUE(Factory().NotifyLevelCharacter(*hero)) << "120 experience at level 2, 12 items";
    EXPECT_TRUE(Factory().NotifyHeroEnhance(*hero));
}

// The barracks' cards and the team's places mark a hero to make stronger by two rules, the barracks leaving a first
// level out: so they wear two marks of two names, which say what they mean in the same words, in every language, and
// the barracks goes on with what its mark leaves out. One mark that meant two things read as a contradiction.
TEST_F(HeroReadiness, TheBarracksAndTheTeamNameTheirOwnMarksAndMeanOneThingByThem) {
    Studio::Presentation::ILocalisationManager& texts = *CoreManager::Loc();
    for (const Language language : {Language::English, Language::German, Language::Spanish}) {
        SCOPED_TRACE(Engine::EnumName(language));
        texts.SetLanguage(language);
        const std::string team = texts.LocaliseWithoutColourOrSize("EMBARK_PLUS_LEGEND").value_or("");
        const std::string barracks = texts.LocaliseWithoutColourOrSize("BARRACKS_PLUS_LEGEND").value_or("");
        const auto split = [](const std::string& line) {
            const size_t name = line.find(": "), end = line.find(". ");
            if (name == std::string::npos || end == std::string::npos || end < name)
                return std::pair<std::string, std::string>{};
            return std::pair{line.substr(0, name), line.substr(name + 2, end + 1 - name - 2)};
        };
        const auto [teamMark, teamMeaning] = split(team);
        const auto [barracksMark, barracksMeaning] = split(barracks);
        ASSERT_FALSE(teamMark.empty()) << team;
        ASSERT_FALSE(barracksMark.empty()) << barracks;
        EXPECT_NE(teamMark, barracksMark) << "one mark for two rules";
        EXPECT_EQ(teamMeaning, barracksMeaning);
        EXPECT_GT(barracks.size(), barracksMark.size() + barracksMeaning.size() + 4)
            << "the barracks says what its mark leaves out";
        // It names the strip of a level-1 card by the word written on it, not by its green, which the cards of the
        // uncommon quality wear too.
        EXPECT_NE(barracks.find(texts.LocaliseWithoutColourOrSize("INSPECT_LEVELUP").value_or("?")), std::string::npos)
            << barracks;
        for (const char* colour : {"green", "Grün", "grün", "verde"})
            EXPECT_EQ(barracks.find(colour), std::string::npos) << barracks;
    }
    texts.SetLanguage(Language::English);
}

}  // namespace
}  // namespace Korvex::Characters
