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

/// How far the point lies from the rectangle; none inside it.
float RectDistance(const Engine::Rect& rect, Engine::Vec2 point) {
    return glm::length(glm::max(glm::max(rect.Min - point, point - rect.Max()), Engine::Vec2(0)));
}

}  // namespace

FigureLabelPlacement PlaceFigureLabel(const Engine::Rect& figure, const std::optional<Engine::Rect>& bar,
                                      Engine::Vec2 size, std::span<const Engine::Rect> keepClear,
                                      const Engine::Rect& screen, float gap, std::span<const Engine::Rect> neverCover,
                                      std::span<const Engine::Rect> labels, std::span<const FieldCell> field) {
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
    // Farther out, in steps of an eighth of the label's height up and down and a sixteenth of its width across, the
    // nearer to the figure first, and never nearer another figure than their own: where the field around it is
    // crowded, the words stand a little off rather than over a neighbour, a bar or a framed cell. A little: no farther
    // from the figure's box than the figure is wide, about a cell of the field where it stands. The bound is the
    // figure's and not the label's, as a long label measured by its own size would stray by its own width, and words
    // a cell or two away read as a neighbour's or as nobody's.
    const float near = figure.Size.x;
    constexpr int Rows = 24, Columns = 24;
    std::vector<std::pair<float, Engine::Vec2>> farther;
    const Engine::Vec2 step{size.x / 16, size.y / 8};
    const Engine::Rect reach{figure.Min - half - Engine::Vec2(gap), figure.Size + size + Engine::Vec2(2 * gap)};
    for (int row = -Rows - 8; row <= Rows + 8; ++row) {
        for (int column = -Columns - 8; column <= Columns + 8; ++column) {
            const Engine::Vec2 centre{middle.x + static_cast<float>(column) * step.x,
                                      middle.y + static_cast<float>(row) * step.y};
            // How far the label's box stands out from around the figure, where the places above stand.
            const Engine::Vec2 out = glm::max(glm::max(reach.Min - centre, centre - reach.Max()), Engine::Vec2(0));
            if (out == Engine::Vec2(0) || glm::length(out) > near) continue;
            // Nearer another figure than its own, the words would read as that one's.
            const float own = RectDistance(figure, centre);
            if (std::ranges::any_of(field, [&](const FieldCell& cell) {
                    return cell.Held && cell.Figure.Size.x > 0 && RectDistance(cell.Figure, centre) < own;
                }))
                continue;
            farther.emplace_back(glm::length(out), centre);
        }
    }
    std::ranges::stable_sort(farther, {}, &std::pair<float, Engine::Vec2>::first);
    for (const auto& [distance, centre] : farther) tried.push_back({FigureLabelPlace::Farther, centre});
    tried.push_back({FigureLabelPlace::OnFigure, middle});
    // The first place that is clear, or else the one that covers least. Another figure of the field counts before all
    // else: words on a neighbour read as that one's, and hide who stands there, while words on a lit cell or a flame
    // still read as the target's.
    // The words never lie on their own figure while any place beside it is left: covering no other figure, that place
    // would win over every place that covers a neighbour, and the target that they speak of would be hidden.
    FigureLabelPlacement best{FigureLabelPlace::OnFigure, middle, true};
    bool placedBeside = false;
    float least = std::numeric_limits<float>::max();
    float leastOnOthers = std::numeric_limits<float>::max();
    for (const auto& [place, centre] : tried) {
        const Engine::Rect box{centre - half, size};
        if (place == FigureLabelPlace::OnFigure ? placedBeside : !Engine::Within(box, screen)) continue;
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
        // A mark of the field hidden counts as much as a label of the label's own size.
        if (!field.empty())
            covered += LabelWeight * size.x * size.y * static_cast<float>(FieldMarksHidden(spaced, field));
        if (covered == 0) return {place, centre, false, true};
        float onOthers = 0;
        for (const FieldCell& cell : field)
            if (cell.Held && cell.Figure.Size.x > 0) onOthers += Engine::SharedArea(spaced, cell.Figure);
        if (onOthers < leastOnOthers || (onOthers == leastOnOthers && covered < least)) {
            leastOnOthers = onOthers;
            least = covered;
            best = {place, centre};
        }
        placedBeside = true;
    }
    return best;
}

}  // namespace Korvex::Combat
