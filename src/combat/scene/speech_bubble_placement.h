// Where the speech bubble over a speaking figure stands on the screen. The battle's camera looks down on the field, so
// whatever stands over a figure's head is drawn over the cells behind it: the bubble goes straight over the head, where
// its tail reads as the figure's own, and rises on a stem as little as clears what stands on those cells; where
// nothing above is clear, it stands up beside the head, the stem slanting to it. Works on screen rectangles only, so
// that it knows nothing of cameras or scenes.
#pragma once

#include <limits>
#include <span>
#include <vector>

#include "engine/base/geometry.h"

namespace Korvex::Combat {

struct SpeechBubblePlacement {
    /// The bubble, tail included.
    Engine::Rect Body;
    /// How far the tail's tip stands above the point it shows; the stem joins them when it is more than none.
    float Lift = 0;
};

/// The stem that joins a risen bubble to the head, and what it had better not cross: a stem drawn over another figure
/// would be read as leading to that one.
struct BubbleStem {
    /// Where it hangs from, as a share of the bubble's width and height from its bottom left.
    Engine::Vec2 Foot{0.5f, 0.0f};
    float Width = 0;
    std::span<const Engine::Rect> KeepClear;
};

/// The bubble of `size` whose tail's tip, at `tail` of its width and height from its bottom left, stands over `head`.
/// Lifts of `step` are tried from none up to `highest`, straight over the head and, risen, beside it, the nearer
/// first, with a place aside counted as farther than a lift of the same length. The first place on `screen` where the
/// bubble shares no area with any of `keepClear` or `ratherClear`, nor its stem with any of the stem's, is taken.
/// Where no place at those steps leaves `keepClear` clear, the places right beside each of its pieces are tried too.
/// When none is clear, the one that covers least of `keepClear` is, and among those the one that covers least of the
/// rest, the nearest among equals. A head at the screen's side has its bubble moved along to stay on it. A place
/// clear of both is not sought farther than `ratherRise` beyond the nearest one that only covers `ratherClear`: a
/// bubble far over the head is read as what stands under it. Unrisen, the bubble may also slide sideways until it
/// stands right beside what it would cover, as long as its tail's tip stays within `slide` of the head: the tail still
/// ends on the head, where it reads as the figure's, and a bubble need not climb on a stem to clear a corner.
SpeechBubblePlacement PlaceSpeechBubble(Engine::Vec2 head, Engine::Vec2 size, Engine::Vec2 tail,
                                        std::span<const Engine::Rect> keepClear, const Engine::Rect& screen, float step,
                                        float highest, const BubbleStem& stem = {},
                                        std::span<const Engine::Rect> ratherClear = {},
                                        float ratherRise = std::numeric_limits<float>::infinity(), float slide = 0);

/// What a stem from `foot` down to `head` covers: `pieces` short boxes along its slant, since one box round a slanting
/// stem would take in the empty corners beside it.
std::vector<Engine::Rect> StemOnScreen(Engine::Vec2 foot, Engine::Vec2 head, float width, int pieces = 8);

}  // namespace Korvex::Combat
