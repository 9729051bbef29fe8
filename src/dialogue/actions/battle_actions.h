// The dialogue steps that steer a running battle: its two gates, which cells take which input, whose turn it is and
// who acts, and the waits for turns and room intros. Each looks the battle up when it runs and does nothing without
// one; none agrees to be skipped by a tap.
#pragma once

#include "combat/simulation/arena/korvex_arena_grid.h"
#include "dialogue/dialogue.h"

namespace Korvex::Dialogue {

/// A step of the game's own, which a tap never passes.
class GameDialogueAction : public Studio::Dialogue::DialogueAction {
public:
    static void Describe(Engine::Type<GameDialogueAction>& type);
    bool Skip() override { return false; }
};

/// Brings scripted entities into the turn order, by part of their names.
class AddCombatEntityAction : public GameDialogueAction {
public:
    static void Describe(Engine::Type<AddCombatEntityAction>& type);
    Engine::Task<> Do(Engine::CancellationToken dialogueCancellationToken) override;

    std::vector<std::string> EntityNames;
    /// Negative appends to the turn order.
    int InsertIndex = -1;
};

/// Opens or closes the gate at which a won room waits before the battle moves on.
class AllowRoomTransitionAction : public GameDialogueAction {
public:
    static void Describe(Engine::Type<AllowRoomTransitionAction>& type);
    Engine::Task<> Do(Engine::CancellationToken dialogueCancellationToken) override;

    bool Allow = false;
};

/// Opens or closes the gate at which a room waits, after its intro, before its first turn.
class AllowTurnsStartAction : public GameDialogueAction {
public:
    static void Describe(Engine::Type<AllowTurnsStartAction>& type);
    Engine::Task<> Do(Engine::CancellationToken dialogueCancellationToken) override;

    bool Allow = false;
};

/// Every cell takes every input again.
class ClearCombatInputConstraintsAction : public GameDialogueAction {
public:
    static void Describe(Engine::Type<ClearCombatInputConstraintsAction>& type);
    Engine::Task<> Do(Engine::CancellationToken dialogueCancellationToken) override;

    std::shared_ptr<Combat::KorvexArenaGrid> GridReference;
};

/// Only the listed cells take input, and each only the kinds it names. An empty list lifts every limit.
class LimitCombatInputAction : public GameDialogueAction {
public:
    static void Describe(Engine::Type<LimitCombatInputAction>& type);
    Engine::Task<> Do(Engine::CancellationToken dialogueCancellationToken) override;

    std::shared_ptr<Combat::KorvexArenaGrid> GridReference;
    std::vector<Combat::TileInputConstraint> InputConstraints;
};

/// Ends the turn of whoever acts now.
class EndCombatantTurnAction : public GameDialogueAction {
public:
    static void Describe(Engine::Type<EndCombatantTurnAction>& type);
    Engine::Task<> Do(Engine::CancellationToken dialogueCancellationToken) override;
};

/// Selects the named entity for the acting hero, as the player's own tap on it would.
class ForceAbilitySelectAction : public GameDialogueAction {
public:
    static void Describe(Engine::Type<ForceAbilitySelectAction>& type);
    Engine::Task<> Do(Engine::CancellationToken dialogueCancellationToken) override;

    std::string SceneObjectName;
};

/// Swaps two places of the party, with their visuals.
class SwitchPlayerIndexEntity : public GameDialogueAction {
public:
    static void Describe(Engine::Type<SwitchPlayerIndexEntity>& type);
    Engine::Task<> Do(Engine::CancellationToken dialogueCancellationToken) override;

    int IndexToSwitch = 0;
    int NewIndex = 0;
};

/// Switches the battle's auto-play on or off, as its toggle would.
class SetAutoPlayAction : public GameDialogueAction {
public:
    static void Describe(Engine::Type<SetAutoPlayAction>& type);
    Engine::Task<> Do(Engine::CancellationToken dialogueCancellationToken) override;

    bool AutoPlay = false;
};

/// Waits for the next room intro to complete; a skip ends the wait.
class WaitForRoomIntroCompleteAction : public GameDialogueAction {
public:
    static void Describe(Engine::Type<WaitForRoomIntroCompleteAction>& type);
    Engine::Task<> Do(Engine::CancellationToken dialogueCancellationToken) override;
};

/// Waits while the battle's title, such as the room's number, stands on the screen or waits its turn to be shown, so
/// that a box that would stand under it comes once it has gone, and at once when it has gone already or was dropped
/// unshown. Waited for no longer than `Longest`.
class WaitWhileTheTitleShowsAction : public GameDialogueAction {
public:
    static void Describe(Engine::Type<WaitWhileTheTitleShowsAction>& type);
    bool Skip() override { return false; }
    Engine::Task<> Do(Engine::CancellationToken dialogueCancellationToken) override;

    float Longest = 4;
};

/// Waits until the room's turn counter reaches `TurnIndex`; a skip ends the wait.
class WaitForTurnAction : public GameDialogueAction {
public:
    static void Describe(Engine::Type<WaitForTurnAction>& type);
    Engine::Task<> Do(Engine::CancellationToken dialogueCancellationToken) override;

    int TurnIndex = 0;
};

}  // namespace Korvex::Dialogue
