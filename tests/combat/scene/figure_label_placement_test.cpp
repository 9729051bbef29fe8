#include "combat/scene/figure_label_placement.h"

#include "engine/base/rectangles.h"
#include "support/screen_boxes.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <vector>

namespace {

using Korvex::Combat::FigureLabelPlace;
using Korvex::Combat::PlaceFigureLabel;

// A figure 40 wide and 80 tall with its bar over its head, and a label of 60 by 30, on a screen of 1000 by 600.
struct Case {
    const char* Name;
    Engine::Rect Figure;
    std::vector<Engine::Rect> KeepClear;
    FigureLabelPlace Expected;
};

constexpr Engine::Rect Bar{{490, 392}, {60, 8}};
constexpr Engine::Vec2 Label{60, 30};
constexpr Engine::Rect Screen{{0, 0}, {1000, 600}};
constexpr float Gap = 4;

const Engine::Rect Figure{{500, 300}, {40, 80}};
const Engine::Rect RightNeighbour{{560, 300}, {40, 80}};
const Engine::Rect InFront{{500, 220}, {40, 80}};
const Engine::Rect Strip{{0, 420}, {1000, 180}};
const Engine::Rect LeftNeighbour{{440, 300}, {40, 80}};

TEST(FigureLabelPlacement, TakesTheFirstClearPlaceAroundItsFigure) {
    const Case cases[] = {
        {"nothing near", Figure, {}, FigureLabelPlace::Right},
        {"a figure on the right", Figure, {RightNeighbour}, FigureLabelPlace::UnderFeet},
        {"and one in front", Figure, {RightNeighbour, InFront}, FigureLabelPlace::OverBar},
        {"and the HUD over it", Figure, {RightNeighbour, InFront, Strip}, FigureLabelPlace::Left},
        {"hemmed in", Figure, {RightNeighbour, InFront, Strip, LeftNeighbour}, FigureLabelPlace::Farther},
        {"at the screen's right edge", {{950, 300}, {40, 80}}, {}, FigureLabelPlace::UnderFeet},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.Name);
        const auto placed = PlaceFigureLabel(test.Figure, Bar, Label, test.KeepClear, Screen, Gap);
        EXPECT_EQ(placed.Place, test.Expected);
        EXPECT_TRUE(placed.Clear) << "a clear place said not clear";
        const Engine::Rect box{placed.Centre - Label * 0.5f, Label};
        for (const Engine::Rect& other : test.KeepClear) {
            EXPECT_FALSE(box.Min.x < other.Max().x && other.Min.x < box.Max().x && box.Min.y < other.Max().y &&
                         other.Min.y < box.Max().y);
        }
        EXPECT_TRUE(box.Min.x >= 0 && box.Max().x <= Screen.Size.x && box.Min.y >= 0 && box.Max().y <= Screen.Size.y);
    }
}

TEST(FigureLabelPlacement, StandsAGapFromItsFigureOrOverItsBar) {
    const auto right = PlaceFigureLabel(Figure, Bar, Label, {}, Screen, Gap);
    EXPECT_EQ(right.Centre, Engine::Vec2(540 + Gap + 30, 340));
    const std::vector<Engine::Rect> overOnly{RightNeighbour, InFront};
    const auto over = PlaceFigureLabel(Figure, Bar, Label, overOnly, Screen, Gap);
    EXPECT_EQ(over.Centre, Engine::Vec2(520, 400 + Gap + 15)) << "the label goes over the bar, not into it";
    const auto noBar = PlaceFigureLabel(Figure, std::nullopt, Label, overOnly, Screen, Gap);
    EXPECT_EQ(noBar.Centre, Engine::Vec2(520, 380 + Gap + 15));
}

// Where nothing near the figure is clear, the words still stand by it, on whatever covers least there, and never on the
// figure itself, nor at a clear place farther off than about a cell, which a long label measured by its own width
// would reach: walled in on every side but its own, and hemmed in by a row of figures before it, one at each side and
// the HUD over it, with room only beyond the neighbours.
TEST(FigureLabelPlacement, WhereNothingNearIsClearItStaysBesideItsFigureAndOffIt) {
    const std::vector<Engine::Rect> walls{{{0, 0}, {490, 600}}, {{550, 0}, {450, 600}}, {{490, 0}, {60, 300}}, Strip};
    const Engine::Rect row{{300, 200}, {600, 100}};
    const std::vector<Engine::Rect> hemmed{row, LeftNeighbour, RightNeighbour, Strip};
    const Engine::Vec2 longLabel{300, 40};
    const struct {
        const char* Name;
        std::vector<Engine::Rect> KeepClear;
        Engine::Vec2 Size;
    } cases[] = {{"walled in", walls, Label}, {"hemmed in, a long label", hemmed, longLabel}};
    for (const auto& test : cases) {
        SCOPED_TRACE(test.Name);
        const auto placed = PlaceFigureLabel(Figure, Bar, test.Size, test.KeepClear, Screen, Gap);
        const Engine::Rect box{placed.Centre - test.Size * 0.5f, test.Size};
        EXPECT_FALSE(placed.Hidden);
        EXPECT_FALSE(placed.Clear);
        EXPECT_NE(placed.Place, FigureLabelPlace::OnFigure);
        EXPECT_EQ(Engine::SharedArea(box, Figure), 0) << "the label lies on its figure";
        EXPECT_LE(Testing::EdgesApart(box, Figure), Figure.Size.x)
            << "the label at " << placed.Centre.x << "," << placed.Centre.y << " stands off its figure";
    }
    // Only where the figure alone is on the screen do the words lie on it.
    const Engine::Rect small{{490, 290}, {60, 100}};
    EXPECT_EQ(PlaceFigureLabel(Figure, Bar, Label, {}, small, Gap).Place, FigureLabelPlace::OnFigure);
}

// Beside its figure, the label keeps the gap from its own bar too, where the bar reaches past the figure's side: a
// label touching the bar reads as lying on it.
TEST(FigureLabelPlacement, KeepsClearOfItsOwnBarBesideTheFigure) {
    // The bar hangs over the head and past the figure's right side. Neighbours on both sides leave room only level
    // with the head, where the bar reaches on the right, and the HUD comes down to just over the bar.
    const Engine::Rect overhanging{{502, 362}, {58, 8}};
    const std::vector<Engine::Rect> keepClear{
        {{544, 200}, {100, 145}}, {{430, 200}, {40, 145}}, InFront, {{0, 400}, {1000, 200}}};
    const auto placed = PlaceFigureLabel(Figure, overhanging, Label, keepClear, Screen, Gap);
    const Engine::Rect box{placed.Centre - Label * 0.5f - Engine::Vec2(Gap), Label + Engine::Vec2(2 * Gap)};
    EXPECT_FALSE(box.Min.x < overhanging.Max().x && overhanging.Min.x < box.Max().x &&
                 box.Min.y < overhanging.Max().y && overhanging.Min.y < box.Max().y)
        << "the label at " << placed.Centre.x << "," << placed.Centre.y << " comes within the gap of its bar";
    EXPECT_EQ(placed.Place, FigureLabelPlace::Left) << "the free side was not taken";
}

/// A cell of the field, 60 across and 40 deep on the screen, with its lower left corner there.
Korvex::Combat::FieldCell Cell(Engine::Vec2 corner, bool framed, std::optional<Engine::Rect> figure = std::nullopt) {
    Korvex::Combat::FieldCell cell;
    cell.Outline = {corner, corner + Engine::Vec2(60, 0), corner + Engine::Vec2(60, 40), corner + Engine::Vec2(0, 40)};
    cell.Lit = cell.Framed = framed;
    if (figure) cell.Held = true, cell.Figure = *figure;
    return cell;
}

// On the field, the words keep off every framed cell, held cell and figure, the target's own among them, and go a
// little farther out where every place beside the target lies on one: they may stand on the floor, never on what the
// player reads there.
TEST(FigureLabelPlacement, KeepsOffTheLitCellsAndTheFiguresOfTheField) {
    // The target stands on its framed cell, framed cells to either side and in front of it, a neighbour on the cell
    // behind, and plain floor beyond.
    std::vector<Korvex::Combat::FieldCell> field;
    for (int column = -3; column <= 3; ++column) {
        for (int row = -3; row <= 3; ++row) {
            const Engine::Vec2 corner{490.0f + 60.0f * static_cast<float>(column),
                                      290.0f + 40.0f * static_cast<float>(row)};
            const bool framed = std::abs(column) <= 1 && row <= 0 && row >= -1;
            if (column == 0 && row == 0)
                field.push_back(Cell(corner, true, Figure));
            else if (column == 0 && row == 1)
                field.push_back(Cell(corner, false, Engine::Rect{{500, 340}, {40, 80}}));
            else
                field.push_back(Cell(corner, framed));
        }
    }
    const auto placed = PlaceFigureLabel(Figure, Bar, Label, {}, Screen, Gap, {}, {}, field);
    EXPECT_TRUE(placed.Clear) << "no place clear of the field's marks was found";
    EXPECT_FALSE(placed.Hidden);
    const Engine::Rect box{placed.Centre - Label * 0.5f - Engine::Vec2(Gap), Label + Engine::Vec2(2 * Gap)};
    EXPECT_EQ(Korvex::Combat::FieldMarksHidden(box, field), 0)
        << "the label at " << placed.Centre.x << "," << placed.Centre.y << " lies on a framed cell or a figure";
    // Not far: no farther from the target's box than it is wide.
    EXPECT_LE(Testing::EdgesApart({placed.Centre - Label * 0.5f, Label}, Figure), Figure.Size.x);
    // Without the field it stands right beside the target, over the framed cell there.
    EXPECT_EQ(PlaceFigureLabel(Figure, Bar, Label, {}, Screen, Gap).Place, FigureLabelPlace::Right);
}

// A speech bubble is never covered, whatever else the place would clear: the label takes the next place, and where
// every place would cover the bubble, it is hidden.
TEST(FigureLabelPlacement, NeverCoversASpeechBubble) {
    const Engine::Rect bubbleOnTheRight{{560, 320}, {100, 100}};
    const Engine::Rect bubbleAllAround{{300, 150}, {400, 400}};
    const auto aside = PlaceFigureLabel(Figure, Bar, Label, {}, Screen, Gap, {&bubbleOnTheRight, 1});
    EXPECT_EQ(aside.Place, FigureLabelPlace::UnderFeet);
    EXPECT_FALSE(aside.Hidden);
    // Rather than take the one place left clear of the others' figures, which the bubble stands on.
    const std::vector<Engine::Rect> crowded{InFront, Strip, LeftNeighbour};
    const auto right = PlaceFigureLabel(Figure, Bar, Label, crowded, Screen, Gap);
    EXPECT_EQ(right.Place, FigureLabelPlace::Right);
    const auto covered = PlaceFigureLabel(Figure, Bar, Label, crowded, Screen, Gap, {&bubbleOnTheRight, 1});
    EXPECT_NE(covered.Place, FigureLabelPlace::Right);
    EXPECT_FALSE(covered.Hidden);
    EXPECT_TRUE(PlaceFigureLabel(Figure, Bar, Label, {}, Screen, Gap, {&bubbleAllAround, 1}).Hidden);
}

// Where every place would hide something, a label of a few lines lies on lit cells rather than on a neighbour: beside
// the target only the corner of the field where a neighbour stands is unlit, and words there would read as the
// neighbour's and hide it.
TEST(FigureLabelPlacement, WhereNothingIsClearItLiesOnTheLitCellsRatherThanOnANeighbour) {
    const Engine::Rect neighbour{{620, 300}, {40, 80}};
    std::vector<Korvex::Combat::FieldCell> field;
    for (int column = -8; column <= 8; ++column) {
        for (int row = -8; row <= 8; ++row) {
            const Engine::Vec2 corner{490.0f + 60.0f * static_cast<float>(column),
                                      290.0f + 40.0f * static_cast<float>(row)};
            const bool floor = column >= 1 && column <= 3 && row >= -1 && row <= 2;
            if (column == 0 && row == 0) {
                // The target's own cell, as the aim gives it: its figure kept clear of, its cell free to stand on.
                Korvex::Combat::FieldCell own = Cell(corner, false, Figure);
                own.Held = false;
                field.push_back(own);
            } else if (column == 2 && row == 0) {
                field.push_back(Cell(corner, false, neighbour));
            } else {
                field.push_back(Cell(corner, !floor));
            }
        }
    }
    const Engine::Vec2 lines{150, 70};
    const std::vector<Engine::Rect> others{neighbour};
    const auto placed = PlaceFigureLabel(Figure, Bar, lines, others, Screen, Gap, {}, {}, field);
    const Engine::Rect box{placed.Centre - lines * 0.5f, lines};
    EXPECT_FALSE(placed.Clear);
    EXPECT_EQ(Engine::SharedArea(box, neighbour), 0)
        << "the label at " << placed.Centre.x << "," << placed.Centre.y << " lies on the neighbour";
    // And it stays by its target, off it.
    EXPECT_LE(Testing::EdgesApart(box, Figure), Figure.Size.x);
    EXPECT_EQ(Engine::SharedArea(box, Figure), 0);
}

}  // namespace
