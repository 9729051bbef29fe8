#include <filesystem>
#include <regex>
#include <set>

#include "combat/behaviours/behaviour_base.h"
#include "combat/behaviours/behaviour_phase.h"
#include "combat/simulation/conditions/fail_conditions.h"
#include "combat/simulation/entities/combatant.h"
#include "combat/simulation/entities/tile.h"
#include "combat/simulation/generators/combatant_generators.h"
#include "combat/simulation/generators/korvex_ce_carriers.h"
#include "combat/simulation/modifiers/korvex_modifier_base_data.h"
#include "combat/simulation/modifiers/state_modifiers.h"
#include "combat/simulation/stats/korvex_ce_health.h"
#include "combat/simulation/stats/stat_components.h"
#include "engine/base/files.h"
#include "heroes/character_instance_data.h"
#include "support/battle_fixture.h"

namespace {

using namespace Korvex::Combat;

/// Fighters with exact stats that carry the game's own abilities, some steered by the standard AI.
constexpr const char* Content = R"(
Test/Target: !TestFighter {Health: 100, Defence: 10, BehaviourOverride: Test/Idle}
Test/Grunt: !TestFighter {Health: 100, Strength: 10, BehaviourOverride: Behaviours/Melee}
Test/Cutter: !TestFighter {Health: 100, AbilityRecord: Enemies/Abilities/Gash, BehaviourOverride: Test/Idle}
Test/Pyromancer: !TestFighter {Health: 100, AbilityRecord: Heroes/Abilities/Hellfire, BehaviourOverride: Test/Idle}
Test/Basher: !TestFighter {Health: 100, AbilityRecord: Heroes/Abilities/Bash, BehaviourOverride: Test/Idle}
Test/Archer: !TestFighter {Health: 100, AbilityRecord: Enemies/Abilities/PinningShot, BehaviourOverride: Test/Idle}
Test/Branded: !TestFighter {Health: 100, AbilityRecord: Enemies/Abilities/AshenBrand, BehaviourOverride: Test/Idle}
Test/Hag: !TestFighter {Health: 100, Strength: 5, AbilityRecord: Enemies/Abilities/Wither, BehaviourOverride: Test/Idle}
Test/Walker: !TestFighter {Health: 100, AbilityRecord: Enemies/Abilities/GraveStep, BehaviourOverride: Test/Idle}
Test/Hooker: !TestFighter {Health: 100, AbilityRecord: Enemies/Abilities/Hook, BehaviourOverride: Test/Idle}
Test/Pike: !TestFighter {Health: 100, AbilityRecord: Enemies/Abilities/SetPike, BehaviourOverride: Test/Idle}
Test/Crier: !TestFighter {Health: 100, AbilityRecord: Heroes/Abilities/Warcry, BehaviourOverride: Test/Idle}
Test/Wall: !TestFighter {Health: 100, AbilityRecord: Heroes/Abilities/Shieldwall, BehaviourOverride: Test/Idle}
Test/Builder: !TestFighter {Health: 100, AbilityRecord: Heroes/Abilities/Battlebot, BehaviourOverride: Test/Idle}
Test/Cursed: !TestFighter {Health: 100, AbilityRecord: Heroes/Abilities/Hex, BehaviourOverride: Test/Idle}
Test/Saint: !TestFighter {Health: 100, Defence: 10, AbilityRecord: Heroes/Abilities/Sanctuary, BehaviourOverride: Test/Idle}
Test/Scout: !TestFighter {Health: 100, Strength: 12, Defence: 10, AbilityRecord: Heroes/Abilities/Cleave, BehaviourOverride: Behaviours/Hero}

# Heroes on auto-play with their self-boosts.
Test/Paladin: !TestFighter {Health: 100, AbilityRecord: Heroes/Abilities/Taunt, BehaviourOverride: Behaviours/Hero}
Test/Shieldmaiden: !TestFighter {Health: 100, AbilityRecord: Heroes/Abilities/Shieldwall, BehaviourOverride: Behaviours/Hero}
Test/Priestess: !TestFighter {Health: 100, AbilityRecord: Heroes/Abilities/Sanctuary, BehaviourOverride: Behaviours/Hero}
Test/Mercenary: !TestFighter {Health: 100, AbilityRecord: Heroes/Abilities/Warcry, BehaviourOverride: Behaviours/Hero}
Test/Blademaster: !TestFighter {Health: 100, AbilityRecord: Heroes/Abilities/Riposte, BehaviourOverride: Behaviours/Hero}
Test/WoundedShieldmaiden:
  !TestFighter {Health: 100, InitialHealthPercentage: 50, AbilityRecord: Heroes/Abilities/Shieldwall, BehaviourOverride: Behaviours/Hero}
Test/Smiter: !TestFighter {Health: 100, AbilityRecord: Heroes/Abilities/Smite, BehaviourOverride: Behaviours/Hero}
Test/Wounded: !TestFighter {Health: 100, InitialHealthPercentage: 50, BehaviourOverride: Test/Idle}
)";

class BattleContent : public Testing::BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        UseSource("combat/behaviours.yaml");
        Define(Content);
    }

    /// Uses the caster's ability on that entity through the rules' own action, with the use a turn's quota grants.
    static void Use(Combatant& caster, KorvexEntityBase& target) {
        caster.Behaviour->AbilityActionCount_ = 1;
        caster.Behaviour->AbilityAsync(&target).Forget();
    }

    template <class Stat>
    static int StatOf(const KorvexEntityBase& entity) {
        const auto* stat = entity.GetCEComponent<Stat>();
        return stat ? static_cast<int>(stat->Value()) : 0;
    }

    /// Plays that combatant's next turn, and says whether it used its ability.
    bool UsesItsAbility(const Combatant& who) {
        // It may decide in the frame its turn begins.
        const int uses = who.AbilityGenerator->CurrentAbilityUseCount;
        PlayToTurnOf(who);
        StepUntil("the turn to pass", [&] { return Simulator->CurrentCombatEntity != &who; }, 600);
        return who.AbilityGenerator->CurrentAbilityUseCount < uses;
    }

    /// Runs the battle until that combatant's turn has come round again.
    void PlayARound(const KorvexEntityBase& next) {
        PlayToTurnOf(next);
        StepUntil("the turn to pass", [&] { return Simulator->CurrentCombatEntity != &next; }, 600);
        PlayToTurnOf(next);
    }
};

// Every class of modifier has a use in the game's content. Two have no effect that a player could see: the quota
// override (the counters refill from the phase) and the delay (nothing reads it), and stay unused.
TEST_F(BattleContent, EveryModifierClassIsUsedByTheContent) {
    std::set<std::string> authored;
    const std::regex tag(R"(!([A-Za-z]+Modifier)\b)");
    for (const auto& entry : std::filesystem::recursive_directory_iterator("content")) {
        if (entry.path().extension() != ".yaml") continue;
        const std::string text = Engine::ReadFile(entry.path().string()).value_or("");
        for (auto match = std::sregex_iterator(text.begin(), text.end(), tag); match != std::sregex_iterator(); ++match)
            authored.insert((*match)[1]);
    }
    std::vector<std::string> unused;
    for (const auto* type : Engine::Types().DerivedFrom(Engine::TypeOf<KorvexModifierBaseData>())) {
        if (!authored.contains(type->Name)) unused.push_back(type->Name);
    }
    EXPECT_THAT(unused, testing::UnorderedElementsAre("ActionQuotaOverrideModifier", "DelayModifier"));
}

// Abilities aimed by hand, each checked on the board right after it lands, or after the round that follows.
TEST_F(BattleContent, EachFamilyOfAbilityModifiersDoesWhatItsTextSays) {
    struct Case {
        const char* Name;
        const char* Caster;
        const char* Map;
        std::function<void(Combatant& caster, Combatant& target)> Check;
    };
    // The caster is the first hero and the scout the second; `t` is an enemy that does nothing, `g` a grunt that
    // attacks, `s` a scout on the enemies' side.
    const Case cases[] = {
        {"a gash bleeds 4 at the start of the target's next turn", "Test/Cutter", "t\n1",
         [&](Combatant& caster, Combatant& target) {
             Use(caster, target);
             const int before = Health(target);
             PlayARound(caster);
             EXPECT_EQ(Health(target), before - 4);
         }},
        {"hellfire sets its target alight for 4 a turn", "Test/Pyromancer", "t\n.\n1",
         [&](Combatant& caster, Combatant& target) {
             Use(caster, target);
             const int before = Health(target);
             PlayARound(caster);
             EXPECT_EQ(Health(target), before - 4);
         }},
        {"a bash keeps the grunt from attacking in its next turn only", "Test/Basher", "g\n1",
         [&](Combatant& caster, Combatant& target) {
             Use(caster, target);
             PlayARound(caster);
             EXPECT_EQ(Health(caster), 100);
             PlayARound(caster);
             EXPECT_EQ(Health(caster), 90);
         }},
        {"a pinning shot keeps the scout where it stands for a turn", "Test/Archer", "s . . .\n. . . .\n1 . . .",
         [&](Combatant& caster, Combatant& scout) {
             Use(caster, scout);
             KorvexGridCell* start = scout.CurrentCell.Get();
             PlayARound(caster);
             EXPECT_EQ(scout.CurrentCell.Get(), start);
             PlayARound(caster);
             EXPECT_NE(scout.CurrentCell.Get(), start);
         }},
        {"an ashen brand leaves a quarter more harm and no ability for a turn", "Test/Branded", ". s\n. .\n1 .",
         [&](Combatant& caster, Combatant& scout) {
             Use(caster, scout);
             EXPECT_FLOAT_EQ(scout.GetCEComponent<KorvexCEWeakness>()->GetWeakness(DamageType::Melee), 0.25f);
             const int uses = scout.AbilityGenerator->CurrentAbilityUseCount;
             PlayARound(caster);
             EXPECT_EQ(scout.AbilityGenerator->CurrentAbilityUseCount, uses);
         }},
        {"wither leaves the scout no stronger than the hag", "Test/Hag", ". . s\n. . .\n1 . .",
         [&](Combatant& caster, Combatant& scout) {
             Use(caster, scout);
             EXPECT_EQ(StatOf<KorvexCEStrength>(scout), 5);
         }},
        {"a grave step puts the walker on the cell it was aimed at", "Test/Walker", "t . .\n. . .\n1 . .",
         [&](Combatant& caster, Combatant&) {
             KorvexGridCell& aim = Cell(3, 2);
             Use(caster, *aim.Tile);
             EXPECT_EQ(caster.CurrentCell.Get(), &aim);
         }},
        {"a hook hauls a hero three cells away to the brute's side", "Test/Hooker", "t\n.\n.\n1",
         [&](Combatant& caster, Combatant& target) {
             Use(caster, target);
             EXPECT_EQ(target.CurrentCell.Get(), &Cell(1, 2));
         }},
        {"a set pike strikes the grunt that walks into its reach", "Test/Pike", "g . .\n. . .\n. . .\n1 . .",
         [&](Combatant& caster, Combatant& grunt) {
             // Set in its own turn, it lasts until the next.
             PlayToTurnOf(caster);
             Use(caster, caster);
             PlayARound(caster);
             EXPECT_LT(Health(grunt), 100);
         }},
        {"a warcry adds half the strength and no longer ends the turn", "Test/Crier", "t\n1",
         [&](Combatant& caster, Combatant&) {
             Use(caster, caster);
             EXPECT_EQ(StatOf<KorvexCEStrength>(caster), 15);
             const auto cost = Engine::Assets().Get<BehaviourActionCost>("Heroes/Costs/CryThenStrike");
             for (const BehaviourPhase& phase : caster.Behaviour->Phases) EXPECT_EQ(phase.AbilityActionCost, cost);
         }},
        {"a shield wall heals a little of every blow", "Test/Wall", "g\n1",
         [&](Combatant& caster, Combatant&) {
             Use(caster, caster);
             PlayARound(caster);
             EXPECT_EQ(Health(caster), 100 - 10 + 5);
         }},
        {"the battlebot is built 3 stronger, and its overload falls on the foe beside it", "Test/Builder", ". t\n1 .",
         [&](Combatant& caster, Combatant& target) {
             Use(caster, *Cell(2, 1).Tile);
             ASSERT_EQ(caster.Summons.size(), 1u);
             auto& bot = dynamic_cast<Combatant&>(*caster.Summons.front());
             EXPECT_EQ(bot.CharacterInstanceData->Strength, bot.CharacterInstanceData->BaseStrength + 3);
             EXPECT_EQ(StatOf<KorvexCEStrength>(bot), bot.CharacterInstanceData->Strength);
             Use(bot, bot);
             EXPECT_LT(Health(target), 100);
             EXPECT_FALSE(bot.InSimulation());
         }},
        {"sanctuary lifts a hex from an ally", "Test/Saint", "t .\n1 2",
         [&](Combatant& caster, Combatant& hexer) {
             Combatant& scout = Hero(1);
             Use(hexer, scout);
             ASSERT_EQ(StatOf<KorvexCEDefense>(scout), 5);
             Use(caster, caster);
             EXPECT_EQ(StatOf<KorvexCEDefense>(scout), 10);
         }},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.Name);
        const bool cursed = std::string_view(test.Caster) == "Test/Saint";
        LoadRoom(fmt::format("Legend: {{t: {}, g: Test/Grunt, s: Test/Scout}}\nMap: |\n  {}",
                             cursed ? "Test/Cursed" : "Test/Target", Engine::ReplaceAll(test.Map, "\n", "\n  ")),
                 std::string_view(test.Map).find('2') != std::string_view::npos
                     ? std::vector<std::string>{test.Caster, "Test/Scout"}
                     : std::vector<std::string>{test.Caster});
        test.Check(Hero(0), Enemy(0));
        UnloadBattle();
    }
}

// Crossbowmen who take turns could hold one hero turn after turn: a pin leaves its hero free of pins until the end of
// the turn after the one it holds, though the bolt still hurts. The three archers are heroes, the scout a foe who
// walks at the first archer whenever it may.
TEST_F(BattleContent, AHeroIsNeverPinnedInTwoTurnsRunning) {
    LoadRoom("Legend: {s: Test/Scout}\nMap: |\n  . s . .\n  . . . .\n  1 2 3 .",
             {"Test/Archer", "Test/Archer", "Test/Archer"});
    Combatant& scout = Enemy();
    const auto pins = [&] {
        int held = 0;
        for (const auto& modifier : scout.GetCEComponent<KorvexCEReceiver>()->StoredModifiers()) {
            const auto* moves =
                modifier ? dynamic_cast<const MoveActionCountModifier*>(modifier->ModifierData.get()) : nullptr;
            if (moves && moves->SetValue) ++held;
        }
        return held;
    };

    // A bolt that misses neither hurts nor pins, nor shields from the next.
    const auto miss = Engine::Assets().Get<CEFailConditionAttackMiss>("Rolls/Miss");
    miss->ForceMiss = true;
    Use(Hero(0), scout);
    miss->ForceMiss = false;
    EXPECT_EQ(Health(scout), 100);
    EXPECT_EQ(pins(), 0);

    Hero(0).AbilityGenerator->ResetToInitialValue();
    Use(Hero(0), scout);
    ASSERT_EQ(pins(), 1);
    Use(Hero(1), scout);
    EXPECT_EQ(pins(), 1) << "a second bolt before the pinned turn adds no second pin";
    KorvexGridCell* start = scout.CurrentCell.Get();
    PlayARound(Hero(0));
    EXPECT_EQ(scout.CurrentCell.Get(), start) << "held for its next turn";
    EXPECT_EQ(pins(), 0);

    const int before = Health(scout);
    Use(Hero(2), scout);
    EXPECT_LT(Health(scout), before) << "the bolt hurts";
    EXPECT_EQ(pins(), 0) << "but pins nobody in the turn after a pinned one";
    start = scout.CurrentCell.Get();
    PlayARound(Hero(0));
    EXPECT_NE(scout.CurrentCell.Get(), start) << "free to walk";

    Hero(0).AbilityGenerator->ResetToInitialValue();
    Use(Hero(0), scout);
    EXPECT_EQ(pins(), 1) << "once that turn is over, a bolt pins again";
}

// The foes' perks hold from the start of the battle.
TEST_F(BattleContent, TheFoesPerksHoldFromTheStart) {
    LoadRoom(R"(Legend:
  r: {Use: Combat/Enemy, With: {Record: Enemies/Brute}}
  c: {Use: Combat/Enemy, With: {Record: Enemies/Cutthroat}}
  w: {Use: Combat/Enemy, With: {Record: Enemies/Bonewalker}}
  m: {Use: Combat/Enemy, With: {Record: Enemies/Matron}}
  A: {Use: Combat/LargeEnemy, With: {Record: Enemies/Arbiter}}
Map: |
  r . c . w . m
  . . . . . . .
  . . . A + . .
  . . . + + . .
  . . . . . . .
  . . . . . . .
  . . . 1 . . .)",
             {"Test/Dummy"});
    PlayToTurnOf(Hero());
    const auto enemy = [&](const std::string& name) -> Combatant& {
        for (const auto& foe : Simulator->Enemies) {
            if (foe->CharacterInstanceData->ClassData->ID == "Class_" + name) return *foe;
        }
        throw std::runtime_error("no " + name);
    };
    EXPECT_EQ(StatOf<KorvexCEArmourPiercing>(enemy("Brute")), 4);
    EXPECT_EQ(StatOf<KorvexCECritDamageBonus>(enemy("Cutthroat")), 50);
    EXPECT_EQ(StatOf<KorvexCEResistDeath>(enemy("Bonewalker")), 1);
    EXPECT_TRUE(enemy("Matron").GetCEComponent<KorvexCEStatusImmunity>()->IsImmuneTo(StatusType::Burn));
    EXPECT_FLOAT_EQ(enemy("Arbiter").GetCEComponent<KorvexCEDamageBonuses>()->GetDamageBonus(EntityFlag::Aggro), 0.5f);
}

// A buff tile works on whoever steps on it: the scout walks up the corridor onto it to strike.
TEST_F(BattleContent, ABuffTileStrengthensWhoeverStandsOnIt) {
    const struct {
        char Tile;
        std::function<void(Combatant& scout)> Check;
    } cases[] = {
        {'!', [](Combatant& scout) { EXPECT_EQ(StatOf<KorvexCEAccuracyBonus>(scout), 20); }},
        {'&', [](Combatant& scout) { EXPECT_EQ(StatOf<KorvexCEShield>(scout), 25); }},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.Tile);
        LoadRoom(fmt::format("Legend: {{t: Test/Target}}\nMap: |\n  # t #\n  # {} #\n  # . #\n  # 1 #", test.Tile),
                 {"Test/Scout"});
        PlayToTurnOf(Enemy());
        ASSERT_EQ(Hero().CurrentCell.Get(), &Cell(2, 3));
        test.Check(Hero());
        UnloadBattle();
    }
}

// A hero on auto-play boosts itself when its rules say so: a challenge with a foe within reach, a shield wall when
// wounded, sanctuary for a wounded ally, a warcry or a riposte now and then.
TEST_F(BattleContent, TheAiChoosesASelfBoostWhenItsRulesSaySo) {
    const struct {
        const char* Name;
        std::vector<std::string> Team;
        const char* Map;
        int Turns;
        bool Used;
    } cases[] = {
        {"a challenge with a foe in reach", {"Test/Paladin"}, "t\n.\n1", 1, true},
        {"no challenge with every foe out of reach", {"Test/Paladin"}, "t\n.\n.\n.\n.\n.\n.\n.\n1", 1, false},
        {"a shield wall when wounded", {"Test/WoundedShieldmaiden"}, "t . .\n. . .\n. . .\n. . .\n1 . .", 1, true},
        {"no shield wall unhurt", {"Test/Shieldmaiden"}, "t . .\n. . .\n. . .\n. . .\n1 . .", 1, false},
        {"sanctuary for a wounded ally",
         {"Test/Priestess", "Test/Wounded"},
         "t . . . .\n. . . . .\n1 . 2 . .",
         1,
         true},
        {"no sanctuary while all are well",
         {"Test/Priestess", "Test/Target"},
         "t . . . .\n. . . . .\n1 . 2 . .",
         1,
         false},
        {"a warcry now and then", {"Test/Mercenary"}, "t . .\n. . .\n. . .\n1 . .", 4, true},
        {"a riposte now and then", {"Test/Blademaster"}, "t . .\n. . .\n. . .\n1 . .", 4, true},
        {"the matron brands a hero in reach", {"Test/Dummy"}, "M . .\n. . .\n1 . .", 4, true},
        {"a smite on a foe beside", {"Test/Smiter"}, "t\n1", 1, true},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.Name);
        Engine::Rng() = Engine::Random(1);
        LoadRoom(fmt::format("Legend: {{t: Test/Target, M: {{Use: Combat/Enemy, With: {{Record: Enemies/Matron}}}}}}\n"
                             "Map: |\n  {}",
                             Engine::ReplaceAll(test.Map, "\n", "\n  ")),
                 test.Team);
        const Combatant& user = std::string_view(test.Map).starts_with("M") ? Enemy() : Hero();
        bool used = false;
        for (int turn = 0; turn < test.Turns && !used; ++turn) used = UsesItsAbility(user);
        EXPECT_EQ(used, test.Used);
        UnloadBattle();
    }
}

// The cannoneer shells by his own pattern, as in his battery: first before the left of the heroes' line, then before
// its right. The hero in the middle is never where the pattern falls.
TEST_F(BattleContent, TheCannoneerShellsTheCellsThatHisPatternNamesForEachRound) {
    LoadRoom(R"(Legend: {B: {Use: Combat/Enemy, With: {Record: Enemies/Boomer}}}
Map: |
  . . . B . . .
  . . . . . . .
  . . . . . . .
  . . . . . . .
  . . . . . . .
  . 1 . . . 3 .
  . . . 2 . . .)",
             {"Test/Dummy", "Test/Dummy", "Test/Dummy"});
    // The pattern names cells by their index in a grid of the room with its border, as the battery is drawn.
    ASSERT_EQ(Cell(2, 3).Index, 29);
    EXPECT_TRUE(UsesItsAbility(Enemy()));
    EXPECT_LT(Health(Hero(0)), 30);
    EXPECT_EQ(Health(Hero(2)), 30);
    EXPECT_TRUE(UsesItsAbility(Enemy()));
    EXPECT_LT(Health(Hero(2)), 30);
    EXPECT_EQ(Health(Hero(1)), 30);
}

// The game's first blows are plain ones: the looter in the square neither resists nor fears the blade of the first hero
// nor the shot of the second, so no "Weak" or "Strong" rises over the blow that fells him before it can be read.
TEST_F(BattleContent, TheTutorialsFirstFoeTakesEitherHerosBlowPlainly) {
    Define("Test/Road: !Encounter {RoomInstanceSets: [Tutorial/Rooms/Road]}");
    LoadBattle("Test/Road", {"Tutorial/Heroes/Mercenary", "Tutorial/Heroes/Gunslinger", "Tutorial/Heroes/Mayoress"});
    PlayToTurnOf(Hero());
    const auto* weaknesses = Enemy().GetCEComponent<KorvexCEWeakness>();
    ASSERT_NE(weaknesses, nullptr);
    for (const Combatant* hero : {&Hero(0), &Hero(1)}) {
        const auto type = hero->CharacterInstanceData->ClassData->Alignment->DamageType;
        EXPECT_FLOAT_EQ(weaknesses->GetWeakness(type), 0.0f) << hero->CharacterInstanceData->ClassData->ID;
    }
}

}  // namespace
