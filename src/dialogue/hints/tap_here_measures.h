#pragma once

// What the tap-here hand's placings share: its measures and how it weighs what it covers.

#include <span>

#include "dialogue/hints/hand_sight.h"
#include "engine/base/rectangles.h"
#include "engine/scene/scene_object.h"

namespace Studio::Dialogue::TapHereMeasures {

/// Around the middle of a marker that draws itself, in pixels, whose picture the tip touches inside its rim: less than
/// the radius of a small marker, so that a ring is left between the two for the tip.
inline constexpr float AroundMarker = 10;

/// How far around a resting fingertip, in pixels, the marker it shows must be drawn: more than the drawn finger's end
/// reaches past the point the tip is laid at.
inline constexpr float AroundTip = 4;

/// What a hand laid at `cover` hides of `keep`: the whole weight of each thing that it touches, and of what may be
/// hidden in part, as the rim of the figure pointed at, the share that it covers.
float HiddenBeside(const Engine::Rect& cover, std::span<const InSight> keep);

/// Whether the object is a card that shows a picture of what it is, as a hero's card its hero, which says so by
/// keeping that picture in sight.
bool ShowsPicture(const Engine::SceneObject& object);

}  // namespace Studio::Dialogue::TapHereMeasures
