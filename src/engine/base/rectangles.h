// Unions and overlaps of rectangles, for placing what is drawn on the screen beside or around other things.
#pragma once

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

}  // namespace Engine
