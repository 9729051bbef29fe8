// Cameras: what each draws, in which order, and how screen, viewport and world points convert.
#pragma once

#include "engine/render/bounds.h"
#include "engine/render/layer_mask.h"
#include "engine/render/listed.h"

namespace Engine {

class Atmosphere;
class RenderTexture;

/// What a camera draws behind its objects. With `Nothing`, the picture of the cameras before it shows through.
ENGINE_ENUM(Backdrop, Sky, Color, Nothing);

/// Looks along its object's +z. Every enabled camera is drawn, in order of `Depth`, and the interface over them all;
/// one with a `TargetTexture` draws into that instead, before the others, and is not part of the screen.
///
/// Screen points are pixels and viewport points run from 0 to 1, both from the bottom left; the z of either is the
/// distance along the view axis.
class Camera : public Listed<Camera> {
public:
    static void Describe(Type<Camera>& type);

    /// The enabled cameras of the screen, from the first drawn to the last.
    static std::vector<Camera*> InDrawingOrder();
    /// The enabled cameras that draw into a texture, in order of `Depth`.
    static std::vector<Camera*> DrawingIntoTextures();

    /// The last one drawn whose viewport holds that screen point; null when there is none.
    static Camera* At(Vec2 screenPoint);

    Rect PixelRect() const;
    float Aspect() const;
    Mat4 ViewMatrix() const;
    Mat4 ProjectionMatrix() const { return ProjectionMatrix(Aspect()); }
    Mat4 ProjectionMatrix(float aspect) const;

    Vec3 WorldToViewportPoint(Vec3 world) const;
    Vec3 WorldToScreenPoint(Vec3 world) const;
    Vec3 ViewportToWorldPoint(Vec3 viewport) const;
    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    Vec3 ScreenToViewportPoint(Vec3 screen) const;
    Vec3 ViewportToScreenPoint(Vec3 viewport) const;

    /// Starts on the near plane.
    Ray ViewportPointToRay(Vec2 viewport) const;
    Ray ScreenPointToRay(Vec2 screen) const;

    /// Vertical, in degrees.
    float FieldOfView = 40.0f;
    /// On a screen narrower than this the view grows taller, so that nothing is lost at the sides. 0 turns that off.
    float NarrowestAspect = 0.0f;
    bool Orthographic = false;
    /// Half the height of an orthographic view.
    float OrthographicSize = 5.0f;
    float NearClip = 0.3f;
    float FarClip = 200.0f;
    float Depth = 0.0f;
    Rect Viewport{{0.0f, 0.0f}, {1.0f, 1.0f}};
    LayerMask Layers;
    Engine::Backdrop Backdrop = Backdrop::Sky;
    Color BackgroundColor{0.0f, 0.0f, 0.0f, 1.0f};
    /// In place of the one in the render settings.
    std::shared_ptr<Engine::Atmosphere> Atmosphere;
    /// Where it draws, in place of the screen.
    std::shared_ptr<RenderTexture> TargetTexture;
    /// Whether the post-process volumes that it sees finish its picture, when the render quality draws them at all.
    bool PostProcessing = true;
    /// Whether a touch on its picture may reach the colliders that it sees. A view on its way somewhere turns it off,
    /// so that a touch aimed at what it showed a moment ago does not land on what has come under the finger since.
    bool TakesPointer = true;

private:
    /// Half the width and height of the view at that distance.
    Vec2 HalfSizeAt(float distance, float aspect) const;
};

}  // namespace Engine
