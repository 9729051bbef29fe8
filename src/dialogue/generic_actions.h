// The dialogue steps that any dialogue can use: waits, changes of state, completion and gifts.
#pragma once

#include "core/events/inspectable_event.h"
#include "data/save/rewards/reward_data.h"
#include "dialogue/dialogue.h"
#include "engine/async/signals.h"
#include "state/components/state_changer.h"

namespace Studio::Dialogue {

/// Waits for logged events, with taps limited to what the player is asked to touch.
class EventWaitAction : public DialogueAction {
public:
    bool Skip() override { return false; }
    Engine::Task<> Do(Engine::CancellationToken dialogueCancellationToken) override;
    /// With no names and no groups, the wait is for what comes by itself, and it holds every tap meanwhile.
    std::optional<InputAllowed> AllowedInput() const override;

    std::vector<std::string> AllowedInputGroups;
    std::vector<std::string> AllowedInputObjects;
    bool MaintainInputSettings = false;
    Engine::AsyncAutoResetEventAll WaitHandle;

    /// Listens, and limits the taps as this step does, before the dialogue reaches it. The dialogue arms the step while
    /// only steps that show things stand before it, so that a tap made while they run, which the player takes for a
    /// tap under this step's instruction, counts as one: an event heard meanwhile ends the wait once it is reached.
    void Arm();
    /// Lets go of what `Arm` took, for a step that the dialogue never reached.
    void Disarm();
    /// Whether the event is one that ends this wait.
    bool Awaits(const Core::EventsBase::EventArgs& args) const { return Matches(args); }
    /// Whether the event that ends the wait has come, as it may while the wait is only armed.
    bool Heard() const { return Heard_; }
    /// Whether the wait holds nothing of the screen, only points the way: then it is armed from the dialogue's start.
    virtual bool LeavesTheScreenOpen() const { return false; }

protected:
    /// What the step lets through while it waits: by default, what it asks for.
    virtual std::vector<std::string> PermittedInputObjects() const { return AllowedInputObjects; }
    virtual bool Matches(const Core::EventsBase::EventArgs& args) const = 0;
    /// Told of the event that ends the wait, before the wait ends.
    virtual void OnMatched(const Core::EventsBase::EventArgs& /*args*/) {}
    /// Whether the event that ended the wait ends the whole dialogue too.
    virtual bool EndsDialogue() const { return false; }

private:
    void HandleEventLogged(const Core::EventsBase::EventArgs& args);
    void HandleBatchedEventLogged(const Core::EventsBase::EventArgsBatched& args);
    void StopListening();

    bool Armed_ = false;
    bool Heard_ = false;
    bool Reached_ = false;
};

class WaitForEventAction : public EventWaitAction {
public:
    static void Describe(Engine::Type<WaitForEventAction>& type);
    Engine::Ref<Core::InspectableEvent> EventData;

protected:
    bool Matches(const Core::EventsBase::EventArgs& args) const override;
};

class WaitForMultipleEventsAction : public EventWaitAction {
public:
    static void Describe(Engine::Type<WaitForMultipleEventsAction>& type);
    std::vector<Engine::Ref<Core::InspectableEvent>> Events;
    /// Those of `Events` after which the dialogue has nothing left to say: the player has left the screen that its
    /// further steps speak of.
    std::vector<Engine::Ref<Core::InspectableEvent>> EndDialogueOn;

protected:
    bool Matches(const Core::EventsBase::EventArgs& args) const override;
    void OnMatched(const Core::EventsBase::EventArgs& args) override;
    bool EndsDialogue() const override { return EndsDialogue_; }

private:
    bool Decided_ = false;
    bool EndsDialogue_ = false;
};

/// Waits for a tap that goes on from the line above it.
class WaitForInputAction : public DialogueAction, public IInputAction {
public:
    static void Describe(Engine::Type<WaitForInputAction>& type);
    bool Skip() override { return false; }
    Engine::Task<> Do(Engine::CancellationToken dialogueCancellationToken) override;
    void OnInput() override { WaitHandle.Set(); }

    Engine::AsyncAutoResetEventAll WaitHandle;
    /// The objects, by name, that the line asks the player to tap: a tap on one of them, or on a part of one, goes on
    /// from the line and then presses it, so that the player who does as the line says does it with one tap.
    std::vector<std::string> PassOn;
};

/// Lets its children, its own steps, run when the object at `SceneObjectPath` is shown, or, with `Shown` false, when it
/// is not; otherwise it switches them off, and so leaves them out. A screen that is still coming in is given `Time`
/// seconds to show it.
class IfShownAction : public IfAction {
public:
    static void Describe(Engine::Type<IfShownAction>& type);

    std::string SceneObjectPath;
    bool Shown = true;
    float Time = 0.5f;

protected:
    Engine::Task<std::optional<bool>> HoldsAsync(Engine::CancellationToken dialogueCancellationToken) override;
};

/// Lets its children, its own steps, run when the dialogue `DialogueID` has been seen, or, with `Seen` false, when it
/// has not; otherwise it switches them off, and so leaves them out. So a lesson can be shorter for a player who has
/// been taught the same before.
class IfDialogueSeenAction : public IfAction {
public:
    static void Describe(Engine::Type<IfDialogueSeenAction>& type);

    std::string DialogueID;
    bool Seen = true;

protected:
    Engine::Task<std::optional<bool>> HoldsAsync(Engine::CancellationToken dialogueCancellationToken) override;
};

/// Waits while the object at `SceneObjectPath` shows, as a banner that should be read before the next words come over
/// it: given `Time` seconds to come in, and waited for no longer than `Longest`, so that a banner that stays never
/// holds the dialogue; only the battle's note that says to tap on it holds it until the tap.
class WaitWhileShownAction : public DialogueAction {
public:
    static void Describe(Engine::Type<WaitWhileShownAction>& type);
    bool Skip() override { return false; }
    Engine::Task<> Do(Engine::CancellationToken dialogueCancellationToken) override;
    std::optional<InputAllowed> AllowedInput() const override;

    std::string SceneObjectPath;
    float Time = 0.5f;
    float Longest = 4;
    /// Once it has gone, how long it must stay out of sight before the wait ends, so that a second banner that comes
    /// right after the first is read too. None ends the wait as soon as it goes.
    float Gap = 0;
    /// What takes the player's taps meanwhile, by name, as a wait for events lets them through: no box is up yet, so
    /// nothing tells the player that the rest is held. With none, the dialogue holds every tap while the banner is
    /// read.
    std::vector<std::string> AllowedInputObjects;
};

/// Not cut short by a skip: dialogues are timed on it.
class WaitForTimeAction : public DialogueAction {
public:
    static void Describe(Engine::Type<WaitForTimeAction>& type);
    bool Skip() override { return false; }
    Engine::Task<> Do(Engine::CancellationToken dialogueCancellationToken) override;

    float Time = 0;
};

class ChangeStateAction : public DialogueAction {
public:
    static void Describe(Engine::Type<ChangeStateAction>& type);
    bool Skip() override { return false; }
    Engine::Task<> Do(Engine::CancellationToken dialogueCancellationToken) override;

    Engine::Ref<StateManagement::StateChanger> Changer;
    bool WaitForTransition = true;
};

/// Records the running dialogue as seen before it ends.
class CompleteDialogueAction : public DialogueAction {
public:
    static void Describe(Engine::Type<CompleteDialogueAction>& type);
    bool Skip() override { return false; }
    Engine::Task<> Do(Engine::CancellationToken dialogueCancellationToken) override;
};

/// A condition on how many of `Item` the player has in one place: its steps run when that place holds at least the
/// item's quantity, or, with its flag false, less.
class IfHasAction : public IfAction {
public:
    static void Describe(Engine::Type<IfHasAction>& type);

    Data::Database::ItemData Item;

protected:
    Engine::Task<std::optional<bool>> HoldsAsync(Engine::CancellationToken dialogueCancellationToken) final;
    /// How many of `Item` that place holds now.
    virtual int Count() const = 0;
    /// Whether the steps run when it holds enough, rather than when it does not.
    virtual bool WhenEnough() const = 0;
};

/// Lets its children, its own steps, run when the player holds at least `Item`'s quantity of it, or, with `Held` false,
/// less; otherwise it switches them off, and so leaves them out. So a gift is not given, nor spoken of, to a player who
/// holds one already.
class IfHeldAction : public IfHasAction {
public:
    static void Describe(Engine::Type<IfHeldAction>& type);

    bool Held = true;

protected:
    int Count() const override;
    bool WhenEnough() const override { return Held; }
};

/// Lets its children, its own steps, run when the player's letters still hold `Item`'s quantity of it, waiting to be
/// claimed, or, with `InLetters` false, when they hold less; otherwise it switches them off, and so leaves them out. So
/// a gift that waits in a letter is sent for there, rather than given a second time.
class IfInLettersAction : public IfHasAction {
public:
    static void Describe(Engine::Type<IfInLettersAction>& type);

    bool InLetters = true;

protected:
    int Count() const override;
    bool WhenEnough() const override { return InLetters; }
};

class GiveItemAction : public DialogueAction {
public:
    static void Describe(Engine::Type<GiveItemAction>& type);
    bool Skip() override { return false; }
    Engine::Task<> Do(Engine::CancellationToken dialogueCancellationToken) override;

    Data::Database::RewardData ItemData;
};

}  // namespace Studio::Dialogue
