// On the way to a leader, the goal counts the heroes at the exit as the board shows them: a hero's figure that has
// finished its walk onto an exit cell is marked there as arrived and counted in the same moment, and not before, while
// the battle already holds it on that cell; the last one to arrive is counted too, though the room is won by then.
#include <gmock/gmock.h>

#include "combat/hud/panels/mission_info.h"
#include "combat/scene/combat_visualiser.h"
#include "combat/scene/exit_cell_marks.h"
#include "combat/visuals/entities/combatant_visual.h"
#include "engine/ui/text.h"
#include "support/battle_fixture.h"
#include "support/fake_texts.h"

namespace {

using namespace Korvex::Combat;

class ExitMarks : public Testing::ShownBattleFixture {};

TEST_F(ExitMarks, EachHeroIsMarkedAndCountedAtTheExitAsItsFigureArrives) {
    UseSource("combat/behaviours.yaml");
    Testing::ProvideTexts(
        {{"MISSION_TYPE_REACHTHEEXIT_OR_CLEAR", "{0} of {1} there"}, {"MISSION_TYPE_ASSASSINATE", "Slay"}});
    // The heroes walk to the exit by themselves, as auto-play takes them, past a foe who does nothing.
    Define(R"(
Test/Runner: !TestFighter {Movement: 3, Look: Visuals/Paladin, BehaviourOverride: Behaviours/Hero}
Test/Sitter: !TestFighter {Health: 60, Look: Visuals/Paladin, BehaviourOverride: Test/Idle}
Test/Way: !Encounter {WinCondition: Assassinate, RoomInstanceSets: [Test/Way/Gate, Test/Way/Court]}
Test/Way/Gate: !Room
  Legend: {e: , s: Test/Sitter}
  Map: |
    e e . . . . s
    . . . . . . .
    1 2 . . . . .
  Victory: {Exit: e}
Test/Way/Court: !Room {Map: "1 2 . . . . s", Legend: {s: Test/Sitter}}
)");
    LoadBattle("Test/Way", {"Test/Runner", "Test/Runner"});
    auto& view = *Engine::Ref(Simulator->CombatVisualiser.As<CombatVisualiser>());
    const ExitCellMarks& marks = *Engine::Ref(view.ExitAreaOutlineRoot->GetComponent<ExitCellMarks>());
    const Engine::Text& goal = *view.MissionInfo->EncounterGoal;
    KorvexGridCell* exits[] = {&Cell(1, 3), &Cell(2, 3)};
    // Whether the hero's figure stands in the middle of an exit cell.
    const auto figureThere = [&](const Combatant& hero) {
        const Engine::Vec3 feet = hero.VisualEntity.As<CombatantVisual>()->Owner().Position();
        return std::ranges::any_of(exits, [&](const KorvexGridCell* cell) {
            const Engine::Vec3 apart = feet - cell->WorldPosition;
            return apart.x * apart.x + apart.z * apart.z < 0.05f;
        });
    };

    std::vector<std::string> problems, counts;
    bool walkedAhead = false;
    int frame = 0;
    PlayToEnd([&] {
        ++frame;
        if (Simulator->CurrentRoomIndex != 0) return;
        int seen = 0;
        for (size_t slot = 0; slot < 2; ++slot) {
            const Combatant& hero = Hero(slot);
            const bool onTheExit = std::ranges::find(exits, hero.OccupiedCell()) != std::end(exits);
            const bool there = onTheExit && figureThere(hero);
            walkedAhead = walkedAhead || (onTheExit && !there);
            seen += there ? 1 : 0;
            if (onTheExit && marks.ShowsArrivedOn(*hero.OccupiedCell()) != there)
                problems.push_back(fmt::format("frame {}: hero {}'s cell {} as arrived while its figure {}", frame,
                                               slot, there ? "is not marked" : "is marked",
                                               there ? "stands there" : "is still on the way"));
        }
        const std::string expected = fmt::format("{} of 2 there", seen);
        if (goal.GetText() != expected)
            problems.push_back(
                fmt::format("frame {}: the goal says '{}' with {} figures at the exit", frame, goal.GetText(), seen));
        if (counts.empty() || counts.back() != goal.GetText()) counts.push_back(goal.GetText());
    });
    EXPECT_TRUE(walkedAhead) << "no hero was held on the exit before its figure reached it";
    EXPECT_THAT(counts, testing::ElementsAre("0 of 2 there", "1 of 2 there", "2 of 2 there"));
    EXPECT_THAT(problems, testing::IsEmpty());
}

}  // namespace
