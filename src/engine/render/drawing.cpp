/*
 * Names the quality settings that content may set, and hands out the application's render settings
 * and draw counts by reference, so that callers read and change the same ones.
 */
#include "engine/render/drawing.h"

#include "engine/application/globals.h"
#include "engine/reflect/type.h"

namespace Engine {

void RenderQuality::Describe(Type<RenderQuality>& type) {
    type.Field("ResolutionScale", &RenderQuality::ResolutionScale);
    type.Field("AntiAliasing", &RenderQuality::AntiAliasing);
    type.Field("ShadowResolution", &RenderQuality::ShadowResolution);
    type.Field("PostProcess", &RenderQuality::PostProcess);
}

RenderSettings& Rendering() {
    return Global<RenderSettings>();
}

DrawStatistics& FrameStatistics() {
    return Global<DrawStatistics>();
}

}  // namespace Engine
