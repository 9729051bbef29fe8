/*
 * Reads the device's graphics level and uses it as an index into the tiers to set both the
 * camera's switch and the volume's profile.
 */
#include "presentation/graphics/post_process_quality_setter.h"

#include "core/device/kernel.h"
#include "engine/reflect/type.h"
#include "engine/render/camera.h"
#include "engine/render/post_processing.h"

namespace Studio::Presentation {

void PostProcessQualitySetter::Describe(Engine::Type<PostProcessQualitySetter>& type) {
    type.Field("RenderingCamera", &PostProcessQualitySetter::RenderingCamera);
    type.Field("PostProcessVolume", &PostProcessQualitySetter::PostProcessVolume);
    type.Field("PostProcessTiers", &PostProcessQualitySetter::PostProcessTiers);
    type.Action("SetPerformanceLevel", &PostProcessQualitySetter::SetPerformanceLevel);
}

void PostProcessQualitySetter::SetPerformanceLevel() {
    GraphicsLevel = static_cast<int>(Core::Kernel::GraphicsLevel());
    // Checked before indexing: with three tiers, level 3 leaves camera and volume as they are,
    // though `GraphicsLevel` already holds the 3.
    if (GraphicsLevel < 0 || GraphicsLevel >= std::ssize(PostProcessTiers)) return;
    const std::shared_ptr<Engine::PostProcessProfile>& profile = PostProcessTiers[static_cast<size_t>(GraphicsLevel)];
    // An empty tier turns the camera's post-processing off and also clears the volume's profile
    // below.
    if (RenderingCamera) RenderingCamera->PostProcessing = profile != nullptr;
    if (PostProcessVolume) PostProcessVolume->Profile = profile;
}

}  // namespace Studio::Presentation
