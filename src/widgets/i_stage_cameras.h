// The small 3D stages that screens show their models on, and their cameras, by the state that each stage serves. The
// town's hub controller fills it while the hub's data is loaded, as `CoreManager::Get<IStageCameras>()`; widgets and
// screens that stand a model on a stage ask here, so that they need to know nothing of the town.
#pragma once

#include <string>

namespace Engine {
class Camera;
}

namespace Korvex::Widgets {

class MiniScene;

class IStageCameras {
public:
    virtual ~IStageCameras() = default;

    /// Null when no stage with a camera serves that state.
    virtual const Engine::Camera* StageCamera(const std::string& state) const = 0;
    /// Null when no stage serves that state.
    virtual MiniScene* GetMiniScene(const std::string& state) const = 0;
};

}  // namespace Korvex::Widgets
