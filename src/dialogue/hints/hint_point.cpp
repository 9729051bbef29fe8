/*
 * Gives the screen positions that hints point at and tells whether a point of the screen falls on
 * something that an object draws. A position comes straight from the object when it has a
 * RectTransform and through the camera otherwise. The drawing tests walk the object's renderers,
 * pass over inactive ones and sort the rest by type: a sprite is checked against its bitmap's
 * opacity, a mesh by casting a ray at it.
 */
#include "dialogue/hints/hint_point.h"

#include "combat/hud/touch/drawn_figures.h"
#include "core/core_manager.h"
#include "dialogue/dialogue_system.h"
#include "engine/application/application.h"
#include "engine/render/bounds.h"
#include "engine/render/camera.h"
#include "engine/render/renderers/mesh_renderer.h"
#include "engine/render/renderers/sprite_renderer.h"
#include "engine/render/resources/texture.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/rect_transform.h"

namespace Studio::Dialogue {

Engine::Camera* HintCamera() {
    auto* system = Core::CoreManager::Dialogue();
    return system ? system->GetCurrentCamera() : nullptr;
}

bool IsInterfaceObject(const Engine::SceneObject& object) {
    return object.GetComponent<Engine::RectTransform>() != nullptr;
}

Engine::Vec3 HintPoint(const Engine::SceneObject& object, const Engine::Camera* cam) {
    // Without a camera a world object's position comes back unprojected, so a caller that needs
    // pixels has to check the camera first.
    if (IsInterfaceObject(object) || !cam) return object.Position();
    return cam->WorldToScreenPoint(object.Position());
}

Engine::Vec3 ScaledOffset(Engine::Vec3 offset, Engine::Vec2 referenceResolution) {
    const Engine::Vec2 screen(Engine::App().ScreenSize());
    // Each axis scales by itself, and one whose reference is zero keeps its offset, which avoids a
    // division by zero. With a reference width of 1000 on a screen 1500 wide, an offset of 20
    // becomes 30.
    const float x = referenceResolution.x != 0 ? offset.x * screen.x / referenceResolution.x : offset.x;
    const float y = referenceResolution.y != 0 ? offset.y * screen.y / referenceResolution.y : offset.y;
    return {x, y, offset.z};
}

namespace {

/// A picture's pixel is solid from this opacity: its soft edge and its shadow are not.
constexpr int Solid = 128;

/// A picture quad with no picture draws only its material, as a halo does about a marker.
bool DrawsPicture(const Engine::SpriteRenderer& sprite) {
    return sprite.Sprite != nullptr;
}

bool DrawsMesh(const Engine::Renderer& renderer) {
    if (const auto* still = dynamic_cast<const Engine::MeshRenderer*>(&renderer)) return still->Mesh != nullptr;
    if (const auto* skinned = dynamic_cast<const Engine::SkinnedMeshRenderer*>(&renderer))
        return skinned->Model() != nullptr;
    return false;
}

/// Whether the ray meets an opaque pixel of the sprite, drawn as the camera draws it: turned to face the camera, or on
/// its object's own plane.
bool PictureOnRay(const Engine::SpriteRenderer& sprite, const Engine::Ray& ray, const Engine::Camera& cam) {
    const Engine::SceneObject& owner = sprite.Owner();
    const Engine::Mat4 matrix =
        sprite.FaceCamera ? Engine::ComposeMatrix(owner.Position(), cam.Owner().Rotation(), owner.WorldScale())
                          : owner.WorldMatrix();
    // In the sprite's own space its picture lies on the plane z = 0, so the ray is brought there
    // instead of the picture being projected.
    const Engine::Mat4 toLocal = glm::inverse(matrix);
    const Engine::Vec3 origin(toLocal * Engine::Vec4(ray.Origin, 1.0f));
    const Engine::Vec3 direction(toLocal * Engine::Vec4(ray.Direction, 0.0f));
    // A ray that runs along the plane never crosses it, and the division below needs a z that is
    // not near zero.
    if (std::abs(direction.z) < 1e-9f) return false;
    const float along = -origin.z / direction.z;
    if (along <= 0) return false;
    const Engine::Vec2 local(origin + direction * along);
    const Engine::Sprite& picture = *sprite.Sprite;
    const Engine::Vec2 size = sprite.Size ? *sprite.Size : Engine::Vec2(picture.Size()) / picture.PixelsPerUnit;
    if (size.x <= 0 || size.y <= 0) return false;
    // The pivot moves the origin to the picture's lower corner, and the division gives shares from
    // 0 to 1. With a width of 2 and a pivot of 0.5, a hit at 0.5 gives (0.5 + 1) / 2 = 0.75, which
    // is pixel 150 of 200.
    const Engine::Vec2 share = (local + size * picture.Pivot) / size;
    // A share of exactly 1 is refused, since it would index one pixel past the last.
    if (share.x < 0 || share.y < 0 || share.x >= 1 || share.y >= 1) return false;
    const Engine::Bitmap& pixels = picture.Picture();
    // With no pixels to read, the whole rectangle counts as solid.
    if (pixels.Size.x <= 0 || pixels.Size.y <= 0 || pixels.Pixels.empty()) return true;
    const Engine::Vec2i at(share * Engine::Vec2(pixels.Size));
    return pixels.At(at.x, at.y).a >= Solid;
}

}  // namespace

bool DrawsItself(const Engine::SceneObject& target) {
    for (const Engine::Renderer* renderer : target.GetComponentsInChildren<Engine::Renderer>()) {
        if (!renderer->IsActiveAndEnabled()) continue;
        const auto* sprite = dynamic_cast<const Engine::SpriteRenderer*>(renderer);
        if ((sprite && DrawsPicture(*sprite)) || DrawsMesh(*renderer)) return true;
    }
    return false;
}

// Only the target's own renderers are asked, so another object in front of it does not change the
// answer.
bool DrawnAt(const Engine::SceneObject& target, Engine::Vec2 screenPoint, const Engine::Camera& cam) {
    const Engine::Ray ray = cam.ScreenPointToRay(screenPoint);
    for (const Engine::Renderer* renderer : target.GetComponentsInChildren<Engine::Renderer>()) {
        if (!renderer->IsActiveAndEnabled()) continue;
        if (const auto* sprite = dynamic_cast<const Engine::SpriteRenderer*>(renderer)) {
            if (DrawsPicture(*sprite) && PictureOnRay(*sprite, ray, cam)) return true;
        } else if (DrawsMesh(*renderer) && Korvex::Combat::RaycastDrawn(*renderer, ray)) {
            return true;
        }
    }
    return false;
}

}  // namespace Studio::Dialogue
