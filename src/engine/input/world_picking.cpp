/*
 * Casts the ray of the camera at that point, no farther than its far clip and only on its layers,
 * and answers with the hit collider's owner.
 */
#include "engine/input/world_picking.h"

#include "engine/render/camera.h"
#include "engine/render/collider.h"

namespace Engine {

SceneObject* PickWorld(Vec2 screenPoint) {
    const Camera* camera = Camera::At(screenPoint);
    if (!camera || !camera->TakesPointer) return nullptr;
    const auto hit = Raycast(camera->ScreenPointToRay(screenPoint), camera->FarClip, camera->Layers);
    return hit ? &hit->Collider->Owner() : nullptr;
}

}  // namespace Engine
