#pragma once

#include "engine/assets/asset_reference.h"
#include "state/listener_handler_component.h"

namespace Studio::StateManagement {

/// The base of a controller whose major state owns a scene.
class SceneStateController : public ListenerHandlerComponent {
public:
    static void Describe(Engine::Type<SceneStateController>& type);

protected:
    /// Also makes it the active scene.
    Engine::Task<> LoadSceneAsync();

    /// Harmless when it is not loaded.
    Engine::Task<> UnloadSceneAsync();

    Engine::SceneReference SceneAssetRef;
    Engine::Ref<Engine::Scene> SceneInstance;
};

/// For a state whose data is its scene and nothing more.
template <StateClass S>
class PlainSceneController : public SceneStateController, public IStateDataHandler<S> {
private:
    Engine::Task<> LoadStateData(S) override { return LoadSceneAsync(); }
    Engine::Task<> UnloadStateData(S) override { return UnloadSceneAsync(); }
};

using EmptyController = PlainSceneController<Korvex::State::Empty>;

}  // namespace Studio::StateManagement
