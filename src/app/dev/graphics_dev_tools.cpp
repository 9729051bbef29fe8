/*
 * Changes the engine's shared rendering settings, and moves or animates the demo scene's objects
 * when its buttons are pressed. The quality and the fog are set on `Engine::Rendering()`, so they
 * reach beyond the component that sets them. The camera's button only picks a stop; the update
 * does the moving. The test figure keeps a health count between presses, which decides how it
 * reacts to a hit.
 */
#include "app/dev/graphics_dev_tools.h"

#include "engine/animation/animator.h"
#include "engine/async/clock.h"
#include "engine/base/numbers.h"
#include "engine/reflect/type.h"
#include "engine/render/drawing.h"
#include "engine/render/renderers/particle_system.h"
#include "engine/scene/scene_object.h"

void GraphicsPipelineControllerDev::Describe(Engine::Type<GraphicsPipelineControllerDev>& type) {
    type.Field("_RenderPipelineAssets", &GraphicsPipelineControllerDev::RenderPipelineAssets_);
    type.Field("LoadOnStart", &GraphicsPipelineControllerDev::LoadOnStart);
    type.Field("currentSRPIndex", &GraphicsPipelineControllerDev::currentSRPIndex);
    type.Action("SwitchPipeline", &GraphicsPipelineControllerDev::SwitchPipeline);
    type.Action("Toggle", &GraphicsPipelineControllerDev::Toggle);
}

void GraphicsPipelineControllerDev::OnStart() {
    // Without `LoadOnStart` the engine's present quality stays until a button is pressed.
    if (LoadOnStart) SwitchPipeline(currentSRPIndex);
}

void GraphicsPipelineControllerDev::SwitchPipeline(int index) {
    // Buttons and the authored start index can pass any number, so the range is checked before the
    // list is read.
    if (index < 0 || index >= static_cast<int>(RenderPipelineAssets_.size())) return;
    if (const auto& quality = RenderPipelineAssets_[static_cast<size_t>(index)]) Engine::Rendering().Quality = quality;
}

void GraphicsPipelineControllerDev::Toggle() {
    // The index moves on even when the entry it reaches is empty; the quality then stays as it
    // was, and the next press goes further. With an empty list it returns to 0 and nothing is
    // switched.
    ++currentSRPIndex;
    if (currentSRPIndex >= static_cast<int>(RenderPipelineAssets_.size())) currentSRPIndex = 0;
    SwitchPipeline(currentSRPIndex);
}

void FogControllerDev::Describe(Engine::Type<FogControllerDev>& type) {
    type.Action("ToggleFog", &FogControllerDev::ToggleFog);
}

void FogControllerDev::ToggleFog() {
    Engine::Rendering().Fog = !Engine::Rendering().Fog;
}

void DemoCameraLerp::Describe(Engine::Type<DemoCameraLerp>& type) {
    type.Field("Targets", &DemoCameraLerp::Targets);
    type.Field("CameraRoot", &DemoCameraLerp::CameraRoot);
    type.Field("SmoothTime", &DemoCameraLerp::SmoothTime);
    type.Action("NextTarget", &DemoCameraLerp::NextTarget);
}

void DemoCameraLerp::OnUpdate() {
    if (!CameraRoot || CurrentIndex < 0 || CurrentIndex >= static_cast<int>(Targets.size())) return;
    const Engine::Ref<Engine::SceneObject>& target = Targets[static_cast<size_t>(CurrentIndex)];
    if (!target) return;
    const Engine::Vec3 goal = target->Position();
    const Engine::Vec3 from = CameraRoot->Position();
    const float step = Engine::Time().DeltaTime();
    Engine::Vec3 next;
    // Each axis is damped by itself and keeps its speed in `velocity` from frame to frame; a fresh
    // value each frame would lose the spring's momentum.
    for (int axis = 0; axis < 3; ++axis)
        next[axis] = Engine::SmoothDamp(from[axis], goal[axis], velocity[axis], SmoothTime, step);
    const Engine::Vec3 left = goal - next;
    // Compares squared distance, so the camera snaps to the stop once it is within about 0.032
    // units: 0.03 away gives 0.0009 and snaps, 0.04 gives 0.0016 and glides on.
    CameraRoot->SetPosition(glm::dot(left, left) < 0.001f ? goal : next);
}

void DemoCameraLerp::NextTarget() {
    const int last = static_cast<int>(Targets.size()) - 1;
    // Also catches an empty list, where `last` is -1, so the entry read below is always inside the
    // list. An empty next entry holds the index where it is.
    if (CurrentIndex >= last) {
        CurrentIndex = 0;
    } else if (Targets[static_cast<size_t>(CurrentIndex + 1)]) {
        ++CurrentIndex;
    }
}

void DemoController::Describe(Engine::Type<DemoController>& type) {
    type.Field("DamageAnimator", &DemoController::DamageAnimator);
    type.Field("AttackAnimator", &DemoController::AttackAnimator);
    type.Field("HitParticles", &DemoController::HitParticles);
    type.Field("Health", &DemoController::Health);
    type.Action("PlayHit", &DemoController::PlayHit);
    type.Action("PlayRez", &DemoController::PlayRez);
    type.Action("PlayAttack", &DemoController::PlayAttack);
}

// Each press costs one point whatever the index, which only picks the particles. From 4, three
// hits play "damage" and the fourth, reaching 0, plays "death".
void DemoController::PlayHit(int index) {
    Health -= 1.0f;
    if (DamageAnimator) DamageAnimator->SetTrigger(Health <= 0.0f ? "death" : "damage");
    if (index >= 0 && index < static_cast<int>(HitParticles.size()) && HitParticles[static_cast<size_t>(index)])
        HitParticles[static_cast<size_t>(index)]->Play(Engine::ParticleSystem::Children::Include);
}

void DemoController::PlayRez(int /*index*/) {
    // Back to the starting health, so the figure again takes four hits to fall.
    Health = 4.0f;
    if (DamageAnimator) DamageAnimator->SetTrigger("rez");
}

// Only 0 and 1 have an attack; other indices do nothing.
void DemoController::PlayAttack(int attackIndex) {
    if (!AttackAnimator) return;
    if (attackIndex == 0) AttackAnimator->SetTrigger("attack");
    if (attackIndex == 1) AttackAnimator->SetTrigger("criticalAttack");
}
