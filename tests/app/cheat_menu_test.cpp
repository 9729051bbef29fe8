/*
 * Runs the cheat menu against a loaded save and checks what its cheats leave behind in the inbox,
 * the clock, the reward groups and the map service. The base fixture loads the save, provides the
 * notification system as a service and then builds the menu. The encounter fixture adds a small
 * catalogue, a started map service and a subscription that records the states asked for. Its tests
 * call the menu's methods directly, then read the result from the map's pending fields, the
 * label's text and that record.
 */
#include "app/cheats/cheat_menu.h"
#include "combat/simulation/encounters/encounter_master.h"
#include "core/core_manager.h"
#include "core/events/events.h"
#include "core/time/timer_manager.h"
#include "data/save/cohorts/cohort_data.h"
#include "data/save/cohorts/cohort_values.h"
#include "data/save/records/inbox_data.h"
#include "engine/application/preferences.h"
#include "engine/ui/text.h"
#include "online/badges/ig_notification_system.h"
#include "support/save_fixture.h"
#include "world/map/map_system.h"

namespace {

using namespace Studio::Data::Database;
using Studio::Data::Database::PlayerCohortGroup;
using Studio::InGameNotifications::IGNType;

class CheatMenuTest : public Testing::SaveFixture {
protected:
    void SetUp() override {
        SaveFixture::SetUp();
        Load();
        Badges = Build("IGNotificationSystem: {}").GetComponent<Studio::InGameNotifications::IGNotificationSystem>();
        // Provided under its interface while the fixture keeps the concrete object, so a test can
        // read the badge data from the same instance the service stands for.
        Studio::Core::CoreManager::Provide<Studio::InGameNotifications::IIGNotificationsSystem>(Badges);
        Menu = Build("CheatMenu: {}").GetComponent<Korvex::Cheats::CheatMenu>();
    }

    Engine::Ref<Studio::InGameNotifications::IGNotificationSystem> Badges;
    Engine::Ref<Korvex::Cheats::CheatMenu> Menu;
};

TEST_F(CheatMenuTest, AddMessagesAddsFiveAndTheBadgeCountsEveryUnreadOne) {
    const auto inbox = DB->Get<InboxData>();
    auto older = std::make_shared<MessageData>();
    older->Title.SetValue("Older");
    inbox->Messages.Add("old", older);
    // Counted after the older message is in, so the difference below is the cheat's work alone.
    const int before = inbox->TotalMessages();

    Menu->AddMessages();
    EXPECT_EQ(inbox->TotalMessages(), before + 5);
    std::vector<std::string> titles;
    for (const std::string& key : inbox->Messages.Keys()) {
        // The seeded message is told apart by its key. The titles gathered are those of the rest,
        // in the order Keys() gives them, and the comparison below depends on that order.
        if (key == "old") continue;
        const auto message = inbox->Messages[key];
        EXPECT_TRUE(key.starts_with("s")) << key;
        titles.push_back(message->Title.Value());
        const int rewards = message->RewardCount();
        // A message carries either no rewards or a full three; one or two would fail. Which
        // message gets which is left open.
        EXPECT_TRUE(rewards == 0 || rewards == 3) << rewards;
    }
    EXPECT_EQ(titles, (std::vector<std::string>{"Message 0", "Message 1", "Message 2", "Message 3", "Message 4"}));
    const auto badge = Badges->GetData(IGNType::MessagesAvailable);
    ASSERT_TRUE(badge.has_value());
    EXPECT_EQ(badge->Number, inbox->UnreadMessages());
    // Five new messages and the older one make 6 unread.
    EXPECT_GE(inbox->UnreadMessages(), 6) << "the older unread message counts too";
}

// The added time moves the clock and runs down the timers, and stays for the next launch until the save is reset.
TEST_F(CheatMenuTest, AddTimeMovesTheClockOnAndRunsTheTimersDown) {
    using namespace Studio::Core;
    // The timer manager is reached through static calls and may already be running, so it is
    // started only when it is not.
    if (!TimerManager::IsInitialised()) Await(TimerManager::InitialiseAsync());
    bool fired = false;
    // The delay is twice the time added per call: after the first 3600 another 3600 remain, and
    // the second call uses them up.
    TimerManager::AddTimer(7200, 1, Menu.Get(), [&] { fired = true; });
    const double before = TimerManager::GetTime();
    Menu->AddTime(3600);
    // The tolerance of 5 allows for the time that passes by itself between the two readings.
    EXPECT_NEAR(TimerManager::GetTime() - before, 3600, 5);
    // Frames have to run before the flag is read, or an unfired timer would prove nothing: it
    // might just not have had its turn.
    Step(2);
    EXPECT_FALSE(fired);
    Menu->AddTime(3600);
    Step(2);
    EXPECT_TRUE(fired);
    // The preference holds the sum of both calls, 3600 + 3600, not the last amount alone.
    EXPECT_EQ(Engine::Prefs().GetInt("TimeCheat"), 7200);
    // Set back by hand so that the two hours do not stay in the preferences for whatever reads
    // them next.
    Engine::Prefs().SetInt("TimeCheat", 0);
}

// The player's group of the end-of-act rewards decides which list an act pays.
TEST_F(CheatMenuTest, TheActRewardCheatsPutThePlayerInTheHighOrTheLowGroup) {
    const auto cohorts = DB->Get<CohortData>();
    // Low, high and low again: the last round shows that a player already moved to the high group
    // can be moved back.
    for (const auto& [cheat, group] : {std::pair{&Korvex::Cheats::CheatMenu::EOALow, "EOARewardsLow"},
                                       std::pair{&Korvex::Cheats::CheatMenu::EOAHigh, "EOARewardsHigh"},
                                       std::pair{&Korvex::Cheats::CheatMenu::EOALow, "EOARewardsLow"}}) {
        ((*Menu).*cheat)();
        EXPECT_EQ(PlayerCohortGroup("EndOfActRewards"), group);
    }
    // Three cheats have run on the same cohort, yet one entry may remain: a later choice has to
    // replace the earlier one, not stand beside it.
    EXPECT_EQ(std::ranges::count_if(cohorts->Subs_.ToVector(),
                                    [](const auto& sub) { return sub->CohortName_.Value() == "EndOfActRewards"; }),
              1);
}

/// A catalogue of a region's encounter, an act's boss and one that no act lists, under the map service.
class CheatEncounters : public CheatMenuTest {
protected:
    void SetUp() override {
        CheatMenuTest::SetUp();
        // The order of Encounters in Test/Master gives the indexes used by the tests: 0 is
        // Clearing, 1 is Boss and 2 is Stray. Stray is left out of both the region and the act on
        // purpose, to exercise the fallback.
        Define(R"(
            Test/Clearing: !Encounter {RoomInstanceSets: [Campaign/Clearing], CharacterCount: 2}
            Test/Boss: !Encounter {RoomInstanceSets: [Campaign/Clearing]}
            Test/Stray: !Encounter {RoomInstanceSets: [Campaign/Clearing]}
            Test/Woods: !EncounterRegion {EncounterRegionType: Forest, EncounterThemeAssetRef: Themes/Forest, Encounters: [Clearing]}
            Test/Act: !EncounterLoop {Loop: 0, EncounterRegions: [Test/Woods], BossEncounter: Boss, BossEncounterRegionType: Village, BossEncounterThemeAssetRef: Themes/Undercity}
            Test/Master: !EncounterMaster {RegionData: [{Region: Forest, NodeCount: 1}], Loops: [Test/Act], Encounters: [Test/Clearing, Test/Boss, Test/Stray]}
        )");
        Map = StartMapService();
        // A bare text object takes the place of the menu's label. Shown() reads it back, so it has
        // to be set before a test calls that.
        Menu->EncounterSelect = &Build("Text: {}");
        Studio::Core::Events::EventLoggedEvent().Subscribe(Menu.Get(), [this](const auto& event) {
            // Other event types are dropped, so Asked holds just the requests to enter a state, in
            // order. A request without a State parameter is passed over as well.
            if (event.Type != Studio::Core::EventType::StatePreEnter) return;
            if (const auto* state = event.template Find<Studio::Core::Events::State>()) Asked.push_back(state->Value);
        });
    }

    std::string Shown() const { return Menu->EncounterSelect->GetComponent<Engine::Text>()->GetText(); }

    Korvex::Map::MapSystem* Map = nullptr;
    /// The states asked for, by name.
    std::vector<std::string> Asked;
};

TEST_F(CheatEncounters, TheChoiceGoesRoundTheCatalogueAndShowsTheEncounter) {
    EXPECT_EQ(Menu->SelectedEncounterIndex, 0);
    Menu->ChooseEncounter(1);
    EXPECT_EQ(Shown(), "Boss");
    // From 1 a step of 2 gives 3, one past the end of a catalogue of three, and so comes round to
    // 0. The step of -1 that follows goes from 0 to 2, which a plain C++ remainder would not give,
    // since -1 % 3 is -1.
    Menu->ChooseEncounter(2);
    EXPECT_EQ(Shown(), "Clearing");
    Menu->ChooseEncounter(-1);
    EXPECT_EQ(Menu->SelectedEncounterIndex, 2);
    EXPECT_EQ(Shown(), "Stray");
}

// Each is fought in the theme and region of the act that lists it (one that none lists in the first region's), and as
// a test whose result the map does not keep.
TEST_F(CheatEncounters, TheChosenEncounterGoesToTheTeamSelectionInItsOwnTheme) {
    using Korvex::EncounterRegionType;
    using Theme = Korvex::Combat::AssetReferenceEncounterTheme;
    // Clearing takes its theme and region from Test/Woods, but Boss takes them from the boss
    // fields of Test/Act. The two differ, so a boss sent out with its region's theme would be
    // noticed.
    const struct {
        int index;
        std::string id;
        Theme theme;
        EncounterRegionType region;
    } cases[] = {{0, "Clearing", Theme("Themes/Forest"), EncounterRegionType::Forest},
                 {1, "Boss", Theme("Themes/Undercity"), EncounterRegionType::Village},
                 {2, "Stray", Theme("Themes/Forest"), EncounterRegionType::Forest}};
    for (const auto& each : cases) {
        SCOPED_TRACE(each.id);
        Asked.clear();
        // Reset to Campaign in each round, so that finding Test afterwards proves this call wrote
        // it and not the round before.
        Map->PendingEncounterSource = Korvex::Map::EncounterSource::Campaign;
        Menu->SelectedEncounterIndex = each.index;
        Menu->LoadSelectedEncounter();
        EXPECT_EQ(Map->PendingEncounter, each.id);
        EXPECT_EQ(Map->PendingEncounterThemeAssetRef, each.theme);
        EXPECT_EQ(Map->PendingEncounterRegion, each.region);
        EXPECT_EQ(Map->PendingEncounterSource, Korvex::Map::EncounterSource::Test);
        EXPECT_EQ(Asked, std::vector<std::string>{"Embark"});
    }
}

TEST_F(CheatEncounters, ATestFightGoesStraightIntoBattleOnlyWithAWholeTeam) {
    // No team at all, a team with a -1 in one place, and a full one. The -1 has to count as a gap,
    // though the list is as long as the full team's.
    for (const auto& [team, state] : {std::pair{std::vector<int>{}, "Embark"}, std::pair{std::vector{4, -1}, "Embark"},
                                      std::pair{std::vector{4, 7}, "Combat"}}) {
        Asked.clear();
        Map->TeamIDs = team;
        Menu->TestEncounter();
        EXPECT_EQ(Map->PendingEncounter, "Clearing");
        EXPECT_EQ(Asked, std::vector<std::string>{state}) << team.size();
    }
}

}  // namespace
