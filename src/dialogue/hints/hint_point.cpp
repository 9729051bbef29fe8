#include "dialogue/hints/hint_point.h"

#include "engine/application/application.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/rect_transform.h"

namespace Studio::Dialogue {

bool IsInterfaceObject(const Engine::SceneObject& object) {
    return object.GetComponent<Engine::RectTransform>() != nullptr;
}

Engine::Vec3 HintPoint(const Engine::SceneObject& object, const Engine::Camera* cam) {
    if (IsInterfaceObject(object) || !cam) return object.Position();
    return cam->WorldToScreenPoint(object.Position());
}

Engine::Vec3 ScaledOffset(Engine::Vec3 offset, Engine::Vec2 referenceResolution) {
    const Engine::Vec2 screen(Engine::App().ScreenSize());
    const float x = referenceResolution.x != 0 ? offset.x * screen.x / referenceResolution.x : offset.x;
    const float y = referenceResolution.y != 0 ? offset.y * screen.y / referenceResolution.y : offset.y;
    return {x, y, offset.z};
}

}  // namespace Studio::Dialogue
