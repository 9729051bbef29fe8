/*
 * Runs the dialogue steps that wait, test a condition, change state or touch saved data. Each
 * `Describe` registers a step's base and fields, each `Do` awaits `DialogueAction::Do` before its
 * own work, and conditions answer through `HoldsAsync`. An event wait can be armed before it is
 * reached: `Arm` subscribes and limits taps, `HandleEventLogged` notes a match in `Heard_`, and
 * `Do` then waits or goes straight on. The tap limits and the box's blocker are shared by the
 * steps, so one that changes them must mind how it leaves them.
 */
#include "dialogue/generic_actions.h"

#include <algorithm>
#include <optional>

#include "combat/scene/combat_visualiser.h"
#include "core/core_manager.h"
#include "core/input_gate.h"
#include "data/save/i_database_manager.h"
#include "data/save/i_reward_receiver.h"
#include "data/save/records/currency_data.h"
#include "data/save/records/inbox_data.h"
#include "data/save/records/shown_records.h"
#include "dialogue/dialogue_box.h"
#include "dialogue/dialogue_system.h"
#include "dialogue/hints/tap_here.h"
#include "engine/async/clock.h"
#include "engine/async/waits.h"
#include "engine/reflect/type.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas_group.h"
#include "presentation/ui/tweeners/simple_tweener.h"
#include "state/state_manager.h"

namespace Studio::Dialogue {

using Core::CoreManager;
using Core::EventsBase;
using Core::EventSystemSingleton;

namespace {

// Registers the shared fields straight on the concrete step's type, for both kinds of event wait.
// The parameter is `auto`, so `Extends` needs the `template` keyword to parse.
void DescribeEventWait(auto& type) {
    type.template Extends<DialogueAction>();
    type.Field("AllowedInputGroups", &EventWaitAction::AllowedInputGroups);
    type.Field("AllowedInputObjects", &EventWaitAction::AllowedInputObjects);
    type.Field("MaintainInputSettings", &EventWaitAction::MaintainInputSettings);
}

// Does nothing when there is no dialogue system, box or blocker, so callers need not test for
// them.
void SetBlocker(bool active) {
    auto* system = dynamic_cast<DialogueSystem*>(CoreManager::Dialogue());
    if (system && system->Box() && system->Box()->InputBlocker) system->Box()->InputBlocker->SetActive(active);
}

// Called from an event handler, which cannot await: the hiding is started and left to finish by
// itself.
void PutAwayTheWayShown() {
    auto* system = dynamic_cast<DialogueSystem*>(CoreManager::Dialogue());
    DialogueBox* box = system ? system->Box() : nullptr;
    if (!box) return;
    if (box->TapHere) box->TapHere->Clear();
    box->Hide().Forget();
}

}  // namespace

// Goes through in a fixed order: arm if nobody has yet, wait unless the event has already come,
// lift the tap limits, stop listening, raise the blocker again, and last ask whether the dialogue
// ends here.
Engine::Task<> EventWaitAction::Do(Engine::CancellationToken dialogueCancellationToken) {
    co_await DialogueAction::Do(dialogueCancellationToken);
    // Tells after the wait whether this action still exists. Below, `!self` is tested first, so
    // that `MaintainInputSettings` is not read from an action that has gone.
    const Engine::Ref<EventWaitAction> self(this);
    // Set before arming: from here on a match no longer puts the box away, since the words before
    // this step have run.
    Reached_ = true;
    Arm();
    // An event heard while the step was only armed has already been dealt with; waiting now could
    // hold the dialogue for a second one.
    if (!Heard_) co_await WaitHandle.WaitAsync(dialogueCancellationToken);
    // Lifted even when the action has gone with its dialogue, so that the player is never left locked out.
    if (!self || !MaintainInputSettings) EventSystemSingleton::AllowInput();
    if (!self) co_return;
    StopListening();
    SetBlocker(true);
    if (EndsDialogue()) {
        if (auto* system = dynamic_cast<DialogueSystem*>(CoreManager::Dialogue())) system->EndAfterCurrentAction();
    }
}

// Whether there is an answer depends on the two lists as set, but the names given come from
// `PermittedInputObjects`, which a subclass can override.
std::optional<InputAllowed> EventWaitAction::AllowedInput() const {
    if (AllowedInputObjects.empty() && AllowedInputGroups.empty()) return std::nullopt;
    return InputAllowed{PermittedInputObjects(), AllowedInputGroups};
}

// Reached from the dialogue ahead of time and again from `Do`. The exchange lets only the first
// call through, so the handlers are not subscribed twice.
void EventWaitAction::Arm() {
    if (std::exchange(Armed_, true)) return;
    SetBlocker(false);
    EventsBase::EventLoggedEvent().Subscribe(this, &EventWaitAction::HandleEventLogged);
    EventsBase::EventLoggedBatchedEvent().Subscribe(this, &EventWaitAction::HandleBatchedEventLogged);
    EventSystemSingleton::LimitInputByGroups(AllowedInputGroups);
    EventSystemSingleton::LimitInputByObjects(PermittedInputObjects());
}

// Without an earlier `Arm` this returns at once, and so does not lift tap limits that another step
// has set.
void EventWaitAction::Disarm() {
    if (!std::exchange(Armed_, false)) return;
    StopListening();
    EventSystemSingleton::AllowInput();
}

// Receiver and method must be the same pairs that `Arm` subscribed; a handler added there has to
// be removed here too.
void EventWaitAction::StopListening() {
    EventsBase::EventLoggedEvent().Unsubscribe(this, &EventWaitAction::HandleEventLogged);
    EventsBase::EventLoggedBatchedEvent().Unsubscribe(this, &EventWaitAction::HandleBatchedEventLogged);
}

// `OnMatched` runs before the handle is set, so that whatever `EndsDialogue` reports is settled by
// the time `Do` resumes and asks.
void EventWaitAction::HandleEventLogged(const EventsBase::EventArgs& args) {
    if (!Matches(args)) return;
    OnMatched(args);
    Heard_ = true;
    // The player went on before the words that point the way had all come: what of them shows is put away, as it would
    // be had they come, and the steps that were still to show them are left out.
    if (!Reached_ && LeavesTheScreenOpen()) PutAwayTheWayShown();
    WaitHandle.Set();
}

// Does not stop at the first match, so one batch can call `OnMatched` several times.
void EventWaitAction::HandleBatchedEventLogged(const EventsBase::EventArgsBatched& args) {
    for (const EventsBase::EventArgs& event : args.Events) HandleEventLogged(event);
}

void WaitForEventAction::Describe(Engine::Type<WaitForEventAction>& type) {
    DescribeEventWait(type);
    type.Field("EventData", &WaitForEventAction::EventData);
}

// A step with no `EventData` matches nothing. Otherwise the type must be equal and the parameters
// must pass `CheckParams`, the expected ones given first and the logged ones second.
bool WaitForEventAction::Matches(const EventsBase::EventArgs& args) const {
    return EventData && args.Type == EventData->Type && EventsBase::CheckParams(EventData->GetParams(), args.Params);
}

void WaitForMultipleEventsAction::Describe(Engine::Type<WaitForMultipleEventsAction>& type) {
    DescribeEventWait(type);
    type.Field("Events", &WaitForMultipleEventsAction::Events);
    type.Field("EndDialogueOn", &WaitForMultipleEventsAction::EndDialogueOn);
}

namespace {

// An unset entry in a list counts as no match, so it is passed over rather than dereferenced.
bool IsEvent(const Engine::Ref<Core::InspectableEvent>& event, const EventsBase::EventArgs& args) {
    return event && args.Type == event->Type && EventsBase::CheckParams(event->GetParams(), args.Params);
}

}  // namespace

// One matching entry is enough. With `Events` empty, `any_of` is false and no event ends the wait.
bool WaitForMultipleEventsAction::Matches(const EventsBase::EventArgs& args) const {
    return std::ranges::any_of(Events, [&args](const auto& event) { return IsEvent(event, args); });
}

void WaitForMultipleEventsAction::OnMatched(const EventsBase::EventArgs& args) {
    // The first event that ends the wait decides; a second one logged in the same frame changes nothing.
    if (Decided_) return;
    // Say `Events` holds A and B, and `EndDialogueOn` holds B. If a batch brings A and then B, A
    // decides: `EndsDialogue_` stays false and B is turned away above.
    Decided_ = true;
    // Reached only for an event that `Matches` accepted, so an entry of `EndDialogueOn` has no
    // effect unless an entry of `Events` accepts the same event.
    EndsDialogue_ = std::ranges::any_of(EndDialogueOn, [&args](const auto& event) { return IsEvent(event, args); });
}

void WaitForInputAction::Describe(Engine::Type<WaitForInputAction>& type) {
    type.Extends<DialogueAction>();
    type.Field("PassOn", &WaitForInputAction::PassOn);
}

// Resumes when `OnInput` sets the handle, or when the token ends the wait.
Engine::Task<> WaitForInputAction::Do(Engine::CancellationToken dialogueCancellationToken) {
    co_await DialogueAction::Do(dialogueCancellationToken);
    co_await WaitHandle.WaitAsync(dialogueCancellationToken);
}

void IfShownAction::Describe(Engine::Type<IfShownAction>& type) {
    type.Extends<IfAction>();
    type.Field("SceneObjectPath", &IfShownAction::SceneObjectPath, Engine::Required);
    type.Field("Shown", &IfShownAction::Shown);
    type.Field("Time", &IfShownAction::Time);
}

// Looks at once and then once per update until the object is found or `Time` runs out. An object
// that is there answers without delay, while absence is only certain at the end: with `Shown`
// false, `Time` 0.5 and no such object, the answer true comes after half a second.
Engine::Task<std::optional<bool>> IfShownAction::HoldsAsync(Engine::CancellationToken dialogueCancellationToken) {
    const Engine::Ref<IfShownAction> self(this);
    const double until = Engine::Time().ScaledTime() + Time;
    bool found = Engine::Scenes().FindObject(SceneObjectPath) != nullptr;
    while (!found && Engine::Time().ScaledTime() < until) {
        co_await Engine::NextUpdate();
        // No verdict, rather than false, when the action has gone or the dialogue was cancelled.
        // `self` must be tested before the path is read again.
        if (!self || dialogueCancellationToken.IsCancellationRequested()) co_return std::nullopt;
        found = Engine::Scenes().FindObject(SceneObjectPath) != nullptr;
    }
    co_return found == Shown;
}

void IfDialogueSeenAction::Describe(Engine::Type<IfDialogueSeenAction>& type) {
    type.Extends<IfAction>();
    type.Field("DialogueID", &IfDialogueSeenAction::DialogueID, Engine::Required);
    type.Field("Seen", &IfDialogueSeenAction::Seen);
}

// Reads the same records that `CompleteDialogueAction` writes. For a dialogue not yet recorded and
// `Seen` false, false == false gives true and the steps run.
Engine::Task<std::optional<bool>> IfDialogueSeenAction::HoldsAsync(Engine::CancellationToken /*token*/) {
    co_return Data::Database::ShownRecords::IsShown(Data::Database::ShownKind::Dialogue, DialogueID) == Seen;
}

void WaitWhileShownAction::Describe(Engine::Type<WaitWhileShownAction>& type) {
    type.Extends<DialogueAction>();
    type.Field("SceneObjectPath", &WaitWhileShownAction::SceneObjectPath, Engine::Required);
    type.Field("Time", &WaitWhileShownAction::Time);
    type.Field("Longest", &WaitWhileShownAction::Longest);
    type.Field("Gap", &WaitWhileShownAction::Gap);
    type.Field("AllowedInputObjects", &WaitWhileShownAction::AllowedInputObjects);
}

std::optional<InputAllowed> WaitWhileShownAction::AllowedInput() const {
    if (AllowedInputObjects.empty()) return std::nullopt;
    return InputAllowed{AllowedInputObjects, {}};
}

// Checks once per update, in two phases: up to `Time` for the object to appear, then until it has
// been out of sight for `Gap`. `Longest` caps both together, counted from the start of the wait
// and not from the first sight.
Engine::Task<> WaitWhileShownAction::Do(Engine::CancellationToken dialogueCancellationToken) {
    co_await DialogueAction::Do(dialogueCancellationToken);
    const Engine::Ref<WaitWhileShownAction> self(this);
    // The battle's note that the words wait for says meanwhile how to go on, and a tap on it does.
    const Engine::Ref<Korvex::Combat::CombatVisualiser> battle(
        Engine::Scenes().FindComponent<Korvex::Combat::CombatVisualiser>());
    // True only when the path leads to the very object that carries the battle's info text; any
    // other banner gets none of the special treatment below.
    const bool note = battle && battle->InfoTextFader &&
                      Engine::Scenes().FindObject(SceneObjectPath) == &battle->InfoTextFader->Owner();
    // A note on its last telling has been shown to the player before and holds nothing: the words do not wait for it.
    const auto shown = [&, path = SceneObjectPath] {
        // Looked up afresh on each call, since the object may come or go during the wait. An
        // opacity below 0.05 counts as gone, so the faint tail of a fade holds nothing up.
        const Engine::SceneObject* object = Engine::Scenes().FindObject(path);
        if (note && battle && battle->NoteOnItsLastTelling()) return false;
        return object && Engine::CanvasGroup::Opacity(*object) >= 0.05f;
    };
    const double start = Engine::Time().ScaledTime();
    const bool open = !AllowedInputObjects.empty();
    if (open) {
        SetBlocker(false);
        EventSystemSingleton::LimitInputByObjects(AllowedInputObjects);
    }
    // A banner already up at the start skips the `Time` phase.
    bool seen = shown();
    // Since when it has been out of sight, once seen: a banner that follows another at once keeps the wait going.
    std::optional<double> hidden;
    const auto waiting = [&] {
        const double now = Engine::Time().ScaledTime();
        // A note that says to tap waits for the tap, and so do the words behind it.
        const bool tapAwaited = note && battle && battle->NoteAsksForATap();
        // With `Longest` 4, a banner that came in at 0.4 seconds and stays is left at 4, not at
        // 4.4.
        if (now >= start + Longest && !tapAwaited) return false;
        if (!seen) return now < start + Time;
        if (shown()) {
            hidden.reset();
            return true;
        }
        // Keeps the first moment out of sight. With `Gap` 1, a banner gone at 2.0 and followed by
        // another at 2.6 resets this and the wait goes on; with `Gap` 0, `now < now` is false and
        // it ends at once.
        if (!hidden) hidden = now;
        return now < *hidden + Gap;
    };
    bool ended = false;
    if (note) battle->WaitForTheReader(true);
    // `ended` has to be tested first: `waiting` reads `Longest`, `Time` and `Gap`, which are gone
    // once the action is.
    while (!ended && waiting()) {
        co_await Engine::NextUpdate();
        ended = !self || dialogueCancellationToken.IsCancellationRequested();
        seen = seen || (!ended && shown());
    }
    // The battle is tested again because it may have gone during the wait; its flag is taken back
    // however the loop ended.
    if (note && battle) battle->WaitForTheReader(false);
    if (!open) co_return;
    // The taps are freed even when the dialogue has ended meanwhile, as a skip or the battle's end ends it, so that the
    // player is never left locked out; the blocker is left to the next box, which raises it as it comes.
    EventSystemSingleton::AllowInput();
    if (!ended) SetBlocker(true);
}

void WaitForTimeAction::Describe(Engine::Type<WaitForTimeAction>& type) {
    type.Extends<DialogueAction>();
    type.Field("Time", &WaitForTimeAction::Time);
}

Engine::Task<> WaitForTimeAction::Do(Engine::CancellationToken dialogueCancellationToken) {
    co_await DialogueAction::Do(dialogueCancellationToken);
    // Cut to whole milliseconds: a `Time` of 1.2345 waits 1.234 seconds.
    co_await Engine::Delay(static_cast<int>(Time * 1000.0f) / 1000.0);
}

void ChangeStateAction::Describe(Engine::Type<ChangeStateAction>& type) {
    type.Extends<DialogueAction>();
    type.Field("Changer", &ChangeStateAction::Changer);
    type.Field("WaitForTransition", &ChangeStateAction::WaitForTransition);
}

Engine::Task<> ChangeStateAction::Do(Engine::CancellationToken dialogueCancellationToken) {
    co_await DialogueAction::Do(dialogueCancellationToken);
    if (!Changer) co_return;
    // Taken before the change is asked for, so that the wait below need not go back to `Changer`.
    const StateManagement::StateType target = Changer->StateQualifiedName;
    Changer->ChangeStateWithMajorverride<StateManagement::State::Hub>();
    if (WaitForTransition) co_await StateManagement::StateManager::WaitForStateTransitionComplete(target);
}

void CompleteDialogueAction::Describe(Engine::Type<CompleteDialogueAction>& type) {
    type.Extends<DialogueAction>();
}

// The record is made before the push, so that the push can carry it. With no current dialogue
// nothing is recorded, but the push still happens.
Engine::Task<> CompleteDialogueAction::Do(Engine::CancellationToken dialogueCancellationToken) {
    co_await DialogueAction::Do(dialogueCancellationToken);
    if (const Dialogue* dialogue = CurrentDialogue())
        Data::Database::ShownRecords::Record(Data::Database::ShownKind::Dialogue, dialogue->DialogueID);
    if (auto* db = CoreManager::DB()) db->PushDataChanges();
}

void IfHasAction::Describe(Engine::Type<IfHasAction>& type) {
    type.Extends<IfAction>();
    type.Field("Item", &IfHasAction::Item, Engine::Required);
}

Engine::Task<std::optional<bool>> IfHasAction::HoldsAsync(Engine::CancellationToken /*token*/) {
    // A quantity of 0 is treated as 1; otherwise a count of 0 would be enough and the condition
    // would hold for a player who has none.
    co_return (Count() >= std::max(1, Item.Quantity)) == WhenEnough();
}

void IfHeldAction::Describe(Engine::Type<IfHeldAction>& type) {
    type.Extends<IfHasAction>();
    type.Field("Held", &IfHeldAction::Held);
}

// With no database or currency data the count is 0, so the steps run only if `Held` is false.
int IfHeldAction::Count() const {
    auto* database = CoreManager::DB();
    const auto currency = database ? database->Get<Data::Database::CurrencyData>() : nullptr;
    return currency ? currency->GetCurrency(Item.RewardType, Item.ObjectId) : 0;
}

void IfInLettersAction::Describe(Engine::Type<IfInLettersAction>& type) {
    type.Extends<IfHasAction>();
    type.Field("InLetters", &IfInLettersAction::InLetters);
}

// Adds up matching rewards over all letters, so two letters with 2 and 3 of the item meet a
// quantity of 5. Both type and id must agree.
int IfInLettersAction::Count() const {
    auto* database = CoreManager::DB();
    const auto inbox = database ? database->Get<Data::Database::InboxData>() : nullptr;
    if (!inbox) return 0;
    int waiting = 0;
    for (const auto& letter : inbox->Messages.Values()) {
        for (const auto& reward : letter->Rewards) {
            if (reward && reward->RewardType.Value() == Item.RewardType && reward->ObjectId.Value() == Item.ObjectId)
                waiting += reward->Quantity.Value();
        }
    }
    return waiting;
}

void GiveItemAction::Describe(Engine::Type<GiveItemAction>& type) {
    type.Extends<DialogueAction>();
    type.Field("ItemData", &GiveItemAction::ItemData);
}

// Awaits the giving, so the step does not finish before `ApplyRewards` does. Without a reward
// receiver it gives nothing and the dialogue goes on.
Engine::Task<> GiveItemAction::Do(Engine::CancellationToken dialogueCancellationToken) {
    co_await DialogueAction::Do(dialogueCancellationToken);
    if (auto* rewards = CoreManager::Rewards()) co_await rewards->ApplyRewards({ItemData}, true);
}

}  // namespace Studio::Dialogue
