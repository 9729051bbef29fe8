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
    // A bar wider than its figure reaches past the figure's sides, and a label as tall as the figure beside it would
    // touch it: beside the bar as well, at each height.
    if (bar && (bar->Min.x < figure.Min.x || bar->Max().x > figure.Max().x)) {
        const float pastRight = std::max(figure.Max().x, bar->Max().x) + gap + half.x;
        const float pastLeft = std::min(figure.Min.x, bar->Min.x) - gap - half.x;
        tried.push_back({FigureLabelPlace::Right, {pastRight, middle.y}});
        tried.push_back({FigureLabelPlace::Left, {pastLeft, middle.y}});
        for (int step = 1; step <= Steps; ++step) {
            const float share = static_cast<float>(step) / Steps;
            for (const float y : {middle.y + (low - middle.y) * share, middle.y + (high - middle.y) * share}) {
                tried.push_back({FigureLabelPlace::Right, {pastRight, y}});
                tried.push_back({FigureLabelPlace::Left, {pastLeft, y}});
            }
        }
    }
    // Farther out, in steps of an eighth of the label's height up and down and a sixteenth of its width across, the
    // nearer to the figure first, and never nearer another figure than their own: where the field around it is
    // crowded, the words stand a little off rather than over a neighbour, a bar or a framed cell. A little: no farther
    // from the figure's box than the figure is wide, about a cell of the field where it stands. The bound is the
    // figure's and not the label's, as a long label measured by its own size would stray by its own width, and words
    // a cell or two away read as a neighbour's or as nobody's.
    // Only where every place that near lies against a bar do the words go on, up to three times as far, to the
    // nearest place that touches none, one nearer their own figure than any other where there is one: a bar covered,
    // the target's own above all, hides that figure's health, which words a little off or by a neighbour's side do not.
    const float near = figure.Size.x, farthest = 3 * near;
    constexpr int Rows = 24, Columns = 24;
    struct Out {
        bool NearerAnother = false;
        float Distance = 0;
        Engine::Vec2 Centre{};
    };
    std::vector<Out> farther;
    const Engine::Vec2 step{size.x / 16, size.y / 8};
    const Engine::Rect reach{figure.Min - half - Engine::Vec2(gap), figure.Size + size + Engine::Vec2(2 * gap)};
    for (int row = -Rows - 8; row <= Rows + 8; ++row) {
        for (int column = -Columns - 8; column <= Columns + 8; ++column) {
            const Engine::Vec2 centre{middle.x + static_cast<float>(column) * step.x,
                                      middle.y + static_cast<float>(row) * step.y};
            // How far the label's box stands out from around the figure, where the places above stand.
            const Engine::Vec2 out = glm::max(glm::max(reach.Min - centre, centre - reach.Max()), Engine::Vec2(0));
            if (out == Engine::Vec2(0) || glm::length(out) > farthest) continue;
            // Nearer another figure than its own, the words would read as that one's.
            const float own = RectDistance(figure, centre);
            const bool nearerAnother = std::ranges::any_of(field, [&](const FieldCell& cell) {
                return cell.Held && cell.Figure.Size.x > 0 && RectDistance(cell.Figure, centre) < own;
            });
            farther.push_back({nearerAnother, glm::length(out), centre});
        }
    }
    std::ranges::stable_sort(farther, [](const Out& one, const Out& other) {
        return one.NearerAnother != other.NearerAnother ? other.NearerAnother : one.Distance < other.Distance;
    });
    for (const Out& out : farther)
        if (!out.NearerAnother && out.Distance <= near) tried.push_back({FigureLabelPlace::Farther, out.Centre});
    tried.push_back({FigureLabelPlace::OnFigure, middle});
    // The first place that is clear, or else the one that covers least. A bar, its own figure's or another's, counts
    // before all else: words against a bar read as lying on it and hide how that figure stands. Then another figure of
    // the field: words on a neighbour read as that one's, and hide who stands there, while words on a lit cell or a
    // flame still read as the target's.
    // The words never lie on their own figure while any place beside it is left: covering no other figure, that place
    // would win over every place that covers a neighbour, and the target that they speak of would be hidden.
    struct Cost {
        float OnBars = std::numeric_limits<float>::max();
        float OnOthers = std::numeric_limits<float>::max();
        float Covered = std::numeric_limits<float>::max();
        bool operator<(const Cost& other) const {
            if (OnBars != other.OnBars) return OnBars < other.OnBars;
            return OnOthers != other.OnOthers ? OnOthers < other.OnOthers : Covered < other.Covered;
        }
    };
    // What the place would cover; none where it lies off the screen or within the gap of what it never covers.
    const auto weigh = [&](Engine::Vec2 centre, bool onScreen = true) -> std::optional<Cost> {
        const Engine::Rect box{centre - half, size};
        if (onScreen && !Engine::Within(box, screen)) return std::nullopt;
        // The same gap from everything else as from its own figure.
        const Engine::Rect spaced{box.Min - Engine::Vec2(gap), box.Size + Engine::Vec2(2 * gap)};
        if (std::ranges::any_of(neverCover,
                                [&](const Engine::Rect& other) { return Engine::SharedArea(spaced, other) > 0; }))
            return std::nullopt;
        Cost cost;
        // Its own bar too, where it reaches past the figure's side: a label that touches it reads as lying on it.
        cost.OnBars = bar ? Engine::SharedArea(spaced, *bar) : 0.0f;
        for (const Engine::Rect& other : labels) cost.OnBars += LabelWeight * Engine::SharedArea(spaced, other);
        cost.Covered = cost.OnBars;
        for (const Engine::Rect& other : keepClear) cost.Covered += Engine::SharedArea(spaced, other);
        // A mark of the field hidden counts as much as a label of the label's own size.
        if (!field.empty())
            cost.Covered += LabelWeight * size.x * size.y * static_cast<float>(FieldMarksHidden(spaced, field));
        cost.OnOthers = 0;
        for (const FieldCell& cell : field)
            if (cell.Held && cell.Figure.Size.x > 0) cost.OnOthers += Engine::SharedArea(spaced, cell.Figure);
        return cost;
    };
    FigureLabelPlacement best{FigureLabelPlace::OnFigure, middle, true};
    Cost least;
    bool placedBeside = false;
    for (const auto& [place, centre] : tried) {
        if (place == FigureLabelPlace::OnFigure && placedBeside) continue;
        // On the figure, where no place beside it is left, the words stand even where the screen cuts them.
        const std::optional<Cost> cost = weigh(centre, place != FigureLabelPlace::OnFigure);
        if (!cost) continue;
        if (cost->Covered == 0) return {place, centre, false, true};
        if (*cost < least) {
            least = *cost;
            best = {place, centre};
        }
        placedBeside = true;
    }
    if (best.Hidden || least.OnBars == 0) return best;
    bool nearerAnother = true;
    for (const Out& out : farther) {
        if (!out.NearerAnother && out.Distance <= near) continue;
        const std::optional<Cost> cost = weigh(out.Centre);
        if (!cost || cost->OnBars > 0) continue;
        // The places that stand nearer their own figure than any other come first, the nearest first: once one of
        // them is found, none of the others is taken.
        if (least.OnBars == 0 && out.NearerAnother != nearerAnother) break;
        const bool clear = cost->Covered == 0;
        if (least.OnBars > 0 || clear || *cost < least) {
            least = *cost;
            nearerAnother = out.NearerAnother;
            best = {FigureLabelPlace::Farther, out.Centre, false, clear};
        }
        if (clear) break;
    }
    return best;
}

}  // namespace Korvex::Combat
