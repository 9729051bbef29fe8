#include "combat/scene/figure_label_placement.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "engine/base/rectangles.h"

namespace Korvex::Combat {

namespace {

/// How much more covering another figure's label counts than covering a figure: a word on a neighbour's bar reads as
/// that one's, one on a neighbour's sleeve still reads as its own figure's.
constexpr float LabelWeight = 4.0f;

}  // namespace

FigureLabelPlacement PlaceFigureLabel(const Engine::Rect& figure, const std::optional<Engine::Rect>& bar,
                                      Engine::Vec2 size, std::span<const Engine::Rect> keepClear,
                                      const Engine::Rect& screen, float gap, std::span<const Engine::Rect> neverCover,
                                      std::span<const Engine::Rect> labels) {
    const Engine::Vec2 half = size * 0.5f;
    const Engine::Vec2 middle = figure.Center();
    // The figure's own bar stands over its head, so a label above the figure goes above the bar.
    const float top = bar ? std::max(figure.Max().y, bar->Max().y) : figure.Max().y;
    // Beside the figure, a label may also stand higher or lower, as far as level with its head or with its feet, where
    // a neighbour's bar or head takes the place level with its middle.
    const float right = figure.Max().x + gap + half.x, left = figure.Min.x - gap - half.x;
    const float high = figure.Max().y - half.y, low = figure.Min.y + half.y;
    std::vector<std::pair<FigureLabelPlace, Engine::Vec2>> tried = {
        {FigureLabelPlace::Right, {right, middle.y}},
        {FigureLabelPlace::UnderFeet, {middle.x, figure.Min.y - gap - half.y}},
        {FigureLabelPlace::OverBar, {middle.x, top + gap + half.y}},
        {FigureLabelPlace::Left, {left, middle.y}},
    };
    constexpr int Steps = 4;
    for (int step = 1; step <= Steps; ++step) {
        const float share = static_cast<float>(step) / Steps;
        for (const float y : {middle.y + (low - middle.y) * share, middle.y + (high - middle.y) * share}) {
            tried.push_back({FigureLabelPlace::Right, {right, y}});
            tried.push_back({FigureLabelPlace::Left, {left, y}});
        }
    }
    tried.push_back({FigureLabelPlace::OnFigure, middle});
    // The first place that is clear, or else the one that covers least.
    FigureLabelPlacement best{FigureLabelPlace::OnFigure, middle, true};
    float least = std::numeric_limits<float>::max();
    for (const auto& [place, centre] : tried) {
        const Engine::Rect box{centre - half, size};
        if (place != FigureLabelPlace::OnFigure && !Engine::Within(box, screen)) continue;
        // The same gap from everything else as from its own figure.
        const Engine::Rect spaced{box.Min - Engine::Vec2(gap), box.Size + Engine::Vec2(2 * gap)};
        if (std::ranges::any_of(neverCover,
                                [&](const Engine::Rect& other) { return Engine::SharedArea(spaced, other) > 0; }))
            continue;
        float covered = 0;
        // Its own bar too, where it reaches past the figure's side: a label that touches it reads as lying on it.
        if (bar) covered += Engine::SharedArea(spaced, *bar);
        for (const Engine::Rect& other : keepClear) covered += Engine::SharedArea(spaced, other);
        for (const Engine::Rect& other : labels) covered += LabelWeight * Engine::SharedArea(spaced, other);
        if (covered == 0) return {place, centre, false, true};
        if (covered < least) {
            least = covered;
            best = {place, centre};
        }
    }
    return best;
}

}  // namespace Korvex::Combat
