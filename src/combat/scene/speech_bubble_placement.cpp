#include "combat/scene/speech_bubble_placement.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "engine/base/rectangles.h"

namespace Korvex::Combat {

namespace {

/// How far a bubble beside the head counts against it, in lifts of the same length: a bubble straight over the head is
/// read as that figure's at once.
constexpr float AsideCost = 1.5f;
/// How far beside the head a risen bubble may stand, in its widths.
constexpr float Asides[] = {0.5f, 0.75f, 1.0f, 1.5f};

}  // namespace

SpeechBubblePlacement PlaceSpeechBubble(Engine::Vec2 head, Engine::Vec2 size, Engine::Vec2 tail,
                                        std::span<const Engine::Rect> keepClear, const Engine::Rect& screen, float step,
                                        float highest) {
    struct Tried {
        Engine::Vec2 TipFromHead;
        float Cost = 0;
    };
    std::vector<Tried> tried;
    // A step of nothing would never rise.
    const int steps = step > 0 ? static_cast<int>(highest / step) : 0;
    for (int index = 0; index <= steps; ++index) {
        const float lift = static_cast<float>(index) * step;
        tried.push_back({{0, lift}, lift});
        // Beside the head only once risen, so that the stem slants up from the head to it.
        if (index == 0) continue;
        for (const float aside : Asides)
            for (const float side : {-1.0f, 1.0f})
                tried.push_back({{side * aside * size.x, lift}, lift + aside * size.x * AsideCost});
    }
    std::ranges::stable_sort(tried, {}, &Tried::Cost);

    SpeechBubblePlacement best;
    float least = std::numeric_limits<float>::max();
    for (const Tried& place : tried) {
        Engine::Vec2 low = head + place.TipFromHead - tail * size;
        // Off the top of the screen the bubble is not seen whole; at a side it moves along to stay on the screen.
        if (low.y + size.y > screen.Max().y) continue;
        low.x = std::clamp(low.x, screen.Min.x, std::max(screen.Min.x, screen.Max().x - size.x));
        const SpeechBubblePlacement placed{{low, size}, place.TipFromHead.y};
        float covered = 0;
        for (const Engine::Rect& other : keepClear) covered += Engine::SharedArea(placed.Body, other);
        if (covered == 0) return placed;
        if (covered < least) {
            least = covered;
            best = placed;
        }
    }
    return least < std::numeric_limits<float>::max() ? best : SpeechBubblePlacement{{head - tail * size, size}, 0};
}

}  // namespace Korvex::Combat
