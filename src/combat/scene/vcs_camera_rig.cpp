/*
 * Plays the scripted camera commands by moving two nodes: the rig's own, which is hung on an
 * entity, set on the grid or shaken, and the camera's below it, which holds the pose within the
 * shot. A shot first goes through ResetRig, so that it starts from the rest pose, and then
 * switches the camera on. Shakes, framings and timed resets run on beside the command that started
 * them. The rest pose comes from the values that OnStart copies from the combat camera, so OnStart
 * must run before a shot.
 */
#include "combat/scene/vcs_camera_rig.h"

#include "combat/hud/combat_ui_input_system.h"
#include "combat/scene/combat_camera.h"
#include "combat/simulation/arena/korvex_arena_grid.h"
#include "combat/simulation/battle/combat_simulator.h"
#include "combat/simulation/battle/i_combat_visualiser.h"
#include "combat/simulation/entities/combatant.h"
#include "combat/visuals/entities/entity_visual_base.h"
#include "engine/animation/timeline/playable_director.h"
#include "engine/animation/timeline/timeline_asset.h"
#include "engine/application/globals.h"
#include "engine/async/clock.h"
#include "engine/async/waits.h"
#include "engine/base/log.h"
#include "engine/base/numbers.h"
#include "engine/base/random.h"
#include "engine/reflect/type.h"
#include "engine/render/camera.h"
#include "engine/render/collider.h"
#include "heroes/character_instance_data.h"
#include "heroes/data/character_static_data.h"

namespace Korvex::Combat {

using Engine::Task;
using Engine::Vec3;

void CameraSettings::Describe(Engine::Type<CameraSettings>& type) {
    type.Field("Position", &CameraSettings::Position);
    type.Field("Rotation", &CameraSettings::Rotation);
}

void VCSCameraRig::Describe(Engine::Type<VCSCameraRig>& type) {
    type.Extends<SimulationCommandVisualiserGenericBase>();
    type.Field("Camera", &VCSCameraRig::Camera, Engine::Required);
    type.Field("CombatCamera", &VCSCameraRig::CombatCamera, Engine::Required);
    type.Field("Director", &VCSCameraRig::Director);
    type.Field("CameraShakeTime", &VCSCameraRig::CameraShakeTime);
    type.Field("CameraShakeMagnitude", &VCSCameraRig::CameraShakeMagnitude);
    type.Field("StandardZoomFactor", &VCSCameraRig::StandardZoomFactor);
    type.Action("EncompassEntities", &VCSCameraRig::EncompassEntities);
}

void VCSCameraRig::OnStart() {
    DestroyedCancellationToken = DestroyToken();
    if (CombatCamera->CombatCameraComponent)
        CombatCameraDefaultForward = CombatCamera->CombatCameraComponent->Owner().Forward();
    CombatCameraDefaultPosition = CombatCamera->DefaultCameraPosition;
    CombatCameraDefaultRotation = CombatCamera->DefaultCameraRotation;
}

// Auto-play alone forbids shots; with no simulator or no input system they are allowed. The reset
// command does not ask, so a shot under way can still be ended once auto-play is on.
bool VCSCameraRig::ShotsAllowed() const {
    return !CombatSimulatorComponent || !CombatSimulatorComponent->CombatInput ||
           !CombatSimulatorComponent->CombatInput->AutoPlay;
}

// The result is null without a simulator, so callers check it. The text needs a combatant with
// ability data, but the entity is returned either way.
KorvexEntityBase* VCSCameraRig::ShowOrigin(const VisualCommandBase& command) {
    KorvexEntityBase* origin =
        CombatSimulatorComponent ? CombatSimulatorComponent->GetEntity(command.CommandOriginUID) : nullptr;
    const auto* combatant = dynamic_cast<Combatant*>(origin);
    if (combatant && combatant->CharacterInstanceData && combatant->CharacterInstanceData->AbilityData &&
        CombatVisualiser)
        CombatVisualiser->ShowInfoText(combatant->CharacterInstanceData->AbilityData->LocalisedName());
    return origin;
}

Task<> VCSCameraRig::RunVisualisation(std::shared_ptr<CESCCameraShake> command, Engine::CancellationToken) {
    // A command that comes during a shake is dropped, so two shakes never move the rig together
    // through here.
    if (!Shaking && ShotsAllowed())
        ShakeCameraAsyncVoid(command->ShakeTimeOverride, command->ShakeMagnitudeOverride).Forget();
    co_return;
}

Task<> VCSCameraRig::RunVisualisation(std::shared_ptr<CESCCameraSet> command, Engine::CancellationToken) {
    if (!Camera || !ShotsAllowed()) co_return;
    // Resetting before the load means that missing settings leave the rig at rest with its camera
    // off.
    ResetRig();
    // The settings come from the pool, where the command's set loaded them before the battle.
    const std::shared_ptr<CameraSettings> settings =
        CommandVisualisation ? co_await CommandVisualisation->GetLoadedScriptableObjecttAssetInstance<CameraSettings>(
                                   command->CameraSettingsAssetRef.Address(), -1)
                             : nullptr;
    if (!settings) {
        Engine::Log::Error("Failed to load camera settings");
        co_return;
    }
    Camera->SetEnabled(true);
    KorvexEntityBase* origin = ShowOrigin(*command);
    // ResetRig left a zero local pose, which Keep::LocalPose carries over to the new parent: the
    // rig lands on the entity, and the settings below are relative to it. Without a visual entity
    // they are relative to the combat camera's node.
    if (origin && origin->VisualEntity)
        Owner().SetParent(&origin->VisualEntity.As<EntityVisualBase>()->Owner(), Engine::Keep::LocalPose);
    Camera->Owner().SetLocalPosition(settings->Position);
    Camera->Owner().SetLocalRotation(settings->Rotation);
}

Task<> VCSCameraRig::RunVisualisation(std::shared_ptr<CESCCameraPlayable> command, Engine::CancellationToken) {
    if (!Camera || !ShotsAllowed()) co_return;
    ResetRig();
    Camera->SetEnabled(true);
    KorvexEntityBase* origin = ShowOrigin(*command);
    if (command->GridSpacePlayable) {
        // Set in world space, because the rig still hangs under the combat camera's node, whose
        // turn and place must not carry over into a timeline laid out on the grid.
        Owner().SetRotation(Engine::Quat(1.0f, 0.0f, 0.0f, 0.0f));
        if (CombatSimulatorComponent && CombatSimulatorComponent->GridSystem)
            Owner().SetPosition(CombatSimulatorComponent->GridSystem->GetGridWorldCenter());
    } else if (origin && origin->VisualEntity) {
        Owner().SetParent(&origin->VisualEntity.As<EntityVisualBase>()->Owner(), Engine::Keep::LocalPose);
    }
    if (Director && command->PlayableAsset) Director->PlayTimeline(command->PlayableAsset);
    // The command does not wait for this. Without the flag the shot stays until a reset command or
    // the next shot.
    if (command->ResetCameraAtEnd && command->PlayableAsset)
        AutoReset(static_cast<float>(command->PlayableAsset->Duration()));
}

Task<> VCSCameraRig::RunVisualisation(std::shared_ptr<CESCCameraReset>, Engine::CancellationToken) {
    if (Camera) ResetRig();
    co_return;
}

Task<> VCSCameraRig::RunVisualisation(std::shared_ptr<CESCCameraFocusReceivers> command, Engine::CancellationToken) {
    if (!Camera || !ShotsAllowed()) co_return;
    // The framing measures from the camera's current pose, so the overview pose has to be back
    // first.
    ResetRig();
    FocusObjects.clear();
    for (const Engine::Ref<KorvexEntityBase>& entity : *command->FocusObjects) {
        if (entity && entity->VisualEntity) FocusObjects.push_back(entity->VisualEntity.As<EntityVisualBase>());
    }
    Camera->SetEnabled(true);
    EncompassAsyncVoid(command->ZoomFactorMultiplier).Forget();
}

// The parent changes first, because the local pose set after it is read against the new parent.
// Needs both Camera and CombatCamera.
void VCSCameraRig::ResetRig() {
    Owner().SetParent(&CombatCamera->Owner(), Engine::Keep::LocalPose);
    Owner().SetLocalPosition(Vec3());
    Owner().SetLocalRotation(Engine::Quat(1.0f, 0.0f, 0.0f, 0.0f));
    ResetCamera();
    Camera->SetEnabled(false);
}

void VCSCameraRig::ResetCamera() {
    Camera->Owner().SetLocalPosition(CombatCameraDefaultPosition);
    Camera->Owner().SetLocalRotation(Engine::FromEuler(CombatCameraDefaultRotation));
}

void VCSCameraRig::EncompassEntities() {
    EncompassAsyncVoid(1.0f).Forget();
}

void VCSCameraRig::AutoReset(float timeToReset) {
    AutoResetAsync(timeToReset).Forget();
}

Task<> VCSCameraRig::AutoResetAsync(float timeToReset) {
    // Rounds to whole milliseconds: 1.23456 seconds become 1.235.
    co_await Engine::Delay(Engine::Round(static_cast<double>(timeToReset) * 1000.0) / 1000.0);
    ResetRig();
}

Task<> VCSCameraRig::ShakeCameraAsyncVoid(float timeOverride, float magnitudeOverride) {
    static thread_local Engine::Random random(0x2c9e);
    Shaking = true;
    Vec3 last{};
    // An override of zero or less falls back to the rig's own value.
    const float duration = timeOverride > 0.0f ? timeOverride : CameraShakeTime;
    const float radius = magnitudeOverride > 0.0f ? magnitudeOverride : CameraShakeMagnitude;
    for (float elapsed = 0.0f; elapsed <= duration; elapsed += Engine::Time().SmoothDeltaTime()) {
        // The last offset is taken off before a new one goes on, so offsets do not pile up and
        // moves made to the rig meanwhile are kept.
        Owner().SetLocalPosition(Owner().LocalPosition() - last);
        float x = 0.0f, z = 0.0f;
        // Draws until the point lies in the unit circle, which spreads the offsets evenly over a
        // disc. (0.9, 0.8) gives 1.45 and is drawn again; (0.6, 0.5) gives 0.61 and, at radius
        // 0.1, moves the rig by (0.06, 0, 0.05).
        do {
            x = random.Range(-1.0f, 1.0f);
            z = random.Range(-1.0f, 1.0f);
        } while (x * x + z * z > 1.0f);
        last = Vec3(x * radius, 0.0f, z * radius);
        Owner().SetLocalPosition(Owner().LocalPosition() + last);
        // Before the late updates, where the HUD follows the figures as the camera draws them.
        co_await Engine::NextUpdate();
        // Checked right after the wait, before the loop touches the owner again.
        if (DestroyedCancellationToken.IsCancellationRequested()) co_return;
    }
    Shaking = false;
    Owner().SetLocalPosition(Owner().LocalPosition() - last);
}

Vec3 VCSCameraRig::GetViewportOffset(Vec3 worldPoint) const {
    const Vec3 viewport = Camera->WorldToViewportPoint(worldPoint);
    // The view's centre is (0.5, 0.5), so a result of 0.5 on an axis is the edge of the view and
    // more lies outside it.
    return {std::abs(viewport.x - 0.5f), std::abs(viewport.y - 0.5f), viewport.z};
}

Vec3 VCSCameraRig::CalculateObjectsCenterPoint(const std::vector<Engine::Collider*>& colliders) {
    Vec3 sum{};
    for (const Engine::Collider* collider : colliders) sum += collider->WorldBounds().Center();
    const float count = static_cast<float>(colliders.size());
    // Centres (2, 1, 0) and (6, 3, 4) give (4, 0, 2).
    return {sum.x / count, 0.0f, sum.z / count};
}

Task<> VCSCameraRig::EncompassAsyncVoid(float zoomFactorMultiplier) {
    if (FocusObjects.empty()) co_return;
    std::vector<Engine::Collider*> colliders;
    for (const Engine::Ref<EntityVisualBase>& visual : FocusObjects) {
        if (!visual) continue;
        if (Engine::Collider* collider = visual->Owner().GetComponentInChildren<Engine::Collider>())
            colliders.push_back(collider);
    }
    if (colliders.empty()) co_return;
    Owner().SetPosition(CalculateObjectsCenterPoint(colliders));
    // The camera must see the new placement before it measures.
    co_await Engine::NextUpdate();
    if (DestroyedCancellationToken.IsCancellationRequested()) co_return;

    float extent = 0.0f;
    for (const Engine::Ref<EntityVisualBase>& visual : FocusObjects) {
        if (!visual) continue;
        // Looked up again, since a figure may have gone during the wait, and the earlier pointers
        // with it.
        const Engine::Collider* collider = visual->Owner().GetComponentInChildren<Engine::Collider>();
        if (!collider) continue;
        const Engine::Bounds bounds = collider->WorldBounds();
        const Vec3 a = GetViewportOffset(bounds.Min);
        const Vec3 b = GetViewportOffset(bounds.Max);
        // Of the box's two corners, the one with the longer offset, depth included, counts by its
        // larger screen axis.
        const float e = glm::dot(a, a) > glm::dot(b, b) ? std::max(a.x, a.y) : std::max(b.x, b.y);
        extent = std::max(extent, e);
    }
    const float factor = zoomFactorMultiplier > 0.0f ? zoomFactorMultiplier * StandardZoomFactor : StandardZoomFactor;
    const float distance = glm::distance(Camera->Owner().Position(), Owner().Position());
    // Places the camera back from the rig's node against the default view direction, farther for a
    // wider extent. An extent of 0.4, a factor of 1.75 and a distance of 20 give 0.4 * 1.75 * 20 =
    // 14 units.
    Camera->Owner().SetLocalPosition(-CombatCameraDefaultForward * (extent * factor * distance));
}

}  // namespace Korvex::Combat
