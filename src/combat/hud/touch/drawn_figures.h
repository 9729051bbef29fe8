// Where a ray meets the figures as they are drawn, bent by their bones, rather than the boxes that stand for them. A
// spear held out over the next cell, or a head seen above the figure in front, is part of its figure for a finger.
// A figure's bar on the HUD, drawn over the field, is part of it too. Reads the figures' poses and bars as they are at
// the call; keeps nothing.
#pragma once

#include <span>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/render/bounds.h"
#include "engine/render/layer_mask.h"

namespace Engine {
class Camera;
class Renderer;
}  // namespace Engine

namespace Korvex::Combat {

class EntityVisualBase;

/// How far along the ray the renderer's drawn triangles are first met, from either side.
std::optional<float> RaycastDrawn(const Engine::Renderer& renderer, const Engine::Ray& ray);

/// The box on the screen around the renderer's triangles as they are drawn, bent by their bones, which is far tighter
/// than the box around its bounds; none for a renderer that draws no mesh, or one partly behind the camera.
std::optional<Engine::Rect> DrawnOnScreen(const Engine::Renderer& renderer, const Engine::Camera& camera);
/// The same around every solid part of the visual's figure: what the player sees of it, without its shadow or ring.
std::optional<Engine::Rect> DrawnOnScreen(const EntityVisualBase& visual, const Engine::Camera& camera);

/// The visual whose figure the ray meets first, as drawn, among those whose collider lies on the layers; null when
/// none. Where that figure is the one who acts and the flat shape of a figure behind it is drawn over it, as what one
/// figure hides of another is, the ray means the figure behind: a tap on the one who acts asks nothing of it.
EntityVisualBase* FrontFigureOnRay(const Engine::Ray& ray, const Engine::LayerMask& layers);

/// Every visual whose figure the ray meets as drawn, among those whose collider lies on the layers, nearest first.
std::vector<EntityVisualBase*> FiguresOnRay(const Engine::Ray& ray, const Engine::LayerMask& layers);

/// The same as `FrontFigureOnRay` among `figures`; null when it meets none of them.
EntityVisualBase* FrontFigureOnRay(const Engine::Ray& ray, std::span<EntityVisualBase* const> figures);

/// The visual whose bar on the field is drawn at the screen point, the nearest figure's where bars overlap, among those
/// whose collider lies on the layers; null when none. The acting one's stand-in bar does not count.
EntityVisualBase* FigureOfBarAt(Engine::Vec2 screenPoint, const Engine::Ray& ray, const Engine::LayerMask& layers);

}  // namespace Korvex::Combat
