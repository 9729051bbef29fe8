// What the dialogue box's placing of its panel and of its speaker's figure share: the weights that both weigh a
// place by, and how the place that hides least is taken.
#pragma once

#include <optional>
#include <vector>

#include "dialogue/hints/hint_placement.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace Studio::Dialogue::BoxPlacing {

/// Between a narrowed panel and what it stands beside, in pixels.
inline constexpr float Gap = 12.0f;
/// How much more a place kept from the dialogue's line before may hide than the best one before the panel moves: more
/// than a label or two, less than any button that it would cover or what the dialogue asks for.
inline constexpr float KeptWithin = 2.5f;
/// How much more the place taken for a line may hide than the best one while the line is being typed: anything but
/// what the dialogue asks for. A box that moves or changes its size under words being written reads as a jump.
inline constexpr float HeldWithin = InSight::Target - 1;
/// What hiding the speaker costs: more than a few labels, less than a button.
inline constexpr float FigureGone = 4.5f;
/// In the town, between the foot of the screen and the speaker's soles, and between its side and the figure, in the
/// interface's units.
inline constexpr float FigureRoom = 20.0f;

/// Words set smaller than this share of their size are hard to read.
inline constexpr float LeastReadable = 0.8f;
/// A tip grows to its lines up to this share of the screen's height.
inline constexpr float TallestTip = 0.45f;

/// The share of its size that the text is set at; 0 where it does not fit even so.
inline float Readability(const Engine::Text& text) {
    if (text.Layout().Overflows) return 0.0f;
    return text.FontSize() > 0 ? text.Layout().FontSize / text.FontSize() : 1.0f;
}

/// The place that hides least, by `hides`; the place taken now is kept while no other hides less, so that what stands
/// there does not jump between two places that are as good.
template <typename Place, typename Hides>
std::optional<Place> LeastHiding(const std::vector<Place>& places, Hides&& hides, const std::optional<Place>& now,
                                 float within = 0) {
    std::optional<Place> best;
    float least = 0;
    for (const Place& place : places) {
        const float hidden = hides(place);
        if (!best || hidden < least) best = place, least = hidden;
    }
    if (now && hides(*now) <= least + within) best = now;
    return best;
}

/// How far, in pixels, the panel's frame is drawn beyond its rectangle at that scale of the interface.
inline float FrameBleed(const Engine::RectTransform& panel, float scale) {
    const auto* frame = panel.Owner().GetComponent<Engine::Image>();
    return frame ? frame->Bleed * scale : 0.0f;
}

/// The rectangle grown by `by` on every side.
inline Engine::Rect Grown(const Engine::Rect& rect, float by) {
    return {rect.Min - Engine::Vec2(by), rect.Size + Engine::Vec2(2 * by)};
}

/// Whether the text is set smaller than its size to fit its box.
inline bool Shrunk(const Engine::Text& text) {
    return text.Layout().FontSize + 0.5f < text.FontSize();
}

}  // namespace Studio::Dialogue::BoxPlacing
