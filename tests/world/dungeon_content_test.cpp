#include "combat/simulation/encounters/encounter.h"
#include "combat/simulation/encounters/encounter_master.h"
#include "core/items/game_object_type.h"
#include "data/content/i_content_layer.h"
#include "data/content/records/content_dungeon_branch_data.h"
#include "data/save/i_database_manager.h"
#include "heroes/character_collection.h"
#include "state/state_manager.h"
#include "support/hub_fixture.h"
#include "widgets/item_thumbnail.h"
#include "world/map/dungeons/branch_data.h"
#include "world/map/dungeons/branch_status.h"
#include "world/map/dungeons/dungeon_branch.h"
#include "world/map/dungeons/dungeon_branch_content.h"
#include "world/map/dungeons/dungeon_system.h"
#include "world/map/map_system.h"

namespace Korvex::Map {
namespace {

using Studio::Core::CoreManager;

/// The game's own branches, on the default save.
class DungeonContent : public Testing::HubFixture {};

TEST_F(DungeonContent, EveryBranchHasFloorsThatTheCatalogueRecordsAndOnlyTrainingOpensAtFirst) {
    ReachHub();
    auto* dungeons = CoreManager::Get<DungeonSystem>();
    const auto* map = CoreManager::Get<MapSystem>();
    ASSERT_TRUE(dungeons && dungeons->Master && map && map->EncounterMaster);

    const auto rows = CoreManager::ContentLayer()->GetTableContents<Content::ContentDungeonBranchData>();
    ASSERT_GE(rows.size(), 5u);
    std::set<std::string> floors;
    int timed = 0;
    for (const auto& [hash, ref] : rows) {
        const auto row = ref.Get();
        const auto branch = dungeons->Master->GetBranch(row->ID);
        ASSERT_TRUE(branch) << row->ID;
        EXPECT_GT(branch->FloorCount(), 0) << row->ID;
        for (const auto& floor : branch->Encounters) {
            ASSERT_TRUE(floor) << row->ID;
            EXPECT_EQ(floor->Type, Combat::EncounterType::Dungeon) << floor->ID;
            EXPECT_EQ(map->EncounterMaster->GetEncounter(floor->ID), floor) << floor->ID;
            EXPECT_TRUE(floors.insert(floor->ID).second) << floor->ID << " is on two floors";
        }
        if (row->Type == Content::DungeonBranchType::TimeLimited) {
            EXPECT_LT(row->AvailableEnd_, Content::ContentDungeonBranchData::Never) << row->ID;
            EXPECT_LT(row->VisibleBegin_, row->AvailableBegin_) << row->ID;
        }
        // A recurring branch opens again in every interval, so it opens for a player of any later year; one that
        // stayed open for the whole interval would never close.
        if (row->Type == Content::DungeonBranchType::Recurring) {
            EXPECT_LT(row->RecurringStartDate_, Content::ContentDungeonBranchData::Never) << row->ID;
            EXPECT_GT(row->RecurringDuration, 0) << row->ID;
            EXPECT_LT(row->RecurringDuration, row->RecurringInterval) << row->ID;
        }
        if (row->Type != Content::DungeonBranchType::Permanent) ++timed;
    }
    EXPECT_GE(timed, 2);

    Await(dungeons->CheckDungeonData());
    const auto saved = CoreManager::DB()->Get<PlayerDungeonData>();
    ASSERT_TRUE(saved);
    EXPECT_TRUE(saved->Branches.ContainsKey("BranchTraining"));
    EXPECT_EQ(saved->Branches.Count(), 1);
}

// In Spanish what is said of a dungeon agrees with its name, whose article gives its gender: "El Osario" is cleared as
// "Superado", "La Cripta de la Obispa" as "Superada", and so for new and ended. Every name listed as feminine is a
// branch's.
TEST_F(DungeonContent, TheWordsSaidOfABranchAgreeWithItsName) {
    ReachHub();
    auto* dungeons = CoreManager::Get<DungeonSystem>();
    ASSERT_TRUE(dungeons && dungeons->Master);
    for (const std::string& listed : dungeons->Master->FeminineNames)
        EXPECT_TRUE(dungeons->Master->GetBranch(listed)) << listed << " is no branch";
    // The records take their names in the language of the launch.
    Play("language Spanish\nrelaunch\nwait state Hub within 60\nwait no object LoadingScreen within 30");
    dungeons = CoreManager::Get<DungeonSystem>();
    ASSERT_TRUE(dungeons && dungeons->Master);
    const auto rows = CoreManager::ContentLayer()->GetTableContents<Content::ContentDungeonBranchData>();
    for (const auto& [hash, ref] : rows) {
        const auto row = ref.Get();
        const std::string& name = row->InterfaceName;
        SCOPED_TRACE(name);
        ASSERT_TRUE(name.starts_with("El ") || name.starts_with("La ")) << "a name without the article of its gender";
        const char ending = name.starts_with("La ") ? 'a' : 'o';
        for (const char* key : {"DUNGEON_STATE_COMPLETED", "DUNGEON_STATE_EXPIRED", "DUNGEON_NOTIFICATION_NEW"}) {
            const std::string word = BranchWord(row->ID, key);
            EXPECT_TRUE(!word.empty() && word.back() == ending) << key << ": " << word;
        }
    }
}

// A floor's row in the list shows every reward that a win of the floor pays, as the results will show it: the coins
// and the training tokens of the Drill Yard's first floor, and room for all of the richest floor's.
TEST_F(DungeonContent, AFloorsRowShowsEveryRewardThatItsWinPays) {
    ReachHub();
    const auto* dungeons = CoreManager::Get<DungeonSystem>();
    const auto& roster = CoreManager::Require<Characters::CharacterCollection>();
    ASSERT_TRUE(dungeons && dungeons->Master && roster.XPConfig);
    for (const char* file : {"ui/theme.yaml", "ui/art.yaml", "ui/labels.yaml", "ui/controls.yaml", "ui/panels.yaml",
                             "map/map_screens.yaml", "dungeons/dungeon_screens.yaml"})
        UseSource(file);
    Engine::SceneObject& row = Build("Use: Dungeons/Floor");
    const auto thumbnails = row.GetComponentsInChildren<Widgets::ItemThumbnail>(Engine::Inactive::Include);
    size_t richest = 0;
    for (const auto& branch : dungeons->Master->Branches) {
        for (const auto& floor : branch->Encounters) {
            if (floor) richest = std::max(richest, floor->VictoryRewards(roster.XPConfig.get(), false).size());
        }
    }
    EXPECT_GE(richest, 4u);
    EXPECT_GE(thumbnails.size(), richest);

    const auto yard = dungeons->Master->GetBranch("BranchTraining");
    ASSERT_TRUE(yard && yard->FloorCount() > 0);
    const auto floors = DungeonBranchContent::BuildFloors(*yard, 0, 0, nullptr);
    const auto first = std::ranges::find(floors, 1, [](const auto& floor) { return floor->FloorNumber; });
    ASSERT_NE(first, floors.end());
    auto& shown = *row.GetComponent<DungeonBranchFloor>();
    shown.Floor = *first;
    shown.Refresh();
    std::vector<std::pair<int, int>> seen;
    for (const auto* thumbnail : thumbnails) {
        if (thumbnail->Owner().ActiveInHierarchy() && thumbnail->Item)
            seen.emplace_back(thumbnail->Item->RewardType, thumbnail->Item->Quantity);
    }
    std::vector<std::pair<int, int>> paid;
    for (const auto& reward : yard->Encounters.front()->VictoryRewards(roster.XPConfig.get(), false))
        paid.emplace_back(reward.RewardType, reward.Quantity);
    EXPECT_EQ(seen, paid);
    EXPECT_TRUE(std::ranges::any_of(paid, [](const auto& reward) {
        return reward.first == Studio::Core::XPGameObjectType::TypeID && reward.second > 0;
    })) << "the first floor pays no training tokens";
}

// The Drill Yard is fought again as often as the player likes, each time with its whole reward: its first floor pays
// less of everything than the first story mission does once, in the heroes' experience as on the card.
TEST_F(DungeonContent, TheDrillYardsFirstFloorPaysLessThanTheFirstStoryMission) {
    ReachHub();
    const auto* map = CoreManager::Get<MapSystem>();
    const auto* dungeons = CoreManager::Get<DungeonSystem>();
    const auto& roster = CoreManager::Require<Characters::CharacterCollection>();
    ASSERT_TRUE(map && map->EncounterMaster && dungeons && dungeons->Master && roster.XPConfig);
    const auto yard = dungeons->Master->GetBranch("BranchTraining");
    ASSERT_TRUE(yard && yard->FloorCount() > 0);
    const auto floor = yard->Encounters.front();
    const auto story = map->EncounterMaster->GetEncounter("L0_R1_Progression_1_Priestess_Tutorial");
    ASSERT_TRUE(floor && story);
    EXPECT_LT(floor->BaseXP(roster.XPConfig.get()), story->BaseXP(roster.XPConfig.get()));
    const auto storyRewards = story->VictoryRewards(roster.XPConfig.get(), false);
    for (const auto& reward : floor->VictoryRewards(roster.XPConfig.get(), false)) {
        const auto same =
            std::ranges::find(storyRewards, reward.RewardType, &Combat::Encounter::RewardList::value_type::RewardType);
        ASSERT_NE(same, storyRewards.end()) << "the story mission pays nothing of kind " << reward.RewardType;
        EXPECT_LT(reward.Quantity, same->Quantity) << "kind " << reward.RewardType;
    }
}

// The battle names the floor that is being played: on the Drill Yard, whose every floor can be played again, that is
// the floor the player picked, whatever floor the branch's record has reached.
TEST_F(DungeonContent, TheBattleNamesTheFloorThatThePlayerPicked) {
    ReachHub();
    auto* dungeons = CoreManager::Get<DungeonSystem>();
    auto* map = CoreManager::Get<MapSystem>();
    ASSERT_TRUE(dungeons && dungeons->Master && map);
    Await(dungeons->CheckDungeonData());
    const auto yard = dungeons->Master->GetBranch("BranchTraining");
    ASSERT_TRUE(yard && yard->Replayable);
    ASSERT_GE(yard->FloorCount(), 3);
    dungeons->CurrentBranchID = "BranchTraining";
    ASSERT_TRUE(dungeons->CurrentBranch());
    ASSERT_EQ(dungeons->CurrentBranch()->FloorIndex.Value(), 0);
    map->PendingEncounterSource = EncounterSource::Dungeon;
    for (const int picked : {0, 1, 2}) {
        map->PendingEncounter = yard->Encounters[static_cast<size_t>(picked)]->ID;
        EXPECT_EQ(map->DungeonFloor(), std::optional<int>(picked)) << "floor " << picked + 1 << " picked";
    }
    map->PendingEncounterSource = EncounterSource::Campaign;
    EXPECT_EQ(map->DungeonFloor(), std::nullopt);
}

TEST_F(DungeonContent, TheHubForgetsTheOpenedBranch) {
    ReachHub();
    auto* dungeons = CoreManager::Get<DungeonSystem>();
    ASSERT_TRUE(dungeons);
    CoreManager::DB()->Get<PlayerDungeonData>()->Branches.GetOrAdd("BranchCrypt");
    dungeons->CurrentBranchID = "BranchCrypt";
    ASSERT_TRUE(dungeons->CurrentBranch());

    Studio::StateManagement::StateManager::ChangeState<State::Campaign, State::Hub>();
    Play("wait state Campaign within 60");
    EXPECT_EQ(dungeons->CurrentBranchID, "BranchCrypt");
    Studio::StateManagement::StateManager::ChangeState<State::Hub>();
    Play("wait state Hub within 60");
    EXPECT_EQ(dungeons->CurrentBranchID, "");
    EXPECT_FALSE(dungeons->CurrentBranch());
    EXPECT_FALSE(dungeons->CurrentBranchSO());
}

}  // namespace
}  // namespace Korvex::Map
