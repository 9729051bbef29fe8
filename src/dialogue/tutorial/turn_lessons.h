// The steps of the tutorial battle's lessons that belong to a turn rather than to a room: a line for a hero the first
// time it acts, and the line on the blow whenever a hero can strike before any blow of the room has landed. Whether
// such a turn comes is known only as the battle runs, so each lesson is a step whose own steps, its children, run when
// the turn comes and are switched off, and so left out, when the room is decided first.
#pragma once

#include "dialogue/generic_actions.h"
#include "dialogue/hints/tap_here.h"

namespace Korvex::Dialogue {

/// Waits, while the room lasts, for the turn that its lesson is for, and lets its children run then; otherwise it
/// switches them off. A turn on auto-play, which plays itself, is not one that it waits for. A hero of the player's is
/// waited for until it stands ready for orders; any other party member, whose turn passes by itself, only until its
/// turn starts. While it waits, the battle goes on and takes the taps that it lets through, as a wait for an event
/// does.
class TurnLessonAction : public Studio::Dialogue::DialogueAction {
public:
    static void Describe(Engine::Type<TurnLessonAction>& type);
    bool Skip() override { return false; }
    Engine::Task<> Do(Engine::CancellationToken dialogueCancellationToken) override;
    /// Always some: the battle goes on while it waits, and with no names listed nothing of it takes a tap.
    std::optional<Studio::Dialogue::InputAllowed> AllowedInput() const override {
        return Studio::Dialogue::InputAllowed{AllowedInputObjects, {}};
    }

    /// The party slot whose turn it is for; any hero of the player's when negative.
    int Slot = -1;
    /// Only that hero's first turn of the battle, in whichever room it comes.
    bool FirstTurn = false;
    /// Only a turn in which the hero can strike a foe, before any foe of the room has been hurt.
    bool FirstBlow = false;
    /// Decides on the spot: the lesson runs if its turn is the one at hand, and is left out otherwise.
    bool AtOnce = false;
    /// How long the battle holds the next turn once this lesson's turn has come, so that the lesson's own steps can
    /// show their line, and hold it longer, before a turn that passes by itself is over; 0 holds nothing.
    float HoldTurnsSeconds = 0.0f;
    std::vector<std::string> AllowedInputObjects;

private:
    enum class Verdict { Wait, Run, LeaveOut };
    Verdict Judge(int room);
    /// While it waits: the box's blocker is put away and only the listed objects take taps; after, both as before.
    void LetTheBattleGoOn(bool on);
};

/// Points at the cell of a foe that the hero who acts can strike, the nearest first; shows nothing when there is none.
class PointAtFoeInReachAction : public Studio::Dialogue::TapHereAction {
public:
    static void Describe(Engine::Type<PointAtFoeInReachAction>& type);
    Engine::Task<> Do(Engine::CancellationToken dialogueCancellationToken) override;
};

/// Lets its children run when the hero who acts can strike a foe, as the finger of `PointAtFoeInReachAction` would
/// point at one, or, with `InReach` false, when he cannot; otherwise it leaves them out. It asks without showing
/// anything, so that a line chosen by it is not preceded by a finger that flashes up and goes.
class IfFoeInReachAction : public Studio::Dialogue::IfAction {
public:
    static void Describe(Engine::Type<IfFoeInReachAction>& type);

    bool InReach = true;

protected:
    Engine::Task<std::optional<bool>> HoldsAsync(Engine::CancellationToken dialogueCancellationToken) override;
};

/// Keeps a line about a turn that plays itself on the screen while that turn lasts, and puts it away once the next
/// turn has begun, or at a tap on the box, as any line that waits for a tap. A line that has not been up long enough to
/// be read by then stays until it has, so the next hero's own lesson, which comes after it, waits that long at most;
/// and the battle holds the next turn for it, so that what that turn does is not missed behind the line.
class WaitWhileTheTurnLastsAction : public Studio::Dialogue::WaitForInputAction {
public:
    static void Describe(Engine::Type<WaitWhileTheTurnLastsAction>& type);
    Engine::Task<> Do(Engine::CancellationToken dialogueCancellationToken) override;
    void OnInput() override { Tapped_ = true; }

    /// How fast the line is taken to be read; the shortest time it stays is its length at this speed.
    float CharactersReadPerSecond = 20.0f;
    /// The shortest time for a line of any length.
    float ShortestSeconds = 2.0f;
    /// The party slot whose turn the line speaks of; the turn at hand when negative.
    int Slot = -1;

    /// How long a line of that many characters stays at the least.
    double ReadingSeconds(int characters) const;

private:
    bool Tapped_ = false;
};

/// Waits while the battle's line shows a note that is being read, other than the one that the battle itself waits for,
/// so that a lesson's box, which comes up at the foot of the screen, does not set it aside unread. Waited for no longer
/// than `Longest`; what `AllowedInputObjects` names takes taps meanwhile. The battle counts the wait as one for its
/// reader, so the note says that a tap on it goes on, and that tap ends the wait.
class WaitWhileANoteIsReadAction : public Studio::Dialogue::DialogueAction {
public:
    static void Describe(Engine::Type<WaitWhileANoteIsReadAction>& type);
    bool Skip() override { return false; }
    Engine::Task<> Do(Engine::CancellationToken dialogueCancellationToken) override;
    std::optional<Studio::Dialogue::InputAllowed> AllowedInput() const override {
        if (AllowedInputObjects.empty()) return std::nullopt;
        return Studio::Dialogue::InputAllowed{AllowedInputObjects, {}};
    }

    float Longest = 30.0f;
    std::vector<std::string> AllowedInputObjects;
};

}  // namespace Korvex::Dialogue
