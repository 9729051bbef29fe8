/*
 * Checks which cinematics are loaded in the Hub state and that entering Campaign plays the loaded
 * one. The fixture defines four records, sets the current act and one seen ID in the save data,
 * then builds the system that reads them. The test walks through the states and compares the
 * system's loaded IDs and the saved list of completed ones.
 */
#include "combat/scene/cinematics/mv_cinematic_system.h"
#include "data/save/records/map_data.h"
#include "data/save/records/player_data.h"
#include "state/state_manager.h"
#include "support/state_flow_fixture.h"

namespace {

using namespace Korvex::StateManagement::State;
using Korvex::Cinematics::MvCinematicSystem;
using Studio::Data::Database::DialogueData;
using Studio::StateManagement::StateManager;
using Studio::StateManagement::StateOf;

// Act cinematics of the map for the acts 1 and 2, one of them seen, and one that follows a battle.
constexpr const char* Content = R"(
Test/_Act:
  Takes: {ID: , Type: StateEnter}
  Cinematic: {CinematicID: $ID, TriggerEvent: ., Director: .}
  InspectableEvent: {Type: $Type, Params: [{ParamType: State, ParamValue: Campaign}]}
  PlayableDirector: {Timeline: {Duration: 1}}
Test/ActOne: {Use: Test/_Act, With: {ID: ActOne}}
Test/ActTwo: {Use: Test/_Act, With: {ID: ActTwo}}
Test/ActTwoSeen: {Use: Test/_Act, With: {ID: ActTwoSeen}}
Test/AfterBoss: {Use: Test/_Act, With: {ID: AfterBoss, Type: DefeatBattle}}
Test/Cinematics: !CinematicMaster
  Cinematics:
    - {CinematicID: ActOne, AssociatedAct: 1, TriggerType: StateEnter, CinematicDataRef: Test/ActOne}
    - {CinematicID: ActTwo, AssociatedAct: 2, TriggerType: StateEnter, CinematicDataRef: Test/ActTwo}
    - {CinematicID: ActTwoSeen, AssociatedAct: 2, TriggerType: StateEnter, CinematicDataRef: Test/ActTwoSeen}
    - {CinematicID: AfterBoss, AssociatedAct: 2, TriggerType: DefeatBattle, TriggerParams: [{ParamType: Battle, ParamValue: Boss}], CinematicDataRef: Test/AfterBoss}
)";

class GameCinematics : public Testing::StateFlowFixture {
protected:
    void SetUp() override {
        States = R"(MajorStateInfoList: [{State: Blackboard}, {State: Hub}]
StateInfoList: [{State: Campaign, ParentStates: Hub}, {State: CinematicState}])";
        StateFlowFixture::SetUp();
        // Comes before Build, whose Master refers to Test/Cinematics by its address.
        Define(Content);
        // Act 2 rules out ActOne, whose AssociatedAct is 1.
        DB->Get<Korvex::Map::MapData>()->LoopIndex.SetValue(2);
        // Rules out ActTwoSeen, although its act and trigger match those of ActTwo.
        DB->Get<DialogueData>()->CompletedCinematics_.AddAndWrap("ActTwoSeen");
        Service = Build("{MvCinematicSystem: {Master: Test/Cinematics, CinematicRoot: Root}, Children: {Root: {}}}")
                      .GetComponent<MvCinematicSystem>();
        Step(2);
    }

    // IDs of what the system holds now, empty when nothing is loaded; needs the Service that SetUp
    // assigns.
    std::vector<std::string> Loaded() const {
        std::vector<std::string> ids;
        for (const auto& [id, cin] : Service->LoadedCinematics()) ids.push_back(id);
        return ids;
    }

    Engine::Ref<MvCinematicSystem> Service;
};

TEST_F(GameCinematics, TheTownLoadsTheUnseenCinematicsOfTheCurrentActAndTheMapPlaysThem) {
    Go<Hub>();
    // Of the four records, ActOne has another act, ActTwoSeen is already completed and AfterBoss
    // waits for a DefeatBattle trigger, which leaves ActTwo.
    EXPECT_THAT(Loaded(), testing::ElementsAre("ActTwo"));
    Go<Campaign>();
    EXPECT_TRUE(StateManager::IsState<CinematicState>());
    // Campaign alone is not enough: the change back from CinematicState must also have finished.
    StepUntil("the map", [] { return StateManager::IsState<Campaign>() && !StateManager::IsChangingState(); }, 5);
    EXPECT_TRUE(DB->Get<DialogueData>()->CompletedCinematics_.ContainsValue("ActTwo"));

    // Seen, it is not loaded again; leaving the town releases whatever did not play.
    Go<Blackboard>();
    EXPECT_THAT(Loaded(), testing::IsEmpty());
    // ActTwo now counts as completed too, so none of the four records qualifies on this second
    // visit.
    Go<Hub>();
    EXPECT_THAT(Loaded(), testing::IsEmpty());
}

}  // namespace
