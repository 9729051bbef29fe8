#include "combat/scene/figure_see_through.h"

#include <gtest/gtest.h>

#include <array>
#include <span>
#include <vector>

#include "engine/render/camera.h"
#include "engine/render/drawing.h"
#include "engine/render/renderers/renderer.h"
#include "engine/render/resources/material.h"
#include "engine/render/resources/texture.h"
#include "support/game_fixture.h"

namespace {

using Korvex::Combat::FigureInView;
using Korvex::Combat::FiguresHidingFigure;
using Korvex::Combat::FiguresHidingFocus;
using Korvex::Combat::FiguresHidingFoe;
using Korvex::Combat::FiguresHidingObstacle;
using Korvex::Combat::ObstacleInView;

/// A figure beside the one that may be hidden, and whether it is seen through.
struct Case {
    const char* Name;
    FigureInView Other;
    bool SeenThrough;
};

/// Asks the rule about all the cases' figures at once, as the battle does.
void ExpectSeenThrough(std::vector<bool> (*rule)(const FigureInView&, std::span<const FigureInView>),
                       const FigureInView& hidden, std::span<const Case> cases) {
    std::vector<FigureInView> others;
    for (const Case& test : cases) others.push_back(test.Other);
    const std::vector<bool> hiding = rule(hidden, others);
    ASSERT_EQ(hiding.size(), others.size());
    for (size_t i = 0; i < others.size(); ++i) EXPECT_EQ(hiding[i], cases[i].SeenThrough) << cases[i].Name;
}

// The acting hero, 40 wide and 80 tall with the ring at his feet, ten units from the camera; a cell nearer the camera
// is two units and some 40 pixels lower on the screen.
TEST(FigureSeeThrough, SeesThroughOnlyTheFiguresThatStandBeforeTheActingOne) {
    const FigureInView acting{{{500, 280}, {40, 100}}, 10};
    const Case cases[] = {
        {"in the cell in front, over his legs and ring", {{{500, 240}, {40, 80}}, 8}, true},
        {"in front and half a cell aside", {{{520, 240}, {40, 80}}, 8}, true},
        {"in front in the next column, only an elbow over him", {{{536, 240}, {40, 80}}, 8}, false},
        {"beside him in his own row", {{{530, 280}, {40, 80}}, 10.2f}, false},
        {"behind him, his head under the other's feet", {{{500, 320}, {40, 80}}, 12}, false},
        {"two cells in front, clear of him", {{{500, 160}, {40, 80}}, 6}, false},
    };
    ExpectSeenThrough(FiguresHidingFocus, acting, cases);
}

TEST(FigureSeeThrough, AFocusWithNothingOnScreenHidesBehindNobody) {
    const FigureInView nothing{{{500, 280}, {0, 0}}, 10};
    const std::vector<FigureInView> others{{{{480, 260}, {80, 80}}, 8}};
    EXPECT_EQ(FiguresHidingFocus(nothing, others), std::vector<bool>{false});
}

// A figure 40 wide and 80 tall, twelve units from the camera, and the figures around it: one in the cell in front
// covers its legs, or nearer the camera, seen more from above, its feet; a hat brim over its soles leaves it plain. A
// foe behind one of the player's figures, in the player's turn, is seen through at once, for a finger to reach him; any
// other figure once much of it is covered, its legs and not its feet alone, which still show where it stands.
TEST(FigureSeeThrough, SeesThroughTheFiguresThatHideAFoeOrMuchOfAnotherBehindThem) {
    const FigureInView behind{{{500, 300}, {40, 80}}, 12};
    const struct {
        const char* Name;
        FigureInView Other;
        bool OverFoe, OverFigure;
    } cases[] = {
        {"in the cell in front, over the legs", {{{500, 250}, {40, 80}}, 10}, true, true},
        {"in front, over the feet alone", {{{500, 226}, {40, 80}}, 10}, true, false},
        {"in front, touching the soles of the feet", {{{500, 222}, {40, 80}}, 10}, false, false},
        {"in front and half a column aside, over one leg", {{{520, 250}, {40, 80}}, 10}, true, true},
        {"in front in the next column", {{{542, 250}, {40, 80}}, 10}, false, false},
        {"beside it in its own row", {{{520, 300}, {40, 80}}, 12.2f}, false, false},
        {"behind it", {{{500, 340}, {40, 80}}, 14}, false, false},
    };
    std::vector<FigureInView> others;
    for (const auto& test : cases) others.push_back(test.Other);
    const std::vector<bool> overFoe = FiguresHidingFoe(behind, others),
                            overFigure = FiguresHidingFigure(behind, others);
    for (size_t i = 0; i < others.size(); ++i) {
        EXPECT_EQ(overFoe[i], cases[i].OverFoe) << cases[i].Name << ", over a foe";
        EXPECT_EQ(overFigure[i], cases[i].OverFigure) << cases[i].Name << ", over another figure";
    }
}

// A stump 30 wide and 24 tall in the cell behind a figure 40 wide and 80 tall, whose bar takes up the rest above it;
// and a heap of supplies, a crate and a barrel apart, with a figure in the gap between them.
TEST(FigureSeeThrough, SeesThroughOnlyTheFiguresThatHideMostOfAnObstacle) {
    const ObstacleInView stump{{{{505, 300}, {30, 24}}}, 12};
    const ObstacleInView supplies{{{{480, 300}, {24, 24}}, {{536, 300}, {24, 24}}}, 12};
    struct Case {
        const char* Name;
        FigureInView Figure;
        const ObstacleInView& Obstacle;
        bool SeenThrough;
    };
    const Case cases[] = {
        {"in the cell in front of the stump, with its bar", {{{500, 250}, {40, 80}}, 10}, stump, true},
        {"in front, the stump's top showing over its head", {{{500, 250}, {40, 66}}, 10}, stump, true},
        {"in front, its head a little over the stump's foot", {{{500, 250}, {40, 57}}, 10}, stump, false},
        {"in front, its head short of the stump's middle", {{{500, 250}, {40, 60}}, 10}, stump, true},
        {"in front, half a column aside", {{{520, 250}, {40, 80}}, 10}, stump, false},
        {"behind the stump", {{{500, 310}, {40, 80}}, 14}, stump, false},
        {"beside the stump, in its row", {{{500, 300}, {40, 80}}, 12.2f}, stump, false},
        {"in the gap between the crate and the barrel", {{{500, 250}, {40, 80}}, 10}, supplies, false},
        {"before both the crate and the barrel", {{{476, 250}, {88, 80}}, 10}, supplies, true},
    };
    for (const Case& test : cases) {
        const std::vector<FigureInView> figures{test.Figure};
        EXPECT_EQ(FiguresHidingObstacle(test.Obstacle, figures), std::vector<bool>{test.SeenThrough}) << test.Name;
    }
}

}  // namespace

namespace {

using Korvex::Combat::SeenThroughInOneColumn;
using Korvex::Combat::SeeThroughReasons;

// Figures 40 wide and 80 tall in one column, a cell (two units, 40 pixels) apart, the acting one farthest back; and,
// beside them, the same a column aside. Each case gives each figure's reasons: what stands before the acting hero or
// the aim's target is always seen through, and each sieve of a column lies a layer over those behind it.
TEST(FigureSeeThrough, NothingBeforeTheActingOneOrTheTargetIsDrawnWholeAndEachSieveLiesOverThoseBehind) {
    const FigureInView back{{{500, 320}, {40, 80}}, 12}, middle{{{500, 280}, {40, 80}}, 10},
        front{{{500, 240}, {40, 80}}, 8}, frontAside{{{560, 240}, {40, 80}}, 8};
    struct Case {
        const char* Name;
        std::vector<FigureInView> Figures;
        std::vector<SeeThroughReasons> Reasons;
        std::vector<bool> Whole;
        std::vector<std::vector<size_t>> Over;
        std::vector<int> Layer;
    };
    const Case cases[] = {
        {"a foe between the acting hero and a hero who hides him",
         {back, middle, front},
         {{}, {.BeforeActing = true}, {.BeforeActing = true, .FiguresHidden = {1}}},
         {false, true, true},
         {{}, {}, {1}},
         {0, 1, 2}},
        {"a hero before an acting hero who hides a foe",
         {back, middle, front},
         {{}, {.FiguresHidden = {0}}, {.BeforeActing = true}},
         {false, false, true},
         {{}, {0}, {}},
         {0, 1, 2}},
        {"two figures before the acting hero, one before the other",
         {back, middle, front},
         {{}, {.BeforeActing = true}, {.BeforeActing = true}},
         {false, true, true},
         {{}, {}, {}},
         {0, 1, 2}},
        {"two figures before the acting hero, side by side",
         {back, middle, frontAside},
         {{}, {.BeforeActing = true}, {.BeforeActing = true}},
         {false, true, true},
         {{}, {}, {}},
         {0, 1, 1}},
        {"a foe before the target, and a hero before both",
         {back, middle, front},
         {{}, {.BeforeTarget = true}, {.BeforeTarget = true}},
         {false, true, true},
         {{}, {}, {}},
         {0, 1, 2}},
        {"two heroes before one foe: the nearer to him veils him",
         {back, middle, front},
         {{}, {.FiguresHidden = {0}}, {.FiguresHidden = {0}}},
         {false, false, false},
         {{}, {0}, {}},
         {0, 1, 0}},
        {"a foe before a stump, shown through the hero in front",
         {back, middle},
         {{.BeforeObstacle = true}, {.FiguresHidden = {0}}},
         {false, false},
         {{}, {0}},
         {0, 1}},
    };
    for (const Case& test : cases) {
        const auto chosen = SeenThroughInOneColumn(test.Figures, test.Reasons);
        EXPECT_EQ(chosen.Whole, test.Whole) << test.Name;
        EXPECT_EQ(chosen.Over, test.Over) << test.Name;
        EXPECT_EQ(chosen.Layer, test.Layer) << test.Name;
    }
}

}  // namespace

namespace {

using Korvex::Combat::SeenThroughInOneColumn;
using Korvex::Combat::SeeThroughReasons;

// Two figures before the acting hero, one before the other: where the nearer covers the acting hero too, the sieves
// of other halves would keep every pixel of him between them, so the nearer's sieve crosses the other's instead.
TEST(FigureSeeThrough, ASieveOverAFigureThatShowsThroughTheLayerBehindCrossesThatLayer) {
    const FigureInView back{{{500, 320}, {40, 80}}, 12}, middle{{{500, 290}, {40, 80}}, 10};
    const std::vector<SeeThroughReasons> reasons{{}, {.BeforeActing = true}, {.BeforeActing = true}};
    struct Case {
        const char* Name;
        FigureInView Front;
        std::vector<bool> Crossed;
    };
    const Case cases[] = {
        {"the front one clear of the acting hero", {{{500, 240}, {40, 80}}, 8}, {false, false, false}},
        {"the front one over the acting hero's feet", {{{500, 260}, {40, 80}}, 8}, {false, false, true}},
    };
    for (const Case& test : cases) {
        const std::vector<FigureInView> figures{back, middle, test.Front};
        const auto chosen = SeenThroughInOneColumn(figures, reasons);
        EXPECT_EQ(chosen.Layer, (std::vector<int>{0, 1, 2})) << test.Name;
        EXPECT_EQ(chosen.Crossed, test.Crossed) << test.Name;
    }
}

}  // namespace

namespace {

using Korvex::Combat::SievePattern;

/// Three squares one behind the other, red at the back, then green and blue, as the lit shader draws figures.
class SieveLayers : public Testing::GameFixture {
protected:
    SieveLayers() { Options.Application.Size = {64, 64}; }

    void SetUp() override {
        GameFixture::SetUp();
        Camera_ = Build("{Position: [0, 0, -5], Camera: {Orthographic: true, OrthographicSize: 2, Backdrop: Color}}")
                      .GetComponent<Engine::Camera>();
        for (const auto& [z, colour] : {std::pair{0.0f, "[1, 0, 0]"}, {-1.0f, "[0, 1, 0]"}, {-2.0f, "[0, 0, 1]"}})
            Squares_.push_back(
                Build(fmt::format("{{Position: [0, 0, {}], Scale: 3, MeshRenderer: {{Mesh: Primitives/Quad, Material: "
                                  "Materials/Lit, Color: {}}}}}",
                                  z, colour))
                    .GetComponent<Engine::Renderer>());
    }

    /// Draws the square as a sieve that leaves out that share of it, in that pattern.
    void Sieve(size_t square, float share, SievePattern pattern) {
        Engine::Material& material = Squares_[square]->OwnMaterial();
        material.SetKeyword("SEE_THROUGH", true);
        material.SetFloat("_SeeThrough", share);
        material.SetVector("_SeeThroughArea", Engine::Vec4(0.0f));
        material.SetFloat("_SeeThroughPattern", static_cast<float>(pattern));
    }

    /// The share of the middle of the picture that each square shows, red, green and blue.
    std::array<float, 3> Shown() {
        const Engine::Bitmap picture = Engine::TakePicture(*Camera_, {64, 64});
        std::array<int, 3> counts{};
        int all = 0;
        for (int y = 16; y < 48; ++y)
            for (int x = 16; x < 48; ++x) {
                const Engine::Pixel pixel = picture.At(x, y);
                const std::array<int, 3> channels{pixel.r, pixel.g, pixel.b};
                const auto strongest = std::ranges::max_element(channels);
                if (*strongest > 20) ++counts[static_cast<size_t>(strongest - channels.begin())];
                ++all;
            }
        return {static_cast<float>(counts[0]) / all, static_cast<float>(counts[1]) / all,
                static_cast<float>(counts[2]) / all};
    }

    Engine::Ref<Engine::Camera> Camera_;
    std::vector<Engine::Renderer*> Squares_;
};

// Two sieves of other halves, one before the other, keep every pixel between them: the square behind both is lost.
// The nearer one's sieve across the other's leaves out a quarter of each, and all three show.
TEST_F(SieveLayers, ASieveAcrossTheOneBehindLetsTheSquareBehindBothShow) {
    Sieve(1, 0.5f, SievePattern::First);
    Sieve(2, 0.5f, SievePattern::OtherHalf);
    const std::array<float, 3> halves = Shown();
    EXPECT_EQ(halves[0], 0.0f) << "the sieves of other halves hide the one behind them";
    EXPECT_NEAR(halves[1], 0.5f, 0.02f);
    Sieve(2, 0.5f, SievePattern::Across);
    const std::array<float, 3> across = Shown();
    EXPECT_NEAR(across[0], 0.25f, 0.02f) << "red, behind both";
    EXPECT_NEAR(across[1], 0.25f, 0.02f) << "green, through blue";
    EXPECT_NEAR(across[2], 0.5f, 0.02f) << "blue, in front";
    // A foe's lighter sieve across a hero's leaves an eighth of the one behind both.
    Sieve(2, 0.25f, SievePattern::Across);
    EXPECT_NEAR(Shown()[0], 0.125f, 0.02f);
}

}  // namespace
