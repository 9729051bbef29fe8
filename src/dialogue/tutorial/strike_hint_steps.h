// The steps around the hint on striking a foe in reach: one waits for the hero who acts to stand still, one holds the
// hint only while that hero still has a blow to give, and one leaves out a lesson on what the hero has already done.
#pragma once

#include "dialogue/generic_actions.h"

namespace Korvex::Dialogue {

/// Waits until the hero who acts is ready for the player's next move, with no finger down that may be dragging him,
/// or until no hero acts or no foe is left in the room; with `UntilAHeroActs`, while another acts, or nobody yet as the
/// room opens, it waits on for a hero's turn. A skip ends the wait.
class WaitForHeroReadyAction : public Studio::Dialogue::DialogueAction {
public:
    static void Describe(Engine::Type<WaitForHeroReadyAction>& type);

    bool UntilAHeroActs = false;
    bool Skip() override { return false; }
    Engine::Task<> Do(Engine::CancellationToken dialogueCancellationToken) override;
};

/// Lets its children, its own steps, run when the hero who acts has not yet walked, struck or used his ability this
/// turn, or, with `Acted` true, only when he has; otherwise it switches them off, and so leaves them out. A hero still
/// on his way has acted. A lesson that asks for a first move is thus never shown to a player who made it before it
/// came. With `Hero` named, the lesson is that hero's: once another acts, his turn is over, so he has acted.
class IfHeroActedAction : public Studio::Dialogue::IfAction {
public:
    static void Describe(Engine::Type<IfHeroActedAction>& type);

    bool Acted = false;
    std::string Hero;

protected:
    Engine::Task<std::optional<bool>> HoldsAsync(Engine::CancellationToken dialogueCancellationToken) override;
};

/// Lets its children run once `Hero`'s turn is over, as after a blow, since another acts now; with `Passed` false, only
/// while it lasts, as after a walk. Otherwise it leaves them out.
class IfTurnPassedAction : public Studio::Dialogue::IfAction {
public:
    static void Describe(Engine::Type<IfTurnPassedAction>& type);

    bool Passed = true;
    std::string Hero;

protected:
    Engine::Task<std::optional<bool>> HoldsAsync(Engine::CancellationToken dialogueCancellationToken) override;
};

/// Waits for its events as any wait does, but only while the hero who acts is ready and can strike a foe in reach:
/// otherwise it ends at once, and it ends too once a walk has left no foe in reach, so that words on a blow never stay
/// up when there is none to give.
class WaitWhileAFoeIsInReachAction : public Studio::Dialogue::WaitForMultipleEventsAction {
public:
    static void Describe(Engine::Type<WaitWhileAFoeIsInReachAction>& type);
    Engine::Task<> Do(Engine::CancellationToken dialogueCancellationToken) override;

private:
    Engine::Task<> EndWhenNoBlowIsLeftAsync(Engine::CancellationToken dialogueCancellationToken);
    bool Waiting_ = false;
};

}  // namespace Korvex::Dialogue
