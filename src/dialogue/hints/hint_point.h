// Where a hint points at a scene object: interface objects are placed in screen pixels already, everything else is
// seen through the hint camera.
#pragma once

#include "engine/base/geometry.h"

namespace Engine {
class Camera;
class SceneObject;
}  // namespace Engine

namespace Studio::Dialogue {

/// The object's screen position in pixels.
Engine::Vec3 HintPoint(const Engine::SceneObject& object, const Engine::Camera* cam);
/// True for an object with an interface rectangle.
bool IsInterfaceObject(const Engine::SceneObject& object);
/// An offset authored for a screen of `referenceResolution`, scaled to this screen; z as it is.
Engine::Vec3 ScaledOffset(Engine::Vec3 offset, Engine::Vec2 referenceResolution);

}  // namespace Studio::Dialogue
