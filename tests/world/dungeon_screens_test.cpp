/*
 * Checks the rules behind the dungeon screens against a small catalogue written in the test: which
 * branches load, how they are sorted, whether they are open, which floors are listed, and what the
 * cards say. The fixture loads the save and builds one DungeonSystem, and the tests look
 * definitions up through its Master. Tests about schedules make their own content rows and place
 * their times relative to the fixture's clock. The last tests need no branch definition: one works
 * out a percentage from player counts and the other checks typed addresses.
 */
#include "core/time/timer_manager.h"
#include "data/content/records/content_dungeon_branch_data.h"
#include "engine/render/resources/texture.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "support/fake_texts.h"
#include "support/save_fixture.h"
#include "world/map/acts/end_of_game_content.h"
#include "world/map/dungeons/branch_data.h"
#include "world/map/dungeons/branch_status.h"
#include "world/map/dungeons/dungeon_branch.h"
#include "world/map/dungeons/dungeon_branch_content.h"
#include "world/map/dungeons/dungeon_content.h"
#include "world/map/dungeons/dungeon_system.h"

namespace Korvex::Map {
namespace {

using Content::ContentDungeonBranchData;
using Content::DungeonBranchType;

// The number of floors matters here: A has five, so several stages of progress can be shown, while
// B to E have one, so a floor index of 1 already completes them. The ratings rise by ten per
// floor, which lets a test tell from the rating which encounter a floor came from.
constexpr const char* Catalogue = R"(
Test/F1: !Encounter {RoomInstanceSets: [Campaign/Clearing], Type: Dungeon, TargetRating: 10}
Test/F2: !Encounter {RoomInstanceSets: [Campaign/Clearing], Type: Dungeon, TargetRating: 20}
Test/F3: !Encounter {RoomInstanceSets: [Campaign/Clearing], Type: Dungeon, TargetRating: 30}
Test/F4: !Encounter {RoomInstanceSets: [Campaign/Clearing], Type: Dungeon, TargetRating: 40}
Test/F5: !Encounter {RoomInstanceSets: [Campaign/Clearing], Type: Dungeon, TargetRating: 50}
A: !DungeonBranch {Encounters: [Test/F1, Test/F2, Test/F3, Test/F4, Test/F5]}
B: !DungeonBranch {Encounters: [Test/F1]}
C: !DungeonBranch {Encounters: [Test/F1]}
D: !DungeonBranch {Encounters: [Test/F1]}
E: !DungeonBranch {Encounters: [Test/F1]}
R: !DungeonBranch {Encounters: [Test/F1, Test/F2, Test/F3], Replayable: true}
Test/Dungeons: !DungeonMaster {Branches: [A, B, C, D, E, R]}
)";

class DungeonScreensTest : public Testing::SaveFixture {
protected:
    // The catalogue is defined before Load and before the DungeonSystem that refers to
    // Test/Dungeons is built. The timer is initialised here because the tests set their schedules
    // from Now().
    void SetUp() override {
        SaveFixture::SetUp();
        Define(Catalogue);
        Load();
        Await(Studio::Core::TimerManager::InitialiseAsync());
        Dungeons = Build("DungeonSystem: {Master: Test/Dungeons}").GetComponent<DungeonSystem>();
        Master = Dungeons->Master;
        Step();
    }

    double Now() const { return Studio::Core::TimerManager::GetTime(); }

    // Sets only the id, type and priority. The schedule fields keep their defaults until a test
    // fills in the ones it needs.
    std::shared_ptr<ContentDungeonBranchData> Row(std::string id, DungeonBranchType type, int priority) const {
        auto row = std::make_shared<ContentDungeonBranchData>();
        row->ID = std::move(id);
        row->Type = type;
        row->Priority = priority;
        return row;
    }

    // Joins state and floor number, as in "Current3", so that one comparison covers the state, the
    // numbering and the order of the whole list.
    static std::vector<std::string> States(const std::vector<std::shared_ptr<DungeonFloorMetaData>>& floors) {
        std::vector<std::string> states;
        for (const auto& floor : floors)
            states.push_back(Engine::EnumName(floor->State) + std::to_string(floor->FloorNumber));
        return states;
    }

    DungeonSystem* Dungeons = nullptr;
    std::shared_ptr<DungeonMaster> Master;
};

TEST_F(DungeonScreensTest, OnlyTheBranchesThatThePlayerHoldsAndThatExistAreLoaded) {
    auto& branches = DB->Get<PlayerDungeonData>()->Branches;
    branches.GetOrAdd("A");
    // The player holds this record, but the catalogue has no branch of that name, so it must not
    // be loaded.
    branches.GetOrAdd("Nowhere");
    Await(Dungeons->LoadDungeonData());
    // Loading a second time must not add A again, which is why the size below is still 1.
    Await(Dungeons->LoadDungeonData());
    ASSERT_EQ(Dungeons->LoadedBranchData.size(), 1u);
    EXPECT_TRUE(Dungeons->LoadedBranchData.Contains("A"));
    // A branch without pictures has none to give, and one that was never loaded neither.
    EXPECT_EQ(Dungeons->GetBGSprite("A"), nullptr);
    EXPECT_EQ(Dungeons->GetEntranceSprite("Nowhere"), nullptr);
    Dungeons->UnloadDungeonData();
    EXPECT_TRUE(Dungeons->LoadedBranchData.empty());
}

TEST_F(DungeonScreensTest, OpenBranchesComeFirstThenPriorityThenTheSoonestTime) {
    PlayerDungeonData dungeons;
    // D has a single floor, so index 1 means completed. That puts it last in spite of its priority
    // of 9.
    dungeons.Branches.GetOrAdd("D")->FloorIndex.SetValue(1);
    // A open with 30 minutes left at priority 1, B open with 2 hours at priority 5, C opens in 10 minutes, D is
    // completed and E has expired.
    auto a = Row("A", DungeonBranchType::Recurring, 1);
    // Started 1800 seconds ago and lasts 3600, so 1800 seconds are left.
    a->RecurringStartDate_ = Now() - 1800;
    a->RecurringInterval = 86400;
    a->RecurringDuration = 3600;
    auto b = Row("B", DungeonBranchType::Recurring, 5);
    // Started 3600 seconds ago and lasts 10800, so 7200 seconds are left. A closes sooner, yet B
    // goes first because priority is compared before time.
    b->RecurringStartDate_ = Now() - 3600;
    b->RecurringInterval = 86400;
    b->RecurringDuration = 3 * 3600;
    auto c = Row("C", DungeonBranchType::TimeLimited, 9);
    c->AvailableBegin_ = Now() + 600;
    auto d = Row("D", DungeonBranchType::Permanent, 9);
    auto e = Row("E", DungeonBranchType::TimeLimited, 9);
    e->AvailableEnd_ = Now() - 1;
    // This is the exact reverse of the expected order, so a sort that leaves the records alone
    // cannot pass.
    std::vector records{d, e, c, a, b};
    DungeonContent::SortBranches(records, *Master, &dungeons);
    std::vector<std::string> order;
    for (const auto& record : records) order.push_back(record->ID);
    EXPECT_EQ(order, (std::vector<std::string>{"B", "A", "C", "E", "D"}));

    // Equal open permanent branches keep the order they came in.
    std::vector ties{Row("C", DungeonBranchType::Permanent, 2), Row("B", DungeonBranchType::Permanent, 2)};
    // C stands before B in the input, so breaking the tie by id would fail here.
    DungeonContent::SortBranches(ties, *Master, &dungeons);
    EXPECT_EQ(ties.front()->ID, "C");
}

TEST_F(DungeonScreensTest, StatusFollowsCompletionExpiryAndTheSchedule) {
    const auto a = Master->GetBranch("A");
    BranchData record;
    auto row = Row("A", DungeonBranchType::Recurring, 0);
    // The window of 600 seconds closed 100 seconds ago. The next one starts 3600 seconds after the
    // last start, so 3600 - 700 = 2900 seconds remain until it opens.
    row->RecurringStartDate_ = Now() - 700;
    row->RecurringInterval = 3600;
    row->RecurringDuration = 600;
    EXPECT_EQ(GetBranchStatus(*a, &record, *row), BranchStatus::Locked);
    EXPECT_DOUBLE_EQ(row->TimeUntilUnlock(), 2900);
    // Now 100 seconds into the window, which leaves 600 - 100 = 500. An open branch has the status
    // None.
    row->RecurringStartDate_ = Now() - 100;
    EXPECT_EQ(GetBranchStatus(*a, &record, *row), BranchStatus::None);
    EXPECT_DOUBLE_EQ(row->TimeRemaining(), 500);
    // Before its first start, or with no readable start, a recurring branch is closed.
    row->RecurringStartDate_ = Now() + 300;
    EXPECT_EQ(GetBranchStatus(*a, &record, *row), BranchStatus::Locked);
    EXPECT_DOUBLE_EQ(row->TimeUntilUnlock(), 300);
    // Without a start there is nothing to count down to, so both times are zero and not some huge
    // or negative number.
    row->RecurringStartDate_ = ContentDungeonBranchData::Never;
    EXPECT_EQ(GetBranchStatus(*a, &record, *row), BranchStatus::Locked);
    EXPECT_EQ(row->TimeUntilUnlock(), 0);
    EXPECT_EQ(row->TimeRemaining(), 0);
    // All five floors of A are won. The row still has no start, so this also shows that completion
    // is decided before the schedule.
    record.FloorIndex.SetValue(5);
    EXPECT_EQ(GetBranchStatus(*a, &record, *row), BranchStatus::Completed);
}

TEST_F(DungeonScreensTest, TheFloorListShowsTheLastWonFloorAndWhatIsLeft) {
    const auto a = Master->GetBranch("A");
    // With no floor won, an entrance numbered 0 takes the place of the last won floor.
    EXPECT_EQ(States(DungeonBranchContent::BuildFloors(*a, 0, 0, nullptr)),
              (std::vector<std::string>{"Entrance0", "Current1", "Upcoming2", "Upcoming3", "Upcoming4", "Upcoming5"}));
    // Two floors won: floor 1 is dropped, floor 2 heads the list and floor 3 is the one to fight.
    // The percentage belongs to the won floor alone.
    const auto won = DungeonBranchContent::BuildFloors(*a, 2, 75, nullptr);
    EXPECT_EQ(States(won), (std::vector<std::string>{"Completed2", "Current3", "Upcoming4", "Upcoming5"}));
    EXPECT_EQ(won[0]->BetterThanPercentage, 75);
    EXPECT_EQ(won[1]->BetterThanPercentage, 0);
    // Floor 3 is Test/F3, whose target rating is 30.
    EXPECT_EQ(won[1]->FloorRating, 30);
    EXPECT_EQ(States(DungeonBranchContent::BuildFloors(*a, 5, 0, nullptr)), (std::vector<std::string>{"Completed5"}));

    const auto r = Master->GetBranch("R");
    // In a replayable branch the floors after the current one are Replayable instead of Upcoming.
    EXPECT_EQ(States(DungeonBranchContent::BuildFloors(*r, 0, 0, nullptr)),
              (std::vector<std::string>{"Entrance0", "Current1", "Replayable2", "Replayable3"}));
}

// A card and the branch's panel write what a branch asks of a team in their own words, and show the requirement's icon
// only for a branch that has one; a branch that asks nothing leaves the words empty.
TEST_F(DungeonScreensTest, ABranchsRequirementIsWrittenAndItsIconShownOnlyWhereItHasOne) {
    Testing::ProvideTexts({{"TEST_NEEDS", "Three heroes of one alignment"}});
    Engine::Text& text = *Build("{Rect: {}, Text: {}}").GetComponent<Engine::Text>();
    Engine::Image& icon = *Build("{Rect: {}, Image: {}}").GetComponent<Engine::Image>();
    DungeonBranch branch;
    branch.RequirementIcon = std::make_shared<Engine::Sprite>();
    ShowBranchRequirement(branch, "TEST_NEEDS", &text, &icon);
    EXPECT_EQ(text.GetText(), "Three heroes of one alignment");
    EXPECT_EQ(icon.Sprite, branch.RequirementIcon);
    EXPECT_TRUE(icon.Owner().ActiveSelf());

    // The same text and icon are used again, so whatever the first call left on them has to be
    // cleared.
    branch.RequirementIcon = nullptr;
    ShowBranchRequirement(branch, "", &text, &icon);
    EXPECT_EQ(text.GetText(), "");
    EXPECT_FALSE(icon.Owner().ActiveSelf()) << "an icon shows for a branch that asks nothing";
    // A card without either part is drawn all the same.
    ShowBranchRequirement(branch, "TEST_NEEDS", nullptr, nullptr);
}

TEST_F(DungeonScreensTest, TheBetterThanFigureCountsThePlayersBelowAndStopsAt99) {
    GlobalDungeonData standings;
    // Clears the floors first, because the cases share one branch and a shorter list would
    // otherwise keep counts from the case before.
    auto floors = [&](std::vector<int> counts) {
        auto& branch = *standings.Branches.GetOrAdd("A");
        branch.Floors.Clear();
        for (size_t i = 0; i < counts.size(); ++i)
            branch.Floors.GetOrAdd("Floor" + std::to_string(i))->PlayerCount.SetValue(counts[i]);
    };
    struct Case {
        std::vector<int> Counts;
        int Floor;
        int Expected;
    };
    // The figure is the share of players on the floors below the given one. For {10, 5, 5} and
    // floor 2 that is 15 of 20, or 75; for floor 3 it is 20 of 20, held at 99. One player of 300
    // rounds down to 0, and a branch with no players gives 0 instead of dividing by zero.
    for (const Case& row :
         {Case{{10, 5, 5}, 2, 75}, Case{{10, 5, 5}, 3, 99}, Case{{1, 299}, 1, 0}, Case{{0, 0}, 1, 0}}) {
        floors(row.Counts);
        EXPECT_EQ(BetterThanPercentage(&standings, "A", row.Floor), row.Expected) << row.Floor;
    }
    EXPECT_EQ(BetterThanPercentage(&standings, "Elsewhere", 1), 0);
    EXPECT_EQ(BetterThanPercentage(nullptr, "A", 1), 0);
}

TEST_F(DungeonScreensTest, AnAddressNeedsAnAtSignOnOneLine) {
    struct Case {
        const char* Text;
        const char* Error;
    };
    // An address made only of spaces and dots counts as empty, not as malformed. The last case has
    // its at sign but is refused for the line break.
    for (const Case& row :
         {Case{"a@b", ""}, Case{" . . ", "ENDOFGAME_SUBSCRIBE_ERROR_EMPTY_H"},
          Case{"ab", "ENDOFGAME_SUBSCRIBE_ERROR_VALID_H"}, Case{"a@b\nc", "ENDOFGAME_SUBSCRIBE_ERROR_VALID_H"}}) {
        std::string title;
        std::string body;
        // The result must be true exactly when no error title is expected, and the title must stay
        // empty then.
        EXPECT_EQ(SubscribeInput::VerifyAddress(row.Text, title, body), std::string(row.Error).empty()) << row.Text;
        EXPECT_EQ(title, row.Error) << row.Text;
    }
    // Letter case must not change the hash, so one address typed in two ways gives the same value.
    EXPECT_EQ(SubscribeInput::EmailHash("Ann@Example.com"), SubscribeInput::EmailHash("ann@example.com"));
    EXPECT_EQ(SubscribeInput::EmailHash("a@b").size(), 32u);
}

}  // namespace
}  // namespace Korvex::Map
