/*
 * Plays battles and small rooms through the game's own visuals and checks that what is drawn
 * agrees with the simulation. One fixture runs whole encounters frame by frame and, at every board
 * flush, compares the figures with the cells their entities hold, gathering the differences for
 * the test to read at the end. The other loads one small room per case, listens to the visual
 * commands sent to a fighter or looks at its figure directly, and steps the application until the
 * awaited moment comes. In both, records must be defined before a room that names them is loaded,
 * and handlers are registered after loading, since they need the UIDs of the loaded fighters or
 * the running simulator.
 */
#include "combat/hud/player_control/behaviour_player_control.h"
#include "combat/simulation/arena/korvex_arena_grid.h"
#include "combat/simulation/battle/battle_action.h"
#include "combat/simulation/battle/combat_simulator.h"
#include "combat/simulation/battle/simulation_command_system.h"
#include "combat/simulation/commands/movement_commands.h"
#include "combat/simulation/commands/simulation_command_visualiser.h"
#include "combat/simulation/entities/non_combatant.h"
#include "combat/visuals/animation/animation_accessor.h"
#include "combat/visuals/commands/effect_commands.h"
#include "combat/visuals/commands/status_commands.h"
#include "combat/visuals/effects/character_local_vfx.h"
#include "combat/visuals/effects/smothered_flames.h"
#include "combat/visuals/entities/entity_visual_base.h"
#include "combat/visuals/entities/prop_visuals.h"
#include "combat/visuals/handlers/move_visualisers.h"
#include "core/events/events.h"
#include "engine/animation/animator.h"
#include "engine/application/application.h"
#include "engine/assets/asset_store.h"
#include "engine/render/collider.h"
#include "engine/render/renderers/particle_system.h"
#include "engine/render/renderers/renderer.h"
#include "support/battle_fixture.h"

namespace {

using namespace Korvex::Combat;

/// Fighters that look like the game's, strike with the game's command sets and play by the test rules.
constexpr const char* Content = R"(
Test/ShownStrike: !KorvexCEGeneratorData {Use: Test/Strike, VisualCommandSet: Visuals/Sets/MeleeAttack}
Test/Knight: !TestFighter {Health: 40, Look: Visuals/Paladin, Attack: Test/ShownStrike}
Test/Brute: !TestFighter {Health: 50, Strength: 12, Movement: 2, Look: Visuals/Barbarian, Attack: Test/ShownStrike}
Test/Skeleton: !TestFighter {Health: 20, Strength: 6, Look: Visuals/SkeletonMeleeChaos, Attack: Test/ShownStrike}
Test/Guard: !TestFighter {Health: 25, Strength: 8, Movement: 2, Look: Visuals/Guard, Attack: Test/ShownStrike}

Test/Skirmish: !Room
  Legend: {s: {Use: Combat/Enemy, With: {Record: Test/Skeleton}}, g: {Use: Combat/Enemy, With: {Record: Test/Guard}}}
  Map: |
    s . . . g
    . # . . .
    . . . # .
    . 1 . 2 .
Test/Crossing: !Room
  Legend: {s: {Use: Combat/Enemy, With: {Record: Test/Skeleton}}}
  Map: |
    . s . s .
    . . _ . .
    . 1 . 2 .
Test/SeenBattle: !Encounter {RoomInstanceSets: [Test/Skirmish, Test/Crossing]}
)";

// Runs complete encounters with frame lengths and speeds chosen by the test. The check on the
// figures hangs on an event, so a test only calls Play and then reads Misplaced and Flushes.
class SlowSeenBattles : public Testing::BattleFixture {
protected:
    void SetUp() override {
        // The scene name goes in ahead of the base SetUp, so that it is in place when that runs.
        // The game's effect and visual set sources follow, and Content comes last because its
        // records name entries under Visuals/.
        SceneName = "Combat";
        BattleFixture::SetUp();
        for (const char* file : {"combat/effects.yaml", "combat/visuals/sets.yaml"}) UseSource(file);
        Define(Content);
        const auto& watcher = Engine::SceneObject::Create("Watcher").AddComponent<Engine::Component>();
        Studio::Core::Events::EventLoggedEvent().Subscribe(&watcher,
                                                           [this](const Studio::Core::Events::EventArgs& event) {
                                                               // Other logged events are ignored. A figure seen
                                                               // walking between two flushes is therefore not held
                                                               // to its cell; it has to be there when the board
                                                               // flushes.
                                                               if (event.Type == Studio::Core::EventType::BoardFlush)
                                                                   CheckFigures();
                                                           });
    }

    /// Each figure that is in the battle and shown stands on its entity's cell.
    void CheckFigures() {
        // Counted before any figure is looked at, so a flush counts even if no figure qualifies,
        // and the number in a message is that of the flush that found the fault.
        ++Flushes;
        for (const auto& [uid, entity] : Simulator->Entities) {
            // These tests guard the dereferences below: an entity may be gone, out of the
            // simulation, without a cell or without a visual, and has no place to compare in any
            // of those cases.
            if (!entity || !entity->InSimulation() || !entity->CurrentCell || !entity->VisualEntity) continue;
            if (!dynamic_cast<Combatant*>(entity.Get()) ||
                !entity->VisualEntity.As<EntityVisualBase>()->Owner().ActiveInHierarchy())
                continue;
            // The other cells of a large figure have no body of their own: the whole is drawn at its first cell.
            if (entity->Parent) continue;

            // A figure is placed at its cell's position plus this offset, so taking the offset
            // away gives the point on the ground to look up in the grid.
            const Engine::Vec3 foot =
                entity->VisualEntity.As<EntityVisualBase>()->Owner().Position() - entity->WorldSpaceCenterOffset();
            const KorvexGridCell* under = Simulator->GridSystem->GetGridCell(foot);
            // The cells are compared by identity, not by distance: a figure off centre still
            // passes while its foot falls within its own cell, and fails once the grid finds
            // another cell, or none, under it.
            if (under != entity->CurrentCell.Get()) {
                const Engine::Vec3 cell = entity->CurrentCell->WorldPosition;
                Misplaced.push_back(
                    fmt::format("{} after flush {}: figure at ({:.2f}, {:.2f}), cell at ({:.2f}, {:.2f})",
                                entity->Name(), Flushes, foot.x, foot.z, cell.x, cell.z));
            }
        }
    }

    /// Plays to the end with frames of these lengths in turn, at that speed.
    bool Play(const std::string& encounter, std::vector<double> frames, float speed) {
        // The simulation is started once by Run and then moves on through the Step calls in the
        // loop. Frame lengths repeat in order: with {0.016, 0.25, 0.05, 0.4}, frame 5 takes index
        // 5 % 4 = 1 and lasts 0.25.
        LoadBattle(encounter, {"Test/Knight", "Test/Brute"});
        Engine::Time().Scale = speed;
        Simulator->Run();
        double elapsed = 0;
        for (size_t frame = 0; Simulator->IsRunning(); ++frame) {
            FailOnUnexpectedErrors();
            // The limit adds up the lengths handed to Step, not multiplied by the speed. Frames of
            // 1/30 reach it after about 27,000 steps, 1/30 and 0.3 in turn after about 5,400.
            // ADD_FAILURE does not leave the loop by itself, so the break must follow.
            if (elapsed > 900) ADD_FAILURE() << "the battle hangs";
            if (elapsed > 900) break;
            App().Step(frames[frame % frames.size()]);
            elapsed += frames[frame % frames.size()];
        }
        // Read while the battle is still loaded, before UnloadBattle takes it down.
        const bool won = Simulator->PendingVictory;

        // The scale belongs to the engine, not to this battle, so it goes back to 1 before the
        // next encounter is loaded.
        Engine::Time().Scale = 1;
        UnloadBattle();
        return won;
    }

    // Board flushes seen since the last reset. It shows that the check really ran, since an empty
    // Misplaced means nothing without flushes.
    int Flushes = 0;

    // One line for each figure found off its cell at a flush, so a figure that stays astray is
    // listed again at the next one. Tests clear it before each battle to keep the lines of one
    // battle apart from another's.
    std::vector<std::string> Misplaced;
};

TEST_F(SlowSeenBattles, PlayToTheirEndWithEveryFigureOnItsCell) {
    struct Case {
        const char* Name;
        std::vector<double> Frames;
        float Speed;
    };
    // The uneven frames put a very short step next to one of 0.4, so that walks and waits are cut
    // at different points than with an even 1/30. The last case raises the time scale as well as
    // mixing lengths.
    for (const Case& test :
         {Case{"even frames", {1.0 / 30}, 1.0f}, Case{"long and uneven frames", {0.016, 0.25, 0.05, 0.4}, 1.0f},
          Case{"auto-play speed", {1.0 / 30, 0.1}, 1.5f}}) {
        SCOPED_TRACE(test.Name);
        Flushes = 0;
        Misplaced.clear();
        Play("Test/SeenBattle", test.Frames, test.Speed);
        // Without this a battle in which no flush was ever heard would pass the next check with an
        // empty list.
        EXPECT_GT(Flushes, 20);
        EXPECT_THAT(Misplaced, testing::IsEmpty());
    }
}

TEST_F(SlowSeenBattles, EveryAuthoredEncounterPlaysToItsEnd) {
    for (const std::string& address : Engine::Assets().Addresses()) {
        // The store also holds the encounter that SetUp defined under Test/, which the test above
        // plays, so that prefix is passed over along with everything that is not an encounter.
        if (Engine::Assets().ClassAt(address) != "Encounter" || address.starts_with("Test/")) continue;
        SCOPED_TRACE(address);
        Misplaced.clear();
        Play(address, {1.0 / 30, 0.3}, 1.5f);
        EXPECT_THAT(Misplaced, testing::IsEmpty());
    }
}

/// A room shown by the game's presenter, with a hero who waits and one who cuts twice in a swing.
class ShownRooms : public Testing::BattleFixture {
protected:
    void SetUp() override {
        SceneName = "Combat";
        BattleFixture::SetUp();
        for (const char* file : {"combat/effects.yaml", "combat/visuals/sets.yaml", "combat/behaviours.yaml"})
            UseSource(file);
        // Use takes over another record and the keys given here replace its own:
        // Test/CriticalThenPlain keeps the Flurry set of Test/TwoCuts but has its own modifiers,
        // of which only the first may be critical, with a bonus chance of 1000. Bypassing defence
        // leaves damage as a plain share of strength, so at strength 10 the cuts do 10 and 5. The
        // dummies idle and do not strike back.
        Define(R"(
Test/ShownWaiter: !TestFighter {Look: Visuals/Paladin, BehaviourOverride: Test/Wait}
Test/TwoCuts: !KorvexCEGeneratorData
  Use: Test/Strike
  VisualCommandSet: Visuals/Sets/Flurry
  Effect:
    Modifiers:
      - {Modifier: !DamageModifier {ValueType: PercentageOfStrength, BypassDefense: true}, Value: 100}
      - {Modifier: !DamageModifier {ValueType: PercentageOfStrength, BypassDefense: true}, Value: 50}
Test/Blademaster: !TestFighter {Look: Visuals/Blademaster, Attack: Test/TwoCuts}
Test/CriticalThenPlain: !KorvexCEGeneratorData
  Use: Test/TwoCuts
  Effect:
    Modifiers:
      - Modifier: !DamageModifier
          {ValueType: PercentageOfStrength, BypassDefense: true, AllowCriticals: true, BonusCritChance: 1000}
        Value: 100
      - {Modifier: !DamageModifier {ValueType: PercentageOfStrength, BypassDefense: true}, Value: 50}
Test/KeenBlademaster: !TestFighter {Look: Visuals/Blademaster, Dexterity: 5, Attack: Test/CriticalThenPlain}
Test/ShownDummy: !TestFighter {Look: Visuals/Guard, Health: 40, BehaviourOverride: Test/Idle}
# Its blow takes a crate beside it as well as a foe.
Test/CrateStrike: !KorvexCEGeneratorData
  Use: Test/Strike
  VisualCommandSet: Visuals/Sets/MeleeAttack
  Effect:
    Picking: !DistributorTargets_GridRangeBased {Range: Ranges/Adjacent, Include: [Opponent, Damageable]}
Test/ShownCommander: !TestFighter {Look: Visuals/Paladin, BehaviourOverride: Behaviours/Player, Attack: Test/CrateStrike}
Test/ShownCharger: !TestFighter {Look: Visuals/Paladin}
Test/StoutDummy: !TestFighter {Look: Visuals/Guard, Health: 70, BehaviourOverride: Test/Idle}
)");
    }

    /// Notes `name` each time the figure of `uid` plays a spark of that kind.
    template <class Spark>
    void RecordSpark(int uid, const char* name, std::vector<std::string>& sparks) {
        // The handler keeps a reference to `sparks` and the bare pointer `name`, so the vector
        // must outlive the battle's use of the handler and the name should be a string literal. It
        // returns a finished task, so the note itself holds nothing up.
        Simulator->SimulationCommandSystem->SimulationCommandVisualisation->RegisterCommandVisualiser<Spark>(
            uid, *Simulator,
            [&sparks, name](std::shared_ptr<Spark>, Engine::CancellationToken) {
                sparks.emplace_back(name);
                return Engine::Task<>();
            },
            true);
    }
};

TEST_F(ShownRooms, ASwingOfTwoCutsShowsEachCutsOwnHit) {
    LoadRoom("{Legend: {d: Test/ShownDummy}, Map: 1 d}", {"Test/Blademaster"});
    std::vector<int> shown;
    Simulator->SimulationCommandSystem->SimulationCommandVisualisation
        ->RegisterCommandVisualiser<CESCWaitForHealthChange>(
            Enemy().UID, *Simulator,
            [&shown](std::shared_ptr<CESCWaitForHealthChange> change, Engine::CancellationToken) {
                // Read from the command rather than from the enemy's health, which has already
                // lost both cuts by the time they are shown.
                shown.push_back(change->SpecificActualHealthChange());
                return Engine::Task<>();
            },
            true);
    PlayToTurnOf(Enemy());
    // 40 less 10 for the full cut and 5 for the half cut. The list below must hold the two amounts
    // apart and in order; a single -15, or the same cut twice, fails.
    EXPECT_EQ(Health(Enemy()), 25);
    EXPECT_EQ(shown, (std::vector{-10, -5}));
}

TEST_F(ShownRooms, ACriticalCutAndAPlainOneInOneSwingEachShowTheirOwnOutcome) {
    LoadRoom("{Legend: {d: Test/ShownDummy}, Map: 1 d}", {"Test/KeenBlademaster"});
    std::vector<std::pair<int, bool>> shown;
    Simulator->SimulationCommandSystem->SimulationCommandVisualisation
        ->RegisterCommandVisualiser<CESCWaitForHealthChange>(
            Enemy().UID, *Simulator,
            [&shown](std::shared_ptr<CESCWaitForHealthChange> change, Engine::CancellationToken) {
                // A health component has one set of flags for its last action, while the command
                // carries the flags captured for its own cut, which is what tells the critical
                // from the plain one.
                shown.emplace_back(change->SpecificTotalHealthChange(),
                                   Engine::HasAll(change->CapturedHealthChangeFlags, HealthChangeFlag::critical));
                return Engine::Task<>();
            },
            true);
    // Each cut's spark is chosen as the set expands, after both cuts have been dealt.
    std::vector<std::string> sparks;
    // The sparks are registered under the hero, who strikes, whereas the health changes above are
    // registered under the enemy, who is struck.
    RecordSpark<CESCPlayCriticalAttackImpactVFX>(Hero().UID, "critical", sparks);
    RecordSpark<CESCPlayAttackImpactVFX>(Hero().UID, "plain", sparks);
    PlayToTurnOf(Enemy());
    // The critical's size is worked out from what the dummy lost besides the plain 5. If it ended
    // at 15, the critical did 40 - 5 - 15 = 20, and the list must read -20 critical, then -5
    // plain. It must exceed 10, which is what the same cut does without a critical.
    const int critical = 40 - 5 - Health(Enemy());
    EXPECT_GT(critical, 10);
    EXPECT_EQ(shown, (std::vector<std::pair<int, bool>>{{-critical, true}, {-5, false}}));
    EXPECT_EQ(sparks, (std::vector<std::string>{"critical", "plain"}));
}

TEST_F(ShownRooms, AHeroFelledByTheTickOfAWoundFallsFromItsCell) {
    // The cut leaves 4 of 9, and the wound's first tick, at the start of the hero's next turn, takes those 4. A wound
    // authored without visuals shows no number, but its victim falls all the same.
    const struct {
        const char* Name;
        const char* Visuals;
        std::vector<int> Shown;
    } cases[] = {{"Shown", "Visuals/Sets/Bleeding", {-5, -4}}, {"Unshown", "", {-5}}};
    Define("Test/Bleeder: !TestFighter {Look: Visuals/Paladin, Health: 9, BehaviourOverride: Test/Idle}");
    for (const auto& [name, visuals, expected] : cases) {
        SCOPED_TRACE(name);
        // The case's name becomes part of each record's address, giving Test/ShownCut and
        // Test/UnshownCut, so the second pass does not reuse the first one's records. Doubled
        // braces come out of fmt as single ones, as the YAML needs.
        Define(fmt::format(R"(
Test/{0}Bleeding: !KorvexCEGeneratorData
  VisualCommandSet: {1}
  Effect:
    Targeting: !DistributorTargets_PreviousDistributors {{}}
    Modifiers:
      - {{Modifier: !BleedDamageModifier {{BypassDefense: true}}, Value: 4, Receivers: !ReceiverTargets_PreviousReceivers {{}},
         Lifetime: 2, LifetimePhases: [TurnEnd, ReceiverMatch], MultipleApplication: true}}
Test/{0}Cut: !KorvexCEGeneratorData
  {{Use: Test/Strike, VisualCommandSet: Visuals/Sets/MeleeAttack, SubGenerators: {{Generator: Test/{0}Bleeding}}}}
Test/{0}Cutter: !TestFighter {{Look: Visuals/Guard, Strength: 5, Attack: Test/{0}Cut, Movement: 0}}
)",
                           name, visuals));
        LoadRoom(fmt::format("{{Legend: {{c: Test/{}Cutter}}, Map: 1 c}}", name), {"Test/Bleeder"});
        Combatant& hero = Hero();
        // Kept from before the death, so that the cell can still be asked afterwards whether a
        // player stands on it.
        const KorvexGridCell* cell = hero.CurrentCell.Get();
        std::vector<int> shown;
        const auto& watcher = Engine::SceneObject::Create("Watcher").AddComponent<Engine::Component>();
        Simulator->SimulationCommandSystem->SimulationCommandVisualisation
            ->RegisterCommandVisualiser<CESCWaitForHealthChange>(
                hero.UID, watcher,
                [&shown](std::shared_ptr<CESCWaitForHealthChange> change, Engine::CancellationToken) {
                    shown.push_back(change->SpecificActualHealthChange());
                    return Engine::Task<>();
                },
                true);
        PlayToTurnOf(Enemy());
        // The simulation drops the hero first and the figure falls afterwards, which is why the
        // fall has a wait of its own.
        StepUntil("the hero's death", [&] { return !hero.InSimulation(); }, 120);
        const EntityVisualBase& figure = *hero.VisualEntity.As<EntityVisualBase>();
        const int death = StateHashOf(AnimationStates::death);
        StepUntil(
            "the figure's fall",
            [&] {
                // The flag says that the death has begun, and the animator must also have reached
                // the state. A state already left counts too, as the steps may pass it by.
                return figure.HasFlag(EntityVisualFlag::DeathAnimPlaying) &&
                       (figure.AnimationAccessor->Animator->CurrentState().ShortNameHash == death ||
                        figure.AnimationAccessor->LastExitStateShortNameHash == death);
            },
            10);
        // The hero's own handler plays a change first, and holds it for the fall.
        Step(30);
        EXPECT_EQ(shown, expected);
        EXPECT_EQ(cell->GetOccupyingEntityByCategory(GridEntityCategory::Player), nullptr);
        UnloadBattle();
    }
}

TEST_F(ShownRooms, ABodyCarriedOverTheCellInOneFrameHasStillReachedIt) {
    LoadRoom("Map: 1 . . . .", {"Test/ShownWaiter"});
    EntityVisualBase& visual = *Hero().VisualEntity.As<EntityVisualBase>();
    const Engine::Vec2i start = Hero().CurrentCell->GridCoordinates();
    // Moves the body alone: the entity keeps its cell in the simulation, so the wait can be
    // answered only by where the figure is drawn.
    const auto standOn = [&](int x) {
        visual.Owner().SetPosition(Cell(x, start.y).WorldPosition + Hero().WorldSpaceCenterOffset());
    };
    standOn(start.x);
    auto wait = std::make_shared<CESCWaitForVisualCellAlignment>();
    wait->TargetUID = Hero().UID;
    // The target is two cells along and the body will jump from the first cell to the fifth, so in
    // no frame is it seen standing on the target. The wait has to notice that it was passed.
    wait->TargetCellIndex = Cell(start.x + 2, start.y).GridIndex();
    const Engine::Task<> waiting =
        visual.Owner().GetComponent<CESCVMovePath>()->RunVisualisation(wait, Engine::CancellationToken());
    Step(2);
    // Shows that the wait does not finish by itself while the body is still short of the cell;
    // otherwise the check after the jump would prove nothing.
    EXPECT_FALSE(waiting.IsCompleted());

    // A long frame takes the body from before the cell to beyond it.
    standOn(start.x + 4);
    Step(2);
    EXPECT_TRUE(waiting.IsCompleted());
}

TEST_F(ShownRooms, ABrokenCrateLeavesNoModelOnTheCellItFreed) {
    LoadRoom("{Legend: {b: Combat/Prop, d: Test/ShownDummy}, Map: '1 b . d'}", {"Test/ShownCommander"});
    // Makes sure that the crate is the one non-combatant, so that front() below is the crate.
    ASSERT_EQ(Simulator->NonCombatants.size(), 1u);
    KorvexEntityBase& crate = *Simulator->NonCombatants.front();
    auto& crateVisual = *crate.VisualEntity.As<NonCombatantVisual>();
    ASSERT_TRUE(crateVisual.LocalVFX);
    const KorvexGridCell* cell = crate.CurrentCell.Get();
    PlayToTurnOf(Hero());
    // The cast is unchecked and relies on Test/ShownCommander taking its behaviour from
    // Behaviours/Player.
    auto& control = static_cast<BehaviourPlayerControl&>(*Hero().Behaviour);
    StepUntil("the hero to wait for input", [&] { return control.IsWaitingForInput(); }, 60);
    const auto drawn = [&] { return crateVisual.LocalVFX->OpaqueRenderers().front()->Enabled(); };
    ASSERT_TRUE(drawn()) << "the crate is drawn before the blow";

    EXPECT_EQ(control.CannotAct(BattleAction::Attack(crate)), "");
    // The action is not awaited here, because it moves on with the frames that StepUntil runs
    // next.
    control.ActAsync(BattleAction::Attack(crate)).Forget();
    StepUntil("the crate to break", [&] { return !crate.InSimulation(); }, 120);
    EXPECT_EQ(cell->GetOccupyingEntityByCategory(GridEntityCategory::Kickable), nullptr);
    // The cell is free for the next figure to step on, so nothing of the crate may stay drawn there or take a touch.
    StepUntil("the crate's model to dissolve", [&] { return !drawn(); }, 120);
    // A visual without a collider passes as well; what fails is one that is still enabled.
    EXPECT_FALSE(crateVisual.Collider && crateVisual.Collider->Enabled());
}

// The embers burn whoever steps in, not whoever stays: their flames die down under a hero who stops in them to strike,
// so that he is not seen burning on turns that do not hurt him, and flare again once he walks on.
TEST_F(ShownRooms, AHazardsFlamesDieDownUnderWhoeverStandsInThemAndFlareAgainOnceHeLeaves) {
    // The map is a single row with columns counted from 1: hero at 1, embers at 2, stout dummy at
    // 3, a gap, and the other dummy at 5. The hero must enter the embers to get next to the stout
    // dummy, whose 70 health keeps him there beyond one turn, and the far dummy leaves him
    // somewhere to go afterwards.
    LoadRoom("{Legend: {d: Test/StoutDummy, e: Test/ShownDummy}, Map: 1 ^ d . e}", {"Test/ShownCharger"});
    KorvexEntityBase& hazard = *Engine::Ref(Cell(2, 1).GetOccupyingEntityByCategory(GridEntityCategory::HazardTile));
    const auto& look = *Engine::Ref(hazard.VisualEntity.As<EntityVisualBase>());
    const auto& smothered = *Engine::Ref(look.Owner().GetComponent<SmotheredFlames>());
    // Whether every flame of the lay that is drawn gives birth to more.
    const auto burning = [&] {
        int flames = 0, lit = 0;
        for (const auto& root : smothered.Flames)
            for (const auto* particles : root->GetComponentsInChildren<Engine::ParticleSystem>()) {
                // Systems that are switched off are left out of both counts, so they cannot make
                // the hazard look smothered.
                if (!particles->IsActiveAndEnabled()) continue;
                ++flames;
                // Adds 1 when the system both has emission enabled and is emitting. With three
                // drawn and two lit the answer is no: one flame that has stopped is enough.
                lit += particles->EmissionEnabled && particles->IsEmitting();
            }
        // Keeps the EXPECT_FALSE checks honest, since with no flame drawn the answer would be
        // false for the wrong reason.
        EXPECT_GT(flames, 0) << "no flame is drawn";
        return flames > 0 && lit == flames;
    };
    const int health = Health(Hero());
    PlayToTurnOf(Hero());
    Wait(0.5);
    EXPECT_TRUE(burning()) << "before anyone stands in them";

    PlayToTurnOf(Enemy());
    // The change in the flames is given time to show before it is looked at, and likewise after he
    // leaves.
    Wait(1);
    // An assertion rather than an expectation, because the checks that follow only mean something
    // while he stands in the embers.
    ASSERT_EQ(Hero().OccupiedCell(), &Cell(2, 1)) << "the hero did not stop in the embers";
    EXPECT_LT(Health(Hero()), health) << "the embers did not burn him as he stepped in";
    EXPECT_FALSE(burning()) << "the flames go on round a hero who stands in them";

    PlayToTurnOf(Hero());
    Wait(1);
    EXPECT_EQ(Hero().OccupiedCell(), &Cell(2, 1));
    EXPECT_FALSE(burning()) << "on his next turn, still standing there";
    StepUntil("the hero to walk on", [&] { return Hero().OccupiedCell() != &Cell(2, 1); }, 120);
    Wait(2);
    EXPECT_TRUE(burning()) << "the flames stay down once he has left";
}

}  // namespace
