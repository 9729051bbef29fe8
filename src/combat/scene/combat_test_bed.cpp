/*
 * Loads a combat scene, hands its simulator the encounter, theme and hero, and then loops the
 * first player's turns. The load and the turn loop are coroutines started without being awaited,
 * so their callers go on at once. They share the simulator reference, which the load sets before
 * any turn can run, and the Running flag, which the loop tests between turns.
 */
#include "combat/scene/combat_test_bed.h"

#include "combat/behaviours/behaviour_base.h"
#include "combat/simulation/battle/combat_simulator.h"
#include "combat/simulation/battle/i_combat_visualiser.h"
#include "combat/simulation/battle/simulation_command_system.h"
#include "combat/simulation/encounters/encounter.h"
#include "combat/simulation/encounters/encounter_theme.h"
#include "combat/simulation/entities/combatant.h"
#include "combat/simulation/entities/non_combatant.h"
#include "engine/reflect/type.h"
#include "engine/scene/world.h"
#include "heroes/character_factory.h"
#include "heroes/character_instance_data.h"
#include "heroes/scriptable_character_init_data.h"
#include "state/state_manager.h"

namespace Korvex::Combat {

using Engine::Task;

// Only the scene and the encounter are required: the load finds or makes a factory when none is
// set, and goes on without a hero when there is no record.
void CombatTestBed::Describe(Engine::Type<CombatTestBed>& type) {
    type.Field("CombatSceneRef", &CombatTestBed::CombatSceneRef, Engine::Required);
    type.Field("Encounter", &CombatTestBed::Encounter, Engine::Required);
    type.Field("EncounterThemeAssetRef", &CombatTestBed::EncounterThemeAssetRef);
    type.Field("CharacterFactory", &CombatTestBed::CharacterFactory);
    type.Field("PlayerScriptableInitData", &CombatTestBed::PlayerScriptableInitData);
    type.Field("EnemyScriptableInitData", &CombatTestBed::EnemyScriptableInitData);
    type.Action("LoadCombatSceneAsyncFireAndForget", &CombatTestBed::LoadCombatSceneAsyncFireAndForget);
    type.Action("RestartBehaviour", &CombatTestBed::RestartBehaviour);
}

// Gathers the enemies and props present at start; those that a combat scene brings in later are
// not added.
void CombatTestBed::OnStart() {
    for (Combatant* combatant : Engine::Scenes().FindComponents<Combatant>()) {
        if (combatant->HasCategory(GridEntityCategory::Enemy)) EnemyCombatants.emplace_back(combatant);
    }
    for (NonCombatant* prop : Engine::Scenes().FindComponents<NonCombatant>()) NonCombatants.emplace_back(prop);
    Studio::StateManagement::StateManager::ChangeState<State::Combat>();
}

void CombatTestBed::LoadCombatSceneAsyncFireAndForget() {
    LoadCombatSceneAsync().Forget();
}

Task<> CombatTestBed::LoadCombatSceneAsync() {
    SceneInstance = co_await Engine::Scenes().LoadSceneAsync(CombatSceneRef);
    if (!SceneInstance) throw std::runtime_error("The test bed cannot load " + CombatSceneRef);
    Engine::Scenes().SetActiveScene(*SceneInstance);
    // The search comes after the scene load, since the simulator arrives with that scene.
    CombatSimulator = Engine::Scenes().FindComponent<Combat::CombatSimulator>();
    if (!CombatSimulator) throw std::runtime_error(CombatSceneRef + " has no CombatSimulator");
    // The encounter, the theme and the hero below are all set before the simulator's own load is
    // awaited.
    CombatSimulator->Encounter = Encounter;
    CombatSimulator->EncounterThemeAssetRef = EncounterThemeAssetRef;
    // A development scene runs without the boot scene's services; the battle needs a factory for its fighters.
    if (!CharacterFactory) CharacterFactory = Studio::Core::CoreManager::Get<Characters::CharacterFactory>();
    // The last resort, after the authored factory and the shared one: a new component on the bed's
    // own object.
    if (!CharacterFactory) CharacterFactory = Owner().AddComponent<Characters::CharacterFactory>();
    if (CharacterFactory && PlayerScriptableInitData) {
        // A null result adds no hero, and the load still goes on.
        if (auto hero = co_await CharacterFactory->AsyncGenerateInstanceData(PlayerScriptableInitData, 0))
            CombatSimulator->CharacterInstanceData.push_back(std::move(hero));
    }
    co_await CombatSimulator->LoadAsync();
    // The heroes come onto the field in the room's intro, which the bed does not play: without the run-on they
    // would stay unseen.
    if (CombatSimulator->CombatVisualiser) CombatSimulator->CombatVisualiser->RunPlayersOntoFieldAsyncVoid(true);
    // Reached only when nothing above has thrown, so a failed load leaves this false.
    Loaded_ = true;
    RunTestTurns(false);
}

void CombatTestBed::RunTestTurns(bool reset) {
    RunTestTurnsAsync(reset).Forget();
}

Task<> CombatTestBed::RunTestTurnsAsync(bool reset) {
    if (reset) co_await CombatSimulator->ResetSimulationAsync();
    // Without a hero there is nobody to play: the battle is only shown.
    if (CombatSimulator->Players.empty()) co_return;
    Running = true;
    // Tested between turns only: clearing the flag lets the turn under way finish first.
    while (Running && CombatSimulator) {
        // With three players, the first still takes every turn; it is read anew on each pass.
        const Engine::Ref<Combatant> hero = CombatSimulator->Players.front();
        CombatSimulator->CurrentCombatEntity = hero;
        if (!hero->Behaviour) co_return;
        hero->Behaviour->RefreshBehaviour();
        co_await hero->Behaviour->TurnStartAsync(DestroyToken());
        co_await hero->Behaviour->RunActions(DestroyToken());
        // The flush is awaited before the visuals are removed, so the removal never overtakes it.
        co_await CombatSimulator->SimulationCommandSystem->Flush(DestroyToken());
        CombatSimulator->RemoveOutOfSimulationVisiuals();
    }
}

// Call this only once the simulator is set: the reset is made on it with no null test.
void CombatTestBed::RestartBehaviour() {
    Running = false;
    RunTestTurns(true);
}

}  // namespace Korvex::Combat
