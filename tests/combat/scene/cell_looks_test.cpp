// What a player reads off the field before any tap: every kind of cell that changes the rules looks unlike the floor
// and unlike the others, and a walk through a teleport pad is drawn as the leap that it is.
#include <set>

#include <fmt/format.h>

#include "combat/hud/player_control/behaviour_player_control.h"
#include "combat/scene/combat_visualiser.h"
#include "combat/scene/exit_cell_marks.h"
#include "combat/scene/path_visualizer.h"
#include "combat/simulation/arena/korvex_arena_grid.h"
#include "combat/simulation/battle/battle_action.h"
#include "combat/simulation/entities/tile.h"
#include "combat/simulation/rooms/room_instance.h"
#include "combat/visuals/entities/entity_visual_base.h"
#include "combat/visuals/entities/prop_visuals.h"
#include "core/core_manager.h"
#include "engine/application/application.h"
#include "engine/async/clock.h"
#include "engine/render/renderers/line_renderer.h"
#include "engine/render/renderers/sprite_renderer.h"
#include "engine/render/resources/material.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "support/battle_fixture.h"
#include "support/fake_texts.h"
#include "support/stand_in_dialogue.h"

namespace {

using namespace Korvex::Combat;
using Engine::Vec3;

class CellLooks : public Testing::ShownBattleFixture {
protected:
    static constexpr const char* DrawnFromTheTheme = "the theme's";

    CombatVisualiser& View() const { return *Engine::Ref(Simulator->CombatVisualiser.As<CombatVisualiser>()); }

    /// The notes that a planned walk may bring up, in words of their own.
    void UseNotes() {
        Testing::ProvideTexts({{"COMBAT_NOTE_TELEPORT", "Pads leap."}, {"COMBAT_NOTE_ROUGH", "Rubble is slow."}});
    }
    std::string Note() const { return View().InfoText ? View().InfoText->GetText() : "no note"; }

    /// The templates that the visuals on the cell were made from, the floor's and whatever stands there, and the
    /// room's decoration laid on it; a look drawn from the theme's random floor stones and blockers has no name of its
    /// own.
    std::set<std::string> LookOf(int x, int y) const {
        std::set<std::string> looks;
        const KorvexGridCell& cell = Cell(x, y);
        for (const auto& [uid, visual] : *View().InstantiatedEntitiesByUID()) {
            const KorvexEntityBase* entity = visual->SimulationEntity.Get();
            if (!entity || entity->CurrentCell != &cell || dynamic_cast<const Combatant*>(entity)) continue;
            looks.insert(visual->Owner().Source ? visual->Owner().Source->Address() : DrawnFromTheTheme);
        }
        const std::string suffix = fmt::format("_{}_{}", x, y);
        for (const auto& decoration : Simulator->Rooms.at(0).RoomInstance->OtherVisRoot->Children()) {
            const std::string& name = decoration->Name();
            if (name.ends_with(suffix)) looks.insert(name.substr(0, name.size() - suffix.size()));
        }
        return looks;
    }

    /// Loads the room with a hero who walks two cells, against the `Test/Sitter`s that it draws, foes who sit out
    /// their turns, and plays on until the hero waits for the player's orders.
    BehaviourPlayerControl& AwaitOrdersIn(const std::string& room) {
        UseSource("combat/behaviours.yaml");
        Define(R"(
Test/Walker: !TestFighter {Movement: 2, Look: Visuals/Paladin, BehaviourOverride: Behaviours/Player}
Test/Sitter: !TestFighter {Health: 60, Look: Visuals/Paladin, BehaviourOverride: Test/Idle}
)");
        LoadRoom(room, {"Test/Walker"});
        auto& control = static_cast<BehaviourPlayerControl&>(*Hero().Behaviour);
        PlayToTurnOf(Hero());
        StepUntil("the hero to wait for orders", [&] { return control.IsWaitingForInput(); }, 60);
        return control;
    }
};

TEST_F(CellLooks, EveryKindOfCellThatChangesTheRulesHasALookOfItsOwn) {
    // Each kind of cell that the campaign's rooms draw, between plain floor.
    LoadRoom("{Map: '1 . T . ~ . ^ . & . ! . T', Legend: {T: [Combat/Teleport, Combat/TeleportLook]}, Teleports: T}");
    const std::set<std::string> floor = {DrawnFromTheTheme};
    for (const int x : {2, 4, 6, 8, 10, 12}) EXPECT_EQ(LookOf(x, 1), floor) << "plain floor at " << x;

    const std::pair<const char*, int> kinds[] = {
        {"teleport pad", 3}, {"rough ground", 5}, {"burning ground", 7}, {"ward stone", 9}, {"vantage", 11}};
    std::set<std::set<std::string>> seen;
    for (const auto& [kind, x] : kinds) {
        const auto look = LookOf(x, 1);
        SCOPED_TRACE(kind);
        ASSERT_FALSE(look.empty());
        EXPECT_NE(look, floor) << "passes for floor";
        EXPECT_TRUE(seen.insert(look).second) << "looks like another kind";
    }
    EXPECT_EQ(LookOf(3, 1), LookOf(13, 1)) << "the two ends of a pair look alike";
}

// High ground changes no number that shows, so whoever first steps on it in a battle has its word rise and the note
// say what it gives.
TEST_F(CellLooks, HighGroundSaysWhatItGivesTheFirstTimeAnyoneStepsOnIt) {
    Define(R"(
Test/Walker: !TestFighter {Health: 60, Look: Visuals/Paladin}
Test/Sitter: !TestFighter {Health: 60, Look: Visuals/Paladin, BehaviourOverride: Test/Idle}
)");
    Testing::ProvideTexts({{"COMBAT_TEXT_VANTAGE", "High"}, {"COMBAT_NOTE_VANTAGE", "High ground: better aim."}});
    // The foe must cross the high ground to reach the hero.
    LoadRoom("Legend: {w: Test/Walker}\nMap: 1 ! w", {"Test/Sitter"});
    PlayToTurnOf(Enemy());
    bool explained = false;
    for (int frame = 0; frame < 60 * 10 && !explained; ++frame) {
        Step();
        explained = Note() == "High ground: better aim.";
    }
    EXPECT_TRUE(explained);
}

// Nothing on the field shows that nobody stands on a pad until a walk is planned into one, nor what a rune stone gives
// until someone stands on it, nor why the lit cells stop short of rough ground, so the room says what each does as it
// first shows.
TEST_F(CellLooks, ARoomSaysWhatItsPadsStonesAndRoughGroundDoAsItShows) {
    Testing::ProvideTexts({{"COMBAT_NOTE_TELEPORT", "Pads leap."},
                           {"COMBAT_NOTE_ROUGH", "Rubble is slow."},
                           {"COMBAT_NOTE_VANTAGE", "Heights aim."}});
    Define("Test/Sitter: !TestFighter {Health: 60, Look: Visuals/Paladin, BehaviourOverride: Test/Idle}");
    LoadRoom("{Map: '1 ~ T # T ! s', Legend: {T: Combat/Teleport, s: Test/Sitter}, Teleports: T}", {"Test/Sitter"});
    std::set<std::string> said;
    PlayToTurnOf(Hero());
    for (int frame = 0; frame < 60 * 20; ++frame) {
        Step();
        said.insert(Note());
        TapTheNoteThatAsks();
    }
    EXPECT_TRUE(said.contains("Pads leap."));
    EXPECT_TRUE(said.contains("Heights aim."));
    EXPECT_TRUE(said.contains("Rubble is slow."));
}

/// A panel of words that covers the whole screen while it is shown.
class CoveringPanel : public Testing::StandInDialogue {
public:
    bool IsBoxShown() const override { return Shown; }
    std::optional<Engine::Rect> ShownPanelRect() const override {
        if (!Shown) return std::nullopt;
        return Engine::Rect{{0, 0}, Engine::Vec2(Engine::App().ScreenSize())};
    }
    bool Shown = true;
};

// The room says what its rough ground does only while the player can see it: not while a panel covers the cell, nor
// through a panel that comes over it before the note has been read, which takes the note back to be said again. Read
// in full with the cell in sight, it is told for good, and the first such note is followed by the one that teaches a
// hold.
TEST_F(CellLooks, TheRoomsGroundIsExplainedOnlyWhileItsCellIsInSight) {
    Testing::ProvideTexts({{"COMBAT_NOTE_ROUGH", "Rubble is slow."}, {"COMBAT_NOTE_HOLD", "Hold to learn."}});
    auto& panel = Build("{}").AddComponent<CoveringPanel>();
    panel.Running = false;
    Studio::Core::CoreManager::Provide<Studio::Dialogue::IDialogueSystem>(&panel);
    Define("Test/Sitter: !TestFighter {Health: 60, Look: Visuals/Paladin, BehaviourOverride: Test/Idle}");
    LoadRoom("{Map: '1 . ~ . s', Legend: {s: Test/Sitter}}", {"Test/Sitter"});
    PlayToTurnOf(Hero());
    const auto watch = [&](double seconds) {
        std::set<std::string> said;
        for (int frame = 0; frame < seconds * 60; ++frame) {
            Step();
            said.insert(Note());
            TapTheNoteThatAsks();
        }
        return said;
    };
    EXPECT_FALSE(watch(4).contains("Rubble is slow.")) << "the note came while a panel hid its cell";

    panel.Shown = false;
    bool said = false;
    for (int frame = 0; frame < 60 * 2 && !said; ++frame) {
        Step();
        said = Note() == "Rubble is slow.";
    }
    ASSERT_TRUE(said) << "the note did not come once its cell showed";
    panel.Shown = true;
    Step(2);
    EXPECT_NE(Note(), "Rubble is slow.") << "the note stayed up under a panel that hid its cell";

    panel.Shown = false;
    const std::set<std::string> after = watch(20);
    EXPECT_TRUE(after.contains("Rubble is slow.")) << "a note taken back was not said again";
    EXPECT_TRUE(after.contains("Hold to learn.")) << "the first ground's note was not followed by the hold's";
    panel.Shown = true;
    Step(2);
    EXPECT_TRUE(View().NoteTold("COMBAT_NOTE_ROUGH"));
    Studio::Core::CoreManager::Provide<Studio::Dialogue::IDialogueSystem>(nullptr);
}

// The room's note on its rough ground speaks of the walk to come. Once the hero has walked, it has been acted on: it
// goes after a short read, rather than standing for its whole reading time over the moves that follow, and it is told
// for good.
TEST_F(CellLooks, TheRoomsGroundNoteGoesOnceTheHeroHasWalked) {
    const std::string rough =
        "Rough ground: a cell of broken stones costs two steps of a walk, so the blue cells reach less far across it.";
    Testing::ProvideTexts({{"COMBAT_NOTE_ROUGH", rough}, {"COMBAT_NOTE_HOLD", "Hold to learn."}});
    BehaviourPlayerControl& control = AwaitOrdersIn("Legend: {s: Test/Sitter}\nMap: |\n  . s . . .\n  1 . ~ . .");
    CombatVisualiser& view = View();
    const auto shown = [&] { return Note() == rough && Engine::CanvasGroup::Opacity(view.InfoText->Owner()) > 0.5f; };
    StepUntil("the room's note on its rough ground", shown, 10);
    const double reading = view.ReadingSeconds(static_cast<int>(rough.size()));
    ASSERT_GT(reading, 6.0) << "the note is too short to tell a short read from its whole reading time";
    Wait(0.5);
    control.ActAsync(BattleAction::Move(Cell(2, 1))).Forget();
    const double walked = Engine::Time().ScaledTime();
    double gone = -1;
    for (int frame = 0; frame < 60 * 12 && gone < 0; ++frame) {
        Step();
        if (!shown()) gone = Engine::Time().ScaledTime();
    }
    ASSERT_GE(gone, 0) << "the note never went";
    EXPECT_LT(gone - walked, view.ShortestReadingSeconds + 1.0)
        << "the note stood on over the moves after the walk it speaks of";
    bool again = false;
    for (int frame = 0; frame < 60 * 5; ++frame) {
        Step();
        again = again || Note() == rough;
    }
    EXPECT_FALSE(again) << "the note came back over the moves after the walk";
    EXPECT_TRUE(view.NoteTold("COMBAT_NOTE_ROUGH")) << "the note acted on was not told for good";
}

TEST_F(CellLooks, TheFirstWalkOverRoughGroundSaysWhatItCosts) {
    UseNotes();
    LoadRoom("Map: 1 . ~");

    View().HighlightPath({Cell(1, 1), Cell(2, 1)});
    EXPECT_NE(Note(), "Rubble is slow.") << "a walk on the floor says nothing of it";
    View().HighlightPath({Cell(1, 1), Cell(2, 1), Cell(3, 1)});
    EXPECT_EQ(Note(), "Rubble is slow.");
}

// A walk planned over a pad or rough ground while another note is read, as the room's goal is when the first hero
// is given orders, says what the ground does at once, before the step that it warns of; the note it cut short follows.
TEST_F(CellLooks, AWalkPlannedWhileANoteIsReadSaysTheGroundAtOnce) {
    UseNotes();
    LoadRoom("{Map: '~ 1 . T # T .', Legend: {T: Combat/Teleport}, Teleports: T}");
    CombatVisualiser& view = View();
    const auto planWhileANoteIsRead = [&](const char* what, const CellPath& walk, const char* note) {
        SCOPED_TRACE(what);
        view.ShowNote("The exit: the cells framed in yellow.");
        ASSERT_EQ(Note(), "The exit: the cells framed in yellow.");
        Step();
        view.HighlightPath(walk);
        EXPECT_EQ(Note(), note) << "the ground's note waited behind the one being read";
        bool again = false;
        for (int frame = 0; frame < 60 * 20 && !again; ++frame) {
            Step();
            again = Note() == "The exit: the cells framed in yellow.";
        }
        EXPECT_TRUE(again) << "the note cut short was not said again";
        view.UnhighlightPath();
    };
    planWhileANoteIsRead("a pad", {Cell(2, 1), Cell(3, 1), Cell(7, 1)}, "Pads leap.");
    planWhileANoteIsRead("rough ground", {Cell(2, 1), Cell(1, 1)}, "Rubble is slow.");
}

TEST_F(CellLooks, AWalkIntoAPadLeapsToItsTwinAndNoOtherLineLeaps) {
    UseNotes();
    LoadRoom("{Map: '1 . T # T . .', Legend: {T: Combat/Teleport}, Teleports: T}");
    CombatVisualiser& view = View();
    view.HighlightPath({Cell(2, 1), Cell(6, 1), Cell(7, 1)});
    EXPECT_EQ(Note(), "Pads leap.") << "the first leap planned says what a pad does";
    ASSERT_EQ(view.MovementPathVisualisers.size(), 2u);
    const PathVisualizer& into = *view.MovementPathVisualisers[0];
    const PathVisualizer& out = *view.MovementPathVisualisers[1];

    ASSERT_EQ(into.JumpDestination(), Cell(5, 1).WorldPosition) << "the piece that ends on a pad leaps to its twin";
    ASSERT_TRUE(into.JumpRenderer->Enabled());
    const std::vector<Vec3>& arc = into.JumpRenderer->Points;
    ASSERT_GE(arc.size(), 3u);
    EXPECT_NEAR(arc.front().x, Cell(3, 1).WorldPosition.x, 1e-4f);
    EXPECT_NEAR(arc.back().x, Cell(5, 1).WorldPosition.x, 1e-4f);
    const float top = std::ranges::max(arc, {}, &Vec3::y).y;
    EXPECT_GT(top, arc.front().y + 0.5f) << "it rises over what stands between the pads";
    EXPECT_FALSE(out.JumpDestination()) << "the walk on from the twin ends on floor";
    EXPECT_FALSE(out.JumpRenderer->Enabled());
    EXPECT_FALSE(view.AttackVisualizer->JumpRenderer->Enabled());

    view.UnhighlightPath();
    EXPECT_FALSE(into.JumpRenderer->Enabled()) << "it goes with the path";
    EXPECT_FALSE(into.JumpDestination());

    // A walk on the floor alone, drawn by the same line, does not leap.
    view.HighlightPath({Cell(1, 1), Cell(2, 1)});
    EXPECT_FALSE(into.JumpDestination());
    EXPECT_FALSE(into.JumpRenderer->Enabled());
}

// As a hero waits for orders, the board lights the cells it can walk to and, around them, those its blow would reach
// from there. A stranger drops the hero on any cell that looks like the walk's, so a cell that is only reached is lit
// in another colour than the walk, and a foe in reach in another look than the empty cells about him.
TEST_F(CellLooks, ACellThatTheBlowReachesBeyondTheWalkDoesNotPassForOneToWalkTo) {
    BehaviourPlayerControl& control =
        AwaitOrdersIn("Legend: {s: Test/Sitter}\nMap: |\n  . . . . . .\n  . . . . . .\n  1 . . s . .");

    struct Fill {
        const Engine::Material* Material = nullptr;
        Engine::Color Color;
    };
    const auto fillOf = [&](int x, int y) -> Fill {
        const Tile* tile = Cell(x, y).Tile.Get();
        const TileVisual* look = tile ? tile->TileVisualEntity() : nullptr;
        if (!look || !look->HighlightRenderer || !look->HighlightRenderer->IsActiveAndEnabled()) return {};
        const auto& material = look->HighlightRenderer->SharedMaterial();
        return {material.get(), material->GetColor("_BaseColor")};
    };
    const auto blue = [](const Fill& fill) { return fill.Material && fill.Color.b > fill.Color.r; };
    const auto red = [](const Fill& fill) { return fill.Material && fill.Color.r > fill.Color.b; };
    // Two steps from the corner, short of the foe; the blow reaches one cell farther.
    const std::vector<std::pair<int, int>> walk = {{2, 1}, {3, 1}, {1, 2}, {2, 2}, {1, 3}}, reached = {{3, 2}, {2, 3}},
                                           dark = {{5, 1}, {6, 1}, {4, 2}, {3, 3}, {6, 3}};
    const auto check = [&](const std::string& when, bool reachShown) {
        SCOPED_TRACE(when);
        const Fill walkFill = fillOf(2, 1);
        for (const auto& [x, y] : walk) {
            EXPECT_TRUE(blue(fillOf(x, y))) << "the walk's cell " << x << "," << y << " is not lit blue";
            EXPECT_EQ(fillOf(x, y).Material, walkFill.Material) << "the walk's cell " << x << "," << y;
        }
        for (const auto& [x, y] : reached) {
            const Fill fill = fillOf(x, y);
            if (!reachShown) {
                EXPECT_FALSE(fill.Material) << "the reached cell " << x << "," << y << " is lit";
                continue;
            }
            EXPECT_TRUE(red(fill)) << "the reached cell " << x << "," << y << " is not lit red";
            EXPECT_NE(fill.Material, walkFill.Material) << "the reached cell " << x << "," << y << " looks walkable";
        }
        const Fill foe = fillOf(4, 1);
        EXPECT_TRUE(red(foe)) << "the foe in reach";
        EXPECT_NE(foe.Material, fillOf(3, 2).Material) << "the foe's cell looks like the empty cells in reach";
        for (const auto& [x, y] : dark) EXPECT_FALSE(fillOf(x, y).Material) << "out of reach: " << x << "," << y;
    };
    check("with the range shown", true);
    control.ShowRange();
    check("with the range hidden", false);
    control.ShowRange();
    check("with the range shown again", true);

    control.UnhighlightAll();
    for (const auto& [x, y] : walk) EXPECT_FALSE(fillOf(x, y).Material) << "still lit: " << x << "," << y;
    for (const auto& [x, y] : reached) EXPECT_FALSE(fillOf(x, y).Material) << "still lit: " << x << "," << y;
}

// The exit's cells read as the exit before any tap, inside the walk's blue or beyond it, and apart from the walk and
// the reach: a gold floor under the cells' tints, which the walk's fill lies over without hiding, and gold arrows over
// them, which a foe's hatched reach does not hide either.
TEST_F(CellLooks, TheExitsCellsAreGoldUnderAndOverTheTintsInsideTheWalkAndBeyondIt) {
    AwaitOrdersIn("Legend: {s: Test/Sitter, e: }\nVictory: {Exit: e}\nMap: |\n  e . . e e\n  . . . . s\n  1 . . . .");
    const ExitCellMarks* marks = View().ExitAreaOutlineRoot->GetComponent<ExitCellMarks>();
    ASSERT_TRUE(marks);

    const auto gold = [](Engine::Color color) { return color.r > color.b + 0.4f && color.g > color.b + 0.3f; };
    // What the mark on an exit cell draws: under the cells' tints, which the walk's fill lies over without hiding, and
    // over them.
    const auto drawnOn = [&](int x, int y) {
        std::vector<const Engine::SpriteRenderer*> under, over;
        if (const Engine::SceneObject* mark = marks->MarkOn(Cell(x, y)))
            for (const auto* sprite : mark->GetComponentsInChildren<Engine::SpriteRenderer>())
                if (sprite->IsActiveAndEnabled())
                    (sprite->SharedMaterial()->RenderQueue() < View().WalkCellMaterial->RenderQueue() ? under : over)
                        .push_back(sprite);
        return std::pair(under, over);
    };
    const auto tintOf = [&](int x, int y) -> const Engine::Material* {
        const TileVisual* look = Cell(x, y).Tile->TileVisualEntity();
        return look->HighlightRenderer->IsActiveAndEnabled() ? look->HighlightRenderer->SharedMaterial().get()
                                                             : nullptr;
    };
    // (1,3) lies two steps up, in the walk; (4,3) and (5,3) beyond it and beyond the blow's reach.
    for (const auto& [x, y] : {std::pair(1, 3), {4, 3}, {5, 3}}) {
        SCOPED_TRACE(fmt::format("the exit cell {},{}", x, y));
        const auto [under, over] = drawnOn(x, y);
        ASSERT_FALSE(under.empty()) << "shows no floor of the exit under the tints";
        ASSERT_FALSE(over.empty()) << "shows no mark of the exit over the tints";
        for (const auto* sprite : under) EXPECT_TRUE(gold(sprite->Color)) << "its floor is not gold";
        for (const auto* sprite : over) EXPECT_TRUE(gold(sprite->Color)) << "its mark is not gold";
        EXPECT_FALSE(marks->ShowsArrivedOn(Cell(x, y))) << "nobody stands there";
    }
    EXPECT_EQ(tintOf(1, 3), View().WalkCellMaterial.get()) << "the exit cell in the walk lost the walk's blue";
    EXPECT_EQ(tintOf(4, 3), nullptr);
    for (const auto& [x, y] : {std::pair(2, 3), {1, 2}, {3, 3}, {1, 1}})
        EXPECT_FALSE(marks->MarkOn(Cell(x, y))) << x << "," << y << " is marked as the exit";
}

}  // namespace
