/*
 * Checks which visual commands an action plays, on whom and in what order, and how a command fills
 * in its own fields when it is bound. The tests that play a turn register visualisers first, since
 * those take note of commands as they run, then play on to the dummy's turn and compare what was
 * noted. Others build commands by hand and bind them with Capture or SetEntities; a command reads
 * the entities' state at that moment, so the state is set up before and the binding repeated after
 * a change.
 */
#include "combat/simulation/battle/simulation_command_system.h"
#include "combat/simulation/commands/animation_commands.h"
#include "combat/simulation/commands/ce_visual_command_set.h"
#include "combat/simulation/commands/health_conditions.h"
#include "combat/simulation/commands/movement_commands.h"
#include "combat/simulation/commands/show_combat_ui_command.h"
#include "combat/simulation/commands/simulation_command_visualiser.h"
#include "combat/simulation/commands/spawn_commands.h"
#include "combat/simulation/korvex_ce_system.h"
#include "combat/simulation/stats/korvex_ce_health.h"
#include "combat/simulation/stats/stat_components.h"
#include "combat/visuals/commands/effect_commands.h"
#include "combat/visuals/commands/scene_commands.h"
#include "combat/visuals/commands/status_commands.h"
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
        for (const char* file : {"combat/effects.yaml", "combat/visuals/sets.yaml"}) UseSource(file);
        Define(Content);
    }

    // Registers the same recorder for both fighters, so a command that plays on the wrong one
    // turns up under the wrong letter rather than going unnoticed. Hero and Enemy are looked up
    // here, which means a room has to be loaded first.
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

    // Filled in the order in which the visualisers are called, whatever the command type, so one
    // list shows how different commands follow each other.
    std::vector<std::string> Played;
};

TEST_F(CommandSets, AnAttackShowsTheSwingThenEachHitThenTheFollowThrough) {
    LoadRoom("{Legend: {d: Test/Dummy}, Map: 1 d}", {"Test/Swordsman"});
    Record<CESCWaitForAnimEvent>("swing");
    Record<CESCPlayAttackImpactVFX>("impact");
    Record<CESCWaitForHealthChange>("health");
    Record<CESCWaitForAttackAnimation>("recover");
    PlayToTurnOf(Enemy());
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
    // Critical and ordinary both ask for an attack: the heal is neither, while a dodge or a miss
    // counts as ordinary though nothing landed. Landed fails for the dodge and the miss alone, so
    // the heal passes it.
    for (const Case& test : {Case{attack | critical | damage, true, false, true},
                             Case{attack | damage, false, true, true}, Case{attack | dodge, false, true, false},
                             Case{attack | miss, false, true, false}, Case{heal, false, false, true}}) {
        KorvexCEHealth& health = *Engine::Ref(Enemy().GetCEComponent<KorvexCEHealth>());
        // Ends the action before the next flags are logged, so that each row is judged on its own
        // flags; a critical left over from the first row would spoil the second.
        health.OnCombatActionEnd();
        health.LogHitFlags(test.Flags);
        EXPECT_EQ(criticalHit.CheckCondition(*Simulator, command), test.Critical) << Engine::EnumName(test.Flags);
        EXPECT_EQ(ordinaryHit.CheckCondition(*Simulator, command), test.Ordinary) << Engine::EnumName(test.Flags);
        EXPECT_EQ(hitLanded.CheckCondition(*Simulator, command), test.Landed) << Engine::EnumName(test.Flags);
    }
    // An id that belongs to neither fighter. With no health to ask, each condition lets the
    // command through instead of holding it back.
    command.CommandTargetUID = -5;
    EXPECT_TRUE(criticalHit.CheckCondition(*Simulator, command) && ordinaryHit.CheckCondition(*Simulator, command) &&
                hitLanded.CheckCondition(*Simulator, command));
}

TEST_F(CommandSets, AHealthChangeIsShownByTheExpansionThatFirstBindsIt) {
    LoadRoom("{Legend: {d: Test/Dummy}, Map: 1 . d}");
    KorvexCEHealth& health = *Enemy().GetCEComponent<KorvexCEHealth>();
    const auto bind = [this] {
        auto command = std::make_shared<CESCWaitForHealthChange>();
        command->Capture(&Enemy());
        return command;
    };
    health.LastActionTotalHealthChanges = {-4};
    health.LastActionActualHealthChanges = {-4};
    // Called on the class, not on a command: commands captured from here to the next call count as
    // one expansion and may share an entry.
    CEVisualCommandSet::BeginExpansion();
    const auto hit = bind();
    const auto repeat = bind();
    EXPECT_EQ(hit->SpecificTotalHealthChange(), -4);
    EXPECT_EQ(repeat->SpecificActualHealthChange(), -4) << "the commands of one expansion share the entry";

    // A later effect that wrote nothing, say a hit absorbed by the shield, must not show the first hit again.
    CEVisualCommandSet::BeginExpansion();
    // Both logs still hold one entry, which the first expansion has taken. The new command gets -1
    // for each index and therefore a change of 0, not -4.
    const auto absorbed = bind();
    EXPECT_EQ(absorbed->LastTotalHealthChangeIndex, -1);
    EXPECT_EQ(absorbed->LastActualHealthChangeIndex, -1);
    EXPECT_EQ(absorbed->SpecificActualHealthChange(), 0);

    // The heal after it is a new entry of the total log only.
    health.LastActionTotalHealthChanges.push_back(3);
    // The total log is now -4, 3 and the actual log still -4. Only index 1 of the total log is
    // untaken, so the heal reads 3 there and finds nothing in the actual log.
    CEVisualCommandSet::BeginExpansion();
    const auto heal = bind();
    EXPECT_EQ(heal->SpecificTotalHealthChange(), 3);
    EXPECT_EQ(heal->LastActualHealthChangeIndex, -1);

    // The next action starts with fresh logs.
    health.OnCombatActionEnd();
    // The new logs are no longer than the first ones were, so length alone cannot tell them apart.
    // Ending the action has to release entry 0, or -2 would pass for already shown and read as 0.
    health.LastActionTotalHealthChanges = {-2};
    health.LastActionActualHealthChanges = {-2};
    CEVisualCommandSet::BeginExpansion();
    EXPECT_EQ(bind()->SpecificActualHealthChange(), -2);
}

TEST_F(CommandSets, AWaitForATargetsMoveFollowsTheExecutorsLastAttack) {
    LoadRoom("{Legend: {d: Test/Dummy}, Map: 1 . d}");
    CESCWaitForTargetVisualMove command;
    command.ExecuteOn = CEVisualCommandBase::Execute::Source;
    // Source would put the command on the hero, yet it runs on the scene, and its target comes
    // from the hero's attack record rather than from the enemy passed here.
    command.SetEntities(Hero(), Hero(), Enemy(), nullptr, nullptr);
    EXPECT_EQ(command.CommandExecutorEntityUID, SceneExecutorUID);
    EXPECT_EQ(command.TargetUID, -1) << "no attack yet: nobody to wait for";
    KorvexCEStrength& strength = *Hero().GetCEComponent<KorvexCEStrength>();
    strength.LastAttackedEntity = Enemy();
    strength.LastAttackedCellIndex = 5;
    command.SetEntities(Hero(), Hero(), Enemy(), nullptr, nullptr);
    EXPECT_EQ(command.TargetUID, Enemy().UID);
    EXPECT_EQ(command.TargetCellIndex, 5);
}

TEST_F(CommandSets, AHookAndAKickSlideTheMovedFigureOnToEachCellTheyReach) {
    for (const char* file : {"heroes/abilities.yaml", "heroes/enemies.yaml", "combat/enemies.yaml"}) UseSource(file);
    // The first step comes with the throw or the kick; the second arrives as the pull or the shove taking hold again.
    const struct {
        const char* Effect;
        const char* Map;
        // Cells the figure should reach, in order, counted along x from the hero. The hook takes
        // the dummy from 3 to 2 to 1, the shove from 1 to 2 to 3.
        std::vector<int> Steps;
    } cases[] = {
        {"Enemies/Effects/Hook", "1 . . d", {2, 1}},
        {"Effects/Shove", "1 d . . .", {2, 3}},
    };
    int made = 0;
    for (const auto& [effect, map, steps] : cases) {
        const std::string mover = fmt::format("Test/Mover{}", ++made);
        Define(fmt::format(R"(
{0}Move: !KorvexCEGeneratorData {{Use: {1}, GenerateConditions: [Attack, GeneratorMatch]}}
{0}: !TestFighter {{Attack: {0}Move}}
)",
                           mover, effect));
        LoadRoom(fmt::format("{{Legend: {{d: Test/Dummy}}, Map: {}}}", map), {mover});
        std::vector<Engine::Vec3> slides;
        Runner().RegisterCommandVisualiser<CESCForceMove>(
            Enemy().UID, *Simulator,
            [&slides](std::shared_ptr<CESCForceMove> slide, CancellationToken) {
                slides.push_back(slide->EndPosition);
                return Task<>();
            },
            true);
        const Engine::Vec3 offset = Enemy().WorldSpaceCenterOffset();
        // Taken before the turn is played, so the expected cells are counted from where the hero
        // stood at the start.
        const Engine::Vec2i at = Hero().CurrentCell->GridCoordinates();
        PlayToTurnOf(Enemy());

        std::vector<Engine::Vec3> expected;
        for (const int step : steps) expected.push_back(Cell(at.x + step, at.y).WorldPosition + offset);
        ASSERT_EQ(Enemy().CurrentCell.Get(), &Cell(at.x + steps.back(), at.y)) << effect;
        EXPECT_EQ(slides, expected) << effect;
        // Frees the fixture for the next round's room. The visualiser also refers to slides, a
        // vector that ends with this round, so the battle goes first.
        UnloadBattle();
    }
}

TEST_F(CommandSets, CommandsForTheScenePlayThereWhoeverTheyAreBoundTo) {
    LoadRoom("{Legend: {d: Test/Dummy}, Map: 1 d}");
    // The dummy is passed only as the second argument, the one Source resolves to. Its UID in the
    // result therefore means the command obeyed ExecuteOn, and the scene's means the command
    // overrode it.
    const auto bound = [&](std::shared_ptr<CEVisualCommandBase> command) {
        command->ExecuteOn = CEVisualCommandBase::Execute::Source;
        command->SetEntities(Hero(), Enemy(), Hero(), nullptr, nullptr);
        return command->CommandExecutorEntityUID;
    };
    for (const auto& command : std::vector<std::shared_ptr<CEVisualCommandBase>>{
             std::make_shared<CESCCameraShake>(), std::make_shared<CESCCameraZoom>(), std::make_shared<CESCCameraSet>(),
             std::make_shared<CESCCameraReset>(), std::make_shared<CESCCameraPlayable>(),
             std::make_shared<CESCCameraFocusReceivers>(), std::make_shared<CESCDelay>(),
             std::make_shared<CESCShowCombatUI>(), std::make_shared<CESCSummonCombatantVisual>(),
             std::make_shared<CESCSummonChildVisual>(), std::make_shared<CESCWaitForTargetVisualMove>(),
             std::make_shared<SCTurnIndicator>(), std::make_shared<CESCWaitForVisualHealthChange>()}) {
        EXPECT_EQ(bound(command), SceneExecutorUID) << command->Name();
    }
    // The HUD's refreshes go where they are sent; the presenter sends them to the scene.
    for (const auto& command : std::vector<std::shared_ptr<CEVisualCommandBase>>{
             std::make_shared<CESCUpdateTurnInfo>(), std::make_shared<CESCAbilityCard>(),
             std::make_shared<CESCEndTurnButton>()}) {
        EXPECT_EQ(bound(command), Enemy().UID) << command->Name();
        command->ExecuteOn = CEVisualCommandBase::Execute::Global;
        command->SetEntities(Hero(), Hero(), Hero(), nullptr, nullptr);
        EXPECT_EQ(command->CommandExecutorEntityUID, SceneExecutorUID) << command->Name();
    }
    CESCAbilityCard card;
    card.ExecuteOn = CEVisualCommandBase::Execute::Global;
    // The hero is the second argument alone, which shows that the card takes its combatant from
    // there and not from the executor, here the scene.
    card.SetEntities(Enemy(), Hero(), Enemy(), nullptr, nullptr);
    EXPECT_EQ(card.Combatant.Get(), &Hero()) << "the one it aims from";
}

TEST_F(CommandSets, AimsTurnsAndSlidesAreWorkedOutFromWhereTheBodiesStand) {
    LoadRoom("{Legend: {d: Test/Dummy}, Map: \". . . .\\n. 1 d .\\n. . . .\"}");
    Combatant& hero = Hero();
    Combatant& dummy = Enemy();
    hero.SetForwardVector({0, 1});
    // Each plays on the hero and aims from the dummy, which stands one cell along +x.
    const auto bind = [&](CEVisualCommandBase& command, KorvexEntityBase& source) {
        command.ExecuteOn = CEVisualCommandBase::Execute::Default;
        command.SetEntities(source, source, hero, nullptr, nullptr);
    };

    CESCWaitForAnimation towards;
    CESCWaitForAnimEvent away;
    towards.SetAimDirection = away.SetAimDirection = true;
    bind(towards, dummy);
    bind(away, dummy);
    EXPECT_EQ(towards.AimDirection, 1.0f) << "90 degrees, clamped to 45";
    EXPECT_EQ(away.AimDirection, -1.0f) << "the other way round";
    // Source and target are now the same body, so the aim has to fall back to 0 and replace the 1
    // from the first binding.
    bind(towards, hero);
    EXPECT_EQ(towards.AimDirection, 0.0f) << "at one place there is no direction";

    CESCFace face;
    bind(face, dummy);
    EXPECT_EQ(face.TargetDirection, Engine::Vec2i(1, 0));
    bind(face, hero);
    EXPECT_EQ(face.TargetDirection, Engine::Vec2i(0, 1)) << "itself: its own forward";

    // Two cells on from where a step ended, along that step, or along grid up for any other direction.
    const Engine::Vec2i at = hero.CurrentCell->GridCoordinates();
    // Makes the last step run one cell along +x, which both the slide and the teleport below take
    // as their direction.
    hero.LastCell = &Cell(at.x - 1, at.y);
    const Engine::Vec3 here = hero.CurrentCell->WorldPosition + hero.WorldSpaceCenterOffset();
    const float width = static_cast<float>(hero.CurrentCell->CellWidth);
    CESCForceMove slide;
    slide.MoveMode = ForceMoveMode::Direction;
    slide.CellsToMove = 2;
    for (const auto& [direction, expected] :
         {std::pair(ArenaGrid::Direction::PreviousToCurrentCell, here + Engine::Vec3(2 * width, 0, 0)),
          {ArenaGrid::Direction::Left, here + Engine::Vec3(0, 0, 2 * width)}}) {
        slide.Direction = direction;
        bind(slide, dummy);
        EXPECT_EQ(slide.EndPosition, expected);
        // The end is measured from the hero's cell. Were it measured from the previous
        // EndPosition, this second call would land four cells away instead of two.
        bind(slide, dummy);
        EXPECT_EQ(slide.EndPosition, expected) << "a second binding lands on the same place";
    }

    CESCTeleport blink;
    bind(blink, dummy);
    EXPECT_EQ(blink.EndForward, Engine::Vec2i(1, 0));
    EXPECT_EQ(blink.EndPosition, hero.CurrentCell->WorldPosition);
    // A step from a cell to itself has no length and so no heading; the forward becomes zero and
    // the rotation the default one.
    hero.LastCell = hero.CurrentCell;
    bind(blink, dummy);
    EXPECT_EQ(blink.EndForward, Engine::Vec2i(0, 0));
    EXPECT_EQ(blink.EndRotation, Engine::Quat()) << "no step, no turn";
}

TEST_F(CommandSets, AFocusFramesEveryoneWhoReceivedAndItsCopiesFollowTheLatestBinding) {
    LoadRoom("{Legend: {d: Test/Dummy}, Map: 1 d}");
    KorvexCESystem& system = *Simulator->KorvexCESystem;
    CESCCameraFocusReceivers focus;
    // The dummy is listed twice; the focus keeps the first mention of each receiver and their
    // order.
    system.LastPhaseStackReceivers = {Enemy(), Hero(), Enemy()};
    focus.SetEntities(Hero(), Hero(), Enemy(), nullptr, &system);
    EXPECT_EQ(*focus.FocusObjects, (std::vector<Engine::Ref<KorvexEntityBase>>{Enemy(), Hero()}));

    // The shallow copy shares the FocusObjects list with the original. The next SetEntities has to
    // refill that list in place, since a new list would leave the copy with the dummy and the
    // hero.
    const auto copy = std::static_pointer_cast<CESCCameraFocusReceivers>(focus.ShallowCopy());
    system.LastPhaseStackReceivers = {Hero()};
    focus.SetEntities(Hero(), Hero(), Enemy(), nullptr, &system);
    EXPECT_EQ(*copy->FocusObjects, std::vector<Engine::Ref<KorvexEntityBase>>{Hero()});
    system.LastPhaseStackReceivers.clear();
}

TEST_F(CommandSets, AChildsVisualNamesTheChildOnlyForAChildThatIsThere) {
    LoadRoom("{Legend: {O: {Use: Combat/LargeEnemy, With: {Record: Test/Dummy}}}, Map: \"1 O +\\n. + +\"}");
    Combatant& large = Enemy();
    ASSERT_GE(large.GridChildren().size(), 2u);
    CESCSummonChildVisual summon;
    summon.ExecuteOn = CEVisualCommandBase::Execute::Default;
    // The order of the rows matters, as one command is bound again and again. Index 1 names child
    // 1; -1 and 99 fit no child and leave that UID as it was; 0 then changes it to child 0.
    for (const auto& [index, expected] : {std::pair(1, large.GridChildren()[1]->UID),
                                          {-1, large.GridChildren()[1]->UID},
                                          {99, large.GridChildren()[1]->UID},
                                          {0, large.GridChildren()[0]->UID}}) {
        summon.ChildIndex = index;
        summon.SetEntities(large, large, Hero(), nullptr, nullptr);
        EXPECT_EQ(summon.SimulationEntityUID, expected) << index;
    }
    EXPECT_EQ(summon.CommandExecutorEntityUID, SceneExecutorUID);
}

TEST_F(CommandSets, AWalkerBurnsOnlyOnceItStandsInTheFire) {
    LoadRoom("{Legend: {d: Test/Dummy}, Map: 1 ^ . d}");
    Record<CESCWaitForHealthChange>("health");
    int fireCell = -1;
    Runner().RegisterCommandVisualiser<CESCWaitForVisualCellAlignment>(
        Hero().UID, *Simulator,
        [this, &fireCell](std::shared_ptr<CESCWaitForVisualCellAlignment> wait, CancellationToken) {
            Played.push_back("cell@h");
            // Each call overwrites the last, so the final check also fails if the hero waits on
            // some other cell afterwards.
            fireCell = wait->TargetCellIndex;
            return Task<>();
        },
        true);
    const Engine::Vec2i start = Hero().CurrentCell->GridCoordinates();
    const int health = Health(Hero());
    PlayToTurnOf(Enemy());

    EXPECT_LT(Health(Hero()), health);
    ASSERT_GE(Played.size(), 2u);
    EXPECT_EQ(std::vector(Played.begin(), Played.begin() + 2), (std::vector<std::string>{"cell@h", "health@h"}));
    EXPECT_EQ(fireCell, Cell(start.x + 1, start.y).GridIndex());
}

}  // namespace
