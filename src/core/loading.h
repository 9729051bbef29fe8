// The framework's names for loading scenes and referenced assets.
#pragma once

#include "engine/assets/asset_reference.h"
#include "engine/scene/world.h"

namespace Studio::Core {

namespace DataAsync {

/// Loads additively. Fails with "Failed to find scene " and the name when there is none.
inline Engine::Task<Engine::Ref<Engine::Scene>> LoadSceneAsync(std::string sceneName) {
    return Engine::Scenes().LoadSceneAsync(std::move(sceneName));
}

}  // namespace DataAsync

namespace AsyncExtensions {

/// Joins the reference's load if it has one, and otherwise starts it. Null when the asset is not a `T`.
template <class T>
Engine::Task<std::shared_ptr<T>> LoadAssetAsync_Wrapped(Engine::AssetReference& reference) {
    return reference.LoadAs<T>();
}

inline void ReleaseAsset_Wrapped(Engine::AssetReference& reference) {
    reference.ReleaseAsset();
}

}  // namespace AsyncExtensions
}  // namespace Studio::Core
