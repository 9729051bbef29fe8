#include "dialogue/tutorial/strike_hint_steps.h"

#include <algorithm>

#include "combat/hud/combat_ui_input_system.h"
#include "combat/hud/controls/dragable_card.h"
#include "combat/hud/player_control/behaviour_player_control.h"
#include "combat/hud/touch/combat_touch_canvas_drag.h"
#include "combat/simulation/battle/combat_simulator.h"
#include "combat/simulation/entities/combatant.h"
#include "combat/simulation/generators/combatant_generators.h"
#include "engine/async/waits.h"
#include "engine/input/input_system.h"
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

/// Whether the room goes on with one who is no hero of the player's to act: a foe, an ally who plays herself, or nobody
/// yet as the room opens. Some hero of the player's acts later.
bool AHeroActsLater(const CombatSimulator* battle) {
    if (!battle || ActingHero(battle) != Actor::Gone) return false;
    const auto inTurns = [&](const auto& list) {
        return std::ranges::any_of(battle->TurnOrder, [&](const auto& entity) {
            return entity && std::ranges::any_of(list, [&](const auto& one) { return one.Get() == entity.Get(); });
        });
    };
    return inTurns(battle->Enemies) && inTurns(battle->Players);
}

/// The attack card takes a drag only while the hero who acts has a blow left and a foe or an object in reach.
bool AttackCardLive(const CombatSimulator* battle) {
    const Combat::CombatUIInputSystem* input = battle ? battle->CombatInput.Get() : nullptr;
    const Combat::AttackCard* card = input ? input->AttackCard.Get() : nullptr;
    return card && card->CanvasDrag && card->CanvasDrag->Enabled();
}

/// Whether the player's hero who acts has spent a walk, a blow or his ability this turn, or is still carrying one out.
bool HeroActed(const CombatSimulator* battle) {
    const Actor actor = ActingHero(battle);
    if (actor == Actor::Gone) return false;
    if (actor == Actor::Busy) return true;
    const auto* control =
        dynamic_cast<const Combat::BehaviourPlayerControl*>(battle->CurrentCombatEntity->Behaviour.get());
    const Combat::BehaviourPhase* phase = control->Phase();
    if (!phase || !phase->ActionQuota) return false;
    const Combat::BehaviourActionQuota& quota = *phase->ActionQuota;
    // The ability's counter starts at nought when the ability is not ready, so only its fall from a full count tells.
    const Combat::Combatant* hero = control->Combatant();
    const bool abilityReady = hero && hero->AbilityGenerator && hero->AbilityGenerator->CurrentAbilityUseCount >= 1;
    return control->MoveActionCount_ < quota.Move || control->AttackActionCount_ < quota.Attack ||
           (abilityReady && control->AbilityActionCount_ < quota.Ability);
}

/// Whether one other than the hero of that name acts now: that hero's turn is over.
bool AnotherActs(const CombatSimulator* battle, const std::string& hero) {
    const Combat::KorvexEntityBase* current = battle ? battle->CurrentCombatEntity.Get() : nullptr;
    return !hero.empty() && current && current->Name().find(hero) == std::string::npos;
}

}  // namespace

void IfHeroActedAction::Describe(Engine::Type<IfHeroActedAction>& type) {
    type.Extends<Studio::Dialogue::IfAction>();
    type.Field("Acted", &IfHeroActedAction::Acted);
    type.Field("Hero", &IfHeroActedAction::Hero);
}

Engine::Task<std::optional<bool>> IfHeroActedAction::HoldsAsync(Engine::CancellationToken /*token*/) {
    const CombatSimulator* battle = Engine::Scenes().FindComponent<CombatSimulator>();
    co_return (AnotherActs(battle, Hero) || HeroActed(battle)) == Acted;
}

void IfTurnPassedAction::Describe(Engine::Type<IfTurnPassedAction>& type) {
    type.Extends<Studio::Dialogue::IfAction>();
    type.Field("Passed", &IfTurnPassedAction::Passed);
    type.Field("Hero", &IfTurnPassedAction::Hero);
}

Engine::Task<std::optional<bool>> IfTurnPassedAction::HoldsAsync(Engine::CancellationToken /*token*/) {
    co_return AnotherActs(Engine::Scenes().FindComponent<CombatSimulator>(), Hero) == Passed;
}

void WaitForHeroReadyAction::Describe(Engine::Type<WaitForHeroReadyAction>& type) {
    type.Extends<Studio::Dialogue::DialogueAction>();
    type.Field("UntilAHeroActs", &WaitForHeroReadyAction::UntilAHeroActs);
}

Engine::Task<> WaitForHeroReadyAction::Do(Engine::CancellationToken dialogueCancellationToken) {
    co_await DialogueAction::Do(dialogueCancellationToken);
    const Engine::Ref<WaitForHeroReadyAction> self(this);
    while (!dialogueCancellationToken.IsCancellationRequested()) {
        // A finger still down may be dragging the hero: the walk it makes is his first move, seen to its end too.
        const CombatSimulator* battle = Engine::Scenes().FindComponent<CombatSimulator>();
        const Actor actor = ActingHero(battle);
        if (actor == Actor::Gone && !(UntilAHeroActs && AHeroActsLater(battle))) co_return;
        if (actor == Actor::Ready && !Engine::Input().IsPointerDown()) co_return;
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
    const Engine::Ref<WaitWhileAFoeIsInReachAction> self(this);
    Waiting_ = true;
    EndWhenNoBlowIsLeftAsync(dialogueCancellationToken).Forget();
    co_await WaitForMultipleEventsAction::Do(dialogueCancellationToken);
    if (self) Waiting_ = false;
}

Engine::Task<> WaitWhileAFoeIsInReachAction::EndWhenNoBlowIsLeftAsync(
    Engine::CancellationToken dialogueCancellationToken) {
    while (Waiting_ && !dialogueCancellationToken.IsCancellationRequested()) {
        co_await Engine::NextUpdate(dialogueCancellationToken);
        if (!Waiting_) co_return;
        // Once the hero stands again after a walk, with no foe left in reach: what the words ask can no longer be done.
        const CombatSimulator* battle = Engine::Scenes().FindComponent<CombatSimulator>();
        const Actor actor = ActingHero(battle);
        if (actor == Actor::Gone || (actor == Actor::Ready && !AttackCardLive(battle))) {
            WaitHandle.Set();
            co_return;
        }
    }
}

}  // namespace Korvex::Dialogue
