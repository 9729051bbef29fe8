// While a speaker's box stands at the foot of the screen, the battle's close-up of the acting hero keeps the hero in
// sight above it, from its feet to its bar, as it keeps the field clear of the HUD.
#include "combat/hud/canvas_health_bar_controller.h"
#include "combat/scene/combat_camera.h"
#include "combat/simulation/stats/korvex_ce_mover.h"
#include "combat/visuals/entities/entity_visual_base.h"
#include "core/core_manager.h"
#include "engine/application/application.h"
#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"
#include "support/battle_views_fixture.h"
#include "support/screen_boxes.h"
#include "support/stand_in_dialogue.h"

namespace {

using namespace Korvex::Combat;
using Engine::Rect;
using Engine::Vec2;

class CloseUpBesideABox : public Testing::BattleViewsFixture {
protected:
    /// How far the hero's turn reaches: its walk, and a step more for a blow.
    static int ReachOf(const Combatant& hero) {
        const auto* mover = hero.GetCEComponent<KorvexCEMover>();
        return (mover ? std::max(mover->Value(), 0) : 0) + 1;
    }

    /// In place of the game's dialogue, one that shows a box only where the test puts it, beside a camera that moves
    /// at once.
    Testing::StandInDialogue& BoxWhereTheTestPutsIt() {
        auto& dialogue = Build("{}").AddComponent<Testing::StandInDialogue>();
        dialogue.Running = false;
        Studio::Core::CoreManager::Provide<Studio::Dialogue::IDialogueSystem>(&dialogue);
        Camera().TimeToMove = 0.01f;
        return dialogue;
    }

    /// The box on the screen that holds the cell's outline on the ground, where a figure on it stands.
    static Rect CellOnScreen(const KorvexGridCell& cell, const Engine::Camera& camera) {
        Vec2 low(std::numeric_limits<float>::max()), high(std::numeric_limits<float>::lowest());
        for (const Vec2& corner : cell.Vertices) {
            const Vec2 seen(camera.WorldToScreenPoint(Engine::Vec3(corner.x, 0, corner.y)));
            low = glm::min(low, seen);
            high = glm::max(high, seen);
        }
        return {low, high - low};
    }
};

// The rooms where the mentor speaks during a battle: the tutorial's and the first mission's, with the hero on each
// cell it can stand on. His box stands where the game's own does, across the foot of the screen, up to more than a
// quarter of its height. Each close-up is taken as a turn begins, once with nobody speaking and once while he speaks,
// each time from the camera as a blow's zoom leaves it, with a camera that moves only when it must. While he speaks,
// the hero stands clear of the box, and the box hides no more of the cells that the hero reaches, where the player
// plans the turn, than the close-up would without it, and in all less.
TEST_P(CloseUpBesideABox, TheFramedHeroAndItsReachStandClearOfTheSpeakersBox) {
    const Vec2 screen(Engine::App().ScreenSize());
    const Rect panel{screen * Vec2(0.08f, 0.015f), screen * Vec2(0.82f, 0.27f)};
    std::vector<std::string> rooms{"Rooms/Act1/Clearing"};
    for (const std::string& room : AuthoredRooms())
        if (room.starts_with("Tutorial/")) rooms.push_back(room);
    int framed = 0, hiddenPlainly = 0, hiddenBesideTheBox = 0;
    for (const std::string& room : rooms) {
        SCOPED_TRACE(room);
        LoadAlone(room);
        auto& dialogue = BoxWhereTheTestPutsIt();
        CombatCamera& camera = Camera();
        Combatant& hero = Hero(0);
        const Engine::Camera& lens = *Engine::Ref(camera.CombatCameraComponent);
        const int reach = ReachOf(hero);
        for (const auto& cell : Grid().Cells()) {
            if (cell->InDeadzone() || !CanHoldAFigure(*cell)) continue;
            hero.Owner().SetPosition(cell->WorldPosition);
            const auto frame = [&](bool speaking) {
                dialogue.Panel.reset();
                camera.CalmFraming = false;
                Await(camera.TurnStartFocusPlayer(hero));
                Await(camera.ProcessCameraZoomAsyncVoid(0.01f, 0.0f, true, 0.0f));
                Step(1);
                if (speaking) dialogue.Panel = panel;
                camera.CalmFraming = true;
                Await(camera.TurnStartFocusPlayer(hero));
                Step(1);
                int hidden = 0;
                for (const auto& other : Grid().Cells()) {
                    const Engine::Vec2i away = glm::abs(other->Coordinates - cell->Coordinates);
                    if (!other->InDeadzone() && away.x + away.y <= reach &&
                        Testing::Overlap(CellOnScreen(*other, lens), panel))
                        ++hidden;
                }
                return hidden;
            };
            const int plainly = frame(false);
            const int besideTheBox = frame(true);
            ++framed;
            hiddenPlainly += plainly;
            hiddenBesideTheBox += besideTheBox;
            const std::string where = std::to_string(cell->Coordinates.x) + "," + std::to_string(cell->Coordinates.y);
            const Rect feet = CellOnScreen(*cell, lens);
            EXPECT_FALSE(Testing::Overlap(feet, panel)) << "on " << where << " the hero " << Testing::Show(feet)
                                                        << " stands on the box " << Testing::Show(panel);
            EXPECT_LE(besideTheBox, plainly) << "on " << where << " the box hides more of the hero's reach";
        }
        dialogue.Panel.reset();
        Studio::Core::CoreManager::Provide<Studio::Dialogue::IDialogueSystem>(nullptr);
        UnloadBattle();
    }
    EXPECT_GT(framed, 20);
    RecordProperty("ReachHidden", fmt::format("{} of {}", hiddenBesideTheBox, hiddenPlainly));
    EXPECT_LT(hiddenBesideTheBox, hiddenPlainly)
        << "the box hides " << hiddenBesideTheBox << " cells of the heroes' reach, against " << hiddenPlainly
        << " that the plain close-ups leave under it";
}

// A tip's box comes up small and grows to its words a frame later. Once it has grown over the hero who was framed
// beside it as it came up, the camera frames the hero again, clear of the box at its whole size.
TEST_P(CloseUpBesideABox, ABoxThatGrowsOverTheFramedHeroFramesItAgain) {
    const Vec2 screen(Engine::App().ScreenSize());
    LoadAlone("Rooms/Act1/Clearing");
    auto& dialogue = BoxWhereTheTestPutsIt();
    CombatCamera& camera = Camera();
    Combatant& hero = Hero(0);
    const Engine::Camera& lens = *Engine::Ref(camera.CombatCameraComponent);
    PlayToTurnOf(hero);
    Await(camera.TurnStartFocusPlayer(hero));
    // The box comes up as a strip at the foot of the screen, clear of the hero, who stays where he is.
    dialogue.Panel = Rect{screen * Vec2(0.08f, 0.0f), screen * Vec2(0.82f, 0.05f)};
    Step(10);
    const Rect before = CellOnScreen(*hero.OccupiedCell(), lens);
    ASSERT_FALSE(Testing::Overlap(before, *dialogue.Panel)) << "the hero stands on the box as it comes up";
    // Then it grows over him.
    dialogue.Panel = Rect{screen * Vec2(0.08f, 0.0f), {screen.x * 0.82f, before.Max().y + screen.y * 0.02f}};
    ASSERT_LT(dialogue.Panel->Max().y, screen.y * 0.5f) << "the hero stands too high for a box to grow over him";
    Step(10);
    const Rect after = CellOnScreen(*hero.OccupiedCell(), lens);
    EXPECT_FALSE(Testing::Overlap(after, *dialogue.Panel))
        << "the hero " << Testing::Show(after) << " stands on the grown box " << Testing::Show(*dialogue.Panel);
    dialogue.Panel.reset();
    Studio::Core::CoreManager::Provide<Studio::Dialogue::IDialogueSystem>(nullptr);
}

INSTANTIATE_TEST_SUITE_P(Shapes, CloseUpBesideABox,
                         testing::Values(Engine::Vec2i{1280, 720}, Engine::Vec2i{2520, 1080}),
                         [](const testing::TestParamInfo<Engine::Vec2i>& info) {
                             return fmt::format("{}x{}", info.param.x, info.param.y);
                         });

}  // namespace
