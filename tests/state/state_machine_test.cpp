/*
 * Drives the state manager through real state changes and compares what happened, line by line,
 * with what was expected. Witness, Cover, Screen and Ranked write into one shared Journal as the
 * manager calls them. The fixture's Go empties that journal, requests a change, steps until no
 * change is running and returns the lines, so a test's expectations are ordered traces of one
 * change. Launch must come before the first Go, since it defines the states, builds the manager
 * and enters Blackboard.
 */
#include <nlohmann/json.hpp>

#include "core/core_manager.h"
#include "core/device/kernel.h"
#include "core/events/events.h"
#include "core/services/i_screen_transition.h"
#include "data/content/i_content_data_loader.h"
#include "engine/ui/rect_transform.h"
#include "state/components/state_object.h"
#include "state/components/state_root_component.h"
#include "state/device_profiled_reference.h"
#include "state/state_manager.h"
#include "support/game_fixture.h"

namespace {

using namespace Studio::Core;
using namespace Studio::StateManagement;
using namespace Korvex::StateManagement::State;
using Engine::Task;
using testing::ElementsAre;
using testing::IsEmpty;

// Shared by the components and the tests. Slow and Broken hold a state's name and must be set
// before the change that loads it, because Witness compares them as its load starts.
struct Journal {
    std::vector<std::string> Lines;
    /// The load of this state takes ten frames.
    std::string Slow;
    /// The load of this state fails.
    std::string Broken;
};

Journal& TheJournal() {
    return Engine::Global<Journal>();
}

void Note(std::string line) {
    TheJournal().Lines.push_back(std::move(line));
}

// Takes the name from the manager at the moment of the call, so "exit Hub" also shows that Hub is
// still the current state while exit handlers run, and "enter Hub" that the switch has been made
// by then.
class Witness : public ListenerHandlerComponent, public IStateHandler<All>, public IStateAllHandler {
    void OnEnterState(All, StateType) override { Note("enter " + StateManager::CurrentState().Name()); }
    void OnExitState(All, StateType) override { Note("exit " + StateManager::CurrentState().Name()); }

    Task<> LoadStateData(std::string state) override {
        if (state == TheJournal().Broken) throw std::runtime_error("no such scene");
        if (state == TheJournal().Slow) co_await Engine::DelayFrames(10);
        // Written after the failure check and the delay, so a "load" line marks the end of a load.
        // A broken state leaves no such line.
        Note("load " + state);
    }
    Task<> UnloadStateData(std::string state) override {
        Note("unload " + state);
        return {};
    }
};

class Cover : public Engine::Component, public IScreenTransition {
    bool IsTransitionActive() const override { return false; }
    bool IsActive() const override { return false; }
    Task<> StartIntro() override { return Play("intro"); }
    Task<> StartOutro() override { return Play("outro"); }
    void CompleteIntro() override {}
    void CompleteOutro() override {}

    // Notes the half as it starts and finishes on the next update, so the change has something
    // real to wait for.
    static Task<> Play(const char* half) {
        Note(half);
        return Engine::NextUpdate();
    }
};

/// Says that newer content waits, and has none to give.
class PendingContent : public Engine::Component, public Studio::Data::IO::IContentDataLoader {
    Engine::AsyncManualResetEvent& InitialisedWaitHandle() override { return Initialised; }
    Task<> InitialiseAsync() override { return {}; }
    // Stays true, so both checks that Launch switches on for Hub, on entry and on exit, find
    // something pending.
    bool IsPendingChanges() const override { return true; }
    Task<std::string> StreamJsonDataAsync(std::string, bool, Studio::Data::IO::TextCallback, bool) override {
        co_return "";
    }
    std::string StreamJsonPersistentData(const std::string&, bool, const Studio::Data::IO::TextCallback&) override {
        return "";
    }
    Task<nlohmann::ordered_json> StreamBsonDataAsync(std::string, Studio::Data::Framework::BsonRoot) override {
        co_return nlohmann::ordered_json{};
    }
    Task<> StreamImageAsync(std::string, Studio::Data::IO::SpriteCallback) override { return {}; }

    Engine::AsyncManualResetEvent Initialised;
};

class Screen : public StateContentComponent {
    void Populate() override { Note("populate"); }
    void Depopulate() override { Note("depopulate"); }
};

class StateMachine : public Testing::GameFixture {
protected:
    StateMachine() { Types.Add<Screen>("Screen"); }

    // Forge, Campaign, Gacha and Caravan hang under Hub, and the last two under Combat as well.
    // Their ParentStatesLow is empty, so with low memory they belong to no major state and load
    // only when they are needed. Changing this table changes the expected traces of nearly the
    // whole suite.
    void Launch(DeviceMemoryLevel memory = DeviceMemoryLevel::High) {
        Kernel::SetMemoryLevel(memory);
        Define(R"(
Test/States: !StateMaster
  MajorStateInfoList:
    - {State: Blackboard, PreventUnload: true, SuppressTransitionTo: Hub}
    - {State: Hub, CheckNewDataOnEnter: true, CheckNewDataOnExit: true}
    - {State: Combat}
  StateInfoList:
    - {State: Forge, ParentStates: Hub, DoNotWaitOnLoading: true}
    - {State: Campaign, ParentStates: Hub, BlockingLoad: true}
    - {State: Gacha, ParentStates: [Hub, Combat], ParentStatesLow: [], DependentOnStatesWhenIndependent: Caravan}
    - {State: Caravan, ParentStates: [Hub, Combat], ParentStatesLow: []}
)");
        Engine::SceneObject& root = Build("StateManager: {StateMaster: Test/States}");
        root.AddComponent<Witness>();
        CoreManager::Provide<IScreenTransition>(root.AddComponent<Cover>());
        Step(2);
        // Gives every test the same starting point: Blackboard is current, and the first change
        // away from it begins its history there.
        Go<Blackboard>();
    }

    /// What happened during the change.
    template <class S>
    std::vector<std::string> Go(StateType majorOverride = {}) {
        // Drops the lines of earlier changes, including loads that ended between two calls, so the
        // result covers this change alone.
        TheJournal().Lines.clear();
        StateManager::ChangeState<S>(majorOverride);
        // A refused request starts no change, so this holds and the result is empty. If an earlier
        // change is still running, this waits for that one instead.
        StepUntil("the change", [] { return !StateManager::IsChangingState(); });
        return TheJournal().Lines;
    }
};

TEST_F(StateMachine, AMajorChangeMovesOnlyTheDataThatTheTwoMajorsDoNotShare) {
    Launch();
    // No intro or outro here, because Blackboard suppresses the transition to Hub. Campaign loads
    // ahead of its siblings, being marked BlockingLoad.
    EXPECT_THAT(Go<Hub>(), ElementsAre("exit Blackboard", "load Hub", "load Campaign", "load Forge", "load Caravan",
                                       "load Gacha", "enter Hub"));
    // Campaign's data came with Hub, so nothing loads and no transition covers the change.
    EXPECT_THAT(Go<Campaign>(), ElementsAre("exit Hub", "enter Campaign"));
    // Children unload before their major. Gacha and Caravan do not appear, since Combat is their
    // parent too and their data stays.
    EXPECT_THAT(Go<Combat>(), ElementsAre("intro", "exit Campaign", "unload Forge", "unload Campaign", "unload Hub",
                                          "load Combat", "enter Combat", "outro"));
}

TEST_F(StateMachine, AMinorStateAwayFromHomeLoadsBesideTheMajorUnlessOverridden) {
    Launch();
    Go<Combat>();
    // Campaign does not belong to Combat, so it is loaded by itself while Combat stays loaded and
    // remains the major state. Going back therefore unloads only Campaign.
    EXPECT_THAT(Go<Campaign>(), ElementsAre("intro", "exit Combat", "load Campaign", "enter Campaign", "outro"));
    EXPECT_EQ(StateManager::CurrentMajorState(), StateOf<Combat>());
    EXPECT_THAT(Go<Combat>(), ElementsAre("intro", "exit Campaign", "unload Campaign", "enter Combat", "outro"));

    // With Hub as the override the major really changes: Combat goes, and Hub comes with the
    // children that are not loaded yet. Caravan and Gacha were kept from Combat.
    EXPECT_THAT(Go<Campaign>(StateOf<Hub>()), ElementsAre("intro", "exit Combat", "unload Combat", "load Hub",
                                                          "load Campaign", "load Forge", "enter Campaign", "outro"));
    EXPECT_EQ(StateManager::CurrentMajorState(), StateOf<Hub>());
}

TEST_F(StateMachine, WithLittleMemoryAStateBringsAndTakesItsDependencies) {
    Launch(DeviceMemoryLevel::Low);
    Go<Hub>();
    // Caravan is loaded first because Gacha depends on it when it stands alone, and on the way
    // back it is unloaded last for the same reason.
    EXPECT_THAT(Go<Gacha>(), ElementsAre("intro", "exit Hub", "load Caravan", "load Gacha", "enter Gacha", "outro"));
    EXPECT_THAT(Go<Hub>(), ElementsAre("intro", "exit Gacha", "unload Gacha", "unload Caravan", "enter Hub", "outro"));
}

TEST_F(StateMachine, ALateChildHoldsUpOnlyItsOwnEntry) {
    Launch();
    TheJournal().Slow = "Forge";
    EXPECT_THAT(Go<Hub>(), testing::Not(testing::Contains("load Forge")));
    // Go emptied the journal first, so "load Forge" in this trace proves that the load was still
    // running when Forge was requested and that its entry waited for it.
    EXPECT_THAT(Go<Forge>(), ElementsAre("exit Hub", "load Forge", "enter Forge"));
}

// Forge is marked DoNotWaitOnLoading, so the change to Hub completes without its load. The failure
// must then reach the critical error by itself.
TEST_F(StateMachine, AFailedLoadEndsAtTheCriticalErrorEvenWhenNobodyAwaitsIt) {
    Launch();
    TheJournal().Broken = "Forge";
    ExpectError("Loading Forge failed: no such scene");
    Go<Hub>();
    EXPECT_EQ(CoreManager::Instance()->CriticalError(), ErrorType::Generic);
}

TEST_F(StateMachine, AFailedChangeEndsAtTheCriticalErrorAndIsNotUndone) {
    Launch();
    ExpectError("The change to Empty failed: Missing StateInfo for: Empty");
    StateManager::ChangeState<Empty>();
    // A fixed number of frames instead of Go, because the failed change stays open and Go would
    // wait for an end that does not come.
    Step(10);
    EXPECT_EQ(CoreManager::Instance()->CriticalError(), ErrorType::Generic);
    EXPECT_TRUE(StateManager::IsChangingState());
}

TEST_F(StateMachine, NewerContentIsAnnouncedWithoutStoppingTheChange) {
    Launch();
    Go<Hub>();
    // Provided only once Hub is current, so the next two changes meet it on leaving Hub and then
    // on entering it.
    CoreManager::Provide<Studio::Data::IO::IContentDataLoader>(Build("{}").AddComponent<PendingContent>());
    EXPECT_THAT(Go<Combat>(), ElementsAre("intro", "exit Hub", "unload Forge", "unload Campaign", "unload Hub",
                                          "load Combat", "enter Combat", "outro"));
    EXPECT_THAT(Go<Hub>(), testing::Contains("outro"));
    EXPECT_TRUE(StateManager::IsState<Hub>());
}

TEST_F(StateMachine, RefusedRequestsChangeNothingButStillResetTheTimeScale) {
    Launch();
    Engine::Time().Scale = 0.0f;
    // Blackboard is already current, so the request is refused without an error, yet the time
    // scale returns from 0 to 1.
    EXPECT_THAT(Go<Blackboard>(), IsEmpty());
    EXPECT_EQ(Engine::Time().Scale, 1.0f);

    ExpectError("State.All");
    EXPECT_THAT(Go<All>(), IsEmpty());
    // Forge stands in StateInfoList and not among the major states, so it cannot serve as an
    // override.
    ExpectError("Invalid major state override passed to ChangeState: Forge");
    EXPECT_THAT(Go<Hub>(StateOf<Forge>()), IsEmpty());

    ExpectError("Tried changing state while already in a state change");
    StateManager::ChangeState<Hub>();
    // Refused while the change to Hub runs. Go then waits for that change to finish, which is why
    // Hub is current afterwards.
    Go<Combat>();
    EXPECT_TRUE(StateManager::IsState<Hub>());
}

TEST_F(StateMachine, GoingBackRetracesTheHistoryAndSkipsDisallowedStates) {
    Launch();
    Go<Hub>();
    Go<Campaign>();
    Go<Forge>();
    Go<Previous>();
    EXPECT_TRUE(StateManager::IsState<Campaign>());
    Go<Previous>();
    EXPECT_TRUE(StateManager::IsState<Hub>());
    // Going back consumes the history instead of adding to it: after Blackboard, Hub, Campaign,
    // Forge and two steps back, Blackboard comes next and not Campaign.
    EXPECT_EQ(StateManager::PreviousState(), StateOf<Blackboard>());

    Go<Gacha>();
    Go<Forge>();
    // Gacha was the state just left, but it is not one to return to, and Caravan is expected in
    // its place.
    EXPECT_EQ(StateManager::PreviousState(), StateOf<Caravan>());
}

TEST_F(StateMachine, AnInjectedStateHoldsTheRequestBackUntilTheFlowResumes) {
    Launch();
    Go<Combat>();
    Engine::Object cinematics;
    EventsBase::EventLoggedEvent().Subscribe(&cinematics, [&](const EventsBase::EventArgs& event) {
        if (event.Type != EventType::StatePreEnter) return;
        // Unsubscribes before injecting, so that the entry of Caravan itself does not inject once
        // more.
        EventsBase::EventLoggedEvent().UnsubscribeAll(&cinematics);
        StateManager::InjectNewState<Caravan>();
    });
    StateManager::ChangeState<Campaign, Hub>();
    Await(StateManager::WaitForStateTransitionComplete<Caravan>());

    // Until this call the original request is held back. It then completes with the Hub override
    // it was made with.
    StateManager::ResumeStateFlow();
    Await(StateManager::WaitForStateTransitionComplete<Campaign>());
    EXPECT_EQ(StateManager::CurrentMajorState(), StateOf<Hub>());
}

// Negates its priority for Forge, so the same three handlers must run in a different order for
// each of the two states.
class Ranked : public ListenerHandlerComponent, public IStateHandler<Hub>, public IStateHandler<Forge> {
public:
    std::string Name;
    int Priority = 0;

private:
    int StateListenerPriority(Hub) const override { return Priority; }
    int StateListenerPriority(Forge) const override { return -Priority; }
    void OnEnterState(Hub, StateType) override { Note(Name); }
    void OnEnterState(Forge, StateType) override { Note(Name); }
};

TEST_F(StateMachine, HandlersRunByPriorityThenRegistrationUntilTheyAreDestroyed) {
    Launch();
    Go<Hub>();
    std::vector<Ranked*> handlers;
    for (const auto& [name, priority] : {std::pair("a", 5), {"b", 10}, {"c", 5}}) {
        handlers.push_back(&Engine::SceneObject::Create(name).AddComponent<Ranked>());
        handlers.back()->Name = name;
        handlers.back()->Priority = priority;
    }
    Step();
    // The Forge priorities are -5, -10 and -5, and higher runs first: a and c tie and keep their
    // registration order, then b. Witness, which handles All, comes before them.
    EXPECT_THAT(Go<Forge>(), ElementsAre("exit Hub", "enter Forge", "a", "c", "b"));
    handlers[2]->Owner().Destroy();
    Step();
    // For Hub the priorities count as set, so b with 10 precedes a with 5, and the destroyed c is
    // silent.
    EXPECT_THAT(Go<Hub>(), ElementsAre("exit Forge", "enter Hub", "b", "a"));
}

TEST_F(StateMachine, AScreenExistsWhileItsDataIsLoadedAndShowsWhileItsStateIsCurrent) {
    Launch();
    Define("Test/Screen: {Screen: {}}");
    const auto& root = *Build("StateRootComponent: {State: Campaign, ContentReference: Test/Screen}")
                            .GetComponent<StateRootComponent>();
    Go<Hub>();
    const Engine::Ref<Engine::SceneObject> screen = root.ContentObject;
    // Campaign's data loads with Hub, so the screen already exists here but stays hidden until
    // Campaign is entered.
    EXPECT_FALSE(screen->ActiveSelf());

    EXPECT_THAT(Go<Campaign>(), testing::Contains("populate"));
    Step();
    EXPECT_TRUE(screen->ActiveSelf());
    EXPECT_THAT(Go<Hub>(), testing::Contains("depopulate"));

    // Left again before it has had its frame to appear.
    Go<Campaign>();
    Go<Hub>();
    Step(3);
    EXPECT_FALSE(screen->ActiveSelf());

    Go<Combat>();
    // Combat unloads Campaign's data, which destroys the screen, and the reference then tests
    // false.
    EXPECT_FALSE(screen);
}

TEST_F(StateMachine, AScreensTweenersPlayInWhenItShowsAndGoBackWhenItHides) {
    Launch();
    Define(R"(
Test/Screen:
  Screen: {ContentTweeners: [Panel@RectTransformTweener]}
  Children:
    Panel:
      Rect: {Anchor: BottomLeft, Size: 100}
      RectTransformTweener: {TweenTime: 0.5, StartPos: [-50, 0], EndPos: [100, 0], StartSizeDelta: 100, EndSizeDelta: 100}
)");
    const auto& root = *Build("StateRootComponent: {State: Campaign, ContentReference: Test/Screen}")
                            .GetComponent<StateRootComponent>();
    Go<Hub>();
    const auto x = [&] {
        return Engine::RectTransform::Of(*root.ContentObject->FindChild("Panel")).AnchoredPosition().x;
    };

    // From the first frame that shows it, the panel comes from its start, not from where it was made.
    StateManager::ChangeState<Campaign>();
    // Stops at the first frame that shows the screen. Go would run to the end of the change, when
    // the tween might already have moved the panel.
    StepUntil("the screen", [&] { return root.ContentObject && root.ContentObject->ActiveInHierarchy(); });
    EXPECT_EQ(x(), -50);
    // One second outlasts the TweenTime of 0.5, so the panel has reached EndPos.
    Wait(1);
    EXPECT_EQ(x(), 100);
    Go<Hub>();
    EXPECT_EQ(x(), -50);
}

TEST_F(StateMachine, AuthoredObjectsFollowTheirStates) {
    Launch();
    const Engine::SceneObject& scene = Build(R"(
StateObjectManager:
  StateObjectLists:
    - {StateName: Hub, StateObjects: [Town, Bar]}
    - {StateName: Forge, StateObjects: Bar}
ObjectStateListener: {TypeName: Forge, Objects: Anvil}
Children:
  Town: {StateObject: {}}
  Bar: {StateObject: {}}
  Anvil: {Active: false}
)");
    // Joins the names of the active children in their authored order, so Town and Bar without
    // Anvil give "TownBar".
    const auto shown = [&] {
        std::string names;
        for (const auto& child : scene.Children()) names += child->ActiveSelf() ? child->Name() : "";
        return names;
    };
    Go<Hub>();
    EXPECT_EQ(shown(), "TownBar");
    Go<Forge>();
    // Bar is listed for both states and stays, Town is listed for Hub only, and Anvil is switched
    // on by the listener.
    EXPECT_EQ(shown(), "BarAnvil");
    Go<Campaign>();
    EXPECT_EQ(shown(), "");
}

TEST_F(StateMachine, AProfiledReferenceFallsBackToTheMajorStateAndThenTheDefault) {
    using Engine::TemplateReference;
    Studio::Utility::GameObjectDeviceProfiledAssetReferenceList list;
    list.DefaultReference = TemplateReference("Default");
    // The three references after the state are for low, medium and high graphics, and an empty one
    // passes the search on.
    list.AddEntry({StateOf<Forge>(), TemplateReference("ForgeLow"), {}, {}});
    list.AddEntry({StateOf<Hub>(), {}, {}, TemplateReference("HubHigh")});
    EXPECT_EQ(list.GetRef().Address(), "Default");

    Launch();
    // Forge is current with Hub as its major. Low finds Forge's own entry, High finds nothing
    // there and takes Hub's, and Medium finds neither and takes the default.
    Go<Forge>(StateOf<Hub>());
    for (const auto& [level, address] : {std::pair(DeviceGraphicsLevel::Low, "ForgeLow"),
                                         {DeviceGraphicsLevel::Medium, "Default"},
                                         {DeviceGraphicsLevel::High, "HubHigh"}}) {
        Kernel::SetGraphicsLevel(level);
        EXPECT_EQ(list.GetRef().Address(), address);
    }
}

}  // namespace
