#include <gmock/gmock.h>

#include "combat/simulation/battle/combat_visualiser_stub.h"
#include "combat/simulation/entities/combatant.h"
#include "engine/base/random.h"
#include "engine/scene/world.h"
#include "rules/rules_fixture.h"
#include "support/battle_story.h"

namespace {

using namespace Korvex::Combat;
using Engine::DataNode;

const std::vector<std::string> Team{"Auto/Paladin", "Auto/Sorcerer", "Auto/Gunslinger"};

/// Authored battles, with every side under the standard AI, on the rules alone.
class AuthoredBattles : public Testing::RulesFixture {
protected:
    void SetUp() override {
        RulesFixture::SetUp();
        // The heroes play as every hero did when these battles were recorded, before a support hero kept behind the
        // fighters: the sorcerer of this team is one.
        DataNode asRecorded = Record("BehaviourSimple", {});
        asRecorded.Key = "Test/HeroAsRecorded";
        asRecorded.Set("Phases", DataNode::List())
            .Add(Record("", {{"ActionQuota", "Behaviours/HeroQuota"},
                             {"MoveActionCost", "Behaviours/MoveCost"},
                             {"AttackActionCost", "Behaviours/ActionCost"},
                             {"AbilityActionCost", "Behaviours/ActionCost"},
                             {"MissionTargetingAssetRef", "Targeting/Objective"},
                             {"AttackTargetingAssetRef", "Targeting/Nearest"},
                             {"MovementTargetingAssetRef", "Targeting/Approach"},
                             {"InteractTargetingAssetRef", "Targeting/ClearTheWay"}}));
        Define(std::move(asRecorded));
        DefineTeam("Auto", "Test/HeroAsRecorded");
        // A boss's room of a later act, met early.
        DataNode battery = Record("Encounter", {});
        battery.Key = "Test/Battery";
        battery.Set("RoomInstanceSets", DataNode::List())
            .Add(Record("", {{"Room", "Rooms/Act3/Battery"}, {"Level", "9"}}));
        Define(std::move(battery));
        // The first two acts' bosses at the levels these battles were recorded at, before each stood above his act's
        // other foes.
        for (const auto& [name, first, second] :
             {std::tuple("Test/CourtAsRecorded", std::pair("Rooms/Act1/Embers", "1"),
                         std::pair("Rooms/Act1/Court", "1")),
              {"Test/PyreAsRecorded", {"Rooms/Act2/Barrow", "8"}, {"Rooms/Act2/Pyre", "9"}}}) {
            DataNode encounter = Record("Encounter", {});
            encounter.Key = name;
            DataNode& rooms = encounter.Set("RoomInstanceSets", DataNode::List());
            for (const auto& [room, level] : {first, second}) rooms.Add(Record("", {{"Room", room}, {"Level", level}}));
            Define(std::move(encounter));
        }
    }

    /// Plays the battle from that seed to its end, and tells its story.
    std::string Play(const std::string& encounter, uint64_t seed, int level) {
        Engine::Rng() = Engine::Random(seed);
        LoadBattle(encounter, Team, level);
        Testing::BattleStory story;
        const bool won = PlayToEnd([&] { story.Note(*Simulator); });
        std::string told = story.End(*Simulator, won);
        UnloadBattle();
        return told;
    }
};

// The campaign's battles run to their end with a presenter that shows nothing, and no picture is made for any
// combatant: this program links no visual, camera, HUD or player control to make one with. A seed decides the
// whole battle, so playing it again in the same run goes the same way, turn by turn.
TEST_F(AuthoredBattles, AreFoughtToTheirEndUnseenAndTheSameSeedGivesTheSameBattle) {
    Engine::Rng() = Engine::Random(1);
    LoadBattle("Encounters/L0_Boss", Team, 8);
    ASSERT_TRUE(Simulator->CombatVisualiser.As<CombatVisualiserStub>());
    Testing::BattleStory story;
    const bool won = PlayToEnd([&] {
        story.Note(*Simulator);
        for (const auto* side : {&Simulator->Players, &Simulator->Enemies}) {
            for (const auto& entity : *side) EXPECT_FALSE(entity->VisualEntity.IsSet()) << entity->Name();
        }
    });
    EXPECT_TRUE(won);
    EXPECT_TRUE(std::ranges::any_of(Simulator->Players, [](const auto& hero) { return Health(*hero) > 0; }));
    EXPECT_THAT(Simulator->TotalTurnCount, testing::AllOf(testing::Gt(0), testing::Le(20)));
    const std::string first = story.End(*Simulator, won);
    UnloadBattle();

    EXPECT_EQ(Play("Encounters/L0_Boss", 1, 8), first);
}

// Every step of these battles is what the AI chose with its searches as they were before they were made faster (a
// linear scan of the open list, every cell reset before a search, a search of its own for every goal), on the content
// as it stands: the same seed must give the same walks, strikes, abilities and deaths. A change to the rules or to the
// authored content of these battles means recording them again with the AI as it was, never with the faster one.
// The court alone was recorded again with the faster searches, when the heroes came to strike the arbiter by any of his
// cells, a choice of target and no search, and again when the embers' yard before it moved its hexer off the middle of
// its far side; the path search and its filter for many goals are held to the first-written search, ties included, by
// the grid's own tests (path_reference_test), and the other two battles still go step by step as recorded.
TEST_F(AuthoredBattles, SeededBattlesGoAsTheyWentBefore) {
    const struct {
        const char* Encounter;
        uint64_t Seed;
        int Level;
        const char* Story;
    } battles[] = {
        {"Test/CourtAsRecorded", 1, 8, "won after 5 rounds in room 2, 40f511e39146cbb0"},
        {"Test/PyreAsRecorded", 7, 8, "lost after 6 rounds in room 1, 9511950f0af1567a"},
        {"Test/Battery", 1234, 10, "lost after 3 rounds in room 0, 004ae02a2ab92d6b"},
    };
    // And the bosses as they were then: the arbiter two levels above his room rather than three, and the matron and
    // the cannoneer with no more health than their levels give.
    const std::vector<std::pair<std::string, std::vector<std::pair<std::string, std::string>>>> bosses{
        {"Enemies/Arbiter",
         {{"Class", "Class_Arbiter"},
          {"Name", "CLASS_ARBITER"},
          {"Quality", "ThreeStar"},
          {"RoomStartingLevelOffset", "2"},
          {"Ability", "Ability_Condemn"},
          {"Perk", "Perk_Judgement"},
          {"BehaviourOverride", "Behaviours/Boss"}}},
        {"Enemies/Matron",
         {{"Class", "Class_Matron"},
          {"Name", "CLASS_MATRON"},
          {"Quality", "ThreeStar"},
          {"RoomStartingLevelOffset", "2"},
          {"Ability", "Ability_AshenBrand"},
          {"Perk", "Perk_BornOfAsh"},
          {"BehaviourOverride", "Behaviours/Boss"}}},
        {"Enemies/Boomer",
         {{"Class", "Class_Boomer"},
          {"Name", "CLASS_BOOMER"},
          {"Quality", "ThreeStar"},
          {"RoomStartingLevelOffset", "2"},
          {"Ability", "Ability_Bombard"},
          {"AbilityLevel", "2"},
          {"BehaviourOverride", "Behaviours/Cannoneer"}}},
    };
    for (const auto& [key, fields] : bosses) {
        DataNode boss = Record("ScriptableCharacterInitData", fields);
        boss.Key = key;
        Define(std::move(boss));
    }
    for (const auto& [encounter, seed, level, story] : battles) {
        EXPECT_EQ(Play(encounter, seed, level), story) << encounter;
    }
}

}  // namespace
