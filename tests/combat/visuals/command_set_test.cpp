/*
 * Checks how the results of a simulated battle turn into the commands that show it. Some tests let
 * fighters act in a small room and replace the display with handlers that note what was played and
 * in which order. Others fill in a fighter's components by hand and look at what a single command
 * reads from them. Commands take their data when they are bound to entities, so a test has to
 * write the state first and bind afterwards.
 */
#include "combat/simulation/battle/simulation_command_system.h"
#include "combat/simulation/stats/korvex_ce_health.h"
#include "combat/simulation/stats/stat_components.h"
#include "combat/visuals/commands/animation_commands.h"
#include "combat/visuals/commands/ce_visual_command_set.h"
#include "combat/visuals/commands/effect_commands.h"
#include "combat/visuals/commands/health_conditions.h"
#include "combat/visuals/commands/movement_commands.h"
#include "combat/visuals/commands/scene_commands.h"
#include "combat/visuals/commands/status_commands.h"
#include "combat/visuals/simulation_command_visualiser.h"
#include "support/battle_fixture.h"

namespace {

using namespace Korvex::Combat;
using Engine::CancellationToken;
using Engine::Task;

/// Swordsmen whose blows are shown by the game's own command set.
constexpr const char* Content = R"(
Test/ShownStrike: !KorvexCEGeneratorData
  Use: Test/Strike
  VisualCommandSet: Visuals/Sets/MeleeAttack
Test/Swordsman: !TestFighter {Attack: Test/ShownStrike}
)";

/// What the runner was asked to play, as "Class@who" with "h" for the hero and "d" for the dummy.
class CommandSets : public Testing::BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        // Content refers to Visuals/Sets/MeleeAttack, so the game's own effects and visual sets
        // are brought in before it is defined.
        for (const char* file : {"combat/effects.yaml", "combat/visuals/sets.yaml"}) UseSource(file);
        Define(Content);
    }

    // Registers a handler for one command type under both fighters' UIDs, so it has to be called
    // after LoadRoom has made them. The handler returns a default task instead of waiting for an
    // animation, and it keeps its own copy of the name because the argument is gone by the time a
    // command plays.
    template <class T>
    void Record(const std::string& name) {
        for (const auto& [uid, who] : {std::pair(Hero().UID, 'h'), std::pair(Enemy().UID, 'd')}) {
            Runner().RegisterCommandVisualiser<T>(
                uid, *Simulator,
                [this, name, who](std::shared_ptr<T>, CancellationToken) {
                    Played.push_back(fmt::format("{}@{}", name, who));
                    return Task<>();
                },
                true);
        }
    }

    SimulationCommandVisualiser& Runner() const {
        return *Simulator->SimulationCommandSystem->SimulationCommandVisualisation;
    }

    std::vector<std::string> Played;
};

TEST_F(CommandSets, AnAttackShowsTheSwingThenEachHitThenTheFollowThrough) {
    LoadRoom("{Legend: {d: Test/Dummy}, Map: 1 d}", {"Test/Swordsman"});
    Record<CESCWaitForAnimEvent>("swing");
    Record<CESCPlayAttackImpactVFX>("impact");
    Record<CESCWaitForHealthChange>("health");
    Record<CESCWaitForAttackAnimation>("recover");
    PlayToTurnOf(Enemy());
    // This has to stop the test, because a range up to begin() + 4 is invalid with fewer entries.
    // Only the first four are compared, so whatever is played later does not matter. The health
    // entry carries the dummy's letter because that command goes to the fighter whose health
    // changes, the others to the attacker.
    ASSERT_GE(Played.size(), 4u);
    EXPECT_EQ(std::vector(Played.begin(), Played.begin() + 4),
              (std::vector<std::string>{"swing@h", "impact@h", "health@d", "recover@h"}));
}

TEST_F(CommandSets, ConditionsChooseHowAHitIsShown) {
    using enum HealthChangeFlag;
    LoadRoom("{Legend: {d: Test/Dummy}, Map: 1 . d}");
    CESCWaitForHealthChange command;
    command.CommandTargetUID = Enemy().UID;
    const AttackCriticalHealthChange criticalHit;
    const AttackNonCriticalHealthChange ordinaryHit;
    const CESCCLastAttackHit hitLanded;
    struct Case {
        HealthChangeFlag Flags;
        bool Critical, Ordinary, Landed;
    };
    // The first two conditions split attacks by the critical flag, and a heal, being no attack,
    // meets neither. A dodge or a miss still counts as an ordinary attack but not as a landed hit,
    // so attack | dodge gives false, true, false.
    for (const Case& test : {Case{attack | critical | damage, true, false, true},
                             Case{attack | damage, false, true, true}, Case{attack | dodge, false, true, false},
                             Case{attack | miss, false, true, false}, Case{heal, false, false, true}}) {
        Engine::Ref(Enemy().GetCEComponent<KorvexCEHealth>())->LastActionHealthChangeFlags = test.Flags;
        EXPECT_EQ(criticalHit.CheckCondition(*Simulator, command), test.Critical) << Engine::EnumName(test.Flags);
        EXPECT_EQ(ordinaryHit.CheckCondition(*Simulator, command), test.Ordinary) << Engine::EnumName(test.Flags);
        EXPECT_EQ(hitLanded.CheckCondition(*Simulator, command), test.Landed) << Engine::EnumName(test.Flags);
    }
    // This UID belongs to neither fighter. With no health to look at, the conditions hold, so the
    // command is not held back.
    command.CommandTargetUID = -5;
    EXPECT_TRUE(criticalHit.CheckCondition(*Simulator, command) && ordinaryHit.CheckCondition(*Simulator, command) &&
                hitLanded.CheckCondition(*Simulator, command));
}

TEST_F(CommandSets, AHealthChangeIsShownByTheExpansionThatFirstBindsIt) {
    LoadRoom("{Legend: {d: Test/Dummy}, Map: 1 . d}");
    KorvexCEHealth& health = *Enemy().GetCEComponent<KorvexCEHealth>();
    // Each call makes a new command and lets Capture choose the log entries it will show. The
    // choice depends on what earlier commands have already taken, so the order of the calls below
    // matters.
    const auto bind = [this] {
        auto command = std::make_shared<CESCWaitForHealthChange>();
        command->Capture(&Enemy());
        return command;
    };
    health.LastActionTotalHealthChanges = {-4};
    health.LastActionActualHealthChanges = {-4};
    // A static call, since the expansion is shared by the commands bound after it and not owned by
    // one of them. It must come before each group that should look for new entries.
    CEVisualCommandSet::BeginExpansion();
    const auto hit = bind();
    const auto repeat = bind();
    EXPECT_EQ(hit->SpecificTotalHealthChange(), -4);
    EXPECT_EQ(repeat->SpecificActualHealthChange(), -4) << "the commands of one expansion share the entry";

    // A later effect that wrote nothing, say a hit absorbed by the shield, must not show the first hit again.
    CEVisualCommandSet::BeginExpansion();
    const auto absorbed = bind();
    // Both logs still hold only the -4 that the first expansion took, so the index is -1 and the
    // change reads as 0.
    EXPECT_EQ(absorbed->LastTotalHealthChangeIndex, -1);
    EXPECT_EQ(absorbed->LastActualHealthChangeIndex, -1);
    EXPECT_EQ(absorbed->SpecificActualHealthChange(), 0);

    // The heal after it is a new entry of the total log only.
    health.LastActionTotalHealthChanges.push_back(3);
    CEVisualCommandSet::BeginExpansion();
    const auto heal = bind();
    // The total log is now {-4, 3} and its second entry is free, while the actual log is still
    // {-4}, already shown. The two indices therefore have to be tracked apart.
    EXPECT_EQ(heal->SpecificTotalHealthChange(), 3);
    EXPECT_EQ(heal->LastActualHealthChangeIndex, -1);

    // The next action starts with fresh logs.
    health.OnCombatActionEnd();
    // The new entries sit at index 0 again, the place already shown in the last action. They can
    // be bound because the end of the action has cleared that record.
    health.LastActionTotalHealthChanges = {-2};
    health.LastActionActualHealthChanges = {-2};
    CEVisualCommandSet::BeginExpansion();
    EXPECT_EQ(bind()->SpecificActualHealthChange(), -2);
}

TEST_F(CommandSets, AWaitForATargetsMoveFollowsTheExecutorsLastAttack) {
    LoadRoom("{Legend: {d: Test/Dummy}, Map: 1 . d}");
    CESCWaitForTargetVisualMove command;
    command.ExecuteOn = CEVisualCommandBase::Execute::Source;
    // The enemy is passed in here, yet it does not become the target: that is read from the hero's
    // strength component, which has no attack on record.
    command.SetEntities(Hero(), Hero(), Enemy(), nullptr, nullptr);
    EXPECT_EQ(command.CommandExecutorEntityUID, SceneExecutorUID);
    EXPECT_EQ(command.TargetUID, -1) << "no attack yet: nobody to wait for";
    KorvexCEStrength& strength = *Hero().GetCEComponent<KorvexCEStrength>();
    strength.LastAttackedEntity = Enemy();
    strength.LastAttackedCellIndex = 5;
    // The target is looked up inside SetEntities, so the call has to be repeated after the
    // component has changed.
    command.SetEntities(Hero(), Hero(), Enemy(), nullptr, nullptr);
    EXPECT_EQ(command.TargetUID, Enemy().UID);
    EXPECT_EQ(command.TargetCellIndex, 5);
}

TEST_F(CommandSets, AHookSlidesThePulledFigureOnToEachCellThePullReaches) {
    for (const char* file : {"heroes/abilities.yaml", "heroes/enemies.yaml", "combat/enemies.yaml"}) UseSource(file);
    Define(R"(
Test/ShownHook: !KorvexCEGeneratorData {Use: Enemies/Effects/Hook, GenerateConditions: [Attack, GeneratorMatch]}
Test/Hooker: !TestFighter {Attack: Test/ShownHook}
)");
    LoadRoom("{Legend: {d: Test/Dummy}, Map: 1 . . d}", {"Test/Hooker"});
    // Collects the end position of each slide in the order played, which shows whether the figure
    // passes through the middle cell or jumps straight to the last one.
    std::vector<Engine::Vec3> slides;
    Runner().RegisterCommandVisualiser<CESCForceMove>(
        Enemy().UID, *Simulator,
        [&slides](std::shared_ptr<CESCForceMove> slide, CancellationToken) {
            slides.push_back(slide->EndPosition);
            return Task<>();
        },
        true);
    // The offset and the hero's cell are read before the turn is played. Slides end at a cell's
    // position plus this offset, because they move the figure's centre.
    const Engine::Vec3 offset = Enemy().WorldSpaceCenterOffset();
    const Engine::Vec2i at = Hero().CurrentCell->GridCoordinates();
    PlayToTurnOf(Enemy());

    // Dragged from three cells away to the hooker's side, and shown arriving on each cell in turn.
    const KorvexGridCell& beside = Cell(at.x + 1, at.y);
    const KorvexGridCell& between = Cell(at.x + 2, at.y);
    // Checks the simulated position apart from the slides: the dummy starts at x + 3, passes x + 2
    // and stops at x + 1.
    ASSERT_EQ(Enemy().CurrentCell.Get(), &beside);
    EXPECT_EQ(slides, (std::vector{between.WorldPosition + offset, beside.WorldPosition + offset}));
}

}  // namespace
