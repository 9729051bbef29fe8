// A cell held in the first mission, while the guide's tip waits for the first walk, says what it is beside the cell:
// its words hide no hero, foe or bar, no part of the HUD and not the tip, at every shape and in every language. In the
// line of notes they stood over both heroes beside the tip.
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "combat/hud/touch/drawn_figures.h"
#include "combat/scene/combat_camera.h"
#include "combat/scene/combat_visualiser.h"
#include "combat/simulation/arena/korvex_arena_grid.h"
#include "combat/simulation/arena/korvex_grid_cell.h"
#include "combat/simulation/battle/combat_simulator.h"
#include "combat/simulation/entities/combatant.h"
#include "combat/visuals/entities/entity_visual_base.h"
#include "core/core_manager.h"
#include "core/services/i_dialogue_system.h"
#include "core/services/i_localisation_manager.h"
#include "dialogue/game_dialogue_fixture.h"
#include "engine/base/rectangles.h"
#include "engine/render/camera.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace {

using Korvex::Combat::CombatSimulator;
using Korvex::Combat::CombatVisualiser;
using Korvex::Combat::KorvexGridCell;

class HeldCellTooltip : public Testing::ReadingDialogueFixture {
protected:
    /// What each label shows in full sight now.
    static std::map<const Engine::Text*, std::string> Shown() {
        std::map<const Engine::Text*, std::string> shown;
        for (const Engine::Text* text : Engine::Scenes().FindComponents<Engine::Text>())
            if (text->IsActiveAndEnabled() && Engine::CanvasGroup::Opacity(text->Owner()) >= 0.05f &&
                !text->PlainText().empty())
                shown.emplace(text, text->PlainText());
        return shown;
    }

    /// The figures and their bars as drawn now, every hero's and foe's.
    static std::vector<Engine::Rect> Figures(const CombatVisualiser& view, const CombatSimulator& battle) {
        std::vector<Engine::Rect> figures = view.FiguresOnScreen();
        for (const auto* side : {&battle.Players, &battle.Enemies})
            for (const auto& fighter : *side)
                if (fighter && fighter->InSimulation() && fighter->VisualEntity)
                    if (const auto drawn = Korvex::Combat::DrawnOnScreen(
                            *fighter->VisualEntity.As<Korvex::Combat::EntityVisualBase>(), *view.Camera))
                        figures.push_back(*drawn);
        return figures;
    }
};

TEST_P(HeldCellTooltip, ACellHeldBesideTheGuidesTipHidesNoFigureNorBarNorTheHud) {
    ChooseTheLanguage();
    Play(Testing::ToTheFirstBattle +
         "tap notes until Dialogue/Box/Content within 30\nread line within 30\n"
         "wait object Dialogue/Box/DragHere within 5\nwait 1.4\n");
    auto& battle = *Engine::Ref(Engine::Scenes().FindComponent<CombatSimulator>());
    auto& view = *Engine::Ref(Engine::Scenes().FindComponent<CombatVisualiser>());
    const Engine::Vec2 screen(Engine::App().ScreenSize());
    // The cells around the heroes that say what they are, where a player who looks at the walk holds a finger.
    std::vector<const KorvexGridCell*> cells;
    for (const auto& cell : battle.GridSystem->Cells()) {
        if (!cell || cell->InDeadzone() || !cell->Tile || view.HeldCellNote(*cell).empty()) continue;
        if (Meets(cell->CurrentCategories(), Korvex::Combat::GridEntityCategory::Combatant)) continue;
        for (const auto& hero : battle.Players) {
            const auto* at = hero ? hero->OccupiedCell() : nullptr;
            if (at &&
                std::abs(at->Coordinates.x - cell->Coordinates.x) + std::abs(at->Coordinates.y - cell->Coordinates.y) <=
                    2) {
                cells.push_back(cell.Get());
                break;
            }
        }
    }
    int checked = 0;
    const Engine::Text* last = nullptr;
    for (const KorvexGridCell* cell : cells) {
        const Engine::Vec3 middle = view.Camera->WorldToScreenPoint(cell->WorldPosition);
        const Engine::Vec2 point(middle.x, middle.y);
        const std::optional<Engine::Rect> panel = Studio::Core::CoreManager::Dialogue()->ShownPanelRect();
        std::vector<Engine::Rect> hud = view.CombatCamera->HudObstacleRects();
        // A cell that the HUD or the tip lies over is not one that a finger holds.
        if (point.x <= 0 || point.y <= 0 || point.x >= screen.x || point.y >= screen.y) continue;
        if (panel && panel->Contains(point)) continue;
        if (std::ranges::any_of(hud, [&](const Engine::Rect& part) { return part.Contains(point); })) continue;
        // The last cell's words have gone, as they go once read.
        if (last) StepUntil("the last cell's words to go", [&] { return !Shown().contains(last); }, 20);
        const std::map<const Engine::Text*, std::string> shownBefore = Shown();
        Play(fmt::format("hold field {},{} for 1.2\nwait 0.3", cell->Coordinates.x, cell->Coordinates.y));
        SCOPED_TRACE(fmt::format("held at {},{}", cell->Coordinates.x, cell->Coordinates.y));
        // The words that the hold brought up, wherever they stand.
        std::optional<Engine::Rect> shown;
        for (const auto& [text, said] : Shown()) {
            const auto before = shownBefore.find(text);
            if (before == shownBefore.end() || before->second != said) {
                shown = Engine::RectTransform::Of(text->Owner()).ScreenRect();
                last = text;
            }
        }
        ASSERT_TRUE(shown) << "the cell held says nothing";
        ++checked;
        EXPECT_TRUE(Engine::Within(*shown, {{0, 0}, screen})) << "off the screen";
        EXPECT_FALSE(shown->Contains(point)) << "over the cell held";
        if (panel) EXPECT_FALSE(Engine::Overlap(*shown, *panel, 0.0f)) << "over the guide's tip";
        for (const Engine::Rect& part : hud) EXPECT_FALSE(Engine::Overlap(*shown, part, 0.0f)) << "over the HUD";
        for (const Engine::Rect& figure : Figures(view, battle))
            EXPECT_FALSE(Engine::Overlap(*shown, figure, 0.0f))
                << "over a figure or bar at (" << figure.Min.x << ", " << figure.Min.y << ") " << figure.Size.x << "x"
                << figure.Size.y << "; the words at (" << shown->Min.x << ", " << shown->Min.y << ") " << shown->Size.x
                << "x" << shown->Size.y;
    }
    EXPECT_GE(checked, 3) << "too few cells around the heroes were held";
    Play("expect object Dialogue/Box/DragHere");
}

INSTANTIATE_TEST_SUITE_P(Readings, HeldCellTooltip, testing::ValuesIn(Testing::EveryReading), Testing::ReadingName);

}  // namespace
