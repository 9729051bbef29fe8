/*
 * Fades a group of vignette meshes by animating one level that their shaders share. An animation
 * picks the active shapes from the known ones, switches their renderers and the static ones on,
 * and moves the level along the blend curve frame by frame. At the end the level itself decides
 * whether the renderers stay on. isAnimating is held from the choice of the group to the end of
 * the fade.
 */
#include "combat/scene/vignette_3d.h"

#include "engine/application/globals.h"
#include "engine/async/clock.h"
#include "engine/async/waits.h"
#include "engine/base/numbers.h"
#include "engine/reflect/type.h"
#include "engine/render/renderers/renderer.h"
#include "engine/render/resources/material.h"
#include "engine/scene/world.h"

namespace Korvex::Combat {

namespace {

/// The sign of 0 counts as +1.
float SignOf(float value) {
    // Without a zero result, fading in from a level already at 1 still gets a direction of +1, and
    // the clock moves.
    return value < 0.0f ? -1.0f : 1.0f;
}

}  // namespace

void Vignette3DShape::Describe(Engine::Type<Vignette3DShape>& type) {
    type.Field("VignetteIndex", &Vignette3DShape::VignetteIndex);
    type.Field("Renderer", &Vignette3DShape::Renderer, Engine::Required);
}

void Vignette3DController::Describe(Engine::Type<Vignette3DController>& type) {
    type.Field("StaticVignetteRenderers", &Vignette3DController::StaticVignetteRenderers);
    type.Field("DynamicVignetteShapes", &Vignette3DController::DynamicVignetteShapes);
    type.Field("VignetteBlendCurve", &Vignette3DController::VignetteBlendCurve);
}

void Vignette3DController::FindVignetteShapes() {
    DynamicVignetteShapes.clear();
    for (Engine::SceneObject* object : Engine::Scenes().FindObjectsWithTag("Vignette")) {
        if (auto* shape = object->GetComponent<Vignette3DShape>()) DynamicVignetteShapes.emplace_back(shape);
    }
}

// The active shapes are kept, so a fade under way still finishes on its own group.
void Vignette3DController::ClearVignetteShapes() {
    DynamicVignetteShapes.clear();
}

void Vignette3DController::SetVignetteLevels(float level) {
    // A global property has one value for all groups, so which group is seen depends on the
    // renderers that are enabled.
    Engine::GlobalShaderProperties().SetFloat("_VignetteGlobal", level);
}

void Vignette3DController::HideAllShapes() {
    for (const Engine::Ref<Vignette3DShape>& shape : DynamicVignetteShapes) {
        if (shape && shape->Renderer) shape->Renderer->SetEnabled(false);
    }
}

void Vignette3DController::SetActiveVignetteShapes(int index) {
    HideAllShapes();
    ActiveVignetteShapes.clear();
    for (const Engine::Ref<Vignette3DShape>& shape : DynamicVignetteShapes) {
        if (shape && shape->VignetteIndex == index) ActiveVignetteShapes.push_back(shape);
    }
}

void Vignette3DController::SetActiveVignetteShapes(const std::string& tag) {
    HideAllShapes();
    ActiveVignetteShapes.clear();
    // Searches the known shapes, not the scene: a tagged object outside that list is not found.
    for (const Engine::Ref<Vignette3DShape>& shape : DynamicVignetteShapes) {
        if (shape && shape->Owner().Tag() == tag) ActiveVignetteShapes.push_back(shape);
    }
}

void Vignette3DController::SetRenderersState(bool force) {
    // A fade in starts at level 0, where the level alone would keep the renderers off; force shows
    // them from the first frame.
    const bool on = force || VignetteGlobal > 0.0f;
    for (const Engine::Ref<Engine::Renderer>& renderer : StaticVignetteRenderers) {
        if (renderer) renderer->SetEnabled(on);
    }
    for (const Engine::Ref<Vignette3DShape>& shape : ActiveVignetteShapes) {
        if (shape && shape->Renderer) shape->Renderer->SetEnabled(on);
    }
}

Engine::Task<> Vignette3DController::AnimateVignetteAsync(bool enable, float duration, int index) {
    isAnimating = true;
    SetActiveVignetteShapes(index);
    co_await AnimateChosenAsync(enable, duration);
}

Engine::Task<> Vignette3DController::AnimateVignetteAsync(bool enable, float duration, std::string tag) {
    if (isAnimating) co_return;
    isAnimating = true;
    SetActiveVignetteShapes(tag);
    co_await AnimateChosenAsync(enable, duration);
}

Engine::Task<> Vignette3DController::AnimateChosenAsync(bool enable, float duration) {
    // The flag is lowered here too, or the tag overload would refuse every later call. The known
    // shapes have been hidden by now, but the level and the static renderers are untouched.
    if (ActiveVignetteShapes.empty()) {
        isAnimating = false;
        co_return;
    }
    const float target = enable ? 1.0f : 0.0f;
    // Hiding what is hidden would start from the far end too, and show the whole vignette for a frame.
    if (duration <= 0.0f || (!enable && VignetteGlobal <= 0.0f)) {
        AnimationTimePosition = 0.0f;
        VignetteGlobal = target;
        SetVignetteLevels(target);
        SetRenderersState(false);
        isAnimating = false;
        co_return;
    }
    SetRenderersState(true);
    const float direction = SignOf(target - VignetteGlobal);
    // It starts from the far end, whatever the level was.
    VignetteGlobal = enable ? 0.0f : 1.0f;
    AnimationTimePosition = VignetteGlobal * duration;
    while (std::abs(target - VignetteGlobal) > 0.01f) {
        VignetteGlobal = VignetteBlendCurve.Evaluate(Engine::Clamp01(AnimationTimePosition / duration));
        SetVignetteLevels(VignetteGlobal);
        co_await Engine::NextUpdate();
        AnimationTimePosition += direction * Engine::Time().DeltaTime();
        // The sign turns once the clock passes the end. Fading in over 2 seconds, 1.9 plus a frame
        // of 0.2 makes 2.1; 1 - 1.05 is negative against a direction of +1, so the clock is set to
        // 2 and the level to 1, which ends the loop even if the curve never comes within 0.01 of
        // the target.
        if (SignOf(target - AnimationTimePosition / duration) != direction) {
            AnimationTimePosition = target * duration;
            VignetteGlobal = target;
        }
    }
    AnimationTimePosition = target * duration;
    VignetteGlobal = VignetteBlendCurve.Evaluate(Engine::Clamp01(target));
    SetVignetteLevels(VignetteGlobal);
    // Unforced, so the renderers stay on after a fade in and go off after a fade out, provided the
    // curve starts at 0 and ends above it.
    SetRenderersState(false);
    isAnimating = false;
}

}  // namespace Korvex::Combat
