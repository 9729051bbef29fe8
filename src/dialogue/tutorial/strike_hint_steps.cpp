#include "dialogue/tutorial/strike_hint_steps.h"

#include <algorithm>

#include "combat/hud/combat_ui_input_system.h"
#include "combat/hud/controls/dragable_card.h"
#include "combat/hud/player_control/behaviour_player_control.h"
#include "combat/hud/touch/combat_touch_canvas_drag.h"
#include "combat/simulation/battle/combat_simulator.h"
#include "combat/simulation/entities/combatant.h"
#include "engine/async/waits.h"
#include "engine/reflect/type.h"
#include "engine/scene/world.h"

namespace Korvex::Dialogue {
namespace {

using Combat::CombatSimulator;

enum class Actor { Busy, Ready, Gone };

/// Where the battle stands for the player: `Gone` when no battle runs, no foe is left in the room's turn order, or
/// the one who acts is not the player's.
Actor ActingHero(const CombatSimulator* battle) {
    if (!battle) return Actor::Gone;
    const bool foeLeft = std::ranges::any_of(battle->TurnOrder, [&](const auto& entity) {
        return entity &&
               std::ranges::any_of(battle->Enemies, [&](const auto& foe) { return foe.Get() == entity.Get(); });
    });
    const Combat::KorvexEntityBase* current = battle->CurrentCombatEntity.Get();
    const auto* control =
        current ? dynamic_cast<const Combat::BehaviourPlayerControl*>(current->Behaviour.get()) : nullptr;
    if (!foeLeft || !control) return Actor::Gone;
    return control->IsWaitingForInput() ? Actor::Ready : Actor::Busy;
}

/// The attack card takes a drag only while the hero who acts has a blow left and a foe or an object in reach.
bool AttackCardLive(const CombatSimulator* battle) {
    const Combat::CombatUIInputSystem* input = battle ? battle->CombatInput.Get() : nullptr;
    const Combat::AttackCard* card = input ? input->AttackCard.Get() : nullptr;
    return card && card->CanvasDrag && card->CanvasDrag->Enabled();
}

}  // namespace

void WaitForHeroReadyAction::Describe(Engine::Type<WaitForHeroReadyAction>& type) {
    type.Extends<Studio::Dialogue::DialogueAction>();
}

Engine::Task<> WaitForHeroReadyAction::Do(Engine::CancellationToken dialogueCancellationToken) {
    co_await DialogueAction::Do(dialogueCancellationToken);
    const Engine::Ref<WaitForHeroReadyAction> self(this);
    while (!dialogueCancellationToken.IsCancellationRequested()) {
        if (ActingHero(Engine::Scenes().FindComponent<CombatSimulator>()) != Actor::Busy) co_return;
        co_await Engine::NextUpdate(dialogueCancellationToken);
        if (!self) co_return;
    }
}

void WaitWhileAFoeIsInReachAction::Describe(Engine::Type<WaitWhileAFoeIsInReachAction>& type) {
    type.Extends<Studio::Dialogue::WaitForMultipleEventsAction>();
}

Engine::Task<> WaitWhileAFoeIsInReachAction::Do(Engine::CancellationToken dialogueCancellationToken) {
    const CombatSimulator* battle = Engine::Scenes().FindComponent<CombatSimulator>();
    if (ActingHero(battle) != Actor::Ready || !AttackCardLive(battle)) co_return;
    co_await WaitForMultipleEventsAction::Do(dialogueCancellationToken);
}

}  // namespace Korvex::Dialogue
