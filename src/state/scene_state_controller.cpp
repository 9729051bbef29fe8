/*
 * Loads and unloads the one scene a controller owns, keeping it in SceneInstance in between.
 */
#include "state/scene_state_controller.h"

#include "engine/reflect/type.h"

namespace Studio::StateManagement {

void SceneStateController::Describe(Engine::Type<SceneStateController>& type) {
    type.Field("SceneAssetRef", &SceneStateController::SceneAssetRef, Engine::Required);
}

Engine::Task<> SceneStateController::LoadSceneAsync() {
    SceneInstance = co_await Engine::Scenes().LoadSceneAsync(SceneAssetRef.Address());
    Engine::Scenes().SetActiveScene(*SceneInstance);
}

Engine::Task<> SceneStateController::UnloadSceneAsync() {
    // The member is cleared before the wait begins, so a second call during the unload finds null
    // and does nothing.
    if (SceneInstance) co_await Engine::Scenes().UnloadSceneAsync(std::exchange(SceneInstance, nullptr));
}

}  // namespace Studio::StateManagement
