/*
 * Checks what retiring heroes pays out, first with a small rule set written in the fixture and
 * then with the authored configuration. Make builds heroes from the starting roster, Of runs
 * CalculateRewards on them and flattens the rows to type, object id and quantity, and the cases
 * compare those rows in order. The last two cases load the authored rules and select a rule by the
 * player's cohort group.
 */
#include "core/core_manager.h"
#include "core/items/game_object_type.h"
#include "engine/assets/asset_store.h"
#include "heroes/character_collection.h"
#include "heroes/character_data.h"
#include "heroes/character_factory.h"
#include "heroes/character_instance_data.h"
#include "heroes/data/character_static_data.h"
#include "heroes/xp_config.h"
#include "support/hub_fixture.h"
#include "world/hub/buildings/cohort_crematorium_reward_config.h"
#include "world/hub/buildings/crematorium_rewards.h"

namespace Korvex::Buildings {
namespace {

using Studio::Core::CoreManager;
namespace Items = Studio::Core;
using Hero = std::shared_ptr<Characters::CharacterInstanceData>;
using Rows = std::vector<std::tuple<int, int, int>>;

class RetireRewards : public Testing::HubFixture {
protected:
    void SetUp() override {
        HubFixture::SetUp();
        auto& roster = CoreManager::Require<Characters::CharacterCollection>();
        // The roster must have finished initialising before its list is copied, as Make takes its
        // heroes from that copy.
        Await(roster.InitialisedWaitHandle.WaitAsync());
        Team = roster.CharacterList();
        Config.XPPercentage = 0.5f;
        // Each entry gives a quality, its ashes and its soul stones: a two-star hero yields 25
        // ashes and 1 stone.
        Config.QualityBasedRewards = {{Quality::OneStar, 10, 0}, {Quality::TwoStar, 25, 1}};
        // The rank is the index, so rank 0 yields nothing and armour of rank 2 yields 5 essence.
        Config.ArmourRankToEssence = {0, 2, 5};
        Config.WeaponRankToEssence = {0, 3, 7};
    }
    /// A hero of the class of starting hero `like`, at level 1 with that much experience.
    Hero Make(size_t like, Quality quality, int xp, int armour = 0, int weapon = 0) {
        // Copying the hero copies only the pointer to its InitData. The fresh object assigned next
        // keeps the level and experience set here from reaching the roster's own hero.
        auto hero = std::make_shared<Characters::CharacterInstanceData>(*Team.at(like));
        hero->InitData = std::make_shared<Characters::CharacterInitData>();
        hero->InitData->Level.SetValue(1);
        hero->InitData->XP.SetValue(xp);
        hero->Quality = quality;
        hero->ArmourLevel = armour;
        hero->WeaponLevel = weapon;
        return hero;
    }
    Rows Of(const std::vector<Hero>& heroes) const {
        Rows rows;
        for (const auto& row : Config.CalculateRewards(heroes)) {
            // Checked here so that every case covers the source of its rows, which the tuples
            // leave out.
            EXPECT_EQ(row.TrackingSource, Studio::Data::Database::RewardSourceType::Crematorium);
            rows.emplace_back(row.RewardType, row.ObjectId, row.Quantity);
        }
        return rows;
    }
    static int EssenceOf(const Hero& hero) {
        return CoreManager::Require<Characters::CharacterFactory>().GetEssenceID(*hero);
    }

    std::vector<Hero> Team;
    CrematoriumRewardConfig Config;
};

constexpr int Ash = Items::HeroAshesGameObjectType::TypeID;
constexpr int Stone = Items::SoulStoneGameObjectType::TypeID;
constexpr int XP = Items::XPGameObjectType::TypeID;
constexpr int Essence = Items::EssenceGameObjectType::TypeID;

TEST_F(RetireRewards, RowsAreSummedPerKindAndEssencePerAlignment) {
    ASSERT_GE(Team.size(), 2u);
    const Hero first = Make(0, Quality::OneStar, 3, 1, 2);
    const Hero second = Make(1, Quality::TwoStar, 5, 2, 0);
    ASSERT_NE(EssenceOf(first), 0);
    // The two heroes must differ in essence, or their rows would merge into one and the expected
    // five rows could not appear.
    ASSERT_NE(EssenceOf(first), EssenceOf(second));
    // Each hero's share of experience is rounded down on its own: 1 + 2, not 4.
    EXPECT_EQ(Of({first, second}), (Rows{{Ash, 0, 35},
                                         {Stone, 0, 1},
                                         {XP, 0, 3},
                                         {Essence, EssenceOf(first), 2 + 7},
                                         {Essence, EssenceOf(second), 5}}));
    // Essence rows follow the order in which their alignments were met; one alignment makes one row.
    EXPECT_EQ(Of({second, first}).at(3), (std::tuple{Essence, EssenceOf(second), 5}));
    // The first hero brings 2 + 7 = 9, the second 2 for armour and 3 for weapon at rank 1, and
    // both land in a single row of 14.
    EXPECT_EQ(Of({first, Make(0, Quality::OneStar, 0, 1, 1)}).back(), (std::tuple{Essence, EssenceOf(first), 9 + 5}));
}

// A row whose sum is zero is dropped rather than listed with quantity 0. The hero below has 1
// experience, and half of that rounds down to 0, so no experience row appears.
TEST_F(RetireRewards, EmptyRowsAreLeftOut) {
    EXPECT_TRUE(Of({}).empty());
    // A one-star hero with no experience, weapon or armour yields its ashes alone.
    EXPECT_EQ(Of({Make(0, Quality::OneStar, 1)}), (Rows{{Ash, 0, 10}}));
}

TEST_F(RetireRewards, TheAuthoredShareNeverPaysMoreExperienceThanWasGathered) {
    const auto config = Engine::Assets().Get<CrematoriumRewardConfig>("Buildings/CrematoriumRewards");
    ASSERT_TRUE(config);
    const auto& roster = CoreManager::Require<Characters::CharacterCollection>();
    ASSERT_TRUE(roster.XPConfig);
    // The share turns gathered experience into XP items, and each item is worth XPPerXPObject. The
    // product is therefore the experience returned per point gathered, and above 1 retiring would
    // create experience.
    EXPECT_LE(config->XPPercentage * roster.XPConfig->XPPerXPObject, 1.0f);
    EXPECT_EQ(config->QualityBasedRewards.size(), 5u);
}

TEST_F(RetireRewards, ACohortCanChooseTheRuleByThePlayersGroup) {
    Define("Rules/Rich: !CrematoriumRewardConfig {XPPercentage: 0.5}");
    // The group is read at run time and written into the rule below, so the case holds whichever
    // group the player falls into.
    const std::string group = Studio::Data::Database::PlayerCohortGroup("EndOfActRewards").value();
    const auto rule = [&](const std::string& cohort) {
        // Doubled braces come out of fmt::format as single ones; the two plain pairs take the
        // cohort and the group.
        return Build(fmt::format(
                         "CohortCrematoriumRewardConfig: {{Cohort: {}, DefaultValue: Buildings/CrematoriumRewards,"
                         " Values: [{{GroupValue: {}, ConfigValue: Rules/Rich}}]}}",
                         cohort, group))
            .GetComponent<Cohorts::CohortCrematoriumRewardConfig>()
            ->GetValue();
    };
    EXPECT_EQ(rule("EndOfActRewards")->XPPercentage, 0.5f);
    // A cohort without a matching group falls back to DefaultValue, the authored rules with their
    // share of 0.05.
    EXPECT_EQ(rule("Unheard")->XPPercentage, 0.05f);
}

}  // namespace
}  // namespace Korvex::Buildings
