// The scripted combatants of the first-time tutorial's battle. They do not think: each replays a fixed script, one
// acting turn at a time, so that the battle unfolds the same way for every new player. They act only through the base's
// actions, so the counters, costs and effects of an ordinary turn still apply. The tutorial's battle data names them.
//
// A step of the script is named by a grid index (x + y * width) of the tutorial's arena. The copies belong to their
// combatants like any behaviour's.
#pragma once

#include "combat/behaviours/behaviour_base.h"

namespace Korvex::Combat {

/// The shared body of a behaviour without board analysis and without a turn of its own to prepare.
class BehaviourTutorialBase : public BehaviourBase {
public:
    void AddStartOfTurnVisualCommands() override {}
    void AddEndOfTurnVisualCommands() override {}
    Engine::Task<> CacheBoardStateAsync() override { co_return; }

protected:
    Engine::Task<> StartTurnInternalAsync(Engine::CancellationToken /*token*/) override { co_return; }
    Engine::Task<bool> RunActionsInternal(Engine::CancellationToken /*token*/) override;
    Engine::Task<> EndTurnInternalAsync(Engine::CancellationToken /*token*/) override { co_return; }

    /// The cells of these grid indices, in order; an index outside the grid is left out.
    CellPath CellsAt(std::initializer_list<int> indices) const;
    /// Whether the combatant's blow reaches the target from the cell it stands on.
    bool InAttackReach(const KorvexEntityBase& target) const;
};

/// A scripted enemy: one step of its script in each of its acting turns, then the turn ends.
class BehaviourTutorialEnemy : public BehaviourTutorialBase {
public:
    /// A retry plays the script from its first step again.
    void ResetBehaviour() override;

    int PhaseIndex() const { return PhaseIndex_; }

protected:
    Engine::Task<bool> MakeActionDecision() override;
    virtual Engine::Task<> PhaseZero() = 0;
    virtual Engine::Task<> PhaseOne() = 0;
    virtual Engine::Task<> PhaseTwo() = 0;

private:
    /// The action decisions made so far.
    int PhaseIndex_ = 0;
};

/// Walks up in two turns and strikes the first hero at the end of the second.
class BehaviourTutorialEnemyOne : public BehaviourTutorialEnemy {
public:
    static void Describe(Engine::Type<BehaviourTutorialEnemyOne>& type);

    void ResetBehaviour() override;
    /// Whether the walk of his first acting turn took him off the cell he held, away from the heroes: the tutorial
    /// says why as he goes.
    bool FellBack() const { return FellBack_; }

protected:
    Engine::Task<> PhaseZero() override;
    Engine::Task<> PhaseOne() override;
    Engine::Task<> PhaseTwo() override { co_return; }

private:
    bool FellBack_ = false;
};

/// Walks three cells on its first turn, and then only ends its turns.
class BehaviourTutorialEnemyTwo : public BehaviourTutorialEnemy {
public:
    static void Describe(Engine::Type<BehaviourTutorialEnemyTwo>& type);

protected:
    Engine::Task<> PhaseZero() override;
    Engine::Task<> PhaseOne() override { co_return; }
    Engine::Task<> PhaseTwo() override { co_return; }
};

/// The heroes' companion. In the third room she heals the first wounded hero; elsewhere she keeps her turn open while
/// she holds an end-of-turn action, for the tutorial's dialogue to close.
class BehaviourTutorialMayoress : public BehaviourTutorialBase {
public:
    static void Describe(Engine::Type<BehaviourTutorialMayoress>& type);

    /// The room, counting from 0, in which she heals.
    static constexpr int HealingRoom = 2;

    /// Her last mending: whom, and in which room and turn of it, as the battle counts them.
    struct Mending {
        Engine::Ref<Combat::Combatant> Hero;
        int Room = -1;
        int Turn = -1;
    };
    const Mending& LastMending() const { return LastMending_; }
    void ResetBehaviour() override;
    /// The first hero of the party, in slot order, who still stands and is hurt.
    static Combat::Combatant* FirstWounded(const Combat::CombatSimulator& battle);

protected:
    Engine::Task<bool> MakeActionDecision() override;

private:
    Mending LastMending_;
};

}  // namespace Korvex::Combat
