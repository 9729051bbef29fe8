// Post-processing: a profile says which effects finish a camera's picture and how strongly, and a volume in a scene
// hands its profile to the cameras that see it. The renderer asks for each camera's look as it draws that camera.
//
// Profiles are assets, shared by whoever names them; volumes are components of their scene. A camera draws
// post-processing only when both the render quality in force and the camera's own `PostProcessing` allow it, and never
// into a texture.
#pragma once

#include <optional>

#include "engine/render/listed.h"
#include "engine/render/resources/material.h"

namespace Engine {

class Atmosphere;
class Camera;

/// The corners of the picture grow darker and cooler.
struct VignetteEffect {
    static void Describe(Type<VignetteEffect>& type);

    float Intensity = 0.45f;
};

/// On top of the exposure and saturation of the camera's atmosphere; the filter multiplies the finished picture.
struct ColorAdjustmentsEffect {
    static void Describe(Type<ColorAdjustmentsEffect>& type);

    float Exposure = 1.0f;
    float Saturation = 1.0f;
    Color ColorFilter{1.0f, 1.0f, 1.0f, 1.0f};
};

/// An effect that is absent is not drawn.
class PostProcessProfile : public Asset {
public:
    static void Describe(Type<PostProcessProfile>& type);

    std::optional<VignetteEffect> Vignette;
    std::optional<ColorAdjustmentsEffect> ColorAdjustments;
};

/// Hands its profile to every camera whose layers hold its object's layer, while it is active and enabled. Of several
/// that reach one camera, the one of the highest `Priority` holds, and of equals the one enabled last.
class PostProcessVolume : public Listed<PostProcessVolume> {
public:
    static void Describe(Type<PostProcessVolume>& type);

    /// Null when no volume with a profile reaches the camera.
    static const PostProcessProfile* ProfileFor(const Camera& camera);

    /// None leaves the volume without effect.
    std::shared_ptr<PostProcessProfile> Profile;
    float Priority = 0.0f;
};

/// What one camera's picture gets in a frame. A camera with no volume keeps the vignette of its atmosphere.
struct PostProcessLook {
    /// Neutral when the camera draws no post-processing.
    static PostProcessLook Of(const Camera& camera, const Atmosphere& atmosphere);

    /// Whether a pass over the finished picture changes it.
    bool HasFinish() const;

    float Exposure = 1.0f;
    float Saturation = 1.0f;
    float Vignette = 0.0f;
    Color Filter{1.0f, 1.0f, 1.0f, 1.0f};
};

}  // namespace Engine
