/*
 * Plays whole turns of the scripted tutorial fighters and checks where they end up and whose
 * health changed. SetUp defines the behaviours and fighters, a test then loads a room, and
 * PlayTurn drives one combatant from refresh to the end of its turn. The enemies follow fixed
 * steps that a reset starts again, while the mayoress depends on the simulator's current room
 * index. Positions are compared as cells, counted from 1 at the lower left of the drawn map.
 */
#include "combat/behaviours/tutorial/behaviour_tutorial.h"
#include "combat/simulation/battle/simulation_command_system.h"
#include "combat/simulation/stats/korvex_ce_health.h"
#include "support/battle_fixture.h"

namespace {

using namespace Korvex::Combat;

// A room drawn seven by seven lies on a grid nine cells wide, so index 58 is (4, 6) and 12 is (3, 1).
constexpr const char* Content = R"(
Test/Walker: !BehaviourActionQuota {Move: 1, Attack: 1}
Test/WalkOnly: !BehaviourActionQuota {Move: 1}
Test/Healer: !BehaviourActionQuota {Ability: 1}
Test/HealerHolding: !BehaviourActionQuota {Ability: 1, Talent: 1}
Test/EnemyOne: !BehaviourTutorialEnemyOne {Phases: [{Use: Behaviours/_Phase, ActionQuota: Test/Walker}]}
Test/EnemyOneUnarmed: !BehaviourTutorialEnemyOne {Phases: [{Use: Behaviours/_Phase, ActionQuota: Test/WalkOnly}]}
Test/EnemyTwo: !BehaviourTutorialEnemyTwo {Phases: [{Use: Behaviours/_Phase, ActionQuota: Test/Walker}]}
Test/Mayoress: !BehaviourTutorialMayoress {Phases: [{Use: Behaviours/_Phase, ActionQuota: Test/Healer}]}
Test/MayoressHolding: !BehaviourTutorialMayoress {Phases: [{Use: Behaviours/_Phase, ActionQuota: Test/HealerHolding}]}
Test/One: !TestFighter {Health: 40, Strength: 5, Movement: 2, BehaviourOverride: Test/EnemyOne}
Test/OneUnarmed: !TestFighter {Health: 40, Strength: 5, Movement: 2, BehaviourOverride: Test/EnemyOneUnarmed}
Test/Two: !TestFighter {Health: 40, Movement: 3, BehaviourOverride: Test/EnemyTwo}
Test/Hero: !TestFighter {Health: 30, BehaviourOverride: Test/Idle}
Test/Heal: !KorvexCEGeneratorData
  GenerateConditions: [Ability, GeneratorMatch]
  Effect:
    Picking: !DistributorTargets_GridRangeBased {Range: Ranges/Within3, Include: Ally}
    UsePickedTargetDistributor: true
    Modifiers: [{Modifier: !HealModifier {}, Value: 5}]
Test/Mend: !CharacterAbilityData
  AICategory: Positive
  Tiers: [{AbilityEffectGeneratorWrappers: [{Generator: Test/Heal}], Uses: 3}]
Test/Mayor: !TestFighter {Health: 30, BehaviourOverride: Test/Mayoress, AbilityRecord: Test/Mend}
Test/MayorHolding: !TestFighter {Health: 30, BehaviourOverride: Test/MayoressHolding, AbilityRecord: Test/Mend}
)";

// The top line is row 7 and the bottom line row 1. So o starts on (4, 7), t on (1, 3), and heroes
// 0, 1 and 2 on (3, 3), (6, 2) and (7, 2). The %s is a plain marker that LoadArena swaps for a
// fighter's name.
constexpr const char* Arena = R"(Legend: {o: %s, t: Test/Two}
Map: |
  . . . o . . .
  . . . . . . .
  . . . . . . .
  . . . . . . .
  t . 1 . . . .
  . . . . . 2 3
  . . . . . . .)";

class TutorialBehaviours : public Testing::BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        UseSource("combat/behaviours.yaml");
        Define(Content);
    }

    void LoadArena(const std::string& enemyOne, const std::vector<std::string>& team) {
        std::string room = Arena;
        room.replace(room.find("%s"), 2, enemyOne);
        LoadRoom(room, team);
    }

    /// One whole turn, as the battle driver plays it; the number of action steps it took.
    int PlayTurn(Combatant& combatant) {
        // The simulator has to know whose turn it is before the behaviour is refreshed and
        // started.
        Simulator->CurrentCombatEntity = &combatant;
        BehaviourBase& behaviour = *combatant.Behaviour;
        behaviour.RefreshBehaviour();
        Await(behaviour.TurnStartAsync({}));
        // Starts at 1 because the last call of RunActions, the one that returns false, is a step
        // too. A result of 1 therefore means that the first call already ended the turn. A
        // behaviour that waits for ForceEndTurn would keep this loop going without end.
        int steps = 1;
        while (Await(behaviour.RunActions({}))) ++steps;
        // Flushed before returning, so that callers read cells and healths after the turn's
        // commands have run.
        Await(Simulator->SimulationCommandSystem->Flush({}));
        return steps;
    }

    Combatant& EnemyOne() const { return Enemy(0); }
    Combatant& EnemyTwo() const { return Enemy(1); }
    static void SetHealth(const KorvexEntityBase& entity, int health) {
        entity.GetCEComponent<KorvexCEHealth>()->SetValue(health);
    }
};

TEST_F(TutorialBehaviours, TheEnemiesWalkTheirScriptsAndThenOnlyEndTheirTurns) {
    LoadArena("Test/One", {"Test/Hero"});
    ASSERT_EQ(EnemyOne().OccupiedCell(), &Cell(4, 7));
    // From (4, 7) to (4, 5) is two cells, all that a Movement of 2 allows. The hero on (3, 3) is
    // not struck yet.
    EXPECT_EQ(PlayTurn(EnemyOne()), 1);
    EXPECT_EQ(EnemyOne().OccupiedCell(), &Cell(4, 5));
    EXPECT_EQ(Health(Hero()), 30);
    // The second step leads from (4, 5) to (3, 4), again two cells, and ends next to the hero on
    // (3, 3). The strike takes the attacker's Strength of 5 from 30 and leaves 25.
    EXPECT_EQ(PlayTurn(EnemyOne()), 1);
    EXPECT_EQ(EnemyOne().OccupiedCell(), &Cell(3, 4));
    EXPECT_EQ(Health(Hero()), 25);
    // The script has two steps, so further turns neither move the enemy nor strike, although the
    // hero is still adjacent.
    for (int turn = 0; turn < 2; ++turn) {
        PlayTurn(EnemyOne());
        EXPECT_EQ(EnemyOne().OccupiedCell(), &Cell(3, 4));
        EXPECT_EQ(Health(Hero()), 25);
    }

    // This script has a single step, from (1, 3) to (2, 1), which uses up the Movement of 3.
    EXPECT_EQ(PlayTurn(EnemyTwo()), 1);
    EXPECT_EQ(EnemyTwo().OccupiedCell(), &Cell(2, 1));
    PlayTurn(EnemyTwo());
    EXPECT_EQ(EnemyTwo().OccupiedCell(), &Cell(2, 1));
}

// The quota of this enemy grants a move but no attack: it reaches the same cell as the armed one,
// and the hero keeps all 30 health.
TEST_F(TutorialBehaviours, AnEnemyWithoutAnAttackStillWalksItsSecondStep) {
    LoadArena("Test/OneUnarmed", {"Test/Hero"});
    PlayTurn(EnemyOne());
    PlayTurn(EnemyOne());
    EXPECT_EQ(EnemyOne().OccupiedCell(), &Cell(3, 4));
    EXPECT_EQ(Health(Hero()), 30);
}

// A first hero who has walked away from where the script ends is not struck from across the field.
TEST_F(TutorialBehaviours, TheSecondStepStrikesTheFirstHeroOnlyWithinReach) {
    // The hero stands on (7, 7), seven cells from (3, 4), where the script ends.
    LoadRoom(R"(Legend: {o: Test/One}
Map: |
  . . . o . . 1
  . . . . . . .
  . . . . . . .
  . . . . . . .
  . . . . . . .
  . . . . . . .
  . . . . . . .)",
             {"Test/Hero"});
    PlayTurn(EnemyOne());
    PlayTurn(EnemyOne());
    EXPECT_EQ(EnemyOne().OccupiedCell(), &Cell(3, 4));
    EXPECT_EQ(Health(Hero()), 30);
}

// A retry starts the scripts again: the enemies walk their first steps once more from where they stand again.
TEST_F(TutorialBehaviours, AResetPlaysTheScriptsFromTheirFirstStep) {
    LoadArena("Test/One", {"Test/Hero"});
    PlayTurn(EnemyOne());
    PlayTurn(EnemyOne());
    PlayTurn(EnemyTwo());
    Await(Simulator->ResetSimulationAsync());
    // The cast to a reference throws if the behaviour is of another type, so a wrong setup fails
    // here and not in a later comparison.
    EXPECT_EQ(dynamic_cast<BehaviourTutorialEnemy&>(*EnemyOne().Behaviour).PhaseIndex(), 0);
    ASSERT_EQ(EnemyOne().OccupiedCell(), &Cell(4, 7));
    PlayTurn(EnemyOne());
    EXPECT_EQ(EnemyOne().OccupiedCell(), &Cell(4, 5));
    PlayTurn(EnemyTwo());
    EXPECT_EQ(EnemyTwo().OccupiedCell(), &Cell(2, 1));
}

TEST_F(TutorialBehaviours, TheMayoressHealsTheFirstWoundedHeroOnlyInTheThirdRoom) {
    LoadArena("Test/One", {"Test/Hero", "Test/Hero", "Test/Mayor"});
    Combatant& mayoress = Hero(2);
    // The second hero is the worse off, 10 against 20, so healing the first one shows that order
    // decides and not the lowest health.
    SetHealth(Hero(1), 10);
    SetHealth(Hero(0), 20);

    // Elsewhere her turn is one frame long when she holds no end-of-turn action.
    EXPECT_EQ(PlayTurn(mayoress), 1);
    EXPECT_EQ(Health(Hero(0)), 20);

    // From here on she stands in the room where she heals; the turn before this line left the
    // wounded as they were.
    Simulator->CurrentRoomIndex = BehaviourTutorialMayoress::HealingRoom;
    PlayTurn(mayoress);
    EXPECT_EQ(Health(Hero(0)), 25);
    EXPECT_EQ(Health(Hero(1)), 10);
    // Held by reference into the behaviour: the check at the end of the test reads the next
    // mending through the same name.
    const auto& mending = dynamic_cast<const BehaviourTutorialMayoress&>(*mayoress.Behaviour).LastMending();
    EXPECT_EQ(mending.Hero.Get(), &Hero(0));
    EXPECT_EQ(mending.Room, BehaviourTutorialMayoress::HealingRoom);

    // A fallen hero is passed over for the next wounded one who stands.
    Hero(0).EntityFlags |= EntityFlag::Dead;
    // Hero 0 is still wounded at 25 of 30, so it is the Dead flag that makes her pass on to hero
    // 1, who goes from 10 to 15.
    PlayTurn(mayoress);
    EXPECT_EQ(Health(Hero(1)), 15);
    EXPECT_EQ(mending.Hero.Get(), &Hero(1));
}

// Her quota holds a Talent besides the Ability, which keeps RunActions returning true until
// ForceEndTurn. The turn is therefore driven by hand, since PlayTurn would wait for an end that
// nobody calls.
TEST_F(TutorialBehaviours, TheMayoressHoldsHerTurnOpenUntilItIsEnded) {
    LoadArena("Test/One", {"Test/Hero", "Test/MayorHolding"});
    Combatant& mayoress = Hero(1);
    Simulator->CurrentCombatEntity = &mayoress;
    BehaviourBase& behaviour = *mayoress.Behaviour;
    behaviour.RefreshBehaviour();
    Await(behaviour.TurnStartAsync({}));
    for (int step = 0; step < 5; ++step) EXPECT_TRUE(Await(behaviour.RunActions({})));
    behaviour.ForceEndTurn();
    EXPECT_FALSE(Await(behaviour.RunActions({})));

    // Nobody wounded in the third room: she only ends her turn.
    Simulator->CurrentRoomIndex = BehaviourTutorialMayoress::HealingRoom;
    // PlayTurn can be used now because in this room her turn ends by itself, even with the Talent
    // in her quota.
    EXPECT_EQ(PlayTurn(mayoress), 1);
    EXPECT_EQ(Health(Hero(0)), 30);
}

}  // namespace
