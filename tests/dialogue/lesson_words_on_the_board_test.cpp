// The lessons' words and fingers against the board as it is laid out: a line that names a foe by what is seen of him,
// or a cell by where it lies, must be true of the field on the screen, and the finger must end on what it names and
// stay there long enough to be seen, so that the player never has to guess which foe or cell is meant.
#include <fmt/format.h>

#include <algorithm>

#include "combat/hud/controls/ability_card.h"
#include "combat/simulation/arena/korvex_arena_grid.h"
#include "combat/simulation/arena/korvex_grid_cell.h"
#include "combat/simulation/battle/combat_simulator.h"
#include "combat/simulation/entities/combatant.h"
#include "dialogue/game_dialogue_fixture.h"
#include "dialogue/generic_actions.h"
#include "dialogue/hints/drag_hints.h"
#include "engine/async/clock.h"
#include "engine/render/camera.h"
#include "support/first_launch.h"

namespace {

using Korvex::Combat::Combatant;
using Korvex::Combat::CombatSimulator;
using Korvex::Combat::KorvexGridCell;

class LessonWordsOnTheBoard : public Testing::GameDialogueFixture, public testing::WithParamInterface<Engine::Vec2i> {
protected:
    LessonWordsOnTheBoard() { Options.Application.Size = GetParam(); }

    CombatSimulator& Simulator() {
        auto* simulator = Engine::Scenes().FindComponent<CombatSimulator>();
        if (!simulator) throw std::runtime_error("no battle loaded");
        return *simulator;
    }

    /// The drag hint of that kind among the running dialogue's steps.
    template <class Drag>
    const Drag* ShownDrag() {
        const Drag* drag = nullptr;
        for (const auto& step : System().CurrentDialogue()->Actions)
            if (const auto* found = dynamic_cast<const Drag*>(step.Get())) drag = found;
        return drag;
    }

    /// Where the battle's camera shows the middle of the cell.
    Engine::Vec2 OnScreen(const KorvexGridCell& cell) {
        const Engine::Camera* cam = System().GetCurrentCamera();
        if (!cam) throw std::runtime_error("no camera");
        return Engine::Vec2(cam->WorldToScreenPoint(cell.WorldPosition));
    }

    void TheFirstMissionsWalkEndsStraightBesideAFoeAfter(const std::string& save);

    KorvexGridCell* CellAt(Engine::Vec2i coordinates) {
        return Simulator().GridSystem ? Simulator().GridSystem->GetGridCell(coordinates) : nullptr;
    }
};

// The square's ability lesson names the pikeman by sight: "the foe on the left, just past the gap in the embers". Seen
// from the battle's camera he stands left of every other foe, and the cell between him and the camera is the gap, with
// embers on both its sides. The hand drags the button onto him, and holds it there for a moment before it lets go: a
// hand that turns back at once is only ever seen on its way, over an empty cell.
TEST_P(LessonWordsOnTheBoard, TheAbilityLessonsHandRestsOnThePikemanWhomItsWordsNameBySight) {
    Testing::PassThePrologue(*this);
    Testing::ReachTheGate(*this);
    Play(R"(
        tap AutoPlay
        wait no object Dialogue/Box/Content within 10
        wait text "Every hero has an ability" within 200
        wait object Dialogue/Box/DragHere within 5
        expect text "the foe on the left, just past the gap in the embers"
    )");
    const Engine::SceneObject* post = Engine::Scenes().FindObject("Room3/Layout/PikemanPost");
    ASSERT_TRUE(post);
    const Combatant* pikeman = nullptr;
    std::vector<const Combatant*> others;
    for (const auto& foe : Simulator().Enemies) {
        const KorvexGridCell* cell = foe ? foe->OccupiedCell() : nullptr;
        if (!cell || !foe->InSimulation()) continue;
        const bool onThePost = glm::distance(Engine::Vec2(cell->WorldPosition.x, cell->WorldPosition.z),
                                             Engine::Vec2(post->Position().x, post->Position().z)) < 0.5f;
        if (onThePost)
            pikeman = foe.Get();
        else
            others.push_back(foe.Get());
    }
    ASSERT_TRUE(pikeman) << "no foe holds the post that the hand drags to";
    ASSERT_FALSE(others.empty()) << "the pikeman stands alone, and the words need not tell him apart";
    EXPECT_NE(pikeman->Name().find("Pikeman"), std::string::npos) << pikeman->Name();

    const KorvexGridCell& his = *pikeman->OccupiedCell();
    for (const Combatant* other : others)
        EXPECT_LT(OnScreen(his).x, OnScreen(*other->OccupiedCell()).x)
            << "the pikeman is not the foe on the left: " << other->Name() << " stands left of him";
    // The cell before him, as the camera looks: of his two neighbours in his column, the one lower on the screen.
    KorvexGridCell* before = nullptr;
    for (const int step : {-1, 1}) {
        KorvexGridCell* next = CellAt(his.Coordinates + Engine::Vec2i(0, step));
        if (next && (!before || OnScreen(*next).y < OnScreen(*before).y)) before = next;
    }
    ASSERT_TRUE(before);
    EXPECT_LT(OnScreen(*before).y, OnScreen(his).y) << "the cell before the pikeman lies behind him on the screen";
    EXPECT_FALSE(before->Burns()) << "the pikeman does not stand past a gap in the embers";
    for (const int side : {-1, 1}) {
        const KorvexGridCell* beside = CellAt(before->Coordinates + Engine::Vec2i(side, 0));
        EXPECT_TRUE(beside && beside->Burns())
            << "the cell before the pikeman is no gap: no embers on its side " << side;
    }

    // The hand's ghost comes to rest where its gesture lifts, over the pikeman, for as long as a glance takes.
    const auto* drag = ShownDrag<Studio::Dialogue::DragAbilityHereAction>();
    ASSERT_TRUE(drag) << "the ability's tip shows no drag";
    const auto* card = Engine::Scenes().FindComponent<Korvex::Combat::AbilityCard>();
    ASSERT_TRUE(card && card->GhostAbilityCardTransform);
    double rest = 0, longest = 0;
    for (int frame = 0; frame < 300; ++frame) {
        Step();
        const auto gesture = drag->ShownGesture();
        ASSERT_TRUE(gesture);
        const bool there =
            glm::distance(Engine::Vec2(card->GhostAbilityCardTransform->Position()), Engine::Vec2(gesture->To)) < 2;
        rest = there ? rest + Engine::Time().DeltaTime() : 0;
        longest = std::max(longest, rest);
    }
    EXPECT_GE(longest, 1.0) << "the hand rests on the pikeman only for a moment before it turns back";
}

INSTANTIATE_TEST_SUITE_P(Screens, LessonWordsOnTheBoard,
                         testing::Values(Engine::Vec2i{1280, 720}, Engine::Vec2i{1024, 768}, Engine::Vec2i{2520, 1080}),
                         [](const auto& info) { return fmt::format("{}x{}", info.param.x, info.param.y); });

// The first mission's lesson, whole to a player who skipped the tutorial and in one line to one who has just played it:
// both say before the walk where the finger ends and what for, "straight beside a foe", so that the walk is no trick.
// The finger drags from the hero whose turn it is, and ends on a cell that lies straight beside a foe, not across a
// corner.
TEST_P(LessonWordsOnTheBoard, TheFirstMissionsWalkEndsStraightBesideAFoe) {
    for (const char* save : {"first_battle", "first_battle_after_tutorial"}) {
        SCOPED_TRACE(save);
        TheFirstMissionsWalkEndsStraightBesideAFoeAfter(save);
    }
}

void LessonWordsOnTheBoard::TheFirstMissionsWalkEndsStraightBesideAFoeAfter(const std::string& save) {
    const std::string read = std::string_view(save) == "first_battle" ? "read line within 30\n" : "";
    Play(Testing::StartInTheTown(save) + Testing::TapTheFinger(10) + "wait state Campaign within 20\n" +
         Testing::TapTheFinger(10, 1.5) + Testing::TapTheFinger(10, 1.5) + "wait state Embark within 20\n" +
         Testing::TapTheFinger(10, 1.5) + "wait state Combat within 60\n" +
         "tap notes until Dialogue/Box/Content within 30\n" + read +
         "wait object Dialogue/Box/DragHere within 10\nexpect text \"straight beside a foe\"");
    const auto* walk = ShownDrag<Studio::Dialogue::DragHereAction>();
    ASSERT_TRUE(walk) << "the lesson shows no walk";
    const Engine::SceneObject* from = Engine::Scenes().FindObject(walk->SceneObjectPath);
    const Engine::SceneObject* to = Engine::Scenes().FindObject(walk->DestinationObjectName);
    ASSERT_TRUE(from && to);
    const auto* start = from->GetComponent<KorvexGridCell>();
    const auto* goal = to->GetComponent<KorvexGridCell>();
    ASSERT_TRUE(start && goal);
    const auto& acting = Simulator().CurrentCombatEntity;
    ASSERT_TRUE(acting && acting->OccupiedCell());
    EXPECT_EQ(acting->OccupiedCell(), start) << "the finger does not start on the hero whose turn it is";
    const bool beside = std::ranges::any_of(Simulator().Enemies, [&](const auto& foe) {
        const KorvexGridCell* cell = foe && foe->InSimulation() ? foe->OccupiedCell() : nullptr;
        const Engine::Vec2i apart = cell ? glm::abs(cell->Coordinates - goal->Coordinates) : Engine::Vec2i(9);
        return apart.x + apart.y == 1;
    });
    EXPECT_TRUE(beside) << "the walk's goal " << goal->Coordinates.x << "," << goal->Coordinates.y
                        << " lies straight beside no foe";
}

}  // namespace
