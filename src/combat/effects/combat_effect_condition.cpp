/*
 * Turns an authored list of names into phase and criterion bits: `[Attack, GeneratorMatch]` gives
 * `Phase` 2048 and `Criteria` 1.
 */
#include "combat/effects/combat_effect_condition.h"

#include <fmt/format.h>

namespace CombatEffects {

bool CombatEffectCondition::Add(std::string_view name) {
    // Content may write `Kick` for the `Shove` phase; the criterion lookup below takes the name
    // unchanged.
    const auto phase = Engine::ParseEnum<CombatEffectPhase>(name == "Kick" ? "Shove" : name);
    const auto criterion = Engine::ParseEnum<CombatEffectCriteria>(name);
    if (phase) Phase |= *phase;
    if (criterion) Criteria |= *criterion;
    return phase || criterion;
}

void CombatEffectCondition::Read(const Engine::DataNode& node, Engine::Reader& reader) {
    *this = {};
    if (node.IsMap()) return reader.Error(node, "write a condition as a list, such as [Attack, GeneratorMatch]");
    for (const Engine::DataNode& name : node.AsList()) {
        // An unknown name sets no bit, and the names after it are still read.
        if (!Add(name.Text)) reader.Error(name, fmt::format("'{}' is neither a phase nor a criterion", name.Text));
    }
}

}  // namespace CombatEffects
