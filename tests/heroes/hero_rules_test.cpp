/*
 * Checks hero stat formulas, the building of heroes from authored records, and the saved records
 * of heroes and buildings. Tests on the HeroRules fixture run a CharacterFactory against authored
 * assets: a YAML record becomes an asset, the factory turns it into instance data, and the test
 * compares that with figures worked out by hand or from the same hero's other fields. The
 * HeroRecords and Buildings tests need no fixture and work on plain objects. Fixture tests share
 * the asset store and the factory, so a record must be defined before it is fetched and generated.
 */
#include "buildings/building_config.h"
#include "buildings/building_data.h"
#include "combat/simulation/entities/combatant.h"
#include "combat/simulation/stats/korvex_ce_health.h"
#include "combat/simulation/stats/stat_components.h"
#include "core/core_manager.h"
#include "engine/assets/asset_store.h"
#include "heroes/character_data.h"
#include "heroes/character_factory.h"
#include "heroes/character_instance_data.h"
#include "heroes/data/character_master.h"
#include "heroes/data/character_quality_data.h"
#include "heroes/data/character_static_data.h"
#include "heroes/scriptable_character_init_data.h"
#include "support/game_fixture.h"

namespace Korvex::Characters {
namespace {

using Studio::Core::CoreManager;
using testing::ElementsAre;
using testing::IsEmpty;

class HeroRules : public Testing::GameFixture {
protected:
    void SetUp() override {
        // The base fixture comes up first, then the combat entities are added as a source, and
        // only then is the factory built, since its YAML refers to assets by address.
        GameFixture::SetUp();
        UseSource("combat/entities.yaml");
        Build(R"(CharacterFactory: {CharacterMaster: Heroes/Master, CombatGlobal: Combat/Globals,
                  Config: Heroes/FactoryConfig, QualityData: Heroes/Qualities})");
    }

    CharacterFactory& Factory() { return CoreManager::Require<CharacterFactory>(); }

    // Defines the record under one fixed address and waits for the factory with a level argument
    // of 0. A test that needs two records at once, or another level argument, defines its own
    // addresses instead. The result is null when the class cannot be resolved.
    std::shared_ptr<CharacterInstanceData> Generate(const std::string& recordYaml) {
        Define("Test/Record: !ScriptableCharacterInitData " + recordYaml);
        return Await(
            Factory().AsyncGenerateInstanceData(Engine::Assets().Get<ScriptableCharacterInitData>("Test/Record"), 0));
    }
};

TEST_F(HeroRules, BaseStatsFollowTheQualitysCurveTheClassesShareAndTheBoost) {
    CharacterFactoryConfig config;
    config.BoostedStatMultiplier = {1, 1.5f};
    config.BoostedStatAddition = {0, 2};
    CharacterQualityData table;
    // The closing list is the quality's curve, one average per level with level 1 first: 10 at
    // level 1 and 20 at level 2.
    table.Tiers.push_back({nullptr, Quality::OneStar, 10, 10, 1.1f, {10, 20}});
    struct Case {
        int Level;
        float Distribution;
        int Boost;
        int Stat;
    };
    // The average is multiplied by the share, then by the boost's multiplier, and the boost's
    // addition comes last: 10 * 1 * 1.5 + 2 = 17. A share of 0.05 gives 0.5, which still yields 1,
    // the least a stat can be. Level 2 with 1.3 gives 20 * 1.3 = 26.
    for (const Case& c : {Case{1, 0.5f, 0, 5}, Case{1, 0.05f, 0, 1}, Case{2, 1.3f, 0, 26}, Case{1, 1, 1, 17}}) {
        EXPECT_EQ(CharacterFactory::CalculateInitialBaseStat(config, table, Quality::OneStar, c.Level, c.Distribution,
                                                             c.Boost),
                  c.Stat)
            << c.Level << " " << c.Distribution << " " << c.Boost;
    }
    // The curve holds two levels, so level 3 has no average: the call logs this error and falls
    // back to 1. The expectation has to stand before the call.
    ExpectError("Error: No stats for level 3");
    EXPECT_EQ(CharacterFactory::CalculateInitialBaseStat(config, table, Quality::OneStar, 3, 1, 0), 1);
}

TEST_F(HeroRules, HealthDelayAndRatingFollowTheGlobals) {
    // 10 + 2 per level + 1 per defence; delay from 50 down to 1 at 100 dexterity.
    EXPECT_EQ(Factory().CalculateHealth(5, 3), 21);
    // The delay falls in a straight line, so 50 dexterity gives 50 - 49 / 2 = 25.5. Beyond 100 it
    // stays at 1, as the case of 140 shows.
    EXPECT_FLOAT_EQ(Factory().CalculateDelay(0), 50);
    EXPECT_FLOAT_EQ(Factory().CalculateDelay(50), 25.5f);
    EXPECT_FLOAT_EQ(Factory().CalculateDelay(100), 1);
    EXPECT_FLOAT_EQ(Factory().CalculateDelay(140), 1);
    CharacterFactoryConfig config;
    config.BaseRating = 10;
    config.StatToRatingMultiplier = 1.5f;
    CharacterPerkData perk;
    perk.Tiers.resize(2);
    perk.Tiers[1].Rating = 7;
    // The stats add up to 11, so 10 + 11 * 1.5 = 26.5, and the fraction is dropped. A null perk
    // adds nothing.
    EXPECT_EQ(CharacterFactory::CalculateRating(3, 4, 4, config, nullptr, 0, nullptr, 0), 26);
    // The perk level is an index into the tiers from zero, so level 1 reads the second tier and
    // adds its 7: 33.5 becomes 33.
    EXPECT_EQ(CharacterFactory::CalculateRating(3, 4, 4, config, &perk, 1, nullptr, 0), 33);
}

// What the mentor says of the first level bought: each level raises the maximum health, and "a point or so" of each of
// strength, defence and dexterity: each grows at least once in two levels and by no more than two points in one, for
// every class of hero, plain or sworn to a faction, at every quality up to its cap and with any boost. A class whose
// share of a stat is below one half, or a boost that makes it above two, would break the words.
TEST_F(HeroRules, EachLevelRaisesMaxHealthAndEveryStatWithinTwoLevels) {
    const CharacterFactory& factory = Factory();
    ASSERT_TRUE(factory.Config && factory.QualityData);
    // Each entry pairs a name for failure messages with the shares in the order strength, defence,
    // dexterity. The index 1 used for health below depends on that order.
    std::vector<std::pair<std::string, std::array<float, 3>>> shares;
    for (const std::string& address : Engine::Assets().Addresses()) {
        if (!address.starts_with("Heroes/Classes/") || Engine::Assets().ClassAt(address) != "CharacterClassData")
            continue;
        const auto data = Engine::Assets().Get<CharacterClassData>(address);
        if (!data || !data->IsHero) continue;
        shares.push_back(
            {data->ID, {data->StrengthDistribution, data->DefenseDistribution, data->DexterityDistribution}});
    }
    // A second pass, because a faction's override starts from the plain class's shares, which must
    // all have been collected by then.
    for (const std::string& address : Engine::Assets().Addresses()) {
        if (Engine::Assets().ClassAt(address) != "FactionData") continue;
        const auto faction = Engine::Assets().Get<FactionData>(address);
        // The conditional yields a temporary vector that lives as long as the loop, so a faction
        // that fails to load is simply skipped and the references stay valid.
        for (const ClassFactionSet& each : faction ? faction->ClassOverrides : std::vector<ClassFactionSet>{}) {
            const auto base =
                std::ranges::find_if(shares, [&](const auto& entry) { return entry.first == each.Class; });
            if (!each.OverrideData || base == shares.end()) continue;
            // Copied rather than referenced: the push_back below may move the vector's storage and
            // leave the iterator dangling. The iterator is looked up afresh for each override.
            std::array<float, 3> share = base->second;
            const float overrides[] = {each.OverrideData->StrengthDistributionOverride,
                                       each.OverrideData->DefenseDistributionOverride,
                                       each.OverrideData->DexterityDistributionOverride};
            // An override of zero or less means the faction leaves that share as the class has it.
            for (size_t stat = 0; stat < 3; ++stat)
                if (overrides[stat] > 0) share[stat] = overrides[stat];
            shares.push_back({each.Class + " of " + address, share});
        }
    }
    // Without a lower bound the loops below would pass even if no class had been found.
    ASSERT_GE(shares.size(), 9u);
    const auto& caps = factory.QualityData->MaxLevelByQuality;
    ASSERT_FALSE(caps.empty());
    for (const auto& [who, share] : shares) {
        for (size_t quality = 0; quality < caps.size(); ++quality) {
            SCOPED_TRACE(fmt::format("{} at quality {}", who, quality));
            const auto stat = [&](size_t which, int level) {
                return CharacterFactory::CalculateInitialBaseStat(
                    *factory.Config, *factory.QualityData, static_cast<Quality>(quality), level, share[which], 0);
            };
            // Stops one short of the cap, because the body reads level + 1 and a level outside the
            // curve would log an error and return 1.
            for (int level = 1; level < caps[quality]; ++level) {
                // Health is worked out from defence at the same level. It must rise at every
                // single level, even one where defence itself stands still.
                EXPECT_GT(factory.CalculateHealth(stat(1, level + 1), level + 1),
                          factory.CalculateHealth(stat(1, level), level))
                    << "max health, level " << level;
                for (size_t which = 0; which < 3; ++which) {
                    for (int boost = 0; boost < static_cast<int>(factory.Config->BoostedStatMultiplier.size());
                         ++boost) {
                        const auto boosted = [&](int at) {
                            return CharacterFactory::CalculateInitialBaseStat(*factory.Config, *factory.QualityData,
                                                                              static_cast<Quality>(quality), at,
                                                                              share[which], boost);
                        };
                        // The upper limit is checked for each boost, since a multiplier widens the
                        // steps. The lower limit further down uses the unboosted stat.
                        EXPECT_LE(boosted(level + 1) - boosted(level), 2)
                            << "stat " << which << " with boost " << boost << ", level " << level;
                    }
                }
                // The last level before the cap has no level two above it. With a cap of 5, level
                // 3 is the last one compared over two levels, while level 4 still gets the
                // one-level checks.
                if (level + 2 > caps[quality]) continue;
                for (size_t which = 0; which < 3; ++which)
                    EXPECT_GT(stat(which, level + 2), stat(which, level)) << "stat " << which << ", level " << level;
            }
        }
    }
}

TEST_F(HeroRules, AnAuthoredHeroGetsItsClassStatsOverridesAndLevelOffset) {
    const auto hero = Generate("{Class: Class_Barbarian, Level: 4, MovementOverride: 5, InitialHealthPercentage: 50}");
    ASSERT_TRUE(hero);
    EXPECT_EQ(hero->Level, 4);
    EXPECT_EQ(hero->Movement, 5);
    EXPECT_EQ(hero->FactionData, nullptr);
    EXPECT_EQ(hero->PerkData, nullptr);
    // Level 4 of one star averages 13: strength and defence 1.2 of it.
    EXPECT_EQ(hero->BaseStrength, 15);
    // Health here is the full maximum: the record's 50 percent does not lower it.
    EXPECT_EQ(hero->Health, 10 + 2 * 4 + hero->Defence);
    EXPECT_EQ(hero->Rating, 10 + hero->Strength + hero->Defence + hero->Dexterity);

    Define("Test/Offset: !ScriptableCharacterInitData {Class: Class_Barbarian, Level: 4, RoomStartingLevelOffset: 2}");
    const auto offset = Engine::Assets().Get<ScriptableCharacterInitData>("Test/Offset");
    // With an offset in the record, the level is the argument plus the offset, 5 + 2 = 7, and the
    // authored level 4 plays no part. An argument of 0 gives 2.
    EXPECT_EQ(Await(Factory().AsyncGenerateInstanceData(offset, 5))->Level, 7);
    EXPECT_EQ(Await(Factory().AsyncGenerateInstanceData(offset, 0))->Level, 2);
}

TEST_F(HeroRules, RecomputingAddsNoConstantEffectTwice) {
    const auto hero = Generate(R"({Class: Class_Gunslinger, Perk: Perk_Fleetfoot, PerkLevel: 1,
        ConstantEffects: [{ModifierDataAsset: Heroes/Stats/Critical, Value: 4, ApplicationPhase: PostStatsCalculate},
                          {ModifierDataAsset: Heroes/Stats/Health, Value: 5, ApplicationPhase: PostStatsCalculate}]})");
    // The perk's second tier gives 8 dodge; the record's own effects come after the stats.
    EXPECT_EQ(hero->Dodge, 8);
    EXPECT_EQ(hero->CriticalChance, 4);
    EXPECT_EQ(hero->Health, hero->BaseHealth + 5);
    const int rating = hero->Rating;
    // Each pass has to start again from the base stats. If effects piled up on the previous
    // result, dodge would read 16 after the first repeat and 24 after the second.
    for (int again = 0; again < 2; ++again) Await(Factory().AsyncCalculateStats(hero, hero->ScriptableData));
    EXPECT_EQ(hero->Dodge, 8);
    EXPECT_EQ(hero->CriticalChance, 4);
    EXPECT_EQ(hero->Rating, rating);
}

TEST_F(HeroRules, ACombatantGetsItsHeroesStatsAndItsAlignmentsWeaknessesOnce) {
    const auto hero = Generate("{Class: Class_Paladin, InitialHealthPercentage: 50}");
    auto& combatant = *Build("Use: Combat/Hero").GetComponent<Combat::Combatant>();
    // The hero must be attached before the factory is asked to reinitialise, as its stats are read
    // from here.
    combatant.CharacterInstanceData = hero;
    // Reset runs it again, and a summon's new stats a third time.
    for (int time = 0; time < 3; ++time) Factory().ReinitialiseCombatant(combatant);

    const auto& weakness = *combatant.GetCEComponent<Combat::KorvexCEWeakness>();
    // Three runs must leave the weakness of a single one; adding on each run would give 0.75 here.
    EXPECT_FLOAT_EQ(weakness.GetWeakness(Combat::DamageType::Might), 0.25f);
    EXPECT_FLOAT_EQ(weakness.GetWeakness(Combat::DamageType::Chaos), -0.15f);
    const auto& health = *combatant.GetCEComponent<Combat::KorvexCEHealth>();
    EXPECT_EQ(health.MaxValue, hero->Health);
    // The starting percentage touches the current health alone: the maximum stays whole while the
    // value is half of it, rounded.
    EXPECT_EQ(health.Value(), Engine::RoundToInt(hero->Health * 0.5));
    EXPECT_EQ(combatant.GetCEComponent<Combat::KorvexCEStrength>()->Value(), hero->Strength);
    EXPECT_FLOAT_EQ(combatant.GetCEComponent<Combat::KorvexCEDelay>()->Value(), hero->Delay);
}

TEST_F(HeroRules, HeroesBuiltTogetherShareOneLoadOfTheirClass) {
    Define("Test/A: !ScriptableCharacterInitData {Class: Class_Sorcerer, Perk: Perk_Deadeye}");
    Define("Test/B: !ScriptableCharacterInitData {Class: Class_Sorcerer, Level: 3}");
    // Both requests are started before either is awaited, so the second can ask for the class
    // while the first is still under way. The comparisons below are of pointers: equal means one
    // shared object, not two with like contents.
    auto first = Factory().AsyncGenerateInstanceData(Engine::Assets().Get<ScriptableCharacterInitData>("Test/A"), 0);
    auto second = Factory().AsyncGenerateInstanceData(Engine::Assets().Get<ScriptableCharacterInitData>("Test/B"), 0);
    const auto a = Await(std::move(first));
    const auto b = Await(std::move(second));
    EXPECT_EQ(a->ClassData, b->ClassData);
    EXPECT_EQ(a->ClassData, Factory().GetClassData("Class_Sorcerer"));
    EXPECT_EQ(b->PerkData, nullptr);
    EXPECT_EQ(b->Level, 3);
}

TEST_F(HeroRules, AnUnknownClassGivesNoHeroAndIsReportedOnce) {
    // One bad class id leads to two messages, one for the failed lookup and one for the record
    // that cannot be used. Both are announced before the call that logs them.
    ExpectError("no valid addressable found for class: Class_Nobody");
    ExpectError("Invalid data in ScriptableCharacterInstanceData");
    EXPECT_EQ(Generate("{Class: Class_Nobody}"), nullptr);
}

TEST_F(HeroRules, TheCatalogueFiltersByTheHashOfEachId) {
    const auto master = Engine::Assets().Get<CharacterMaster>("Heroes/Master");
    for (const CharacterClassMetaData& entry : master->Classes) {
        const auto heroClass = Engine::Assets().Get<CharacterClassData>(entry.AssetReference.Address());
        // The catalogue entry carries its own copy of the filter value, so it must agree with what
        // the class computes, or filtering would miss that class.
        EXPECT_EQ(entry.FilterValue, heroClass->FilterValue()) << entry.ID;
        EXPECT_EQ(entry.ID, heroClass->ID);
    }
    EXPECT_EQ(master->GetClassFilterOptions().size(), 9u);
    EXPECT_EQ(master->GetAlignmentFilterOptions().back().FilterValue, -1);
    EXPECT_EQ(master->GetRoleFilterOptions().size(), 4u);
    EXPECT_EQ(master->GetCharacterClassReference("class_mercenary"), nullptr);
}

TEST(HeroRecords, TheTeamIsStoredAsBarSeparatedIds) {
    CharacterData roster;
    EXPECT_THAT(roster.GetTeam(), IsEmpty());
    roster.SetTeam({3, -1, 7});
    // Every id is preceded by a bar, the first included, and -1 is kept as an ordinary entry in
    // its place.
    EXPECT_EQ(roster.Team.Value(), "|3|-1|7");
    EXPECT_THAT(roster.GetTeam(), ElementsAre(3, -1, 7));
    // Reading skips pieces that are empty or not numbers instead of failing, so a damaged string
    // still gives the ids that can be read.
    roster.Team.SetValue("|3||x|7");
    EXPECT_THAT(roster.GetTeam(), ElementsAre(3, 7));
    roster.SetTeam({});
    EXPECT_EQ(roster.Team.Value(), "");
}

TEST(HeroRecords, SeenClassesOnlyEverGainQualitiesAndFactions) {
    CharacterData roster;
    EXPECT_FALSE(roster.HasSeenCharacterQuality("Class_Paladin", Quality::OneStar));
    // A claim for a class that has not been seen is dropped; it does not create a record.
    roster.MarkCharacterClaimedQuality("Class_Paladin", Quality::OneStar);
    EXPECT_FALSE(roster.HasClaimedCharacterQuality("Class_Paladin", Quality::OneStar));

    roster.MarkCharacterSeen("Class_Paladin", "Faction_Vigil", Quality::FourStar);
    // A lower quality after a higher one takes nothing away, and the repeated faction is not
    // stored again, so the count below stays at 1.
    roster.MarkCharacterSeen("Class_Paladin", "Faction_Vigil", Quality::TwoStar);
    EXPECT_TRUE(roster.HasSeenCharacterQuality("Class_Paladin", Quality::FourStar));
    EXPECT_FALSE(roster.HasSeenCharacterQuality("Class_Paladin", Quality::FiveStar));
    // No faction is a sighting of its own: seeing the class with a faction does not count as
    // seeing it plain.
    EXPECT_FALSE(roster.HasSeenCharacter("Class_Paladin", ""));
    EXPECT_EQ(roster.SeenCharacters_[0]->SeenFactions.OccupiedCount(), 1);
    roster.MarkCharacterSeen("Class_Paladin", "", Quality::OneStar);
    EXPECT_TRUE(roster.HasSeenCharacter("Class_Paladin", ""));
    EXPECT_EQ(roster.SeenCharacters_.OccupiedCount(), 1);
}

TEST(HeroRecords, ACopyChangesNothingSaved) {
    CharacterInitData record;
    record.Quality.SetValue(Quality::TwoStar);
    record.Name.SetValue("Plain Name");
    // The copy holds its quality as a value of its own, so setting it leaves the saved field
    // alone. The unset health percentage reads as 100.
    const auto copy = CharacterInitDataShallowCopy::FromInitData(record);
    copy->Quality = Quality::ThreeStar;
    EXPECT_EQ(record.Quality.Value(), Quality::TwoStar);
    EXPECT_EQ(copy->GetName(), "Plain Name");
    EXPECT_EQ(copy->StartingHealthPercentage(), 100.0f);
    EXPECT_EQ(record.GetConstantPerkEffects(), nullptr);
}

TEST(Buildings, CompletionIsRoundedUpInSinglePrecision) {
    Buildings::BuildingConfig config;
    const auto track = [](int levels) {
        return Buildings::UpgradeConfig{Buildings::BuildingUpgradeType::ForgeWeapon,
                                        std::vector<Buildings::UpgradeData>(static_cast<size_t>(levels))};
    };
    // Both lists run in parallel, one entry per upgrade track, and must have the same length
    // because Bought is read by the index of Levels.
    struct Case {
        std::vector<int> Levels, Bought;
        int Percent;
    };
    // The rounding up acts on float error too: 3 of 10 is slightly more than 0.3 in single
    // precision, so times 100 it lands just above 30 and gives 31, while 1 of 10 comes out at
    // exactly 10. Doubles would change such results. Tracks are pooled, so 1 and 2 of two fives is
    // again 3 of 10, and no tracks at all give 0.
    for (const Case& c : {Case{{10}, {3}, 31}, Case{{5}, {3}, 61}, Case{{3}, {1}, 34}, Case{{3}, {2}, 67},
                          Case{{2}, {1}, 50}, Case{{5, 5}, {1, 2}, 31}, Case{{10}, {1}, 10}, Case{{5, 5}, {5, 5}, 100},
                          Case{{5, 5}, {0, 0}, 0}, Case{{}, {}, 0}}) {
        // The config is shared by the cases and must be emptied, while the record is made anew for
        // each.
        config.Upgrades.clear();
        Buildings::BuildingInitData record;
        for (size_t index = 0; index < c.Levels.size(); ++index) {
            config.Upgrades.push_back(track(c.Levels[index]));
            auto entry = std::make_shared<Buildings::BuildingUpgradeData>();
            entry->UpgradeIndex.SetValue(c.Bought[index]);
            record.Upgrades.Add("Track" + std::to_string(index), entry);
        }
        EXPECT_EQ(config.CompletionPercentage(record), c.Percent) << c.Percent;
    }
}

TEST(Buildings, OpeningFollowsTheLoopAndTheReveal) {
    Buildings::BuildingMaster master;
    // The number is the loop from which a building is unlocked, and the flag says whether it must
    // also be revealed. With Forge listed twice, the lookup returns the first entry, and it is
    // case-sensitive.
    master.BuildingConfigs = {{"Forge", 1, true}, {"Forge", 3, false}, {"Barracks", 0, false}};
    EXPECT_EQ(master.GetBuildingInfo("forge"), nullptr);
    const Buildings::BuildingConfig& forge = *master.GetBuildingInfo("Forge");
    EXPECT_EQ(forge.LevelUnlocked, 1);
    Buildings::BuildingInitData record;
    EXPECT_FALSE(forge.IsUnlocked(0));
    EXPECT_TRUE(forge.IsRevealable(&record, 1));
    EXPECT_FALSE(forge.IsOpen(&record, 1));
    record.Revealed.SetValue(true);
    EXPECT_TRUE(forge.IsOpen(&record, 1));
    // Without a record there is no reveal to read, so a building that needs one stays shut.
    // Barracks needs none and is open from loop 0.
    EXPECT_FALSE(forge.IsOpen(nullptr, 1));
    EXPECT_TRUE(master.GetBuildingInfo("Barracks")->IsOpen(&record, 0));
}

}  // namespace
}  // namespace Korvex::Characters
