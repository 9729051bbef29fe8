#include "combat/behaviours/tutorial/behaviour_tutorial.h"

#include "combat/simulation/battle/combat_simulator.h"
#include "combat/simulation/entities/combatant.h"
#include "combat/simulation/generators/combatant_generators.h"
#include "combat/simulation/stats/korvex_ce_health.h"
#include "engine/async/waits.h"

namespace Korvex::Combat {

using Engine::Task;

Task<bool> BehaviourTutorialBase::RunActionsInternal(Engine::CancellationToken /*token*/) {
    co_return co_await MakeActionDecision();
}

CellPath BehaviourTutorialBase::CellsAt(std::initializer_list<int> indices) const {
    CellPath path;
    if (!GridSystem) return path;
    for (const int index : indices) {
        if (KorvexGridCell* cell = GridSystem->GetGridCell(index)) path.emplace_back(cell);
    }
    return path;
}

bool BehaviourTutorialBase::InAttackReach(const KorvexEntityBase& target) const {
    const Combat::Combatant* self = Combatant();
    KorvexGridCell* here = self ? self->OccupiedCell() : nullptr;
    if (!here || !GridSystem) return false;
    const GridEntityCategory include = GridUtilities::UpdateOpponentAllyFilter(
        GridEntityCategory::Opponent | GridEntityCategory::Damageable | GridEntityCategory::GridCell, *self);
    const GridEntityCategory exclude = GridUtilities::UpdateOpponentAllyFilter(GridEntityCategory::Ally, *self);
    for (size_t i = 0; i < self->AttackRangeData.size() && i < self->AttackBlockedBy.size(); ++i) {
        const GridEntityCategory blockedBy = GridUtilities::GetWeaponBlockFilter(self->AttackBlockedBy[i]);
        for (const auto& found : GridSystem->GetEntityPathsFromRangeDataSingleCell(
                 here, self->Forward, self->AttackRangeData[i].get(), include, exclude, blockedBy, blockedBy, {},
                 self->ChildOffsets, nullptr)) {
            if (found->Entity.Get() == &target) return true;
        }
    }
    return false;
}

void BehaviourTutorialEnemy::ResetBehaviour() {
    BehaviourTutorialBase::ResetBehaviour();
    PhaseIndex_ = 0;
}

/// The script counts the enemy's own acting turns: each has exactly one action step.
Task<bool> BehaviourTutorialEnemy::MakeActionDecision() {
    switch (PhaseIndex_++) {
        case 0:
            co_await PhaseZero();
            break;
        case 1:
            co_await PhaseOne();
            break;
        case 2:
            co_await PhaseTwo();
            break;
        default:
            break;
    }
    co_await EndTurnAsync();
    co_return false;
}

void BehaviourTutorialEnemyOne::Describe(Engine::Type<BehaviourTutorialEnemyOne>& type) {
    type.Extends<BehaviourBase>();
}

void BehaviourTutorialEnemyOne::ResetBehaviour() {
    BehaviourTutorialEnemy::ResetBehaviour();
    FellBack_ = false;
}

// A hero who stands in his way keeps him where he is.
Task<> BehaviourTutorialEnemyOne::PhaseZero() {
    const Engine::Ref<KorvexGridCell> held(Combatant() ? Combatant()->OccupiedCell() : nullptr);
    co_await MoveAsync(CellsAt({58, 49}), nullptr);
    FellBack_ = held && Combatant() && Combatant()->OccupiedCell() != held.Get();
}

// The blow is struck only at a first hero within his reach: one who has walked away is not hit from across the field.
Task<> BehaviourTutorialEnemyOne::PhaseOne() {
    co_await MoveAsync(CellsAt({48, 39}), nullptr);
    if (!CombatSimulator || CombatSimulator->Players.empty()) co_return;
    const Engine::Ref<Combat::Combatant>& first = CombatSimulator->Players.front();
    if (first && InAttackReach(*first)) co_await AttackAsync(first);
}

void BehaviourTutorialEnemyTwo::Describe(Engine::Type<BehaviourTutorialEnemyTwo>& type) {
    type.Extends<BehaviourBase>();
}

Task<> BehaviourTutorialEnemyTwo::PhaseZero() {
    co_await MoveAsync(CellsAt({19, 10, 11}), nullptr);
}

void BehaviourTutorialMayoress::Describe(Engine::Type<BehaviourTutorialMayoress>& type) {
    type.Extends<BehaviourBase>();
}

void BehaviourTutorialMayoress::ResetBehaviour() {
    BehaviourTutorialBase::ResetBehaviour();
    LastMending_ = {};
}

Combat::Combatant* BehaviourTutorialMayoress::FirstWounded(const Combat::CombatSimulator& battle) {
    for (const Engine::Ref<Combat::Combatant>& hero : battle.Players) {
        const Combat::KorvexCEHealth* health = hero && hero->InSimulation() ? hero->KorvexCEHealth.Get() : nullptr;
        if (health && health->Value() < health->MaxValue) return hero.Get();
    }
    return nullptr;
}

Task<bool> BehaviourTutorialMayoress::MakeActionDecision() {
    if (CombatSimulator && CombatSimulator->CurrentRoomIndex == HealingRoom) {
        // A fallen hero is no longer hers to mend, and a mending spent is not tried again.
        Combat::Combatant* wounded = FirstWounded(*CombatSimulator);
        if (wounded && AbilityActionCount_ > 0) {
            LastMending_ = {wounded, CombatSimulator->CurrentRoomIndex, CombatSimulator->EntityTurnCount};
            // The turn ends without the end-turn action, so her end-of-turn ability stays unused.
            co_await AbilityAsync(Engine::Ref<KorvexEntityBase>(wounded));
            co_return false;
        }
        co_await EndTurnAsync();
        co_return false;
    }
    // Held open, one frame a step, until a dialogue ends the turn.
    co_await Engine::NextUpdate();
    co_return EndActionCount_ > 0;
}

}  // namespace Korvex::Combat
