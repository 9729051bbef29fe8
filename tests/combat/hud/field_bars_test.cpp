#include <gmock/gmock.h>

#include "combat/hud/canvas_health_bar_controller.h"
#include "combat/hud/field_health_bars.h"
#include "combat/hud/touch/drawn_figures.h"
#include "combat/scene/combat_camera.h"
#include "combat/scene/combat_visualiser.h"
#include "combat/simulation/arena/korvex_grid_cell.h"
#include "combat/visuals/entities/entity_visual_base.h"
#include "engine/base/rectangles.h"
#include "engine/render/bounds.h"
#include "engine/render/camera.h"
#include "engine/render/drawing.h"
#include "engine/render/renderers/renderer.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "support/battle_views_fixture.h"
#include "support/seen_pixels.h"

namespace {

using namespace Korvex::Combat;
using Engine::Rect;
using Engine::Vec2;
using DisplayType = CanvasHealthBarController::HealthBarDisplayType;

/// In screen points, between any two bars.
constexpr float MinBarGap = 3.0f;
/// The lowest part of a figure's drawn body, as a share of its height, that the bar of one right before it may graze:
/// its feet and shins, where the bar still lies on the floor between the two.
constexpr float FeetShare = 0.2f;
/// How much of the acting hero's ring must show past the figures before it, of what shows of it on the bare floor: a
/// ring still reads as one with a figure's width of its near side hidden, and no longer once most of it is.
constexpr float LeastRingShown = 0.5f;

bool TooNear(const Rect& a, const Rect& b) {
    return a.Min.x < b.Max().x + MinBarGap && b.Min.x < a.Max().x + MinBarGap && a.Min.y < b.Max().y + MinBarGap &&
           b.Min.y < a.Max().y + MinBarGap;
}

/// The battle's views, with a hero put on a cell as a walk would leave him.
class FieldBarsFixture : public Testing::BattleViewsFixture {
protected:
    /// Puts the hero, figure and all, on the cell.
    static void Stand(Combatant& hero, const KorvexGridCell& cell) {
        hero.Owner().SetPosition(cell.WorldPosition);
        hero.VisualEntity.As<EntityVisualBase>()->Owner().SetPosition(cell.WorldPosition);
    }
    /// The opacity of the bar's frame and fills, apart from the HUD's fades.
    static float Opacity(const Combatant& figure) {
        const auto* bar = figure.VisualEntity.As<EntityVisualBase>()->HealthbarController.Get();
        const auto* look = bar->HealthbarBaseRect->Owner().GetComponent<Engine::CanvasGroup>();
        return look ? look->Alpha : 1.0f;
    }
    /// The opacity of the bar as a whole, its edge included, apart from the HUD's fades.
    static float Whole(const Combatant& figure) {
        const auto* bar = figure.VisualEntity.As<EntityVisualBase>()->HealthbarController.Get();
        const auto* look = bar->HealthbarRoot->Owner().GetComponent<Engine::CanvasGroup>();
        return look ? look->Alpha : 1.0f;
    }
    /// Whether the figure's bar lies across the body of `other` as the camera draws it, more than a graze.
    bool BarLiesAcross(const Combatant& figure, const Combatant& other) const {
        const auto* bar = figure.VisualEntity.As<EntityVisualBase>()->HealthbarController.Get();
        const Rect across = bar->HealthbarRoot->ScreenRect();
        const auto body = DrawnOnScreen(*other.VisualEntity.As<EntityVisualBase>(), *Camera().CombatCameraComponent);
        if (!body) return false;
        const float wide = std::min(across.Max().x, body->Max().x) - std::max(across.Min.x, body->Min.x);
        const float high = std::min(across.Max().y, body->Max().y) - std::max(across.Min.y, body->Min.y);
        return wide > body->Size.x * 0.25f && high > across.Size.y * 0.25f;
    }
    /// Whether the figure's bar stands over its head: the head, where the bar would stand alone, lies under it.
    static bool OverItsHead(const Combatant& figure) {
        const auto* bar = figure.VisualEntity.As<EntityVisualBase>()->HealthbarController.Get();
        const Rect rect = bar->HealthbarRoot->ScreenRect();
        const Engine::Vec3 head = bar->FollowedCamera()->WorldToScreenPoint(bar->WorldSpaceAnchor->Position());
        return std::abs(rect.Center().x - head.x) <= rect.Size.x * 0.5f && rect.Min.y <= head.y + rect.Size.y;
    }
    /// Whether the figure's bar reads as its own: right over its head, never stepped aside, where a stranger reads it
    /// as lost or as a neighbour's.
    static bool ReadsAsItsOwn(const Combatant& figure) { return OverItsHead(figure); }
    /// How wide the figure's bar is drawn on the screen.
    static float BarWidth(const Combatant& figure) {
        return figure.VisualEntity.As<EntityVisualBase>()->HealthbarController->HealthbarRoot->ScreenRect().Size.x;
    }
    /// Whether the figure's bar shows `other` around it rather than through it: drawn whole, unless its own figure is
    /// drawn see-through, and smaller than its size where it lies across `other`'s body.
    bool ShowsAround(const Combatant& figure, const Combatant& other) {
        const auto& visual = *figure.VisualEntity.As<EntityVisualBase>();
        const auto* bar = visual.HealthbarController.Get();
        const float size = bar->HealthbarRoot->Owner().LocalScale().x /
                           bar->FollowingScale(*bar->FollowedCamera(), bar->WorldSpaceAnchor->Position());
        const bool whole = Opacity(figure) == 1.0f || View().SeeThrough().ShareOf(visual) > 0.0f;
        return whole && (!BarLiesAcross(figure, other) || size < 0.9f);
    }
    /// Whether a figure can be put there: the cell holds one, and no one stands on it.
    static bool Free(const KorvexGridCell* cell) {
        return cell && !cell->InDeadzone() && CanHoldAFigure(*cell) &&
               std::ranges::none_of(cell->OccupyingEntities,
                                    [](const auto& entity) { return dynamic_cast<const Combatant*>(entity.Get()); });
    }
};

/// The bars of the battle's figures, as the player sees them: every authored room with its foes where the room puts
/// them and three heroes on their start cells, the first of them acting, seen by the battle's own camera in the
/// overview and in the close-up of each hero.
class SlowFieldBars : public FieldBarsFixture {
protected:
    /// The bars that follow figures now, drawn in this order.
    std::vector<const CanvasHealthBarController*> Following() const {
        std::vector<const CanvasHealthBarController*> bars;
        const auto& field = *Engine::Ref(Engine::Scenes().FindComponent<FieldHealthBars>());
        for (const auto& child : field.Owner().Children()) {
            const auto* bar = child->GetComponent<CanvasHealthBarController>();
            if (child->ActiveInHierarchy() && bar && bar->HealthBarType == DisplayType::Standard) bars.push_back(bar);
        }
        return bars;
    }

    void Check(const std::string& where) {
        const Engine::Camera& view = *Camera().CombatCameraComponent;
        const auto depth = [&](const CanvasHealthBarController& bar) {
            return glm::dot(bar.WorldSpaceAnchor->Position() - view.Owner().Position(), view.Owner().Forward());
        };
        const std::vector<const CanvasHealthBarController*> bars = Following();
        for (size_t near = 0; near < bars.size(); ++near) {
            for (size_t far = 0; far < near; ++far) {
                const std::string pair = fmt::format("{} at {}x{}, {}: the bars of {} and {}", Room, GetParam().x,
                                                     GetParam().y, where, Name(*bars[far]), Name(*bars[near]));
                if (TooNear(bars[far]->HealthbarRoot->ScreenRect(), bars[near]->HealthbarRoot->ScreenRect()))
                    Problems.push_back(pair + " touch");
                if (depth(*bars[far]) < depth(*bars[near]) - 0.01f)
                    Problems.push_back(pair + ": the nearer is drawn first");
            }
        }
        // No bar lies across a figure further back above its feet, where it reads as that one's: it comes down onto its
        // own figure's body instead, whose head shows over it. A figure with another's head on its body, right before
        // it, has no place there that is its own, and keeps its bar over its head.
        const Rect screen{{0, 0}, Vec2(App().ScreenSize())};
        std::vector<Vec2> heads;
        for (const CanvasHealthBarController* bar : bars)
            heads.emplace_back(view.WorldToScreenPoint(bar->WorldSpaceAnchor->Position()));
        for (size_t index = 0; const CanvasHealthBarController* bar : bars) {
            const Rect rect = bar->HealthbarRoot->ScreenRect();
            const Vec2 head = heads[index++];
            const EntityVisualBase* own = bar->WorldSpaceAnchor->GetComponentInParent<EntityVisualBase>();
            const auto ownBody = own ? DrawnOnScreen(*own, view) : std::nullopt;
            if (!Engine::Overlap(rect, screen, 0) || (ownBody && std::ranges::any_of(heads, [&](Vec2 other) {
                                                          return glm::distance(other, head) > 1.0f &&
                                                                 ownBody->Contains(other);
                                                      })))
                continue;
            for (const Combatant* other : Standing()) {
                const auto& figure = *other->VisualEntity.As<EntityVisualBase>();
                if (&figure == own || (own && DepthOf(figure) < DepthOf(*own) + 0.5f)) continue;
                const auto body = DrawnOnScreen(figure, view);
                if (!body) continue;
                const Rect aboveFeet{{body->Min.x, body->Min.y + body->Size.y * FeetShare},
                                     {body->Size.x, body->Size.y * (1.0f - FeetShare)}};
                const float wide = std::min(rect.Max().x, aboveFeet.Max().x) - std::max(rect.Min.x, aboveFeet.Min.x);
                const float high = std::min(rect.Max().y, aboveFeet.Max().y) - std::max(rect.Min.y, aboveFeet.Min.y);
                if (wide > aboveFeet.Size.x * 0.25f && high > rect.Size.y * 0.5f)
                    Problems.push_back(fmt::format("{} at {}x{}, {}: the bar of {} lies across {}, {:.0f}% up its body",
                                                   Room, GetParam().x, GetParam().y, where, Name(*bar), other->Name(),
                                                   (rect.Center().y - body->Min.y) / body->Size.y * 100));
            }
        }
        // The acting hero keeps a bar over its figure, beside the one at the acting one's place.
        const auto* visual = Hero(0).VisualEntity.As<EntityVisualBase>();
        const bool echoed = std::ranges::any_of(
            bars, [&](const auto* bar) { return bar->EchoOf() == visual->HealthbarController.Get(); });
        if (!echoed)
            Problems.push_back(fmt::format("{} at {}: the acting hero shows no bar on the field", Room, where));
    }

    /// How far ahead of the battle's camera the figure stands.
    float DepthOf(const EntityVisualBase& figure) const {
        const Engine::SceneObject& eye = Camera().CombatCameraComponent->Owner();
        return glm::dot(figure.Owner().Position() - eye.Position(), eye.Forward());
    }

    std::string Name(const CanvasHealthBarController& bar) const {
        const CanvasHealthBarController& own = bar.EchoOf() ? *bar.EchoOf() : bar;
        for (const auto* list : {&Simulator->Players, &Simulator->Enemies}) {
            for (const auto& combatant : *list) {
                const auto* visual = combatant ? combatant->VisualEntity.As<EntityVisualBase>() : nullptr;
                if (visual && visual->HealthbarController.Get() == &own)
                    return combatant->Name() + (bar.EchoOf() ? " (acting)" : "");
            }
        }
        return bar.Owner().Name();
    }

    std::string Room;
    std::vector<std::string> Problems;
};

TEST_P(SlowFieldBars, NoTwoBarsTouchTheNearerIsDrawnOverTheFartherAndTheActingHeroKeepsItsBar) {
    InEveryAuthoredRoom([&](const std::string& room) {
        Room = room;
        PlayToTurnOf(Hero(0));
        CombatCamera& camera = Camera();
        camera.TimeToMove = 0.01f;
        Wait(1.5);
        Check("at the first turn");
        camera.CalmFraming = false;
        Await(camera.TurnStartFocusEnemy(nullptr));
        Step(2);
        Check("in the overview");
        for (size_t slot = 0; slot < Simulator->Players.size(); ++slot) {
            Await(camera.TurnStartFocusPlayer(Hero(slot)));
            Step(2);
            Check("leaning to hero " + std::to_string(slot + 1));
        }
        // A hero who walks up right behind a foe, or right in front of one, hides or is hidden: both bars still show.
        Await(camera.TurnStartFocusEnemy(nullptr));
        Combatant& walker = Hero(1);
        const Engine::Vec3 start = walker.Owner().Position();
        for (const auto& foe : Simulator->Enemies) {
            const KorvexGridCell* under = foe ? foe->OccupiedCell() : nullptr;
            for (const int step : {1, -1}) {
                const KorvexGridCell* cell =
                    under ? Grid().GetGridCell(under->Coordinates.x, under->Coordinates.y + step) : nullptr;
                if (!Free(cell)) continue;
                Stand(walker, *cell);
                Step(2);
                Check(fmt::format("with hero 2 {} {}", step > 0 ? "behind" : "before", foe->Name()));
            }
        }
        walker.Owner().SetPosition(start);
        walker.VisualEntity.As<EntityVisualBase>()->Owner().SetPosition(start);
    });
    std::map<std::string, std::pair<int, std::string>> summary;
    for (const std::string& problem : Problems) {
        auto& [count, first] = summary[problem.substr(0, problem.find(' '))];
        if (count++ == 0) first = problem;
    }
    for (const auto& [room, entry] : summary) ADD_FAILURE() << entry.second << " (and " << entry.first - 1 << " more)";
}

/// Heroes who stand right in front of a foe, or behind him, in a room of the first act, seen by the battle's overview.
class FieldBarsOverFigures : public FieldBarsFixture {
protected:
    /// The first act's checkpoint with three heroes, at the first hero's turn, seen from the overview.
    void LookAtCheckpoint() {
        Define("Test/Checkpoint: !Encounter {RoomInstanceSets: Rooms/Act1/Checkpoint}");
        LoadBattle("Test/Checkpoint", {"Test/Seen", "Test/Seen", "Test/Seen"});
        PlayToTurnOf(Hero(0));
        Camera().TimeToMove = 0.01f;
        Camera().CalmFraming = false;
        Await(Camera().TurnStartFocusEnemy(nullptr));
        Step(2);
    }
};

// The bar over a hero's head would lie across the foe who stands right behind him, and read as the foe's: it stays
// over the hero's head, drawn smaller and whole, and the foe shows around it, not through it, where it still lies
// across him; it is back at its size once he is back where he started.
TEST_P(FieldBarsOverFigures, ABarOverTheFigureBehindItStaysOverItsHeadSmallerAndWhole) {
    LookAtCheckpoint();
    Combatant& hero = Hero(1);
    const KorvexGridCell& start = *hero.OccupiedCell();
    const auto middle = [&] {
        return hero.VisualEntity.As<EntityVisualBase>()->HealthbarController->HealthbarRoot->ScreenRect().Center().x;
    };
    const float over = middle();
    const float alone = BarWidth(hero);
    const Combatant* behind = nullptr;
    for (const auto& foe : Simulator->Enemies) {
        const KorvexGridCell* under = foe->OccupiedCell();
        const KorvexGridCell* front = Grid().GetGridCell(under->Coordinates.x, under->Coordinates.y - 1);
        if (!Free(front)) continue;
        behind = foe.Get();
        Stand(hero, *front);
        Step(2);
        EXPECT_TRUE(ReadsAsItsOwn(hero)) << "the hero's bar has left his head";
        EXPECT_TRUE(ShowsAround(hero, *foe))
            << "the hero's bar lies faint, or at its size, across " << foe->Name() << " behind him";
        EXPECT_EQ(Opacity(hero), 1.0f) << foe->Name() << " shows through the hero's bar, which is lost over him";
        EXPECT_EQ(Whole(hero), 1.0f) << "the bar's edge faded, and a nearly empty bar is lost";
        if (BarLiesAcross(hero, *foe))
            EXPECT_LT(BarWidth(hero), alone * 0.8f) << "the hero's bar lies across " << foe->Name() << " at its size";
        break;
    }
    ASSERT_TRUE(behind) << "no foe of the room has a free cell in front of him";
    Stand(hero, start);
    Step(2);
    EXPECT_NEAR(middle(), over, 1.0f) << "the bar stays aside once the hero stands clear";
    EXPECT_NEAR(BarWidth(hero), alone, 0.5f) << "the bar stays small once the hero stands clear";
    EXPECT_TRUE(OverItsHead(hero));
}

// A foe between two heroes, one in front of him and one behind: his own figure is half hidden by the hero in front, so
// his bar is the surest sign of where he stands and is drawn whole. Each bar stays over its own figure's head, and the
// front hero's, whole and smaller where it still lies across the foe, shows him around it.
TEST_P(FieldBarsOverFigures, TheBarOfAFigureHiddenBehindAnotherStaysWhole) {
    // The game's camera looks down too steeply for one figure to hide another: a flatter one stages it.
    CameraPitch = 52.0f;
    LookAtCheckpoint();
    const Combatant* between = nullptr;
    for (const auto& foe : Simulator->Enemies) {
        const KorvexGridCell* under = foe->OccupiedCell();
        const KorvexGridCell* front = Grid().GetGridCell(under->Coordinates.x, under->Coordinates.y - 1);
        const KorvexGridCell* back = Grid().GetGridCell(under->Coordinates.x, under->Coordinates.y + 1);
        const KorvexGridCell* before = Grid().GetGridCell(under->Coordinates.x, under->Coordinates.y - 2);
        // Nobody may stand in front of the front hero: his own bar would then stay whole too.
        if (!Free(front) || !Free(back) || (before && !Free(before) && CanHoldAFigure(*before))) continue;
        between = foe.Get();
        Stand(Hero(1), *front);
        Stand(Hero(2), *back);
        Step(2);
        break;
    }
    ASSERT_TRUE(between) << "no foe of the room has free cells before and behind him";
    EXPECT_EQ(Opacity(*between), 1.0f) << between->Name() << "'s bar is faint";
    for (const Combatant* figure :
         {between, static_cast<const Combatant*>(&Hero(1)), static_cast<const Combatant*>(&Hero(2))})
        EXPECT_TRUE(ReadsAsItsOwn(*figure)) << figure->Name() << "'s bar has left its head";
    EXPECT_TRUE(ShowsAround(Hero(1), *between))
        << "the front hero's bar lies faint, or at its size, across " << between->Name();
    EXPECT_EQ(Opacity(Hero(2)), 1.0f) << "nobody stands behind the back hero";
}

// A foe right before the acting hero is drawn whole, the hero's hidden part drawn over him as a shape, and in the
// player's turn his bar, which floats over the acting hero's body, stays whole: the player reads it to choose whom to
// strike. In the foe's own turn a hero before him is drawn whole too, and that hero's bar, over his head, is drawn
// whole and shows the foe behind him around it. Once the acting one's ring is gone, nothing is seen through.
TEST_P(FieldBarsOverFigures, AFoesBarStaysWholeBeforeTheActingHeroAndAHerosShowsTheFoeAroundIt) {
    LookAtCheckpoint();
    const Combatant* foe = nullptr;
    KorvexGridCell *back = nullptr, *front = nullptr;
    for (const auto& candidate : Simulator->Enemies) {
        const KorvexGridCell* under = candidate->OccupiedCell();
        front = Grid().GetGridCell(under->Coordinates.x, under->Coordinates.y - 1);
        back = Grid().GetGridCell(under->Coordinates.x, under->Coordinates.y + 1);
        if (!Free(front) || !Free(back)) continue;
        foe = candidate.Get();
        Stand(Hero(0), *back);
        break;
    }
    ASSERT_TRUE(foe) << "no foe of the room has free cells before and behind him";
    const auto& figure = *foe->VisualEntity.As<EntityVisualBase>();
    const auto& acting = *Hero(0).VisualEntity.As<EntityVisualBase>();
    View().HighlightCurrent(*back);
    Wait(1);
    EXPECT_EQ(View().SeeThrough().ShareOf(figure), 0.0f) << foe->Name() << " is drawn as a sieve";
    const Engine::Camera& view = *Camera().CombatCameraComponent;
    const Rect bar = figure.HealthbarController->HealthbarRoot->ScreenRect();
    ASSERT_TRUE(Engine::Overlap(bar, *acting.OnScreen(view), 0)) << "the bar lies clear of the acting hero anyway";
    EXPECT_EQ(Opacity(*foe), 1.0f) << foe->Name() << "'s bar is faint in the player's turn";

    // In the foe's turn, the hero right before him.
    Stand(Hero(1), *front);
    View().HighlightCurrent(*foe->OccupiedCell());
    Wait(1);
    const auto& hero = *Hero(1).VisualEntity.As<EntityVisualBase>();
    EXPECT_EQ(View().SeeThrough().ShareOf(hero), 0.0f) << "the hero before the acting foe is drawn as a sieve";
    EXPECT_TRUE(ReadsAsItsOwn(Hero(1))) << "the hero's bar has left his head";
    EXPECT_TRUE(ShowsAround(Hero(1), *foe)) << "the hero's bar lies faint, or at its size, across the acting foe";
    EXPECT_EQ(Whole(Hero(1)), 1.0f) << "the edge faded too, and the bar no longer shows where it is";

    View().UnhighlightCurrent();
    Wait(1);
    EXPECT_EQ(View().SeeThrough().ShareOf(figure), 0.0f);
    EXPECT_EQ(View().SeeThrough().ShareOf(hero), 0.0f);
}

/// The tutorial's rooms, as a stranger plays them, seen by the battle's own camera leaning to the acting hero.
class SlowTutorialColumns : public FieldBarsFixture {};

// In every room of the tutorial, with the acting hero right behind a foe and another hero right before the foe, the
// three in one column as the gate's second round leaves them: the acting hero's ring shows past whatever stands before
// it, every bar stands over its own figure's head, and a hero's bar is drawn whole, smaller where it lies across
// another figure, which shows around it and not through it.
TEST_P(SlowTutorialColumns, NothingCoversTheActingHerosRingAndEveryBarStandsOverItsOwnHead) {
    std::vector<std::string> problems;
    int columns = 0;
    InEveryTutorialRoom([&](const std::string& room) {
        CombatCamera& camera = Camera();
        const Engine::Camera& view = *camera.CombatCameraComponent;
        for (const auto& foe : Simulator->Enemies) {
            const KorvexGridCell* under = foe && foe->InSimulation() ? foe->OccupiedCell() : nullptr;
            KorvexGridCell* back = under ? Grid().GetGridCell(under->Coordinates.x, under->Coordinates.y + 1) : nullptr;
            const KorvexGridCell* front =
                under ? Grid().GetGridCell(under->Coordinates.x, under->Coordinates.y - 1) : nullptr;
            if (!Free(back) || !Free(front)) continue;
            ++columns;
            const std::string where = fmt::format("{} at {}x{}, the column at {},{}", room, GetParam().x, GetParam().y,
                                                  under->Coordinates.x, under->Coordinates.y);
            Stand(Hero(0), *back);
            Stand(Hero(1), *front);
            Await(camera.TurnStartFocusPlayer(Hero(0)));
            View().HighlightCurrent(*back);
            Wait(1);
            std::vector<const Combatant*> standing;
            for (const auto* side : {&Simulator->Players, &Simulator->Enemies})
                for (const auto& figure : *side)
                    if (figure && figure->InSimulation() && figure->VisualEntity) standing.push_back(figure.Get());
            // The ring, as drawn among the figures and on the bare floor: most of it shows.
            const Engine::Vec2i size = App().ScreenSize();
            const Engine::SceneObject& ring = *View().CurrentCharacterIndicator;
            const std::vector<bool> inColumn = Testing::SeenPixels(ring, view, Engine::TakePicture(view, size));
            std::vector<Engine::Renderer*> bodies;
            for (const Combatant* figure : standing)
                for (Engine::Renderer* renderer : figure->VisualEntity.As<EntityVisualBase>()->OpaqueRenderers())
                    if (renderer->Enabled()) bodies.push_back(renderer);
            for (Engine::Renderer* renderer : bodies) renderer->SetEnabled(false);
            const std::vector<bool> alone = Testing::SeenPixels(ring, view, Engine::TakePicture(view, size));
            for (Engine::Renderer* renderer : bodies) renderer->SetEnabled(true);
            int all = 0, shown = 0;
            for (size_t i = 0; i < alone.size(); ++i) {
                all += alone[i];
                shown += alone[i] && inColumn[i];
            }
            if (static_cast<float>(shown) < static_cast<float>(all) * LeastRingShown)
                problems.push_back(
                    fmt::format("{}: the acting hero's ring shows {} of its {} pixels", where, shown, all));
            for (const Combatant* figure : standing) {
                const auto* bar = figure->VisualEntity.As<EntityVisualBase>()->HealthbarController.Get();
                if (!bar || !bar->HealthbarRoot || !bar->HealthbarRoot->Owner().ActiveInHierarchy()) continue;
                if (bar->HealthBarType == DisplayType::Standard && !ReadsAsItsOwn(*figure))
                    problems.push_back(fmt::format("{}: {}'s bar has left its head", where, figure->Name()));
                // A foe's bar is read whole in the player's turn, to choose whom to strike.
                if (figure->HasCategory(GridEntityCategory::Enemy)) continue;
                for (const Combatant* other : standing)
                    if (other != figure && !ShowsAround(*figure, *other))
                        problems.push_back(fmt::format("{}: {}'s bar lies faint, or at its size, across {}", where,
                                                       figure->Name(), other->Name()));
            }
        }
    });
    EXPECT_GE(columns, 2) << "the tutorial's rooms leave no column to look at";
    EXPECT_THAT(problems, testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Screens, SlowTutorialColumns,
                         testing::Values(Engine::Vec2i(1024, 768), Engine::Vec2i(1280, 720), Engine::Vec2i(2520, 1080)),
                         [](const auto& info) { return fmt::format("{}x{}", info.param.x, info.param.y); });

INSTANTIATE_TEST_SUITE_P(Screens, FieldBarsOverFigures,
                         testing::Values(Engine::Vec2i(1280, 720), Engine::Vec2i(2520, 1080)),
                         [](const auto& info) { return fmt::format("{}x{}", info.param.x, info.param.y); });

INSTANTIATE_TEST_SUITE_P(Screens, SlowFieldBars,
                         testing::Values(Engine::Vec2i(1024, 768), Engine::Vec2i(1280, 720), Engine::Vec2i(2520, 1080)),
                         [](const auto& info) { return fmt::format("{}x{}", info.param.x, info.param.y); });

using LowBars = FieldBarsFixture;

// A foe on his last points, seen as small as the field draws a bar on a small screen, keeps a fill that is plainly
// seen: a few pixels at the least, in the brighter fill of a foe on a third of his health or less. A full bar keeps the
// full fill, and a fallen foe's is empty.
TEST_P(LowBars, AFoeOnHisLastPointsShowsAPlainFill) {
    LoadAlone("Tutorial/Rooms/Square");
    PlayToTurnOf(Hero(0));
    Step(2);
    auto& bar = *Engine::Ref(Enemy().VisualEntity.As<EntityVisualBase>()->HealthbarController);
    const struct {
        float Health;
        float LeastPixels;
        bool Low;
    } cases[] = {{1, 4, true}, {7, 9, true}, {12, 15, false}, {24, 30, false}, {0, 0, false}};
    for (const auto& c : cases) {
        bar.Health = c.Health;
        bar.MaxHealth = 24;
        bar.UpdateHealthBarVisuals();
        Step(2);
        const float fill = bar.HealthbarRect->ScreenRect().Size.x;
        if (c.Health > 0) {
            EXPECT_GE(fill, c.LeastPixels) << c.Health << " of 24";
        } else {
            EXPECT_EQ(fill, 0) << "a fallen foe";
        }
        EXPECT_EQ(bar.HealthbarImage->Sprite == bar.EnemyLowHealthSprite, c.Low) << c.Health << " of 24";
        if (!c.Low) EXPECT_EQ(bar.HealthbarImage->Sprite, bar.EnemyHealthSprite) << c.Health << " of 24";
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, LowBars, testing::Values(Engine::Vec2i(1024, 768)),
                         [](const auto& info) { return fmt::format("{}x{}", info.param.x, info.param.y); });

}  // namespace
