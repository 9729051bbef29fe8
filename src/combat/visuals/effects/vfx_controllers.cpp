#include "combat/visuals/effects/vfx_controllers.h"

#include "engine/animation/animator.h"
#include "engine/reflect/type.h"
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

void SimplePersistentVisualEffectController::Describe(Engine::Type<SimplePersistentVisualEffectController>& type) {
    type.Field("Animator", &SimplePersistentVisualEffectController::Animator);
}

Task<> SimplePersistentVisualEffectController::Fire(const char* trigger) {
    if (Animator) Animator->SetTrigger(trigger);
    return {};
}

}  // namespace Korvex::Combat
