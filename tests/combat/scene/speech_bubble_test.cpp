#include <functional>

#include "combat/hud/canvas_health_bar_controller.h"
#include "combat/hud/touch/drawn_figures.h"
#include "combat/scene/combat_camera.h"
#include "combat/scene/combat_visualiser.h"
#include "combat/scene/speech_bubble_placement.h"
#include "combat/simulation/arena/korvex_grid_cell.h"
#include "combat/simulation/entities/environment.h"
#include "combat/simulation/rooms/room_instance.h"
#include "combat/visuals/entities/entity_visual_base.h"
#include "engine/base/rectangles.h"
#include "engine/render/bounds.h"
#include "engine/render/camera.h"
#include "engine/render/renderers/mesh_renderer.h"
#include "engine/render/renderers/renderer.h"
#include "engine/scene/world.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "support/battle_views_fixture.h"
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
        // Nothing is clear: what covers least.
        {"under a wall", {{{0, 320}, {1000, 280}}}, 0},
    };
    for (const Case& test : cases) {
        const SpeechBubblePlacement placed = PlaceSpeechBubble(Head, Size, Tail, test.KeepClear, Screen, 25, 300);
        EXPECT_EQ(placed.Lift, test.Lift) << test.Name;
        EXPECT_EQ(placed.Body.Min, (Vec2{450 + test.Aside, 300 + test.Lift})) << test.Name;
    }
}

TEST(SpeechBubblePlacement, StaysOnTheScreen) {
    // At the side, the bubble moves along with its tail towards the head; near the top it rises no further.
    EXPECT_EQ(PlaceSpeechBubble({20, 300}, Size, Tail, {}, Screen, 25, 300).Body.Min, (Vec2{0, 300}));
    EXPECT_EQ(PlaceSpeechBubble({990, 300}, Size, Tail, {}, Screen, 25, 300).Body.Min, (Vec2{900, 300}));
    const Rect behind{{480, 470}, {40, 200}};
    EXPECT_LE(PlaceSpeechBubble({500, 460}, Size, Tail, {&behind, 1}, Screen, 25, 300).Body.Max().y, 600);
}

/// Every authored room, as the battle's camera shows it at the start of each hero's turn, with the bubble over that
/// hero: the bubble covers no other figure, and no piece of scenery standing on another cell.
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
        // A risen bubble's stem comes down to the middle of the speaker's bar.
        Engine::SceneObject& stem = *Engine::Ref(View().SpeechBubbleStem);
        const auto* shown = Engine::Ref(speaker.VisualEntity.As<EntityVisualBase>())->HealthbarController.Get();
        const CanvasHealthBarController* own = shown ? shown->OverFigure() : nullptr;
        if (stem.ActiveInHierarchy() && own && own->HealthbarRoot) {
            const Rect reach = Engine::RectTransform::Of(stem).ScreenRect();
            const Rect bar = own->HealthbarRoot->ScreenRect();
            const bool joins = reach.Min.y <= bar.Max().y + 2 * Slack + 4 && reach.Min.x <= bar.Center().x + Slack &&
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

        // What the room lays over the floor of a cell, such as rough ground.
        const Engine::Vec3 standing = speaker.OccupiedCell()->WorldPosition;
        for (const auto& look : Engine::Ref(Simulator->CurrentRoomInstance)->OtherVisRoot->Children()) {
            if (look->GetComponent<EntityVisualBase>() || !look->ActiveInHierarchy()) continue;
            const Engine::Vec3 apart = look->Position() - standing;
            if (std::abs(apart.x) < 1 && std::abs(apart.z) < 1) continue;
            if (const auto seen = Drawn(*look, camera); seen && covers(*seen))
                Problems.push_back(fmt::format("{}: the bubble {} covers {} {}", where, Testing::Show(bubble),
                                               look->Name(), Testing::Show(*seen)));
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

}  // namespace
