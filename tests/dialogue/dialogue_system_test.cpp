#include "core/core_manager.h"
#include "data/save/records/player_data.h"
#include "dialogue/project_dialogue_system.h"
#include "engine/reflect/type.h"
#include "support/save_fixture.h"

namespace {

using namespace Studio::Dialogue;
using Studio::Core::CoreManager;
using Studio::Core::EventsBase;
using Studio::Core::EventType;
using Studio::Data::Database::DialogueData;

std::vector<std::string>& Log() {
    static std::vector<std::string> log;
    return log;
}

/// Writes its name when it begins and, unless `Instant`, waits for a tap or for the dialogue's end.
class TestStep : public DialogueAction {
public:
    static void Describe(Engine::Type<TestStep>& type) {
        type.Extends<DialogueAction>();
        type.Field("Label", &TestStep::Label);
        type.Field("Skippable", &TestStep::Skippable);
        type.Field("Instant", &TestStep::Instant);
    }
    bool Skip() override {
        if (Skippable) Log().push_back("skip " + Label);
        if (Skippable) Done = true;
        return Skippable;
    }
    Engine::Task<> Do(Engine::CancellationToken token) override {
        co_await DialogueAction::Do(token);
        Log().push_back("do " + Label);
        if (Instant) co_return;
        co_await Engine::WaitUntil([this, token] { return Done || token.IsCancellationRequested(); });
    }
    std::string Label;
    bool Skippable = false;
    bool Instant = false;
    bool Done = false;
};

/// Takes the taps while it waits; the second tap ends it.
class TestInput : public DialogueAction, public IInputAction {
public:
    static void Describe(Engine::Type<TestInput>& type) { type.Extends<DialogueAction>(); }
    bool Skip() override { return true; }
    void OnInput() override { Log().push_back("input " + std::to_string(++Taps)); }
    Engine::Task<> Do(Engine::CancellationToken token) override {
        co_await Engine::WaitUntil([this, token] { return Taps >= 2 || token.IsCancellationRequested(); });
    }
    int Taps = 0;
};

class DialogueSystemTest : public Testing::SaveFixture {
protected:
    DialogueSystemTest() {
        Types.Add<TestStep>("TestStep");
        Types.Add<TestInput>("TestInput");
    }

    void SetUp() override {
        SaveFixture::SetUp();
        Log().clear();
        Define(R"(
            Test/First: {Dialogue: {DialogueID: First}, TestStep: {Label: a, Instant: true}}
            Test/Second: {Dialogue: {DialogueID: Second}, TestStep: {Label: b, Instant: true}}
            Test/Chained: {Dialogue: {DialogueID: Chained}, TestStep: {Label: c, Instant: true}}
            Test/Taps:
              Dialogue: {DialogueID: Taps, CompleteOnEnd: false}
              TestStep: {Label: typing, Skippable: true}
              Children:
                Lines:
                  DialogueActionGroup: {}
                  TestStep: {Label: more, Skippable: true}
                  TestStep#2: {Label: last, Skippable: true}
                Off: {Active: false, TestStep: {Label: off, Instant: true}}
                Wait: {TestStep: {Label: wait}}
            Test/Input: {Dialogue: {DialogueID: Input}, TestInput: {}, TestStep: {Label: after, Instant: true}}
            Test/Empty: {Dialogue: {DialogueID: Empty}}
            Test/Dialogues: !DialogueMaster
              Dialogues:
                - {DialogueID: First, TriggerType: GameLoaded, DialogueDataRef: Test/First}
                - {DialogueID: Second, TriggerType: GameLoaded, DialogueDataRef: Test/Second}
                - {DialogueID: Chained, TriggerType: DialogueSystemEnd, RequiredCompleteDialogues: [First], DialogueDataRef: Test/Chained}
                - {DialogueID: Later, TriggerType: GameLoaded, RequiredProgressionValue: 1, DialogueDataRef: Test/First}
                - {DialogueID: Taps, DialogueDataRef: Test/Taps}
                - {DialogueID: Input, DialogueDataRef: Test/Input}
                - {DialogueID: Empty, DialogueDataRef: Test/Empty}
        )");
        Load();
        System = Build("ProjectDialogueSystem: {DialogueMaster: Test/Dialogues}").GetComponent<DialogueSystem>();
        CoreManager::Provide<IDialogueSystem>(System);
        Step();
    }

    void Finish() {
        StepUntil("the dialogue to end", [this] { return !System->IsRunning(); });
    }

    bool Completed(const std::string& id) const {
        return DB->Get<DialogueData>()->CompletedDialogues_.ContainsValue(id);
    }

    Engine::Ref<DialogueSystem> System;
};

TEST_F(DialogueSystemTest, ATriggerRunsTheFirstPassingDialogueRecordsItAndChainsTheNext) {
    ExpectError("Can't run a dialogue while one is already running.");
    EventsBase::LogEvent(EventType::GameLoaded, 1);
    EXPECT_TRUE(System->IsRunning());
    Finish();
    StepUntil("the chained dialogue", [] { return Log().size() >= 2; });
    Finish();
    // "Later" wants progression 1; the map is at loop 0.
    EXPECT_THAT(Log(), testing::ElementsAre("do a", "do c"));
    EXPECT_TRUE(Completed("First"));
    EXPECT_TRUE(Completed("Chained"));
    EXPECT_FALSE(Completed("Second"));
    EXPECT_EQ(System->CurrentDialogue(), nullptr);

    // A completed dialogue never triggers again, but can still be asked for.
    Log().clear();
    EventsBase::LogEvent(EventType::GameLoaded, 1);
    Finish();
    EXPECT_THAT(Log(), testing::ElementsAre("do b"));
    System->RunDialogueManual("First");
    Finish();
    System->RunDialogueManual("Nobody");
    EXPECT_FALSE(System->IsRunning());
}

TEST_F(DialogueSystemTest, ATapSkipsEveryAgreeingStepAndStopsAtTheFirstThatRefuses) {
    System->RunDialogueManual("Taps");
    StepUntil("the first step", [] { return !Log().empty(); });
    System->OnInput();
    StepUntil("the wait", [] { return Log().back() == "do wait"; });
    // The steps passed ahead never begin, and an inactive one is no step at all.
    EXPECT_THAT(Log(), testing::ElementsAre("do typing", "skip typing", "skip more", "skip last", "do wait"));
    Log().clear();
    System->OnInput();
    Step(3);
    EXPECT_TRUE(Log().empty());
    EXPECT_TRUE(System->IsRunning());

    // Skipped, it is recorded even though it does not complete on its end.
    System->DialogueSkip();
    Finish();
    EXPECT_TRUE(Completed("Taps"));
}

TEST_F(DialogueSystemTest, AnInputStepTakesTheTapsAndAForcedStopRecordsNothing) {
    int ends = 0;
    EventsBase::EventLoggedEvent().Subscribe(&*System, [&ends](const EventsBase::EventArgs& args) {
        if (args.Type == EventType::DialogueSystemEnd) ++ends;
    });
    System->RunDialogueManual("Input");
    StepUntil("the wait for input", [this] { return System->CurrentAction() != nullptr; });
    System->OnInput();
    System->OnInput();
    Finish();
    EXPECT_THAT(Log(), testing::ElementsAre("input 1", "input 2", "do after"));
    EXPECT_EQ(ends, 1);

    Log().clear();
    System->ForceStop();  // idle: nothing
    System->RunDialogueManual("Input");
    System->ForceStop();  // still loading: nothing
    StepUntil("the wait for input", [this] { return System->CurrentAction() != nullptr; });
    System->ForceStop();
    Finish();
    EXPECT_TRUE(Log().empty());
    EXPECT_EQ(ends, 1);
    EventsBase::EventLoggedEvent().UnsubscribeAll(&*System);
    // Ran to its end the first time, so recorded then.
    EXPECT_TRUE(Completed("Input"));
}

TEST_F(DialogueSystemTest, ADialogueWithoutStepsIsAbortedAndLeavesTheServiceIdle) {
    ExpectError("Dialogue: Empty has no actions. Aborting.");
    System->RunDialogueManual("Empty");
    Finish();
    EXPECT_EQ(System->CurrentDialogue(), nullptr);
    EXPECT_FALSE(Completed("Empty"));
}

}  // namespace
