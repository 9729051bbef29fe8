// The controller of the first-time tutorial's state. It shows the start-up prompt and the terms while the tutorial
// scene, its encounter, its party and its battle load behind them, and hands over to the scene's timeline once both are
// done. When the state is left it unloads all of it, after a load that is still under way.
//
// The tutorial scene and everything in it belong to this controller from the start of the state's data load until the
// unload that follows the state's exit.
//
// The tutorial is not saved: its player has no save until it ends. So that a player who closes the game in its battle
// is not shown the prompt and the prologue again, the room that the battle stands at is kept in the installation's
// preferences, and the next launch goes on from the start of that room, or, once the battle is won, ends the tutorial.
// It is removed when the state is left.
#pragma once

#include <optional>

#include "combat/simulation/references.h"
#include "core/events/events.h"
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

    /// The installation's preference that holds the room, counted from 0, of the tutorial's battle under way.
    static constexpr const char* BattleRoomPreference = "TutorialBattleRoom";
    /// The room that a tutorial closed in its battle goes on from, past the last once it is won; none for a tutorial to
    /// be played from its start.
    static std::optional<int> RoomToResume();

private:
    void OnListenerAwake() override;
    void OnListenerDestroy() override;
    /// Keeps the room that the battle stands at, from its start and at each room that it enters.
    void HandleEventLogged(const Studio::Core::EventsBase::EventArgs& args);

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

    /// Taken as the state's load begins, so that the battle's own progress does not change it.
    std::optional<int> ResumedRoom_;
};

}  // namespace Korvex
