#include "combat/hud/controls/ability_card.h"
#include "core/core_manager.h"
#include "core/services/i_localisation_manager.h"
#include "data/save/records/player_data.h"
#include "dialogue/generic_actions.h"
#include "dialogue/project_dialogue_system.h"
#include "engine/application/application.h"
#include "engine/base/text.h"
#include "engine/reflect/type.h"
#include "engine/render/camera.h"
#include "engine/ui/image.h"
#include "support/fake_texts.h"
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

/// A fixed value for a line's placeholder.
class TestString : public DialogueDynamicStringHandler {
public:
    static void Describe(Engine::Type<TestString>& type) {
        type.Extends<DialogueDynamicStringHandler>();
        type.Field("Text", &TestString::Text);
    }
    std::string Get() const override { return Text; }
    std::string Text;
};

/// Stands a dynamic speaker in for whichever character its key names.
class TestKey : public DynamicDialogueCharacterHandler {
public:
    static void Describe(Engine::Type<TestKey>& type) {
        type.Extends<DynamicDialogueCharacterHandler>();
        type.Field("Key", &TestKey::Key);
    }
    std::string GetKey() const override { return Key; }
    std::string Key;
};

class DialogueSystemTest : public Testing::SaveFixture {
protected:
    DialogueSystemTest() {
        Types.Add<TestStep>("TestStep");
        Types.Add<TestInput>("TestInput");
        Types.Add<TestString>("TestString");
        Types.Add<TestKey>("TestKey");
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
            Test/Talk:
              Dialogue: {DialogueID: Talk}
              ShowBoxAction: {VerticalOrientation: Top, VerticalOffset: 40}
              TextAction: {LocID: ONE}
              TextAction#2: {LocID: TWO}
              TestStep: {Label: read}
              ShowBoxAction#2: {Character: Mayor, HorizontalOrientation: Right}
              TestStep#2: {Label: hub}
            Test/Letters:
              Dialogue: {DialogueID: Letters}
              ShowBoxAction: {}
              TextAction: {LocID: UMLAUT, CharactersPerSecond: 2}
              TestStep: {Label: between}
              TextAction#2: {LocID: TWO, CharactersPerSecond: 2}
              TestStep#2: {Label: read}
            Test/Next:
              Dialogue: {DialogueID: Next}
              ShowBoxAction: {}
              TextAction: {LocID: ONE, CharactersPerSecond: 4}
              WaitForInputAction: {}
              TestStep: {Label: read}
            Test/Quick:
              Dialogue: {DialogueID: Quick}
              ShowBoxAction: {}
              TextAction: {LocID: LONG, CharactersPerSecond: 40}
              TestStep: {Label: read}
            Test/Waits:
              Dialogue: {DialogueID: Waits}
              Children:
                Room: {WaitForEventAction: {EventData: Room}, InspectableEvent: {Type: EnterRoom, Params: [{ParamType: RoomIndex, ParamValue: "2"}]}}
                Tap: {WaitForInputAction: {}}
                Done: {CompleteDialogueAction: {}}
                Hold: {TestStep: {Label: held}}
            Test/Either:
              Dialogue: {DialogueID: Either}
              Children:
                Room:
                  WaitForMultipleEventsAction: {Events: [Stay, Leave], EndDialogueOn: [Leave]}
                  Children:
                    Stay: {InspectableEvent: {Type: EnterRoom, Params: [{ParamType: RoomIndex, ParamValue: "1"}]}}
                    Leave: {InspectableEvent: {Type: EnterRoom, Params: [{ParamType: RoomIndex, ParamValue: "2"}]}}
                Rest: {TestStep: {Label: rest, Instant: true}}
            Test/Screen:
              Dialogue: {DialogueID: Screen}
              Children:
                Settle: {TestStep: {Label: settle, Skippable: true}}
                Away:
                  WaitForEventAction: {EventData: Away}
                  InspectableEvent: {Type: StatePreEnter, Params: [{ParamType: State, ParamValue: Town}]}
                There: {TestStep: {Label: there, Instant: true}}
            Test/Armed:
              Dialogue: {DialogueID: Armed}
              Children:
                Ask: {TestStep: {Label: ask, Instant: true}}
                Point: {TapHereAction: {SceneObjectPath: Nowhere}}
                Away:
                  WaitForEventAction: {EventData: Away}
                  InspectableEvent: {Type: StatePreEnter, Params: [{ParamType: State, ParamValue: Town}]}
            Test/Heard:
              Dialogue: {DialogueID: Heard}
              Children:
                Tap: {WaitForInputAction: {}}
                Hide: {HideBoxAction: {}}
                Ask: {ShowBoxAction: {}}
                Instruction: {TextAction: {LocID: ONE, Instant: true}}
                Point: {TapHereAction: {SceneObjectPath: Nowhere}}
                Away:
                  WaitForEventAction: {EventData: Away}
                  InspectableEvent: {Type: StatePreEnter, Params: [{ParamType: State, ParamValue: Town}]}
                There: {TestStep: {Label: there, Instant: true}}
            Test/Fill:
              Dialogue: {DialogueID: Fill}
              ShowBoxAction: {}
              TextAction: {LocID: FILL, Instant: true, DynamicInputs: [Crows]}
              TestStep: {Label: read}
              Children:
                Crows: {TestString: {Text: Three}}
            Test/Visitor:
              Dialogue: {DialogueID: Visitor}
              ShowBoxAction: {Character: Visitor}
              TextAction: {LocID: WHO, Instant: true, DynamicInputs: [Name]}
              TestStep: {Label: read}
              Children:
                Name: {DialogueDynamicCharacterStringHandler: {Character: Visitor}}
            Test/Point:
              Dialogue: {DialogueID: Point}
              TapHereAction: {SceneObjectPath: Target, Offset: [192, 108, 0]}
              TestStep: {Label: pointed}
            Test/Drag:
              Dialogue: {DialogueID: Drag}
              DragHereAction: {SceneObjectPath: Target, AnimateTime: 1}
              TestStep: {Label: dragging}
            Test/DragCard:
              Dialogue: {DialogueID: DragCard}
              DragAbilityHereAction: {AnimateTime: 1}
              TestStep: {Label: dragging}
            Test/Speakers: !DialogueCharacterDatabase
              Characters: [{EditorName: Mayor, InterfaceNameLocID: MAYOR}]
              DynamicCharacters: [{EditorName: Visitor, CharacterKeysToNames: [{Key: away, CharacterName: Nobody}, {Key: mayor, CharacterName: Mayor}]}]
            Test/Dialogues: !DialogueMaster
              Dialogues:
                - {DialogueID: First, TriggerType: GameLoaded, DialogueDataRef: Test/First}
                - {DialogueID: Second, TriggerType: GameLoaded, DialogueDataRef: Test/Second}
                - {DialogueID: Chained, TriggerType: DialogueSystemEnd, RequiredCompleteDialogues: [First], DialogueDataRef: Test/Chained}
                - {DialogueID: Later, TriggerType: GameLoaded, RequiredProgressionValue: 1, DialogueDataRef: Test/First}
                - {DialogueID: Taps, DialogueDataRef: Test/Taps}
                - {DialogueID: Input, DialogueDataRef: Test/Input}
                - {DialogueID: Empty, DialogueDataRef: Test/Empty}
                - {DialogueID: Talk, DialogueDataRef: Test/Talk}
                - {DialogueID: Letters, DialogueDataRef: Test/Letters}
                - {DialogueID: Quick, DialogueDataRef: Test/Quick}
                - {DialogueID: Next, DialogueDataRef: Test/Next}
                - {DialogueID: Waits, DialogueDataRef: Test/Waits}
                - {DialogueID: Either, DialogueDataRef: Test/Either}
                - {DialogueID: Lost, TriggerType: StateEnter, RequiredConditions: [BackFromDefeat], DialogueDataRef: Test/First}
                - {DialogueID: Screen, TriggerType: StateEnter, TriggerParams: [{ParamType: State, ParamValue: Map}], DialogueDataRef: Test/Screen}
                - {DialogueID: Armed, DialogueDataRef: Test/Armed}
                - {DialogueID: Heard, DialogueDataRef: Test/Heard}
                - {DialogueID: Fill, DialogueDataRef: Test/Fill}
                - {DialogueID: Visitor, DialogueDataRef: Test/Visitor}
                - {DialogueID: Point, DialogueDataRef: Test/Point}
                - {DialogueID: Drag, DialogueDataRef: Test/Drag}
                - {DialogueID: DragCard, DialogueDataRef: Test/DragCard}
        )");
        Load();
        auto& texts = Build("{}").AddComponent<Testing::FakeTexts>();
        texts.Rows = {{"ONE", "Hi you"},
                      {"TWO", " Bye"},
                      {"MAYOR", "Mayoress"},
                      {"FILL", "{0} crows and {1}"},
                      {"WHO", "It is {0}."},
                      {"UMLAUT", "\u00fc \u00fc \u00fc \u00fc"},
                      {"LONG", std::string(80, 'x')}};
        CoreManager::Provide<Studio::Presentation::ILocalisationManager>(&texts);
        System = Build(R"(
            ProjectDialogueSystem: {DialogueMaster: Test/Dialogues, DialogueCharacterDatabase: Test/Speakers, DialogueBox: Box}
            Children:
              Keys: {Active: false, TestKey: {DynamicCharacterName: Visitor, Key: mayor}}
              Box:
                DialogueBox: {Root: Box, Content: Content, InputBlocker: Blocker, TutorialBox: Tutorial, HubBox: Hub, TutorialBodyText: Tutorial, HubNameText: Name, HubBodyText: Body, TutorialBoxTransform: Tutorial, TapHere: Pointer, DragHere: Finger, NextMarks: [Mark]}
                Children:
                  Mark: {Active: false, Rect: {Size: 10}, Children: {Chevron: {Rect: {Size: 10}}}}
                  Blocker: {Rect: {Size: 10}}
                  Pointer: {Active: false, Rect: {Size: 10}, TapHere: {}}
                  Finger: {Active: false, Rect: {Size: 10}}
                  Content:
                  Tutorial: {Text: {}}
                  Hub: {Children: {Name: {Text: {}}, Body: {Text: {}}}}
        )")
                     .GetComponent<DialogueSystem>();
        CoreManager::Provide<IDialogueSystem>(System);
        Step();
    }

    /// The ability's card at the screen's lower right, with its ghost, whose face is a picture, and the ghost's cursor.
    Korvex::Combat::AbilityCard& AbilityCardWithGhost() {
        return *Build(R"(
            Rect: {Anchor: BottomLeft, Size: 50, Offset: [900, 100]}
            AbilityCard: {GhostAbilityCardTransform: Ghost, GhostCursorTransform: Ghost/Cursor, GhostCursorImage: Ghost/Hint}
            Children:
              Ghost:
                Rect: {Size: 40}
                Image: {}
                Children:
                  Cursor: {Rect: {Size: 10, Offset: [0, 20]}}
                  Hint: {Rect: {Size: 10}, Image: {Enabled: false}}
        )")
                    .GetComponent<Korvex::Combat::AbilityCard>();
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

TEST_F(DialogueSystemTest, TheBoxTypesEachLineAfterTheLastAndATapShowsThemAll) {
    DialogueBox& box = *System->Box();
    System->RunDialogueManual("Talk");
    StepUntil("the box", [&] { return box.Content->ActiveSelf(); });
    EXPECT_TRUE(box.TutorialBox->ActiveSelf());
    EXPECT_FALSE(box.HubBox->ActiveSelf());
    EXPECT_EQ(box.TutorialBoxTransform->LocalPosition().y, -40);
    Wait(0.25);
    const int typed = box.BodyText->MaxVisibleCharacters;
    EXPECT_GT(typed, 0);
    EXPECT_LT(typed, 6);
    System->OnInput();
    StepUntil("the wait", [] { return !Log().empty(); });
    EXPECT_EQ(box.BodyText->GetText(), "Hi you Bye");
    EXPECT_GE(box.BodyText->MaxVisibleCharacters, box.BodyText->CharacterCount());

    // A known speaker outside battle gets the town's box, with a name and an empty body.
    Log().back() = "";
    dynamic_cast<TestStep*>(System->CurrentAction())->Done = true;
    StepUntil("the second box", [] { return Log().back() == "do hub"; });
    EXPECT_TRUE(box.HubBox->ActiveSelf());
    EXPECT_FALSE(box.TutorialBox->ActiveSelf());
    EXPECT_EQ(box.NameText->GetText(), "Mayoress");
    EXPECT_EQ(box.BodyText->GetText(), "");
    System->DialogueSkip();
    Finish();
    EXPECT_FALSE(box.Root->ActiveSelf());
}

// The mark that a tap goes on shows only once the line is written out and the dialogue waits for that tap: not while
// the line types, not beside a drag hint, whose gesture it would contradict, and not once the dialogue has gone on to a
// step that waits for something else. A finger that rests on what the words speak of leaves it: a tap still goes on.
TEST_F(DialogueSystemTest, TheNextMarkShowsOnlyWhileAWrittenOutLineWaitsForATap) {
    DialogueBox& box = *System->Box();
    Engine::SceneObject& mark = *box.NextMarks.at(0);
    System->RunDialogueManual("Next");
    StepUntil("the line to type", [&] { return box.BodyText && box.BodyText->MaxVisibleCharacters > 0; });
    Step(2);
    ASSERT_TRUE(dynamic_cast<TextAction*>(System->CurrentAction())) << "the line is not typing";
    EXPECT_FALSE(mark.ActiveSelf()) << "shown while the line types";

    StepUntil("the line to wait for a tap", [&] { return dynamic_cast<WaitForInputAction*>(System->CurrentAction()); });
    Step();
    EXPECT_EQ(box.BodyText->MaxVisibleCharacters, box.BodyText->CharacterCount());
    EXPECT_TRUE(mark.ActiveSelf()) << "not shown while the written-out line waits";
    const float from = Engine::RectTransform::Of(mark.Child(0)).AnchoredPosition().x;
    Wait(0.3);
    EXPECT_NE(Engine::RectTransform::Of(mark.Child(0)).AnchoredPosition().x, from) << "the mark is not nudged";

    box.DragHere->SetActive(true);
    Step();
    EXPECT_FALSE(mark.ActiveSelf()) << "shown beside a drag hint";
    box.DragHere->SetActive(false);
    box.TapHere->Owner().SetActive(true);
    Step();
    EXPECT_TRUE(mark.ActiveSelf()) << "hidden beside a finger, though a tap goes on";
    box.TapHere->Owner().SetActive(false);
    Step();
    ASSERT_TRUE(mark.ActiveSelf());

    System->OnInput();
    StepUntil("the next step", [] { return !Log().empty() && Log().back() == "do read"; });
    Step();
    EXPECT_FALSE(mark.ActiveSelf()) << "shown while the dialogue waits for something else";
    System->DialogueSkip();
    Finish();
    EXPECT_FALSE(mark.ActiveSelf());
}

TEST_F(DialogueSystemTest, TypingWaitsOnLettersNotBytesAndALineAfterATapIsTypedOnFromItsEnd) {
    DialogueBox& box = *System->Box();
    System->RunDialogueManual("Letters");
    StepUntil("the box", [&] { return box.Content->ActiveSelf(); });
    // Seven letters, three of them spaces: four waits of half a second, each a two-byte letter's.
    Wait(1.75);
    EXPECT_EQ(box.BodyText->MaxVisibleCharacters, 7);

    System->OnInput();
    StepUntil("the step between", [] { return !Log().empty(); });
    dynamic_cast<TestStep*>(System->CurrentAction())->Done = true;
    Step(3);
    EXPECT_EQ(box.BodyText->CharacterCount(), 11);
    EXPECT_EQ(box.BodyText->MaxVisibleCharacters, 9);
    System->DialogueSkip();
    Finish();
}

TEST_F(DialogueSystemTest, ALineTypesAtItsOwnSpeedWhenFramesAreSlowerThanItsLetters) {
    DialogueBox& box = *System->Box();
    System->RunDialogueManual("Quick");
    StepUntil("the box", [&] { return box.Content->ActiveSelf(); });
    // A slow screen: ten frames a second, four letters due in each.
    FrameSeconds = 0.1;
    const int before = box.BodyText->MaxVisibleCharacters;
    Wait(1.0);
    EXPECT_NEAR(box.BodyText->MaxVisibleCharacters - before, 40, 4);
    Wait(1.5);
    EXPECT_EQ(box.BodyText->MaxVisibleCharacters, 80);
    System->DialogueSkip();
    Finish();
}

TEST_F(DialogueSystemTest, WaitsEndOnTheirOwnEventOrTapAndAnEarlyCompletionSurvivesAForcedStop) {
    System->RunDialogueManual("Waits");
    StepUntil("the event wait", [this] { return System->CurrentAction() != nullptr; });
    DialogueAction* room = System->CurrentAction();
    EventsBase::LogEvent(EventType::EnterRoom, 1, Studio::Core::Events::RoomIndex(1));
    System->OnInput();  // refused: an event wait is no tap wait
    Step(2);
    EXPECT_EQ(System->CurrentAction(), room);
    EventsBase::LogEvent(EventType::EnterRoom, 1, Studio::Core::Events::RoomIndex(2));
    StepUntil("the tap wait", [&] { return System->CurrentAction() != room; });
    System->OnInput();
    StepUntil("the last step", [] { return !Log().empty(); });
    EXPECT_TRUE(Completed("Waits"));
    System->ForceStop();
    Finish();
    EXPECT_TRUE(Completed("Waits"));
}

// A wait that ends on one of its events may end the dialogue with it, which then counts as ended by its own rule:
// recorded, with nothing after the wait done. On its other events the dialogue goes on.
TEST_F(DialogueSystemTest, AWaitEndsItsDialogueOnlyOnTheEventsThatEndIt) {
    for (const int room : {1, 2}) {
        SCOPED_TRACE(room);
        Log().clear();
        System->RunDialogueManual("Either");
        StepUntil("the event wait", [this] { return System->CurrentAction() != nullptr; });
        EventsBase::LogEvent(EventType::EnterRoom, 1, Studio::Core::Events::RoomIndex(room));
        Finish();
        EXPECT_EQ(Log().empty(), room == 2);
        EXPECT_TRUE(Completed("Either"));
    }
}

// A dialogue that the entry to a screen started speaks of that screen. A player who leaves it before the dialogue
// asks, as with a back arrow tapped while the dialogue still settles, takes it nowhere: it stops unrecorded, to come
// again on the next visit. Left the way its wait asks for, it goes on with the player.
TEST_F(DialogueSystemTest, ADialogueOfAScreenStopsWhenTheScreenIsLeftBeforeItAsksAndFollowsTheWayItAsksFor) {
    const auto change = [](EventType type, const char* state) {
        EventsBase::LogEvent(type, 1, Studio::Core::Events::State(state));
    };
    change(EventType::StatePreEnter, "Map");
    change(EventType::StateEnter, "Map");
    StepUntil("the first step", [] { return !Log().empty(); });
    change(EventType::StatePreEnter, "Town");
    Finish();
    EXPECT_THAT(Log(), testing::ElementsAre("do settle"));
    EXPECT_FALSE(Completed("Screen"));

    Log().clear();
    change(EventType::StatePreEnter, "Map");
    change(EventType::StateEnter, "Map");
    StepUntil("the first step", [] { return !Log().empty(); });
    System->OnInput();
    StepUntil("the wait", [this] { return dynamic_cast<WaitForEventAction*>(System->CurrentAction()) != nullptr; });
    change(EventType::StatePreEnter, "Town");
    Finish();
    EXPECT_THAT(Log(), testing::ElementsAre("do settle", "skip settle", "do there"));
    EXPECT_TRUE(Completed("Screen"));
}

// A wait frees the screen beneath the box while it listens, from the time its finger shows and before. Skipped then,
// its dialogue must not leave the next dialogue's box deaf to the taps that go on from its lines.
TEST_F(DialogueSystemTest, ADialogueSkippedWhileItsWaitListensLeavesTheNextBoxTakingTaps) {
    Engine::SceneObject& blocker = *System->Box()->InputBlocker;
    for (const char* dialogue : {"Waits", "Armed"}) {
        SCOPED_TRACE(dialogue);
        System->RunDialogueManual(dialogue);
        StepUntil("the wait to listen", [&] { return !blocker.ActiveSelf(); });
        System->DialogueSkip();
        Finish();
        System->RunDialogueManual("Next");
        StepUntil("the line", [this] { return System->CurrentAction() != nullptr; });
        EXPECT_TRUE(blocker.ActiveSelf());
        System->ForceStop();
        Finish();
    }
}

// The player may do what a wait asks for while the box that asks for it is still on its way, as a tap on the back
// arrow while the last line goes: the instruction and its finger for what is done are then never shown, on a screen
// where what they point at is gone, and the dialogue goes on at once.
TEST_F(DialogueSystemTest, AnInstructionForAWaitAlreadyDoneIsNotShownAndTheDialogueGoesOn) {
    Engine::SceneObject& blocker = *System->Box()->InputBlocker;
    Engine::SceneObject& pointer = System->Box()->TapHere->Owner();
    System->RunDialogueManual("Heard");
    StepUntil("the tap", [this] { return dynamic_cast<WaitForInputAction*>(System->CurrentAction()) != nullptr; });
    System->OnInput();
    StepUntil("the wait to listen", [&] { return !blocker.ActiveSelf(); });
    EventsBase::LogEvent(EventType::StatePreEnter, 1, Studio::Core::Events::State("Town"));
    bool pointed = false;
    StepUntil("the dialogue to end", [&] {
        pointed = pointed || pointer.ActiveSelf();
        return !System->IsRunning();
    });
    EXPECT_FALSE(pointed);
    EXPECT_THAT(Log(), testing::ElementsAre("do there"));
    EXPECT_TRUE(Completed("Heard"));
}

// The screen entered first after a lost battle's results is back from a defeat; the results themselves, a screen
// after that one, and a screen after a won battle are not.
TEST_F(DialogueSystemTest, OnlyTheFirstScreenAfterTheResultsOfALostBattleIsBackFromADefeat) {
    const auto enter = [this](const char* state) {
        EventsBase::LogEvent(EventType::StateEnter, 1, Studio::Core::Events::State(state));
        const bool ran = System->IsRunning();
        Finish();
        return ran;
    };
    EventsBase::LogEvent(EventType::LoseBattle, 1);
    EXPECT_FALSE(enter("PostBattle"));
    EXPECT_TRUE(enter("Hub"));
    EXPECT_FALSE(enter("Campaign"));
    EventsBase::LogEvent(EventType::LoseBattle, 1);
    EventsBase::LogEvent(EventType::EnterBattle, 1);
    EventsBase::LogEvent(EventType::DefeatBattle, 1);
    EXPECT_FALSE(enter("PostBattle"));
    EXPECT_FALSE(enter("Hub"));
}

TEST_F(DialogueSystemTest, PlaceholdersTakeTheHandlersValuesAndMissingOnesAreMarked) {
    for (const auto& [line, filled] :
         std::vector<std::pair<std::string, std::string>>{{"{0} and {1}", "a and b"},
                                                          {"{1}{0}{1}", "bab"},
                                                          {"{2} stays, {x} too, {", "{2} stays, {x} too, {"},
                                                          {"plain", "plain"}}) {
        EXPECT_EQ(Engine::FormatWith(line, std::vector<std::string>{"a", "b"}), filled) << line;
    }
    System->RunDialogueManual("Fill");
    StepUntil("the line", [] { return !Log().empty(); });
    EXPECT_EQ(System->Box()->BodyText->GetText(), "Three crows and INVALID STRING HANDLER");
    System->DialogueSkip();
    Finish();
}

// A tip's panel keeps the height of its skip button, two lines: its words stand in the middle of that height, so that
// one line is not left at the top over an empty one. A speaker's box, as tall as his lines, sets them from its top.
TEST_F(DialogueSystemTest, ATipsLinesStandInTheMiddleOfItsPanelAndASpeakersFromTheTop) {
    for (const auto& [dialogue, tip] : {std::pair{"Fill", true}, std::pair{"Visitor", false}}) {
        SCOPED_TRACE(dialogue);
        Log().clear();
        System->RunDialogueManual(dialogue);
        StepUntil("the line", [] { return !Log().empty(); });
        const DialogueBox& box = *System->Box();
        EXPECT_EQ(box.BodyText == box.TutorialBodyText, tip);
        EXPECT_EQ(box.BodyText->Alignment(), tip ? Engine::TextAlign::Left : Engine::TextAlign::TopLeft);
        System->DialogueSkip();
        Finish();
    }
}

TEST_F(DialogueSystemTest, ADynamicSpeakerIsTheCharacterItsKeyNamesNowAndNoneForAnUnknownKey) {
    const DialogueCharacterDatabase& speakers = *System->CharacterDatabase();
    EXPECT_EQ(speakers.GetDynamicCharacter("Visitor", "mayor"), speakers.GetCharacter("Mayor"));
    EXPECT_EQ(speakers.GetDynamicCharacter("Visitor", "away"), nullptr);  // a name that no character has
    EXPECT_EQ(speakers.GetDynamicCharacter("Visitor", "gone"), nullptr);
    EXPECT_EQ(speakers.GetDynamicCharacter("Mayor", "mayor"), nullptr);

    // The handler is found although its object is inactive.
    System->RunDialogueManual("Visitor");
    StepUntil("the line", [] { return !Log().empty(); });
    DialogueBox& box = *System->Box();
    EXPECT_TRUE(box.HubBox->ActiveSelf());
    EXPECT_EQ(box.NameText->GetText(), "Mayoress");
    EXPECT_EQ(box.BodyText->GetText(), "It is Mayoress.");
    System->DialogueSkip();
    Finish();
}

TEST_F(DialogueSystemTest, APointerWaitsTenFramesAndAHintCameraAndThenFollowsItsTarget) {
    Engine::SceneObject& target = Build("Name: Target\nRect: {Anchor: BottomLeft, Size: 50, Offset: [300, 200]}");
    Engine::SceneObject& pointer = System->Box()->TapHere->Owner();

    // Without a hint camera it finds the target and shows nothing.
    System->RunDialogueManual("Point");
    StepUntil("the next step", [] { return !Log().empty(); });
    EXPECT_FALSE(pointer.ActiveSelf());
    System->DialogueSkip();
    Finish();

    Log().clear();
    Build("{Camera: {}, DialogueCamera: {Cam: .}}");
    System->RunDialogueManual("Point");
    int frames = 0;
    while (!pointer.ActiveSelf() && frames < 30) {
        Step();
        ++frames;
    }
    EXPECT_GE(frames, 10);
    ASSERT_TRUE(pointer.ActiveSelf());
    // The offset is authored for 1920 by 1080.
    const Engine::Vec2 screen(Engine::App().ScreenSize());
    const Engine::Vec3 expected = target.Position() + Engine::Vec3(192 * screen.x / 1920, 108 * screen.y / 1080, 0);
    EXPECT_NEAR(pointer.Position().x, expected.x, 0.01f);
    EXPECT_NEAR(pointer.Position().y, expected.y, 0.01f);
    target.SetPosition(target.Position() + Engine::Vec3(40, 0, 0));
    Step(2);
    EXPECT_NEAR(pointer.Position().x, expected.x + 40, 0.01f);

    // It stays after its step, until the dialogue ends.
    StepUntil("the next step", [] { return !Log().empty(); });
    EXPECT_TRUE(pointer.ActiveSelf());
    System->DialogueSkip();
    Finish();
    EXPECT_FALSE(pointer.ActiveSelf());
}

TEST_F(DialogueSystemTest, ADragHintPressesSlidesToTheMiddleLiftsAndStartsAgainUntilItIsHidden) {
    Engine::SceneObject& target = Build("Name: Target\nRect: {Anchor: BottomLeft, Size: 50, Offset: [300, 200]}");
    Engine::Camera& camera = *Build("{Camera: {}, DialogueCamera: {Cam: .}}").GetComponent<Engine::Camera>();
    Engine::SceneObject& finger = *System->Box()->DragHere;
    const Engine::Vec3 start = target.Position();
    const Engine::Vec3 middle = camera.ViewportToScreenPoint({0.5f, 0.5f, 0.0f});

    System->RunDialogueManual("Drag");
    StepUntil("the next step", [] { return !Log().empty(); });
    ASSERT_TRUE(finger.ActiveSelf());
    EXPECT_NEAR(finger.Position().x, start.x, 0.01f);
    Wait(0.5);  // pressing: it has not moved
    EXPECT_NEAR(finger.Position().x, start.x, 0.01f);
    Wait(0.6);  // half way along a linear slide
    EXPECT_NEAR(finger.Position().x, (start.x + middle.x) / 2, std::abs(middle.x - start.x) * 0.1f);
    Wait(0.6);  // lifted at the end
    EXPECT_NEAR(finger.Position().x, middle.x, 0.01f);
    Wait(0.3);  // and back at the start for the next press
    EXPECT_NEAR(finger.Position().x, start.x, 0.01f);

    // Hidden, it stops where it is; the end of the dialogue hides it in any case.
    Wait(0.9);
    finger.SetActive(false);
    const Engine::Vec3 stopped = finger.Position();
    Wait(1.5);
    EXPECT_EQ(finger.Position(), stopped);
    System->DialogueSkip();
    Finish();
}

TEST_F(DialogueSystemTest, TheAbilityHintCarriesTheCardsGhostAndPutsItBackOnTheCardWhenItStops) {
    Korvex::Combat::AbilityCard& card = AbilityCardWithGhost();
    Engine::Camera& camera = *Build("{Camera: {}, DialogueCamera: {Cam: .}}").GetComponent<Engine::Camera>();
    Engine::SceneObject& finger = *System->Box()->DragHere;
    Engine::SceneObject& ghost = *card.GhostAbilityCardTransform;
    const Engine::Vec3 start = card.Owner().Position();
    const Engine::Vec3 middle = camera.ViewportToScreenPoint({0.5f, 0.5f, 0.0f});

    System->RunDialogueManual("DragCard");
    StepUntil("the next step", [] { return !Log().empty(); });
    ASSERT_TRUE(finger.ActiveSelf());
    EXPECT_TRUE(card.GhostCursorImage->Enabled());
    Wait(1.1);  // pressed, and half way along
    EXPECT_GT(std::abs(ghost.Position().x - start.x), 1.0f);
    EXPECT_EQ(ghost.Position(), finger.Position());
    EXPECT_LT(std::abs(ghost.Position().x - middle.x), std::abs(start.x - middle.x));

    // Hidden during a slide, the hint stops at once: the cursor goes off and the ghost lies on its card again.
    finger.SetActive(false);
    Step(2);
    EXPECT_FALSE(card.GhostCursorImage->Enabled());
    EXPECT_EQ(ghost.LocalPosition(), Engine::Vec3(0.0f));
    System->DialogueSkip();
    Finish();
}

// On its way the ghost passes over whatever the field shows, and a figure's bar under its face would go unread: over
// one it fades as it does on the foe, and elsewhere it slides whole until the last part of the way.
TEST_F(DialogueSystemTest, TheAbilityHintsGhostFadesOverAFiguresBarOnItsWay) {
    Korvex::Combat::AbilityCard& card = AbilityCardWithGhost();
    // A bar as wide and as tall as the screen, so that the ghost is over it wherever it goes once it is shown.
    Engine::SceneObject& shown = Build(R"(
        CanvasHealthBarController: {HealthbarRoot: Root, HealthbarBaseRect: Root, HealthbarRect: Root,
                                    PreviewDeltaRect: Root, TempHealthbarRect: Root, TempHealthPreviewRect: Root}
        Children:
          Root: {Rect: {Anchor: BottomLeft, Size: [4000, 4000]}}
    )");
    shown.SetActive(false);
    Build("{Camera: {}, DialogueCamera: {Cam: .}}");
    const Engine::Image& face = *card.GhostAbilityCardTransform->GetComponent<Engine::Image>();
    System->RunDialogueManual("DragCard");
    StepUntil("the next step", [] { return !Log().empty(); });
    card.SetActive(true);  // lit, as the tutorial's card is when its hint plays
    Wait(0.8);             // pressed, and a fifth of the way along
    EXPECT_FLOAT_EQ(face.Color.a, 1.0f) << "the ghost faded with nothing under it";
    shown.SetActive(true);
    Wait(0.25);  // short of where its face fades towards the foe
    EXPECT_LT(face.Color.a, 0.5f) << "the ghost's face hides the bar under it";
    System->DialogueSkip();
    Finish();
}

}  // namespace
