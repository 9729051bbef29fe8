#include <gmock/gmock.h>

#include "combat/hud/canvas_health_bar_controller.h"
#include "combat/hud/combat_ui_input_system.h"
#include "combat/hud/controls/dragable_card.h"
#include "combat/hud/touch/combat_touch_canvas_drag.h"
#include "combat/scene/combat_visualiser.h"
#include "combat/simulation/arena/korvex_grid_cell.h"
#include "combat/visuals/entities/entity_visual_base.h"
#include "engine/base/rectangles.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "support/battle_hud_parts.h"
#include "support/battle_views_fixture.h"
#include "support/fake_texts.h"
#include "support/screen_boxes.h"
#include "support/screen_shapes.h"
#include "support/source_texts.h"

namespace {

using namespace Korvex::Combat;
using Engine::Rect;
using Engine::Vec2;

/// How near the hit chance's words may come to a bar, in screen points: touching one, they read as lying on it.
constexpr float BarGap = 2.0f;

/// A foe aimed at on each cell along the edges of the board, its top row and its side columns, where the places around
/// it that the hit chance takes run into the HUD, the screen's edge and the bars of the row before it: seen through the
/// battle's own overview, in the language and at the screen of the test.
class HitChanceAtTheEdges : public Testing::BattleViewsFixture {
protected:
    void SetUp() override {
        BattleViewsFixture::SetUp();
        static constexpr const char* Names[] = {"English", "German", "Spanish"};
        const size_t column = static_cast<size_t>(std::ranges::find(Names, std::string_view(Language())) - Names);
        Testing::ProvideTexts(Testing::SourceTexts().at(column));
    }

    static const char* Language() {
        const Engine::Vec2i size = GetParam();
        return size.x * 3 == size.y * 4 ? "German" : size.x * 9 > size.y * 16 ? "Spanish" : "English";
    }

    /// Moves the figure to the cell, as a walk there leaves it.
    void Move(Combatant& figure, KorvexGridCell& cell) {
        figure.VacateGridCell(&cell, false);
        figure.Owner().SetPosition(cell.WorldPosition);
        Engine::Ref(figure.VisualEntity.As<EntityVisualBase>())->Owner().SetPosition(cell.WorldPosition);
        figure.OccupyGridCell(false);
    }

    bool Free(const KorvexGridCell* cell, const Combatant& but) const {
        return cell && !cell->InDeadzone() && CanHoldAFigure(*cell) &&
               std::ranges::none_of(cell->OccupyingEntities, [&](const auto& entity) {
                   return entity.Get() != &but && dynamic_cast<const Combatant*>(entity.Get());
               });
    }

    /// Whether the cell lies on an edge of the board: nothing a figure stands on beyond it, up or to a side.
    bool OnAnEdge(const KorvexGridCell& cell) const {
        for (const Engine::Vec2i& step : {Engine::Vec2i(0, 1), Engine::Vec2i(-1, 0), Engine::Vec2i(1, 0)}) {
            const KorvexGridCell* beyond = Grid().GetGridCell(cell.Coordinates.x + step.x, cell.Coordinates.y + step.y);
            if (!beyond || beyond->InDeadzone()) return true;
        }
        return false;
    }

    /// Where the bar of each figure standing now is drawn, with its marks, and whose it is.
    std::vector<std::pair<std::string, Rect>> Bars() const {
        std::vector<std::pair<std::string, Rect>> bars;
        for (const Combatant* figure : Standing()) {
            const auto* visual = figure->VisualEntity.As<EntityVisualBase>();
            const CanvasHealthBarController* own = visual ? visual->HealthbarController.Get() : nullptr;
            const CanvasHealthBarController* shown = own ? own->OverFigure() : nullptr;
            if (!shown || !shown->HealthbarRoot || !shown->HealthbarRoot->Owner().ActiveInHierarchy() ||
                shown->HealthBarType != CanvasHealthBarController::HealthBarDisplayType::Standard)
                continue;
            bars.emplace_back(figure->Owner().Name() + "'s bar", shown->MarkedScreenRect());
        }
        return bars;
    }

    std::vector<std::pair<std::string, Rect>> HudShown() const {
        Engine::RectTransform::FlushLayouts();
        std::vector<std::pair<std::string, Rect>> rects;
        Engine::SceneObject& hud = *Engine::Ref(Engine::Scenes().FindObject("Hud/SafeArea"));
        for (const char* path : Testing::BattleHudParts) {
            Engine::SceneObject* part = hud.FindChild(path);
            if (part && part->ActiveInHierarchy())
                rects.emplace_back(path, Engine::RectTransform::Of(*part).ScreenRect());
        }
        return rects;
    }

    /// Aims from a cell beside the foe at it on every edge cell of the loaded room in turn, the longest hit chance
    /// shown, its dodge and its weak spot under it, and notes where its words are cut by the screen, lie under the HUD
    /// or touch a bar, the foe's own among them.
    void AimAlongTheEdges(const std::string& room) {
        PlayToTheOverview();
        Combatant* foe = nullptr;
        for (const auto& enemy : Simulator->Enemies) {
            const auto* visual = enemy ? enemy->VisualEntity.As<EntityVisualBase>() : nullptr;
            if (!foe && enemy->InSimulation() && enemy->Children.empty() && visual && visual->HealthbarController &&
                visual->HealthbarController->HealthBarType == CanvasHealthBarController::HealthBarDisplayType::Standard)
                foe = enemy.Get();
        }
        if (!foe) return;
        CombatVisualiser& view = View();
        const Rect screen{{0, 0}, Vec2(App().ScreenSize())};
        for (const auto& cell : Grid().Cells()) {
            if (cell->InDeadzone() || !CanHoldAFigure(*cell) || !OnAnEdge(*cell) || !Free(cell.Get(), *foe)) continue;
            // The hero strikes from the cell before it, or from one beside it on the board's side.
            KorvexGridCell* from = nullptr;
            for (const Engine::Vec2i& step : {Engine::Vec2i(0, -1), Engine::Vec2i(1, 0), Engine::Vec2i(-1, 0)}) {
                KorvexGridCell* next = Grid().GetGridCell(cell->Coordinates.x + step.x, cell->Coordinates.y + step.y);
                if (!from && Free(next, Hero(0))) from = next;
            }
            if (!from) continue;
            Move(*foe, *cell);
            Move(Hero(0), *from);
            Step(2);
            ++Aimed;
            view.ShowAttackArc(from->WorldPosition, cell->WorldPosition, 85);
            view.ShowDodgeChance(12);
            view.ShowWeakness(25);
            Step(3);
            const std::string where = fmt::format("{} at {}x{} in {}, a foe on {},{}", room, screen.Size.x,
                                                  screen.Size.y, Language(), cell->Coordinates.x, cell->Coordinates.y);
            const std::optional<Rect> chance = view.AttackLabelOnScreen();
            if (!chance) {
                Problems.push_back(where + ": no hit chance shows");
            } else {
                const Rect near{chance->Min - Vec2(BarGap), chance->Size + Vec2(2 * BarGap)};
                if (!Engine::Within(*chance, screen))
                    Problems.push_back(where + ": the hit chance is cut by the screen");
                for (const auto& [part, rect] : HudShown())
                    if (Engine::SharedArea(*chance, rect) > 0) Problems.push_back(where + ": it lies under " + part);
                for (const auto& [whose, rect] : Bars())
                    if (Engine::SharedArea(near, rect) > 0) Problems.push_back(where + ": it touches " + whose);
            }
            view.HideAttackArc();
        }
    }

    std::vector<std::string> Problems;
    int Aimed = 0;
};

// The first rooms that a player fights in, the tutorial's and the first act's: on every edge of their boards the hit
// chance is read whole, on the screen and off the HUD, and touches no bar, neither the target's nor a neighbour's.
TEST_P(HitChanceAtTheEdges, StaysOnTheScreenOffTheHudAndClearOfEveryBar) {
    std::vector<std::string> rooms;
    for (const std::string& room : AuthoredRooms())
        if (room.starts_with("Tutorial/") || room.starts_with("Rooms/Act1/")) rooms.push_back(room);
    ASSERT_GE(rooms.size(), 8u);
    for (const std::string& room : rooms) {
        LoadAlone(room);
        AimAlongTheEdges(room);
        UnloadBattle();
    }
    EXPECT_GT(Aimed, 100) << "too few edge cells were aimed at";
    EXPECT_THAT(Problems, testing::IsEmpty());
}

// The attack card dragged onto a foe of the tutorial's rooms lies on it, with the finger under it: the hit chance, the
// weak spot's line with it, stands on its dark plate clear of what the card's ghost draws and of the finger that holds
// it, wherever on the foe the finger rests.
TEST_P(HitChanceAtTheEdges, StandsOnItsPlateClearOfTheCardDraggedOntoTheFoe) {
    int aimed = 0;
    for (const std::string& room : AuthoredRooms()) {
        if (!room.starts_with("Tutorial/")) continue;
        LoadAlone(room);
        CombatVisualiser& view = View();
        ASSERT_TRUE(view.AttackLabelPlate) << "the hit chance has no plate";
        const CombatUIInputSystem* input = Engine::Scenes().FindComponent<CombatUIInputSystem>();
        ASSERT_TRUE(input && input->AttackCard && input->AttackCard->CanvasDrag);
        AttackCard& card = *input->AttackCard;
        card.SetActive(true);
        const Engine::SceneObject& ghost = *Engine::Ref(card.GhostAbilityCardTransform);
        for (const auto& enemy : Simulator->Enemies) {
            const auto* visual = enemy ? enemy->VisualEntity.As<EntityVisualBase>() : nullptr;
            if (!enemy->InSimulation() || !visual || !visual->HealthbarController) continue;
            const Engine::Camera& camera = *Engine::Ref(view.Camera);
            const Engine::Vec3 at = camera.WorldToScreenPoint(enemy->Owner().Position() + Engine::Vec3(0, 0.8f, 0));
            for (const Vec2& nudge : {Vec2(0, 0), Vec2(-8, 0), Vec2(8, 0), Vec2(0, 10)}) {
                const Vec2 finger = Vec2(at) + nudge * (App().ScreenSize().y / 1080.0f);
                card.CanvasDrag->OnBeginDrag({.Position = finger, .PressPosition = finger});
                view.ShowAttackArc(Hero(0).Owner().Position(), enemy->Owner().Position(), 100);
                view.ShowWeakness(25);
                Step(3);
                ++aimed;
                const std::string where = fmt::format("{} in {}, the finger on {} at {:.0f},{:.0f}", room, Language(),
                                                      enemy->Name(), finger.x, finger.y);
                const std::optional<Rect> label = view.AttackLabelOnScreen();
                // What the ghost draws, and the finger under it: the line from where it presses to the ghost's foot.
                const Rect box = Testing::ScreenRectOf(ghost);
                Rect dragged{{finger.x - 1, box.Min.y}, {2, finger.y - box.Min.y}};
                for (const Engine::Image* image : ghost.GetComponentsInChildren<Engine::Image>())
                    if (image->IsActiveAndEnabled() && image->Sprite)
                        dragged = Engine::Union(dragged, Testing::ScreenRectOf(image->Owner()));
                if (!label) {
                    Problems.push_back(where + ": no hit chance shows");
                } else if (Engine::Overlap(*label, dragged, 0.0f)) {
                    Problems.push_back(where + ": the hit chance " + Testing::Show(*label) + " lies under the card " +
                                       Testing::Show(dragged));
                }
                if (!view.AttackLabelPlate->ActiveInHierarchy()) {
                    Problems.push_back(where + ": the hit chance stands on no plate");
                } else if (const Rect plate = Testing::ScreenRectOf(*view.AttackLabelPlate);
                           label && !Engine::Within(*label, {plate.Min - Vec2(1), plate.Size + Vec2(2)})) {
                    Problems.push_back(where + ": its words run off the plate");
                }
                card.CanvasDrag->OnEndDrag({.Position = finger, .PressPosition = finger});
                view.HideAttackArc();
                Step();
            }
        }
        UnloadBattle();
    }
    EXPECT_GT(aimed, 8) << "too few foes were aimed at";
    EXPECT_THAT(Problems, testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Screens, HitChanceAtTheEdges, Testing::ScreenShapes, Testing::ShapeName);

}  // namespace
