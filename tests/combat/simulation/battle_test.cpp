/*
 * Plays whole battles frame by frame and compares what the simulator does with what the encounter,
 * room and fighter records ask for. The shared records are defined before each test and some tests
 * add their own; a record has to be defined before the LoadBattle or LoadRoom call that names it.
 * PlayToRound, PlayToTurnOf, StepUntil and PlayToEnd then move the battle on, and the checks read
 * the simulator's turn order, cells and entities, the list of raised events, or a text snapshot of
 * the field. A test that loads several battles unloads one before it loads the next.
 */
#include "combat/hud/combat_ui_input_system.h"
#include "combat/scene/combat_camera.h"
#include "combat/simulation/battle/combat_visualiser_stub.h"
#include "combat/simulation/battle/simulation_command_system.h"
#include "combat/simulation/commands/movement_commands.h"
#include "combat/simulation/commands/simulation_command_visualiser.h"
#include "combat/simulation/encounters/encounter.h"
#include "combat/simulation/entities/non_combatant.h"
#include "combat/simulation/generators/combatant_generators.h"
#include "combat/simulation/generators/korvex_ce_carriers.h"
#include "combat/simulation/generators/korvex_ce_generator.h"
#include "combat/simulation/rooms/room_instance.h"
#include "combat/simulation/stats/korvex_ce_health.h"
#include "combat/simulation/stats/stat_components.h"
#include "combat/visuals/entities/entity_visual_base.h"
#include "engine/async/scheduler.h"
#include "engine/scene/world.h"
#include "state/state_manager.h"
#include "support/battle_fixture.h"

namespace {

using namespace Korvex::Combat;
using enum Studio::Core::EventType;
using Engine::Vec2i;
using testing::ElementsAre;

// Digits in a map are the heroes' starts, and letters are looked up in the room's legend. Cells
// count from 1, columns from the left and rows from the bottom: the second r of Test/Yard stands
// in the fourth column of the top of three rows, so its cell is (4, 3). The empty set in Test/Easy
// yields no room, which is why its four sets make three rooms.
constexpr const char* Content = R"(
Test/Rat: !TestFighter {Health: 10, Strength: 4}
Test/Ogre: !TestFighter {Health: 500, Strength: 12, Attack: Test/Smash}
Test/Smash: !KorvexCEGeneratorData
  GenerateConditions: [Attack, GeneratorMatch]
  Effect:
    Picking: !DistributorTargets_GridRangeBased {Range: Ranges/AroundLarge, Include: Opponent}
    UsePickedTargetDistributor: true
    Modifiers: {Modifier: !DamageModifier {BypassDefense: true}, Value: 12}
Test/Knight: !TestFighter {Health: 60}

Test/Yard: !Room
  Legend: {r: Test/Rat}
  Map: |
    r . . r
    . # ^ .
    1 2 . .
Test/Hall: !Room
  Legend: {r: Test/Rat, b: Combat/Prop}
  Map: |
    . . r . .
    = + . b .
    . . ~ . _
    . 1 . 2 .
Test/Lair: !Room
  Legend: {O: {Use: Combat/LargeEnemy, With: {Record: Test/Ogre}}}
  Map: |
    O + . .
    + + . .
    . . . .
    . . 1 2

Test/Easy: !Encounter {RoomInstanceSets: [Test/Yard, [], Test/Hall, Test/Yard]}
Test/Hard: !Encounter {RoomInstanceSets: [Test/Yard, Test/Lair, Test/Hall]}

# Takes its owner's health at the end of each of its turns.
Test/Burn: !KorvexCEGeneratorData
  GenerateConditions: [TurnEnd, GeneratorMatch]
  Effect: {Modifiers: {Modifier: !DamageModifier {BypassDefense: true}, Value: 10}}
)";

class Battle : public Testing::BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        Define(Content);
    }

    // Filters a copy, so Events keeps its other entries and the five kinds named here stay in the
    // order in which they were raised. That lets a test compare the whole course of a battle with
    // one ElementsAre.
    std::vector<Studio::Core::EventType> BattleEvents() const {
        std::vector<Studio::Core::EventType> events = Events;
        std::erase_if(events, [](auto event) {
            return event != EnterBattle && event != EnterRoom && event != DefeatRoom && event != LoseBattle &&
                   event != DefeatBattle;
        });
        return events;
    }

    /// Everything about the combatants that a replay must restore.
    std::string Snapshot() const {
        std::string text = fmt::format("room {} round {}\n", Simulator->CurrentRoomIndex, Simulator->RoundCount);
        for (const auto& [uid, entity] : Simulator->Entities) {
            // Entities without a behaviour are left out of the text, so a replay that changed one
            // of them would not show here.
            if (!entity->Behaviour) continue;
            const Engine::Vec3 at = entity->Owner().Position();
            text += fmt::format("{} at {},{} facing {},{} health {} strength {} piercing {} [{}]\n", entity->Name(),
                                at.x, at.z, entity->Forward.x, entity->Forward.y, Health(*entity),
                                StatOf<KorvexCEStrength>(*entity), StatOf<KorvexCEArmourPiercing>(*entity),
                                Engine::EnumName(entity->EntityFlags));
        }
        // The turn order and the weight and categories of the cells are part of the text too, so a
        // cell that stays blocked after a reset makes two snapshots differ even when all fighters
        // match.
        for (const auto& entity : Simulator->TurnOrder) text += entity->Name() + " ";
        for (const auto& cell : Grid().Cells())
            text += fmt::format("{}:{} ", cell->PathingWeight(), int(cell->CurrentCategories()));
        return text;
    }

    // Starts the battle if it is not running, so it also works right after a load or a reset. The
    // round is compared for equality, so ask for one that is still ahead: a round already passed
    // would not be met by stepping on.
    void PlayToRound(int round) {
        if (!Simulator->IsRunning()) Simulator->Run();
        StepUntil("the round", [&] { return Simulator->RoundCount == round; });
    }

    // Writes the health directly, without an attack or a modifier, so no turn is needed and no
    // defence comes into it. The simulator still has to be stepped before the battle can react to
    // the death.
    static void Kill(KorvexEntityBase& entity) { entity.GetCEComponent<KorvexCEHealth>()->SetValue(0); }

    // Two heroes of 60 health each, 120 together, which is the sum that the victory test measures
    // their losses against.
    const std::vector<std::string> Knights{"Test/Knight", "Test/Knight"};
};

TEST_F(Battle, RunsThroughEveryRoomToVictory) {
    LoadBattle("Test/Easy", Knights);
    ASSERT_EQ(Simulator->Rooms.size(), 3);
    // Just the last room may carry the end mark. If the second had it, the battle would be taken
    // as finished one room early.
    EXPECT_FALSE(Simulator->Rooms[1].RoomInstance->RuntimeEndRoom);
    EXPECT_TRUE(Simulator->Rooms[2].RoomInstance->RuntimeEndRoom);
    // Heroes come before enemies, and within a side the order is that of the starts and of the
    // map.
    EXPECT_THAT(Simulator->TurnOrder, ElementsAre(&Hero(0), &Hero(1), &Enemy(0), &Enemy(1)));
    EXPECT_EQ(Enemy(1).CurrentCell->Coordinates, Vec2i(4, 3));
    EXPECT_EQ(Enemy(1).Forward, Vec2i(0, -1));

    EXPECT_TRUE(PlayToEnd());
    EXPECT_THAT(BattleEvents(), ElementsAre(EnterBattle, EnterRoom, DefeatRoom, EnterRoom, DefeatRoom, EnterRoom,
                                            DefeatRoom, DefeatBattle));
    // Both knights enter with 60, so a sum below 120 proves that the enemies really struck back on
    // the way to victory.
    EXPECT_LT(Health(Hero(0)) + Health(Hero(1)), 120);
    UnloadBattle();
}

// The rules need nothing of the presentation: with a presenter that shows nothing, a battle of several rooms is fought
// to its end, and no picture, camera or HUD is ever made for it.
TEST_F(Battle, IsFoughtToItsEndOnTheRulesAloneWithAPresenterThatShowsNothing) {
    LoadBattle("Test/Easy", Knights);
    ASSERT_TRUE(Simulator->CombatVisualiser.As<CombatVisualiserStub>());
    EXPECT_TRUE(PlayToEnd([] {
        EXPECT_EQ(Engine::Scenes().FindComponent<EntityVisualBase>(), nullptr);
        EXPECT_EQ(Engine::Scenes().FindComponent<CombatUIInputSystem>(), nullptr);
        EXPECT_EQ(Engine::Scenes().FindComponent<CombatCamera>(), nullptr);
    }));
    EXPECT_THAT(BattleEvents(), ElementsAre(EnterBattle, EnterRoom, DefeatRoom, EnterRoom, DefeatRoom, EnterRoom,
                                            DefeatRoom, DefeatBattle));
    // The scene searches above look for components, while this looks at the link held by the
    // entities themselves. Both sides are checked, since heroes and enemies come into the battle
    // by different records.
    for (const auto* side : {&Simulator->Players, &Simulator->Enemies}) {
        for (const auto& entity : *side) EXPECT_FALSE(entity->VisualEntity.IsSet()) << entity->Name();
    }
    UnloadBattle();
}

TEST_F(Battle, EndsInTheRoomWhereTheLastHeroFalls) {
    LoadBattle("Test/Hard", Knights);
    EXPECT_FALSE(PlayToEnd());
    EXPECT_THAT(BattleEvents(), ElementsAre(EnterBattle, EnterRoom, DefeatRoom, EnterRoom, LoseBattle));
    EXPECT_EQ(Simulator->CurrentRoomIndex, 1);
    // The ogre fills two by two cells. Its own cell is the top left one, and the offsets name the
    // others: right (1, 0), below (0, -1) and diagonal (1, -1), the same cells that are marked +
    // around the O in Test/Lair.
    EXPECT_THAT(Enemy().ChildOffsets, ElementsAre(Vec2i(1, 0), Vec2i(0, -1), Vec2i(1, -1)));
    EXPECT_LT(Health(Enemy()), 500);
}

TEST_F(Battle, AReplayStartsAsTheFirstAttemptDidAndGoesTheSameWay) {
    // Each turn end of the berserker raises its piercing and maximum strength and sets the aggro
    // flag, with a lifetime of 99 turn ends. The changes thus outlast the attempt, and a reset
    // that failed to take one of them back would show in the snapshot.
    Define(R"(
Test/Rage: !KorvexCEGeneratorData
  GenerateConditions: [TurnEnd, GeneratorMatch]
  Effect:
    Modifiers:
      - {Modifier: !PiercingModifier {}, Value: 3, ApplyOnReceived: true, Lifetime: 99, LifetimePhases: [TurnEnd, ReceiverMatch]}
      - {Modifier: !StrengthMaxModifier {}, Value: 1, ApplyOnReceived: true, Lifetime: 99, LifetimePhases: [TurnEnd, ReceiverMatch]}
      - {Modifier: !AggroModifier {}, ApplyOnReceived: true, Lifetime: 99, LifetimePhases: [TurnEnd, ReceiverMatch]}
Test/Berserker: !TestFighter {Health: 60, TurnEnd: Test/Rage}
)");
    LoadBattle("Test/Hard", {"Test/Berserker", "Test/Knight"});
    const std::string start = Snapshot();
    Simulator->Run();
    // Waits until the effects have really landed. Without this the replay could match the first
    // attempt simply because there was nothing to undo.
    StepUntil("the rage",
              [&] { return StatOf<KorvexCEArmourPiercing>(Hero()) > 0 && Hero().HasFlag(EntityFlag::Aggro); });
    ASSERT_FALSE(PlayToEnd());
    const std::string end = Snapshot();
    // This is the count of turns in the whole battle, not of rounds. The replay has to reach the
    // same number, which catches a different course that happens to end in the same state.
    const int rounds = Simulator->TotalTurnCount;

    // The reset has to be awaited before the snapshot is taken, since it runs as a task and the
    // field is compared with its state before the first Run.
    Await(Simulator->CompleteResetAsync());
    EXPECT_EQ(Snapshot(), start);
    EXPECT_FALSE(PlayToEnd());
    EXPECT_EQ(Snapshot(), end);
    EXPECT_EQ(Simulator->TotalTurnCount, rounds);
}

TEST_F(Battle, RestartsFromThePauseScreenAndFromTheResults) {
    using Studio::StateManagement::StateManager;
    Build("StateManager: {StateMaster: Boot/StateMaster}");
    StateManager::ChangeState<Korvex::State::Combat>();
    LoadBattle("Test/Hard", {"Test/Knight", "Test/Waiter"});
    const std::string start = Snapshot();
    const auto attempts = [&] { return std::ranges::count(Events, EnterBattle); };
    // Waits for the stop first and then for the new start. Waiting just for a running battle would
    // be satisfied at once by the attempt that is about to be replaced.
    const auto expectRestart = [&] {
        StepUntil("the restart", [&] { return !Simulator->IsRunning(); });
        StepUntil("the next attempt", [&] { return Simulator->IsRunning(); });
        EXPECT_EQ(Snapshot(), start);
    };
    PlayToTurnOf(Hero(1));
    // Makes sure that the field has changed by now, or the comparison after the restart would
    // prove nothing.
    ASSERT_NE(Snapshot(), start);
    Simulator->StartReplayFromPause();
    expectRestart();
    // Events is not cleared between attempts, so these two are from the first one. The restart has
    // raised no LoseBattle for the attempt it broke off, and the second attempt has not yet
    // announced itself.
    EXPECT_THAT(BattleEvents(), ElementsAre(EnterBattle, EnterRoom));

    Kill(Hero(1));
    ASSERT_FALSE(PlayToEnd());
    // The results state must be fully entered before it is left again. No replay is asked of the
    // simulator here: the change back to the Combat state is what starts the third attempt.
    Await(StateManager::WaitForStateTransitionComplete<Korvex::State::PostBattle>());
    StateManager::ChangeState<Korvex::State::Combat>();
    expectRestart();
    StepUntil("the third attempt", [&] { return attempts() == 3; });
}

// Wherever the pause can open, a battle given up ends there, lost, as one lost by a fall does, with its heroes
// standing: at a hero's turn that waits for the player, in the middle of a foe's or of a hero's who acts alone, in a
// later room, and before the first turn while a dialogue holds it.
TEST_F(Battle, GivenUpItEndsLostWhereverThePauseOpens) {
    Define(R"(
Test/Player: !TestFighter {Health: 60, BehaviourOverride: Behaviours/Player}
Test/Scripted: !Encounter {PauseTurnsOnStart: true, RoomInstanceSets: [Test/Yard, Test/Hall]}
)");
    // One situation in which the pause can open. Reach runs after the battle is loaded, so Hero
    // and Enemy inside it find the fighters of that battle. Rooms is the number of EnterRoom
    // events expected by the end: 2 when the second room is reached, 0 when the dialogue still
    // holds the first turn.
    struct Moment {
        const char* Name;
        const char* Encounter;
        std::vector<std::string> Team;
        std::function<void()> Reach;
        int Rooms;
    };
    const std::vector<Moment> moments{
        {"a hero waits for the player", "Test/Easy", {"Test/Player", "Test/Player"}, [&] { PlayToTurnOf(Hero(0)); }, 1},
        {"a foe acts",
         "Test/Easy",
         {"Test/Dummy", "Test/Dummy"},
         [&] {
             // Two frames past the start of the turn put the give-up in the middle of the enemy's
             // action and not on the border between two turns.
             PlayToTurnOf(Enemy(0));
             Step(2);
         },
         1},
        {"a hero acts alone", "Test/Easy", Knights,
         [&] {
             PlayToTurnOf(Hero(0));
             Step(2);
         },
         1},
        {"the second room", "Test/Easy", Knights,
         [&] {
             PlayToTurnOf(Hero(0));
             StepUntil("the second room's first turn",
                       [&] { return std::ranges::count(Events, EnterRoom) == 2 && Simulator->CanGiveUp(); });
         },
         2},
        {"a dialogue holds the first turn", "Test/Scripted", Knights,
         [&] {
             Simulator->Run();
             Step(30);
         },
         0},
    };
    for (const Moment& moment : moments) {
        SCOPED_TRACE(moment.Name);
        // All moments share the fixture's list, so events of the battle before would spoil the
        // counts below.
        Events.clear();
        LoadBattle(moment.Encounter, moment.Team);
        moment.Reach();
        const int room = Simulator->CurrentRoomIndex;
        ASSERT_TRUE(Simulator->CanGiveUp());
        Simulator->GiveUpFromPause();
        // The answer changes at once, before any frame is stepped, so a second request cannot be
        // made while the battle winds down.
        EXPECT_FALSE(Simulator->CanGiveUp());
        // Not `PlayToEnd`, which would start a battle that has already ended again.
        StepUntil("the battle's end", [&] { return !Simulator->IsRunning(); }, 600);
        const auto events = BattleEvents();
        EXPECT_EQ(std::ranges::count(events, EnterRoom), moment.Rooms) << "the battle went on";
        EXPECT_EQ(events.back(), LoseBattle);
        EXPECT_EQ(std::ranges::count(events, LoseBattle), 1);
        EXPECT_EQ(std::ranges::count(events, DefeatBattle), 0);
        EXPECT_EQ(Simulator->CurrentRoomIndex, room);
        // The cause tells this loss from one by fallen heroes. The heroes are checked to be still
        // in the simulation for the same reason.
        EXPECT_EQ(Simulator->LostBy, DefeatCause::GaveUp);
        EXPECT_FALSE(Simulator->PendingVictory);
        for (const auto& hero : Simulator->Players) EXPECT_TRUE(hero->InSimulation()) << hero->Name();
        UnloadBattle();
    }
}

// Once a room is decided the battle is on its way to its end, or to the next room: it cannot be given up then, nor
// before it runs, and it goes its own way.
TEST_F(Battle, ADecidedRoomCannotBeGivenUp) {
    LoadBattle("Test/Easy", Knights);
    EXPECT_FALSE(Simulator->CanGiveUp()) << "before it runs";
    // As a dialogue holds a won room.
    Simulator->AllowRoomTransition.Reset();
    Simulator->Run();
    StepUntil("the first room won", [&] { return std::ranges::count(Events, DefeatRoom) == 1; });
    EXPECT_FALSE(Simulator->CanGiveUp());
    // The room is already won, so this call must have no effect. It comes while the closed gate
    // still holds the battle in that room; the gate is opened afterwards, and the battle goes on
    // to a normal victory without a LoseBattle.
    Simulator->GiveUpFromPause();
    Simulator->AllowRoomTransition.Set();
    EXPECT_TRUE(PlayToEnd());
    EXPECT_EQ(std::ranges::count(Events, LoseBattle), 0);
    UnloadBattle();
}

TEST_F(Battle, PartsAndSummonsThatJoinTheirOwnerLoadTheirEffectsOnce) {
    Define(R"(
Test/Call: !KorvexCEGeneratorData
  GenerateConditions: [TurnEnd, GeneratorMatch]
  Effect:
    Modifiers: {Modifier: !SummonCombatantModifier {Template: Combat/Summon, InitData: Test/Rat, AddSummonToChildren: true}}
Test/Caller: !TestFighter {TurnEnd: Test/Call, BehaviourOverride: Test/Idle}
)");
    LoadRoom(R"(
Legend:
  b: {Use: Combat/Prop, NonCombatant: {Children: [Lid]}, Children: {Lid: {Use: Combat/Prop, Position: [2, 0, 0]}}}
  c: {Use: Combat/Enemy, With: {Record: Test/Caller}}
Map: 1 . b . c
)",
             {"Test/Dummy"});
    // The prop and its lid count as two entities of their own. Each must hold exactly one effect
    // wrapper, as a second would mean that its effects were loaded both by itself and through its
    // owner.
    ASSERT_EQ(Simulator->NonCombatants.size(), 2);
    for (const auto& prop : Simulator->NonCombatants) {
        EXPECT_EQ(prop->Generator->EffectInstanceWrappers.size(), 1) << prop->Name();
        EXPECT_EQ(Simulator->GetEntity(prop->UID), prop.Get());
    }
    // No turn has been played yet, so the summon is made while the room loads and not when it is
    // first called.
    ASSERT_EQ(Enemy().Summons.size(), 1);
    // Both strike as the test fighters do.
    const auto& summon = static_cast<Combatant&>(*Enemy().Summons.front());
    EXPECT_EQ(summon.AttackGenerator->EffectInstanceWrappers.size(),
              Enemy().AttackGenerator->EffectInstanceWrappers.size());
    EXPECT_EQ(Simulator->GetEntity(summon.UID), &summon);
    UnloadBattle();
}

TEST_F(Battle, ASummonCalledAgainWhileItStillStandsLeavesItsOldCell) {
    // One pooled summon, called onto both free cells beside its owner in one go.
    Define(R"(
Test/Call: !KorvexCEGeneratorData
  GenerateConditions: [TurnEnd, GeneratorMatch]
  Effect:
    Targeting: !DistributorTargets_GridRangeBased {Range: Ranges/Adjacent, Include: GridCell, Exclude: Exclusive}
    Modifiers: {Modifier: !SummonCombatantModifier {Template: Combat/Summon, InitData: Test/Rat}}
Test/Caller: !TestFighter {TurnEnd: Test/Call, BehaviourOverride: Test/Idle}
)");
    // The caller stands on column 4, which leaves columns 3 and 5 as the free cells beside it. One
    // summon is sent to both.
    LoadRoom("{Legend: {c: Test/Caller}, Map: 1 . . c .}", {"Test/Dummy"});
    ASSERT_EQ(Enemy().Summons.size(), 1);
    const auto* summon = Enemy().Summons.front().Get();
    // Round 2 can begin only after the caller has ended its turn in round 1, so the call has been
    // made by then.
    PlayToRound(2);
    EXPECT_EQ(std::ranges::count_if(Simulator->TurnOrder, [&](const auto& entity) { return &*entity == summon; }), 1);
    // Adds the two answers as 0 or 1. A sum of 2 would mean that the old cell was not released,
    // and 0 that the summon stands on neither.
    EXPECT_EQ(Cell(3, 1).IsOccupiedBy(*summon) + Cell(5, 1).IsOccupiedBy(*summon), 1);
    UnloadBattle();
}

TEST_F(Battle, UnloadsAtAnyMomentAndLeavesNothingBehind) {
    // Taken before the first load, so that tasks which run without a battle are not counted as
    // left behind.
    const size_t idleTasks = App().Tasks().UnfinishedTaskCount();
    for (const int frames : {0, 1, 5, 8, 13, 21, 34, 55, 70}) {
        SCOPED_TRACE(frames);
        LoadBattle("Test/Hard", {"Test/Knight", frames == 21 ? "Test/Waiter" : "Test/Knight"});
        // A walk takes time to show, so that some unloads fall inside a flush.
        for (const auto& [uid, entity] : Simulator->Entities) {
            Simulator->SimulationCommandSystem->SimulationCommandVisualisation->RegisterCommandVisualiser<CESCMovePath>(
                uid, *entity, [](auto, Engine::CancellationToken token) { return Engine::DelayFrames(3, token); },
                false);
        }
        // Weak pointers watch the parts without keeping them alive. They have to be gathered
        // before the unload, because the fixture can no longer reach the parts after it.
        const std::vector<std::weak_ptr<Engine::Object>> parts{
            Simulator->weak_from_this(),       Hero().weak_from_this(), Enemy().weak_from_this(),
            Cell(1, 1).weak_from_this(),       Grid().weak_from_this(), Simulator->KorvexCESystem,
            Simulator->SimulationCommandSystem};
        Simulator->Run();
        Step(frames);
        ASSERT_TRUE(Simulator->IsRunning());

        // Emptied just before the unload, so anything found later was raised by the unload itself
        // or in the five frames after it.
        Events.clear();
        UnloadBattle();
        Step(5);
        EXPECT_THAT(Events, testing::IsEmpty());
        EXPECT_EQ(App().Tasks().UnfinishedTaskCount(), idleTasks);
        // All the parts must be gone, and on failure the pointer difference prints the index in
        // the list of the one that is still held.
        for (const auto& part : parts) EXPECT_TRUE(part.expired()) << &part - parts.data();
    }
}

TEST_F(Battle, ADeathAtTheEndOfATurnDecidesTheRoom) {
    Define(R"(
Test/Doomed: !TestFighter {Health: 10, TurnEnd: Test/Burn, BehaviourOverride: Test/Idle}
Test/Fading: !TestFighter {Health: 20, TurnEnd: Test/Burn}
Test/Corner: !Room {Legend: {r: Test/Rat}, Map: 1 r}
Test/Standoff: !Room {Legend: {d: Test/Dummy}, Map: 1 _ d}
Test/Burnout: !Encounter {RoomInstanceSets: [Test/Corner, Test/Standoff]}
)");
    // The enemy has 10 health and Test/Burn takes 10, so it dies at the end of its first turn and
    // the room is won.
    LoadRoom("{Legend: {d: Test/Doomed}, Map: 1 . d}", {"Test/Dummy"});
    EXPECT_TRUE(PlayToEnd());
    UnloadBattle();

    // The hero starts with 20 and loses 10 at each of its turn ends. The first room costs it one
    // turn and leaves 10; its first turn in the second room takes the rest, so the loss must come
    // at index 1.
    LoadBattle("Test/Burnout", {"Test/Fading"});
    EXPECT_FALSE(PlayToEnd());
    EXPECT_EQ(Simulator->CurrentRoomIndex, 1);
}

TEST_F(Battle, RoomConditions) {
    Define("Test/Squire: !TestFighter {Health: 4, BehaviourOverride: Test/Idle}");
    // A defeat keeps what lost it, for the results to say: heroes who all stand can still lose on time.
    using enum DefeatCause;
    // LastRound is the last round that the defeat limit lets the heroes play, one less than the
    // round it names: a limit of 4 gives 3, and a limit of 9 gives 8 even when the heroes fall in
    // round 1. Without a limit it is 0. Where victory and defeat name the same round, defeat wins.
    const struct {
        const char* Room;
        const char* Hero;
        bool Victory;
        int Round;
        DefeatCause Cause;
        int LastRound;
    } cases[] = {
        {"Map: 1 . d, Victory: {Round: 3}", "Test/Dummy", true, 3, None, 0},
        {"Map: 1 . d, Defeat: {Round: 2}", "Test/Dummy", false, 2, RoundsRanOut, 1},
        {"Map: 1 . d, Victory: {Round: 2}, Defeat: {Round: 2}", "Test/Dummy", false, 2, RoundsRanOut, 1},
        {"Map: 1 . . . . e d, Victory: {Exit: e}", "Test/Fighter", true, 2, None, 0},
        {"Map: 1 r _ d, Victory: {Kill: r}", "Test/Fighter", true, 2, None, 0},
        {"Map: 1 r _ d d, Victory: {KillAll: false}, Defeat: {Round: 4}", "Test/Fighter", false, 4, RoundsRanOut, 3},
        {"Map: 1 _ v r, Defeat: {Lose: v}", "Test/Dummy", false, 2, TargetsFell, 0},
        {"Map: 1 r . d, Defeat: {Round: 9}", "Test/Squire", false, 1, HeroesFell, 8},
    };
    for (const auto& [room, hero, victory, round, cause, lastRound] : cases) {
        SCOPED_TRACE(room);
        // Doubled braces come out as single ones in the formatted text. The entry for v is passed
        // as an argument because its own braces would otherwise have to be doubled as well. The
        // letter e has an empty entry, so it names a cell for the exit condition without putting
        // anyone there.
        LoadRoom(fmt::format("{{{}, Legend: {{d: Test/Dummy, r: Test/Rat, e: , v: {}}}}}", room,
                             "{Use: Combat/Hero, Combatant: {ScriptableInitDataRef: Test/Squire}}"),
                 {hero});
        EXPECT_EQ(PlayToEnd(), victory);
        EXPECT_EQ(Simulator->RoundCount, round);
        EXPECT_EQ(Simulator->LostBy, cause);
        // Checked for defeats alone; in the rows that end in victory the 0 is a filler.
        if (!victory) EXPECT_EQ(Simulator->LostRoomLastRound, lastRound);
        UnloadBattle();
    }
}

// A round limit decides the room as the round that it names begins: the rounds before it are played to their end, and
// no turn of that round begins, since nothing done in it could count.
TEST_F(Battle, ARoundLimitDecidesTheRoomAsItsRoundBegins) {
    for (const auto& [room, victory] :
         {std::pair{"Defeat: {Round: 3}", false}, std::pair{"Victory: {Round: 3, KillAll: false}", true}}) {
        SCOPED_TRACE(room);
        LoadRoom(fmt::format("{{Map: 1 . d, Legend: {{d: Test/Dummy}}, {}}}", room), {"Test/Dummy"});
        EXPECT_EQ(PlayToEnd(), victory);
        EXPECT_EQ(Simulator->RoundCount, 3);
        // Counts the turn that is going on: two rounds of two turns each have closed, and none has begun since.
        EXPECT_EQ(Simulator->EntityTurnCount, 5);
        UnloadBattle();
    }
}

TEST_F(Battle, AReinforcementIsAnnouncedARoundAheadAndKeepsItsCell) {
    // The last to act dies in its own turn, which must not cost the round its call for reinforcements.
    Define("Test/Doomed: !TestFighter {Health: 10, TurnEnd: Test/Burn, BehaviourOverride: Test/Idle}");
    LoadRoom(R"(
Legend: {d: Test/Dummy, x: Test/Doomed, r: }
Map: 1 r . d x
Reinforcements: [{Enemy: Test/Dummy, Round: 2, At: r}, {Enemy: Test/Dummy, Round: 2, At: r}]
)",
             {"Test/Dummy"});
    // A cell that is held for a reinforcement counts as Exclusive although nobody stands on it
    // yet.
    const auto isReserved = [&] { return Meets(Cell(2, 1).CurrentCategories(), GridEntityCategory::Exclusive); };
    // The second pass runs after a reset and must go exactly like the first, which shows that the
    // reset also restores the reinforcements and frees the cell.
    for (int attempt = 0; attempt < 2; ++attempt) {
        EXPECT_FALSE(isReserved());
        PlayToRound(2);
        // Works the categories out anew, so the reservation has to survive that and not just
        // linger from an earlier value.
        Cell(2, 1).RefreshCategories();
        EXPECT_TRUE(isReserved());
        // The hero and the first dummy remain. The doomed enemy died in round 1, and the
        // reinforcement is announced but not yet in the order.
        EXPECT_EQ(Simulator->TurnOrder.size(), 2);

        PlayToRound(3);
        const KorvexEntityBase* arrival = Cell(2, 1).GetOccupyingEntityByCategory(GridEntityCategory::Enemy);
        EXPECT_THAT(Simulator->OpenTurnList, ElementsAre(&Hero(), &Enemy(), arrival));
        PlayToRound(5);
        EXPECT_EQ(Simulator->TurnOrder.size(), 3) << "the second waits for the cell";

        // Only the first dummy is killed. The arrival still stands and another waits for its cell,
        // and the room must be won all the same.
        Kill(Enemy());
        EXPECT_TRUE(PlayToEnd()) << "a reinforcement does not hold back victory";
        Await(Simulator->CompleteResetAsync());
    }
}

TEST_F(Battle, LateArrivalsTakeTheirPlaceInTheTurnOrder) {
    Define("Test/Hidden: !TestFighter {InitiallyOutOfCombat: true, BehaviourOverride: Test/Idle}");
    LoadRoom("{Legend: {d: Test/Dummy, h: Test/Hidden}, Map: 1 d h h h h}", {"Test/Waiter", "Test/Dummy"});
    EXPECT_EQ(Hero(1).Owner().Position(), Engine::Vec3(-100, 0, -100)) << "the room has no start for it";
    EXPECT_EQ(Cell(3, 1).OccupyingEntities.size(), 1);
    PlayToTurnOf(Hero());

    // The last argument decides whether the newcomer still acts in the round that is going on. The
    // second names the entity it should follow, or null to place it by the index instead.
    Simulator->AddRuntimeEntity(Enemy(1), &Hero(), -1, true);
    Simulator->AddRuntimeEntity(Enemy(2), &Enemy(0), -1, true);
    Simulator->AddRuntimeEntity(Enemy(3), nullptr, -1, false);
    Simulator->AddRuntimeEntity(Enemy(4), nullptr, 99, false);
    // Hero is taking its turn and stands behind Enemy(0) here, so following Hero brings Enemy(1)
    // round to the front, while Enemy(2) comes directly after Enemy(0). An index of 99, far past
    // the end, is accepted too.
    EXPECT_THAT(Simulator->TurnOrder, ElementsAre(&Enemy(1), &Enemy(0), &Enemy(2), &Hero(), &Enemy(4), &Enemy(3)));
    // The two added with true join the open round in the order of the calls, and the two added
    // with false are missing from it.
    EXPECT_THAT(Simulator->OpenTurnList, ElementsAre(&Hero(), &Enemy(0), &Enemy(1), &Enemy(2)));
    EXPECT_TRUE(Cell(3, 1).IsOccupiedBy(Enemy(1)));
}

TEST_F(Battle, DialogueGatesHoldTheFirstTurnAndTheNextRoom) {
    Define("Test/Scripted: !Encounter {PauseTurnsOnStart: true, RoomInstanceSets: [Test/Yard, Test/Hall]}");
    LoadBattle("Test/Scripted", Knights);
    // Closed before the battle runs, so that the first won room already meets a closed gate.
    Simulator->AllowRoomTransition.Reset();
    Simulator->Run();
    Step(30);
    EXPECT_FALSE(Simulator->CurrentCombatEntity);

    Simulator->AllowTurnsStart.Set();
    StepUntil("the first room", [&] { return Events.back() == DefeatRoom; });
    // Gives the battle ample frames to move on by mistake; the room index must stay at 0 until the
    // gate opens.
    Step(30);
    EXPECT_EQ(Simulator->CurrentRoomIndex, 0);
    Simulator->AllowRoomTransition.Set();
    EXPECT_TRUE(PlayToEnd());
}

}  // namespace
