// The moments at which effects act, and the conditions that content writes over them.
#pragma once

#include <vector>

#include "engine/reflect/type.h"

namespace CombatEffects {

/// A phase that runs is one member; a condition may hold several. `Application` is never raised: it counts the times
/// that a stored modifier is applied or passed on.
ENGINE_FLAGS(CombatEffectPhase, None = 0, TileEnter = 1, TileExit = 1 << 1, PreTurnStart = 1 << 2, TurnStart = 1 << 3,
             TurnEnd = 1 << 4, RoomStart = 1 << 5, RoomEnd = 1 << 6, EncounterStart = 1 << 7, EncounterEnd = 1 << 8,
             Application = 1 << 9, Death = 1 << 10, Attack = 1 << 11, Ability = 1 << 12, Shove = 1 << 13,
             ShoveEnd = 1 << 14, MoveEnd = 1 << 15, PullEnd = 1 << 16, PostAttacked = 1 << 17, PostHealed = 1 << 18,
             PostDamaged = 1 << 19, PostDidCriticalAttack = 1 << 20, PostDidHeal = 1 << 21, PostDidAttack = 1 << 22,
             Summoned = 1 << 23, ChildDeath = 1 << 24, SummonDeath = 1 << 25, All = -1);

/// Every component hears every entity's phases; criteria narrow that down.
ENGINE_FLAGS(CombatEffectCriteria, None = 0, GeneratorMatch = 1, ExcludeGenerator = 2, DistributorMatch = 4,
             DistributorInvolvedMatch = 8, ReceiverMatch = 16, InvolvedMatch = 32,
             InvolvedCombatantOccupiedTileMatch = 64, PrevTileIsNotLinkedDist = 128, NextTileIsNotLinkedDist = 256,
             NoLiveChildren = 512, NoLiveSummons = 1024);

/// Authored as one list of phases and criteria: `[Attack, GeneratorMatch]`.
struct CombatEffectCondition {
    bool Meets(CombatEffectPhase phase) const { return Engine::HasAny(Phase, phase); }
    bool Has(CombatEffectCriteria criterion) const { return Engine::HasAny(Criteria, criterion); }
    bool operator==(const CombatEffectCondition&) const = default;

    /// Adds the phase or criterion of that name. False when there is none.
    bool Add(std::string_view name);

    void Read(const Engine::DataNode& node, Engine::Reader& reader);

    CombatEffectPhase Phase = CombatEffectPhase::None;
    CombatEffectCriteria Criteria = CombatEffectCriteria::None;
};

/// Conditions of which one is enough. A flat list of names is one of them, and a list of lists several.
template <class Condition>
struct Alternatives : std::vector<Condition> {
    using std::vector<Condition>::vector;

    void Read(const Engine::DataNode& node, Engine::Reader& reader) {
        const bool several = std::ranges::any_of(node.Items, &Engine::DataNode::IsList) || node.AsList().empty();
        this->clear();
        for (const Engine::DataNode& item : several ? node.AsList() : std::span(&node, 1)) {
            Engine::ReadValue(this->emplace_back(), item, reader);
        }
    }
};

using ConditionList = Alternatives<CombatEffectCondition>;

}  // namespace CombatEffects
