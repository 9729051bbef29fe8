// Where a ray meets the figures as they are drawn, bent by their bones, rather than the boxes that stand for them. A
// spear held out over the next cell, or a head seen above the figure in front, is part of its figure for a finger.
// A figure's bar on the HUD, drawn over the field, is part of it too. Reads the figures' poses and bars as they are at
// the call; keeps nothing.
#pragma once

#include "engine/base/geometry.h"
#include "engine/render/bounds.h"
#include "engine/render/layer_mask.h"

namespace Engine {
class Renderer;
}

namespace Korvex::Combat {

class EntityVisualBase;

/// How far along the ray the renderer's drawn triangles are first met, from either side.
std::optional<float> RaycastDrawn(const Engine::Renderer& renderer, const Engine::Ray& ray);

/// The visual whose figure the ray meets first, among those whose collider lies on the layers; null when none.
EntityVisualBase* FrontFigureOnRay(const Engine::Ray& ray, const Engine::LayerMask& layers);

/// The visual whose bar on the field is drawn at the screen point, the nearest figure's where bars overlap, among those
/// whose collider lies on the layers; null when none. The acting one's stand-in bar does not count.
EntityVisualBase* FigureOfBarAt(Engine::Vec2 screenPoint, const Engine::Ray& ray, const Engine::LayerMask& layers);

}  // namespace Korvex::Combat
