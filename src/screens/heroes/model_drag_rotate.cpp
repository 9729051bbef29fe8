/*
 * Turns its owner by the finger's movement on each update and blends it back to the rotation it
 * had on waking. A finger held down drives the drag; the first update without one ends it and
 * either snaps the model back, starts the delayed return or leaves it where it is. A new touch
 * breaks off a return under way.
 */
#include "screens/heroes/model_drag_rotate.h"

#include "core/core_manager.h"
#include "engine/application/application.h"
#include "engine/input/input_system.h"
#include "engine/reflect/type.h"
#include "engine/render/camera.h"

namespace Korvex::HeroScreens {

void ModelDragRotate::Describe(Engine::Type<ModelDragRotate>& type) {
    type.Field("X", &ModelDragRotate::X);
    type.Field("Y", &ModelDragRotate::Y);
    type.Field("RotationSpeed", &ModelDragRotate::RotationSpeed);
    type.Field("Camera", &ModelDragRotate::Camera);
    type.Field("ResetInitialAfterDrag", &ModelDragRotate::ResetInitialAfterDrag);
    type.Field("ResetInstant", &ModelDragRotate::ResetInstant);
    type.Field("ResetLerpSpeed", &ModelDragRotate::ResetLerpSpeed);
    type.Field("ResetDelay", &ModelDragRotate::ResetDelay);
}

ModelDragRotate& ModelDragRotate::AddTo(Engine::SceneObject& model, Engine::Ref<Engine::Camera> camera) {
    auto& spin = static_cast<ModelDragRotate&>(model.AddComponent(std::make_shared<ModelDragRotate>()));
    spin.X = true;
    spin.RotationSpeed = 500;
    spin.ResetInitialAfterDrag = true;
    spin.ResetInstant = false;
    spin.ResetLerpSpeed = 2;
    spin.ResetDelay = 1.5f;
    spin.Camera = std::move(camera);
    return spin;
}

void ModelDragRotate::OnWake() {
    // This is the rotation that a reset goes back to; a turn given to the model later does not
    // change it.
    InitialLocalRotation = Owner().LocalRotation();
}

// Just the presence of a camera matters here, since the angle comes from the screen size.
bool ModelDragRotate::HasCamera() const {
    return Camera || !Engine::Camera::InDrawingOrder().empty();
}

void ModelDragRotate::OnUpdate() {
    // Touches that began on a button or a panel belong to the interface.
    const Engine::Finger* finger = Engine::Input().Fingers.OnWorld();
    if (finger && !finger->Up) {
        Dragging = true;
        Resetting = false;
        ResetTime = 0;
        const Engine::Vec2 movement = finger->ScreenDelta();
        // A finger held still counts as dragging, so the return does not start beneath it.
        if (movement == Engine::Vec2(0)) return;
        if (!HasCamera()) {
            Studio::Core::StudioDebug::LogError("The model {} has no camera to turn by", Owner().Name());
            return;
        }
        const Engine::Vec2 screen(Engine::App().ScreenSize());
        // X wins when both axes are set.
        if (X) {
            // The drag's share of the screen width sets the angle: 108 of 1080 pixels at speed 500
            // gives -0.1 * 500 = -50 degrees.
            const float degrees = -(movement.x / screen.x) * RotationSpeed;
            Owner().SetLocalRotation(Owner().LocalRotation() *
                                     glm::angleAxis(glm::radians(degrees), Engine::Vec3(0, 1, 0)));
        } else if (Y) {
            const float degrees = (movement.y / screen.y) * RotationSpeed;
            Owner().SetLocalRotation(Owner().LocalRotation() *
                                     glm::angleAxis(glm::radians(degrees), Engine::Vec3(1, 0, 0)));
        }
        return;
    }
    if (Dragging) {
        Dragging = false;
        if (ResetInitialAfterDrag) {
            if (ResetInstant) {
                Owner().SetLocalRotation(InitialLocalRotation);
            } else {
                Resetting = true;
                ResetTime = 0;
            }
        }
    }
    if (!Resetting) return;
    const float step = Engine::Time().DeltaTime();
    ResetTime += step;
    if (ResetTime < ResetDelay) return;
    // Covers a share of the angle that is left, so the turn slows as it nears the end: a step of
    // 0.02 at speed 2 closes 4% of it. The clamp keeps a long frame from overshooting. Resetting
    // stays on until the next drag.
    Owner().SetLocalRotation(
        glm::slerp(Owner().LocalRotation(), InitialLocalRotation, std::clamp(step * ResetLerpSpeed, 0.0f, 1.0f)));
}

}  // namespace Korvex::HeroScreens
