/*
 * Plays small battles in one-row rooms and checks the numbers and records that the combat rules
 * leave behind. A test usually loads a room, writes stats straight onto the components of the hero
 * or the enemy, then previews an action or carries it out and reads health, shield, flags and logs
 * back. Selectors, fail conditions and limited values are also built and called directly. State
 * carries over from one step to the next within a test, so later numbers start from what earlier
 * blows left. Tests that go through several rooms unload each battle before they load the next.
 */
#include "combat/behaviours/behaviour_base.h"
#include "combat/simulation/conditions/fail_conditions.h"
#include "combat/simulation/entities/tile.h"
#include "combat/simulation/generators/combatant_generators.h"
#include "combat/simulation/generators/korvex_ce_effect_instance.h"
#include "combat/simulation/selectors/distributor_targets.h"
#include "combat/simulation/selectors/receiver_targets.h"
#include "combat/simulation/stats/korvex_ce_health.h"
#include "combat/simulation/stats/korvex_ce_mover.h"
#include "combat/simulation/stats/stat_components.h"
#include "support/battle_fixture.h"

namespace {

using namespace Korvex::Combat;
using Engine::Vec2i;
using Korvex::CharacterAlignment;
using enum HealthChangeFlag;

// Each of these hits its adjacent opponent with what it is named for, and never misses.
constexpr const char* Content = R"(
Test/Hitter: !TestFighter {Strength: 10, Attack: Test/Hit}
Test/Hit: !KorvexCEGeneratorData {Use: Test/Strike, Effect: {Modifiers: [{Modifier: !DamageModifier {}, Value: 8}]}}
Test/Critic: !TestFighter {Dexterity: 20, Attack: Test/Critical}
Test/Critical: !KorvexCEGeneratorData
  Use: Test/Strike
  Effect: {Modifiers: [{Modifier: !DamageModifier {AllowCriticals: true}, Value: 8}]}
Test/Healer: !TestFighter {Attack: Test/Heal}
Test/Heal: !KorvexCEGeneratorData
  Use: Test/Strike
  Effect:
    Modifiers:
      - {Modifier: !HealModifier {}, Value: 2.1}
      - {Modifier: !HealModifier {ValueType: PercentageOfMaxHealth}, Value: 50}
Test/Readier: !TestFighter {Attack: Test/Ready}
Test/Ready: !KorvexCEGeneratorData
  Use: Test/Strike
  Effect:
    Modifiers:
      - {Modifier: !OverwatchModifier {}, Lifetime: 3}
      - {Modifier: !CounterAttackModifier {}, Lifetime: 3}
      - {Modifier: !ActionQuotaOverrideModifier {ActionQuota: Test/Turn}}
)";

// Gives the tests their records, the two-cell room and short ways to the first enemy's components.
// The accessors look the enemy up on each call, so they follow a newly loaded room instead of
// keeping a reference into an unloaded one.
class Rules : public Testing::BattleFixture {
protected:
    void SetUp() override {
        // The base fixture comes first, and the records must be defined before a room is loaded,
        // since Face names them as text.
        BattleFixture::SetUp();
        Define(Content);
    }

    /// The first hero, with that record, stands next to an idle enemy of 30 health.
    void Face(const std::string& attacker) { LoadRoom("{Map: 1 d, Legend: {d: Test/Dummy}}", {attacker}); }

    /// Through the rules' own action, with the attack a turn's quota would grant.
    void Strike() {
        // Written anew on every call, so a test can strike several times without passing a turn.
        Hero().Behaviour->AttackActionCount_ = 1;
        // The task is dropped, not awaited. The tests read health and logs right after Strike, so
        // they rely on the attack being resolved by the time this call returns.
        Hero().Behaviour->AttackAsync(Enemy()).Forget();
    }

    KorvexCEHealth& EnemyHealth() const { return *Enemy().KorvexCEHealth; }
    // Asking for the shield also adds the component where the enemy has none, so even a mere read
    // through here can change the enemy.
    KorvexCEShield& EnemyShield() const { return Enemy().GetOrAddCEComponent<KorvexCEShield>(); }
};

TEST_F(Rules, LimitedValuesClampTheRealAndTheSimulatedValue) {
    Face("Test/Fighter");
    // The component sits on an object of its own, so no combatant's set-up gives it a maximum
    // first.
    auto& limited = Engine::SceneObject::Create("Limited").AddComponent<KorvexCEComponentIntMinMaxValue>();
    // Even without a maximum of its own the value has a ceiling: 2000000 is stored as 1000000.
    limited.SetValue(2000000);
    EXPECT_EQ(limited.Value(), 1000000) << "never initialised";

    limited.Initialise(50);
    EXPECT_EQ(limited.MaxValue, 50);
    // With a range of 0 to 50, 70 becomes 50 and -5 becomes 0. A real write also carries the
    // simulated value along, so a preview starts from the current state.
    for (const auto& [written, stored] : {std::pair(70, 50), {-5, 0}, {20, 20}}) {
        limited.SetValue(written);
        EXPECT_EQ(limited.Value(), stored);
        EXPECT_EQ(limited.SimulatedValue(), stored);
    }
    limited.SetSimulatedValue(-3);
    EXPECT_EQ(limited.SimulatedValue(), 0);
    // The last real write replaced 0, stored for -5, with 20. The simulated write in between
    // leaves this record alone, otherwise it would no longer be 0.
    EXPECT_EQ(limited.PreviousValue, 0) << "before the latest write";
}

TEST_F(Rules, AlignmentKeepsOnlyItsOwnFlag) {
    Face("Test/Fighter");
    auto& alignment = Hero().GetOrAddCEComponent<KorvexCEAlignment>();
    // Aggro is no alignment. It is set beforehand to show that a change of alignment swaps the
    // alignment flags only and does not overwrite the whole set.
    Hero().EntityFlags = Hero().EntityFlags | EntityFlag::Aggro;
    alignment.SetValue(CharacterAlignment::Order);
    EXPECT_TRUE(Hero().HasFlag(EntityFlag::Order));
    // Two changes in a row: each must clear the flag of the one before, or Chaos would still be
    // set beside Might.
    alignment.SetValue(CharacterAlignment::Chaos);
    alignment.SetValue(CharacterAlignment::Might);
    EXPECT_FALSE(Hero().HasFlag(EntityFlag::Chaos));
    EXPECT_FALSE(Hero().HasFlag(EntityFlag::Order));
    EXPECT_TRUE(Hero().HasFlag(EntityFlag::Might));
    EXPECT_TRUE(Hero().HasFlag(EntityFlag::Aggro));
}

TEST_F(Rules, ImmunitiesAndBonusesCountTheirSourcesAndAResetForgetsThem) {
    Face("Test/Fighter");
    auto& immunity = Hero().GetOrAddCEComponent<KorvexCEStatusImmunity>();
    // The count for Burn runs 1, 0, -1, 0. An entry that exists may fall below zero, so the last
    // source only makes up for the surplus removal and gives no immunity.
    immunity.AddImmunity(StatusType::Burn);
    immunity.RemoveImmunity(StatusType::Burn);
    immunity.RemoveImmunity(StatusType::Burn);
    immunity.AddImmunity(StatusType::Burn);
    EXPECT_FALSE(immunity.IsImmuneTo(StatusType::Burn)) << "one source too few";
    // Stun has no entry yet, so this removal is ignored instead of being counted as -1, and the
    // one source added next is enough.
    immunity.RemoveImmunity(StatusType::Stun);
    immunity.AddImmunity(StatusType::Stun);
    EXPECT_TRUE(immunity.IsImmuneTo(StatusType::Stun));

    auto& bonuses = Hero().GetOrAddCEComponent<KorvexCEDamageBonuses>();
    // Taking away a bonus that was never given leaves 0, not -1.
    bonuses.RemoveDamageBonus(EntityFlag::Chaos, 1);
    EXPECT_EQ(bonuses.GetDamageBonus(EntityFlag::Chaos), 0);
    // The pair of flags is stored as one key of its own. Asking for Chaos alone does not find it,
    // while the two bonuses for Might share a key and add up to 0.5.
    bonuses.AddDamageBonus(EntityFlag::Chaos | EntityFlag::Order, 0.5f);
    bonuses.AddDamageBonus(EntityFlag::Might, 0.25f);
    bonuses.AddDamageBonus(EntityFlag::Might, 0.25f);
    EXPECT_EQ(bonuses.GetDamageBonus(EntityFlag::Chaos), 0) << "looked up by the exact flag";
    EXPECT_EQ(bonuses.GetDamageBonus(EntityFlag::Might), 0.5f);

    // Whatever was given without being stored must not come back in a replay.
    immunity.ResetToInitialValue();
    // The maps themselves have to be empty. An entry left behind with a count of zero would still
    // change how the next removal is treated.
    bonuses.ResetToInitialValue();
    EXPECT_TRUE(immunity.Immunities.empty());
    EXPECT_TRUE(bonuses.Bonuses.empty());
}

TEST_F(Rules, HealthSumsItsLogsAndSurvivesAnOutrightKill) {
    Face("Test/Fighter");
    KorvexCEHealth& health = EnemyHealth();
    // Percentages go to the nearest whole number: 25 of 30 is 83.3 and gives 83, 20 of 30 is 66.7
    // and gives 67.
    for (const auto& [value, percent] : {std::pair(25, 83), {15, 50}, {10, 33}, {20, 67}}) {
        health.SetValue(value);
        EXPECT_EQ(health.CurrentHealthPercentage(), percent) << value << " of 30";
    }
    // A maximum of 8 yields exact halves: 1 of 8 is 12.5 and goes down to 12, 3 of 8 is 37.5 and
    // goes up to 38.
    health.MaxValue = 8;
    for (const auto& [value, percent] : {std::pair(1, 12), {3, 38}}) {
        health.SetValue(value);
        EXPECT_EQ(health.CurrentHealthPercentage(), percent) << value << " of 8, halves to even";
    }

    // The log is written by hand: 5 - 3 - 4 gives -2 in all, with 5 on the positive side and -3 -
    // 4 = -7 on the negative.
    health.LastActionTotalHealthChanges = {5, -3, -4};
    // The kill marker is not a number to add up. Once it is in the log the sum is the marker
    // itself, not the marker plus 5.
    health.LastActionActualHealthChanges = {5, KorvexCEHealth::OutrightKill};
    EXPECT_EQ(health.AccumulatedTotalHealthChange(), -2);
    EXPECT_EQ(health.TotalPositiveHealthChange(), 5);
    EXPECT_EQ(health.TotalNegativeHealthChange(), -7);
    EXPECT_EQ(health.AccumulatedActualHealthChange(), KorvexCEHealth::OutrightKill);
    health.OnCombatActionEnd();
    EXPECT_EQ(health.AccumulatedTotalHealthChange() + health.AccumulatedActualHealthChange(), 0);
}

TEST_F(Rules, AHitGoesThroughTheShieldFirst) {
    Face("Test/Hitter");
    EnemyShield().SetValue(5);
    // The preview gives the whole blow of 8 as a negative change and does not take off what the
    // shield would absorb.
    EXPECT_EQ(Hero().SimulateAttack(Enemy(), *Hero().CurrentCell), -8);
    EXPECT_EQ(EnemyShield().Value(), 5) << "a preview leaves the real values";

    // The shield takes 5 of the 8 and the other 3 reach health, 30 - 3 = 27. The total log keeps
    // the full -8, while the actual logs split it into -3 for health and -5 for the shield.
    Strike();
    EXPECT_EQ(EnemyShield().Value(), 0);
    EXPECT_EQ(Health(Enemy()), 27);
    EXPECT_THAT(EnemyHealth().LastActionTotalHealthChanges, testing::ElementsAre(-8));
    EXPECT_THAT(EnemyHealth().LastActionActualHealthChanges, testing::ElementsAre(-3));
    EXPECT_THAT(EnemyShield().LastActionActualShieldChanges, testing::ElementsAre(-5));
    EXPECT_EQ(EnemyHealth().LastActionHealthChangeFlags, damage | attack);
    EXPECT_EQ(EnemyHealth().LastAttackerEntity, &Hero());

    // A shield of 10 absorbs the whole 8 and keeps 2, so health stays at the 27 of the first blow.
    EnemyShield().SetValue(10);
    Strike();
    EXPECT_EQ(EnemyShield().Value(), 2);
    EXPECT_EQ(Health(Enemy()), 27);
}

TEST_F(Rules, DefenceWeaknessAndPiercingShapeTheDamage) {
    Face("Test/Hitter");
    // An attack of 8 against defence 8 leaves 8 x 8 / (2 x 8) = 4, and piercing gives back up to 3 of the rest.
    Enemy().GetOrAddCEComponent<KorvexCEDefense>().SetValue(8);
    // Defence leaves 4 of the 8 and so holds back another 4. Piercing returns 3 of those, the blow
    // is 7, and 30 - 7 = 23.
    Hero().GetOrAddCEComponent<KorvexCEArmourPiercing>().SetValue(3);
    Strike();
    EXPECT_EQ(Health(Enemy()), 23);
    EXPECT_EQ(EnemyHealth().LastActionHealthChangeFlags, damage | attack | pierce);

    // Clears the logs of the first blow. Without this the check for an empty log at the end could
    // not tell an immune hit from the earlier one.
    EnemyHealth().OnCombatActionEnd();
    // A weakness of -1 takes the whole blow away. The real strike changes nothing and logs
    // nothing, while the preview still shows the least blow of 1.
    Enemy().GetOrAddCEComponent<KorvexCEWeakness>().AddWeakness(DamageType::Basic, -1);
    EXPECT_EQ(Hero().SimulateAttack(Enemy(), *Hero().CurrentCell), -1) << "a preview is never immune";
    Strike();
    EXPECT_EQ(Health(Enemy()), 23);
    EXPECT_EQ(EnemyHealth().LastActionHealthChangeFlags, immune | attack);
    EXPECT_TRUE(EnemyHealth().LastActionTotalHealthChanges.empty());
}

// A weak spot or a resistance is named only where it changed the blow: under a heavy defence an attack of 8 and one of
// 10 both come out at the least blow of 1, and the word of a weak spot would stand over a blow no larger than a plain
// one.
TEST_F(Rules, AWeakSpotOrAResistanceIsNamedOnlyWhereItChangedTheBlow) {
    // Left is the enemy's health out of 30 after one strike of 8. A weakness of 0.25 makes the 8 a
    // 10 and one of -0.5 makes it a 4, before defence is applied.
    const struct {
        float Weakness;
        int Defence, Left;
        HealthChangeFlag Flags;
    } cases[] = {
        {0.25f, 0, 20, damage | attack | strong},  // 10
        {-0.5f, 0, 26, damage | attack | weak},    // 4
        {0.25f, 8, 23, damage | attack | strong},  // 10 x 10 / 16 = 6.25, up to 7, against 4
        {0.25f, 100, 29, damage | attack},         // 0.5 and 0.32, both 1
        {-0.5f, 100, 29, damage | attack},         // 0.08 and 0.32, both 1
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(fmt::format("weakness {} against defence {}", test.Weakness, test.Defence));
        // A fresh room for each row puts health back to 30 and keeps the weakness of one row from
        // adding to that of the next.
        Face("Test/Hitter");
        Enemy().GetOrAddCEComponent<KorvexCEDefense>().SetValue(test.Defence);
        Enemy().GetOrAddCEComponent<KorvexCEWeakness>().AddWeakness(DamageType::Basic, test.Weakness);
        Strike();
        EXPECT_EQ(Health(Enemy()), test.Left);
        EXPECT_EQ(EnemyHealth().LastActionHealthChangeFlags, test.Flags);
        UnloadBattle();
    }
}

TEST_F(Rules, DeathIsResistedByOneHealthOrByAvoidingTheHit) {
    Face("Test/Hitter");
    auto& resistance = Enemy().GetOrAddCEComponent<KorvexCEResistDeath>();
    resistance.SetValue(1);
    // At 5 health a blow of 8 would kill. The default mechanism stops the fall at 1 and spends the
    // single point of resistance.
    EnemyHealth().SetValue(5);
    Strike();
    EXPECT_EQ(Health(Enemy()), 1);
    EXPECT_EQ(resistance.Value(), 0);
    EXPECT_TRUE(Engine::HasAll(EnemyHealth().LastActionHealthChangeFlags, resistDeath));

    resistance.SetValue(1);
    // With this mechanism the hit is avoided as a whole: health stays at 1, and the flags are
    // exactly dodge and attack, with no resistDeath left over from the blow before.
    resistance.ResistMechanism = ResistDeathMechanism::Dodge;
    Strike();
    EXPECT_EQ(Health(Enemy()), 1);
    EXPECT_EQ(resistance.Value(), 1) << "avoiding the hit spends nothing";
    EXPECT_EQ(EnemyHealth().LastActionHealthChangeFlags, dodge | attack);

    // The mechanism is still Dodge, but without a point of resistance it does not help, so the
    // blow takes the last health and the enemy leaves the simulation.
    resistance.SetValue(0);
    Strike();
    EXPECT_FALSE(Enemy().InSimulation());
    EXPECT_EQ(EnemyHealth().LastActionActualHealthDeaths.back(), true);
}

TEST_F(Rules, HealsRoundUp) {
    Face("Test/Healer");
    // Starting at 1 of 25 leaves room for everything, 1 + 3 + 13 = 17, so the maximum cannot hide
    // the rounding. Each heal is rounded on its own: rounding the sum of 2.1 and 12.5 would give
    // 15, not 16.
    EnemyHealth().MaxValue = 25;
    EnemyHealth().SetValue(1);
    Strike();
    // 2.1 gives 3, and half of 25 gives 13.
    EXPECT_EQ(Health(Enemy()), 17);
    EXPECT_THAT(EnemyHealth().LastActionTotalHealthChanges, testing::ElementsAre(3, 13));
    EXPECT_EQ(EnemyHealth().LastHealerEntity, &Hero());
}

TEST_F(Rules, LookingAtAnActionGrantsNothingOfWhatItWouldDo) {
    Face("Test/Readier");
    const auto quota = Enemy().Behaviour->ActionQuota;
    // Held by reference, so the later checks see the live state of the enemy's wrappers. The size
    // is asserted because the entries 1 and 2 are indexed directly.
    const auto& wrappers = Enemy().AttackGenerator->EffectInstanceWrappers;
    ASSERT_EQ(wrappers.size(), 3);

    Hero().SimulateAttack(Enemy(), *Hero().CurrentCell);
    EXPECT_TRUE(wrappers[1]->Disabled);
    EXPECT_TRUE(wrappers[2]->Disabled);
    EXPECT_EQ(Enemy().Behaviour->ActionQuota, quota);

    // The same action carried out for real does grant its effects, and they land on the enemy that
    // was struck. This shows that the unchanged values above come from the preview and not from an
    // action without effect.
    Strike();
    EXPECT_FALSE(wrappers[1]->Disabled);
    EXPECT_FALSE(wrappers[2]->Disabled);
    EXPECT_NE(Enemy().Behaviour->ActionQuota, quota);
}

TEST_F(Rules, ARangeIsTurnedByItsDirection) {
    LoadRoom("{Map: '. 1 . d', Legend: {d: Test/Dummy}}");
    const auto direction = [&](Direction way, const KorvexEntityBase* destination, bool face = false) {
        return KorvexCEEffectInstance::GetAbilityRangeDirection(way, &Hero(), destination, face);
    };
    // The hero has not moved yet, so there is no previous cell to take a difference from, and the
    // direction falls back to (0, 1).
    ASSERT_EQ(Hero().LastCell, nullptr);
    EXPECT_EQ(direction(Direction::PreviousToCurrentCell, nullptr), Vec2i(0, 1)) << "nowhere to come from";
    EXPECT_EQ(direction(Direction::SourceToDestination, nullptr), Vec2i(0, 1));
    // The fallback depends on the kind: SourceToDestination without a destination gives (0, 1),
    // but DestinationForward gives a zero vector, and so does SourceBackward even with a
    // destination.
    EXPECT_EQ(direction(Direction::DestinationForward, nullptr), Vec2i(0, 0));
    EXPECT_EQ(direction(Direction::SourceBackward, &Enemy()), Vec2i(0, 0));
    EXPECT_EQ(direction(Direction::SourceForward, &Enemy()), Hero().Forward);
    // Asked to face its destination, the source's forward becomes the offset to it. The hero is in
    // column 2 and the enemy in column 4, so the result is (2, 0), not shortened to one cell.
    EXPECT_EQ(direction(Direction::SourceForward, &Enemy(), true), Vec2i(2, 0));
    EXPECT_EQ(direction(Direction::DestinationToSource, &Enemy()), Vec2i(-2, 0));
    EXPECT_EQ(KorvexCEEffectInstance::GetAbilityRangeDirection(Direction::SourceForward, nullptr, &Enemy(), true),
              Vec2i(0, 0));

    // A step from column 2 to column 1 sets the last cell, and current minus previous is (-1, 0).
    ASSERT_TRUE(Hero().MovePathAsync({&Cell(1, 1)}, nullptr).IsCompleted());
    EXPECT_EQ(direction(Direction::PreviousToCurrentCell, nullptr), Vec2i(-1, 0));
}

TEST_F(Rules, AShoveDrivesItsTargetACellAtATimeUntilSomethingStopsIt) {
    // Kicked with the strength of 10, which is two cells to go.
    const struct {
        const char* Map;
        int Column;
        bool Collides;
    } cases[] = {
        {"1 d . #", 3, true},
        // The ring of dead cells around the board stops it as a wall does.
        {"1 d .", 3, true},
        {"1 d . . .", 4, false},
    };
    for (const auto& [map, column, collides] : cases) {
        SCOPED_TRACE(map);
        LoadRoom(fmt::format("{{Map: '{}', Legend: {{d: Test/Dummy}}}}", map));
        // Through the rules' own action, with the kick a turn's quota would grant.
        Hero().Behaviour->AttackActionCount_ = 1;
        Hero().Behaviour->InteractAsync(Enemy()).Forget();
        EXPECT_EQ(Enemy().CurrentCell.Get(), &Cell(column, 1));
        // Only a collision costs health here. A shove that runs its full length leaves the target
        // at 30.
        EXPECT_EQ(Health(Enemy()) < 30, collides);
        UnloadBattle();
    }

    // Mitigation of 10 against defence 5 at scale 2 is 10.
    Define("Test/Guard: !TestFighter {Defence: 5, BehaviourOverride: Test/Idle}");
    LoadRoom("{Map: '1 g #', Legend: {g: Test/Guard}}");
    // A shove's preview is a positive amount, unlike that of an attack, and it neither hurts nor
    // moves the guard.
    EXPECT_EQ(Hero().SimulateShove(Enemy(), *Hero().CurrentCell), 20);
    EXPECT_EQ(Health(Enemy()), 30);
    EXPECT_EQ(Enemy().CurrentCell.Get(), &Cell(2, 1));
}

TEST_F(Rules, RandomPicksTakeTheFavouredFirstAndNoneTwice) {
    LoadRoom("{Map: '1 d d d d', Legend: {d: Test/Dummy}}");
    DistributorTargets_Random random;
    random.Include = GridEntityCategory::Combatant;
    // Two favoured places are asked for but there is only one player. The hero takes the first
    // place and enemies fill the other two, so the total of three still holds.
    random.FavouredTargets = GridEntityCategory::Player;
    random.NumberOfFavouredTargets = 2;
    random.NumberOfTargets = 3;
    const Selection picked = random.GetTargetEntities(Enemy());
    ASSERT_EQ(picked.size(), 3);
    EXPECT_EQ(picked[0], &Hero());
    EXPECT_TRUE(picked[1]->HasCategory(GridEntityCategory::Enemy));
    EXPECT_NE(picked[1], picked[2]);
    EXPECT_TRUE(picked[2]->HasCategory(GridEntityCategory::Enemy));

    // With nothing taken off the chance, the chain reaches every other hero; a preview reaches no one else.
    UnloadBattle();
    LoadRoom("{Map: '1 2 3 d', Legend: {d: Test/Dummy}}", {"Test/Dummy", "Test/Dummy", "Test/Dummy"});
    ReceiverTargets_SelectionAndOthers chain;
    // Five others are wanted and only two exist, so the result is the start plus two, 3 in all,
    // with no hero counted twice.
    chain.NumberOfOthersToSelect = 5;
    EXPECT_EQ(chain.GetTargetReceivers(Hero(), Hero(), false).size(), 3);
    EXPECT_EQ(chain.GetTargetReceivers(Hero(), Hero(), true).size(), 1);
    // From the hero in column 3 only column 2 is within one cell. Column 1 is two away from the
    // start but one from the second hero, so measuring from the start would give 2.
    chain.MaxDistanceBetween = 1;
    EXPECT_EQ(chain.GetTargetReceivers(Hero(2), Hero(2), false).size(), 3) << "it leaps on from the last one reached";
}

TEST_F(Rules, AMoveEndsWhereTheBudgetRunsOutOnACellThatIsFree) {
    LoadRoom("{Map: '1 . ~ . d d .', Legend: {d: Test/Dummy}}");
    auto& mover = *Hero().KorvexCEMover;
    // Writes the budget, builds a path that leaves out the starting cell, and gives back the
    // columns that the mover keeps.
    const auto trimmed = [&](int budget, std::vector<int> columns) {
        mover.SetValue(budget);
        KorvexCEMover::Path path;
        for (const int x : columns) path.emplace_back(&Cell(x, 1));
        std::vector<int> kept;
        for (const auto& cell : mover.FilterPathToStepRange(path)) kept.push_back(cell->GridCoordinates().x);
        return kept;
    };
    // Cell counts columns from 1, but grid coordinates may start elsewhere. Expected columns are
    // shifted by the coordinate of column 1, so column x becomes x + left - 1.
    const int left = Cell(1, 1).GridCoordinates().x;
    const auto columns = [&](std::vector<int> xs) {
        for (int& x : xs) x += left - 1;
        return xs;
    };
    // Column 2 costs 1 and the rough column 3 costs 2, which uses up the 3, so column 4 is cut
    // off.
    EXPECT_EQ(trimmed(3, {2, 3, 4}), columns({2, 3})) << "the rough ground costs two";
    // Enemies stand in columns 5 and 6. A path that ends on them is cut back to the last free
    // cell, 4, while one that goes on to column 7 is kept whole.
    EXPECT_EQ(trimmed(10, {2, 3, 4, 5, 6}), columns({2, 3, 4})) << "not on top of the enemies";
    EXPECT_EQ(trimmed(10, {2, 3, 4, 5, 6, 7}), columns({2, 3, 4, 5, 6, 7})) << "but through them";
    EXPECT_EQ(trimmed(0, {2}), columns({}));
}

TEST_F(Rules, MissAndDodgeRecordTheAttackAndObeyTheirForcedResults) {
    Face("Test/Fighter");
    const auto& strength = *Hero().GetCEComponent<KorvexCEStrength>();
    // The last attacked entity is cleared before each check, so finding the enemy there afterwards
    // proves that this very call recorded it, in a preview as well.
    const auto fails = [&](CEFailConditionBase& condition, bool simulated = false) {
        Hero().GetOrAddCEComponent<KorvexCEStrength>().LastAttackedEntity = nullptr;
        const bool failed = condition.CheckFailCondition(Hero(), Enemy(), CombatEffectPhase::Attack, simulated);
        EXPECT_EQ(strength.LastAttackedEntity, &Enemy()) << "recorded whatever the result";
        EXPECT_EQ(strength.LastAttackedCellIndex, Enemy().CurrentCell->Index);
        return failed;
    };

    CEFailConditionAttackMiss miss;
    EXPECT_FALSE(fails(miss)) << "a hit chance of 1 never misses";
    // Both are forced at once, in a preview: the miss wins over the forced hit and over the rule
    // that a preview never misses.
    miss.ForceMiss = miss.ForceHit = true;
    EXPECT_TRUE(fails(miss, true)) << "a forced miss wins over everything";
    miss.ForceMiss = miss.ForceHit = false;
    Hero().GetOrAddCEComponent<KorvexCEAccuracy>().SetValue(0);
    EXPECT_FALSE(fails(miss, true)) << "a preview never misses";
    EXPECT_TRUE(fails(miss));

    CEFailConditionAttackDodge dodge;
    EXPECT_FALSE(fails(dodge)) << "no dodge component";
    auto& chance = Enemy().GetOrAddCEComponent<KorvexCEDodge>();
    chance.SetValue(99);
    EXPECT_TRUE(fails(dodge)) << "99 dodges every roll";
    EXPECT_FALSE(fails(dodge, true));
    // A forced hit beats even a dodge of 99.
    dodge.ForceHit = true;
    EXPECT_FALSE(fails(dodge));
    // ForceHit is still set, so this shows a forced dodge winning over it, and over a chance of 0.
    dodge.ForceDodge = true;
    chance.SetValue(0);
    EXPECT_TRUE(fails(dodge));

    // The chance that the aim shows is how often the roll dodges.
    CEFailConditionAttackDodge roll;
    // Over 20000 rolls the share strays by a standard error of at most about 0.35 points, so a
    // tolerance of 1.5 leaves more than four of them and a chance failure is very unlikely.
    for (const int value : {0, 1, 16, 60, 99}) {
        chance.SetValue(value);
        constexpr int rolls = 20000;
        int dodged = 0;
        for (int i = 0; i < rolls; ++i) dodged += fails(roll) ? 1 : 0;
        EXPECT_NEAR(dodged * 100.0 / rolls, roll.DodgeChance(Enemy()), 1.5) << "dodge " << value;
    }
}

TEST_F(Rules, ChanceAndImmunityConditions) {
    Face("Test/Fighter");
    CEFailConditionChance certain;
    CEFailConditionChance never;
    // A chance of -1 fails on every roll and also in a preview, unlike a miss or a dodge. The
    // untouched default never fails.
    never.Chance = -1;
    for (int roll = 0; roll < 50; ++roll) {
        EXPECT_FALSE(certain.CheckFailCondition(Hero(), Enemy(), CombatEffectPhase::Attack, false));
        EXPECT_TRUE(never.CheckFailCondition(Hero(), Enemy(), CombatEffectPhase::Attack, true));
    }

    CEFailConditionStatusImmunity burn;
    burn.StatusType = StatusType::Burn;
    const auto fails = [&](KorvexEntityBase& target) {
        return burn.CheckFailCondition(Hero(), target, CombatEffectPhase::Attack, false);
    };
    // The tile stands for an entity without the immunity component. It counts as immune, so adding
    // the component is what opens the enemy to a status, and only an entry for Burn closes it
    // again.
    KorvexEntityBase& floor = *Cell(2, 1).Tile;
    ASSERT_EQ(floor.GetCEComponent<KorvexCEStatusImmunity>(), nullptr);
    EXPECT_TRUE(fails(floor)) << "nothing without the component takes a status";
    auto& immunity = Enemy().GetOrAddCEComponent<KorvexCEStatusImmunity>();
    EXPECT_FALSE(fails(Enemy()));
    immunity.AddImmunity(StatusType::Stun);
    EXPECT_FALSE(fails(Enemy()));
    immunity.AddImmunity(StatusType::Burn);
    EXPECT_TRUE(fails(Enemy()));
}

TEST_F(Rules, AnAbilityGetsBackOneUseInEachRefreshPhase) {
    auto& ability = Engine::SceneObject::Create("Ability").AddComponent<AbilityGenerator>();
    ability.AbilityUsePerPhase = 2;
    ability.ResetToInitialValue();
    EXPECT_EQ(ability.CurrentAbilityUseCount, 2);
    ability.CurrentAbilityUseCount = 0;
    // From 0 the uses go to 1, then 2, then stay at the limit of 2. The change reports what was
    // really gained, so it is 0 the third time.
    for (const auto& [count, change] : {std::pair(1, 1), {2, 1}, {2, 0}}) {
        ability.PhaseNotify(CombatEffectPhase::TurnStart);
        EXPECT_EQ(ability.CurrentAbilityUseCount, count);
        EXPECT_EQ(ability.AbilityPointChange, change);
    }

    ability.AbilityUsePerPhase = -1;
    ability.ResetToInitialValue();
    EXPECT_EQ(ability.CurrentAbilityUseCount, AbilityGenerator::UnlimitedUses);
    // A finite count written by hand is put back to unlimited by the next refresh, and the change
    // reported is 0.
    ability.CurrentAbilityUseCount = 5;
    ability.PhaseNotify(CombatEffectPhase::TurnStart);
    EXPECT_EQ(ability.CurrentAbilityUseCount, AbilityGenerator::UnlimitedUses);
    EXPECT_EQ(ability.AbilityPointChange, 0);
}

TEST_F(Rules, ALeaderTakesItsSideWithItUnlessAGuardianLives) {
    LoadRoom("{Map: 1 d d d, Legend: {d: Test/Dummy}}");
    Enemy(0).KillAllAlliesOnDeath = true;
    // The exception names the third enemy. While it lives, the leader's death leaves the second
    // enemy standing.
    Enemy(0).KillAllAlliesOnDeathUnlessTheseAlive = {Enemy(2)};
    EnemyHealth().SetValue(0);
    EXPECT_FALSE(Enemy(0).InSimulation());
    EXPECT_TRUE(Enemy(1).InSimulation()) << "the guardian still stands";

    // The expected error is announced before the write that raises it: setting a dead combatant's
    // health to 0 again reports a second death.
    ExpectError("DEATH! when already dead! " + Enemy(0).Owner().Name());
    EnemyHealth().SetValue(0);

    Enemy(1).KillAllAlliesOnDeath = true;
    // The value is held at 0 and still counts as a death. This leader names no guardian, so the
    // last enemy falls too, but the hero on the other side does not.
    Enemy(1).GetCEComponent<KorvexCEHealth>()->SetValue(-4);
    EXPECT_EQ(Health(Enemy(1)), 0);
    EXPECT_FALSE(Enemy(2).InSimulation());
    EXPECT_TRUE(Hero().InSimulation());
}

TEST_F(Rules, ACriticalHitAddsHalfAgainAndAPercentUnlessTheTargetAvoidsIt) {
    Face("Test/Critic");
    // Dexterity 20 against 0 reaches the capped chance of 100, which no draw exceeds.
    EXPECT_EQ(Hero().SimulateAttack(Enemy(), *Hero().CurrentCell), -8) << "a preview adds no critical damage";
    Strike();
    // A missing critical damage bonus counts as 1: 8 x 1.01 x 1.5 = 12.12, rounded up.
    EXPECT_EQ(Health(Enemy()), 17);
    EXPECT_EQ(EnemyHealth().LastActionHealthChangeFlags, damage | attack | critical);
    EXPECT_EQ(Hero().GetCEComponent<KorvexCEStrength>()->LastDamageAmount, 13);

    // Avoidance of 100 cancels the capped chance, so the second blow is a plain 8 and 17 - 8 = 9.
    Enemy().GetOrAddCEComponent<KorvexCECriticalAvoidance>().SetValue(100);
    Strike();
    EXPECT_EQ(Health(Enemy()), 9);
    EXPECT_EQ(EnemyHealth().LastActionHealthChangeFlags, damage | attack);
}

TEST_F(Rules, AFoeOnWatchStrikesAHeroWhoWalksIntoItsReachUnlessItHasFallen) {
    for (const bool fallen : {false, true}) {
        SCOPED_TRACE(fallen ? "fallen" : "standing");
        LoadRoom("{Map: '1 . . d', Legend: {d: Test/Dummy}}");
        Combatant& watcher = Enemy();
        // The watch is set up in both rounds and the watcher removed only afterwards, so the two
        // rounds differ in nothing but its fall.
        watcher.AttackGenerator->EnableOverwatch();
        watcher.CacheReachableTiles();
        if (fallen) watcher.RemoveFromSimulation();
        // The hero is named as the acting combatant by hand, since the test moves it without going
        // through the turn order.
        Simulator->CurrentCombatEntity = &Hero();
        const int before = Health(Hero());
        Hero().Behaviour->MoveActionCount_ = 1;
        Hero().Behaviour->MoveAsync({&Cell(2, 1), &Cell(3, 1)}, nullptr).Forget();
        // The move is not awaited, so time has to pass for the walk and the answering strike. The
        // hero still reaches the second cell, so being struck does not cut the move short.
        Wait(2);
        EXPECT_EQ(Hero().CurrentCell.Get(), &Cell(3, 1));
        if (fallen) {
            EXPECT_EQ(Health(Hero()), before);
        } else {
            EXPECT_LT(Health(Hero()), before);
        }
        UnloadBattle();
    }
}

}  // namespace
