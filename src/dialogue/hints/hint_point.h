// Where a hint points at a scene object: interface objects are placed in screen pixels already, everything else is
// seen through the hint camera, and is seen where its pictures and meshes are drawn, pixel by pixel. Reads the objects
// as they are at the call; keeps nothing.
#pragma once

#include "engine/base/geometry.h"

namespace Engine {
class Camera;
class SceneObject;
}  // namespace Engine

namespace Studio::Dialogue {

/// The camera through which hints see the world: the dialogue system's own, or none without one.
Engine::Camera* HintCamera();
/// The object's screen position in pixels.
Engine::Vec3 HintPoint(const Engine::SceneObject& object, const Engine::Camera* cam);
/// True for an object with an interface rectangle.
bool IsInterfaceObject(const Engine::SceneObject& object);
/// An offset authored for a screen of `referenceResolution`, scaled to this screen; z as it is.
Engine::Vec3 ScaledOffset(Engine::Vec3 offset, Engine::Vec2 referenceResolution);

/// Whether the object draws itself with a picture or a mesh, which `DrawnAt` can then tell apart from what lies
/// around it. A cell of the battle's field, seen only through its figure, does not.
bool DrawsItself(const Engine::SceneObject& target);
/// Whether the object draws a solid part of itself at that point of the screen, as `cam` shows it: an opaque pixel of
/// one of its pictures or a triangle of one of its meshes. A glow, a spark or a text about it does not count, so a
/// finger whose tip lies inside the box around a round marker may still lie beside its picture.
bool DrawnAt(const Engine::SceneObject& target, Engine::Vec2 screenPoint, const Engine::Camera& cam);

}  // namespace Studio::Dialogue
