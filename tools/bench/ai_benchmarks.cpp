#include <benchmark/benchmark.h>

#include <ctime>

#include "combat/behaviours/behaviour_simple.h"
#include "combat/simulation/battle/combat_simulator.h"
#include "combat/simulation/battle/simulation_command_system.h"
#include "support/battle_fixture.h"

namespace {

using namespace Korvex::Combat;

/// The standard AI, with its decision opened up so that a turn can be played without the driver's frames.
class TimedAi : public BehaviourSimple {
public:
    void PlayTurn() {
        RefreshBehaviour();
        for (bool more = true; more;) {
            ClearCache();
            CacheReachableTiles();
            CacheReachableEnemies();
            CacheReachableProps();
            CacheAbilityPickableEntities();
            CacheReachableAbilityTargets();
            CacheAbilityPickablesWithValidCombatantTargets();
            Engine::Task<bool> step = MakeActionDecision();
            // Only ending the turn waits, for one frame; the rules are done by then.
            more = step.IsCompleted() && step.Result();
        }
    }
};

/// An unseen battle of three heroes against six enemies that can use an ability, with health enough that nobody falls.
class AiTurnBoard : public Testing::BattleFixture {
public:
    AiTurnBoard() { Types.Add<TimedAi>("TimedAi"); }
    void TestBody() override {}

    void Load() {
        SetUp();
        UseSource("combat/behaviours.yaml");
        Define(R"(
Bench/Ai: !TimedAi {Phases: [{Use: Behaviours/_Phase, AbilityTargetingOverrideAssetRef: Targeting/AbilityNearest}]}
# An ability aimed at a hero two or three cells away, weighed from wherever the enemy can walk.
Bench/Enemy: !TestFighter
  {Health: 100000, Strength: 1, Movement: 4, AbilityRecord: Enemies/Abilities/Hook, BehaviourOverride: Bench/Ai}
Bench/Hero: !TestFighter {Health: 100000, Strength: 1, BehaviourOverride: Test/Idle}
)");
        LoadRoom(R"(Legend: {e: Bench/Enemy, b: Combat/Prop}
Map: |
  . e . e . e . .
  . . . . . . . .
  . b . ~ ~ . . .
  . . # . . b . .
  . e . e . . e .
  . . . . . . . .
  . . . ^ . . . .
  . 1 . 2 . 3 . .)",
                 {"Bench/Hero", "Bench/Hero", "Bench/Hero"});
    }

    TimedAi& Ai(size_t index) const { return dynamic_cast<TimedAi&>(*Enemy(index).Behaviour); }
    /// Nobody plays the commands that a turn queued.
    void DropCommands() const { Simulator->SimulationCommandSystem->Clear(); }
    void Finish() { TearDown(); }
};

/// The processor time of one enemy's whole turn: the analysis before each step, the choice, and the rules it runs.
void AiTurn(benchmark::State& state) {
    AiTurnBoard board;
    board.Load();
    size_t turn = 0;
    for (auto _ : state) {
        const std::clock_t start = std::clock();
        board.Ai(turn++ % 6).PlayTurn();
        state.SetIterationTime(static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC);
        state.PauseTiming();
        board.DropCommands();
        board.Step();
        state.ResumeTiming();
    }
    board.Finish();
}
BENCHMARK(AiTurn)->Name("Battle/AiTurn")->UseManualTime()->Iterations(120)->Unit(benchmark::kMillisecond);

}  // namespace
