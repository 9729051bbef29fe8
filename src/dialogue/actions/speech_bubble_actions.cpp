/*
 * Puts a speech bubble over a combatant picked by name, or takes it away, and does nothing outside
 * a battle or when the battle has no visible presenter.
 */
#include "dialogue/actions/speech_bubble_actions.h"

#include "combat/scene/combat_visualiser.h"
#include "combat/simulation/battle/combat_simulator.h"
#include "combat/simulation/entities/combatant.h"
#include "engine/reflect/type.h"
#include "engine/scene/world.h"
#include "state/state_manager.h"

namespace Studio::Dialogue {

using Korvex::Combat::CombatSimulator;
using Korvex::Combat::CombatVisualiser;

namespace {

// Combat and FTUE both count as battle; in any other state the steps leave before they search the
// scenes.
bool InBattle() {
    const StateManagement::StateType state = StateManagement::StateManager::CurrentState();
    return state.Is<Korvex::State::Combat>() || state.Is<Korvex::State::FTUE>();
}

/// The battle's presenter, when it is the seen one.
CombatVisualiser* Presenter(const CombatSimulator& battle) {
    // The cast gives null both for an unset visualiser and for one of another kind, so callers
    // need only one test.
    return dynamic_cast<CombatVisualiser*>(battle.CombatVisualiser.Get());
}

}  // namespace

void ShowSpeechBubbleAction::Describe(Engine::Type<ShowSpeechBubbleAction>& type) {
    type.Extends<DialogueAction>();
    type.Field("SpeechBubbleEntity", &ShowSpeechBubbleAction::SpeechBubbleEntity);
}

Engine::Task<> ShowSpeechBubbleAction::Do(Engine::CancellationToken dialogueCancellationToken) {
    co_await DialogueAction::Do(dialogueCancellationToken);
    // An empty name has to be stopped here, because an empty string is found in every name and
    // would pick the first combatant.
    if (SpeechBubbleEntity.empty() || !InBattle()) co_return;
    auto* battle = Engine::Scenes().FindComponent<CombatSimulator>();
    CombatVisualiser* presenter = battle ? Presenter(*battle) : nullptr;
    if (!presenter) co_return;
    // A copy, so that appending the enemies leaves the battle's own list of players alone. Players
    // come first and so win when a name fits both sides.
    Korvex::Combat::CombatantList candidates = battle->Players;
    candidates.insert(candidates.end(), battle->Enemies.begin(), battle->Enemies.end());
    for (const auto& combatant : candidates) {
        // Any part of the name will do, with case respected: "Orc" fits "Orc Archer" but not
        // "orc".
        if (!combatant || combatant->Name().find(SpeechBubbleEntity) == std::string::npos) continue;
        if (auto* cell = combatant->OccupiedCell()) presenter->ShowSpeechBubble(*cell);
        // The first match ends the search even if it stands on no cell; no later match gets the
        // bubble instead.
        co_return;
    }
}

void HideSpeechBubbleAction::Describe(Engine::Type<HideSpeechBubbleAction>& type) {
    type.Extends<DialogueAction>();
}

Engine::Task<> HideSpeechBubbleAction::Do(Engine::CancellationToken dialogueCancellationToken) {
    co_await DialogueAction::Do(dialogueCancellationToken);
    if (!InBattle()) co_return;
    auto* battle = Engine::Scenes().FindComponent<CombatSimulator>();
    if (CombatVisualiser* presenter = battle ? Presenter(*battle) : nullptr) presenter->HideSpeechBubble();
}

}  // namespace Studio::Dialogue
