// The first mission's lesson asks for a walk to one cell, straight beside a foe. That cell is marked on the field, as a
// cell, for as long as the lesson waits for the walk; a walk to another cell is answered with what a blow reaches, and
// with what to do at the hero's next turn.
#include <optional>
#include <vector>

#include "combat/simulation/arena/korvex_arena_grid.h"
#include "combat/simulation/arena/korvex_grid_cell.h"
#include "combat/simulation/battle/combat_simulator.h"
#include "combat/simulation/entities/tile.h"
#include "combat/visuals/entities/prop_visuals.h"
#include "core/services/i_localisation_manager.h"
#include "dialogue/game_dialogue_fixture.h"
#include "engine/render/renderers/renderer.h"
#include "engine/scene/world.h"
#include "engine/ui/text.h"

namespace {

using Korvex::Combat::CombatSimulator;
using Korvex::Combat::KorvexGridCell;

class LessonMarksTheCell : public Testing::ReadingDialogueFixture {
protected:
    /// The cells of the field that show the guide's mark now.
    static std::vector<const KorvexGridCell*> Marked() {
        std::vector<const KorvexGridCell*> marked;
        const auto* battle = Engine::Scenes().FindComponent<CombatSimulator>();
        if (!battle || !battle->GridSystem) return marked;
        for (const auto& cell : battle->GridSystem->Cells()) {
            const auto* visual = cell && cell->Tile ? cell->Tile->TileVisualEntity() : nullptr;
            if (visual && visual->TutorialHighlight && visual->TutorialHighlight->Enabled())
                marked.push_back(cell.Get());
        }
        return marked;
    }

    static const KorvexGridCell* CellNamed(const char* name) {
        Engine::SceneObject* object = Engine::Scenes().FindObject(name);
        const auto* tile = object ? object->GetComponent<Korvex::Combat::Tile>() : nullptr;
        return tile ? tile->CurrentCell.Get() : nullptr;
    }

    std::optional<std::string> Said() {
        const Studio::Dialogue::DialogueBox* box = System().Box();
        if (!System().IsBoxShown() || !box || !box->BodyText) return std::nullopt;
        return box->BodyText->PlainText();
    }

    bool Says(const char* id) {
        const std::string words = Studio::Presentation::Localised(id);
        const std::optional<std::string> said = Said();
        return said && said->starts_with(words.substr(0, 20));
    }

    /// Up to the lesson's instruction, with its finger moving.
    void ToTheAsk() {
        ChooseTheLanguage();
        Play(Testing::ToTheFirstBattle +
             "tap notes until Dialogue/Box/Content within 30\nread line within 30\n"
             "wait object Dialogue/Box/DragHere within 5\n");
    }
};

TEST_P(LessonMarksTheCell, TheCellThatTheFingerEndsOnIsMarkedUntilTheHeroIsSentOff) {
    struct Row {
        const char* Drop;
        const char* Answer;
    };
    for (const Row row : {Row{"Cell_2_3_26", "BATTLE_FIRST_2"}, Row{"Cell_2_2_18", "BATTLE_FIRST_NONE"}}) {
        SCOPED_TRACE(row.Drop);
        ToTheAsk();
        const KorvexGridCell* meant = CellNamed("Cell_2_3_26");
        ASSERT_TRUE(meant);
        EXPECT_EQ(Marked(), std::vector{meant}) << "the cell that the words ask for is not the one marked";
        const bool besideAFoe = std::ranges::any_of(meant->Neighbours(), [](const auto& next) {
            return next && Meets(next->CurrentCategories(), Korvex::Combat::GridEntityCategory::Enemy);
        });
        EXPECT_TRUE(besideAFoe) << "the marked cell lies straight beside no foe";
        // It stays through the finger's cycles, not only at the end of the finger's path.
        Play("wait 6");
        EXPECT_EQ(Marked(), std::vector{meant});

        Play(std::string("drag from Mercenary_player__vis_56 to ") + row.Drop + " over 1");
        StepUntil("the mentor's words on the walk", [&] { return Says(row.Answer); }, 20);
        EXPECT_TRUE(Marked().empty()) << "the mark outlived the step";
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, LessonMarksTheCell,
                         testing::Values(Testing::Reading{{1280, 720}, "English"},
                                         Testing::Reading{{2520, 1080}, "Spanish"}),
                         Testing::ReadingName);

}  // namespace
