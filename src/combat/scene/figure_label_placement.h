// Where a small label about one figure of the field stands on the screen, as the attack arc's hit chance does: next to
// its own figure, and clear of the figures, their bars, the lit cells and the HUD, a little farther out where no place
// around the figure allows, but never more than about a cell away, nor on the figure itself. Works on screen rectangles
// and the field as the screen shows it, so that it knows nothing of cameras or scenes.
#pragma once

#include <optional>
#include <span>

#include "combat/hud/field_cover.h"
#include "engine/base/geometry.h"
#include "engine/reflect/enum_table.h"

namespace Korvex::Combat {

/// The places tried, in their order: around the figure, then farther out, the nearer first, and last on it.
ENGINE_ENUM(FigureLabelPlace, Right, UnderFeet, OverBar, Left, Farther, OnFigure);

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
/// on `screen` a `gap` away from the figure and at least as far from its own bar, from everything of `keepClear`, of
/// `labels`, the other figures' bars, and of what `field` shows that the player reads: a lit cell, a held one, a
/// figure or a bar over it, its own figure's cell among them. Where none around the figure is clear, the nearest clear
/// place farther out, no farther from the figure's box than the figure is wide; when none is clear at all, the place
/// among those that comes least near its own bar and `labels`, among those the one that covers least of the field's
/// other figures, and among those the one that covers least of the rest, the earlier among equals, where covering a
/// label or a mark of the field counts for more. Where every one of those comes near a bar, the nearest place up to
/// three times as far that touches none, and covers least among those, preferring one that stands nearer its own
/// figure than any other. The figure itself is
/// covered only where no other place lies on the screen. A place that would come within the gap of anything of
/// `neverCover`, such as a speech bubble, is never taken, and when every place would, the label is hidden.
FigureLabelPlacement PlaceFigureLabel(const Engine::Rect& figure, const std::optional<Engine::Rect>& bar,
                                      Engine::Vec2 size, std::span<const Engine::Rect> keepClear,
                                      const Engine::Rect& screen, float gap,
                                      std::span<const Engine::Rect> neverCover = {},
                                      std::span<const Engine::Rect> labels = {}, std::span<const FieldCell> field = {});

}  // namespace Korvex::Combat
