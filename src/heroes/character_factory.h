#pragma once

#include "core/core_manager.h"

namespace Korvex::Combat {
class Combatant;
class NonCombatant;
}  // namespace Korvex::Combat

namespace Korvex::Characters {

class CharacterInstanceData;
class ScriptableCharacterInitData;
class SynergyData;

/// Builds heroes, and gives combatants their stats.
/// TODO: only what a battle calls; it cannot yet build a hero, and sets no alignment, weaknesses or visual.
class CharacterFactory : public Engine::Component, public Studio::Core::ICoreSystem<CharacterFactory> {
public:
    /// Virtual so that tests can field fighters with exact stats.
    virtual Engine::Task<std::shared_ptr<CharacterInstanceData>> AsyncGenerateInstanceData(
        std::shared_ptr<ScriptableCharacterInitData> /*record*/, int /*levelOverride*/) {
        co_return nullptr;
    }
    void RecalculateStats(CharacterInstanceData& /*hero*/) {}

    Engine::Task<> InitialisePlayerCombatant(Engine::Ref<Combat::Combatant> combatant,
                                             std::shared_ptr<CharacterInstanceData> instanceData,
                                             std::vector<std::shared_ptr<SynergyData>> synergies);
    Engine::Task<> InitialiseCombatantFromScriptableDataAsync(Engine::Ref<Combat::Combatant> combatant, int level);
    Engine::Task<> InitialiseNonCombatantAsync(Engine::Ref<Combat::NonCombatant> /*nonCombatant*/, int /*level*/) {
        return {};
    }
    void ReinitialiseCombatant(Combat::Combatant& combatant);

private:
    void OnWake() override { Studio::Core::CoreManager::RegisterCoreGameplaySystem(this); }
};

}  // namespace Korvex::Characters
