/*
 * Drives the cinematic system through real state changes: a loaded, unseen cinematic whose trigger
 * matches takes the game into CinematicState, plays its timeline, is recorded in the saved
 * dialogue data and lets the interrupted change go on. Each test loads what it needs with Preload
 * first and then enters a state, logs an event or calls the service directly. The last test leaves
 * the service aside and looks at how a dialogue clip holds its timeline.
 */
#include "presentation/cinematics/cinematic_system.h"
#include "core/events/events.h"
#include "core/services/i_dialogue_system.h"
#include "data/save/records/player_data.h"
#include "engine/animation/timeline/playable_director.h"
#include "presentation/cinematics/cinematic_playables.h"
#include "state/state_manager.h"
#include "support/stand_in_dialogue.h"
#include "support/state_flow_fixture.h"

namespace {

using namespace Korvex::StateManagement::State;
using Studio::Cinematics::Cinematic;
using Studio::Cinematics::CinematicSystem;
using Studio::Core::Events;
using Studio::Core::EventsBase;
using Studio::Core::EventType;
using Studio::Data::Database::DialogueData;
using Studio::StateManagement::StateManager;

// Three cinematics of two seconds: two that the map triggers and one that the forge does.
constexpr const char* Content = R"(
Test/_Cinematic:
  Takes: {ID: , State: Campaign}
  Cinematic: {CinematicID: $ID, TriggerEvent: ., Director: .}
  InspectableEvent: {Type: StateEnter, Params: [{ParamType: State, ParamValue: $State}]}
  PlayableDirector: {Timeline: {Duration: 2}}
Test/MapOne: {Use: Test/_Cinematic, With: {ID: MapOne}}
Test/MapTwo: {Use: Test/_Cinematic, With: {ID: MapTwo}}
Test/Forging: {Use: Test/_Cinematic, With: {ID: Forging, State: forge}}
Test/Cinematics: !CinematicMaster
  Cinematics:
    - {CinematicID: MapOne, TriggerType: StateEnter, CinematicDataRef: Test/MapOne}
    - {CinematicID: MapTwo, TriggerType: StateEnter, CinematicDataRef: Test/MapTwo}
    - {CinematicID: Forging, TriggerType: StateEnter, CinematicDataRef: Test/Forging}
)";

class Cinematics : public Testing::StateFlowFixture {
protected:
    void SetUp() override {
        // The state lists are filled in before the base SetUp runs, and Content is defined before
        // the system is built, because the system's Master is given by a name from it.
        States = R"(MajorStateInfoList: [{State: Blackboard}, {State: Hub}]
StateInfoList: [{State: Campaign, ParentStates: Hub}, {State: Forge, ParentStates: Hub}, {State: CinematicState}])";
        StateFlowFixture::SetUp();
        Define(Content);
        Service = Build("{CinematicSystem: {Master: Test/Cinematics, CinematicRoot: Root}, Children: {Root: {}}}")
                      .GetComponent<CinematicSystem>();
        Step(2);
    }

    void Preload(const std::string& id) {
        Service->PreloadCinematic(id);
        // Loading takes frames, so this returns only when the cinematic is in the loaded list. A
        // state entered earlier could find nothing to play.
        StepUntil("the load of " + id, [this, id] { return Service->LoadedCinematics().Contains(id); });
    }

    bool Seen(const std::string& id) const { return DB->Get<DialogueData>()->CompletedCinematics_.ContainsValue(id); }

    Engine::Ref<CinematicSystem> Service;
};

TEST_F(Cinematics, AnUnseenCinematicInterruptsItsStatePlaysAndResumesTheChange) {
    Preload("MapOne");
    Preload("Forging");
    Go<Campaign>(Studio::StateManagement::StateOf<Hub>());
    EXPECT_TRUE(StateManager::IsState<CinematicState>());
    ASSERT_TRUE(Service->IsRunning());
    EXPECT_EQ(Service->CurrentCinematic()->CinematicID, "MapOne");

    // Both conditions are needed: the change has to have arrived at the map and also to be
    // finished. The limit of 5 leaves room for the two seconds of the timeline.
    StepUntil("the map", [] { return StateManager::IsState<Campaign>() && !StateManager::IsChangingState(); }, 5);
    EXPECT_TRUE(Seen("MapOne"));
    EXPECT_FALSE(Service->IsRunning());
    EXPECT_EQ(Service->CurrentCinematic(), nullptr);
    EXPECT_FALSE(Service->LoadedCinematics().Contains("MapOne"));
    // The major state was handed to the change that the cinematic interrupted, so this shows that
    // the resumed change kept its arguments.
    EXPECT_EQ(StateManager::CurrentMajorState(), Studio::StateManagement::StateOf<Hub>());

    // The forge's trigger names "forge": the comparison is exact.
    Go<Forge>();
    EXPECT_TRUE(StateManager::IsState<Forge>());
    EXPECT_FALSE(Seen("Forging"));
}

TEST_F(Cinematics, ASeenCinematicNeverInterrupts) {
    DB->Get<DialogueData>()->CompletedCinematics_.AddAndWrap("MapOne");
    Preload("MapOne");
    Go<Campaign>(Studio::StateManagement::StateOf<Hub>());
    EXPECT_TRUE(StateManager::IsState<Campaign>());
}

// The second of two cinematics of one state waits for the next entry, instead of stranding the game in the cinematic
// state with the change that it resumed already used up.
TEST_F(Cinematics, TwoCinematicsOfOneStatePlayAtItsNextEntriesInListOrder) {
    Preload("MapOne");
    Preload("MapTwo");
    for (const char* id : {"MapOne", "MapTwo"}) {
        // Going back to the hub makes the next Go a fresh entry. On the first pass MapOne plays
        // and MapTwo stays loaded; on the second MapOne has been seen, so the turn falls to
        // MapTwo.
        Go<Hub>();
        Go<Campaign>();
        ASSERT_TRUE(StateManager::IsState<CinematicState>()) << id;
        EXPECT_EQ(Service->CurrentCinematic()->CinematicID, id);
        StepUntil("the map", [] { return StateManager::IsState<Campaign>() && !StateManager::IsChangingState(); }, 5);
        EXPECT_TRUE(Seen(id));
    }
}

TEST_F(Cinematics, ASkipEndsTheRunAtTheNextTestAndABatchedEventTriggersToo) {
    Preload("MapOne");
    // The event is logged as a batch of one, without a state change by the test, so the trigger
    // has to be found through the batched path.
    EventsBase::LogEvents({EventsBase::GetEventArgs(EventType::StatePreEnter, 1, Events::State("Campaign"))});
    StepUntil("the cinematic", [] { return StateManager::IsState<CinematicState>(); });
    Step();
    Service->CurrentCinematic()->Skip();
    // Two frames are far less than the two seconds of the timeline, so the cinematic counts as
    // seen because of the skip and not because it ran out.
    Step(2);
    EXPECT_TRUE(Seen("MapOne"));
}

TEST_F(Cinematics, TheEndIsATenthOfASecondAwayInSinglePrecision) {
    Preload("MapOne");
    Cinematic& cin = *Service->LoadedCinematics().ValueOr("MapOne");
    const struct {
        double Left;
        bool Ends;
    } cases[] = {{0.05, true}, {0.1, true}, {0.15, false}};
    // The middle case depends on the precision. With a duration of 2 the time is set to 1.9, and
    // in double precision 2 - 1.9 comes out slightly above 0.1, which would not count as the end.
    // Rounded to single precision, the rest equals 0.1f, and the run is over.
    for (const auto& step : cases) {
        const Engine::Task<> run = cin.Run();
        // Paused, the timeline stays where SetTime puts it, so the steps below cannot carry the
        // 0.15 case over the limit.
        cin.Director->Pause();
        cin.Director->SetTime(cin.Director->Duration() - step.Left);
        Step(2);
        EXPECT_EQ(run.IsCompleted(), step.Ends) << step.Left;
        cin.Director->Stop();
        Step();
    }
}

TEST_F(Cinematics, NullAndOverlappingRunsAreRefused) {
    Preload("MapOne");
    ExpectError("Null cinematic passed to RunCinematicAsyncVoid");
    Service->RunCinematicAsyncVoid(nullptr);
    Cinematic* cin = Service->LoadedCinematics().ValueOr("MapOne").Get();
    Service->RunCinematicAsyncVoid(cin);
    ExpectError("Can't run a cinematic while one is already running.");
    Service->RunCinematicAsyncVoid(cin);
    ExpectError("is loaded already");
    Service->PreloadCinematic("MapOne");
    Step(3);
    // The refused second load has left the list as it was, with the one entry.
    EXPECT_EQ(Service->LoadedCinematics().size(), 1u);
}

// The timeline waits at the clip for the dialogue, and then goes on from the clip's length further on; a clip that
// has ended before its dialogue does not jump.
TEST_F(Cinematics, ADialogueClipHoldsTheTimelineUntilItsDialogueEnds) {
    auto& dialogues = Build("{}").AddComponent<Testing::StandInDialogue>();
    dialogues.Running = false;
    Studio::Core::CoreManager::Provide<Studio::Dialogue::IDialogueSystem>(&dialogues);
    Engine::PlayableDirector& director = *Build(R"(
PlayableDirector:
  Timeline:
    Duration: 10
    Tracks:
      Talk: !DialoguePlayableAsset {DialogueID: Hello, PauseDirectorAtStart: true, Start: 1, Duration: 2}
      Later: !DialoguePlayableAsset {DialogueID: Late, Start: 6, Duration: 0.5}
)")
                                              .GetComponent<Engine::PlayableDirector>();
    director.Play();
    StepUntil("the first clip", [&] { return !dialogues.Started.empty(); });
    EXPECT_THAT(dialogues.Started, testing::ElementsAre("Hello"));
    const double held = director.Time();
    Step(10);
    EXPECT_FALSE(director.IsPlaying());
    EXPECT_DOUBLE_EQ(director.Time(), held);

    dialogues.Running = false;
    Step(2);
    EXPECT_TRUE(director.IsPlaying());
    // The clip starts at 1 and lasts 2, so a timeline held at about 1 continues from about 3.
    EXPECT_GE(director.Time(), held + 2);

    // Without a pause the second clip is over before its dialogue, and the timeline is not moved by it.
    StepUntil("the second clip", [&] { return dialogues.Started.size() == 2; });
    StepUntil("the end of the clip", [&] { return director.Time() > 6.6; });
    const double before = director.Time();
    dialogues.Running = false;
    Step(2);
    // A jump by the clip's length would add at least 0.5, while two frames of normal play add much
    // less.
    EXPECT_LT(director.Time(), before + 0.5);
}

}  // namespace
