// Conditions by which a command set chooses how a hit is shown: a critical blow, an ordinary one, or one that landed.
// Each judges the hit that its command shows, so the cuts of one swing can be shown differently.
#pragma once

#include "combat/simulation/commands/visual_command_base.h"

namespace Korvex::Combat {

/// True for a target that took a critical attack, or that has no health to judge.
class AttackCriticalHealthChange : public SimulationCommandConditionalBase {
public:
    bool CheckCondition(CombatSimulator& combatSimulator, const VisualCommandBase& command) const override;
};

/// True for a target that took an ordinary attack, or that has no health to judge.
class AttackNonCriticalHealthChange : public SimulationCommandConditionalBase {
public:
    bool CheckCondition(CombatSimulator& combatSimulator, const VisualCommandBase& command) const override;
};

/// False when the hit on the target missed or was dodged.
class CESCCLastAttackHit : public SimulationCommandConditionalBase {
public:
    bool CheckCondition(CombatSimulator& combatSimulator, const VisualCommandBase& command) const override;
};

}  // namespace Korvex::Combat
