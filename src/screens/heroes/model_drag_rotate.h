// Spins a hero model shown inside the interface when the player drags across it, and eases it back to its first turn
// afterwards. Added by the screens that load a model (the inspect screen, the new-hero reveal) and destroyed with it.
#pragma once

#include "engine/scene/component.h"

namespace Engine {
class Camera;
}

namespace Korvex::HeroScreens {

class ModelDragRotate : public Engine::Component {
public:
    static void Describe(Engine::Type<ModelDragRotate>& type);
    /// The spin that the hero screens give a model they show: sideways drags, easing back a moment after the drag.
    static ModelDragRotate& AddTo(Engine::SceneObject& model, Engine::Ref<Engine::Camera> camera);

    /// Spin about the local vertical axis for horizontal drags; with `Y` instead, about the horizontal axis.
    bool X = false;
    bool Y = false;
    /// Degrees for a drag across the whole screen.
    float RotationSpeed = 0;
    /// Optional: the stage's camera. Without one, the first enabled camera of the scene is used.
    Engine::Ref<Engine::Camera> Camera;
    bool ResetInitialAfterDrag = false;
    bool ResetInstant = false;
    float ResetLerpSpeed = 0;
    /// Seconds after the finger lifts before the model turns back.
    float ResetDelay = 0;

    Engine::Quat InitialLocalRotation{1, 0, 0, 0};
    bool Dragging = false;
    bool Resetting = false;
    float ResetTime = 0;

private:
    void OnWake() override;
    void OnUpdate() override;
    bool HasCamera() const;
};

}  // namespace Korvex::HeroScreens
