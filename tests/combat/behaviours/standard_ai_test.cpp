#include "combat/behaviours/behaviour_simple.h"
#include "combat/behaviours/targeting/attack_strategies.h"
#include "combat/simulation/entities/tile.h"
#include "combat/simulation/stats/korvex_ce_health.h"
#include "engine/base/text.h"
#include "heroes/character_instance_data.h"
#include "heroes/data/character_static_data.h"
#include "support/battle_fixture.h"

namespace {

using namespace Korvex::Combat;

constexpr const char* Content = R"(
Test/Grunt: !TestFighter {Health: 40, Strength: 7, Movement: 3, BehaviourOverride: Test/Melee}
Test/Melee: !TestProbe {Phases: [{Use: Behaviours/_Phase, AbilityTargetingOverrideAssetRef: Targeting/AbilityNearest}]}
Test/Taunter: !TestFighter {Health: 30, BehaviourOverride: Test/Idle}
Test/Scout: !TestFighter {Health: 30, BehaviourOverride: Behaviours/Hero}

Test/Calm: !BehaviourActionQuota {Move: 2}
Test/Angry: !BehaviourActionQuota {Attack: 3}
# Enraged below half health, calm above.
Test/Moody: !TestProbe
  Phases:
    - {Use: Behaviours/_Phase, ActionQuota: Test/Angry, PhaseConditionAssetRef: Conditions/Wounded}
    - {Use: Behaviours/_Phase, ActionQuota: Test/Calm}
Test/Moodling: !TestFighter {Health: 300, BehaviourOverride: Test/Moody}
# Phases that leave a gap above half health.
Test/Gappy: !TestProbe
  Phases: [{Use: Behaviours/_Phase, ActionQuota: Test/Angry, PhaseConditionAssetRef: Conditions/Wounded}]
Test/Gapling: !TestFighter {Health: 300, BehaviourOverride: Test/Gappy}
Test/Blank: !TestProbe {Phases: []}
Test/Blankling: !TestFighter {Health: 300, BehaviourOverride: Test/Blank}
)";

/// Opens the rules that the battle driver and the concrete behaviours use, on any behaviour. A member pointer named
/// through a derived class reaches a protected member of the base without pretending that the object is a `Probe`.
class Probe : public BehaviourSimple {
public:
    static bool StartedNewPhase(BehaviourBase& behaviour) { return behaviour.*(&Probe::NewPhaseStarted); }
    static void Pay(BehaviourBase& behaviour, const BehaviourActionCost* cost) {
        (behaviour.*(&Probe::HandleCost))(cost);
    }
};

class StandardAi : public Testing::BattleFixture {
protected:
    StandardAi() { Types.Add<Probe>("TestProbe"); }

    void SetUp() override {
        BattleFixture::SetUp();
        UseSource("combat/behaviours.yaml");
        Define(Content);
    }

    static BehaviourSimple& BehaviourOf(const KorvexEntityBase& entity) {
        return dynamic_cast<BehaviourSimple&>(*entity.Behaviour);
    }

    static void SetHealth(const KorvexEntityBase& entity, int health) {
        entity.GetCEComponent<KorvexCEHealth>()->SetValue(health);
    }
};

TEST_F(StandardAi, WalksUpToTheNearestHeroAndStrikesUntilItFalls) {
    LoadRoom(R"(Legend: {g: Test/Grunt}
Map: |
  . . g . .
  . . . . .
  . . . . .
  . 1 . 2 .)",
             {"Test/Dummy", "Test/Dummy"});
    EXPECT_FALSE(PlayToEnd());
    EXPECT_EQ(Health(Hero(0)), 0);
    EXPECT_EQ(Health(Hero(1)), 0);
    EXPECT_EQ(Health(Enemy()), 40);
}

TEST_F(StandardAi, ChoosesThePhaseByHealthBeforeEachTurn) {
    LoadRoom("Legend: {m: Test/Moodling}\nMap: |\n  m . .\n  . . 1", {"Test/Dummy"});
    BehaviourSimple& moody = BehaviourOf(Enemy());
    // It starts in its first phase. Whole percentages, rounded: 150 of 300 is 50% and wounded, 153 is 51%; 2 of 300
    // rounds to 1% and is wounded, 1 of 300 to 0%, which the range above 0 leaves out.
    const struct {
        int Health;
        int Attacks;
        int Moves;
        bool Changed;
    } cases[] = {{300, 0, 2, true},  {150, 3, 0, true}, {153, 0, 2, true},
                 {153, 0, 2, false}, {2, 3, 0, true},   {1, 0, 2, true}};
    for (const auto& step : cases) {
        SetHealth(Enemy(), step.Health);
        moody.RefreshBehaviour();
        EXPECT_EQ(moody.AttackActionCount_, step.Attacks) << step.Health;
        EXPECT_EQ(moody.MoveActionCount_, step.Moves) << step.Health;
        EXPECT_EQ(Probe::StartedNewPhase(moody), step.Changed) << step.Health;
    }
    moody.ResetBehaviour();
    moody.RefreshBehaviour();
    EXPECT_FALSE(Probe::StartedNewPhase(moody));
}

TEST_F(StandardAi, PhasesWithAGapKeepThePreviousPhaseAndSayWhy) {
    LoadRoom("Legend: {g: Test/Gapling}\nMap: |\n  g . .\n  . . 1", {"Test/Dummy"});
    BehaviourSimple& gappy = BehaviourOf(Enemy());
    ExpectError("Could not set a valid behaviour phase! Gapling");
    gappy.RefreshBehaviour();
    EXPECT_EQ(gappy.Phase(), &gappy.Phases.back());
    EXPECT_EQ(gappy.AttackActionCount_, 3);
    gappy.ResetBehaviour();
    gappy.RefreshBehaviour();
    EXPECT_EQ(gappy.Phase(), &gappy.Phases.back());
}

TEST_F(StandardAi, WithoutAnyPhaseEveryCounterStaysEmpty) {
    LoadRoom("Legend: {b: Test/Blankling}\nMap: |\n  b . .\n  . . 1", {"Test/Dummy"});
    BehaviourSimple& blank = BehaviourOf(Enemy());
    ExpectError("Could not set a valid behaviour phase! Blankling");
    blank.RefreshBehaviour();
    EXPECT_EQ(blank.Phase(), nullptr);
    EXPECT_EQ(blank.MoveActionCount_ + blank.AttackActionCount_ + blank.AbilityActionCount_ + blank.EndActionCount_, 0);
}

TEST_F(StandardAi, CostsLowerTheCountersAndMinusOneEmptiesThem) {
    LoadRoom("Legend: {g: Test/Grunt}\nMap: |\n  g . .\n  . . 1", {"Test/Dummy"});
    BehaviourSimple& grunt = BehaviourOf(Enemy());
    BehaviourActionCost cost;
    cost.MoveCost = -1;
    cost.AttackCost = 2;
    cost.AbilityCost = -3;
    grunt.MoveActionCount_ = 5;
    grunt.AttackActionCount_ = 1;
    grunt.AbilityActionCount_ = 1;
    grunt.EndActionCount_ = 1;
    Probe::Pay(grunt, &cost);
    EXPECT_EQ(grunt.MoveActionCount_, 0);
    EXPECT_EQ(grunt.AttackActionCount_, -1);
    EXPECT_EQ(grunt.AbilityActionCount_, 4);
    EXPECT_EQ(grunt.EndActionCount_, 1);
    Probe::Pay(grunt, nullptr);
    EXPECT_EQ(grunt.AbilityActionCount_, 4);

    const auto replacement = std::make_shared<BehaviourActionCost>();
    grunt.OverwriteActionCost(BehaviourActionCost::ActionCostType::Move, replacement);
    for (const BehaviourPhase& phase : grunt.Phases) EXPECT_EQ(phase.MoveActionCost, replacement);
}

TEST_F(StandardAi, ATauntingTargetHoldsItsPlaceEvenWhenItNeedsAWalk) {
    LoadRoom("Legend: {g: Test/Grunt}\nMap: |\n  g . . .\n  . . . .\n  . . . .\n  . 1 . 2",
             {"Test/Dummy", "Test/Taunter"});
    BehaviourSimple& grunt = BehaviourOf(Enemy());
    Hero(1).EntityFlags = Hero(1).EntityFlags | EntityFlag::Aggro;
    const auto walk = [&](int cells) {
        CellPath path;
        for (int i = 0; i < cells; ++i) path.push_back(Engine::Ref(&Cell(1, 1)));
        // Like a target that needs a walk, the pair names the floor tile at the end of it.
        return std::make_shared<EntityPathPair>(Cell(1, 1).Tile.Get(), cells, 0, path);
    };
    const struct {
        int TaunterCells;
        int OtherCells;
        bool TaunterFirst;
        size_t Expected;
    } cases[] = {{3, 2, true, 1}, {2, 3, false, 1}, {3, 2, false, 0}, {2, 2, false, 0}};
    for (const auto& step : cases) {
        grunt.ReachableEnemies.clear();
        if (step.TaunterFirst)
            grunt.ReachableEnemies.TryAdd(Engine::Ref<KorvexEntityBase>(&Hero(1)), walk(step.TaunterCells));
        grunt.ReachableEnemies.TryAdd(Engine::Ref<KorvexEntityBase>(&Hero(0)), walk(step.OtherCells));
        grunt.ReachableEnemies.TryAdd(Engine::Ref<KorvexEntityBase>(&Hero(1)), walk(step.TaunterCells));
        KorvexEntityBase* target = nullptr;
        std::shared_ptr<EntityPathPair> pair;
        ASSERT_TRUE(grunt.Phases.front().AttackTargeting()->GetAttackTargetInternal(target, pair));
        EXPECT_EQ(target, &Hero(step.Expected)) << step.TaunterCells << " " << step.OtherCells;
    }
}

TEST_F(StandardAi, AHeroUnderAutoPlayMakesForTheExitRatherThanTheFight) {
    LoadRoom(R"(Legend: {d: Test/Dummy, e: }
Map: |
  e . . . . .
  # # # # . .
  . . . . . .
  1 . . . . d
Victory: {Exit: e, KillAll: false})",
             {"Test/Scout"});
    EXPECT_TRUE(PlayToEnd());
    EXPECT_EQ(Hero().OccupiedCell(), &Cell(1, 4));
    EXPECT_EQ(Health(Enemy()), 30);
}

/// A foe of the given behaviour beside three exits, with a hero three rows below; plays to the hero's next turn.
class StandardAiBesideAnExit : public StandardAi {
protected:
    void PlayFoeAs(const char* behaviour) {
        const std::string foe = fmt::format("Test/FoeAs{}", Engine::Split(behaviour, '/').back());
        Define(fmt::format("{}: !TestFighter {{Health: 40, Strength: 7, Movement: 3, BehaviourOverride: {}}}", foe,
                           behaviour));
        LoadRoom("Legend: {f: " + foe + R"(, e: }
Map: |
  e e e . .
  . f . . .
  . . . . .
  . . . . .
  . . 1 . .
Victory: {Exit: e, KillAll: false})",
                 {"Test/Dummy"});
        PlayToTurnOf(Enemy());
        PlayToTurnOf(Hero());
    }

    bool OnAnExit() {
        const KorvexGridCell* at = Enemy().OccupiedCell();
        return at == &Cell(1, 5) || at == &Cell(2, 5) || at == &Cell(3, 5);
    }
};

// The exits are the heroes' goal alone: a foe of any authored kind beside one walks past it to the heroes and fights,
// rather than stand on it, as one who has arrived, while the heroes cannot pass.
TEST_F(StandardAiBesideAnExit, AFoeBesideAnExitFightsTheHeroesRatherThanStandOnIt) {
    for (const char* behaviour :
         {"Behaviours/Melee", "Behaviours/Ranged", "Behaviours/Healer", "Behaviours/Caster", "Behaviours/Boss"}) {
        SCOPED_TRACE(behaviour);
        PlayFoeAs(behaviour);
        EXPECT_FALSE(OnAnExit()) << "it stood on an exit";
        EXPECT_LT(Health(Hero()), 30) << "it did not strike";
        UnloadBattle();
    }
}

// The later acts' seasoned soldiers are the exception, and their rooms are measured with it: beside an exit, one of any
// kind steps onto it and holds it, striking only whoever comes within reach.
TEST_F(StandardAiBesideAnExit, ASeasonedFoeBesideAnExitHoldsIt) {
    for (const char* behaviour : {"Behaviours/Held/Melee", "Behaviours/Held/Ranged", "Behaviours/Held/Healer",
                                  "Behaviours/Held/Caster", "Behaviours/Held/Ambusher"}) {
        SCOPED_TRACE(behaviour);
        PlayFoeAs(behaviour);
        EXPECT_TRUE(OnAnExit()) << "it left the exits open";
        EXPECT_EQ(Health(Hero()), 30);
        UnloadBattle();
    }
}

// Auto-play plays the room's goal as far as the hero's turn reaches: a leader within his walk and blow is struck before
// a guard who stands nearer, and a leader beyond it leaves the turn to the nearest fight.
TEST_F(StandardAi, AHeroUnderAutoPlayStrikesTheLeaderWithinReachBeforeANearerGuard) {
    const struct {
        const char* Map;
        bool LeaderStruck;
    } cases[] = {{"  . . . . . .\n  . . . . . .\n  . . . k . .\n  1 d . . . .", true},
                 {"  . . . . . k\n  . . . . . .\n  . . . . . .\n  1 d . . . .", false}};
    for (const auto& room : cases) {
        if (&room != &cases[0]) UnloadBattle();
        LoadRoom(std::string("Legend: {d: Test/Dummy, k: Test/Dummy}\nMap: |\n") + room.Map + "\nVictory: {Kill: k}",
                 {"Test/Scout"});
        const Combatant& guard = Enemy(0).OccupiedCell() == &Cell(2, 1) ? Enemy(0) : Enemy(1);
        const Combatant& leader = &guard == &Enemy(0) ? Enemy(1) : Enemy(0);
        PlayToTurnOf(Hero());
        PlayToTurnOf(guard);
        EXPECT_EQ(Health(leader) < 30, room.LeaderStruck) << room.Map;
        EXPECT_EQ(Health(guard) < 30, !room.LeaderStruck) << room.Map;
    }
}

// A support hero under auto-play keeps behind the fighters: it strikes a foe that has come to it, but walks to none,
// not even to the room's leader, and otherwise stands at least a cell farther from the foes than the fighter nearest
// them. A fighter walks up and strikes. Neither starts its first turn with a change of phase, whose enraged show would
// hold the turn back.
TEST_F(StandardAi, AHeroUnderAutoPlayOfSupportKeepsBehindTheFighters) {
    const struct {
        const char* Name;
        Korvex::CharacterRole Role;
        const char* Map;
        bool Struck;
        bool Behind;
    } cases[] = {
        {"a fighter walks up to strike", Korvex::CharacterRole::Tank,
         "  . . . . . .\n  . . . d . .\n  . . . . . .\n  . . . . . .\n  1 . . 2 . .", true, false},
        {"a support does not", Korvex::CharacterRole::Support,
         "  . . . . . .\n  . . . d . .\n  . . . . . .\n  . . . . . .\n  1 . . 2 . .", false, true},
        {"nor walks into the foes' midst", Korvex::CharacterRole::Support,
         "  . . . . . .\n  . . d . . .\n  . . . . . .\n  . . . . . .\n  . . . . . .\n  . . . . . .\n  . 1 . 2 . .",
         false, true},
        {"a fighter walks up to strike the leader", Korvex::CharacterRole::Tank,
         "  . . . . . .\n  . . . d . .\n  . . . . . .\n  . . . . . .\n  1 . . 2 . .\nVictory: {Kill: d}", true, false},
        {"a support does not walk among the foes for him", Korvex::CharacterRole::Support,
         "  . . . . . .\n  . . . d . .\n  . . . . . .\n  . . . . . .\n  1 . . 2 . .\nVictory: {Kill: d}", false, true},
        {"but strikes a foe beside it", Korvex::CharacterRole::Support,
         "  . . . . . .\n  . . . . . .\n  . . . d . .\n  . . . 2 . .\n  1 . . . . .", true, false},
    };
    const auto distance = [](const Combatant& one, const Combatant& other) {
        const Engine::Vec2 apart(one.OccupiedCell()->Coordinates - other.OccupiedCell()->Coordinates);
        return std::sqrt(apart.x * apart.x + apart.y * apart.y);
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.Name);
        LoadRoom(std::string("Legend: {d: Test/Dummy}\nMap: |\n") + test.Map, {"Test/Scout", "Test/Scout"});
        auto role = std::make_shared<Korvex::Characters::CharacterRoleData>();
        role->Role = test.Role;
        Hero(1).CharacterInstanceData->ClassData->Role = role;
        PlayToTurnOf(Hero(1));
        PlayToTurnOf(Enemy());
        EXPECT_EQ(Health(Enemy()) < 30, test.Struck);
        if (test.Behind) EXPECT_GE(distance(Hero(1), Enemy()), distance(Hero(0), Enemy()) + 1.0f);
        EXPECT_FALSE(Probe::StartedNewPhase(BehaviourOf(Hero(1))));
        UnloadBattle();
    }
}

// Every hero must reach the way out, which lies past the foes. A support hero walks toward it where its walk ends clear
// of them, but waits rather than walk on between two foes, where its walk would end beside both; it steps beside them
// only onto the last exit, which wins the room at once. The fighter goes first and walks on regardless.
TEST_F(StandardAi, AHeroUnderAutoPlayOfSupportGoesForTheExitOnlyClearOfTheFoes) {
    const struct {
        const char* Name;
        const char* Map;
        int Row;  // where the support stands after its first turn; 0 for anywhere clear of the foes
        bool WonAtOnce;
    } cases[] = {
        {"it walks on where its walk ends clear", "  e e e e e\n  . . . . .\n  d . . . d\n  . . . . .\n  1 . 2 . .", 4,
         false},
        {"but not between two foes", "  e e e e e\n  . . . . .\n  . d . d .\n  . . . . .\n  1 . 2 . .", 0, false},
        {"unless onto the last exit", "  e e e e e\n  . d . d .\n  . . . . .\n  1 . 2 . .", 4, true},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.Name);
        LoadRoom(
            std::string("Legend: {d: Test/Dummy, e: }\nMap: |\n") + test.Map + "\nVictory: {Exit: e, KillAll: false}",
            {"Test/Scout", "Test/Scout"});
        ASSERT_NE(Hero(0).CharacterInstanceData->ClassData, Hero(1).CharacterInstanceData->ClassData);
        for (const auto& [slot, kind] :
             {std::pair(0, Korvex::CharacterRole::Tank), {1, Korvex::CharacterRole::Support}}) {
            auto role = std::make_shared<Korvex::Characters::CharacterRoleData>();
            role->Role = kind;
            Hero(slot).CharacterInstanceData->ClassData->Role = role;
        }
        if (test.WonAtOnce) {
            EXPECT_TRUE(PlayToEnd());
            EXPECT_EQ(Simulator->TotalTurnCount, 0) << "not won in the first round";
        } else {
            PlayToTurnOf(Hero(1));
            PlayToTurnOf(Enemy());
        }
        const KorvexGridCell& at = *Hero(1).OccupiedCell();
        if (test.Row) EXPECT_EQ(at.Coordinates.y, test.Row);
        for (const auto& foe : Simulator->Enemies) {
            const Engine::Vec2 apart(at.Coordinates - foe->OccupiedCell()->Coordinates);
            if (!test.WonAtOnce) EXPECT_GE(std::sqrt(apart.x * apart.x + apart.y * apart.y), 2.0f) << "beside a foe";
        }
        UnloadBattle();
    }
}

// A leader of several cells is one leader: met from below, where only his lower cells lie within the hero's walk and
// blow, he is struck there before a guard who stands nearer, and a blow at any of his cells hurts him.
TEST_F(StandardAi, AHeroUnderAutoPlayStrikesALargeLeaderByTheCellsWithinReach) {
    LoadRoom(R"(Legend: {d: Test/Dummy, K: {Use: Combat/LargeEnemy, With: {Record: Test/Dummy}}, '+': }
Map: |
  . . . . . .
  . . . K + .
  . . . + + .
  1 d . . . .
Victory: {Kill: K})",
             {"Test/Scout"});
    const Combatant& guard = Enemy(0).OccupiedCell() == &Cell(2, 1) ? Enemy(0) : Enemy(1);
    const Combatant& leader = &guard == &Enemy(0) ? Enemy(1) : Enemy(0);
    ASSERT_EQ(leader.OccupiedCell(), &Cell(4, 3));
    const BehaviourSimple& scout = BehaviourOf(Hero());
    PlayToTurnOf(Hero());
    // Only his lower cells are in reach this turn, so the room's goal is offered by them alone.
    bool leaderOffered = false, partOffered = false;
    for (const auto& [entity, way] : scout.ReachableEnemies) {
        leaderOffered = leaderOffered || entity.Get() == &leader;
        partOffered = partOffered || (entity && entity->Parent.Get() == &leader);
    }
    ASSERT_TRUE(partOffered && !leaderOffered);
    PlayToTurnOf(guard);
    EXPECT_LT(Health(leader), 30);
    EXPECT_EQ(Health(guard), 30);
}

// The analysis weighs a step through the ground from every cell the walker can reach, onto every free cell within
// three of it: the most paths that a turn searches. Where every walker went, and in what order, is pinned here so
// that a faster search cannot change a single choice.
TEST_F(StandardAi, GraveWalkersGoWhereTheyAlwaysWent) {
    Define(R"(
Test/GraveAi: !TestProbe {Phases: [{Use: Behaviours/_Phase, AbilityTargetingOverrideAssetRef: Targeting/AbilityBesideHeroes}]}
Test/GraveWalker: !TestFighter
  {Health: 60, Strength: 2, Movement: 3, AbilityRecord: Enemies/Abilities/GraveStep, BehaviourOverride: Test/GraveAi}
Test/Sturdy: !TestFighter {Health: 90, Strength: 6}
)");
    LoadRoom(R"(Legend: {w: Test/GraveWalker, b: Combat/Prop}
Map: |
  . w . . . w .
  . . b ~ . . .
  . . # . ^ . w
  w . . . . b .
  . ^ . ~ . . .
  . 1 . . 2 . .)",
             {"Test/Sturdy", "Test/Sturdy"});
    std::vector<std::string> steps;
    std::vector<const KorvexGridCell*> last(6, nullptr);
    PlayToEnd([&] {
        for (size_t i = 0; i < last.size(); ++i) {
            const Combatant& figure = i < 2 ? Hero(i) : Enemy(i - 2);
            const KorvexGridCell* cell = figure.InSimulation() ? figure.OccupiedCell() : nullptr;
            if (cell == last[i] || steps.size() >= 60) continue;
            last[i] = cell;
            const std::string who = i < 2 ? fmt::format("h{}", i) : fmt::format("w{}", i - 2);
            steps.push_back(cell ? fmt::format("{}:{}{}", who, cell->Coordinates.x, cell->Coordinates.y)
                                 : who + ":gone");
        }
    });
    EXPECT_EQ(Engine::Join(steps, " "),
              "h0:21 h1:51 w0:26 w1:66 w2:74 w3:13 h0:12 h1:72 w0:24 w1:62 w2:73 w3:11 w0:13 w2:gone w0:gone w3:gone "
              "h0:33 w1:gone");
}

}  // namespace
