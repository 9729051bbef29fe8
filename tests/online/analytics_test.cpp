/*
 * Sends events through the analytics component and compares what the cloud recorded with exact
 * lines of text. Recorded turns each record into such a line, with its name and its fields in
 * order, so a renamed, reordered or retyped field fails a test. The first test covers when
 * collecting starts and which user it is for. The others load a stored save before they start
 * analytics, because cohorts and level are read from it.
 */
#include <nlohmann/json.hpp>

#include "core/items/game_object_type.h"
#include "data/save/cohorts/cohort_data.h"
#include "data/save/rewards/reward_receiver.h"
#include "drive/cloud_access.h"
#include "online/accounts/project_accounts.h"
#include "online/analytics/mv_analytics_system.h"
#include "support/game_fixture.h"
#include "support/save_fixture.h"

namespace Studio::Analytics {
namespace {

using namespace Data::Database;
using Core::CoreManager;
using Platform::Embedded::RecordKind;
using testing::ElementsAre;

/// "user name a=1 b='text'" for each record.
std::vector<std::string> Recorded(const Drive::Driver& driver, RecordKind kind, bool withUser = false) {
    // Text is put in quotes and numbers are not, so value='0' and value=0 are different results. A
    // field that is neither text nor int64_t makes std::get throw.
    std::vector<std::string> lines;
    for (const auto& record : Drive::OpenCloud(driver)->Records(kind)) {
        std::string& line = lines.emplace_back(withUser ? record.UserId + " " + record.Name : record.Name);
        for (const auto& [name, value] : record.Fields) {
            const auto* text = std::get_if<std::string>(&value);
            line += text ? fmt::format(" {}='{}'", name, *text) : fmt::format(" {}={}", name, std::get<int64_t>(value));
        }
    }
    return lines;
}

using AnalyticsStartTest = Testing::GameFixture;

TEST_F(AnalyticsStartTest, CollectsOnlyWhenAllowedAndFollowsANewGuest) {
    Engine::SceneObject& services = Build("{ProjectAccounts: {}, MvAnalyticsSystem: {}}");
    auto& accounts = *services.GetComponent<Accounts::ProjectAccounts>();
    CoreManager::Provide<Accounts::IAccountsManager>(accounts);
    auto& analytics = *CoreManager::Get<MvAnalyticsSystem>();
    Await(accounts.IntialiseAccountsAsync());

    // An event tracked while analytics is off is lost for good: "dropped" must not turn up once
    // collecting is allowed.
    CoreManager::SetVersionToServer({.Analytics = false});
    analytics.Initialise();
    analytics.TrackTutorialEvent("dropped");
    CoreManager::SetVersionToServer({.Analytics = true});
    analytics.Initialise();
    // Initialising again for the same user reports nothing more. After the guest sign-in below it
    // does report, but only the new AccountId.
    analytics.Initialise();
    Await(accounts.GuestSignInAsync());
    analytics.Initialise();
    analytics.TrackTutorialEvent("end");

    const std::string guest = accounts.UserID();
    // ElementsAre allows no extra records, so this also shows that the repeated call added none.
    EXPECT_THAT(Recorded(*this, RecordKind::UserProperty, true),
                ElementsAre("INTERNAL Level value='0'", "INTERNAL AccountId value='INTERNAL'",
                            guest + " AccountId value='" + guest + "'"));
    EXPECT_THAT(Recorded(*this, RecordKind::Analytics, true), ElementsAre(guest + " TutorialEvent eventID='end'"));
}

class AnalyticsTest : public Testing::SaveFixture {
protected:
    // Loads the save itself, so a test has to call Store before this.
    MvAnalyticsSystem& Start() {
        Load();
        // The entry is replaced as a whole, so the current environment is carried over and only
        // analytics is switched on.
        Core::VersionToServerEntry version{.Analytics = true, .Env = CoreManager::Env()};
        CoreManager::SetVersionToServer(version);
        auto& analytics = *Build("MvAnalyticsSystem: {}").GetComponent<MvAnalyticsSystem>();
        analytics.Initialise();
        return analytics;
    }
};

TEST_F(AnalyticsTest, RewardsAreReportedWithThePlayersCohorts) {
    // The null between the two cohorts must be skipped, which gives 'A_x,B_y' without a gap.
    Store("CohortData", R"({"_Subs": [{"_CohortName": {"Value": "A"}, "_CohortValue": {"Value": "x"}}, null,
                                      {"_CohortName": {"Value": "B"}, "_CohortValue": {"Value": "y"}}]})");
    Start();
    auto& rewards = *Build("RewardReceiver: {}").GetComponent<RewardReceiver>();
    // The sign of the amount picks the event: -5 is reported as currency_spent with value=5, and 3
    // as ItemReceived. Zero counts as ItemSpent with Quantity=0. Where no source data is given,
    // the currency event repeats the source, 'Shop', while the item event leaves it empty.
    Await(rewards.ApplyRewards({{Core::SoftCurrencyGameObjectType::TypeID, -5, RewardSourceType::Shop},
                                {Core::IronGameObjectType::TypeID, 3, RewardSourceType::Forge, "daily"},
                                {Core::IronGameObjectType::TypeID, 0, RewardSourceType::Forge}},
                               false));
    EXPECT_THAT(
        Recorded(*this, RecordKind::Analytics),
        ElementsAre("currency_spent currency='SoftCurrencyGameObjectType' value=5 item='Shop' source='Shop' "
                    "sourceData='Shop' Cohorts='A_x,B_y'",
                    "ItemReceived ID='0' Type='Iron' Quantity=3 Source='Forge' SourceData='daily' Cohorts='A_x,B_y'",
                    "ItemSpent ID='0' Type='Iron' Quantity=0 Source='Forge' SourceData='' Cohorts='A_x,B_y'"));
}

TEST_F(AnalyticsTest, EventsKeepTheirWireFormat) {
    // The loop index comes back as the level of the purchase, and as text: level='2'.
    Store("MapData", R"({"LoopIndex": {"Value": 2}})");
    MvAnalyticsSystem& analytics = Start();
    analytics.TrackRealMoneyPurchase("gems", RewardSourceType::Shop);
    // The last number, 6, is the totalSessions expected below. The hero sets only a class and an
    // ability level, so the other char1 fields show what is sent for values left at their
    // defaults.
    analytics.TrackLoopCompleted(1, 2, 3, 4, 5, 6, std::vector<TrackedHero>{{.ClassID = "Monk", .AbilityLevel = 7}});
    // Field names are part of the format and must match letter for letter, char1AbiityLevel
    // included.
    EXPECT_THAT(
        Recorded(*this, RecordKind::Analytics),
        ElementsAre("RealMoneyPurchase itemID='gems' source='Shop' level='2'",
                    testing::HasSubstr("totalSessions=6 char1Class='Monk' char1Quality='OneStar' char1Perk='None' "
                                       "char1PerkLevel=0 char1Ability='None' char1AbiityLevel=7 char1WeaponLevel=0 "
                                       "char1ArmourLevel=0 char1Faction='none' char1Rating=0")));
}

}  // namespace
}  // namespace Studio::Analytics
