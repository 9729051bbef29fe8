#include <functional>

#include "app/game.h"

#include "combat/hud/canvas_health_bar_controller.h"
#include "combat/hud/touch/drawn_figures.h"
#include "combat/scene/combat_camera.h"
#include "combat/scene/combat_visualiser.h"
#include "combat/scene/speech_bubble_placement.h"
#include "combat/simulation/arena/korvex_arena_grid.h"
#include "combat/simulation/arena/korvex_grid_cell.h"
#include "combat/simulation/battle/combat_simulator.h"
#include "combat/simulation/entities/environment.h"
#include "combat/simulation/entities/tile.h"
#include "combat/simulation/rooms/room_instance.h"
#include "combat/visuals/entities/board_feature_note.h"
#include "combat/visuals/entities/entity_visual_base.h"
#include "combat/visuals/entities/prop_visuals.h"
#include "core/core_manager.h"
#include "dialogue/dialogue_system.h"
#include "dialogue/hints/drag_hints.h"
#include "engine/base/rectangles.h"
#include "engine/render/bounds.h"
#include "engine/render/camera.h"
#include "engine/render/renderers/mesh_renderer.h"
#include "engine/render/renderers/renderer.h"
#include "engine/scene/world.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "support/battle_views_fixture.h"
#include "support/game_fixture.h"
#include "support/guide_steps.h"
#include "support/screen_boxes.h"

namespace {

using namespace Korvex::Combat;
using Engine::Rect;
using Engine::Vec2;

// A bubble of 100 by 100 whose tail's tip lies at the middle of its foot, over a head at (500, 300), on a screen of
// 1000 by 600, tried a quarter of its height higher each time, up to three heights.
constexpr Vec2 Head{500, 300}, Size{100, 100}, Tail{0.5f, 0};
constexpr Rect Screen{{0, 0}, {1000, 600}};

TEST(SpeechBubblePlacement, RisesAsLittleAsClearsWhatStandsOverTheHeadAndGoesAsideOnlyWhenNothingAboveIsClear) {
    struct Case {
        const char* Name;
        std::vector<Rect> KeepClear;
        float Lift;
        /// Where the tail's tip stands from over the head.
        float Aside = 0;
    };
    const Case cases[] = {
        {"nothing near", {}, 0},
        {"a rock on the cell behind", {{{480, 320}, {40, 30}}}, 50},
        {"a rock, and a foe's bar over it", {{{480, 320}, {40, 30}}, {{470, 410}, {60, 8}}}, 125},
        {"a figure beside the head, clear of the bubble", {{{560, 250}, {40, 80}}}, 0},
        {"a tall foe behind: up on the left", {{{490, 320}, {20, 400}}}, 25, -75},
        {"and another on the left: up on the right", {{{490, 320}, {20, 400}}, {{380, 300}, {60, 300}}}, 25, 75},
        {"hemmed in below and above", {{{440, 300}, {120, 60}}, {{440, 440}, {120, 160}}}, 25, -150},
        // No step aside clears the pillars: right beside the middle one, in the gap next to it.
        {"between pillars, in a gap that the steps aside stride over",
         {{{470, 320}, {60, 280}}, {{640, 320}, {60, 280}}, {{300, 320}, {60, 280}}},
         25,
         -80},
        // Nothing is clear: what covers least.
        {"under a wall", {{{0, 320}, {1000, 280}}}, 0},
    };
    for (const Case& test : cases) {
        const SpeechBubblePlacement placed = PlaceSpeechBubble(Head, Size, Tail, test.KeepClear, Screen, 25, 300);
        EXPECT_EQ(placed.Lift, test.Lift) << test.Name;
        EXPECT_EQ(placed.Body.Min, (Vec2{450 + test.Aside, 300 + test.Lift})) << test.Name;
    }
}

TEST(SpeechBubblePlacement, SlidesAlongTheHeadRatherThanRiseWhereThatClearsIt) {
    struct Case {
        const char* Name;
        Rect KeepClear;
        float Slide;
        Vec2 Min;
        float Lift;
    };
    const Case cases[] = {
        {"a corner on the left: along to the right", {{430, 300}, {30, 60}}, 25, {460, 300}, 0},
        {"a corner on the right: along to the left", {{535, 300}, {30, 60}}, 25, {435, 300}, 0},
        {"no sliding: up past it", {{430, 300}, {30, 60}}, 0, {450, 375}, 75},
        {"further aside than the tail may stand from the head: up past it", {{430, 300}, {50, 60}}, 25, {450, 375}, 75},
    };
    for (const Case& test : cases) {
        const SpeechBubblePlacement placed =
            PlaceSpeechBubble(Head, Size, Tail, {&test.KeepClear, 1}, Screen, 25, 300, {}, {},
                              std::numeric_limits<float>::infinity(), test.Slide);
        EXPECT_EQ(placed.Body.Min, test.Min) << test.Name;
        EXPECT_EQ(placed.Lift, test.Lift) << test.Name;
    }
}

TEST(SpeechBubblePlacement, ItsStemCrossesNoOtherFigure) {
    // Straight over the head, the bubble would have to rise past the bar of a foe standing behind, and its stem would
    // run up through the foe: it stands up beside the head instead, where its slanting stem passes below the foe.
    const Rect foe{{490, 330}, {30, 60}}, foesBar{{480, 395}, {50, 8}};
    const std::vector<Rect> body{foe, foesBar}, stemClear{foe, foesBar};
    const SpeechBubblePlacement placed =
        PlaceSpeechBubble(Head, Size, Tail, body, Screen, 25, 300, {Tail, 4, stemClear});
    EXPECT_EQ(placed.Body.Min, (Vec2{375, 325}));
    for (const Rect& piece : StemOnScreen(placed.Body.Min + Tail * Size, Head, 4))
        for (const Rect& other : stemClear) EXPECT_EQ(Engine::SharedArea(piece, other), 0) << Testing::Show(piece);
    // Without a stem to keep clear, it rises straight up past the bar.
    EXPECT_EQ(PlaceSpeechBubble(Head, Size, Tail, body, Screen, 25, 300).Body.Min, (Vec2{450, 425}));
}

TEST(SpeechBubblePlacement, WhereNothingIsClearItCoversTheLitCellsRatherThanAFigure) {
    // The lit cells fill the screen from a little over the head, and a figure stands just over it. Straight over the
    // head the bubble would hide least of the cells, but some of the figure: it stands beside the head instead, as low
    // as it can, and hides more of the cells.
    const Rect figure{{480, 320}, {40, 10}}, lit{{0, 380}, {1000, 220}};
    const SpeechBubblePlacement placed =
        PlaceSpeechBubble(Head, Size, Tail, {&figure, 1}, Screen, 25, 300, {}, {&lit, 1});
    EXPECT_EQ(placed.Body.Min, (Vec2{375, 325}));
    // Clear of both, it is as near as ever.
    const Rect far{{0, 500}, {1000, 100}};
    EXPECT_EQ(PlaceSpeechBubble(Head, Size, Tail, {}, Screen, 25, 300, {}, {&far, 1}).Body.Min, (Vec2{450, 300}));
}

// Far over the head a bubble is read as what stands under it: it climbs past the lit cells or the rubble behind the
// head only as far as it may climb past the nearest place that covers nothing else.
TEST(SpeechBubblePlacement, CoversTheLitCellsBehindTheHeadRatherThanClimbFarFromIt) {
    const Rect rubble{{480, 320}, {40, 30}};
    struct Case {
        const char* Name;
        float RatherRise;
        float Lift;
    } cases[] = {
        {"no limit: up past it", std::numeric_limits<float>::infinity(), 50},
        {"a quarter height: on it, by the head", 25, 0},
        {"half a height: just past it", 50, 50},
    };
    for (const Case& test : cases)
        EXPECT_EQ(PlaceSpeechBubble(Head, Size, Tail, {}, Screen, 25, 300, {}, {&rubble, 1}, test.RatherRise).Lift,
                  test.Lift)
            << test.Name;
    // What must stay in sight is never covered for it.
    EXPECT_EQ(PlaceSpeechBubble(Head, Size, Tail, {&rubble, 1}, Screen, 25, 300, {}, {}, 25).Lift, 50);
}

TEST(SpeechBubblePlacement, StaysOnTheScreen) {
    // At the side, the bubble moves along with its tail towards the head; near the top it rises no further.
    EXPECT_EQ(PlaceSpeechBubble({20, 300}, Size, Tail, {}, Screen, 25, 300).Body.Min, (Vec2{0, 300}));
    EXPECT_EQ(PlaceSpeechBubble({990, 300}, Size, Tail, {}, Screen, 25, 300).Body.Min, (Vec2{900, 300}));
    const Rect behind{{480, 470}, {40, 200}};
    EXPECT_LE(PlaceSpeechBubble({500, 460}, Size, Tail, {&behind, 1}, Screen, 25, 300).Body.Max().y, 600);
}

/// Every authored room, as the battle's camera shows it at the start of each hero's turn, with the bubble over that
/// hero: the bubble covers no other figure, and no piece of scenery standing on another cell. What the room lays flat
/// on the floor, as rough ground, it leaves in sight as it does the lit cells, only while that keeps it by the head.
class SlowSpeechBubble : public Testing::BattleViewsFixture {
protected:
    /// A box round a figure's triangles reaches its widest part on every side, and the bubble's corners are round: a
    /// bubble that shares a strip this wide with the box hides nothing of what it holds, in screen points.
    static constexpr float Slack = 3.0f;

    /// The box around what the camera draws of a piece of the field.
    static std::optional<Rect> Drawn(const Engine::SceneObject& piece, const Engine::Camera& camera) {
        std::optional<Rect> seen;
        for (const Engine::MeshRenderer* renderer : piece.GetComponentsInChildren<Engine::MeshRenderer>()) {
            if (!renderer->IsActiveAndEnabled()) continue;
            if (const auto drawn = DrawnOnScreen(*renderer, camera))
                seen = seen ? Engine::Union(*seen, *drawn) : *drawn;
        }
        return seen;
    }

    void Check(const std::string& where, const Combatant& speaker) {
        const Engine::Camera& camera = *Camera().CombatCameraComponent;
        const Rect bubble = Engine::RectTransform::Of(*Engine::Ref(View().SpeechBubble)).ScreenRect();
        const auto covers = [&](const Rect& other) { return Engine::Overlap(bubble, other, Slack); };
        // A risen bubble's stem comes down to touch the middle of the speaker's bar, not the ground in front of it.
        Engine::SceneObject& stem = *Engine::Ref(View().SpeechBubbleStem);
        const auto* shown = Engine::Ref(speaker.VisualEntity.As<EntityVisualBase>())->HealthbarController.Get();
        const CanvasHealthBarController* own = shown ? shown->OverFigure() : nullptr;
        if (stem.ActiveInHierarchy() && own && own->HealthbarRoot) {
            const Rect reach = Engine::RectTransform::Of(stem).ScreenRect();
            const Rect bar = own->HealthbarRoot->ScreenRect();
            const bool joins = reach.Min.y <= bar.Max().y + 1 && reach.Min.x <= bar.Center().x + Slack &&
                               reach.Max().x >= bar.Center().x - Slack;
            if (!joins)
                Problems.push_back(fmt::format("{}: the stem {} does not come down to the bar {}", where,
                                               Testing::Show(reach), Testing::Show(bar)));
        }
        for (const auto& [uid, entity] : Simulator->Entities) {
            if (!entity || entity.Get() == &speaker || !entity->InSimulation() || entity->Parent) continue;
            const KorvexGridCell* cell = entity->OccupiedCell();
            if (!cell || cell->InDeadzone() || cell == speaker.OccupiedCell()) continue;
            const EntityVisualBase* visual = View().GetEntityVisual(entity->UID);
            if (!visual) continue;
            const bool piece = entity.As<Environment>() != nullptr;
            if (!piece && !entity.As<Combatant>()) continue;
            const std::optional<Rect> seen = piece ? Drawn(visual->Owner(), camera) : DrawnOnScreen(*visual, camera);
            if (seen && covers(*seen))
                Problems.push_back(fmt::format("{}: the bubble {} covers {} on {},{} {}", where, Testing::Show(bubble),
                                               entity->Name(), cell->Coordinates.x, cell->Coordinates.y,
                                               Testing::Show(*seen)));
        }
    }

    /// In every authored room, at the start of each hero's turn, with the bubble over that hero as a dialogue that
    /// speaks of the turn shows it: `look` is called with where that is, and the hero.
    void AtEachHerosTurnUnderTheBubble(const std::function<void(const std::string& where, Combatant& hero)>& look) {
        InEveryAuthoredRoom([&](const std::string& room) {
            CombatCamera& camera = Camera();
            camera.TimeToMove = 0.01f;
            // The heroes run onto the field, and the first one's turn begins, as when a dialogue speaks of it.
            PlayToTurnOf(Hero(0));
            for (size_t slot = 0; slot < Simulator->Players.size(); ++slot) {
                Combatant& hero = Hero(slot);
                if (!hero.OccupiedCell()) continue;
                Await(camera.TurnStartFocusPlayer(hero));
                View().ShowSpeechBubble(*hero.OccupiedCell());
                // The bars follow their figures a frame after the camera has come to rest.
                Step(3);
                look(fmt::format("{} at {}x{}, over hero {}", room, GetParam().x, GetParam().y, slot + 1), hero);
                View().HideSpeechBubble();
            }
        });
        for (const std::string& problem : Problems) ADD_FAILURE() << problem;
    }

    std::vector<std::string> Problems;
};

TEST_P(SlowSpeechBubble, OverEachHeroAtItsTurnCoversNoOtherCellsFigureOrPiece) {
    AtEachHerosTurnUnderTheBubble([&](const std::string& where, Combatant& hero) { Check(where, hero); });
}

// While a bubble stands over the hero whose turn it is, as a dialogue's talking turn shows it, the hit chance of an
// aim at any foe in the room stands clear of the bubble and its stem, or is not shown at all. Nor does it cover the
// mark of the cell beside the foe where the hero would stand to strike.
TEST_P(SlowSpeechBubble, TheHitChanceOfAnAimNeverCoversTheBubbleNorTheStandMark) {
    AtEachHerosTurnUnderTheBubble([&](const std::string& where, Combatant& hero) {
        CombatVisualiser& view = View();
        for (const auto& foe : Simulator->Enemies) {
            if (!foe || !foe->InSimulation() || !foe->OccupiedCell()) continue;
            // The free cell beside the foe that is nearest the hero.
            const Engine::Vec2i at = foe->OccupiedCell()->Coordinates, from = hero.OccupiedCell()->Coordinates;
            KorvexGridCell* stand = nullptr;
            for (const Engine::Vec2i& step :
                 {Engine::Vec2i(0, -1), Engine::Vec2i(-1, 0), Engine::Vec2i(1, 0), Engine::Vec2i(0, 1)}) {
                KorvexGridCell* cell = Simulator->GridSystem->GetGridCell(at + step);
                if (!cell || (!cell->OccupyingEntities.empty() && cell != hero.OccupiedCell())) continue;
                const auto far = [&](const KorvexGridCell& c) {
                    return std::abs(c.Coordinates.x - from.x) + std::abs(c.Coordinates.y - from.y);
                };
                if (!stand || far(*cell) < far(*stand)) stand = cell;
            }
            if (stand) view.HighlightDestination(*stand);
            view.ShowAttackArc(hero.OccupiedCell()->WorldPosition, foe->Owner().Position(), 91);
            Step(3);
            const std::optional<Rect> label = view.AttackLabelOnScreen();
            if (label) {
                std::vector<Rect> covered = view.SpeechBubbleOnScreen();
                if (stand) {
                    Engine::Bounds mark;
                    for (const auto* piece : view.DestinationIndicator->GetComponentsInChildren<Engine::Renderer>())
                        mark.Include(piece->WorldBounds());
                    if (const auto seen = BoxOnScreen(mark, *view.Camera)) covered.push_back(*seen);
                }
                for (const Rect& under : covered) {
                    if (Engine::SharedArea(*label, under) > 0)
                        Problems.push_back(fmt::format("{}: the chance {} on {} covers {}", where,
                                                       Testing::Show(*label), foe->Name(), Testing::Show(under)));
                }
            }
            view.UnhighlightPath();
        }
        view.HideAttackArc();
    });
}

INSTANTIATE_TEST_SUITE_P(Screens, SlowSpeechBubble,
                         testing::Values(Engine::Vec2i(1024, 768), Engine::Vec2i(1280, 720), Engine::Vec2i(2520, 1080)),
                         [](const auto& info) { return fmt::format("{}x{}", info.param.x, info.param.y); });

/// The bubble where the authored content shows it: over the first hero in the first mission's lesson, as a new player
/// meets it, while the mentor speaks and then while the finger shows the walk. At each screen shape the bubble stands
/// by the speaker's head, it and its stem leave the speaker, the cells that the finger leads from and to, the other
/// figures and the ground that a note explains in sight, and a bubble risen on its stem lies on none of the cells lit
/// for the turn.
class SpeechBubbleInTheLesson : public Testing::GameFixture, public testing::WithParamInterface<Engine::Vec2i> {
protected:
    SpeechBubbleInTheLesson() {
        Options.FirstScene = Korvex::GameOptions().FirstScene;
        Options.Application.Size = GetParam();
    }

    /// Points spread over the cell's floor, short of its edges, as the camera shows them: a bubble over one of them
    /// hides part of the cell, whereas one that only touches the cell's corner across a slanting edge does not.
    static std::vector<Vec2> FloorPoints(const KorvexGridCell& cell, const Engine::Camera& camera) {
        std::vector<Vec2> points;
        for (int x = 0; x < 5; ++x) {
            for (int z = 0; z < 5; ++z) {
                const Engine::Vec3 at = cell.WorldPosition + Engine::Vec3(-0.8f + 0.4f * x, 0, -0.8f + 0.4f * z);
                points.emplace_back(camera.WorldToScreenPoint(at));
            }
        }
        return points;
    }

    static std::string Named(const KorvexGridCell& cell) {
        return fmt::format("cell {},{}", cell.Coordinates.x, cell.Coordinates.y);
    }

    /// `hinted` are the cells that the shown finger leads from and to.
    void Check(const std::string& when, const std::vector<const KorvexGridCell*>& hinted) {
        SCOPED_TRACE(when);
        auto& battle = *Engine::Ref(Engine::Scenes().FindComponent<CombatSimulator>());
        auto& view = *Engine::Ref(battle.CombatVisualiser.As<CombatVisualiser>());
        const Engine::Camera& camera = *Engine::Ref(view.Camera);
        ASSERT_TRUE(view.SpeechBubble->ActiveInHierarchy());
        const Rect body = Engine::RectTransform::Of(*Engine::Ref(view.SpeechBubble)).ScreenRect();
        // The body, and its stem in pieces along its slant.
        const std::vector<Rect> drawn = view.SpeechBubbleOnScreen();
        const auto on = [](const std::vector<Rect>& parts, Vec2 point) {
            return std::ranges::any_of(parts, [&](const Rect& part) { return part.Contains(point); });
        };

        const Combatant& speaker = Hero(battle);
        for (const auto& [uid, entity] : battle.Entities) {
            const auto* figure = entity ? entity.As<Combatant>() : nullptr;
            const EntityVisualBase* visual = figure ? view.GetEntityVisual(entity->UID) : nullptr;
            if (!visual || !figure->InSimulation() || !figure->OccupiedCell()) continue;
            const std::optional<Rect> seen = DrawnOnScreen(*visual, camera);
            if (!seen) continue;
            // The stem comes down to the speaker's head, but no part of the bubble lies on another figure.
            if (figure == &speaker) {
                EXPECT_FALSE(Engine::Overlap(body, *seen, 2.0f))
                    << "the speaker " << Testing::Show(*seen) << " lies under the bubble " << Testing::Show(body);
                continue;
            }
            for (const Rect& part : drawn)
                EXPECT_FALSE(Engine::Overlap(part, *seen, 2.0f))
                    << "the figure " << figure->Name() << " " << Testing::Show(*seen) << " lies under the bubble's "
                    << Testing::Show(part);
        }
        // Nor does the bubble lie on ground that a note explains, such as the rough cell beside the first hero: the
        // player must find what the note speaks of.
        int noted = 0;
        for (const Engine::Ref<KorvexGridCell>& cell : battle.GridSystem->Cells()) {
            if (!cell || cell->InDeadzone() || !FeatureNoteOn(*cell)) continue;
            ++noted;
            const auto points = FloorPoints(*cell, camera);
            EXPECT_FALSE(std::ranges::any_of(points, [&](Vec2 point) { return body.Contains(point); }))
                << "the bubble " << Testing::Show(body) << " lies on the noted " << Named(*cell);
        }
        EXPECT_GT(noted, 0) << "the lesson's room has ground that a note explains";
        for (const KorvexGridCell* cell : hinted) {
            const auto points = FloorPoints(*cell, camera);
            EXPECT_FALSE(std::ranges::any_of(points, [&](Vec2 point) { return on(drawn, point); }))
                << "the bubble " << Testing::Show(body) << " or its stem covers the finger's " << Named(*cell);
        }
        // By the speaker's head, where it reads as the speaker's: far over it, it stands over what lies behind. Risen
        // over the noted ground behind the head, its stem ties it to the head, a little further up.
        const bool risen = view.SpeechBubbleStem && view.SpeechBubbleStem->ActiveInHierarchy();
        const auto* bar = Engine::Ref(view.GetEntityVisual(speaker.UID))->HealthbarController.Get();
        const CanvasHealthBarController* over = bar ? bar->OverFigure() : nullptr;
        if (over && over->HealthbarRoot) {
            const Rect head = over->HealthbarRoot->ScreenRect();
            EXPECT_LE(body.Min.y - head.Max().y, body.Size.y * (risen ? 2.5f : 1.0f))
                << "the bubble " << Testing::Show(body) << " stands far over the speaker's bar " << Testing::Show(head);
        }
        // Risen on its stem, it stands clear of the lit cells; right over the head, it covers the cells behind the
        // speaker no more than the head does.
        int lit = 0;
        for (const Engine::Ref<KorvexGridCell>& cell : battle.GridSystem->Cells()) {
            const Tile* tile = cell ? cell->Tile.Get() : nullptr;
            const TileVisual* look = tile ? tile->TileVisualEntity() : nullptr;
            if (!look || !look->HighlightRenderer || !look->HighlightRenderer->IsActiveAndEnabled()) continue;
            ++lit;
            const auto points = FloorPoints(*cell, camera);
            if (risen)
                EXPECT_FALSE(std::ranges::any_of(points, [&](Vec2 point) { return body.Contains(point); }))
                    << "the risen bubble " << Testing::Show(body) << " lies on the lit " << Named(*cell);
        }
        EXPECT_GT(lit, 3) << "the hero's cells are lit while the mentor speaks of them";
    }

    static const Combatant& Hero(const CombatSimulator& battle) {
        // As the lesson names him.
        for (const auto& hero : battle.Players)
            if (hero && hero->Name().find("Hero1") != std::string::npos) return *hero;
        throw std::runtime_error("no first hero");
    }
};

TEST_P(SpeechBubbleInTheLesson, StandsByTheSpeakerAndLeavesItTheFingersCellsAndTheOthersInSight) {
    Play(Testing::StartInTheTown("first_battle"));
    Play(Testing::ToTheFirstMissionsMentor());
    Check("while the mentor speaks", {});
    Play("read line\nwait object Dialogue/Box/DragHere within 5\nwait 2");
    auto& system = *Engine::Ref(dynamic_cast<Studio::Dialogue::DialogueSystem*>(Studio::Core::CoreManager::Dialogue()));
    std::vector<const KorvexGridCell*> hinted;
    for (const auto* drag :
         Engine::Ref(system.CurrentDialogue())->Owner().GetComponentsInChildren<Studio::Dialogue::DragHereAction>()) {
        for (const std::string& path : {drag->SceneObjectPath, drag->DestinationObjectName}) {
            const Engine::SceneObject* object = Engine::Scenes().FindObject(path);
            if (const auto* cell = object ? object->GetComponent<KorvexGridCell>() : nullptr) hinted.push_back(cell);
        }
    }
    ASSERT_EQ(hinted.size(), 2u) << "the finger leads from the hero's cell to another";
    Check("while the finger shows the walk", hinted);
}

INSTANTIATE_TEST_SUITE_P(Screens, SpeechBubbleInTheLesson,
                         testing::Values(Engine::Vec2i(1024, 768), Engine::Vec2i(1280, 720), Engine::Vec2i(2520, 1080)),
                         [](const auto& info) { return fmt::format("{}x{}", info.param.x, info.param.y); });

}  // namespace
