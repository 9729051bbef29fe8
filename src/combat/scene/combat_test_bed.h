// A development scene's driver: it loads the combat scene with an authored encounter and theme, and one hero made from
// a record, then plays the hero's turns over and over. No game flow starts it.
#pragma once

#include "combat/simulation/references.h"
#include "engine/async/task.h"
#include "engine/scene/component.h"

namespace Engine {
class Scene;
}

namespace Korvex::Characters {
class CharacterFactory;
class ScriptableCharacterInitData;
}  // namespace Korvex::Characters

namespace Korvex::Combat {

class Combatant;
class CombatSimulator;
class Encounter;
class NonCombatant;

class CombatTestBed : public Engine::Component {
public:
    static void Describe(Engine::Type<CombatTestBed>& type);

    void LoadCombatSceneAsyncFireAndForget();
    /// Whether the battle has loaded, up to the set-up of its first room.
    bool IsLoaded() const { return Loaded_; }
    void RunTestTurns(bool reset);
    void RestartBehaviour();

    std::string CombatSceneRef;
    std::shared_ptr<Combat::Encounter> Encounter;
    AssetReferenceEncounterTheme EncounterThemeAssetRef;
    Engine::Ref<Characters::CharacterFactory> CharacterFactory;
    std::shared_ptr<Characters::ScriptableCharacterInitData> PlayerScriptableInitData;
    /// Authored, and not read.
    std::shared_ptr<Characters::ScriptableCharacterInitData> EnemyScriptableInitData;
    std::vector<Engine::Ref<Combatant>> EnemyCombatants;
    std::vector<Engine::Ref<Combat::NonCombatant>> NonCombatants;
    Engine::Ref<Engine::Scene> SceneInstance;
    Engine::Ref<Combat::CombatSimulator> CombatSimulator;
    bool Running = false;

private:
    void OnStart() override;
    Engine::Task<> LoadCombatSceneAsync();
    Engine::Task<> RunTestTurnsAsync(bool reset);

    bool Loaded_ = false;
};

}  // namespace Korvex::Combat
