// The battle's second camera, for scripted shots: a set pose beside an entity, a timeline's camera move, or a framing
// of several entities. At rest it sits under the combat camera's node in the overview pose with its camera off; the
// combat camera switches its own camera off for the same commands, and on again when a shot ends.
#pragma once

#include "combat/simulation/commands/simulation_command_visualiser_base.h"
#include "combat/visuals/commands/scene_commands.h"
#include "engine/assets/asset.h"
#include "engine/async/task.h"
#include "engine/base/geometry.h"

namespace Engine {
class Camera;
class Collider;
class PlayableDirector;
}  // namespace Engine

namespace Korvex::Combat {

class CombatCamera;
class EntityVisualBase;
class KorvexEntityBase;

/// A camera pose for a set shot, relative to the node that the rig is placed under.
class CameraSettings : public Engine::Asset {
public:
    static void Describe(Engine::Type<CameraSettings>& type);

    Engine::Vec3 Position{};
    Engine::Quat Rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

class VCSCameraRig
    : public SimulationCommandVisualiserGenericFiveCommand<CESCCameraShake, CESCCameraSet, CESCCameraPlayable,
                                                           CESCCameraReset, CESCCameraFocusReceivers> {
public:
    static void Describe(Engine::Type<VCSCameraRig>& type);

    Engine::Task<> RunVisualisation(std::shared_ptr<CESCCameraShake> command, Engine::CancellationToken token) override;
    Engine::Task<> RunVisualisation(std::shared_ptr<CESCCameraSet> command, Engine::CancellationToken token) override;
    Engine::Task<> RunVisualisation(std::shared_ptr<CESCCameraPlayable> command,
                                    Engine::CancellationToken token) override;
    Engine::Task<> RunVisualisation(std::shared_ptr<CESCCameraReset> command, Engine::CancellationToken token) override;
    Engine::Task<> RunVisualisation(std::shared_ptr<CESCCameraFocusReceivers> command,
                                    Engine::CancellationToken token) override;

    /// Back under the combat camera's node, in its overview pose, with the camera off.
    void ResetRig();
    void ResetCamera();
    void EncompassEntities();
    void AutoReset(float timeToReset);
    Engine::Task<> ShakeCameraAsyncVoid(float timeOverride, float magnitudeOverride);
    /// Frames `FocusObjects`; a multiplier of zero or less takes `StandardZoomFactor` alone.
    Engine::Task<> EncompassAsyncVoid(float zoomFactorMultiplier);

    /// How far from the centre of the view a point lies, on each axis, and its depth.
    Engine::Vec3 GetViewportOffset(Engine::Vec3 worldPoint) const;
    /// The mean of the colliders' centres on the ground. Needs one collider or more.
    static Engine::Vec3 CalculateObjectsCenterPoint(const std::vector<Engine::Collider*>& colliders);

    Engine::Ref<Engine::Camera> Camera;
    Engine::Ref<Combat::CombatCamera> CombatCamera;
    Engine::Ref<Engine::PlayableDirector> Director;
    std::vector<Engine::Ref<EntityVisualBase>> FocusObjects;
    float CameraShakeTime = 0.2f;
    float CameraShakeMagnitude = 0.1f;
    bool Shaking = false;
    Engine::Vec3 CombatCameraDefaultForward = Engine::Axis::Forward;
    Engine::Vec3 CombatCameraDefaultPosition{};
    Engine::Vec3 CombatCameraDefaultRotation{};
    float StandardZoomFactor = 1.75f;
    Engine::CancellationToken DestroyedCancellationToken;

private:
    void OnStart() override;
    Engine::Task<> AutoResetAsync(float timeToReset);
    bool ShotsAllowed() const;
    /// The command's origin, whose ability is named while the shot shows.
    KorvexEntityBase* ShowOrigin(const VisualCommandBase& command);
};

}  // namespace Korvex::Combat
