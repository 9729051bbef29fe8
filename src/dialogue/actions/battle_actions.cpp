/*
 * Carries out the dialogue steps that act on a running battle and registers their fields in
 * `Describe`. A step's `Do` first awaits the base step, then finds its target in the loaded
 * scenes, or takes the grid handed to it, and works on it directly. Some steps end with the
 * change, two let one more update pass, and three stay suspended until the battle reaches a
 * certain point. Those three hold the battle or its visualiser through an `Engine::Ref`, which
 * reads as null once the object is gone.
 */
#include "dialogue/actions/battle_actions.h"

#include "combat/hud/combat_ui_input_system.h"
#include "combat/hud/player_control/behaviour_player_control.h"
#include "combat/scene/combat_visualiser.h"
#include "combat/simulation/battle/combat_simulator.h"
#include "combat/simulation/battle/i_combat_visualiser.h"
#include "combat/simulation/entities/combatant.h"
#include "combat/visuals/entities/entity_visual_base.h"
#include "core/core_extensions.h"
#include "engine/async/waits.h"
#include "engine/reflect/type.h"
#include "engine/scene/world.h"
#include "engine/ui/controls/toggle.h"

namespace Korvex::Dialogue {

using Combat::CombatSimulator;

namespace {

/// The loaded battle, or null.
CombatSimulator* Battle() {
    return Engine::Scenes().FindComponent<CombatSimulator>();
}

// Replaces the grid's whole list instead of adding to it: two constraints set after an earlier
// three leave two. With empty `constraints` only the clear has an effect, which is how
// `ClearCombatInputConstraintsAction` lifts the limits. A null grid is passed over.
void SetTileConstraints(Combat::KorvexArenaGrid* grid, const std::vector<Combat::TileInputConstraint>& constraints) {
    if (!grid) return;
    grid->TileConstraints.clear();
    grid->TileConstraints.insert(grid->TileConstraints.end(), constraints.begin(), constraints.end());
}

}  // namespace

void GameDialogueAction::Describe(Engine::Type<GameDialogueAction>& type) {
    type.Extends<Studio::Dialogue::DialogueAction>();
}

void AddCombatEntityAction::Describe(Engine::Type<AddCombatEntityAction>& type) {
    type.Extends<GameDialogueAction>();
    type.Field("EntityNames", &AddCombatEntityAction::EntityNames);
    type.Field("InsertIndex", &AddCombatEntityAction::InsertIndex);
}

// Works in two passes: each part of a name is first resolved to an entity, then the entities found
// are added. A part takes the first live candidate whose name contains it, case included; a part
// that matches none is passed over. With enemies `Wolf 1` and `Wolf 2`, the part `Wolf` takes
// `Wolf 1` alone.
Engine::Task<> AddCombatEntityAction::Do(Engine::CancellationToken dialogueCancellationToken) {
    co_await DialogueAction::Do(dialogueCancellationToken);
    CombatSimulator* battle = Battle();
    if (!battle) co_return;
    // A copy, so that the battle's own lists stay as they are. Players stand first, so a player is
    // taken before an enemy when both names match.
    Combat::CombatantList candidates = battle->Players;
    candidates.insert(candidates.end(), battle->Enemies.begin(), battle->Enemies.end());
    std::vector<Engine::Ref<Combat::Combatant>> taken;
    for (const std::string& part : EntityNames) {
        for (const Engine::Ref<Combat::Combatant>& candidate : candidates) {
            if (candidate && candidate->Name().find(part) != std::string::npos) {
                taken.push_back(candidate);
                break;
            }
        }
    }
    // Adding runs the battle's code, so each reference is tested again just before its use. All
    // get the same `InsertIndex`; with the default of -1 they are appended in the order of
    // `EntityNames`.
    for (const Engine::Ref<Combat::Combatant>& entity : taken) {
        if (entity) battle->AddRuntimeEntity(*entity, nullptr, InsertIndex, true);
    }
    co_await Engine::NextUpdate();
}

void AllowRoomTransitionAction::Describe(Engine::Type<AllowRoomTransitionAction>& type) {
    type.Extends<GameDialogueAction>();
    type.Field("Allow", &AllowRoomTransitionAction::Allow);
}

// Only moves the signal and completes; it does not wait for the room to change. `Allow` is false
// by default, which closes the gate.
Engine::Task<> AllowRoomTransitionAction::Do(Engine::CancellationToken dialogueCancellationToken) {
    co_await DialogueAction::Do(dialogueCancellationToken);
    CombatSimulator* battle = Battle();
    if (!battle) co_return;
    if (Allow) {
        battle->AllowRoomTransition.Set();
    } else {
        battle->AllowRoomTransition.Reset();
    }
}

void AllowTurnsStartAction::Describe(Engine::Type<AllowTurnsStartAction>& type) {
    type.Extends<GameDialogueAction>();
    type.Field("Allow", &AllowTurnsStartAction::Allow);
}

Engine::Task<> AllowTurnsStartAction::Do(Engine::CancellationToken dialogueCancellationToken) {
    co_await DialogueAction::Do(dialogueCancellationToken);
    CombatSimulator* battle = Battle();
    if (!battle) co_return;
    if (Allow) {
        battle->AllowTurnsStart.Set();
    } else {
        battle->AllowTurnsStart.Reset();
    }
}

void ClearCombatInputConstraintsAction::Describe(Engine::Type<ClearCombatInputConstraintsAction>& type) {
    type.Extends<GameDialogueAction>();
    type.Field("GridReference", &ClearCombatInputConstraintsAction::GridReference, Engine::Required);
}

Engine::Task<> ClearCombatInputConstraintsAction::Do(Engine::CancellationToken dialogueCancellationToken) {
    co_await DialogueAction::Do(dialogueCancellationToken);
    SetTileConstraints(GridReference.get(), {});
}

void LimitCombatInputAction::Describe(Engine::Type<LimitCombatInputAction>& type) {
    type.Extends<GameDialogueAction>();
    type.Field("GridReference", &LimitCombatInputAction::GridReference, Engine::Required);
    type.Field("InputConstraints", &LimitCombatInputAction::InputConstraints);
}

Engine::Task<> LimitCombatInputAction::Do(Engine::CancellationToken dialogueCancellationToken) {
    co_await DialogueAction::Do(dialogueCancellationToken);
    // The grid gets copies of the constraints, so they do not depend on this step living on.
    SetTileConstraints(GridReference.get(), InputConstraints);
}

void EndCombatantTurnAction::Describe(Engine::Type<EndCombatantTurnAction>& type) {
    type.Extends<GameDialogueAction>();
}

Engine::Task<> EndCombatantTurnAction::Do(Engine::CancellationToken dialogueCancellationToken) {
    co_await DialogueAction::Do(dialogueCancellationToken);
    CombatSimulator* battle = Battle();
    Combat::KorvexEntityBase* current = battle ? battle->CurrentCombatEntity.Get() : nullptr;
    if (current && current->Behaviour) current->Behaviour->ForceEndTurn();
}

void ForceAbilitySelectAction::Describe(Engine::Type<ForceAbilitySelectAction>& type) {
    type.Extends<GameDialogueAction>();
    type.Field("SceneObjectName", &ForceAbilitySelectAction::SceneObjectName);
}

// Needs two entities: the one whose turn it is, whose behaviour makes the selection, and the one
// under `SceneObjectName`, whose visual gets selected. A missing link in either chain, or a
// behaviour that is not the player's control, ends the step with nothing selected.
Engine::Task<> ForceAbilitySelectAction::Do(Engine::CancellationToken dialogueCancellationToken) {
    co_await DialogueAction::Do(dialogueCancellationToken);
    CombatSimulator* battle = Battle();
    Combat::KorvexEntityBase* current = battle ? battle->CurrentCombatEntity.Get() : nullptr;
    if (!current || !current->Behaviour) co_return;
    Engine::SceneObject* object = Engine::Scenes().FindObject(SceneObjectName);
    auto* entity = object ? object->GetComponent<Combat::KorvexEntityBase>() : nullptr;
    Combat::EntityVisualBase* visual = entity ? entity->VisualEntity.As<Combat::EntityVisualBase>() : nullptr;
    if (!visual) co_return;
    if (auto* control = dynamic_cast<Combat::BehaviourPlayerControl*>(current->Behaviour.get())) {
        control->ForceAbilitySelection(*visual);
    }
}

void SwitchPlayerIndexEntity::Describe(Engine::Type<SwitchPlayerIndexEntity>& type) {
    type.Extends<GameDialogueAction>();
    type.Field("IndexToSwitch", &SwitchPlayerIndexEntity::IndexToSwitch);
    type.Field("NewIndex", &SwitchPlayerIndexEntity::NewIndex);
}

// Entities and visuals are swapped with the same pair of indices, so that a place in the party
// keeps matching its visual. With 0 and 2, a party of A, B, C becomes C, B, A.
Engine::Task<> SwitchPlayerIndexEntity::Do(Engine::CancellationToken dialogueCancellationToken) {
    co_await DialogueAction::Do(dialogueCancellationToken);
    CombatSimulator* battle = Battle();
    if (!battle) co_return;
    Studio::Core::CoreExtensions::Swap(battle->Players, IndexToSwitch, NewIndex);
    if (battle->CombatVisualiser) battle->CombatVisualiser->SwapPlayerVisuals(IndexToSwitch, NewIndex);
    co_await Engine::NextUpdate();
}

void SetAutoPlayAction::Describe(Engine::Type<SetAutoPlayAction>& type) {
    type.Extends<GameDialogueAction>();
    type.Field("AutoPlay", &SetAutoPlayAction::AutoPlay);
}

Engine::Task<> SetAutoPlayAction::Do(Engine::CancellationToken dialogueCancellationToken) {
    co_await DialogueAction::Do(dialogueCancellationToken);
    auto* input = Engine::Scenes().FindComponent<Combat::CombatUIInputSystem>();
    // `OnAutoPlay` takes no value and serves here as a flip, so it must not be called when the
    // state is already the wanted one.
    if (!input || input->AutoPlay == AutoPlay) co_return;
    input->OnAutoPlay();
    // The flip did not come from the toggle, so the toggle is set to match, without notifying its
    // listeners of a change already made.
    if (input->AutoPlayToggle) input->AutoPlayToggle->SetIsOnWithoutNotify(AutoPlay);
}

void WaitForRoomIntroCompleteAction::Describe(Engine::Type<WaitForRoomIntroCompleteAction>& type) {
    type.Extends<GameDialogueAction>();
}

Engine::Task<> WaitForRoomIntroCompleteAction::Do(Engine::CancellationToken dialogueCancellationToken) {
    co_await DialogueAction::Do(dialogueCancellationToken);
    const Engine::Ref<CombatSimulator> battle(Battle());
    if (!battle) co_return;
    // The signal goes with the battle: an unloaded battle ends the wait instead of leaving the dialogue on it.
    const Engine::Task<> intro = battle->RoomIntroCompleteWaitHandle.WaitAsync(dialogueCancellationToken);
    // `intro` can be captured by reference because it lives in this coroutine's frame, which stays
    // suspended here for the whole wait.
    co_await Engine::WaitUntil([&intro, battle] { return intro.IsCompleted() || !battle; });
}

void WaitWhileTheTitleShowsAction::Describe(Engine::Type<WaitWhileTheTitleShowsAction>& type) {
    type.Extends<GameDialogueAction>();
    type.Field("Longest", &WaitWhileTheTitleShowsAction::Longest);
}

Engine::Task<> WaitWhileTheTitleShowsAction::Do(Engine::CancellationToken dialogueCancellationToken) {
    co_await DialogueAction::Do(dialogueCancellationToken);
    const Engine::Ref<WaitWhileTheTitleShowsAction> self(this);
    const Engine::Ref<Combat::CombatVisualiser> presenter(Engine::Scenes().FindComponent<Combat::CombatVisualiser>());
    // The limit is fixed once, before the loop: entered at 10.0 with `Longest` 4, the wait ends at
    // the first update from 14.0 on, even if the title still stands.
    const double until = Engine::Time().ScaledTime() + Longest;
    while (presenter && presenter->TitleToRead() && Engine::Time().ScaledTime() < until) {
        co_await Engine::NextUpdate();
        if (!self || dialogueCancellationToken.IsCancellationRequested()) co_return;
    }
}

void WaitForTurnAction::Describe(Engine::Type<WaitForTurnAction>& type) {
    type.Extends<GameDialogueAction>();
    type.Field("TurnIndex", &WaitForTurnAction::TurnIndex);
}

Engine::Task<> WaitForTurnAction::Do(Engine::CancellationToken dialogueCancellationToken) {
    co_await DialogueAction::Do(dialogueCancellationToken);
    const Engine::Ref<CombatSimulator> battle(Battle());
    if (!battle) co_return;
    // Copied, so that the condition, which is tested while the step is suspended, reads no member
    // of a step that may be gone.
    const int turn = TurnIndex;
    co_await Engine::WaitUntil([battle, turn, dialogueCancellationToken] {
        // Only an exact match counts as the turn: with `TurnIndex` 2, counts of 0 and 1 keep
        // waiting. The other two tests release the dialogue when the battle is unloaded or the
        // wait is cancelled.
        return !battle || battle->EntityTurnCount == turn || dialogueCancellationToken.IsCancellationRequested();
    });
}

}  // namespace Korvex::Dialogue
