#include <benchmark/benchmark.h>

#include <ctime>
#include <string>

#include <fmt/format.h>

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

    /// The enemies carry `ability`, aimed as `targeting` says.
    void Load(const std::string& ability, const std::string& targeting) {
        SetUp();
        UseSource("combat/behaviours.yaml");
        Define(fmt::format(R"(
Bench/Ai: !TimedAi {{Phases: [{{Use: Behaviours/_Phase, AbilityTargetingOverrideAssetRef: {1}}}]}}
Bench/Enemy: !TestFighter
  {{Health: 100000, Strength: 1, Movement: 4, AbilityRecord: {0}, BehaviourOverride: Bench/Ai}}
Bench/Hero: !TestFighter {{Health: 100000, Strength: 1, BehaviourOverride: Test/Idle}}
)",
                           ability, targeting));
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
void AiTurn(benchmark::State& state, const std::string& ability, const std::string& targeting) {
    AiTurnBoard board;
    board.Load(ability, targeting);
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
// A hook aimed at a hero two or three cells away, weighed from wherever the enemy can walk.
BENCHMARK_CAPTURE(AiTurn, Hook, "Enemies/Abilities/Hook", "Targeting/AbilityNearest")
    ->Name("Battle/AiTurn")
    ->UseManualTime()
    ->Iterations(120)
    ->Unit(benchmark::kMillisecond);
// A step through the ground onto any free cell within three, weighed from wherever the enemy can walk: the most cells
// that the analysis must try.
BENCHMARK_CAPTURE(AiTurn, GraveStep, "Enemies/Abilities/GraveStep", "Targeting/AbilityBesideHeroes")
    ->Name("Battle/AiTurn/GraveStep")
    ->UseManualTime()
    ->Iterations(120)
    ->Unit(benchmark::kMillisecond);

}  // namespace
