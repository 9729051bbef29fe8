/*
 * Drives authored effects in three ways: a one-shot particle play that raises its arrival and
 * completion signals after a delay, animator triggers for stored effects, and a switch for the
 * emission and lines of scene pieces. CEDeliveryVFX joins the first to the combat side by waiting
 * for the arrival signal.
 */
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
        // The parent is moved rather than the particle object, which keeps its authored offset
        // within it. A particle object without a parent leaves the controller's own object to be
        // moved.
        SceneObject& placed = ParticleSystem->Owner().Parent() ? *ParticleSystem->Owner().Parent() : Owner();
        placed.SetPosition(target->Position());
        placed.SetRotation(target->Rotation());
        ParticleSystem->Play(Engine::ParticleSystem::Children::Include);
    }
    // Even with no delay a frame passes before the signals are raised, which gives the driver time
    // to register its wait; a raise made at once would be lost. A delay of 0.2509 s becomes 250
    // ms.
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

void SimplePersistentVisualEffectController::Describe(Engine::Type<SimplePersistentVisualEffectController>& type) {
    type.Field("Animator", &SimplePersistentVisualEffectController::Animator);
}

Task<> SimplePersistentVisualEffectController::Fire(const char* trigger) {
    if (Animator) Animator->SetTrigger(trigger);
    // Nothing here waits for the animation: the trigger is already set when the task is returned,
    // which is why ResetController can discard it.
    return {};
}

void CEDeliveryVFX::Describe(Engine::Type<CEDeliveryVFX>& type) {
    type.Field("VFXControllerBase", &CEDeliveryVFX::VFXControllerBase);
}

Task<> CEDeliveryVFX::Deliver(Ref<KorvexEntityBase>, Ref<KorvexEntityBase>) {
    // With no controller assigned the delivery ends at once instead of waiting for a signal that
    // nothing would raise.
    if (VFXControllerBase) co_await VFXControllerBase->WaitHandle.WaitAsync();
}

}  // namespace Korvex::Combat

void InspectorVFXController::Describe(Engine::Type<InspectorVFXController>& type) {
    type.Field("ParticleSystems", &InspectorVFXController::ParticleSystems);
    type.Field("Lines", &InspectorVFXController::Lines);
    type.Field("m_StartEnabled", &InspectorVFXController::m_StartEnabled);
    type.Field("m_EffectID", &InspectorVFXController::m_EffectID);
    type.Action("ActivateVFX", &InspectorVFXController::ActivateVFX);
}

void InspectorVFXController::OnStart() {
    // Writes the start state either way, so emission and lines authored as on are turned off when
    // m_StartEnabled is false.
    SetAll(m_StartEnabled);
}

void InspectorVFXController::SetAll(bool enabled) {
    for (const Engine::Ref<Engine::ParticleSystem>& particles : ParticleSystems) {
        if (particles) particles->EmissionEnabled = enabled;
    }
    for (const Engine::Ref<Engine::LineRenderer>& line : Lines) {
        if (line) line->SetEnabled(enabled);
    }
}

void InspectorVFXController::ActivateVFX(int id) {
    if (id == m_EffectID) SetAll(true);
}
