#include "combat/visuals/effects/vfx_controllers.h"

#include "engine/animation/animator.h"
#include "engine/reflect/type.h"
#include "engine/render/renderers/line_renderer.h"
#include "engine/render/renderers/particle_system.h"

namespace Korvex::Combat {

using Engine::CancellationToken;
using Engine::Ref;
using Engine::SceneObject;
using Engine::Task;

void SimpleVFXController::Describe(Engine::Type<SimpleVFXController>& type) {
    type.Field("ParticleSystem", &SimpleVFXController::ParticleSystem);
    type.Field("WaitHandleDelay", &SimpleVFXController::WaitHandleDelay);
}

Task<> SimpleVFXController::PlayVFXAsync(Ref<SceneObject>, Ref<SceneObject> target, CancellationToken token) {
    // Without particles there is nothing to show, but the waiting command must still go on.
    if (ParticleSystem && target) {
        SceneObject& placed = ParticleSystem->Owner().Parent() ? *ParticleSystem->Owner().Parent() : Owner();
        placed.SetPosition(target->Position());
        placed.SetRotation(target->Rotation());
        ParticleSystem->Play(Engine::ParticleSystem::Children::Include);
    }
    if (WaitHandleDelay <= 0.0f) {
        co_await Engine::NextUpdate();
    } else {
        if (token.IsCancellationRequested()) co_return;
        // Truncated to whole milliseconds.
        co_await Engine::Delay(std::trunc(WaitHandleDelay * 1000.0f) / 1000.0);
    }
    WaitHandle.Set();
    CompleteHandle.Set();
}

void LineVFXController::Describe(Engine::Type<LineVFXController>& type) {
    type.Field("StartPoint", &LineVFXController::StartPoint);
    type.Field("EndPoint", &LineVFXController::EndPoint);
    type.Field("StartVFX", &LineVFXController::StartVFX);
    type.Field("EndVFX", &LineVFXController::EndVFX);
    type.Field("Line", &LineVFXController::Line);
    type.Field("Proxy", &LineVFXController::Proxy);
    type.Field("Resolution", &LineVFXController::Resolution);
    type.Field("Speed", &LineVFXController::Speed);
    type.Field("OffsetCurve", &LineVFXController::OffsetCurve);
    type.Field("FadeTime", &LineVFXController::FadeTime);
    type.Field("Duration", &LineVFXController::Duration);
}

Engine::Vec3 LineVFXController::PointAt(float completion) const {
    const float length = glm::length(To_ - From_);
    return glm::mix(From_, To_, completion) + Engine::Axis::Up * (OffsetCurve.Evaluate(completion) * length);
}

void LineVFXController::DrawTo(float completion) {
    if (Proxy) {
        Proxy->SetActive(completion < 1.0f);
        const Engine::Vec3 head = PointAt(completion);
        const Engine::Vec3 ahead = PointAt(std::min(completion + 0.02f, 1.0f));
        Proxy->SetPosition(head);
        if (ahead != head) Proxy->LookAt(ahead);
    }
    if (!Line) return;
    const float length = glm::length(To_ - From_);
    const int steps = std::max(2, static_cast<int>(length / std::max(Resolution, 0.2f)));
    Line->Points.clear();
    for (int step = 0; step <= steps; ++step)
        Line->Points.push_back(PointAt(completion * static_cast<float>(step) / static_cast<float>(steps)));
}

void LineVFXController::Reset() {
    ++Play_;
    PlayedEndVFX = false;
    if (Line) Line->SetEnabled(false);
    if (Proxy) Proxy->SetActive(false);
}

Task<> LineVFXController::PlayVFXAsync(Ref<SceneObject> source, Ref<SceneObject> target, CancellationToken token) {
    Reset();
    const int play = Play_;
    From_ = source ? source->Position() : Owner().Position();
    To_ = target ? target->Position() : From_;
    if (StartPoint) StartPoint->SetPosition(From_);
    if (EndPoint) EndPoint->SetPosition(To_);
    if (StartVFX) StartVFX->Play(Engine::ParticleSystem::Children::Include);
    if (Line) Line->SetEnabled(true);
    const float distance = glm::length(To_ - From_);
    const float dependence = distance > 0.5f ? 10.0f / distance : 20.0f;
    float simulationTime = 0.0f;
    float clock = 0.0f;
    while (!PlayedEndVFX) {
        const float completion = std::clamp(simulationTime * dependence, 0.0f, 1.0f);
        DrawTo(completion);
        // A long line or a long frame can run the clock out before the head is home: it arrives all the same.
        if (completion >= 1.0f || clock >= Duration || token.IsCancellationRequested()) {
            DrawTo(1.0f);
            PlayedEndVFX = true;
            if (EndVFX) EndVFX->Play(Engine::ParticleSystem::Children::Include);
            WaitHandle.Set();
            break;
        }
        co_await Engine::NextUpdate();
        if (play != Play_) co_return;
        const float step = Engine::Time().DeltaTime();
        simulationTime += step * Speed;
        clock += step;
    }
    co_await Engine::Delay(FadeTime);
    if (play != Play_) co_return;
    if (Line) Line->SetEnabled(false);
    CompleteHandle.Set();
}

void SimplePersistentVisualEffectController::Describe(Engine::Type<SimplePersistentVisualEffectController>& type) {
    type.Field("Animator", &SimplePersistentVisualEffectController::Animator);
}

Task<> SimplePersistentVisualEffectController::Fire(const char* trigger) {
    if (Animator) Animator->SetTrigger(trigger);
    return {};
}

}  // namespace Korvex::Combat
