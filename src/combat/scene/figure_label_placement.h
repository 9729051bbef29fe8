// Where a small label about one figure of the field stands on the screen, as the attack arc's hit chance does: next to
// its own figure, and clear of the other figures, their bars and the HUD wherever one of the places around the figure
// allows. Works on screen rectangles only, so that it knows nothing of cameras or scenes.
#pragma once

#include <optional>
#include <span>

#include "engine/base/geometry.h"
#include "engine/reflect/enum_table.h"

namespace Korvex::Combat {

/// The places tried, in their order.
ENGINE_ENUM(FigureLabelPlace, Right, UnderFeet, OverBar, Left, OnFigure);

struct FigureLabelPlacement {
    FigureLabelPlace Place = FigureLabelPlace::OnFigure;
    /// The label's centre.
    Engine::Vec2 Centre{};
    /// Every place would cover something that must stay uncovered: the label is better not shown.
    bool Hidden = false;
    /// The place covers nothing that it is to keep clear of.
    bool Clear = false;
};

/// The first place around `figure`, drawn with its own bar `bar` over it if it has one, where a label of `size` lies
/// on `screen` a `gap` away from the figure and at least as far from its own bar, from everything of `keepClear` and
/// of `labels`, the other figures' bars. When none is clear, the place that covers least of them, the earlier among
/// equals, where covering a label counts for more. A place that would come within the gap of anything of `neverCover`,
/// such as a speech bubble, is never taken, and when every place would, the label is hidden.
FigureLabelPlacement PlaceFigureLabel(const Engine::Rect& figure, const std::optional<Engine::Rect>& bar,
                                      Engine::Vec2 size, std::span<const Engine::Rect> keepClear,
                                      const Engine::Rect& screen, float gap,
                                      std::span<const Engine::Rect> neverCover = {},
                                      std::span<const Engine::Rect> labels = {});

}  // namespace Korvex::Combat
