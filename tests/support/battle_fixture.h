#pragma once

#include <optional>

#include "combat/simulation/arena/korvex_arena_grid.h"
#include "combat/simulation/battle/combat_simulator.h"
#include "combat/simulation/entities/combatant.h"
#include "core/events/event_type.h"
#include "support/game_fixture.h"

namespace Testing {

/// Loads and runs authored battles unseen, through the stub presenter. `Define` takes rooms, and can use the
/// standard entity templates. Besides the game's own records there are fighters with exact stats:
///
///     Test/Brute: !TestFighter {Health: 30, Strength: 10, Movement: 3, Attack: Test/Strike, BehaviourOverride:
///     Test/Charge}
///
/// Those are the defaults, and `Test/Fighter` has them all. `Test/Strike` takes its owner's strength off an adjacent
/// opponent, with no roll, and the ability `Test/Bolt` takes 7 off an opponent within three cells. `Test/Charge` walks
/// to the nearest opponent and attacks; `Test/Idle` passes; `Test/Linger` passes after a second of game time, as a
/// turn that is seen would take; `Test/Wait` never ends its turn, which leaves the battle to the test. `Test/Dummy`
/// and `Test/Waiter` are fighters with those two.
class BattleFixture : public GameFixture {
protected:
    using Combatant = Korvex::Combat::Combatant;

    BattleFixture();
    void SetUp() override;

    /// Loads the scene and the encounter, with the heroes made from those records at that level, up to the first
    /// room's set-up.
    void LoadBattle(const std::string& encounter, const std::vector<std::string>& team = {"Test/Fighter"},
                    int level = 1);

    /// Shown by the combat scene's presenter, in that theme, in place of the unseen battle's.
    std::string SceneName = "UnseenBattle";
    std::string Theme;
    /// How steeply a shown battle's camera looks down, in degrees, where a test needs another angle than the game's:
    /// from as far from the same ground point. A figure hides another on the board only below the game's own angle,
    /// and the rules for one hidden stay in the game for any camera.
    std::optional<float> CameraPitch;

    /// The same for an encounter of one room, written as the body of a `!Room`.
    void LoadRoom(const std::string& room, const std::vector<std::string>& team = {"Test/Fighter"});

    /// Runs the loaded battle, unless it is running, to its end, calling `eachFrame` after every frame. True for a
    /// victory. Like the next, it taps each note that says to tap it, as a player plays on.
    bool PlayToEnd(const std::function<void()>& eachFrame = {});
    /// Runs it until that entity's turn has begun.
    void PlayToTurnOf(const Korvex::Combat::KorvexEntityBase& entity);
    /// As leaving the combat state does.
    void UnloadBattle();

    Korvex::Combat::KorvexArenaGrid& Grid() const { return *Simulator->GridSystem; }
    /// The bottom left of a room's drawing is (1, 1).
    Korvex::Combat::KorvexGridCell& Cell(int x, int y) const { return *Engine::Ref(Grid().GetGridCell(x, y)); }
    Combatant& Hero(size_t slot = 0) const { return *Simulator->Players.at(slot); }
    Combatant& Enemy(size_t index = 0) const { return *Simulator->Enemies.at(index); }
    static int Health(const Korvex::Combat::KorvexEntityBase& entity);

    Engine::Ref<Korvex::Combat::CombatSimulator> Simulator;
    /// The game events so far, without the one that follows every flush.
    std::vector<Studio::Core::EventType> Events;

    /// A player plays on past a note that says to tap it by tapping it, once it has stood the time it takes to read, in
    /// the player's seconds; called each frame.
    void TapTheNoteThatAsks();

private:
    void RunUnlessRunning();

    int RoomsLoaded_ = 0;
    /// The note that asks for a tap, and since when, in the player's seconds.
    std::string AskingNote_;
    double AskedAt_ = 0;
};

/// The same battles shown as a player sees them, by the combat scene's presenter in the forest (or a theme that a
/// test sets before its set-up).
class ShownBattleFixture : public BattleFixture {
protected:
    ShownBattleFixture() {
        SceneName = "Combat";
        Theme = "Themes/Forest";
    }
};

}  // namespace Testing
