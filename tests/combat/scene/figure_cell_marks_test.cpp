#include <gmock/gmock.h>

#include <map>

#include "combat/hud/canvas_health_bar_controller.h"
#include "combat/scene/combat_camera.h"
#include "combat/scene/combat_visualiser.h"
#include "combat/scene/figure_cell_marks.h"
#include "combat/simulation/arena/korvex_grid_cell.h"
#include "combat/simulation/rooms/room_conditions.h"
#include "combat/simulation/rooms/room_instance.h"
#include "combat/visuals/entities/combatant_visual.h"
#include "engine/render/camera.h"
#include "engine/render/drawing.h"
#include "engine/render/renderers/line_renderer.h"
#include "engine/render/renderers/renderer.h"
#include "engine/render/resources/texture.h"
#include "engine/scene/world.h"
#include "engine/ui/rect_transform.h"
#include "support/battle_views_fixture.h"
#include "support/seen_pixels.h"

namespace {

using namespace Korvex::Combat;
using Engine::Rect;
using Engine::Vec2;

/// How much of a mark, of what shows of it on the bare floor, must show among the figures and their bars: all but what
/// the bars cover, and the rim where the ring drawn over a figure is fainter than on the floor.
constexpr float LeastMarkShown = 0.65f;

/// A foe whose blow pins its target as the crossbowman's bolt does, with no roll, and heroes who pass their turns a
/// second after they begin.
constexpr const char* PinningContent = R"(
Test/PinningStrike: !KorvexCEGeneratorData
  GenerateConditions: [Attack, GeneratorMatch]
  Effect:
    Picking: !DistributorTargets_GridRangeBased {Range: Ranges/Adjacent, Include: Opponent}
    UsePickedTargetDistributor: true
    Modifiers:
      - {Modifier: !DamageModifier {ValueType: PercentageOfStrength, BypassDefense: true}, Value: 10}
      - Modifier: !MoveActionCountModifier {SetValue: true, BuffType: Negative}
        Value: 0
        ApplicationPhase: [TurnStart, ReceiverMatch]
        Lifetime: 1
        LifetimePhases: [TurnEnd, ReceiverMatch]
        Receivers: Receivers/Picked
Test/Pinner: !TestFighter {Health: 200, Look: Visuals/Guard, Attack: Test/PinningStrike}
Test/Passer: !TestFighter {Health: 200, Look: Visuals/Paladin, BehaviourOverride: Test/Linger}
)";

class PinnedMarks : public Testing::ShownBattleFixture {
protected:
    void SetUp() override {
        ShownBattleFixture::SetUp();
        Define(PinningContent);
    }
    static const CombatantVisual& Look(const Combatant& figure) { return *figure.VisualEntity.As<CombatantVisual>(); }
    /// The figures that show a pinned mark, each checked to lie on the floor under its figure.
    std::vector<std::string> ShowingPins() {
        const auto& marks = *Engine::Ref(Engine::Scenes().FindComponent<FigureCellMarks>());
        std::vector<std::string> pinned;
        for (const Combatant* figure : {&Hero(0), &Hero(1), &Enemy(0)}) {
            const Engine::SceneObject* mark = marks.PinnedMarkOf(Look(*figure));
            if (!mark) continue;
            pinned.push_back(figure == &Enemy(0) ? "foe" : figure == &Hero(0) ? "struck hero" : "other hero");
            const Engine::Vec3 apart = mark->Position() - Look(*figure).Owner().Position();
            EXPECT_LT(std::abs(apart.x) + std::abs(apart.z), 0.1f) << pinned.back() << "'s pin is not under it";
        }
        return pinned;
    }
};

// The pinned mark comes with the blow that pins, stays through the turn that the hero cannot walk in, and goes as that
// turn ends; the hero that nothing struck and the foe never show one.
TEST_F(PinnedMarks, ShowOnAPinnedFigureUntilItsPinnedTurnEnds) {
    LoadRoom("Legend: {p: {Use: Combat/Enemy, With: {Record: Test/Pinner}}}\nMap: |\n  p 1 . . 2",
             {"Test/Passer", "Test/Passer"});
    const auto& marks = *Engine::Ref(Engine::Scenes().FindComponent<FigureCellMarks>());
    Simulator->Run();
    StepUntil("the rings to show", [&] { return marks.MarkOf(Look(Hero(0))) != nullptr; });
    ASSERT_FALSE(FigureCellMarks::IsPinned(Hero(0)));
    EXPECT_THAT(ShowingPins(), testing::IsEmpty()) << "before the blow";

    StepUntil("the blow to pin the hero", [&] { return FigureCellMarks::IsPinned(Hero(0)); }, 60);
    Step(2);
    EXPECT_THAT(ShowingPins(), testing::ElementsAre("struck hero")) << "after the blow";

    PlayToTurnOf(Hero(0));
    Step(2);
    EXPECT_THAT(ShowingPins(), testing::ElementsAre("struck hero")) << "in the pinned turn";

    StepUntil("the pin to end", [&] { return !FigureCellMarks::IsPinned(Hero(0)); }, 60);
    Step(2);
    EXPECT_THAT(ShowingPins(), testing::IsEmpty()) << "after the pinned turn";
}

/// The tutorial's rooms with heroes and a foe in one column, as the gate's second round leaves them.
class SlowColumnCellMarks : public Testing::BattleViewsFixture {
protected:
    /// Puts the hero, figure and all, on the cell, where the battle then finds it: the acting one's ring follows it.
    void Stand(Combatant& hero, const KorvexGridCell& cell) {
        hero.VacateGridCell(nullptr, false);
        hero.Owner().SetPosition(cell.WorldPosition);
        hero.VisualEntity.As<EntityVisualBase>()->Owner().SetPosition(cell.WorldPosition);
        hero.OccupyGridCell(false);
    }
    static bool Free(const KorvexGridCell* cell) {
        return cell && !cell->InDeadzone() && CanHoldAFigure(*cell) &&
               std::ranges::none_of(cell->OccupyingEntities,
                                    [](const auto& entity) { return dynamic_cast<const Combatant*>(entity.Get()); });
    }
    static const CombatantVisual& Look(const Combatant& figure) { return *figure.VisualEntity.As<CombatantVisual>(); }
    /// Each figure whose mark is missing, stands away from it, has the other side's colour, or shows too little of
    /// itself past the figures and under the other figures' bars.
    void CheckEveryMark(const FigureCellMarks& marks, const std::string& where) {
        const Engine::Camera& camera = *Camera().CombatCameraComponent;
        const Engine::Vec2i size = App().ScreenSize();
        const std::vector<const Combatant*> standing = Standing();
        const Engine::Bitmap crowd = Engine::TakePicture(camera, size);
        for (const Combatant* figure : standing) {
            const Engine::SceneObject* mark = marks.MarkOf(Look(*figure));
            if (!mark) {
                Problems.push_back(fmt::format("{}: {} has no mark", where, figure->Name()));
                continue;
            }
            // Under its figure, wherever the figure is drawn: one whose walk is still to be shown stands where the
            // player sees it, and its mark with it.
            const Engine::Vec3 apart = mark->Position() - Look(*figure).Owner().Position();
            if (std::abs(apart.x) > 0.1f || std::abs(apart.z) > 0.1f)
                Problems.push_back(fmt::format("{}: {}'s mark is not under it", where, figure->Name()));
            const bool hero = figure->HasCategory(GridEntityCategory::Player);
            const auto* own = mark->GetComponentInChildren<Engine::Renderer>();
            const auto* side = (hero ? marks.HeroMark : marks.FoeMark)
                                   ->GetComponentInChildren<Engine::Renderer>(Engine::Inactive::Include);
            if (!own || !side || Engine::Vec3(own->Color) != Engine::Vec3(side->Color))
                Problems.push_back(fmt::format("{}: {}'s mark is not in its side's colour", where, figure->Name()));
            const std::vector<bool> inCrowd = Testing::SeenPixels(*mark, camera, crowd);
            // On the bare floor: every figure left undrawn.
            std::vector<Engine::Renderer*> bodies;
            for (const Combatant* other : standing)
                for (Engine::Renderer* renderer : Look(*other).OpaqueRenderers())
                    if (renderer->Enabled()) bodies.push_back(renderer);
            for (Engine::Renderer* renderer : bodies) renderer->SetEnabled(false);
            const std::vector<bool> alone = Testing::SeenPixels(*mark, camera, Engine::TakePicture(camera, size));
            for (Engine::Renderer* renderer : bodies) renderer->SetEnabled(true);
            // Every other figure's bar covers what lies under it, however faint it is drawn.
            std::vector<Rect> bars;
            for (const Combatant* other : standing) {
                const auto* bar = Look(*other).HealthbarController.Get();
                const auto* over = bar ? bar->OverFigure() : nullptr;
                if (other != figure && over && over->HealthbarRoot->Owner().ActiveInHierarchy())
                    bars.push_back(over->HealthbarRoot->ScreenRect());
            }
            int all = 0, shown = 0;
            for (size_t i = 0; i < alone.size(); ++i) {
                if (!alone[i]) continue;
                const Vec2 middle(static_cast<float>(i % size.x) + 0.5f, static_cast<float>(i / size.x) + 0.5f);
                ++all;
                shown +=
                    inCrowd[i] && std::ranges::none_of(bars, [&](const Rect& bar) { return bar.Contains(middle); });
            }
            const float share = all > 0 ? static_cast<float>(shown) / static_cast<float>(all) : 0.0f;
            Lowest = std::min(Lowest, share);
            if (share < LeastMarkShown)
                Problems.push_back(
                    fmt::format("{}: {}'s mark shows {:.0f}% of itself", where, figure->Name(), share * 100));
        }
    }

    std::vector<std::string> Problems;
    float Lowest = 1.0f;
};

// In every room of the tutorial, with a hero right behind a foe and the other two heroes one behind another before
// him, all in one column: every figure has a mark on its own cell in its side's colour, and enough of each shows
// past the figures before it and the bars over them that the player sees who stands on which cell. In the acting
// hero's close-up and in a foe's turn, when no ring marks the acting hero.
TEST_P(SlowColumnCellMarks, EveryFigureInAColumnShowsItsSidesMarkOnItsOwnCell) {
    int columns = 0;
    InEveryTutorialRoom([&](const std::string& room) {
        CombatCamera& camera = Camera();
        const auto* marks = Engine::Scenes().FindComponent<FigureCellMarks>();
        ASSERT_NE(marks, nullptr) << "the battle puts no marks under its figures";
        for (const auto& foe : Simulator->Enemies) {
            const KorvexGridCell* under = foe && foe->InSimulation() ? foe->OccupiedCell() : nullptr;
            const auto at = [&](int rows) {
                return under ? Grid().GetGridCell(under->Coordinates.x, under->Coordinates.y + rows) : nullptr;
            };
            if (!Free(at(1)) || !Free(at(-1)) || !Free(at(-2))) continue;
            ++columns;
            const std::string where = fmt::format("{} at {}x{}, the column at {},{}", room, GetParam().x, GetParam().y,
                                                  under->Coordinates.x, under->Coordinates.y);
            Stand(Hero(0), *at(1));
            Stand(Hero(1), *at(-1));
            Stand(Hero(2), *at(-2));
            Await(camera.TurnStartFocusPlayer(Hero(0)));
            View().HighlightCurrent(*at(1));
            Wait(1);
            CheckEveryMark(*marks, where + ", close-up");
            View().UnhighlightCurrent();
            Await(camera.TurnStartFocusEnemy(nullptr));
            Wait(1);
            CheckEveryMark(*marks, where + ", a foe's turn");
            // Nobody stands before the one nearest the camera: its ring lies on the floor only, under its own feet.
            const Engine::SceneObject& eye = camera.CombatCameraComponent->Owner();
            const auto depth = [&](const Combatant& figure) {
                return glm::dot(Look(figure).Owner().Position() - eye.Position(), eye.Forward());
            };
            const Combatant* nearest = &Hero(0);
            for (const Combatant* figure : {&Hero(1), &Hero(2), foe.Get()})
                if (depth(*figure) < depth(*nearest)) nearest = figure;
            if (marks->ThroughOf(Look(*nearest)) > 0.0f)
                Problems.push_back(fmt::format("{}: {}'s ring is drawn over figures though none stands before it",
                                               where, nearest->Name()));
        }
    });
    EXPECT_GE(columns, 2) << "the tutorial's rooms leave no column to look at";
    EXPECT_THAT(Problems, testing::IsEmpty());
    std::printf("least of a mark shown %.2f\n", Lowest);
}

// In every room with an exit, a hero in the row before an exit cell, nearer the camera, stands over the near edge of
// that cell's frame: still the frame shows nearly whole, so that the hero reads as standing before the exit, not on it.
// The fighters are drawn large on the field, and the hero's body spans a little of the frame's near edge.
TEST_P(SlowColumnCellMarks, AnExitsFrameShowsWholePastAHeroBeforeIt) {
    constexpr float LeastFrameShown = 0.9f;
    int exits = 0;
    for (const std::string& room : AuthoredRooms()) {
        LoadAlone(room);
        const RoomInstance* shown = Simulator->CurrentRoomInstance.Get();
        const RoomVictoryConditions* goal = shown ? shown->VictoryConditions.Get() : nullptr;
        if (!goal || !goal->EnableExitTiles || goal->ExitTileIndices.empty()) {
            UnloadBattle();
            continue;
        }
        PlayToTurnOf(Hero(0));
        CombatCamera& camera = Camera();
        camera.TimeToMove = 0.01f;
        const Engine::Camera& eye = *camera.CombatCameraComponent;
        const auto depth = [&](const KorvexGridCell& cell) {
            return glm::dot(cell.WorldPosition - eye.Owner().Position(), eye.Owner().Forward());
        };
        const KorvexGridCell* exit = Simulator->GridSystem->GetGridCell(goal->ExitTileIndices.back());
        for (const int rows : {-1, 1}) {
            const KorvexGridCell* before = Grid().GetGridCell(exit->Coordinates.x, exit->Coordinates.y + rows);
            if (!Free(before) || depth(*before) >= depth(*exit) ||
                std::ranges::find(goal->ExitTileIndices, before->GridIndex()) != goal->ExitTileIndices.end())
                continue;
            ++exits;
            Stand(Hero(1), *before);
            Await(camera.TurnStartFocusEnemy(nullptr));
            Wait(1);
            // The frame of that exit cell, the last one outlined, as drawn on the floor and over the figures.
            const CombatVisualiser& view = View();
            std::vector<const Engine::SceneObject*> frame{
                &Engine::Ref(view.ExitAreaLineRenderers.at(goal->ExitTileIndices.size() - 1))->Owner()};
            if (view.ExitAreaThroughLineRenderers.size() == goal->ExitTileIndices.size())
                frame.push_back(&Engine::Ref(view.ExitAreaThroughLineRenderers.back())->Owner());
            const Engine::Vec2i size = App().ScreenSize();
            const auto seenOf = [&](const Engine::Bitmap& picture) {
                std::vector<bool> seen(picture.Pixels.size(), false);
                for (const Engine::SceneObject* line : frame) {
                    const std::vector<bool> part = Testing::SeenPixels(*line, eye, picture);
                    for (size_t i = 0; i < seen.size(); ++i) seen[i] = seen[i] || part[i];
                }
                return seen;
            };
            const std::vector<bool> inCrowd = seenOf(Engine::TakePicture(eye, size));
            std::vector<Engine::Renderer*> bodies;
            for (const Combatant* figure : Standing())
                for (Engine::Renderer* renderer : Look(*figure).OpaqueRenderers())
                    if (renderer->Enabled()) bodies.push_back(renderer);
            for (Engine::Renderer* renderer : bodies) renderer->SetEnabled(false);
            const std::vector<bool> alone = seenOf(Engine::TakePicture(eye, size));
            for (Engine::Renderer* renderer : bodies) renderer->SetEnabled(true);
            int all = 0, seen = 0;
            for (size_t i = 0; i < alone.size(); ++i) {
                all += alone[i] ? 1 : 0;
                seen += alone[i] && inCrowd[i] ? 1 : 0;
            }
            const float share = all > 0 ? static_cast<float>(seen) / static_cast<float>(all) : 0.0f;
            Lowest = std::min(Lowest, share);
            if (share < LeastFrameShown)
                Problems.push_back(fmt::format("{} at {}x{}: the exit's frame shows {:.0f}% past the hero on {},{}",
                                               room, GetParam().x, GetParam().y, share * 100, before->Coordinates.x,
                                               before->Coordinates.y));
            break;
        }
        UnloadBattle();
    }
    EXPECT_GE(exits, 3) << "too few rooms with an exit to look at";
    EXPECT_THAT(Problems, testing::IsEmpty());
    std::printf("least of a frame shown %.2f\n", Lowest);
}

INSTANTIATE_TEST_SUITE_P(Screens, SlowColumnCellMarks,
                         testing::Values(Engine::Vec2i(1024, 768), Engine::Vec2i(1280, 720), Engine::Vec2i(2520, 1080)),
                         [](const auto& info) { return fmt::format("{}x{}", info.param.x, info.param.y); });

}  // namespace
