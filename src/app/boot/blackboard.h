// The boot flow: what happens behind the loading screen, from sign-in to the first screen.
#pragma once

#include "engine/async/signals.h"
#include "state/scene_state_controller.h"

namespace Studio::Core {
class LoadingScreen;
}

namespace Korvex {

/// The one component of the loading scene. A new player is sent to the tutorial, which comes back here once it has made
/// a save; a returning one goes through the second phase of start-up to the hub.
class Blackboard : public Engine::Component {
public:
    static constexpr const char* SceneName = "Blackboard";

    static void Describe(Engine::Type<Blackboard>& type);

    void OnEnterBlackboard();

    Engine::Ref<Studio::Core::LoadingScreen> Loading;

private:
    Engine::Task<> BootAsync();
    Engine::Task<> RunFirstTimePath();
    Engine::Task<> RunReturningPath();
    static Studio::StateManagement::StateType ChooseFirstScreen();

    Engine::Task<> HandleLowMemory();
    Engine::Task<> WarnOfLowMemory();

    bool LowMemoryCleanUpRunning = false;
    bool LowMemoryWarningShown = false;
};

/// Loads the loading scene, which then stays for the whole run. It is built once the first picture is on the screen,
/// while the first phase of start-up waits on its services, so that the change to the loading state finds it there.
class BlackboardController : public Studio::StateManagement::SceneStateController,
                             public Studio::StateManagement::IStateHandler<State::Blackboard>,
                             public Studio::StateManagement::IStateDataHandler<State::Blackboard> {
private:
    void OnListenerAwake() override;
    Engine::Task<> BuildSceneAheadAsync();
    Engine::Task<> LoadStateData(State::Blackboard) override;
    Engine::Task<> UnloadStateData(State::Blackboard) override { return {}; }
    void OnEnterState(State::Blackboard, Studio::StateManagement::StateType previousState) override;

    /// Set once the scene built ahead is there, or its building has failed.
    Engine::AsyncManualResetEvent SceneBuilt;
};

}  // namespace Korvex
