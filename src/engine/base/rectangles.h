// Unions and overlaps of rectangles, for placing what is drawn on the screen beside or around other things.
#pragma once

#include <span>

#include "engine/base/geometry.h"

namespace Engine {

/// The smallest rectangle that holds both.
Rect Union(const Rect& a, const Rect& b);

/// Whether two rectangles share more than a strip `slack` wide along their edges. With a negative slack, whether they
/// come nearer each other than that on both axes.
bool Overlap(const Rect& a, const Rect& b, float slack);

/// Whether `inner` lies wholly in `outer`, edges included.
bool Within(const Rect& inner, const Rect& outer);

/// The area that both cover; 0 where they only touch or lie apart.
float SharedArea(const Rect& a, const Rect& b);

/// How far `point` lies from the nearest point of `rect`; 0 on it or inside it.
float Distance(Vec2 point, const Rect& rect);

/// Whether `point` lies nearer `own` than any of `others` by more than `margin`: a finger or a hand there reads as
/// showing `own`, and neither another nor the gap between them.
bool ClearlyNearer(Vec2 point, const Rect& own, std::span<const Rect> others, float margin);

}  // namespace Engine
