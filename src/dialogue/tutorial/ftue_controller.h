// The controller of the first-time tutorial's state. It shows the start-up prompt and the terms while the tutorial
// scene, its encounter, its party and its battle load behind them, and hands over to the scene's timeline once both are
// done. When the state is left it unloads all of it, after a load that is still under way.
//
// The tutorial scene and everything in it belong to this controller from the start of the state's data load until the
// unload that follows the state's exit.
#pragma once

#include "combat/simulation/references.h"
#include "engine/assets/asset_reference.h"
#include "engine/async/signals.h"
#include "state/listener_handler_component.h"

namespace Engine {
class Scene;
}

namespace Studio::Core {
class LoadingScreen;
}

namespace Korvex::Characters {
class ScriptableCharacterInitData;
}

namespace Korvex::Combat {
class CombatSimulator;
class FTUEMaster;
}  // namespace Korvex::Combat

namespace Korvex {

class FTUEController : public Studio::StateManagement::ListenerHandlerComponent,
                       public Studio::StateManagement::IStateHandler<State::FTUE>,
                       public Studio::StateManagement::IStateDataHandler<State::FTUE>,
                       public Studio::StateManagement::IStateHandler<State::CinematicState> {
public:
    static void Describe(Engine::Type<FTUEController>& type);
    FTUEController();

    /// The boot's loading screen; found when not authored.
    Engine::Ref<Studio::Core::LoadingScreen> Loading;
    /// One hero for each slot of the party, in party order.
    std::vector<std::shared_ptr<Characters::ScriptableCharacterInitData>> TutorialPlayerInitData;
    Engine::SceneReference CombatSceneRef;
    Combat::AssetReferenceEncounter EncounterAssetReference;
    Combat::AssetReferenceEncounterTheme EncounterThemeAssetRef;
    Engine::Ref<Engine::Scene> SceneInstance;
    Engine::Ref<Combat::CombatSimulator> CombatSimulator;
    Engine::Ref<Combat::FTUEMaster> FTUEMaster;
    /// Set once the tutorial's load has ended, loaded or failed.
    Engine::AsyncManualResetEvent TutorialLoaded{true};

private:
    Engine::Task<> LoadStateData(State::FTUE) override;
    Engine::Task<> UnloadStateData(State::FTUE) override { return {}; }
    using IStateHandler<State::FTUE>::OnEnterState;
    using IStateHandler<State::CinematicState>::OnEnterState;
    using IStateHandler<State::FTUE>::OnExitState;
    using IStateHandler<State::CinematicState>::OnExitState;
    void OnEnterState(State::FTUE, Studio::StateManagement::StateType previousState) override;
    void OnExitState(State::FTUE, Studio::StateManagement::StateType nextState) override;
    void OnExitState(State::CinematicState, Studio::StateManagement::StateType nextState) override;

    Engine::Task<> LoadTutorialAsync();
    Engine::Task<> LoadBattleAsync();
    Engine::Task<> LoadPartyAsync();
    Engine::Task<> WaitForSignInPromptAsyncVoid();
    Engine::Task<> Unload();
    Studio::Core::LoadingScreen* LoadingScreen();
};

}  // namespace Korvex
