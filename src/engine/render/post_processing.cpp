/*
 * Decides how a camera's finished picture is graded. `PostProcessLook::Of` takes the settings from
 * the volume that `ProfileFor` chooses among the active ones, or from the atmosphere when there is
 * none. `HasFinish` then tells whether the overlay pass over the screen is worth drawing.
 */
#include "engine/render/post_processing.h"

#include "engine/reflect/type.h"
#include "engine/render/camera.h"
#include "engine/render/drawing.h"
#include "engine/render/lighting.h"

namespace Engine {

void VignetteEffect::Describe(Type<VignetteEffect>& type) {
    type.Field("Intensity", &VignetteEffect::Intensity);
}

void ColorAdjustmentsEffect::Describe(Type<ColorAdjustmentsEffect>& type) {
    type.Field("Exposure", &ColorAdjustmentsEffect::Exposure);
    type.Field("Saturation", &ColorAdjustmentsEffect::Saturation);
    type.Field("ColorFilter", &ColorAdjustmentsEffect::ColorFilter);
}

void PostProcessProfile::Describe(Type<PostProcessProfile>& type) {
    type.Field("Vignette", &PostProcessProfile::Vignette);
    type.Field("ColorAdjustments", &PostProcessProfile::ColorAdjustments);
}

void PostProcessVolume::Describe(Type<PostProcessVolume>& type) {
    type.Field("Profile", &PostProcessVolume::Profile);
    type.Field("Priority", &PostProcessVolume::Priority);
}

const PostProcessProfile* PostProcessVolume::ProfileFor(const Camera& camera) {
    const PostProcessVolume* chosen = nullptr;
    for (const PostProcessVolume* volume : AllActive()) {
        if (!volume->Profile || !camera.Layers.Contains(volume->Owner().Layer())) continue;
        // Of equal priorities the one enabled last wins, as the list is in that order: with 1, 5
        // and 5 the third is chosen.
        if (!chosen || volume->Priority >= chosen->Priority) chosen = volume;
    }
    return chosen ? chosen->Profile.get() : nullptr;
}

PostProcessLook PostProcessLook::Of(const Camera& camera, const Atmosphere& atmosphere) {
    if (!camera.PostProcessing || camera.TargetTexture || !Rendering().Quality->PostProcess) return {};
    const PostProcessProfile* profile = PostProcessVolume::ProfileFor(camera);
    // The atmosphere's vignette counts only without a profile. A profile that has no vignette
    // effect leaves the look's default instead.
    if (!profile) return {.Vignette = atmosphere.Vignette};
    PostProcessLook look;
    if (profile->Vignette) look.Vignette = profile->Vignette->Intensity;
    if (const auto& adjustments = profile->ColorAdjustments) {
        look.Exposure = adjustments->Exposure;
        look.Saturation = adjustments->Saturation;
        look.Filter = adjustments->ColorFilter;
    }
    return look;
}

bool PostProcessLook::HasFinish() const {
    // Exposure and saturation do not count here, nor does the filter's alpha: a look that changes
    // only those gets no overlay.
    return Vignette > 0.0f || Vec3(Filter) != Vec3(1.0f);
}

}  // namespace Engine
