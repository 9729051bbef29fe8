/*
 * Converts receiver flag sets to effect conditions by handing the name, not the bit, of each
 * member contained in the set to the condition. The list form converts entry by entry and keeps
 * their order.
 */
#include "combat/effects/authoring_phases.h"

#include "engine/base/log.h"

namespace CombatEffects {

CombatEffectCondition ToCondition(ReceiverPhase phases, std::string_view complaint) {
    CombatEffectCondition condition;
    for (const auto& [name, value] : EnumTableOf(phases).Members) {
        if (!Engine::HasAll(phases, ReceiverPhase(value))) continue;
        if (!condition.Add(name)) Engine::Log::Error("{}{}", complaint, name);
    }
    return condition;
}

ConditionList ToConditions(const std::vector<ReceiverPhase>& entries, std::string_view complaint) {
    ConditionList conditions;
    for (const ReceiverPhase entry : entries) {
        const CombatEffectCondition condition = ToCondition(entry, complaint);
        // Only `Phase` decides: whatever else `Add` filled in is dropped with an entry whose phase
        // stays `None`.
        if (condition.Phase != CombatEffectPhase::None) conditions.push_back(condition);
    }
    return conditions;
}

}  // namespace CombatEffects
