/*
 * Chooses which cameras draw and converts points between world, viewport and screen. Everything
 * about the shape of the view comes from `HalfSizeAt`, which both the projection matrix and the
 * point conversions use, so that picking agrees with the picture. Screen conversions go through
 * viewport points, with `PixelRect` as the link between the two. The z of a point is carried along
 * unchanged as the distance from the eye.
 */
#include "engine/render/camera.h"

#include "engine/application/application.h"
#include "engine/render/lighting.h"
#include "engine/render/resources/render_texture.h"

namespace Engine {

void Camera::Describe(Type<Camera>& type) {
    type.Field("FieldOfView", &Camera::FieldOfView);
    type.Field("NarrowestAspect", &Camera::NarrowestAspect);
    type.Field("Orthographic", &Camera::Orthographic);
    type.Field("OrthographicSize", &Camera::OrthographicSize);
    type.Field("NearClip", &Camera::NearClip);
    type.Field("FarClip", &Camera::FarClip);
    type.Field("Depth", &Camera::Depth);
    type.Field("Viewport", &Camera::Viewport);
    type.Field("Layers", &Camera::Layers);
    type.Field("Backdrop", &Camera::Backdrop);
    type.Field("BackgroundColor", &Camera::BackgroundColor);
    type.Field("Atmosphere", &Camera::Atmosphere);
    type.Field("TargetTexture", &Camera::TargetTexture);
    type.Field("PostProcessing", &Camera::PostProcessing);
}

std::vector<Camera*> Camera::InDrawingOrder() {
    std::vector<Camera*> cameras = AllActive();
    std::erase_if(cameras, [](const Camera* camera) { return camera->TargetTexture != nullptr; });
    // Stable, so cameras of equal `Depth` keep the order of `AllActive` and do not swap from frame
    // to frame.
    std::ranges::stable_sort(cameras, {}, &Camera::Depth);
    return cameras;
}

std::vector<Camera*> Camera::DrawingIntoTextures() {
    std::vector<Camera*> cameras = AllActive();
    std::erase_if(cameras, [](const Camera* camera) { return camera->TargetTexture == nullptr; });
    std::ranges::stable_sort(cameras, {}, &Camera::Depth);
    return cameras;
}

Camera* Camera::At(Vec2 screenPoint) {
    Camera* top = nullptr;
    for (Camera* camera : InDrawingOrder()) {
        // Later cameras draw over earlier ones, so the last match is the one on top.
        if (camera->PixelRect().Contains(screenPoint)) top = camera;
    }
    return top;
}

Rect Camera::PixelRect() const {
    // A picture that follows the screen is seen in the screen's points, so that the interface can point into it.
    const bool ownSize = TargetTexture && TargetTexture->ScreenScale <= 0;
    const Vec2 screen = ownSize ? Vec2(TargetTexture->WantedSize()) : Vec2(App().ScreenSize());
    // At least one pixel each way, which keeps `Aspect` and `ScreenToViewportPoint` from dividing
    // by 0.
    return {Viewport.Min * screen, glm::max(Viewport.Size * screen, 1.0f)};
}

float Camera::Aspect() const {
    const Vec2 size = PixelRect().Size;
    return size.x / size.y;
}

Vec2 Camera::HalfSizeAt(float distance, float aspect) const {
    // A perspective view widens with distance: with 40 degrees, half the height at 10 is tan(20°)
    // * 10, about 3.64. An orthographic view ignores the distance.
    const float height = Orthographic ? OrthographicSize : std::tan(glm::radians(FieldOfView) * 0.5f) * distance;
    // With a `NarrowestAspect` of 1 and an aspect of 0.5 the factor is 2, so half the width is 0.5
    // * 2 = 1 times the height, as much as at an aspect of 1. With 0 the factor stays 1.
    return Vec2(aspect, 1.0f) * height * std::max(NarrowestAspect / aspect, 1.0f);
}

Mat4 Camera::ViewMatrix() const {
    // The inverse of the object's position and rotation. Its scale is left out, so scaling a
    // camera's object does not change the view.
    return glm::translate(glm::mat4_cast(glm::inverse(Owner().Rotation())), -Owner().Position());
}

Mat4 Camera::ProjectionMatrix(float aspect) const {
    // Measured on the near plane, because that is where `glm::frustum` takes its sides.
    const Vec2 half = HalfSizeAt(NearClip, aspect);
    return Orthographic ? glm::ortho(-half.x, half.x, -half.y, half.y, NearClip, FarClip)
                        : glm::frustum(-half.x, half.x, -half.y, half.y, NearClip, FarClip);
}

Vec3 Camera::WorldToViewportPoint(Vec3 world) const {
    const Vec3 seen = ViewMatrix() * Vec4(world, 1.0f);
    const Vec2 half = HalfSizeAt(seen.z, Aspect());
    // Half the height is 0 for a perspective view when the point is level with the eye; there is
    // no viewport point then, and the result is all zeros. Otherwise -half to +half becomes 0 to
    // 1.
    return half.y == 0.0f ? Vec3() : Vec3(Vec2(seen) / half * 0.5f + 0.5f, seen.z);
}

Vec3 Camera::ViewportToWorldPoint(Vec3 viewport) const {
    // Undoes `WorldToViewportPoint`: 0 to 1 becomes -1 to 1, scaled by the view's half size at the
    // wanted distance.
    const Vec3 seen((Vec2(viewport) * 2.0f - 1.0f) * HalfSizeAt(viewport.z, Aspect()), viewport.z);
    return Owner().Position() + Owner().Rotation() * seen;
}

Vec3 Camera::ScreenToViewportPoint(Vec3 screen) const {
    const Rect pixels = PixelRect();
    return {(Vec2(screen) - pixels.Min) / pixels.Size, screen.z};
}

Vec3 Camera::ViewportToScreenPoint(Vec3 viewport) const {
    const Rect pixels = PixelRect();
    return {pixels.Min + Vec2(viewport) * pixels.Size, viewport.z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Ray Camera::ViewportPointToRay(Vec2 viewport) const {
    const Vec3 origin = ViewportToWorldPoint({viewport, NearClip});
    // Two points on the same line of sight give the direction for both kinds of view: rays spread
    // in perspective and run parallel in an orthographic one.
    return {origin, Normalized(ViewportToWorldPoint({viewport, FarClip}) - origin)};
}

Ray Camera::ScreenPointToRay(Vec2 screen) const {
    return ViewportPointToRay(ScreenToViewportPoint({screen, 0.0f}));
}

}  // namespace Engine
