// Picks a camera's post-processing by the device's graphics level: the profile of that level goes into the volume, and
// the camera draws post-processing only where the level has one. A component of the scene that holds the camera.
#pragma once

#include "engine/scene/component.h"

namespace Engine {
class Camera;
class PostProcessProfile;
class PostProcessVolume;
}  // namespace Engine

namespace Studio::Presentation {

class PostProcessQualitySetter : public Engine::Component {
public:
    static void Describe(Engine::Type<PostProcessQualitySetter>& type);

    /// Also whenever the component is enabled. A level beyond the tiers changes nothing.
    void SetPerformanceLevel();

    Engine::Ref<Engine::Camera> RenderingCamera;
    Engine::Ref<Engine::PostProcessVolume> PostProcessVolume;
    /// By graphics level: low, medium, high. An empty entry means no post-processing at that level.
    std::vector<std::shared_ptr<Engine::PostProcessProfile>> PostProcessTiers;
    /// The level last applied.
    int GraphicsLevel = 2;

private:
    void OnEnable() override { SetPerformanceLevel(); }
};

}  // namespace Studio::Presentation
