/*
 * Checks how two ability strategies choose a target, one by lowest health and one by a list of
 * tiles per round. Each test loads a room with both casters and three patients, fills the caster's
 * map of reachable targets through Offer, then asks the strategy of the caster's first phase
 * through Choice. No turn is played, so healths, flags and the round count are set by hand.
 */
#include "combat/behaviours/behaviour_simple.h"
#include "combat/behaviours/targeting/ability_strategies.h"
#include "combat/simulation/battle/combat_simulator.h"
#include "combat/simulation/stats/korvex_ce_health.h"
#include "support/battle_fixture.h"

namespace {

using namespace Korvex::Combat;

// The top row of the map fixes the order that the accessors below count on: h is enemy 0, a, b and
// c are 1 to 3, and k is 4. Patients have 100 health, so a health set in a test is also a
// percentage.
constexpr const char* Content = R"(
Test/MedicTargeting: !BehaviourTargetingAbilityLowestHealth {}
Test/Medic: !BehaviourSimple {Phases: [{Use: Behaviours/_Phase, AbilityTargetingOverrideAssetRef: Test/MedicTargeting}]}
Test/RoundTargeting: !BehaviourTargetingAbilityTargetPerRoundOrRandom {TargetTilePerRound: [0, -1]}
Test/Timekeeper: !BehaviourSimple {Phases: [{Use: Behaviours/_Phase, AbilityTargetingOverrideAssetRef: Test/RoundTargeting}]}
Test/Healer: !TestFighter {Health: 100, BehaviourOverride: Test/Medic}
Test/Keeper: !TestFighter {Health: 100, BehaviourOverride: Test/Timekeeper}
Test/Patient: !TestFighter {Health: 100, BehaviourOverride: Test/Idle}
Test/Ward: !Room
  Legend: {h: Test/Healer, k: Test/Keeper, a: Test/Patient, b: Test/Patient, c: Test/Patient}
  Map: |
    h a b c k
    . . . . .
    . . 1 . .
)";

class Targeting : public Testing::BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        UseSource("combat/behaviours.yaml");
        Define(Content);
        LoadBattleOf("Test/Ward");
    }

    void LoadBattleOf(const std::string& room) {
        Define("Test/WardBattle: !Encounter {RoomInstanceSets: " + room + "}");
        LoadBattle("Test/WardBattle", {"Test/Dummy"});
    }

    static BehaviourTargetingAbilityBase& AbilityStrategy(const KorvexEntityBase& entity) {
        return *entity.Behaviour->Phases.front().AbilityTargeting();
    }

    /// Offers the ability every patient, from where the caster stands, in the order given.
    static void Offer(const KorvexEntityBase& caster, const std::vector<KorvexEntityBase*>& patients) {
        // Emptied first, or a patient from an earlier call would still be a candidate.
        auto& offered = caster.Behaviour->ReachableAbilityPickablesByTarget;
        offered.clear();
        for (KorvexEntityBase* patient : patients) offered.TryAdd(patient, {nullptr, patient});
    }

    KorvexEntityBase* Choice(const KorvexEntityBase& caster) const {
        KorvexEntityBase* pickable = nullptr;
        std::shared_ptr<EntityPathPair> pathPair;
        // A refusal becomes a null pointer, whatever GetTarget may have written to pickable by
        // then.
        return AbilityStrategy(caster).GetTarget(pickable, pathPair) ? pickable : nullptr;
    }

    static void SetHealth(KorvexEntityBase& entity, int health) {
        entity.GetCEComponent<KorvexCEHealth>()->SetValue(health);
    }

    Combatant& Caster() const { return Enemy(0); }
    Combatant& Patient(int index) const { return Enemy(static_cast<size_t>(index) + 1); }
    Combatant& Keeper() const { return Enemy(4); }
};

TEST_F(Targeting, TheHealerPicksTheMostWoundedBelowItsThreshold) {
    // Healths of the three patients, and which one is chosen (-1: none). 60 of 100 is not below 60%.
    const struct {
        int Healths[3];
        int Chosen;
    } cases[] = {
        {{100, 59, 100}, 1}, {{100, 60, 100}, -1}, {{50, 50, 100}, 0}, {{90, 30, 20}, 2}, {{100, 100, 100}, -1}};
    // A patient at 59 qualifies and one at 60 does not; 20 beats 30, and of two at 50 the one
    // offered first wins.
    for (const auto& step : cases) {
        for (int i = 0; i < 3; ++i) SetHealth(Patient(i), step.Healths[i]);
        Offer(Caster(), {&Patient(0), &Patient(1), &Patient(2)});
        EXPECT_EQ(Choice(Caster()), step.Chosen < 0 ? nullptr : &Patient(step.Chosen)) << step.Chosen;
    }
}

TEST_F(Targeting, TheAbilityGateRefusesTheProvokedAndANoughtChance) {
    // At 10 of 100 this patient is well below the threshold, so the refusals further down come
    // from the flag and the chance.
    SetHealth(Patient(0), 10);
    Offer(Caster(), {&Patient(0)});
    ASSERT_EQ(Choice(Caster()), &Patient(0));

    Caster().EntityFlags = Caster().EntityFlags | EntityFlag::Provoked;
    EXPECT_EQ(Choice(Caster()), nullptr);
    // Lifts the provocation, so that the next refusal comes from the chance alone.
    Caster().EntityFlags = EntityFlag::None;
    AbilityStrategy(Caster()).ChanceToUseAbility = 0;
    EXPECT_EQ(Choice(Caster()), nullptr);
}

TEST_F(Targeting, TheRoundListNamesATileOnEvenRoundsAndLeavesOddOnesToChance) {
    // Entry 0 of the list names the grid index of the first patient's cell.
    auto& strategy = static_cast<BehaviourTargetingAbilityTargetPerRoundOrRandom&>(AbilityStrategy(Keeper()));
    // Patient 2 is offered last, so a strategy that merely took the first candidate would fail on
    // the even rounds.
    strategy.TargetTilePerRound[0] = Patient(2).OccupiedCell()->Index;
    int chosenOnOddRounds = 0;
    // Rounds 2 to 41 give twenty even and twenty odd ones. Round 2 falls on entry 0, the tile;
    // round 3 falls on entry 1, whose -1 leaves the pick to chance.
    for (int round = 2; round < 42; ++round) {
        Simulator->RoundCount = round;
        Offer(Keeper(), {&Patient(0), &Patient(1), &Patient(2)});
        KorvexEntityBase* chosen = Choice(Keeper());
        ASSERT_NE(chosen, nullptr);
        if (round % 2 == 0) {
            EXPECT_EQ(chosen, &Patient(2)) << round;
        } else if (chosen != &Patient(2)) {
            ++chosenOnOddRounds;
        }
    }
    // At random, two of three odd rounds pick another patient; twenty odd rounds that never do are a broken draw.
    EXPECT_GT(chosenOnOddRounds, 0);
    // The round count still stands at 41, an odd round, so here the random pick has nothing to
    // draw from.
    Offer(Keeper(), {});
    EXPECT_EQ(Choice(Keeper()), nullptr);
}

}  // namespace
