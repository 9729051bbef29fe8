#pragma once

#include <functional>
#include <string>
#include <vector>

#include "combat/scene/combat_camera.h"
#include "combat/scene/combat_visualiser.h"
#include "engine/assets/asset_store.h"
#include "support/battle_fixture.h"

namespace Testing {

/// Authored rooms seen as the player sees them: the combat scene at the screen size that the test is given, with the
/// battle's own camera, in its overview and in the close-up of a hero on each cell that a hero can stand on.
class BattleViewsFixture : public ShownBattleFixture, public testing::WithParamInterface<Engine::Vec2i> {
protected:
    BattleViewsFixture() { Options.Application.Size = GetParam(); }

    void SetUp() override {
        ShownBattleFixture::SetUp();
        Define("Test/Seen: !TestFighter {Look: Visuals/Paladin, BehaviourOverride: Test/Wait}");
    }

    Korvex::Combat::CombatVisualiser& View() const {
        return *Engine::Ref(Simulator->CombatVisualiser.As<Korvex::Combat::CombatVisualiser>());
    }
    Korvex::Combat::CombatCamera& Camera() const { return *Engine::Ref(View().CombatCamera); }

    /// Every room that the content authors, by its address.
    static std::vector<std::string> AuthoredRooms() {
        std::vector<std::string> rooms;
        for (const std::string& address : Engine::Assets().Addresses()) {
            if (!address.starts_with("Test/") && Engine::Assets().Contains(address + "/Layout") &&
                Engine::Assets().ClassAt(address + "/Layout") != "")
                rooms.push_back(address);
        }
        return rooms;
    }

    /// Whether a figure can stand there: nothing static on it blocks a hero's walk.
    static bool CanHoldAFigure(const Korvex::Combat::KorvexGridCell& cell) {
        using enum ArenaGrid::GridEntityCategory;
        return !(ArenaGrid::Meets(cell.OccupyingCategories(), Static) &&
                 ArenaGrid::Meets(cell.OccupyingCategories(), BlocksPlayerMovement));
    }

    /// Loads the room as an encounter of its own, with three heroes that wait.
    void LoadAlone(const std::string& room) {
        const std::string encounter = "Test/Look" + std::to_string(++Looked_);
        Define(encounter + ": !Encounter {RoomInstanceSets: " + room + "}");
        LoadBattle(encounter, {"Test/Seen", "Test/Seen", "Test/Seen"});
    }

    /// Every authored room in turn, loaded alone: `look` is called with its address, and the battle unloaded after.
    void InEveryAuthoredRoom(const std::function<void(const std::string& room)>& look) {
        const std::vector<std::string> rooms = AuthoredRooms();
        ASSERT_GT(rooms.size(), 30u);
        for (const std::string& room : rooms) {
            LoadAlone(room);
            look(room);
            UnloadBattle();
        }
    }

    /// Plays the loaded room to the first hero's turn and shows its overview, with a camera that moves and frames at
    /// once.
    Korvex::Combat::CombatCamera& PlayToTheOverview() {
        PlayToTurnOf(Hero(0));
        Korvex::Combat::CombatCamera& camera = Camera();
        camera.TimeToMove = 0.01f;
        camera.CalmFraming = false;
        Await(camera.TurnStartFocusEnemy(nullptr));
        Step(2);
        return camera;
    }

    /// Every room of the tutorial in turn, loaded alone and played to the first hero's turn, with a camera that moves
    /// at once: `look` is called with its address, and the battle unloaded after.
    void InEveryTutorialRoom(const std::function<void(const std::string& room)>& look) {
        for (const std::string& room : AuthoredRooms()) {
            if (!room.starts_with("Tutorial/")) continue;
            LoadAlone(room);
            PlayToTurnOf(Hero(0));
            Camera().TimeToMove = 0.01f;
            look(room);
            UnloadBattle();
        }
    }

    /// The figures standing in the battle now, with their visuals.
    std::vector<const Combatant*> Standing() const {
        std::vector<const Combatant*> standing;
        for (const auto* side : {&Simulator->Players, &Simulator->Enemies})
            for (const auto& figure : *side)
                if (figure && figure->InSimulation() && figure->VisualEntity) standing.push_back(figure.Get());
        return standing;
    }

    /// Loads the room as an encounter of its own, with three heroes that wait, and calls `look` with the name of each
    /// view: the overview, then a close-up on every cell a figure can hold. Every lean is looked at, also those that a
    /// calm camera takes only once the player has dragged the view.
    void LookAtEveryView(const std::string& room, const std::function<void(const std::string& view)>& look) {
        LoadAlone(room);
        Korvex::Combat::CombatCamera& camera = Camera();
        camera.TimeToMove = 0.01f;
        camera.CalmFraming = false;
        Await(camera.TurnStartFocusEnemy(nullptr));
        Step(2);
        look("overview");

        Combatant& hero = Hero(0);
        const Engine::Vec3 standing = hero.Owner().Position();
        for (const auto& cell : Grid().Cells()) {
            if (cell->InDeadzone() || !CanHoldAFigure(*cell)) continue;
            hero.Owner().SetPosition(cell->WorldPosition);
            Await(camera.TurnStartFocusPlayer(hero));
            Step(1);
            look("close-up on " + std::to_string(cell->Coordinates.x) + "," + std::to_string(cell->Coordinates.y));
        }
        hero.Owner().SetPosition(standing);
        UnloadBattle();
    }

private:
    int Looked_ = 0;
};

}  // namespace Testing
