#include "combat/scene/speech_bubble_placement.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <optional>
#include <utility>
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

std::vector<Engine::Rect> StemOnScreen(Engine::Vec2 foot, Engine::Vec2 head, float width, int pieces) {
    std::vector<Engine::Rect> boxes;
    const Engine::Vec2 half(width * 0.5f);
    const float count = static_cast<float>(std::max(pieces, 1));
    for (int piece = 0; piece < std::max(pieces, 1); ++piece) {
        const Engine::Vec2 from = glm::mix(foot, head, static_cast<float>(piece) / count);
        const Engine::Vec2 to = glm::mix(foot, head, static_cast<float>(piece + 1) / count);
        boxes.push_back({glm::min(from, to) - half, glm::abs(to - from) + 2.0f * half});
    }
    return boxes;
}

SpeechBubblePlacement PlaceSpeechBubble(Engine::Vec2 head, Engine::Vec2 size, Engine::Vec2 tail,
                                        std::span<const Engine::Rect> keepClear, const Engine::Rect& screen, float step,
                                        float highest, const BubbleStem& stem,
                                        std::span<const Engine::Rect> ratherClear, float ratherRise, float slide) {
    struct Tried {
        Engine::Vec2 TipFromHead;
        float Cost = 0;
    };
    // A step of nothing would never rise.
    const int steps = step > 0 ? static_cast<int>(highest / step) : 0;
    const float farthestAside = Asides[std::size(Asides) - 1] * size.x;
    // The places to try, the nearest first: straight over the head, and once risen at the steps aside; or else, with
    // `besidePieces`, right beside each of what must stay in sight at the height of the bubble, which finds a gap
    // between two pieces that the steps aside stride over.
    const auto places = [&](bool besidePieces) {
        std::vector<Tried> tried;
        for (int index = 0; index <= steps; ++index) {
            const float lift = static_cast<float>(index) * step;
            if (!besidePieces) tried.push_back({{0, lift}, lift});
            // Beside the head only once risen, so that the stem slants up from the head to it; on the head, only slid
            // along it, right beside what it would cover.
            if (index == 0) {
                if (!besidePieces && slide > 0) {
                    const float bottom = head.y - tail.y * size.y;
                    for (const auto& pieces : {keepClear, ratherClear}) {
                        for (const Engine::Rect& other : pieces) {
                            if (other.Max().y <= bottom || other.Min.y >= bottom + size.y) continue;
                            for (const float left : {other.Min.x - size.x, other.Max().x}) {
                                const float aside = left + tail.x * size.x - head.x;
                                if (aside != 0 && std::abs(aside) <= slide)
                                    tried.push_back({{aside, 0}, std::abs(aside) * AsideCost});
                            }
                        }
                    }
                }
                continue;
            }
            if (!besidePieces) {
                for (const float aside : Asides)
                    for (const float side : {-1.0f, 1.0f})
                        tried.push_back({{side * aside * size.x, lift}, lift + aside * size.x * AsideCost});
                continue;
            }
            const float bottom = head.y + lift - tail.y * size.y;
            for (const Engine::Rect& other : keepClear) {
                if (other.Max().y <= bottom || other.Min.y >= bottom + size.y) continue;
                for (const float left : {other.Min.x - size.x, other.Max().x}) {
                    const float aside = left + tail.x * size.x - head.x;
                    if (std::abs(aside) <= farthestAside)
                        tried.push_back({{aside, lift}, lift + std::abs(aside) * AsideCost});
                }
            }
        }
        std::ranges::stable_sort(tried, {}, &Tried::Cost);
        return tried;
    };

    // What the best place so far covers: first of what must stay in sight, then of the rest.
    SpeechBubblePlacement best;
    std::pair<float, float> least{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    const auto search = [&](const std::vector<Tried>& tried) -> std::optional<SpeechBubblePlacement> {
        // The nearest place that covers nothing that must stay in sight, and how far it stands.
        std::optional<std::pair<SpeechBubblePlacement, float>> nearestClear;
        for (const Tried& place : tried) {
            // Far from the head, a bubble reads as another's: past this, the nearest place clear of what must stay in
            // sight is better than one that also clears the rest.
            if (nearestClear && place.Cost > nearestClear->second + ratherRise) return nearestClear->first;
            Engine::Vec2 low = head + place.TipFromHead - tail * size;
            // Off the top of the screen the bubble is not seen whole; at a side it moves along to stay on the screen.
            if (low.y + size.y > screen.Max().y) continue;
            low.x = std::clamp(low.x, screen.Min.x, std::max(screen.Min.x, screen.Max().x - size.x));
            const SpeechBubblePlacement placed{{low, size}, place.TipFromHead.y};
            std::pair<float, float> covered{0.0f, 0.0f};
            for (const Engine::Rect& other : keepClear) covered.first += Engine::SharedArea(placed.Body, other);
            for (const Engine::Rect& other : ratherClear) covered.second += Engine::SharedArea(placed.Body, other);
            if (placed.Lift > 0 && !stem.KeepClear.empty()) {
                for (const Engine::Rect& piece : StemOnScreen(low + stem.Foot * size, head, stem.Width))
                    for (const Engine::Rect& other : stem.KeepClear) covered.second += Engine::SharedArea(piece, other);
            }
            if (covered.first == 0 && covered.second == 0) return placed;
            if (covered.first == 0 && !nearestClear) nearestClear.emplace(placed, place.Cost);
            if (covered < least) {
                least = covered;
                best = placed;
            }
        }
        return std::nullopt;
    };
    if (const auto placed = search(places(false))) return *placed;
    // Nothing at the steps leaves all that must stay in sight clear: right beside the pieces may.
    if (least.first > 0)
        if (const auto placed = search(places(true))) return *placed;
    return least.first < std::numeric_limits<float>::max() ? best
                                                           : SpeechBubblePlacement{{head - tail * size, size}, 0};
}

}  // namespace Korvex::Combat
