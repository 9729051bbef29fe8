// Drawing the cameras, and the settings that it follows.
#pragma once

#include <functional>

#include "engine/render/resources/material.h"

namespace Engine {

class Atmosphere;
class Camera;

/// What a graphics level costs. The interface is always drawn at full size.
class RenderQuality : public Asset {
public:
    static void Describe(Type<RenderQuality>& type);

    float ResolutionScale = 1.0f;
    /// Samples for each pixel; 1 is none.
    int AntiAliasing = 4;
    /// The side of the sun's shadow map; with 0 there are only contact shadows.
    int ShadowResolution = 2048;
    bool PostProcess = true;
};

struct RenderSettings {
    std::shared_ptr<RenderQuality> Quality = std::make_shared<RenderQuality>();
    /// For cameras that have none of their own.
    std::shared_ptr<Engine::Atmosphere> Atmosphere;
    /// In place of the atmosphere's sky, for those same cameras.
    std::shared_ptr<Material> Skybox;
    bool Fog = true;
};

/// The running application's settings.
RenderSettings& Rendering();

/// What has been drawn since the start of the last `DrawCameras`, the interface included.
struct DrawStatistics {
    int DrawCalls = 0;
    int Triangles = 0;
};

DrawStatistics& FrameStatistics();

/// Draws every enabled camera to the screen, or, while the interface hides the whole screen, only those that draw
/// into textures. The application calls it. `hidesScreen` gathers the interface and says whether it hides the screen:
/// it is called once, while the renderer's threads draw the first camera's sun map, unless the interface hid the
/// screen in the frame before (then first, so that no map is drawn for nothing).
void DrawCameras(const std::function<bool()>& hidesScreen);

/// Waits until all that was drawn has reached the picture, for measuring.
void FinishDrawing();

/// What one camera sees, enabled or not, with no post-processing. A `Color` backdrop may be transparent.
Bitmap TakePicture(const Camera& camera, Vec2i size);

}  // namespace Engine
