#include <set>

#include "combat/hud/combat_ui_input_system.h"
#include "combat/hud/player_control/behaviour_player_control.h"
#include "combat/hud/touch/combat_touch_input.h"
#include "combat/simulation/battle/combat_simulator.h"
#include "combat/simulation/battle/combat_visualiser_stub.h"
#include "combat/simulation/combat_globals.h"
#include "combat/simulation/entities/non_combatant.h"
#include "combat/simulation/entities/tile.h"
#include "combat/simulation/generators/combatant_generators.h"
#include "combat/simulation/selectors/distributor_targets.h"
#include "combat/simulation/stats/korvex_ce_health.h"
#include "combat/simulation/stats/korvex_ce_mover.h"
#include "combat/simulation/stats/stat_components.h"
#include "core/core_manager.h"
#include "engine/assets/asset_store.h"
#include "engine/base/numbers.h"
#include "engine/base/random.h"
#include "engine/base/text.h"
#include "heroes/character_instance_data.h"
#include "heroes/data/character_static_data.h"
#include "support/battle_fixture.h"
#include "support/battle_hud_fixture.h"
#include "support/fake_texts.h"

namespace {

using namespace Korvex::Combat;

constexpr const char* Content = R"(
Test/Commander: !TestFighter
  Health: 30
  BehaviourOverride: Behaviours/Player
  AbilityRecord: !CharacterAbilityData
    AICategory: Negative
    Tiers: [{AbilityEffectGeneratorWrappers: [{Generator: Test/Bolt}], Uses: 1}]
Test/Target: !TestFighter {Health: 60, BehaviourOverride: Test/Idle}
)";

class PlayerControl : public Testing::BattleFixture {
protected:
    void SetUp() override { SetUpIn(Room); }

    /// Starts the battle in that room, with the test's fighters and these heroes.
    void SetUpIn(const std::string& room, const std::vector<std::string>& heroes = {"Test/Commander"}) {
        BattleFixture::SetUp();
        UseSource("combat/behaviours.yaml");
        Define(Content);
        LoadRoom(room, heroes);
    }

    // The hazard between the hero and the target burns whoever steps on it.
    std::string Room = R"(Legend: {t: Test/Target}
Map: |
  . . . . .
  . t . . .
  . ^ . . .
  . 1 . . .)";

    BehaviourPlayerControl& Control() const { return static_cast<BehaviourPlayerControl&>(*Hero().Behaviour); }

    /// Puts a presenter of its own in the battle's place, to note what the hero's control asks to be shown.
    template <class Presenter>
    Presenter& Present() {
        auto& presenter = Engine::SceneObject::Create("Presenter").AddComponent<Presenter>();
        Control().CombatVisualiser = &presenter;
        return presenter;
    }

    /// Plays on until the hero's next step waits for the player.
    void WaitForInput() {
        PlayToTurnOf(Hero());
        StepUntil("the hero to wait for input", [&] { return Control().IsWaitingForInput(); }, 60);
    }

    static int Predicted(const KorvexEntityBase& entity) {
        return entity.GetCEComponent<KorvexCEHealth>()->SimulatedValue();
    }

    /// Plays on until the next round, which begins with the hero's next turn.
    void WaitForNextRound() {
        const int round = Simulator->RoundCount;
        StepUntil("the next round", [&] { return Simulator->RoundCount > round; }, 60);
    }

    void Tap(KorvexEntityBase& entity) {
        Control().SelectEntity(&entity);
        Step();
    }

    /// The set-up, with a hero whose ability is `generator` among the `definitions`, in `room`.
    void SetUpWithAbility(const std::string& definitions, const std::string& generator, const std::string& room,
                          const std::vector<std::string>& friends = {}) {
        BattleFixture::SetUp();
        UseSource("combat/behaviours.yaml");
        Define(Content);
        Define(definitions + R"(
Test/AbilityHero: !TestFighter
  Health: 30
  BehaviourOverride: Behaviours/Player
  AbilityRecord: !CharacterAbilityData
    AICategory: Negative
    Tiers: [{AbilityEffectGeneratorWrappers: [{Generator: )" +
               generator + "}], Uses: 1}]\n");
        std::vector<std::string> heroes{"Test/AbilityHero"};
        heroes.insert(heroes.end(), friends.begin(), friends.end());
        LoadRoom(room, heroes);
    }
};

TEST_F(PlayerControl, ATurnByHandDoesWhatItsPreviewsSaid) {
    WaitForInput();
    KorvexEntityBase& hazardTile = *Cell(2, 2).Tile;

    // The first tap on a tile previews the walk, with what the hazard on it would cost.
    Tap(hazardTile);
    ASSERT_EQ(Control().PlayerPathHealths.size(), 1u);
    const int afterWalk = Control().PlayerPathHealths.back();
    EXPECT_EQ(afterWalk, 25);
    EXPECT_EQ(Predicted(Hero()), afterWalk);
    EXPECT_EQ(Health(Hero()), 30);
    // The second walks there.
    Tap(hazardTile);
    EXPECT_EQ(Hero().OccupiedCell(), &Cell(2, 2));
    EXPECT_EQ(Health(Hero()), afterWalk);
    EXPECT_EQ(Simulator->TotalTapCount, 1);

    // The next step previews the strike on the first tap and makes it on the second, which ends the turn.
    StepUntil("the next step", [&] { return Control().IsWaitingForInput(); }, 60);
    EXPECT_TRUE(Control().PlayerPathHealths.empty());
    Tap(Enemy());
    const int afterStrike = Predicted(Enemy());
    EXPECT_EQ(afterStrike, 50);
    EXPECT_EQ(Health(Enemy()), 60);
    Tap(Enemy());
    EXPECT_EQ(Health(Enemy()), afterStrike);
    WaitForNextRound();

    // Next turn the ability: the card, a tap that previews, and a second tap on the same target.
    WaitForInput();
    Control().HandleAbilityToggleChanged(true);
    Tap(Enemy());
    // The preview remembers its target on the control; the ability's own pick is made only as it is used.
    EXPECT_EQ(Control().SelectedAbilityPickable.Get(), &Enemy());
    EXPECT_FALSE(Hero().AbilityGenerator->PickedEntity);
    const int afterBolt = Predicted(Enemy());
    EXPECT_EQ(afterBolt, 43);
    Tap(Enemy());
    EXPECT_EQ(Health(Enemy()), afterBolt);
    EXPECT_EQ(Hero().AbilityGenerator->CurrentAbilityUseCount, 0);
    WaitForNextRound();

    // And a turn ended by the button, with nothing done.
    WaitForInput();
    Control().HandleEndTurnClicked();
    WaitForNextRound();
    EXPECT_EQ(Hero().OccupiedCell(), &Cell(2, 2));
    EXPECT_EQ(Health(Enemy()), afterBolt);
}

TEST_F(PlayerControl, TheAttackCardStrikesWhatItIsDroppedOnAsItsPreviewSaid) {
    WaitForInput();
    // Dropped where there is nothing to hit, the card does nothing.
    Control().HandleAttackCardDragStart();
    Control().HandleMoveDragSnap(Cell(5, 4).WorldPosition);
    EXPECT_FALSE(Control().CurrentlyPathedEnemy);
    Control().HandleDragEnd();
    Step();
    EXPECT_TRUE(Control().IsWaitingForInput());
    EXPECT_EQ(Hero().OccupiedCell(), &Cell(2, 1));

    // Over the foe it previews the walk into reach and the strike; dropped there, it does both.
    Control().HandleAttackCardDragStart();
    Control().HandleMoveDragSnap(Enemy().OccupiedCell()->WorldPosition);
    EXPECT_EQ(Control().CurrentlyPathedEnemy.Get(), &Enemy());
    ASSERT_FALSE(Control().CurrentDraggedPath.empty());
    const KorvexGridCell* reach = Control().CurrentDraggedPath.back().Get();
    const int afterStrike = Predicted(Enemy());
    EXPECT_LT(afterStrike, 60);
    Control().HandleDragEnd();
    StepUntil("the strike", [&] { return Health(Enemy()) < 60; }, 30);
    EXPECT_EQ(Health(Enemy()), afterStrike);
    EXPECT_EQ(Hero().OccupiedCell(), reach);
}

// The nearest cell from which the hero strikes the target is the hazard; the cells beside the target are as much in
// reach and clear, and every way of aiming at the foe walks there and strikes, unburnt.
TEST_F(PlayerControl, AStrikeAimedAtAFoeWalksRoundTheHazardWhereItCan) {
    struct Case {
        const char* What;
        std::function<void()> Aim, Strike;
    };
    const Case cases[] = {
        {"a tap, then a second", [&] { Tap(Enemy()); }, [&] { Tap(Enemy()); }},
        {"the hero's figure dragged onto the foe",
         [&] { Control().HandleMoveDragSnap(Enemy().OccupiedCell()->WorldPosition); },
         [&] { Control().HandleDragEnd(); }},
        {"the attack card dropped on the foe",
         [&] {
             Control().HandleAttackCardDragStart();
             Control().HandleMoveDragSnap(Enemy().OccupiedCell()->WorldPosition);
         },
         [&] { Control().HandleDragEnd(); }},
    };
    for (const Case& c : cases) {
        if (&c != &cases[0]) {
            UnloadBattle();
            LoadRoom(Room, {"Test/Commander"});
        }
        WaitForInput();
        c.Aim();
        EXPECT_EQ(Predicted(Hero()), 30) << c.What << ": the preview burns the hero";
        EXPECT_LT(Predicted(Enemy()), 60) << c.What;
        c.Strike();
        StepUntil("the strike", [&] { return Health(Enemy()) < 60; }, 60);
        EXPECT_EQ(Health(Hero()), 30) << c.What;
        EXPECT_TRUE(Hero().OccupiedCell()->HasAsNeighbour(*Enemy().OccupiedCell())) << c.What;
        EXPECT_NE(Hero().OccupiedCell(), &Cell(2, 2)) << c.What;
    }
}

/// A presenter that keeps which cells are lit as the walk's end.
class CellNotingPresenter : public CombatVisualiserStub {
public:
    void HighlightTile(KorvexGridCell& cell, TileHighlightType highlight) override {
        if (highlight == TileHighlightType::None) Lit.erase(&cell);
        if (highlight == TileHighlightType::Neutral) Lit.insert(&cell);
    }
    std::set<const KorvexGridCell*> Lit;
};

// A strike that needs a walk lights the cell it walks to, and only that one; one struck from where the hero stands
// lights none.
TEST_F(PlayerControl, AStrikesAimLightsTheCellTheHeroWalksTo) {
    WaitForInput();
    auto& presenter = Present<CellNotingPresenter>();
    Tap(Enemy());
    ASSERT_EQ(presenter.Lit.size(), 1u);
    const KorvexGridCell* shown = *presenter.Lit.begin();
    Tap(Enemy());
    StepUntil("the strike", [&] { return Health(Enemy()) < 60; }, 60);
    EXPECT_EQ(Hero().OccupiedCell(), shown);

    WaitForNextRound();
    StepUntil("the hero to wait for input", [&] { return Control().IsWaitingForInput(); }, 60);
    presenter.Lit.clear();
    Tap(Enemy());
    EXPECT_TRUE(presenter.Lit.empty()) << "a strike from where the hero stands lit a cell";
}

/// A presenter that keeps the cell it marks as where the hero will stand, until the path is cleared.
class DestinationNotingPresenter : public CombatVisualiserStub {
public:
    void HighlightDestination(KorvexGridCell& cell) override { Destination = &cell; }
    void UnhighlightPath() override { Destination = nullptr; }
    const KorvexGridCell* Destination = nullptr;
};

// A walk then a blow marks the cell that the walk ends on, where the hero then stands to strike; nothing is left
// marked once the blow is struck.
TEST_F(PlayerControl, AStrikesAimMarksWhereTheHeroWillStand) {
    WaitForInput();
    auto& presenter = Present<DestinationNotingPresenter>();
    const KorvexGridCell* start = Hero().OccupiedCell();
    Tap(Enemy());
    const KorvexGridCell* shown = presenter.Destination;
    ASSERT_NE(shown, nullptr);
    EXPECT_NE(shown, start) << "the strike needs a walk";
    Tap(Enemy());
    StepUntil("the strike", [&] { return Health(Enemy()) < 60; }, 60);
    EXPECT_EQ(Hero().OccupiedCell(), shown);
    StepUntil("the action's end", [&] { return presenter.Destination == nullptr; }, 30);
}

/// The hazard fills the corridor to the foe: there is no other way.
class PlayerControlCorridor : public PlayerControl {
protected:
    PlayerControlCorridor() {
        Room = R"(Legend: {t: Test/Target}
Map: |
  # . # . .
  # t # . .
  # ^ # . .
  . 1 . . .)";
    }
};

TEST_F(PlayerControlCorridor, WhereOnlyTheHazardLeadsToTheFoeTheWayStillGoesThrough) {
    WaitForInput();
    Tap(Enemy());
    EXPECT_EQ(Predicted(Hero()), 25) << "the preview says what the hazard costs";
    Tap(Enemy());
    StepUntil("the strike", [&] { return Health(Enemy()) < 60; }, 60);
    EXPECT_EQ(Hero().OccupiedCell(), &Cell(2, 2));
    EXPECT_EQ(Health(Hero()), 25);
}

/// A blow that hits whom it is aimed at, within three cells, made when the hero does what `generate` names.
std::string AimedWithin3(const std::string& name, const std::string& generate) {
    return "\n" + name + R"(: !KorvexCEGeneratorData
  GenerateConditions: [)" +
           generate + R"(, GeneratorMatch]
  Effect:
    Picking: !DistributorTargets_GridRangeBased {Range: Ranges/Within3, Include: Opponent}
    UsePickedTargetDistributor: true
    Modifiers: {Modifier: !DamageModifier {BypassDefense: true}, Value: 7, Receivers: Receivers/Picked}
)";
}

/// The ability's bolt.
const std::string AimedBolt = AimedWithin3("Test/AimedBolt", "Ability");

/// A hero who shoots within three cells, with the foe in reach from where she stands.
class PlayerControlShooter : public PlayerControl {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        UseSource("combat/behaviours.yaml");
        Define(Content);
        Define(AimedWithin3("Test/Shoot", "Attack") +
               "Test/Shooter: !TestFighter {BehaviourOverride: Behaviours/Player, Attack: Test/Shoot}\n");
        LoadRoom(Room, {"Test/Shooter"});
    }
};

// A shot from where the hero stands marks her own cell, and she shoots from there; a tap on a cell marks the end of the
// walk to it.
TEST_F(PlayerControlShooter, AShotFromWhereTheHeroStandsMarksHerOwnCell) {
    WaitForInput();
    auto& presenter = Present<DestinationNotingPresenter>();
    const KorvexGridCell* start = Hero().OccupiedCell();
    Tap(*Cell(4, 1).Tile);
    EXPECT_EQ(presenter.Destination, &Cell(4, 1)) << "a walk's preview marks where it ends";
    Tap(Enemy());
    EXPECT_EQ(presenter.Destination, start) << "the shot's preview marks no cell, or another than her own";
    Tap(Enemy());
    StepUntil("the shot", [&] { return Health(Enemy()) < 60; }, 60);
    EXPECT_EQ(Hero().OccupiedCell(), start);
}

// A finger dragging the shooter onto a foe crosses the cells between: she shoots from the first place along that way
// from which the foe is in reach, her own cell first, and walks no further towards him.
TEST_F(PlayerControlShooter, ADragOntoAFoeShootsFromTheFirstPlaceInReach) {
    const struct {
        const char* Name;
        const char* Map;
        std::vector<Engine::Vec2i> Drawn;
        Engine::Vec2i ShootsFrom;
    } cases[] = {
        {"in reach where she stands", "t . .\n. . .\n1 . .", {{2, 1}, {2, 2}, {2, 3}}, {1, 1}},
        {"in reach after a step", "t . .\n. . .\n. . .\n. . .\n1 . .", {{1, 2}, {1, 3}, {1, 4}}, {1, 2}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.Name);
        UnloadBattle();
        LoadRoom(std::string("Legend: {t: Test/Target}\nMap: |\n  ") + Engine::ReplaceAll(test.Map, "\n", "\n  "),
                 {"Test/Shooter"});
        WaitForInput();
        for (const Engine::Vec2i& cell : test.Drawn) Control().HandleMoveDragSnap(Cell(cell.x, cell.y).WorldPosition);
        Control().HandleMoveDragSnap(Enemy().OccupiedCell()->WorldPosition);
        EXPECT_EQ(Control().CurrentlyPathedEnemy.Get(), &Enemy());
        Control().HandleDragEnd();
        StepUntil("the shot", [&] { return Health(Enemy()) < 60; }, 120);
        EXPECT_EQ(Hero().OccupiedCell(), &Cell(test.ShootsFrom.x, test.ShootsFrom.y));
    }
}

/// The foe beyond a bolt that hits whom it is aimed at, and the hazard on the first cell from which it would reach him.
class PlayerControlBoltWalk : public PlayerControl {
protected:
    void SetUp() override {
        SetUpWithAbility(
            AimedBolt, "Test/AimedBolt",
            "Legend: {t: Test/Target}\nMap: |\n  . . t . .\n  . . . . .\n  . . . . .\n  . . ^ . .\n  . 1 . . .");
    }
};

TEST_F(PlayerControlBoltWalk, TheAbilitysWalkIntoReachKeepsOutOfTheHazard) {
    WaitForInput();
    Control().HandleAbilityCardDragStart();
    Control().HandleMoveDragSnap(Enemy().OccupiedCell()->WorldPosition);
    ASSERT_EQ(Control().SelectedAbilityPickable.Get(), &Enemy());
    EXPECT_EQ(Predicted(Hero()), 30) << "the walk's preview burns the hero";
    Control().HandleDragEnd();
    StepUntil("the bolt", [&] { return Health(Enemy()) < 60; }, 60);
    EXPECT_EQ(Health(Hero()), 30);
    EXPECT_NE(Hero().OccupiedCell(), &Cell(3, 2));
    EXPECT_NE(Hero().OccupiedCell(), &Cell(2, 1)) << "the bolt needed a walk";
}

/// The tutorial's square, as a player met it: a bolt within three cells, a foe beyond a friend, a line of embers with a
/// gap, and a friend beside the shooter. Two clear cells, nearer than the ember in front of him, put the foe in reach.
class PlayerControlSquare : public PlayerControl {
protected:
    void SetUp() override {
        SetUpWithAbility(AimedBolt, "Test/AimedBolt", R"(Legend: {t: Test/Target}
Map: |
  . . . . t . .
  . . . . 2 . .
  . ^ ^ . ^ ^ .
  . . . . . . .
  . . . 1 3 . .
  . . . . . . .)",
                         {"Test/Dummy", "Test/Dummy"});
    }
};

// The shot's walk takes a clear cell in front of the embers, as near as the ember in front of the foe, and the aim
// lights that cell before the second tap, so that the player sees that the hero will stand beside the fire, not in it.
TEST_F(PlayerControlSquare, TheShotsWalkTakesAClearCellAndTheAimShowsIt) {
    WaitForInput();
    auto& presenter = Present<CellNotingPresenter>();
    Control().HandleAbilityToggleChanged(true);
    Tap(Enemy());
    ASSERT_EQ(Control().SelectedAbilityPickable.Get(), &Enemy());
    EXPECT_EQ(Predicted(Hero()), 30) << "the aim's preview burns the hero";
    ASSERT_EQ(presenter.Lit.size(), 1u) << "the aim shows no single cell where the hero will stand";
    const KorvexGridCell* shown = *presenter.Lit.begin();
    Tap(Enemy());
    StepUntil("the shot", [&] { return Health(Enemy()) < 60; }, 60);
    EXPECT_EQ(Health(Hero()), 30);
    EXPECT_EQ(Hero().OccupiedCell(), shown);
    EXPECT_FALSE(shown->GetOccupyingEntityByCategory(GridEntityCategory::HazardTile));
}

/// A corridor with one burning cell: the nearest cell from which a shot or the bolt reaches the foe is the fire
/// itself, and the one past it is only as far in the fire, with one burn on the way.
class PlayerControlThroughTheFire : public PlayerControl {
protected:
    void SetUp() override {
        SetUpWithAbility(AimedBolt + AimedWithin3("Test/AimedShot", "Attack") + R"(
Test/Shooter: !TestFighter {Health: 30, BehaviourOverride: Behaviours/Player, Attack: Test/AimedShot}
)",
                         "Test/AimedBolt", Room);
    }
    static constexpr const char* Room = R"(Legend: {t: Test/Target}
Map: |
  . . t . .
  . . . . .
  # # . # #
  # # ^ # #
  # # . # #
  . . 1 . .)";
};

// Where every way to the foe crosses the fire, the walk goes through it and out again rather than stopping in it, and
// the preview says beforehand what the crossing costs.
TEST_F(PlayerControlThroughTheFire, AWalkThatMustCrossTheFireDoesNotStopInIt) {
    struct Case {
        const char* What;
        const char* Hero;
        bool Ability;
    };
    for (const Case c : {Case{"the bolt", "Test/AbilityHero", true}, Case{"a shot", "Test/Shooter", false}}) {
        if (!c.Ability) {
            UnloadBattle();
            LoadRoom(Room, {c.Hero});
        }
        WaitForInput();
        if (c.Ability) Control().HandleAbilityToggleChanged(true);
        Tap(Enemy());
        EXPECT_EQ(Predicted(Hero()), 25) << c.What << ": the preview hides the burn on the way";
        Tap(Enemy());
        StepUntil("the shot", [&] { return Health(Enemy()) < 60; }, 60);
        EXPECT_EQ(Hero().OccupiedCell(), &Cell(3, 4)) << c.What << " left the hero standing in the fire";
        EXPECT_EQ(Health(Hero()), 25) << c.What;
    }
}

/// Heroes whose turns the game plays, in the shown battle, whose HUD has auto-play on from the start.
class PlayerControlAutoPlay : public Testing::BattleHudFixture {
protected:
    void SetUp() override {
        BattleHudFixture::SetUp();
        Define(AimedBolt + AimedWithin3("Test/AimedShot", "Attack") + R"(
Test/Target: !TestFighter {Health: 60, Look: Test/Look, BehaviourOverride: Test/Idle}
Test/Brawler: !TestFighter {Health: 30, Look: Test/Look, BehaviourOverride: Behaviours/Player}
Test/SlowBrawler: !TestFighter {Health: 30, Movement: 2, Look: Test/Look, BehaviourOverride: Behaviours/Player}
Test/Caster:
  !TestFighter
  Health: 30
  Look: Test/Look
  BehaviourOverride: Behaviours/Player
  AbilityRecord: !CharacterAbilityData
    AICategory: Negative
    AbilityTargetingAssetRef: Targeting/AbilityNearest
    Tiers: [{AbilityEffectGeneratorWrappers: [{Generator: Test/AimedBolt}], Uses: 1}]
Test/Gunslinger: !TestFighter {Health: 30, Look: Test/Look, BehaviourOverride: Behaviours/Player, Attack: Test/AimedShot}
Test/FleetGunslinger:
  !TestFighter {Health: 30, Movement: 4, Look: Test/Look, BehaviourOverride: Behaviours/Player, Attack: Test/AimedShot}
Test/Post: !TestFighter {Health: 60, Movement: 0, Look: Test/Look, BehaviourOverride: Test/Idle}
)");
    }

    /// Loads the room and plays until the hero's first turn is over.
    void PlayFirstTurn(const std::string& room, const std::string& hero) {
        if (Simulator) UnloadBattle();
        LoadRoom(room, {hero});
        Simulator->CombatInput->AutoPlay = true;
        PlayToTurnOf(Hero());
        StepUntil("the hero's turn to end", [&] { return Simulator->CurrentCombatEntity.Get() != &Hero(); }, 600);
    }

    static bool Burns(const KorvexGridCell* cell) {
        return cell && cell->GetOccupyingEntityByCategory(GridEntityCategory::HazardTile);
    }
};

// The player's support hero, played by the game beside a fighter, walks into no foe's midst: over two rounds the
// fighter goes up to the foe and strikes, and the support stays at least a cell farther from him.
TEST_F(PlayerControlAutoPlay, ASupportHeroPlayedByTheGameKeepsBehindTheFighter) {
    LoadRoom(
        "Legend: {t: Test/Target}\nMap: |\n  . . . . . .\n  . . . t . .\n  . . . . . .\n  . . . . . .\n"
        "  . . . . . .\n  1 . . 2 . .",
        {"Test/Brawler", "Test/Brawler"});
    auto support = std::make_shared<Korvex::Characters::CharacterRoleData>();
    support->Role = Korvex::CharacterRole::Support;
    auto tank = std::make_shared<Korvex::Characters::CharacterRoleData>();
    tank->Role = Korvex::CharacterRole::Tank;
    Hero(0).CharacterInstanceData->ClassData->Role = support;
    Hero(1).CharacterInstanceData->ClassData->Role = tank;
    Simulator->CombatInput->AutoPlay = true;
    const auto apart = [&](const Combatant& hero) {
        const Engine::Vec2 between(hero.OccupiedCell()->Coordinates - Enemy().OccupiedCell()->Coordinates);
        return std::sqrt(between.x * between.x + between.y * between.y);
    };
    for (int round = 0; round < 2; ++round) {
        PlayToTurnOf(Hero(1));
        PlayToTurnOf(Enemy());
        EXPECT_GE(apart(Hero(0)), apart(Hero(1)) + 1.0f) << "round " << round + 1;
    }
    EXPECT_LT(Health(Enemy()), 60) << "the fighter did not strike";
}

// The nearest cell from which the foe is in reach is the ember in front of him, and a clear one beside him is within
// the same walk: the game's hero strikes, or casts, from the clear one.
TEST_F(PlayerControlAutoPlay, AHeroPlayedByTheGameActsFromAClearCellRatherThanTheEmbers) {
    const struct {
        const char* Hero;
        const char* Map;
    } cases[] = {
        {"Test/Brawler", "  . . . . .\n  . t . . .\n  . ^ . . .\n  . 1 . . ."},
        {"Test/Caster", "  . . t . .\n  . . . . .\n  . . . . .\n  . . ^ . .\n  . 1 . . ."},
    };
    for (const auto& c : cases) {
        PlayFirstTurn(std::string("Legend: {t: Test/Target}\nMap: |\n") + c.Map, c.Hero);
        EXPECT_LT(Health(Enemy()), 60) << c.Hero << " did not act on the foe";
        EXPECT_EQ(Health(Hero()), 30) << c.Hero << " was burnt";
        EXPECT_FALSE(Burns(Hero().OccupiedCell())) << c.Hero;
    }
}

// The captain's fight: the leader is in a shot's reach only from the ember and the cell beyond it, which a walk of
// three reaches only through the fire. The game's gunslinger goes through and out, and shoots; with one step more she
// goes round by a clear cell from which he is as much in reach.
TEST_F(PlayerControlAutoPlay, AShotAtTheLeaderCrossesTheFireOnlyWhereNoClearWayReachesHim) {
    const std::string room = R"(Legend: {t: Test/Target, k: Test/Target}
Map: |
  . . . k . . .
  # t . . . t #
  . . . . . . .
  . t . ^ . t .
  . . . . . . .
  . . . 1 . . .
Victory: {Kill: k})";
    const struct {
        const char* Hero;
        int Health;
    } cases[] = {{"Test/Gunslinger", 25}, {"Test/FleetGunslinger", 30}};
    for (const auto& c : cases) {
        PlayFirstTurn(room, c.Hero);
        const Combatant& leader = *std::ranges::find_if(Simulator->Enemies, [&](const auto& foe) {
                                       return foe->OccupiedCell() == &Cell(4, 6);
                                   })->Get();
        EXPECT_LT(Health(leader), 60) << c.Hero << " did not shoot the leader";
        EXPECT_EQ(Health(Hero()), c.Health) << c.Hero;
        EXPECT_FALSE(Burns(Hero().OccupiedCell())) << c.Hero << " stopped in the fire";
    }
}

// The game's gunslinger shoots from the cell that the fewest foes can strike, of those from which her shot reaches
// the foe that she chose, and a caster casts a bolt from there: a post strikes only the cells straight beside it, a
// foe who walks strikes four cells off. She never walks into the fire for safety, nor walks at all where no cell is
// safer than her own.
TEST_F(PlayerControlAutoPlay, AShooterPlayedByTheGameShootsFromTheCellFewestFoesCanStrike) {
    const struct {
        const char* What;
        const char* Map;
        int X = 0, Y = 0;  // Where she must end; without, on any cell beside no post.
        const char* Hero = "Test/Gunslinger";
    } cases[] = {
        {"open field: she steps out of the post's face", "  . . . . .\n  . . p . .\n  . . 1 . .\n  . . . . ."},
        {"open field: a bolt is cast from out of his face too", "  . . . . .\n  . . p . .\n  . . 1 . .\n  . . . . .", 0,
         0, "Test/Caster"},
        {"foes on both flanks: she steps out from between them", "  . . . . .\n  . p 1 p .\n  . . . . ."},
        {"fire between: the clear cells beyond it are not worth a burn",
         "  # . p . #\n  # ^ 1 ^ #\n  . ^ ^ ^ .\n  . . . . .", 3, 3},
        {"no cell out of reach: she steps to one that only one foe can strike",
         "  . . . . .\n  . . t . .\n  . . 1 p .\n  . . . . .\n  . . . . ."},
        {"no cell safer than her own: she shoots from where she stands",
         "  . . . . .\n  . . t . .\n  . . 1 . .\n  . . . . .\n  . . . . .", 3, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        PlayFirstTurn(std::string("Legend: {t: Test/Target, p: Test/Post}\nMap: |\n") + c.Map, c.Hero);
        int shot = 0;
        for (const auto& foe : Simulator->Enemies) shot += 60 - Health(*foe);
        EXPECT_GT(shot, 0) << "no foe was shot";
        EXPECT_EQ(Health(Hero()), 30) << "burnt";
        const KorvexGridCell& at = *Hero().OccupiedCell();
        if (c.X) {
            EXPECT_EQ(&at, &Cell(c.X, c.Y)) << "at " << at.Coordinates.x << "," << at.Coordinates.y;
            continue;
        }
        for (const auto& foe : Simulator->Enemies) {
            const bool post = foe->GetCEComponent<KorvexCEMover>()->Value() == 0;
            EXPECT_FALSE(post && foe->OccupiedCell()->HasAsNeighbour(at))
                << "beside a post at " << at.Coordinates.x << "," << at.Coordinates.y;
        }
    }
}

// The arbiter's court, as its first round stands when the gunslinger's turn comes: the shieldmaiden has stepped up to
// the cutthroat, the priestess keeps to her corner. The only cell from which the gunslinger's shot reaches the arbiter
// stands in front of the embers, among his guards, where she fell in his first blow. She keeps to cells that no more
// foes can strike than her own, and shoots a foe that she reaches from one.
TEST_F(PlayerControlAutoPlay, TheCourtsGunslingerKeepsOutOfTheArbitersGuards) {
    Define(R"(
Test/Court: !Encounter {Leader: GOAL_ARBITER, RoomInstanceSets: [{Room: Rooms/Act1/Court, Level: 2}], Type: Boss,
  WinCondition: Assassinate}
Test/Shieldmaiden: !ScriptableCharacterInitData {Class: Class_Shieldmaiden, Ability: Ability_Shieldwall,
  BehaviourOverride: Test/Idle}
Test/Vesna: !ScriptableCharacterInitData {Class: Class_Gunslinger, Ability: Ability_Quickdraw,
  BehaviourOverride: Behaviours/Player}
Test/Priestess: !ScriptableCharacterInitData {Class: Class_Priestess, Ability: Ability_Mend, BehaviourOverride: Test/Idle}
)");
    LoadBattle("Test/Court", {"Test/Shieldmaiden", "Test/Vesna", "Test/Priestess"}, 7);
    Combatant& shieldmaiden = Hero(0);
    shieldmaiden.VacateGridCell(nullptr, false);
    shieldmaiden.Owner().SetPosition(Cell(3, 2).WorldPosition);
    shieldmaiden.OccupyGridCell(false);
    Combatant& vesna = Hero(1);
    ASSERT_EQ(vesna.OccupiedCell(), &Cell(5, 1));
    const auto strikers = [&] {
        int count = 0;
        for (const auto& foe : Simulator->Enemies) {
            if (!foe || !foe->InSimulation() || foe->Parent) continue;
            foe->CacheReachableTiles();
            count += foe->AttackableCellIndices.contains(vesna.OccupiedCell()->Index);
        }
        return count;
    };
    int before = 0;
    Simulator->CombatInput->AutoPlay = true;
    PlayToTurnOf(vesna);
    before = strikers();
    int foesHealth = 0;
    for (const auto& foe : Simulator->Enemies) foesHealth += Health(*foe);
    StepUntil("her turn to end", [&] { return Simulator->CurrentCombatEntity.Get() != &vesna; }, 900);
    const KorvexGridCell& at = *vesna.OccupiedCell();
    EXPECT_NE(&at, &Cell(5, 4)) << "she walked among the guards";
    EXPECT_LE(strikers(), before) << "more foes can strike her at " << at.Coordinates.x << "," << at.Coordinates.y;
    int foesHealthAfter = 0;
    for (const auto& foe : Simulator->Enemies) foesHealthAfter += Health(*foe);
    EXPECT_LT(foesHealthAfter, foesHealth) << "she shot no foe";
}

// Played by the game beside a fighter, a gunslinger holds back from the nearest foe, an archer on a ledge who can shoot
// every cell that she could shoot him from, and from the post behind him, which she could shoot only from the archer's
// reach: she does not stand idle, but walks the other way and shoots the post at the far end of the corridor from a
// cell that none of them can strike. Alone, beside another shooter, or beside a fighter at half health, no one holds
// the foes off her or her waiting would leave him to fall, and she shoots the archer.
TEST_F(PlayerControlAutoPlay, AShooterWhoHoldsBackShootsAFoeThatSheReachesSafely) {
    Define(R"(
Test/Friend: !TestFighter {Health: 30, Look: Test/Look, BehaviourOverride: Test/Idle}
Test/FriendlyShooter: !TestFighter {Health: 30, Look: Test/Look, BehaviourOverride: Test/Idle, Attack: Test/AimedShot}
Test/Archer: !TestFighter {Health: 60, Movement: 0, Look: Test/Look, BehaviourOverride: Test/Idle, Attack: Test/AimedShot}
)");
    const struct {
        const char* What;
        std::vector<std::string> Team;
        bool HoldsBack;
        int FriendsHealth = 30;
    } cases[] = {
        {"beside a fighter", {"Test/Gunslinger", "Test/Friend"}, true},
        {"beside a fighter a little hurt", {"Test/Gunslinger", "Test/Friend"}, true, 16},
        {"beside a fighter at half health", {"Test/Gunslinger", "Test/Friend"}, false, 15},
        {"alone", {"Test/Gunslinger"}, false},
        {"beside another shooter", {"Test/Gunslinger", "Test/FriendlyShooter"}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        if (Simulator) UnloadBattle();
        LoadRoom("Legend: {p: Test/Post, a: Test/Archer}\nMap: |\n  # # a # # 2 # # # # #\n  p . . . . 1 . . . . p",
                 c.Team);
        if (c.Team.size() > 1) Hero(1).KorvexCEHealth->SetValue(c.FriendsHealth);
        Simulator->CombatInput->AutoPlay = true;
        PlayToTurnOf(Hero());
        StepUntil("her turn to end", [&] { return Simulator->CurrentCombatEntity.Get() != &Hero(); }, 600);
        const auto healthOn = [&](int x, int y) {
            for (const auto& foe : Simulator->Enemies) {
                if (foe && foe->OccupiedCell() == &Cell(x, y)) return Health(*foe);
            }
            ADD_FAILURE() << "no foe on " << x << "," << y;
            return 0;
        };
        EXPECT_EQ(healthOn(1, 1), 60) << "she shot the near post from the archer's reach";
        if (c.HoldsBack) {
            EXPECT_EQ(healthOn(3, 2), 60) << "she shot the archer from his reach";
            EXPECT_LT(healthOn(11, 1), 60) << "she stood idle";
            EXPECT_GE(Hero().OccupiedCell()->Coordinates.x, 6) << "she walked into the archer's reach";
        } else {
            EXPECT_LT(healthOn(3, 2), 60) << "she did not shoot the nearest foe";
        }
    }
}

// A walk of two toward a foe out of reach, whose only way runs over the ember on the second cell: the game's hero
// stops in front of the fire, and on the next turn crosses it and strikes, burnt once all the same.
TEST_F(PlayerControlAutoPlay, AWalkTowardAFoeOutOfReachStopsBeforeTheFireRatherThanInIt) {
    PlayFirstTurn("Legend: {t: Test/Target}\nMap: |\n  # t #\n  # . #\n  # ^ #\n  # . #\n  # 1 #", "Test/SlowBrawler");
    EXPECT_EQ(Hero().OccupiedCell(), &Cell(2, 2));
    EXPECT_EQ(Health(Hero()), 30);
    PlayToTurnOf(Hero());
    StepUntil("the next strike", [&] { return Health(Enemy()) < 60; }, 600);
    EXPECT_EQ(Hero().OccupiedCell(), &Cell(2, 4));
    EXPECT_EQ(Health(Hero()), 25);
}

TEST_F(PlayerControl, TheAbilityCardIsPutAwayOverNothingAndUsedOnItsTarget) {
    WaitForInput();
    Control().HandleAbilityCardDragStart();
    EXPECT_TRUE(Control().AbilityModeActive);
    Control().HandleMoveDragSnap(Cell(5, 4).WorldPosition);
    Control().HandleDragEnd();
    Step();
    EXPECT_FALSE(Control().AbilityModeActive);
    EXPECT_EQ(Hero().AbilityGenerator->CurrentAbilityUseCount, 1);

    Control().HandleAbilityCardDragStart();
    Control().HandleMoveDragSnap(Enemy().OccupiedCell()->WorldPosition);
    EXPECT_EQ(Control().SelectedAbilityPickable.Get(), &Enemy());
    EXPECT_FALSE(Hero().AbilityGenerator->PickedEntity);
    const int afterBolt = Predicted(Enemy());
    EXPECT_EQ(afterBolt, 53);
    Control().HandleDragEnd();
    StepUntil("the bolt", [&] { return Health(Enemy()) < 60; }, 30);
    EXPECT_EQ(Health(Enemy()), afterBolt);
    EXPECT_EQ(Hero().AbilityGenerator->CurrentAbilityUseCount, 0);
}

// Held over a foe, the ability card says how likely it is to land, as the attack's preview does: a bolt always lands,
// and the chance goes with the foe from under the card.
TEST_F(PlayerControl, TheAbilityCardOverAFoeShowsItsHitChance) {
    WaitForInput();
    Control().HandleAbilityCardDragStart();
    EXPECT_EQ(Control().PreviewedHitChance, -1);
    Control().HandleMoveDragSnap(Enemy().OccupiedCell()->WorldPosition);
    EXPECT_EQ(Control().PreviewedHitChance, 100) << "the bolt never misses";
    Control().HandleMoveDragSnap(Cell(5, 4).WorldPosition);
    EXPECT_EQ(Control().PreviewedHitChance, -1) << "the chance outlived the foe under the card";
    Control().HandleDragEnd();
}

/// A hero whose ability is a shot that rolls to hit, against a nimble foe.
class PlayerControlShot : public PlayerControl {
protected:
    void SetUp() override {
        SetUpWithAbility(R"(
Test/Shot: !KorvexCEGeneratorData
  GenerateConditions: [Ability, GeneratorMatch]
  Effect:
    Picking: !DistributorTargets_GridRangeBased {Range: Ranges/Within3, Include: Opponent}
    UsePickedTargetDistributor: true
    ReceiverFailConditions: [Rolls/Miss]
    Modifiers: {Modifier: !DamageModifier {BypassDefense: true}, Value: 7}
Test/Nimble: !TestFighter {Health: 60, Dexterity: 40, BehaviourOverride: Test/Idle}
)",
                         "Test/Shot",
                         "Legend: {n: Test/Nimble}\nMap: |\n  . . . . .\n  . n . . .\n  . . . . .\n  . 1 . . .");
    }
};

// A shot that rolls to hit lands as often as the hero's attack would, and the card over the foe says so.
TEST_F(PlayerControlShot, TheAbilityCardOverAFoeShowsTheShotsHitChance) {
    WaitForInput();
    Control().HandleAbilityCardDragStart();
    Control().HandleMoveDragSnap(Enemy().OccupiedCell()->WorldPosition);
    const int expected = Engine::RoundToInt(
        Engine::Assets().Get<CombatGlobals>(CombatGlobals::StandardAddress)->CalculateHitChance(Hero(), Enemy()) *
        100.0f);
    EXPECT_LT(expected, 100);
    EXPECT_EQ(Control().PreviewedHitChance, expected);
    Control().HandleDragEnd();
}

TEST_F(PlayerControl, TappingSomethingOutOfReachSelectsNothingAndConfirmsNothing) {
    WaitForInput();
    Tap(*Cell(5, 4).Tile);
    EXPECT_EQ(Control().CurrentlySelectedEntity(), nullptr);
    Tap(*Cell(5, 4).Tile);
    EXPECT_EQ(Control().CurrentlySelectedEntity(), nullptr);
    EXPECT_TRUE(Control().IsWaitingForInput());
    EXPECT_EQ(Hero().OccupiedCell(), &Cell(2, 1));
}

/// The same turns, once by taps and once told by cell and figure, from the same seed, end the same way.
TEST_F(PlayerControl, OrdersByCellAndFigureDoWhatTheSameTapsDo) {
    UnloadBattle();
    using Turn = std::function<void()>;
    const auto play = [&](const std::vector<std::vector<Turn>>& turns) {
        Engine::Rng() = Engine::Random(11);
        LoadRoom(Room, {"Test/Commander"});
        std::vector<std::string> story;
        for (const auto& turn : turns) {
            for (const Turn& action : turn) {
                WaitForInput();
                action();
            }
            WaitForNextRound();
            const KorvexGridCell* at = Hero().OccupiedCell();
            story.push_back(fmt::format("{},{} {} {} {} {}", at->Coordinates.x, at->Coordinates.y, Health(Hero()),
                                        Health(Enemy()), Hero().AbilityGenerator->CurrentAbilityUseCount,
                                        Simulator->TotalTurnCount));
        }
        UnloadBattle();
        return story;
    };
    const auto twice = [&](KorvexEntityBase& entity) {
        Tap(entity);
        Tap(entity);
    };
    const auto order = [&](BattleAction action) { Control().ActAsync(action).Forget(); };

    const auto byHand = play({
        {[&] { twice(*Cell(2, 2).Tile); }, [&] { twice(Enemy()); }},
        {[&] {
            Control().HandleAbilityToggleChanged(true);
            twice(Enemy());
        }},
        {[&] { Control().HandleEndTurnClicked(); }},
    });
    const auto byOrders = play({
        {[&] { order(BattleAction::Move(Cell(2, 2))); }, [&] { order(BattleAction::Attack(Enemy())); }},
        {[&] { order(BattleAction::Ability(*Enemy().OccupiedCell())); }},
        {[&] { order(BattleAction::EndTurn()); }},
    });
    EXPECT_EQ(byOrders, byHand);
    ASSERT_EQ(byHand.size(), 3u);
    EXPECT_TRUE(byHand[0].starts_with("2,2 25 50 1")) << byHand[0];
}

TEST_F(PlayerControl, AnOrderThatCannotBeDoneSaysWhyAndDoesNothing) {
    WaitForInput();
    struct Case {
        BattleAction Action;
        std::string Why;
    };
    const Case cases[] = {
        {BattleAction::Move(Cell(2, 1)), "stands on 2,1 already"},
        {BattleAction::Move(Cell(5, 4)), "cannot reach 5,4 this turn"},
        {BattleAction::Ability(Cell(5, 4)), "cannot aim the ability at 5,4"},
        {BattleAction::Interact(Enemy()), fmt::format("cannot interact {} from here this turn", Enemy().Name())},
    };
    for (const auto& [action, why] : cases) {
        EXPECT_EQ(Control().CannotAct(action), why);
        Control().ActAsync(action).Forget();
        Step();
        EXPECT_TRUE(Control().IsWaitingForInput()) << why;
        EXPECT_EQ(Hero().OccupiedCell(), &Cell(2, 1)) << why;
    }
    EXPECT_EQ(Control().CannotAct(BattleAction::Attack(Enemy())), "");
    Control().ActAsync(BattleAction::EndTurn()).Forget();
    WaitForNextRound();
    EXPECT_EQ(Health(Enemy()), 60);
}

/// A presenter that keeps the notes it was asked to show.
class NotingPresenter : public CombatVisualiserStub {
public:
    void ShowInfoText(const std::string& text) override {
        Shown.push_back(text);
        OnScreen = text;
    }
    void WithdrawInfoText(const std::string& text) override {
        Withdrawn.push_back(text);
        if (OnScreen == text) OnScreen.clear();
    }
    std::vector<std::string> Shown, Withdrawn;
    /// What the note shows now, until another text or its withdrawal.
    std::string OnScreen;
};

// The ability's button let go over nothing that it reaches is put away, and says where to let it go; let go on its
// target it is used, with nothing said.
TEST_F(PlayerControl, TheAbilityCardLetGoOverNothingSaysWhereToLetItGo) {
    WaitForInput();
    auto& presenter = Present<NotingPresenter>();
    Testing::ProvideTexts({{"INFO_ABILITY_DROP", "{0}: over a lit target"}});
    Control().HandleAbilityCardDragStart();
    Control().HandleMoveDragSnap(Cell(5, 4).WorldPosition);
    Control().HandleDragEnd();
    Step();
    ASSERT_EQ(presenter.Shown.size(), 1u);
    EXPECT_TRUE(presenter.Shown[0].ends_with(": over a lit target")) << presenter.Shown[0];
    EXPECT_FALSE(Control().AbilityModeActive);

    presenter.Shown.clear();
    Control().HandleAbilityCardDragStart();
    Control().HandleMoveDragSnap(Enemy().OccupiedCell()->WorldPosition);
    Control().HandleDragEnd();
    StepUntil("the bolt", [&] { return Health(Enemy()) < 60; }, 30);
    EXPECT_EQ(presenter.Shown, std::vector<std::string>{});
}

/// A foe in the bolt's reach, one that only a strike reaches, after a walk up the column, one beyond every reach, and
/// a friend beside the hero.
class PlayerControlAbilityDrops : public PlayerControl {
protected:
    void SetUp() override {
        SetUpIn(R"(Legend: {t: Test/Target}
Map: |
  . . t . .
  . . . . .
  . . . . .
  . . . . .
  . t . . .
  . . . . .
  . . . . .
  . . . t .
  . 1 2 . .)",
                {"Test/Commander", "Test/Commander"});
    }

    Combatant& FoeAt(int x, int y) const {
        for (const auto& foe : Simulator->Enemies)
            if (foe && foe->OccupiedCell() == &Cell(x, y)) return *foe;
        throw std::runtime_error("no foe there");
    }
};

// The ability's button let go over a figure that it does not reach says so, rather than where to let go, which the
// player believed done; where a strike reaches that foe, it says what two taps on the foe do instead. Over an empty
// cell, or over a friend whom a bolt does not seek, it says where to let go. None of them uses the ability.
TEST_F(PlayerControlAbilityDrops, TheAbilityLetGoOverAFigureOutOfItsReachSaysSo) {
    WaitForInput();
    auto& presenter = Present<NotingPresenter>();
    Testing::ProvideTexts({{"INFO_ABILITY_DROP", "{0}: over a lit target"},
                           {"INFO_ABILITY_FOE_OUTOFREACH", "{0}: not that foe"},
                           {"INFO_ABILITY_FOE_OUTOFREACH_WALK", "{0}: not that foe; two taps walk up and strike"},
                           {"INFO_ABILITY_FOE_OUTOFREACH_STRIKE", "{0}: not that foe; two taps strike"},
                           {"INFO_ABILITY_ALLY_OUTOFREACH", "{0}: not that ally"}});
    Combatant& near = FoeAt(2, 5);
    Combatant& far = FoeAt(3, 9);
    ASSERT_TRUE(Control().ReachableEnemies.Contains(Engine::Ref<KorvexEntityBase>(&near)));
    ASSERT_FALSE(Control().AbilityPickables.empty()) << "the bolt reaches no one";
    const auto drop = [&](const KorvexGridCell& cell) {
        presenter.Shown.clear();
        Control().HandleAbilityCardDragStart();
        Control().HandleMoveDragSnap(cell.WorldPosition);
        Control().HandleDragEnd();
        Step();
        EXPECT_FALSE(Control().AbilityModeActive) << "the ability is still armed";
        return presenter.Shown;
    };
    using Said = std::vector<std::string>;
    EXPECT_EQ(drop(*far.OccupiedCell()), Said{": not that foe"});
    EXPECT_EQ(drop(*Hero(1).OccupiedCell()), Said{": over a lit target"});
    EXPECT_EQ(drop(Cell(4, 3)), Said{": over a lit target"});
    EXPECT_EQ(drop(*near.OccupiedCell()), Said{": not that foe; two taps walk up and strike"});
    Control().AttackActionCount_ = 0;
    EXPECT_EQ(drop(*near.OccupiedCell()), Said{": not that foe"}) << "with no strike left, two taps do nothing";
    EXPECT_EQ(Health(near), 60);
    EXPECT_EQ(Health(far), 60);
    EXPECT_EQ(Hero().OccupiedCell(), &Cell(2, 1));
}

// Armed, the ability's taps say of a foe beyond its reach, even with a walk, that it is too far; an empty cell, which
// it was never aimed at, says nothing. A foe in its reach is aimed at, with nothing said.
TEST_F(PlayerControlAbilityDrops, AnArmedAbilitysTapOnAFoeBeyondItsReachSaysSo) {
    WaitForInput();
    auto& presenter = Present<NotingPresenter>();
    Testing::ProvideTexts({{"INFO_ABILITY_TOOFAR", "Out of reach"}});
    ASSERT_FALSE(Control().AbilityPickables.empty()) << "the bolt reaches no one";
    Control().HandleAbilityToggleChanged(true);
    ASSERT_TRUE(Control().AbilityModeActive);
    using Said = std::vector<std::string>;
    const auto tap = [&](KorvexEntityBase& entity) {
        presenter.Shown.clear();
        Tap(entity);
        return presenter.Shown;
    };
    EXPECT_EQ(tap(FoeAt(3, 9)), Said{"Out of reach"});
    EXPECT_FALSE(Control().CurrentlySelectedAbilityCell);
    EXPECT_EQ(tap(*Cell(4, 3).Tile), Said{});
    Combatant& inReach = *static_cast<Combatant*>(Control().AbilityPickables.front().Get());
    EXPECT_EQ(tap(inReach), Said{});
    EXPECT_TRUE(Control().CurrentlySelectedAbilityCell);
    EXPECT_TRUE(Control().AbilityModeActive);
}

// What the guide's step refuses, a tap or a drag of the hero, says so, as a refused press on a battle button does.
TEST_F(PlayerControl, TheTutorialsConstraintsRefuseOtherTiles) {
    WaitForInput();
    auto& presenter = Present<NotingPresenter>();
    Testing::ProvideTexts({{"INFO_GUIDE_FIRST", "Not yet"}});
    const std::vector<std::string> refused{"Not yet"};
    Grid().TileConstraints = {{.TileIndex = Cell(2, 2).Index, .Tap = true, .Select = true}};
    EXPECT_FALSE(Control().CheckInput(Korvex::TileInputType::Select, &Cell(3, 1)));
    EXPECT_EQ(presenter.Shown, refused);
    EXPECT_FALSE(Control().CheckInput(Korvex::TileInputType::Path, &Cell(2, 2)));
    EXPECT_TRUE(Control().CheckInput(Korvex::TileInputType::Select, &Cell(2, 2)));
    // No way may be drawn in this step: the hero's figure, dragged and let go, stays, and is told why.
    presenter.Shown.clear();
    Control().HandleMoveDragSnap(Cell(2, 3).WorldPosition);
    Control().HandleDragEnd();
    Step();
    EXPECT_EQ(presenter.Shown, refused);
    EXPECT_EQ(Hero().OccupiedCell(), &Cell(2, 1));
    // A way the step allows to one cell only: a drop beyond it is refused as well.
    Grid().TileConstraints = {{.TileIndex = Cell(3, 1).Index, .Path = true}};
    presenter.Shown.clear();
    Control().HandleMoveDragSnap(Cell(1, 1).WorldPosition);
    Control().HandleDragEnd();
    Step();
    EXPECT_EQ(presenter.Shown, refused);
    EXPECT_EQ(Hero().OccupiedCell(), &Cell(2, 1));
    Grid().TileConstraints.clear();
    EXPECT_TRUE(Control().CheckInput(Korvex::TileInputType::Path, &Cell(3, 1)));
}

/// A room five cells wide, with the foe in its second column `rows` above the hero, who walks three cells.
std::string FoeUpTheColumn(int rows) {
    std::string room = "Legend: {t: Test/Target}\nMap: |\n  . t . . .\n";
    for (int row = 1; row < rows; ++row) room += "  . . . . .\n";
    return room + "  . 1 . . .";
}

/// The foe stands that many rows from the hero.
template <int Rows>
class PlayerControlFoeUpTheColumn : public PlayerControl {
protected:
    PlayerControlFoeUpTheColumn() { Room = FoeUpTheColumn(Rows); }
};
/// Out of the hero's reach, even after a walk.
using PlayerControlFarFoe = PlayerControlFoeUpTheColumn<5>;
/// Struck after a walk of two cells.
using PlayerControlFoeAWalkAway = PlayerControlFoeUpTheColumn<3>;

TEST_F(PlayerControlFarFoe, AimingAtAFoeOutOfReachSaysWhy) {
    WaitForInput();
    auto& presenter = Present<NotingPresenter>();
    Testing::ProvideTexts({{"INFO_OUTOFREACH", "Out of reach"},
                           {"INFO_NOATTACKLEFT", "No attack left this turn"},
                           {"INFO_OUTOFREACH_WALK", "Out of reach: the hero walks only to the end of the drawn path"},
                           {"INFO_ATTACK_DRAG", "Drag Attack onto a foe in reach"}});
    // A drag is the cells it snaps to and its release, with the attack card held or with the hero's figure.
    const auto drag = [&](bool card, const std::vector<const KorvexGridCell*>& cells) {
        if (card) Control().HandleAttackCardDragStart();
        for (const KorvexGridCell* cell : cells) Control().HandleMoveDragSnap(cell->WorldPosition);
        Control().HandleDragEnd();
    };
    const KorvexGridCell* foe = Enemy().OccupiedCell();
    struct Case {
        const char* What;
        std::function<void()> Aim;
        std::vector<std::string> Said;
    };
    const Case cases[] = {
        {"a tap", [&] { Tap(Enemy()); }, {"Out of reach"}},
        {"the figure dragged onto it", [&] { drag(false, {&Cell(2, 5), foe}); }, {"Out of reach"}},
        {"the attack card dropped on it", [&] { drag(true, {foe}); }, {"Out of reach"}},
        {"the attack card dropped beside it",
         [&] { drag(true, {foe, &Cell(3, 6)}); },
         {"Drag Attack onto a foe in reach"}},
        {"a tap with no attack left",
         [&] {
             Control().AttackActionCount_ = 0;
             Tap(Enemy());
         },
         {"No attack left this turn"}},
        // Last, as it spends the walk: the way drawn towards the foe is walked, and the words say so.
        {"the figure dragged up the column onto it",
         [&] {
             Control().AttackActionCount_ = 1;
             drag(false, {&Cell(1, 1), &Cell(1, 2), &Cell(1, 3), foe});
         },
         {"Out of reach: the hero walks only to the end of the drawn path"}},
    };
    for (const Case& c : cases) {
        presenter.Shown.clear();
        c.Aim();
        Step();
        EXPECT_EQ(presenter.Shown, c.Said) << c.What;
        EXPECT_EQ(Health(Enemy()), 60) << c.What;
    }
    StepUntil("the walk up the column", [&] { return Hero().OccupiedCell() == &Cell(1, 3); }, 120);
}

// The aim shows the way and its footprints; its words say that the hero walks first, and, where the way steps into the
// reach of a foe on watch, that the foe strikes on the way, which the preview of the ground does not show.
TEST_F(PlayerControlFoeAWalkAway, ATapThatWalksBeforeTheBlowSaysSoAndNamesAFoeOnWatch) {
    WaitForInput();
    auto& presenter = Present<NotingPresenter>();
    Testing::ProvideTexts({{"INFO_WAY_WALKS_FIRST", "Walks first"}, {"INFO_WAY_WATCHED", "Walks into a watch"}});
    for (const bool watching : {false, true}) {
        SCOPED_TRACE(watching ? "on watch" : "not on watch");
        if (watching) {
            Enemy().AttackGenerator->EnableOverwatch();
            Enemy().CacheReachableTiles();
        }
        // A tap on the hero's own cell first, so that the tap on the foe is a first tap with no tile chosen.
        Tap(*Cell(2, 1).Tile);
        presenter.Shown.clear();
        Tap(Enemy());
        EXPECT_EQ(presenter.Shown, std::vector<std::string>{watching ? "Walks into a watch" : "Walks first"});
    }
}

/// A wall beside the hero, a second hero on its other side, and the foe in the far corner.
class PlayerControlDrops : public PlayerControl {
protected:
    void SetUp() override {
        SetUpIn(R"(Legend: {t: Test/Target}
Map: |
  . . . . t
  . . . . .
  . . . . .
  # . . . .
  . 1 2 . .)",
                {"Test/Commander", "Test/Commander"});
    }
};

// No drop of the hero's figure ends in silence: let go where its walk cannot end, it says why, as over a foe out of
// reach; let go on its own cell, before it left it, or beside the field, it says what a drag does. Where the walk does
// end, nothing is said.
TEST_F(PlayerControlDrops, AFigureLetGoWhereItsWalkCannotEndSaysWhy) {
    WaitForInput();
    auto& presenter = Present<NotingPresenter>();
    Testing::ProvideTexts({{"INFO_DROP_TOOFAR", "Too far"},
                           {"INFO_DROP_BLOCKED", "Blocked"},
                           {"INFO_DROP_TAKEN", "Taken by {0}"},
                           {"INFO_DROP_NOMOVE", "No move left"},
                           {"INFO_DROP_WALKS", "{0}, walks part"},
                           {"INFO_DROP_STAYS", "Stays"},
                           {"INFO_DROP_OFFFIELD", "Off the field"},
                           {"INFO_OUTOFREACH", "Out of reach"},
                           {"INFO_OUTOFREACH_WALK", "Out of reach, walks part"}});
    const std::string other = Hero(1).CharacterInstanceData->Name = "Vesna";
    struct Case {
        const char* What;
        // A cell the finger snaps to, or none where it leaves the field.
        std::vector<std::optional<Engine::Vec2i>> Snaps;
        std::vector<std::string> Said;
        Engine::Vec2i Ends;
    };
    constexpr std::nullopt_t offTheField = std::nullopt;
    // In order: from "on the wall after a way drawn beside it" on, the walk is spent.
    const Case cases[] = {
        {"beyond the walk", {Engine::Vec2i{4, 4}}, {"Too far"}, {2, 1}},
        {"on the wall", {Engine::Vec2i{1, 2}}, {"Blocked"}, {2, 1}},
        {"on the other hero", {Engine::Vec2i{3, 1}}, {"Taken by " + other}, {2, 1}},
        {"on the foe out of reach", {Engine::Vec2i{5, 5}}, {"Out of reach"}, {2, 1}},
        {"back on its own cell", {Engine::Vec2i{2, 2}, Engine::Vec2i{2, 1}}, {"Stays"}, {2, 1}},
        {"before it left its cell, as a short drag", {}, {"Stays"}, {2, 1}},
        {"beside the field", {offTheField}, {"Off the field"}, {2, 1}},
        {"beside the field after a way drawn", {Engine::Vec2i{2, 2}, offTheField}, {"Off the field"}, {2, 1}},
        {"on the wall after a way drawn beside it",
         {Engine::Vec2i{2, 2}, Engine::Vec2i{1, 2}},
         {"Blocked, walks part"},
         {2, 2}},
        {"anywhere once the walk is spent", {Engine::Vec2i{2, 3}}, {"No move left"}, {2, 2}},
        {"on its own cell once the walk is spent", {}, {"No move left"}, {2, 2}},
        {"beside the field once the walk is spent", {offTheField}, {"No move left"}, {2, 2}},
        {"on the foe out of reach once the walk is spent", {Engine::Vec2i{5, 5}}, {"Out of reach"}, {2, 2}},
    };
    for (const Case& c : cases) {
        presenter.Shown.clear();
        for (const auto& at : c.Snaps)
            Control().HandleMoveDragSnap(at ? Cell(at->x, at->y).WorldPosition
                                            : CombatTouchDragTranslatePlane::OffTheGrid);
        if (std::string_view(c.What) == "anywhere once the walk is spent")
            EXPECT_TRUE(Control().CurrentDraggedPath.empty()) << "no way is drawn that would not be walked";
        Control().HandleDragEnd();
        Step();
        EXPECT_EQ(presenter.Shown, c.Said) << c.What;
        StepUntil("the hero to wait for input", [&] { return Control().IsWaitingForInput(); }, 120);
        EXPECT_EQ(Hero().OccupiedCell(), &Cell(c.Ends.x, c.Ends.y)) << c.What;
    }
}

/// A pair of teleport pads: one beside the hero, and its twin hemmed in by walls and the foe.
class PlayerControlPads : public PlayerControl {
protected:
    PlayerControlPads() {
        Room = R"(Legend: {t: Test/Target, T: Combat/Teleport}
Teleports: T
Map: |
  . . # . .
  . t T # .
  . . . . .
  T 1 . . .)";
    }

    /// Once the hero waits for input: what it says goes to a presenter that keeps it, in these words.
    NotingPresenter& WaitForInputNoting(std::map<std::string, std::string> words) {
        WaitForInput();
        auto& presenter = Present<NotingPresenter>();
        Testing::ProvideTexts(std::move(words));
        return presenter;
    }
};

// Nobody stands on a pad, so the hero dropped on one steps through it and lands beside its twin, as a walk planned
// through it does: straight on from the step into the pad where that cell is free, from the end of the cheapest way
// to the pad when the hero stands off it. Where no free cell beside the twin is in reach, the drop says so.
TEST_F(PlayerControlPads, AFigureDroppedOnAPadStepsThroughItAndLandsBesideItsTwin) {
    NotingPresenter& presenter =
        WaitForInputNoting({{"INFO_DROP_PAD", "Teleport pad: no way through"}, {"INFO_DROP_BLOCKED", "Blocked"}});
    struct Case {
        const char* What;
        std::vector<Engine::Vec2i> Snaps;
        std::vector<Engine::Vec2i> Way;
        std::vector<std::string> Said;
        Engine::Vec2i Ends;
    };
    // In order, from the hero's cell at (2, 1); a turn ends wherever a case spends the walk.
    const Case cases[] = {
        {"on the pad beside it, with the foe on the cell straight on", {{1, 1}}, {{3, 2}}, {}, {3, 2}},
        {"on a pad whose twin has no free cell beside it", {{1, 1}}, {}, {"Teleport pad: no way through"}, {3, 2}},
        {"on the pad beside it", {{3, 3}}, {{1, 2}}, {}, {1, 2}},
        // The cheapest way to the far pad is the leap through the near one, which lands beside the far one.
        {"on a pad off the hero's side", {{3, 3}}, {{3, 2}, {2, 1}}, {}, {2, 1}},
    };
    for (const Case& c : cases) {
        if (Control().MoveActionCount_ < 1) {
            Control().HandleEndTurnClicked();
            WaitForInput();
        }
        presenter.Shown.clear();
        for (const Engine::Vec2i& at : c.Snaps) Control().HandleMoveDragSnap(Cell(at.x, at.y).WorldPosition);
        std::vector<Engine::Vec2i> way;
        for (const auto& cell : Control().CurrentDraggedPath) way.push_back(cell->GridCoordinates());
        EXPECT_EQ(way, c.Way) << c.What;
        Control().HandleDragEnd();
        Step();
        EXPECT_EQ(presenter.Shown, c.Said) << c.What;
        StepUntil("the hero to wait for input", [&] { return Control().IsWaitingForInput(); }, 120);
        EXPECT_EQ(Hero().OccupiedCell(), &Cell(c.Ends.x, c.Ends.y)) << c.What;
    }
}

// A tap on a pad shows the same step through it as a drop there, and a second tap walks it; with the walk spent, the
// tap says so.
TEST_F(PlayerControlPads, TwoTapsOnAPadWalkThroughIt) {
    NotingPresenter& presenter = WaitForInputNoting({{"INFO_DROP_NOMOVE", "No move left"}});
    Tile& pad = *Cell(1, 1).Tile;
    Tap(pad);
    ASSERT_TRUE(Control().CurrentlyTappedPath);
    EXPECT_EQ(*Control().CurrentlyTappedPath, CellPath{&Cell(3, 2)});
    EXPECT_EQ(Hero().OccupiedCell(), &Cell(2, 1)) << "the first tap only shows the way";
    Tap(pad);
    StepUntil("the walk through the pad", [&] { return Hero().OccupiedCell() == &Cell(3, 2); }, 120);
    StepUntil("the hero to wait for input", [&] { return Control().IsWaitingForInput(); }, 120);

    presenter.Shown.clear();
    Tap(pad);
    EXPECT_EQ(presenter.Shown, std::vector<std::string>{"No move left"});
}

// The cell beyond the foe lies within the walk, but the foe fills the only way to it: that is what the drop says.
TEST_F(PlayerControlCorridor, AFigureLetGoWhereOnlyTheWayIsBarredSaysSo) {
    WaitForInput();
    auto& presenter = Present<NotingPresenter>();
    Testing::ProvideTexts({{"INFO_DROP_TOOFAR", "Too far"}, {"INFO_DROP_NOWAY", "No way there"}});
    for (const auto& [x, y, said] : {std::tuple{2, 4, "No way there"}, std::tuple{5, 4, "Too far"}}) {
        presenter.Shown.clear();
        Control().HandleMoveDragSnap(Cell(x, y).WorldPosition);
        Control().HandleDragEnd();
        Step();
        EXPECT_EQ(presenter.Shown, (std::vector<std::string>{said})) << x << "," << y;
    }
    EXPECT_EQ(Hero().OccupiedCell(), &Cell(2, 1));
}

// A refusal stays no longer than what it refused: a valid preview takes it back, and so does the end of the turn.
TEST_F(PlayerControlDrops, ARefusalGoesWithAValidPreviewOrTheTurnsEnd) {
    WaitForInput();
    auto& presenter = Present<NotingPresenter>();
    Testing::ProvideTexts({{"INFO_DROP_TOOFAR", "Too far"}});
    const auto tooFar = [&] {
        Control().HandleMoveDragSnap(Cell(4, 4).WorldPosition);
        Control().HandleDragEnd();
        Step();
        EXPECT_FALSE(presenter.OnScreen.empty()) << "nothing said why the drop did nothing";
        return presenter.OnScreen;
    };
    const std::string refusal = tooFar();
    Tap(*Cell(2, 2).Tile);
    EXPECT_TRUE(presenter.OnScreen.empty()) << "the walk's preview left the refusal up";

    EXPECT_EQ(tooFar(), refusal);
    Control().HandleEndTurnClicked();
    StepUntil("the next hero's turn", [&] { return Simulator->CurrentCombatEntity != &Hero(); }, 120);
    EXPECT_EQ(presenter.Withdrawn, (std::vector<std::string>{refusal, refusal})) << "the refusal outlived the turn";
}

/// The foe eight rows from the hero, beyond a walk of three cells and a bolt of three; `Friend` puts a second hero
/// in the foe's row, as far out of reach.
class PlayerControlBeyondTheBolt : public PlayerControl {
protected:
    void SetUp() override {
        std::string room = FoeUpTheColumn(8);
        if (Friend) room.replace(room.find("t . . ."), 7, "t . . 2");
        SetUpIn(room, Friend ? std::vector<std::string>{"Test/Commander", "Test/Commander"}
                             : std::vector<std::string>{"Test/Commander"});
    }

    /// What a press on the dimmed ability says, for an ability that picks whom `include` names.
    std::vector<std::string> PressSays(ArenaGrid::GridEntityCategory include) {
        WaitForInput();
        Testing::ProvideTexts({{"INFO_ABILITY_NOTARGET", "{0}: no target"},
                               {"INFO_ABILITY_NOFOE", "{0}: no foe"},
                               {"INFO_ABILITY_NOALLY", "{0}: no ally"},
                               {"INFO_ABILITY_NOALLYLEFT", "{0}: allies only, none left"}});
        auto& presenter = Present<NotingPresenter>();
        EXPECT_TRUE(Control().AbilityPickables.empty());
        // The pickers are the ability's shared record: the bolt's own are given back afterwards.
        std::vector<ArenaGrid::GridEntityCategory> own;
        for (const auto& picker : Hero().AbilityPicking) own.push_back(std::exchange(picker->Include, include));
        Control().HandleAbilityToggleChanged(true);
        for (size_t i = 0; i < own.size(); ++i) Hero().AbilityPicking[i]->Include = own[i];
        EXPECT_FALSE(Control().AbilityModeActive);
        EXPECT_TRUE(Control().IsWaitingForInput());
        EXPECT_EQ(Health(Enemy()), 60);
        return presenter.Shown;
    }

    bool Friend = false;
};

class PlayerControlBeyondTheBoltWithAFriend : public PlayerControlBeyondTheBolt {
protected:
    PlayerControlBeyondTheBoltWithAFriend() { Friend = true; }
};

// The dimmed ability still takes a press, as every control does: with nothing in its reach, even after a walk, it is
// not armed, and the note says why, naming whom the ability picks. With a foe in reach it is armed, as the ability
// card's test shows.
TEST_F(PlayerControlBeyondTheBolt, APressOnTheAbilityWithNothingInReachSaysWhyAndArmsNothing) {
    EXPECT_EQ(PressSays(ArenaGrid::GridEntityCategory::Opponent), std::vector<std::string>{": no foe"});
}

// The finger that comes down on the dimmed ability reads why while it is held, and its release says it no more.
TEST_F(PlayerControlBeyondTheBolt, AFingerHeldOnTheDimAbilityReadsWhyBeforeItLifts) {
    WaitForInput();
    Testing::ProvideTexts({{"INFO_ABILITY_NOFOE", "{0}: no foe"}});
    auto& presenter = Present<NotingPresenter>();
    Control().HandleAbilityPressed();
    EXPECT_EQ(presenter.Shown, std::vector<std::string>{": no foe"}) << "said only once the finger lifts";
    Control().HandleAbilityToggleChanged(true);
    EXPECT_EQ(presenter.Shown, std::vector<std::string>{": no foe"}) << "said again as the finger lifts";
    EXPECT_FALSE(Control().AbilityModeActive);
}

TEST_F(PlayerControlBeyondTheBolt, AHealerLeftAloneIsToldThatItTendsOthersOnly) {
    EXPECT_EQ(PressSays(ArenaGrid::GridEntityCategory::Ally), std::vector<std::string>{": allies only, none left"});
}

TEST_F(PlayerControlBeyondTheBoltWithAFriend, AHealerWithAFriendOutOfReachIsToldSo) {
    EXPECT_EQ(PressSays(ArenaGrid::GridEntityCategory::Ally), std::vector<std::string>{": no ally"});
}

TEST_F(PlayerControlBeyondTheBolt, AnAbilityThatSeeksNoOneInParticularSaysOnlyThatNothingIsInReach) {
    EXPECT_EQ(PressSays(ArenaGrid::GridEntityCategory::GridCell), std::vector<std::string>{": no target"});
}

// The attack card is as dim as the ability with no foe in reach of a walk and a blow: a tap on it says so in the
// ability's words, rather than how to drag a card that cannot be dragged, and does nothing else.
TEST_F(PlayerControlBeyondTheBolt, ATapOnTheDimAttackCardSaysWhyItIsDim) {
    WaitForInput();
    Testing::ProvideTexts({{"INFO_ABILITY_NOFOE", "{0}no foe"},
                           {"INFO_NOTHINGINREACH", "Nothing in reach: tap End turn"},
                           {"INFO_ATTACK_DRAG", "Drag the card"}});
    auto& presenter = Present<NotingPresenter>();
    ASSERT_TRUE(Control().ReachableEnemies.empty());
    Control().HandleAttackCardTapped();
    EXPECT_EQ(presenter.Shown, std::vector<std::string>{"no foe"});
    EXPECT_TRUE(Control().IsWaitingForInput());
    EXPECT_EQ(Health(Enemy()), 60);
}

// A walk that leaves the foe beyond every strike and bolt leaves only the end of the turn, and the hero says so as
// its button lights up; a walk into reach says nothing and leaves the strike to be made.
TEST_F(PlayerControlFarFoe, AWalkThatLeavesEveryFoeOutOfReachSaysSo) {
    Testing::ProvideTexts({{"INFO_NOTHINGINREACH", "Nothing in reach: tap End turn"}});
    auto& presenter = Engine::SceneObject::Create("Presenter").AddComponent<NotingPresenter>();
    struct Case {
        const char* What;
        Engine::Vec2i To;
        std::vector<std::string> Said;
    };
    // The bolt reaches three rows, the strike one.
    const Case cases[] = {
        {"four rows short", {2, 2}, {"Nothing in reach: tap End turn"}},
        {"beside the foe", {2, 5}, {}},
    };
    for (const Case& c : cases) {
        WaitForInput();
        ASSERT_EQ(Control().MoveActionCount_, 1) << c.What;
        Control().CombatVisualiser = &presenter;
        presenter.Shown.clear();
        KorvexGridCell& cell = Cell(c.To.x, c.To.y);
        Tap(*cell.Tile);
        Tap(*cell.Tile);
        ASSERT_EQ(Hero().OccupiedCell(), &cell) << c.What;
        StepUntil("the next step", [&] { return Control().IsWaitingForInput(); }, 60);
        EXPECT_EQ(presenter.Shown, c.Said) << c.What;
        EXPECT_EQ(Control().GetHasOnlyEndTurnActionToTake(), !c.Said.empty()) << c.What;
        Control().HandleEndTurnClicked();
        WaitForNextRound();
    }
}

/// The foe two rows up and one across: one walk puts the hero on his corner, or straight beside him.
class PlayerControlCornerFoe : public PlayerControl {
protected:
    PlayerControlCornerFoe() {
        Room = R"(Legend: {t: Test/Target}
Map: |
  . . . . .
  . t . . .
  . . . . .
  . 1 . . .)";
    }
};

// A foe on a corner of the hero's cell looks in reach, but the strike reaches only straight: after a walk onto the
// corner, a tap, a drag of the figure and the attack card onto him say so, and so does the end of the turn when nothing
// else is left. From straight beside him, nothing is said and the strike lands.
TEST_F(PlayerControlCornerFoe, AFoeAcrossACornerIsSaidToBeOutOfReach) {
    Testing::ProvideTexts({{"INFO_OUTOFREACH", "Out of reach"},
                           {"INFO_ACROSSACORNER", "Not across a corner"},
                           {"INFO_NOTHINGINREACH", "Nothing in reach"},
                           {"INFO_NOTHINGINREACH_CORNER", "Not across a corner: tap End turn"}});
    auto& presenter = Engine::SceneObject::Create("Presenter").AddComponent<NotingPresenter>();
    const auto walkTo = [&](int x, int y, bool spendTheAbility) {
        WaitForInput();
        Tap(*Cell(x, y).Tile);
        Tap(*Cell(x, y).Tile);
        ASSERT_EQ(Hero().OccupiedCell(), &Cell(x, y));
        // With the bolt spent, only the end of the turn is left where the strike does not reach.
        if (spendTheAbility) Control().AbilityActionCount_ = 0;
        Control().CombatVisualiser = &presenter;
        presenter.Shown.clear();
        StepUntil("the next step", [&] { return Control().IsWaitingForInput(); }, 60);
    };

    walkTo(3, 2, true);
    EXPECT_EQ(presenter.Shown, (std::vector<std::string>{"Not across a corner: tap End turn"}));
    Control().HandleEndTurnClicked();
    WaitForNextRound();

    walkTo(3, 4, false);
    EXPECT_TRUE(presenter.Shown.empty()) << "the bolt is still in hand";
    const KorvexGridCell* foe = Enemy().OccupiedCell();
    const std::pair<const char*, std::function<void()>> aims[] = {
        {"a tap", [&] { Tap(Enemy()); }},
        {"the figure dragged onto him",
         [&] {
             Control().HandleMoveDragSnap(foe->WorldPosition);
             Control().HandleDragEnd();
         }},
        {"the attack card dropped on him",
         [&] {
             Control().HandleAttackCardDragStart();
             Control().HandleMoveDragSnap(foe->WorldPosition);
             Control().HandleDragEnd();
         }},
    };
    for (const auto& [what, aim] : aims) {
        presenter.Shown.clear();
        aim();
        Step();
        EXPECT_EQ(presenter.Shown, (std::vector<std::string>{"Not across a corner"})) << what;
        EXPECT_EQ(Health(Enemy()), 60) << what;
    }
    Control().HandleEndTurnClicked();
    WaitForNextRound();

    walkTo(3, 3, false);
    presenter.Shown.clear();
    Tap(Enemy());
    Tap(Enemy());
    EXPECT_TRUE(presenter.Shown.empty());
    EXPECT_LT(Health(Enemy()), 60) << "the strike from beside him";
}

/// Drawn paths beside a crate, with the hazard off to the left of the way to the target.
class PlayerControlDrags : public PlayerControl {
protected:
    PlayerControlDrags() {
        Room = R"(Legend: {t: Test/Target, c: Combat/Prop}
Map: |
  . . . . .
  . t . . .
  ^ . . . .
  . 1 c . .)";
    }

    void Snap(int x, int y) { Control().HandleMoveDragSnap(Cell(x, y).WorldPosition); }
    KorvexEntityBase& Crate() const { return *Simulator->NonCombatants.at(0); }
};

TEST_F(PlayerControlDrags, ATargetThatCutsTheDrawnPathCutsItsPredictionsToo) {
    WaitForInput();
    Snap(2, 2);
    Snap(1, 2);
    ASSERT_EQ(Control().PlayerPathHealths, (std::vector<int>{30, 25}));
    // The target is reached from the first cell only: the path is cut back to it, and so is what it predicted.
    Snap(2, 3);
    EXPECT_EQ(Control().CurrentlyPathedEnemy.Get(), &Enemy());
    ASSERT_EQ(Control().CurrentDraggedPath.size(), 1u);
    EXPECT_EQ(Control().PlayerPathHealths, (std::vector<int>{30}));
    EXPECT_EQ(Predicted(Hero()), 30);
    Control().HandleDragEnd();
    StepUntil("the strike", [&] { return Health(Enemy()) < 60; }, 30);
    EXPECT_EQ(Hero().OccupiedCell(), &Cell(2, 2));
    EXPECT_EQ(Health(Hero()), 30) << "the hazard was never walked on";
}

TEST_F(PlayerControlDrags, AnObjectInReachIsKickedFromWhereTheHeroStands) {
    WaitForInput();
    Snap(3, 1);
    EXPECT_EQ(Control().CurrentlyPathedProp.Get(), &Crate());
    EXPECT_TRUE(Control().CurrentDraggedPath.empty());
    Control().HandleDragEnd();
    StepUntil("the kick", [&] { return Crate().OccupiedCell() != &Cell(3, 1); }, 30);
    EXPECT_EQ(Hero().OccupiedCell(), &Cell(2, 1));
    EXPECT_EQ(Simulator->TotalDragCount, 1);
}

TEST_F(PlayerControlDrags, NothingADragAimedAtOutlastsTheTurnItWasDrawnIn) {
    WaitForInput();
    Snap(2, 3);
    ASSERT_EQ(Control().CurrentlyPathedEnemy.Get(), &Enemy());
    // The turn ends under the finger; a later release with no snap has nothing to confirm.
    Control().HandleEndTurnClicked();
    WaitForNextRound();
    WaitForInput();
    Control().HandleDragEnd();
    Step(5);
    EXPECT_EQ(Health(Enemy()), 60);
    EXPECT_EQ(Hero().OccupiedCell(), &Cell(2, 1));
    EXPECT_TRUE(Control().IsWaitingForInput());
}

TEST_F(PlayerControlDrags, TheDrawnPathFollowsTheFingerWithinTheHerosReach) {
    using Cells = std::vector<std::pair<int, int>>;
    struct Case {
        const char* What;
        Cells Snaps;
        Cells Path;
        bool Valid;
    };
    const Case cases[] = {
        {"step by step", {{2, 2}, {3, 2}, {4, 2}}, {{2, 2}, {3, 2}, {4, 2}}, true},
        {"back onto the path, which is cut behind the finger",
         {{2, 2}, {3, 2}, {4, 2}, {3, 2}},
         {{2, 2}, {3, 2}},
         true},
        {"a shortcut from an earlier cell", {{2, 2}, {3, 2}, {4, 2}, {3, 3}}, {{2, 2}, {3, 2}, {3, 3}}, true},
        {"a jump to a reachable cell, which takes the shortest way there", {{4, 2}}, {{2, 2}, {3, 2}, {4, 2}}, true},
        {"a jump out of reach", {{5, 4}}, {}, false},
    };
    WaitForInput();
    for (const Case& c : cases) {
        Snap(2, 1);  // the hero's own cell starts a drag again
        for (const auto& [x, y] : c.Snaps) Snap(x, y);
        Cells path;
        for (const auto& cell : Control().CurrentDraggedPath) {
            for (int x = 1; x <= 5; ++x)
                for (int y = 1; y <= 4; ++y)
                    if (cell.Get() == &Cell(x, y)) path.emplace_back(x, y);
        }
        EXPECT_EQ(path, c.Path) << c.What;
        EXPECT_EQ(Control().PathValid, c.Valid) << c.What;
    }
    Snap(2, 1);
    Snap(2, 2);
    Control().HandleMoveDragSnap(Cell(5, 4).WorldPosition + Engine::Vec3(50, 0, 50));
    EXPECT_FALSE(Control().PathValid) << "off the board";
}

}  // namespace
/// A foe whose blow takes one of the hero's actions away for the hero's next turn, set to 0 by `modifier` as that turn
/// starts, and a swordsman to take it.
class PlayerControlStruck : public PlayerControl {
protected:
    void SetUpStruck(const std::string& modifier, const std::string& range, const std::string& room) {
        BattleFixture::SetUp();
        UseSource("combat/behaviours.yaml");
        Define(fmt::format(R"(
Test/TakingBlow: !KorvexCEGeneratorData
  GenerateConditions: [Attack, GeneratorMatch]
  Effect:
    Picking: !DistributorTargets_GridRangeBased {{Range: {}, Include: Opponent}}
    UsePickedTargetDistributor: true
    Modifiers:
      - {{Modifier: !DamageModifier {{ValueType: PercentageOfStrength, BypassDefense: true}}, Value: 10}}
      - Modifier: !{} {{SetValue: true}}
        Value: 0
        ApplicationPhase: [TurnStart, ReceiverMatch]
        Lifetime: 1
        LifetimePhases: [TurnEnd, ReceiverMatch]
        Receivers: Receivers/Picked
Test/Taker: !TestFighter {{Health: 60, Attack: Test/TakingBlow, BehaviourOverride: Test/Charge}}
Test/Swordsman: !TestFighter {{Health: 30, BehaviourOverride: Behaviours/Player}}
)",
                           range, modifier));
        LoadRoom("Legend: {x: Test/Taker}\nMap: |\n" + room, {"Test/Swordsman"});
    }

    /// Ends the hero's turns until one begins with the action gone, `left` being its count; the blow's damage shows
    /// that the blow took it, not the turn's own rules.
    void EndTurnsUntilStruck(const int& left) {
        WaitForInput();
        for (int turn = 0; left >= 1; ++turn) {
            ASSERT_LT(turn, 3) << "the blow never took the action away";
            Control().HandleEndTurnClicked();
            WaitForNextRound();
            WaitForInput();
        }
        ASSERT_LT(Health(Hero()), 30) << "not struck by the blow";
    }
};

/// A foe on a corner of the hero's cell, whose bolt pins: struck, the hero cannot walk in its next turn. The hero has
/// no ability, so that with the walk gone and the foe across the corner only the end of the turn is left.
class PlayerControlPinned : public PlayerControlStruck {
protected:
    void SetUp() override {
        SetUpStruck("MoveActionCountModifier", "Ranges/Within3", "  . . . . .\n  . . x . .\n  . 1 . . .");
    }
};

// The bolt takes the walk away as the hero's turn starts, after the board was read for it. The first pass must not
// light cells or draw a way for a walk that is gone, nor let a drop there end the pass with nothing done: the player
// is told that the hero is pinned as the turn begins, and again at every drag or tap that asks for a walk, and the
// turn waits on for what is left.
TEST_F(PlayerControlPinned, APinnedHeroIsToldSoAndNoDragSpendsThePassOnAWalkItHasNot) {
    Testing::ProvideTexts({{"INFO_PINNED", "Pinned: {0}"},
                           {"INFO_PINNED_AND", "Pinned: {0}. {1}"},
                           {"INFO_NOTHINGINREACH_CORNER", "Not across a corner: tap End turn"},
                           {"INFO_DROP_NOMOVE", "No move left"},
                           {"INFO_DROP_TOOFAR", "Too far"}});
    Hero().CharacterInstanceData->Name = "Brannoc";
    auto& presenter = Present<NotingPresenter>();
    ASSERT_NO_FATAL_FAILURE(EndTurnsUntilStruck(Control().MoveActionCount_));
    EXPECT_TRUE(Control().ReachableTiles.empty()) << "cells are lit for a walk that the bolt took away";
    EXPECT_EQ(presenter.OnScreen, "Pinned: Brannoc. Not across a corner: tap End turn");

    struct Case {
        const char* What;
        std::vector<Engine::Vec3> Snaps;
    };
    const Case cases[] = {
        {"onto the corner cell that the walk reached", {Cell(1, 1).WorldPosition, Cell(1, 2).WorldPosition}},
        {"beyond the walk", {Cell(5, 3).WorldPosition}},
        {"off the board", {CombatTouchDragTranslatePlane::OffTheGrid}},
    };
    for (const Case& c : cases) {
        presenter.Shown.clear();
        for (const Engine::Vec3& at : c.Snaps) Control().HandleMoveDragSnap(at);
        EXPECT_TRUE(Control().CurrentDraggedPath.empty()) << c.What << ": a way is drawn";
        Control().HandleDragEnd();
        Step();
        EXPECT_EQ(presenter.Shown, std::vector<std::string>{"Pinned: Brannoc"}) << c.What;
        EXPECT_TRUE(Control().IsWaitingForInput()) << c.What << ": the drop ended the pass";
        EXPECT_EQ(Hero().OccupiedCell(), &Cell(2, 1)) << c.What;
    }
    presenter.Shown.clear();
    Tap(*Cell(2, 2).Tile);
    EXPECT_EQ(presenter.Shown, std::vector<std::string>{"Pinned: Brannoc"}) << "a tap on a cell";
    EXPECT_TRUE(Control().GetHasOnlyEndTurnActionToTake());
}

/// A foe beside the hero whose blow knocks the weapon aside: the hero cannot attack in its next turn.
class PlayerControlDisarmed : public PlayerControlStruck {
protected:
    void SetUp() override { SetUpStruck("AttackActionCountModifier", "Ranges/Adjacent", "  . . .\n  . x .\n  . 1 ."); }
};

// The blow takes the hero's attack away as its turn starts, after the board was read for it. A tap on the foe beside
// it must not aim a blow that the second tap cannot strike, which ended the step with nothing done and nothing said:
// the tap says why, the second does the same, and the turn waits on. The dim attack card says it too.
TEST_F(PlayerControlDisarmed, AHeroWhoseBlowWasKnockedAsideAimsNoneAndIsToldWhy) {
    Testing::ProvideTexts({{"INFO_DISARMED", "Knocked aside: {0}"}});
    Hero().CharacterInstanceData->Name = "Brannoc";
    auto& presenter = Present<NotingPresenter>();
    ASSERT_NO_FATAL_FAILURE(EndTurnsUntilStruck(Control().AttackActionCount_));
    Combatant& sentry = *Simulator->Enemies.front();
    EXPECT_TRUE(Control().ReachableEnemies.empty()) << "a foe is in reach of a blow that the hero no longer has";
    for (int tap = 1; tap <= 2; ++tap) {
        presenter.Shown.clear();
        Tap(sentry);
        EXPECT_EQ(Control().PreviewedHitChance, -1) << "tap " << tap << " aims a blow";
        EXPECT_EQ(presenter.Shown, std::vector<std::string>{"Knocked aside: Brannoc"}) << "tap " << tap;
        EXPECT_TRUE(Control().IsWaitingForInput()) << "tap " << tap << " ended the step";
    }
    presenter.Shown.clear();
    Control().HandleAttackCardTapped();
    EXPECT_EQ(presenter.Shown, std::vector<std::string>{"Knocked aside: Brannoc"}) << "a tap on the attack card";
    EXPECT_EQ(Health(sentry), 60);
}

/// The captain's fight as the player plays it: the leader is in the bolt's reach only from the ember and the cell
/// beyond it, and foes stand on either side, nearer to the cell beyond.
class PlayerControlCaptain : public PlayerControl {
protected:
    void SetUp() override {
        SetUpWithAbility(AimedBolt, "Test/AimedBolt", R"(Legend: {t: Test/Target, k: Test/Target}
Map: |
  . . . k . . .
  # t . . . t #
  . . . . . . .
  . t . ^ . t .
  . . . . . . .
  . . . 1 . . .
Victory: {Kill: k})");
    }

    const KorvexEntityBase& Leader() const {
        return *std::ranges::find_if(Simulator->Enemies, [&](const auto& foe) {
                    return foe->OccupiedCell() == &Cell(4, 6);
                })->Get();
    }
};

/// A presenter that keeps the notes said at once, as a refusal is.
class NoteNotingPresenter : public CombatVisualiserStub {
public:
    void ShowNoteAtOnce(const std::string& text) override { Said.push_back(text); }
    std::vector<std::string> Said;
};

// No way to the leader keeps out of the fire. The ability dropped on him does not send the hero in at once, as the
// finger lifts: the aim stays, with a note that she would burn and that a tap goes; the tap walks her through the fire
// and out of it, to the cell past it, and she is burnt once.
TEST_F(PlayerControlCaptain, TheAbilityDroppedWhereOnlyTheFireLeadsWaitsForATap) {
    WaitForInput();
    auto& presenter = Present<NoteNotingPresenter>();
    const KorvexGridCell* start = Hero().OccupiedCell();
    Control().HandleAbilityCardDragStart();
    Control().HandleMoveDragSnap(Leader().OccupiedCell()->WorldPosition);
    ASSERT_EQ(Control().SelectedAbilityPickable.Get(), &Leader());
    EXPECT_EQ(Predicted(Hero()), 25) << "the aim hides the burn on the way";
    Control().HandleDragEnd();
    Step(30);
    EXPECT_EQ(Hero().OccupiedCell(), start) << "the drop walked the hero into the fire";
    EXPECT_EQ(Health(Leader()), 60);
    EXPECT_TRUE(Control().AbilityModeActive) << "the aim was put away";
    const std::string warning = Studio::Presentation::Localised(
        "INFO_WAY_BURNS_DROPPED", Hero().CharacterInstanceData ? Hero().CharacterInstanceData->Name : Hero().Name());
    EXPECT_TRUE(std::ranges::find(presenter.Said, warning) != presenter.Said.end()) << "nothing said why";

    Tap(const_cast<KorvexEntityBase&>(Leader()));
    StepUntil("the bolt", [&] { return Health(Leader()) < 60; }, 60);
    EXPECT_EQ(Hero().OccupiedCell(), &Cell(4, 4)) << "the hero stopped in the fire";
    EXPECT_EQ(Health(Hero()), 25);
    EXPECT_EQ(Hero().AbilityGenerator->CurrentAbilityUseCount, 0);
}

// The same holds for the hero's own figure and for the attack card, let go on a foe that only the ember in the corridor
// leads to: the aim stays as a first tap's, with the note, and the tap on the foe sends the hero in to strike.
class PlayerControlCorridorDrop : public PlayerControlCorridor, public testing::WithParamInterface<bool> {};

TEST_P(PlayerControlCorridorDrop, AFigureOrTheAttackCardDroppedWhereOnlyTheFireLeadsWaitsForATap) {
    const bool card = GetParam();
    WaitForInput();
    auto& presenter = Present<NoteNotingPresenter>();
    const KorvexGridCell* start = Hero().OccupiedCell();
    if (card) Control().HandleAttackCardDragStart();
    Control().HandleMoveDragSnap(Enemy().OccupiedCell()->WorldPosition);
    Control().HandleDragEnd();
    Step(30);
    EXPECT_EQ(Hero().OccupiedCell(), start) << "the drop walked the hero into the fire";
    EXPECT_EQ(Health(Enemy()), 60);
    EXPECT_EQ(Control().CurrentlySelectedEntity(), &Enemy()) << "the aim was put away";
    const std::string warning = Studio::Presentation::Localised(
        "INFO_WAY_BURNS_DROPPED", Hero().CharacterInstanceData ? Hero().CharacterInstanceData->Name : Hero().Name());
    ASSERT_FALSE(presenter.Said.empty());
    EXPECT_EQ(presenter.Said.back(), warning);

    Tap(Enemy());
    StepUntil("the strike", [&] { return Health(Enemy()) < 60; }, 60);
    EXPECT_EQ(Hero().OccupiedCell(), &Cell(2, 2));
    EXPECT_EQ(Health(Hero()), 25);
}

// The warning that the way burns comes up with the first tap of a quick double tap, and the second is already on its
// way: it confirms nothing, for a plain blow or for the ability. A tap once the warning has stood a moment sends her.
TEST_F(PlayerControlCorridor, ATapThatComesAsTheWarningShowsDoesNotSendTheHeroIntoTheFire) {
    Testing::ProvideTexts({{"INFO_WAY_BURNS", "{0} burns"}});
    WaitForInput();
    auto& presenter = Present<NoteNotingPresenter>();
    const KorvexGridCell* start = Hero().OccupiedCell();
    Tap(Enemy());
    ASSERT_FALSE(presenter.Said.empty()) << "no warning that the way burns";
    Step(8);
    Tap(Enemy());
    Wait(1);
    EXPECT_EQ(Hero().OccupiedCell(), start) << "the double tap walked the hero into the fire";
    EXPECT_EQ(Health(Enemy()), 60);
    EXPECT_EQ(Control().CurrentlySelectedEntity(), &Enemy()) << "the aim was put away";

    Tap(Enemy());
    StepUntil("the strike", [&] { return Health(Enemy()) < 60; }, 60);
    EXPECT_EQ(Health(Hero()), 25);
}

TEST_F(PlayerControlCaptain, ATapThatComesAsTheWarningShowsDoesNotSpendTheAbility) {
    Testing::ProvideTexts({{"INFO_WAY_BURNS", "{0} burns"}});
    WaitForInput();
    auto& presenter = Present<NoteNotingPresenter>();
    auto& leader = const_cast<KorvexEntityBase&>(Leader());
    const KorvexGridCell* start = Hero().OccupiedCell();
    Control().HandleAbilityToggleChanged(true);
    Step();
    Tap(leader);
    ASSERT_FALSE(presenter.Said.empty()) << "no warning that the way burns";
    Step(8);
    Tap(leader);
    Wait(1);
    EXPECT_EQ(Hero().OccupiedCell(), start) << "the double tap walked the hero into the fire";
    EXPECT_EQ(Health(leader), 60);
    EXPECT_TRUE(Control().AbilityModeActive) << "the aim was put away";

    Tap(leader);
    StepUntil("the bolt", [&] { return Health(leader) < 60; }, 60);
    EXPECT_EQ(Hero().AbilityGenerator->CurrentAbilityUseCount, 0);
}

INSTANTIATE_TEST_SUITE_P(FigureAndCard, PlayerControlCorridorDrop, testing::Bool(),
                         [](const auto& info) { return info.param ? "AttackCard" : "Figure"; });

/// A presenter that keeps the dodge chance and the weakness shown beside the last hit chance.
class DodgeNotingPresenter : public CombatVisualiserStub {
public:
    void ShowAttackArc(Engine::Vec3, Engine::Vec3, int) override { Dodge = Weakness = -1; }
    void ShowDodgeChance(int dodge) override { Dodge = dodge; }
    void ShowWeakness(int percent) override { Weakness = percent; }
    int Dodge = -1;
    int Weakness = -1;
};

/// A hero whose attack the target can step aside from, and whose ability it cannot.
class PlayerControlDodgeable : public PlayerControl {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        UseSource("combat/behaviours.yaml");
        Define(Content);
        Define(AimedBolt + R"(
Test/DodgeableShot: !KorvexCEGeneratorData
  GenerateConditions: [Attack, GeneratorMatch]
  Effect:
    Picking: !DistributorTargets_GridRangeBased {Range: Ranges/Within3, Include: Opponent}
    UsePickedTargetDistributor: true
    ReceiverFailConditions: [Rolls/Miss, Rolls/Dodge]
    Modifiers: {Modifier: !DamageModifier {BypassDefense: true}, Value: 7}
Test/DodgeShooter: !TestFighter
  Health: 30
  BehaviourOverride: Behaviours/Player
  Attack: Test/DodgeableShot
  AbilityRecord: !CharacterAbilityData
    AICategory: Negative
    Tiers: [{AbilityEffectGeneratorWrappers: [{Generator: Test/AimedBolt}], Uses: 1}]
)");
        LoadRoom(Room, {"Test/DodgeShooter"});
    }
};

// The hit chance leaves out the target's dodge, which is rolled after a hit: the aim says it beside the chance, as
// often as the roll dodges, and only for a blow that the target can step aside from. What the target resists, or
// takes more from, is known before the blow too: the aim says it, for the strike and the ability alike, and the bar's
// prediction is the blow that lands.
TEST_F(PlayerControlDodgeable, TheAimSaysHowOftenTheTargetDodgesAndWhatItResists) {
    WaitForInput();
    auto& presenter = Present<DodgeNotingPresenter>();
    auto& dodge = Enemy().GetOrAddCEComponent<KorvexCEDodge>();
    auto& weakness = Enemy().GetOrAddCEComponent<KorvexCEWeakness>();
    const struct {
        int Dodge;
        float Weakness;
        int ShownDodge;
        int ShownWeakness;
    } cases[] = {{0, 0, 0, 0}, {1, -0.15f, 2, -15}, {16, 0.25f, 17, 25}, {99, 0, 100, 0}, {140, -0.2f, 100, -20}};
    float held = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Dodge);
        dodge.SetValue(c.Dodge);
        weakness.AddWeakness(DamageType::Basic, c.Weakness - held);
        held = c.Weakness;
        Control().HighlightEnemyDamage(*Hero().OccupiedCell(), Enemy());
        EXPECT_EQ(presenter.Dodge, c.ShownDodge);
        EXPECT_EQ(presenter.Weakness, c.ShownWeakness) << "the strike";
        Control().DeselectEnemy();
    }
    // The bolt, which no one dodges nor can it miss, at a fifth less: 7 becomes 5.6, which the rule rounds up.
    dodge.SetValue(16);
    Control().HandleAbilityToggleChanged(true);
    Tap(Enemy());
    EXPECT_EQ(presenter.Dodge, 0) << "the bolt, which no one dodges, showed a dodge chance";
    EXPECT_EQ(presenter.Weakness, -20) << "the ability";
    const int before = Health(Enemy()), predicted = Predicted(Enemy());
    EXPECT_EQ(before - predicted, 6);
    Tap(Enemy());
    StepUntil("the bolt", [&] { return Health(Enemy()) < before; }, 60);
    EXPECT_EQ(Health(Enemy()), predicted) << "the bar's prediction is not the blow that landed";
}
