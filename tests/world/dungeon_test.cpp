/*
 * Follows a player's dungeon progress from unlocking a branch to winning its floors and finding
 * them in the stored save. Open makes a saved branch the current one, and the fights are then
 * reported through the MapSystem, which updates that branch's record. The DungeonSystem reads the
 * same record together with the catalogue to tell which floor is next and whether any are left.
 * Because the fixture marks the pending encounter as a dungeon fight, a test has to call Open
 * before it reports a result.
 */
#include "data/content/records/content_dungeon_branch_data.h"
#include "data/save/records/map_data.h"
#include "support/save_fixture.h"
#include "world/map/dungeons/branch_data.h"
#include "world/map/dungeons/dungeon_branch.h"
#include "world/map/dungeons/dungeon_system.h"
#include "world/map/map_system.h"

namespace Korvex::Map {
namespace {

// A branch of three floors, a branch that needs it, and a training branch whose floors can be replayed.
constexpr const char* Catalogue = R"(
Test/F1: !Encounter {RoomInstanceSets: [Campaign/Clearing], Type: Dungeon}
Test/F2: !Encounter {RoomInstanceSets: [Campaign/Clearing], Type: Dungeon}
Test/F3: !Encounter {RoomInstanceSets: [Campaign/Clearing], Type: Dungeon}
Test/T1: !Encounter {RoomInstanceSets: [Campaign/Clearing], Type: Dungeon}
Test/Master: !EncounterMaster
  RegionData: [{Region: Forest, NodeCount: 4}]
  Encounters: [Test/F1, Test/F2, Test/F3, Test/T1]
Crypt: !DungeonBranch {Encounters: [Test/F1, Test/F2, Test/F3], MilestoneIndices: [2]}
DeepCrypt: !DungeonBranch {Encounters: [Test/F3]}
Training: !DungeonBranch {Encounters: [Test/T1], Replayable: true}
Test/Dungeons: !DungeonMaster {Branches: [Crypt, DeepCrypt, Training, Crypt]}
)";

class DungeonTest : public Testing::SaveFixture {
protected:
    void SetUp() override {
        SaveFixture::SetUp();
        Define(Catalogue);
        Load();
        Map = StartMapService();
        Dungeons = Build("DungeonSystem: {Master: Test/Dungeons}").GetComponent<DungeonSystem>();
        Step();
        // Wins and losses reported to the map are meant for the dungeon, so the source is set
        // before any test reports one.
        Map->PendingEncounterSource = EncounterSource::Dungeon;
    }

    PlayerDungeonData& Saved() const { return *DB->Get<PlayerDungeonData>(); }

    // Adds the record if the save lacks it and makes it current without asking whether the branch
    // is defined. The reference points into the save, so tests see later changes through it.
    BranchData& Open(const std::string& id, int floor = 0) {
        auto record = Saved().Branches.GetOrAdd(id);
        record->FloorIndex.SetValue(floor);
        Dungeons->CurrentBranchID = id;
        return *record;
    }

    // An empty prerequisite means that the level alone decides.
    static Content::ContentDungeonBranchData Row(std::string id, int unlockLevel, std::string prerequisite = {}) {
        Content::ContentDungeonBranchData row;
        row.ID = std::move(id);
        row.UnlockLevel = unlockLevel;
        row.PrerequisiteBranch = std::move(prerequisite);
        return row;
    }

    MapSystem* Map = nullptr;
    DungeonSystem* Dungeons = nullptr;
};

TEST_F(DungeonTest, TeamTextRoundTripsAndSkipsWhatIsNoNumber) {
    BranchData branch;
    const std::vector<int> ids{5, -1, 12};
    branch.SetTeam(ids);
    // Each number has a separator in front of it, the first one too, and negative ids survive the
    // round trip.
    EXPECT_EQ(branch.Team.Value(), "|5|-1|12");
    EXPECT_EQ(branch.GetTeam(), ids);
    // A piece counts only if the whole of it is a number that fits an int: "7a" is skipped and not
    // read as 7, and 99999999999 is too large. The pieces after a bad one are still read.
    for (const auto& [text, expected] : std::vector<std::pair<std::string, std::vector<int>>>{
             {"", {}}, {"||3|x|4", {3, 4}}, {"|7a|8", {8}}, {"|99999999999|2", {2}}}) {
        branch.Team.SetValue(text);
        EXPECT_EQ(branch.GetTeam(), expected) << text;
    }
}

TEST_F(DungeonTest, FindsTheFirstDefinitionAndTellsWhatIsLeft) {
    const auto crypt = Dungeons->Master->GetBranch("Crypt");
    ASSERT_TRUE(crypt);
    // The catalogue lists Crypt both first and last, and the lookup has to settle on the first.
    EXPECT_EQ(crypt, Dungeons->Master->Branches.front());
    EXPECT_FALSE(Dungeons->Master->GetBranch("Nowhere"));
    EXPECT_FALSE(crypt->IsCompleted(nullptr));

    EXPECT_FALSE(Dungeons->CurrentBranch());
    EXPECT_EQ(Dungeons->GetNextFloorEncounterID(), "");

    // The index counts the floors won, so 1 points at the second encounter. The id comes back
    // without its Test/ prefix.
    BranchData& record = Open("Crypt", 1);
    EXPECT_TRUE(Dungeons->CurrentBranchHasFloorsRemaining());
    EXPECT_EQ(Dungeons->GetNextFloorEncounterID(), "F2");
    EXPECT_EQ(Dungeons->CurrentFloorIndex(), 1);
    record.FloorIndex.SetValue(3);
    EXPECT_FALSE(Dungeons->CurrentBranchHasFloorsRemaining());
    EXPECT_EQ(Dungeons->GetNextFloorEncounterID(), "");
    EXPECT_TRUE(crypt->IsCompleted(&record));
    // An index beyond the three floors still counts as completed.
    record.FloorIndex.SetValue(5);
    EXPECT_TRUE(crypt->IsCompleted(&record));

    // A record whose definition is missing has no floors to fight.
    Open("Unknown");
    EXPECT_TRUE(Dungeons->CurrentBranch());
    EXPECT_FALSE(Dungeons->CurrentBranchHasFloorsRemaining());
}

TEST_F(DungeonTest, UnlocksByLevelAndAfterTheCompletedPrerequisite) {
    // Orphan needs a branch that no row or definition provides, so it must stay closed however far
    // the player gets.
    const std::vector rows{Row("Crypt", 1), Row("Training", 5), Row("DeepCrypt", 0, "Crypt"), Row("Orphan", 0, "Lost")};
    // The level passed in counts from zero: 0 is enough for a row that asks for level 1, and
    // Training, which asks for 5, opens at 4 but not at 3.
    ASSERT_TRUE(Dungeons->UnlockBranches(Saved(), 0, rows));
    EXPECT_TRUE(Saved().Branches.ContainsKey("Crypt"));
    EXPECT_TRUE(Saved().Branches["Crypt"]->New.Value());
    EXPECT_FALSE(Saved().Branches.ContainsKey("Training"));
    EXPECT_FALSE(Saved().Branches.ContainsKey("DeepCrypt"));
    // Nothing new opens at this level, and the result says so. DeepCrypt is still waiting for
    // Crypt to be completed.
    EXPECT_FALSE(Dungeons->UnlockBranches(Saved(), 3, rows));

    // Three is the number of floors in Crypt, so this completes it and opens DeepCrypt on the next
    // call.
    Saved().Branches["Crypt"]->FloorIndex.SetValue(3);
    EXPECT_TRUE(Dungeons->UnlockBranches(Saved(), 4, rows));
    EXPECT_TRUE(Saved().Branches.ContainsKey("Training"));
    EXPECT_TRUE(Saved().Branches.ContainsKey("DeepCrypt"));
    EXPECT_FALSE(Saved().Branches.ContainsKey("Orphan"));
    EXPECT_EQ(Saved().Branches.Count(), 3);
}

TEST_F(DungeonTest, AWonFloorAdvancesOnceAndALossCountsAnAttempt) {
    BranchData& record = Open("Crypt");
    Await(Map->LoseEncounter("F1", 4, 1, 0, 0));
    Await(Map->LoseEncounter("F1", 4, 2, 0, 0));
    EXPECT_EQ(record.CurrentFloorAttempts.Value(), 2);

    // A win moves the branch on and clears the two failed attempts, since they belonged to the
    // floor just won.
    Await(Map->CompleteEncounter("F1", 5, 0, 0));
    EXPECT_EQ(record.FloorIndex.Value(), 1);
    EXPECT_EQ(record.CurrentFloorAttempts.Value(), 0);
    EXPECT_GT(record.CompletedFloorTimestamp.Value(), 0);

    // The same floor reported again leaves the branch where it stands.
    Await(Map->CompleteEncounter("F1", 5, 0, 0));
    EXPECT_EQ(record.FloorIndex.Value(), 1);
    Await(Map->CompleteEncounter("F2", 5, 0, 0));
    EXPECT_EQ(record.FloorIndex.Value(), 2);

    // An encounter outside the catalogue records nothing.
    Await(Map->CompleteEncounter("Elsewhere", 5, 0, 0));
    EXPECT_EQ(record.FloorIndex.Value(), 2);

    // What was won is in the cloud's save after the next load.
    Push();
    Load();
    // The record is fetched again because the earlier reference dates from before the load.
    EXPECT_EQ(DB->Get<PlayerDungeonData>()->Branches["Crypt"]->FloorIndex.Value(), 2);
}

TEST_F(DungeonTest, AFloorIsSavedAsWonOnlyOnceTheServerHasCountedIt) {
    BranchData& record = Open("Crypt");
    record.CurrentFloorAttempts.SetValue(2);
    // Stores the branch at floor 0 first, so that the cloud has a value to compare with during the
    // retry.
    Push();
    Faults().push_back({"function/completeDungeonFloor", Platform::Fault::Kind::Fail, 0, 1});
    ExpectError("CompleteEncounterDungeon  Exception Attempt: 0");
    ExpectError("CompleteEncounterDungeon Function Exception");
    // Not awaited yet, so the test can look at the save while the win is still being counted.
    const Engine::Task<> win = Map->CompleteEncounter("F1", 5, 0, 0);
    Step(3);
    // While the count is being retried, neither the floor nor its attempts have moved, here or in the cloud.
    ASSERT_FALSE(win.IsCompleted());
    EXPECT_EQ(record.FloorIndex.Value(), 0);
    EXPECT_EQ(record.CurrentFloorAttempts.Value(), 2);
    // Sends whatever the local save holds now. Had the floor been advanced too early, the stored
    // index would read 1.
    Push();
    EXPECT_EQ(Stored("PlayerDungeonData", "Branches/Crypt/FloorIndex/Value"), "0");

    Await(win);
    EXPECT_EQ(record.FloorIndex.Value(), 1);
    EXPECT_EQ(record.CurrentFloorAttempts.Value(), 0);
    // No Push comes before this check, so completing the win must itself have stored the floor.
    EXPECT_EQ(Stored("PlayerDungeonData", "Branches/Crypt/FloorIndex/Value"), "1");
}

TEST_F(DungeonTest, AReplayableBranchKeepsItsFloor) {
    BranchData& record = Open("Training");
    Await(Map->CompleteEncounter("T1", 5, 0, 0));
    // The floor stays at 0 so that it can be fought again, though the time of the win is still
    // recorded.
    EXPECT_EQ(record.FloorIndex.Value(), 0);
    EXPECT_GT(record.CompletedFloorTimestamp.Value(), 0);
}

}  // namespace
}  // namespace Korvex::Map
