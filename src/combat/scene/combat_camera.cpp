#include "combat/scene/combat_camera.h"

#include "combat/hud/combat_ui_input_system.h"
#include "combat/simulation/arena/korvex_arena_grid.h"
#include "combat/simulation/battle/combat_simulator.h"
#include "combat/visuals/entities/entity_visual_base.h"
#include "engine/animation/timeline/timeline_asset.h"
#include "engine/application/globals.h"
#include "engine/async/clock.h"
#include "engine/async/waits.h"
#include "engine/base/numbers.h"
#include "engine/base/rectangles.h"
#include "engine/reflect/type.h"
#include "engine/render/camera.h"

namespace Korvex::Combat {

using Engine::Task;
using Engine::Vec3;

namespace {

/// The box in which the player may drag the camera root, around a room's grid.
constexpr Vec3 ClampBoxSize{14.0f, 0.1f, 14.0f};

float SquaredLength(Vec3 vector) {
    return glm::dot(vector, vector);
}

/// A horizontal offset of the given radius in a random direction, from a generator of the looks' own.
Vec3 RandomShakeOffset(float radius) {
    static thread_local Engine::Random random(0x5a4b3c2d);
    for (;;) {
        const float x = random.Range(-1.0f, 1.0f);
        const float z = random.Range(-1.0f, 1.0f);
        if (x * x + z * z <= 1.0f) return Vec3(x * radius, 0.0f, z * radius);
    }
}

}  // namespace

void CombatCamera::Describe(Engine::Type<CombatCamera>& type) {
    type.Extends<SimulationCommandVisualiserGenericBase>();
    type.Field("CombatCameraComponent", &CombatCamera::CombatCameraComponent, Engine::Required);
    type.Field("ActualCameraTransform", &CombatCamera::ActualCameraTransform, Engine::Required);
    type.Field("CameraRootTransform", &CombatCamera::CameraRootTransform, Engine::Required);
    type.Field("CameraDrag", &CombatCamera::CameraDrag);
    type.Field("CameraShakeTime", &CombatCamera::CameraShakeTime);
    type.Field("CameraShakeMagnitude", &CombatCamera::CameraShakeMagnitude);
    type.Field("CameraZoomTransitionTime", &CombatCamera::CameraZoomTransitionTime);
    type.Field("CameraZoomDistanceDefault", &CombatCamera::CameraZoomDistanceDefault);
    type.Field("DefaultCameraPosition", &CombatCamera::DefaultCameraPosition);
    type.Field("DefaultCameraRotation", &CombatCamera::DefaultCameraRotation);
    type.Field("PlayerZoomCameraPosition", &CombatCamera::PlayerZoomCameraPosition);
    type.Field("HudParts", &CombatCamera::HudParts);
    type.Field("HudObstacles", &CombatCamera::HudObstacles);
    type.Field("CloseUpObstacles", &CombatCamera::CloseUpObstacles);
    type.Field("BarHeight", &CombatCamera::BarHeight);
    type.Field("BarSize", &CombatCamera::BarSize);
    type.Field("FitMargin", &CombatCamera::FitMargin);
    type.Field("NoteRoom", &CombatCamera::NoteRoom);
    type.Field("NoteRoomAspect", &CombatCamera::NoteRoomAspect);
    type.Field("NoteRoomBeside", &CombatCamera::NoteRoomBeside);
    type.Field("FallenReach", &CombatCamera::FallenReach);
    type.Field("FallenHeight", &CombatCamera::FallenHeight);
    type.Field("NearestShare", &CombatCamera::NearestShare);
    type.Field("OverviewNearing", &CombatCamera::OverviewNearing);
    type.Field("CalmFraming", &CombatCamera::CalmFraming);
    type.Field("PanBoardShare", &CombatCamera::PanBoardShare);
    type.Field("TimeToMove", &CombatCamera::TimeToMove);
    type.Field("CameraPanTime", &CombatCamera::CameraPanTime);
    type.Field("PanCameraMovementCurve", &CombatCamera::PanCameraMovementCurve);
    type.Field("InCombatMovementCurve", &CombatCamera::InCombatMovementCurve);
    type.Check(&CombatCamera::CheckTimes);
}

void CombatCamera::CheckTimes(Engine::Problems& problems) const {
    if (TimeToMove <= 0.0f) problems.push_back("TimeToMove must be more than 0");
}

void CombatCamera::OnStart() {
    // The texture detail of the streaming controllers is left alone: the engine streams no textures.
    DestroyedCancellationToken = DestroyToken();
}

bool CombatCamera::AutoPlayOn() const {
    return CombatSimulatorComponent && CombatSimulatorComponent->CombatInput &&
           CombatSimulatorComponent->CombatInput->AutoPlay;
}

bool CombatCamera::ShotsAllowed() const {
    return !CombatSimulatorComponent || !CombatSimulatorComponent->CombatInput ||
           !CombatSimulatorComponent->CombatInput->AutoPlay;
}

Task<> CombatCamera::RunVisualisation(std::shared_ptr<CESCCameraShake> command, Engine::CancellationToken) {
    if (!Shaking && !AutoPlayOn())
        ShakeCameraAsyncVoid(command->ShakeTimeOverride, command->ShakeMagnitudeOverride).Forget();
    co_return;
}

Task<> CombatCamera::RunVisualisation(std::shared_ptr<CESCCameraZoom> command, Engine::CancellationToken) {
    if (!Zooming && !AutoPlayOn() && !CameraRoomPanning) {
        ProcessCameraZoomAsyncVoid(command->ZoomTransitionTimeOverride, command->ZoomDistance, command->ZoomTargetFocus,
                                   command->ZoomTargetForwardOffset)
            .Forget();
    }
    co_return;
}

Task<> CombatCamera::RunVisualisation(std::shared_ptr<CESCCameraSet>, Engine::CancellationToken) {
    if (ShotsAllowed()) CombatCameraComponent->SetEnabled(false);
    co_return;
}

Task<> CombatCamera::RunVisualisation(std::shared_ptr<CESCCameraReset>, Engine::CancellationToken) {
    // Also under auto-play: the rig obeys a reset whatever the mode, and both cameras must not stay off.
    ResetCamera();
    co_return;
}

Task<> CombatCamera::RunVisualisation(std::shared_ptr<CESCCameraPlayable> command, Engine::CancellationToken) {
    if (!ShotsAllowed()) co_return;
    CombatCameraComponent->SetEnabled(false);
    if (command->ResetCameraAtEnd && command->PlayableAsset)
        AutoReset(static_cast<float>(command->PlayableAsset->Duration()));
}

Task<> CombatCamera::RunVisualisation(std::shared_ptr<CESCCameraFocusReceivers>, Engine::CancellationToken) {
    if (ShotsAllowed()) CombatCameraComponent->SetEnabled(false);
    co_return;
}

float CombatCamera::FrameTime() const {
    return Engine::Time().SmoothDeltaTime();
}

Task<bool> CombatCamera::NextStepAsync() {
    // Before the late updates, where the bars and the battle's words follow their figures as this camera draws them:
    // a step taken after them would leave the HUD a frame behind the field, most plainly while the camera shakes.
    co_await Engine::NextUpdate();
    co_return !DestroyedCancellationToken.IsCancellationRequested();
}

void CombatCamera::CalculateGroundCameraOffset() {
    const Vec3 root = CameraRootTransform->Position();
    const Vec3 closeUp = root + PlayerZoomCameraPosition;
    const Engine::Ray ray{closeUp, ActualCameraTransform->Forward()};
    if (const std::optional<float> distance = GroundPlane.Raycast(ray)) {
        const Vec3 ground = ray.At(*distance);
        GroundToCameraOffset_ = closeUp - ground;
        GroundToRootOffset_ = root - ground;
    }
}

void CombatCamera::SetNewRoom(std::shared_ptr<KorvexArenaGrid> gridSystem) {
    if (!Initialised) {
        GridSystem = std::move(gridSystem);
        CalculateGroundCameraOffset();
        Initialised = true;
        StartRoot_ = CameraRootTransform->Position();
        StartNode_ = ActualCameraTransform->LocalPosition();
    }
    InitialCameraRootPosition = PannedToRoom_.value_or(CameraRootTransform->Position());
    PannedToRoom_.reset();
    FitToRoom();
    RoomCells_.clear();
    if (GridSystem) {
        for (const auto& cell : GridSystem->Cells())
            if (cell && !cell->InDeadzone()) RoomCells_.push_back(cell->WorldPosition);
    }
    const Vec3 center = GridSystem ? GridSystem->GetGridWorldCenter() : Vec3();
    CameraClampBounds = Engine::Bounds::Around(center + GroundToRootOffset_, ClampBoxSize);
    PreventClamping = false;
}

void CombatCamera::ReturnToStart() {
    if (!StartRoot_ || !StartNode_) return;
    // A pan of the battle before would go on moving the camera away again.
    StopPanToAsyncVoid = true;
    CameraRootTransform->SetPosition(*StartRoot_);
    ActualCameraTransform->SetLocalPosition(*StartNode_);
    CurrentCombatant = nullptr;
}

void CombatCamera::OnLateUpdate() {
    FrameBesideASpeaker();
    if (PreventClamping || !CameraDrag || !CameraDrag->Enabled() || CameraClampBounds.IsEmpty()) return;
    Vec3 root = CameraRootTransform->Position();
    root.x = std::clamp(root.x, CameraClampBounds.Min.x, CameraClampBounds.Max.x);
    root.z = std::clamp(root.z, CameraClampBounds.Min.z, CameraClampBounds.Max.z);
    CameraRootTransform->SetPosition(root);
}

void CombatCamera::FrameBesideASpeaker() {
    const std::optional<Engine::Rect> panel = SpeakersPanel();
    if (!panel) FramedBesidePanel_.reset();
    // A speaker's box that comes up in a hero's turn, as the lesson's mentor speaks once the turn has begun, would
    // otherwise stand over the hero and what it reaches: the hero's framing then keeps clear of the box as of the HUD.
    // A tip's box comes up small and grows to its words a frame later: grown over the hero's own cell, it frames him
    // again at its whole size. One that grows only over cells he reaches leaves the camera, and the hints laid over
    // the field with it, where they stand. A framing that is moving the camera takes the box in as it ends.
    const bool framed = FramedBesidePanel_ && Engine::Within(*panel, *FramedBesidePanel_);
    if (!panel || framed || TurnFramings_ > 0 || CameraRoomPanning || !CurrentCombatant) return;
    if (!CurrentCombatant->HasCategory(GridEntityCategory::Player)) return;
    if (FramedBesidePanel_ && !StandsUnder(*CurrentCombatant, *panel)) {
        FramedBesidePanel_ = panel;
        return;
    }
    TurnStartFocusPlayer(CurrentCombatant).Forget();
}

Vec3 CombatCamera::GetCameraFocusPoint(const Engine::SceneObject& target) const {
    const Vec3 center = GridSystem ? GridSystem->GetGridWorldCenter() : Vec3();
    return center + (target.Position() - center) * 0.5f + GroundToCameraOffset_ - PlayerZoomCameraPosition;
}

Vec3 CombatCamera::GetCameraFocusPointForwardOffset(const Engine::SceneObject& target, float forwardOffset) const {
    return target.Position() + target.Forward() * forwardOffset + GroundToCameraOffset_ - PlayerZoomCameraPosition;
}

Task<> CombatCamera::PanRootAsync(Vec3 newPosition, bool enablePanOnFinish) {
    StopPanToAsyncVoid = false;
    if (CameraDrag) CameraDrag->SetEnabled(false);
    const Vec3 start = CameraRootTransform->Position();
    for (float timer = 0.0f;; timer += FrameTime()) {
        if (timer > TimeToMove) {
            CameraRootTransform->SetPosition(newPosition);
            if (CameraDrag) CameraDrag->SetEnabled(enablePanOnFinish);
            co_return;
        }
        if (StopPanToAsyncVoid) {
            StopPanToAsyncVoid = false;
            co_return;
        }
        CameraRootTransform->SetPosition(
            Engine::Lerp(start, newPosition, InCombatMovementCurve.Evaluate(timer / TimeToMove)));
        if (!co_await NextStepAsync()) co_return;
    }
}

Task<> CombatCamera::PanActualAsync(Vec3 newPosition, bool enablePanOnFinish) {
    StopPanToAsyncVoid = false;
    if (CameraDrag) CameraDrag->SetEnabled(false);
    const Vec3 start = ActualCameraTransform->LocalPosition();
    for (float timer = 0.0f;; timer += FrameTime()) {
        if (timer > TimeToMove) {
            ActualCameraTransform->SetLocalPosition(newPosition);
            if (CameraDrag) CameraDrag->SetEnabled(enablePanOnFinish);
            co_return;
        }
        if (StopPanToAsyncVoid) {
            StopPanToAsyncVoid = false;
            co_return;
        }
        ActualCameraTransform->SetLocalPosition(
            Engine::Lerp(start, newPosition, InCombatMovementCurve.Evaluate(timer / TimeToMove)));
        if (!co_await NextStepAsync()) co_return;
    }
}

Task<> CombatCamera::TurnStartFocusPlayer(Engine::Ref<KorvexEntityBase> currentCombatEntity) {
    if (!currentCombatEntity || !currentCombatEntity->VisualEntity || AutoPlayOn()) co_return;
    FramedBesidePanel_ = SpeakersPanel();
    // A room is set up before its figures stand in it; their bars are known by the first turn.
    if (!FittedToFigures_) FitToRoom();
    // A hero already in view with all it can reach is left where it stands: swinging the view at every turn only
    // makes the field harder to follow. That holds at the overview too, which may stand nearer than a close-up:
    // otherwise every round would draw back for the heroes and come near again for the foes.
    const bool steady = AtACloseUp() || (NodeAt(DefaultCameraPosition) && RootAt(OverviewRoot()));
    if (CalmFraming && steady && SeesReach(*currentCombatEntity)) {
        CurrentCombatant = currentCombatEntity;
        if (CameraDrag) CameraDrag->SetEnabled(true);
        co_return;
    }
    Task<> camera = PanActualAsync(CloseUpNode(*currentCombatEntity), true);
    Task<> root = PanRootAsync(CloseUpRoot(*currentCombatEntity), true);
    CurrentCombatant = currentCombatEntity;
    ++TurnFramings_;
    co_await Engine::WhenAll(camera, root);
    --TurnFramings_;
}

Task<> CombatCamera::TurnStartFocusEnemy(Engine::Ref<KorvexEntityBase> currentCombatEntity) {
    if (!FittedToFigures_) FitToRoom();
    // The overview is where the camera goes back to, unless the acting foe and its reach are in view already, from
    // the overview or from a hero's close-up: a foe's turn that draws the view in, and the hero's turn after it that
    // draws it back, are a zoom each round.
    const bool seen = currentCombatEntity && SeesReach(*currentCombatEntity);
    const bool calm =
        CalmFraming && ((NodeAt(DefaultCameraPosition) && (RootAt(OverviewRoot()) || seen)) || (AtACloseUp() && seen));
    if (calm) {
        CurrentCombatant = nullptr;
        if (CameraDrag) CameraDrag->SetEnabled(false);
        co_return;
    }
    Task<> camera = PanActualAsync(DefaultCameraPosition, false);
    Task<> root = PanRootAsync(OverviewRoot(), false);
    CurrentCombatant = nullptr;
    co_await Engine::WhenAll(camera, root);
}

void CombatCamera::OnUserSelectedEntity(Engine::Ref<Engine::SceneObject> newTransform) {
    if (!newTransform && CurrentCombatant) newTransform = CurrentCombatant->Owner();
    // Nobody framed and nothing given: there is nothing to look at.
    if (!newTransform) return;
    PanRootAsync(GetCameraFocusPoint(*newTransform), true).Forget();
}

Task<> CombatCamera::PanToAsync(Engine::Ref<Engine::SceneObject> transform,
                                Engine::CancellationToken cancellationToken) {
    if (cancellationToken.IsCancellationRequested() || !transform) co_return;
    co_await PanToRoomAsync(transform->Position(), cancellationToken);
}

Task<> CombatCamera::PanToRoomAsync(Vec3 newPosition, Engine::CancellationToken cancellationToken) {
    if (cancellationToken.IsCancellationRequested()) co_return;
    const Vec3 startRoot = CameraRootTransform->Position();
    if (SquaredLength(startRoot - newPosition) < 1e-10f) co_return;
    // The room ahead is fitted first, so that the pan ends where its overview stands: a slide along the ground after
    // it would move the field under the room's first words and the lesson's finger.
    InitialCameraRootPosition = newPosition;
    FitToRoom();
    PannedToRoom_ = newPosition;
    newPosition = OverviewRoot();

    PreventClamping = true;
    CameraRoomPanning = true;
    CurrentCombatant = nullptr;
    bool halfWayFired = false;
    const float halfSqr = 0.5f * SquaredLength(startRoot - newPosition);
    const Vec3 startCam = ActualCameraTransform->LocalPosition();
    const float lift = PanLift(startRoot, newPosition, startCam);
    // The pan ends where its last step put it: there is no final snap, and the fades are timed against that.
    for (float timer = 0.0f; timer <= CameraPanTime; timer += FrameTime()) {
        const float a = PanCameraMovementCurve.Evaluate(timer / CameraPanTime);
        ActualCameraTransform->SetLocalPosition(PanNode(startCam, a, lift));
        CameraRootTransform->SetPosition(Engine::Lerp(startRoot, newPosition, a));
        if (!halfWayFired && SquaredLength(CameraRootTransform->Position() - newPosition) < halfSqr) {
            halfWayFired = true;
            if (CameraPanHalfWayEvent.HasSubscribers()) CameraPanHalfWayEvent.Raise();
        }
        if (!co_await NextStepAsync()) co_return;
    }
    PreventClamping = false;
    CameraRoomPanning = false;
}

Task<> CombatCamera::ShakeCameraAsyncVoid(float timeOverride, float magnitudeOverride) {
    PreventClamping = true;
    Shaking = true;
    Vec3 last{};
    const float duration = timeOverride > 0.0f ? timeOverride : CameraShakeTime;
    const float radius = magnitudeOverride > 0.0f ? magnitudeOverride : CameraShakeMagnitude;
    if (DestroyedCancellationToken.IsCancellationRequested()) co_return;
    for (float elapsed = 0.0f; elapsed <= duration; elapsed += FrameTime()) {
        Owner().SetLocalPosition(Owner().LocalPosition() - last);
        last = RandomShakeOffset(radius);
        Owner().SetLocalPosition(Owner().LocalPosition() + last);
        if (!co_await NextStepAsync()) co_return;
    }
    Shaking = false;
    PreventClamping = false;
    Owner().SetLocalPosition(Owner().LocalPosition() - last);
}

Task<> CombatCamera::ProcessCameraZoomAsyncVoid(float timeOverride, float distance, bool targetFocus,
                                                float targetOffset) {
    Zooming = true;
    StopPanToAsyncVoid = true;
    PreventClamping = true;
    const Vec3 start = Owner().LocalPosition();
    const float duration = timeOverride > 0.0f ? timeOverride : CameraZoomTransitionTime;
    const float reach = distance > 0.0f ? distance : CameraZoomDistanceDefault;
    Vec3 target = start;
    if (targetFocus && CurrentCombatant && CurrentCombatant->VisualEntity) {
        target = GetCameraFocusPointForwardOffset(CurrentCombatant->VisualEntity.As<EntityVisualBase>()->Owner(),
                                                  targetOffset);
    }
    target += ActualCameraTransform->Forward() * reach;
    for (float elapsed = 0.0f; elapsed <= duration; elapsed += FrameTime()) {
        Owner().SetLocalPosition(Engine::Lerp(start, target, InCombatMovementCurve.Evaluate(elapsed / duration)));
        if (!co_await NextStepAsync()) co_return;
    }
    Owner().SetLocalPosition(target);
    Zooming = false;
    PreventClamping = false;
}

void CombatCamera::ResetCamera() {
    if (CombatCameraComponent) CombatCameraComponent->SetEnabled(true);
}

void CombatCamera::AutoReset(float timeToReset) {
    AutoResetAsync(timeToReset).Forget();
}

Task<> CombatCamera::AutoResetAsync(float timeToReset) {
    co_await Engine::Delay(Engine::Round(static_cast<double>(timeToReset) * 1000.0) / 1000.0);
    ResetCamera();
}

}  // namespace Korvex::Combat
