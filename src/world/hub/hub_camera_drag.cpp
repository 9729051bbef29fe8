#include "world/hub/hub_camera_drag.h"

#include <cmath>

#include "core/core_manager.h"
#include "core/input_gate.h"
#include "engine/animation/curve.h"
#include "engine/async/waits.h"
#include "engine/input/input_system.h"
#include "engine/reflect/type.h"

namespace Korvex::Buildings {

using Engine::Vec2;
using Engine::Vec3;

void ScreenDepth::Describe(Engine::Type<Buildings::ScreenDepth>& type) {
    type.Field("Camera", &ScreenDepth::Camera);
    type.Field("Distance", &ScreenDepth::Distance);
}

std::optional<Vec3> ScreenDepth::Convert(Vec2 screen) const {
    if (!Camera) return std::nullopt;
    return Camera->ScreenToWorldPoint({screen, Distance});
}

void HubCameraDrag::Describe(Engine::Type<HubCameraDrag>& type) {
    type.Field("ScreenDepth", &HubCameraDrag::ScreenDepth);
    type.Field("Sensitivity", &HubCameraDrag::Sensitivity);
    type.Field("Dampening", &HubCameraDrag::Dampening);
    type.Field("Inertia", &HubCameraDrag::Inertia);
    type.Field("XBounds", &HubCameraDrag::XBounds);
    type.Field("XBoundsMax", &HubCameraDrag::XBoundsMax);
    type.Field("ClampBouncebackSpeed", &HubCameraDrag::ClampBouncebackSpeed);
}

void HubCameraDrag::RemoveFinger(const Engine::Finger& finger) {
    for (auto entry = ExtraFingers_.begin(); entry != ExtraFingers_.end(); ++entry) {
        if (entry->StartScreenPosition == finger.StartScreenPosition &&
            entry->ScreenPosition == finger.ScreenPosition) {
            ExtraFingers_.erase(entry);
            return;
        }
    }
}

std::vector<Engine::Finger> HubCameraDrag::Fingers() const {
    std::vector<Engine::Finger> fingers = ExtraFingers_;
    // Fingers that began on the interface belong to it, not to the town.
    if (const Engine::Finger* pointer = Engine::Input().Fingers.OnWorld()) fingers.push_back(*pointer);
    return fingers;
}

void HubCameraDrag::AnswerHeldBackDrag() {
    const Engine::InputSystem& input = Engine::Input();
    if (input.WasPressed()) {
        HeldBackPress_.reset();
        if (!input.IsPointerOverInterface()) HeldBackPress_ = input.PointerPosition();
    }
    if (!HeldBackPress_) return;
    if (!input.IsPointerDown()) {
        HeldBackPress_.reset();
        return;
    }
    // As far as a finger must move before the interface takes it for a drag rather than a tap.
    constexpr float dragMovement = 14.0f;
    if (glm::distance(input.PointerPosition(), *HeldBackPress_) * Engine::Finger::ScalingFactor() < dragMovement)
        return;
    HeldBackPress_.reset();
    // Refuses, and says so, only while a guide holds the gestures back.
    static_cast<void>(Studio::Core::EventSystemSingleton::PermitTap(Engine::InputSystem::GestureInput, Owner()));
}

void HubCameraDrag::OnUpdate() {
    if (!Engine::Input().Enabled) return;
    if (const auto* core = Studio::Core::CoreManager::Instance(); core && core->IsConnectivityPopupShown()) return;
    AnswerHeldBackDrag();

    const std::vector<Engine::Finger> fingers = Fingers();
    Vec3 worldDelta{0};
    if (!fingers.empty()) {
        Vec2 before{0}, now{0};
        for (const Engine::Finger& finger : fingers) {
            before += finger.LastScreenPosition;
            now += finger.ScreenPosition;
        }
        before /= static_cast<float>(fingers.size());
        now /= static_cast<float>(fingers.size());
        const std::optional<Vec3> from = ScreenDepth.Convert(before), to = ScreenDepth.Convert(now);
        if (from && to) worldDelta = *to - *from;
    }

    Engine::SceneObject& self = Owner();
    const Vec3 old = self.LocalPosition();
    self.SetPosition(self.Position() - worldDelta * Sensitivity);
    RemainingDelta_ += self.LocalPosition() - old;

    const float factor = Dampening < 0 ? 1.0f : 1.0f - std::exp(-Dampening * Engine::Time().DeltaTime());
    Vec3 next = RemainingDelta_ * (1.0f - factor);
    self.SetLocalPosition(old + RemainingDelta_ - next);

    ClampHard();
    const bool anyDown = std::ranges::any_of(fingers, [](const Engine::Finger& finger) { return !finger.Up; });
    if (!anyDown && !ClampSoft(false) && Inertia > 0 && Dampening > 0) {
        next = next + (RemainingDelta_ - next) * std::clamp(Inertia, 0.0f, 1.0f);
    }
    RemainingDelta_ = next;
}

Engine::Task<> HubCameraDrag::GlideTo(float x, float seconds) {
    const bool wasEnabled = Enabled();
    SetEnabled(false);
    RemainingDelta_ = Vec3{0};
    const float from = Owner().Position().x;
    const Engine::Curve ease = Engine::Curve::EaseInOut();
    for (float elapsed = 0; elapsed < seconds; elapsed += Engine::Time().DeltaTime()) {
        const Vec3 position = Owner().Position();
        Owner().SetPosition({from + (x - from) * ease.Evaluate(elapsed / seconds), position.y, position.z});
        ClampSoft(true);
        co_await Engine::NextUpdate();
    }
    const Vec3 position = Owner().Position();
    Owner().SetPosition({x, position.y, position.z});
    ClampSoft(true);
    RemainingDelta_ = Vec3{0};
    SetEnabled(wasEnabled);
}

float HubCameraDrag::Correction(Vec2 bounds) const {
    const Engine::Camera* camera = ScreenDepth.Camera.Get();
    if (!camera) return 0;
    // The angle that is drawn: on a screen narrower than the camera's narrowest aspect the view grows taller, and
    // its width is that aspect's, not what the vertical angle alone would give.
    const float aspect = camera->Aspect();
    const float widest = std::max(camera->NarrowestAspect, aspect);
    const float horizontal = 2.0f * std::atan(std::tan(glm::radians(camera->FieldOfView) / 2.0f) * widest);
    const float depth = ScreenDepth.Distance / std::cos(horizontal / 2.0f);
    const Engine::Rect pixels = camera->PixelRect();
    const float middle = std::floor(pixels.Size.y / 2.0f);
    const float left = camera->ScreenToWorldPoint({0, middle, depth}).x;
    const float right = camera->ScreenToWorldPoint({pixels.Size.x, middle, depth}).x;
    // A view wider than the bounds cannot have both edges inside. Holding either edge at its bound would leave the
    // other out, and the two clamps would push the view back and forth every frame, shaking the picture and losing
    // taps; such a view stays centred on the bounds instead.
    if (std::abs(right - left) > std::abs(bounds.y - bounds.x)) return (bounds.x + bounds.y - left - right) / 2.0f;
    float correction = 0;
    if (Sensitivity > 0) {
        if (left < bounds.x) correction = bounds.x - left;
        if (right > bounds.y) correction = bounds.y - right;
    } else {
        if (left > bounds.x) correction = bounds.x - left;
        if (right < bounds.y) correction = bounds.y - right;
    }
    return correction;
}

void HubCameraDrag::Shift(float x) {
    const Vec3 local = Owner().LocalPosition();
    Owner().SetLocalPosition({local.x + x, 0, local.z});
}

void HubCameraDrag::ClampHard() {
    Shift(Correction(XBoundsMax));
}

bool HubCameraDrag::ClampSoft(bool instant) {
    const float correction = Correction(XBounds);
    if (correction == 0) return false;
    Shift(instant ? correction : correction * std::min(1.0f, Engine::Time().DeltaTime() * ClampBouncebackSpeed));
    return true;
}

}  // namespace Korvex::Buildings
