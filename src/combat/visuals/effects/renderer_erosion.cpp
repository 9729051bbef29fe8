/*
 * Turns an animation event into a gradual cut of one renderer's surface. ErodeRenderer checks the
 * event's number, records the shared target and switches the material to clipping;
 * AnimateAlphaClipOnRenderer then moves the cutoff frame by frame, rereading the target on each
 * pass. A new run starts only while the component's one eroding flag is clear.
 */
#include "combat/visuals/effects/renderer_erosion.h"

#include "engine/async/clock.h"
#include "engine/async/waits.h"
#include "engine/base/numbers.h"
#include "engine/render/renderers/renderer.h"

namespace Korvex::Combat {

void RendererErosion::ErodeRenderer(const Engine::AnimationEvent& event, float target) {
    const int index = event.Int;
    if (index < 0 || index >= static_cast<int>(ErosionRenderables.size())) return;
    const Engine::Ref<Engine::Renderer> renderer = ErosionRenderables[static_cast<size_t>(index)];
    if (!renderer) return;
    AlphaCutoffTarget = target;
    if (Engine::Material* material = ErosionMaterial(*renderer)) {
        material->EnableKeyword("_ALPHATEST_ON");
        material->SetFloat("_AlphaClip", 1.0f);
        material->SetFloat("_Cutoff", 1.0f);
    }
    // A running erosion follows the new target.
    if (IsAlphaEroding_ || index < 1) return;
    // A run starts at the end opposite to its target: fading in goes from cutoff 1 to 0, fading
    // out from 0 to 1.
    AnimateAlphaClipOnRenderer(target == 0.0f ? 1.0f : 0.0f, event.Float, renderer).Forget();
}

Engine::Task<> RendererErosion::AnimateAlphaClipOnRenderer(float start, float fadeSpeed,
                                                           Engine::Ref<Engine::Renderer> renderer) {
    const Engine::CancellationToken token = DestroyToken();
    IsAlphaEroding_ = true;
    float current = start;
    const float speed = fadeSpeed == 0.0f ? 1.0f : fadeSpeed;
    if (AlphaCutoffTarget == 0.0f) renderer->SetEnabled(true);
    while (std::abs(AlphaCutoffTarget - current) > 0.01f) {
        // Closes a share of the remaining gap: at speed 4 and a frame of 0.02 s that is 8%, so 1
        // becomes 0.92, then about 0.846. The clamp keeps a long frame from overshooting.
        current += (AlphaCutoffTarget - current) * Engine::Clamp01(Engine::Time().DeltaTime() * speed);
        if (Engine::Material* material = ErosionMaterial(*renderer)) material->SetFloat("_Cutoff", current);
        co_await Engine::NextUpdate(token);
        if (token.IsCancellationRequested() || !renderer) co_return;
    }
    // The loop ends within 0.01 of the target, so the exact value is written here.
    Engine::Material* material = ErosionMaterial(*renderer);
    if (material) material->SetFloat("_Cutoff", AlphaCutoffTarget);
    if (AlphaCutoffTarget == 1.0f) renderer->SetEnabled(false);
    if (AlphaCutoffTarget == 0.0f && material) {
        material->DisableKeyword("_ALPHATEST_ON");
        material->SetFloat("_AlphaClip", 0.0f);
    }
    OnRendererEroded(*renderer);
    IsAlphaEroding_ = false;
}

}  // namespace Korvex::Combat
