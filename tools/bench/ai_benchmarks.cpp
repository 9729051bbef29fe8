#include <benchmark/benchmark.h>

#include <chrono>
#include <set>
#include <string>

#include <fmt/format.h>

#include "combat/behaviours/behaviour_simple.h"
#include "combat/simulation/battle/combat_simulator.h"
#include "combat/simulation/battle/simulation_command_system.h"
#include "engine/base/text.h"
#include "heroes/character_instance_data.h"
#include "heroes/scriptable_character_init_data.h"
#include "support/autoplay_battles.h"
#include "support/battle_fixture.h"

namespace {

using namespace Korvex::Combat;
using Clock = std::chrono::steady_clock;

double Seconds(Clock::duration duration) {
    return std::chrono::duration<double>(duration).count();
}

/// Plays one whole turn of any copy of the standard AI without the driver's frames: the analysis before each step,
/// the choice, and the rules that it runs. A member pointer named through this class reaches the protected steps.
class TurnPlayer : public BehaviourSimple {
public:
    static void PlayTurn(BehaviourSimple& ai) {
        ai.RefreshBehaviour();
        for (bool more = true; more;) {
            (ai.*(&TurnPlayer::ClearCache))();
            ai.CacheReachableTiles();
            ai.CacheReachableEnemies();
            (ai.*(&TurnPlayer::CacheReachableProps))();
            (ai.*(&TurnPlayer::CacheAbilityPickableEntities))();
            (ai.*(&TurnPlayer::CacheReachableAbilityTargets))();
            (ai.*(&TurnPlayer::CacheAbilityPickablesWithValidCombatantTargets))();
            Engine::Task<bool> step = (ai.*(&TurnPlayer::MakeActionDecision))();
            // Only ending the turn waits, for one frame; the rules are done by then.
            more = step.IsCompleted() && step.Result();
        }
    }
};

class Board : public Testing::BattleFixture {
public:
    void TestBody() override {}
    void Open() {
        SetUp();
        UseSource("combat/behaviours.yaml");
        Define(Testing::AutoHeroes);
    }
    void Finish() { TearDown(); }

    BehaviourSimple& Ai(size_t index) const { return dynamic_cast<BehaviourSimple&>(*Enemy(index).Behaviour); }
    /// Nobody plays the commands that a turn queued.
    void DropCommands() const { Simulator->SimulationCommandSystem->Clear(); }

    using BattleFixture::Define;
    using BattleFixture::LoadBattle;
    using BattleFixture::LoadRoom;
    using BattleFixture::PlayToEnd;
    using BattleFixture::Simulator;
    using BattleFixture::UnloadBattle;
};

/// Times whole turns of the enemies in turn, each as `TurnPlayer` plays it; the battle's commands are dropped.
void TimeTurns(benchmark::State& state, Board& board, size_t enemies) {
    size_t turn = 0;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        TurnPlayer::PlayTurn(board.Ai(turn++ % enemies));
        state.SetIterationTime(Seconds(Clock::now() - start));
        state.PauseTiming();
        board.DropCommands();
        board.Step();
        state.ResumeTiming();
    }
}

/// Three heroes against six enemies that can use an ability, with health enough that nobody falls, on 8 by 8 cells.
void AiTurn(benchmark::State& state, const std::string& ability, const std::string& targeting) {
    Board board;
    board.Open();
    board.Define(fmt::format(R"(
Bench/Ai: !BehaviourSimple {{Phases: [{{Use: Behaviours/_Phase, AbilityTargetingOverrideAssetRef: {1}}}]}}
Bench/Enemy: !TestFighter
  {{Health: 100000, Strength: 1, Movement: 4, AbilityRecord: {0}, BehaviourOverride: Bench/Ai}}
Bench/Hero: !TestFighter {{Health: 100000, Strength: 1, BehaviourOverride: Test/Idle}}
)",
                             ability, targeting));
    board.LoadRoom(R"(Legend: {e: Bench/Enemy, b: Combat/Prop}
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
    TimeTurns(state, board, 6);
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

/// An open room of 32 by 32 cells, near the size of the largest maps of the genre, with one foe of each authored kind
/// that keeps to its own behaviour anywhere (the cannoneer's pattern names cells of his own room). The heroes only
/// stand and take it, so the foes walk the room for many turns before they close in.
void AiTurnOpen32(benchmark::State& state) {
    Board board;
    board.Open();
    board.Define("Bench/Hero: !TestFighter {Health: 100000, Strength: 1, BehaviourOverride: Test/Idle}");
    // One row further from each other than in the recorded battles, for a longer walk.
    const std::string room = Testing::OpenRoomOfEveryFoe(1, 30);
    board.LoadRoom(room, {"Bench/Hero", "Bench/Hero", "Bench/Hero"});
    TimeTurns(state, board, 6);
    board.Finish();
}
BENCHMARK(AiTurnOpen32)->Name("Battle/AiTurn/Open32")->UseManualTime()->Iterations(120)->Unit(benchmark::kMillisecond);

/// The road of the ambush, the deserters' checkpoint, the authored boss battles and the cannoneer's battery, with
/// their own foes, fought to the end by three heroes under auto-play: every foe's behaviour that these rooms hold, the
/// first act's that come down to fight and the later acts' that hold their exits, with walks, abilities and deaths.
/// The checkpoint's mender is the one foe here who heals on the first act's behaviour. The time
/// is that of the frames in which someone acts, rules and AI and the battle's frame together, divided by the turns
/// taken.
void AiTurnAuthored(benchmark::State& state) {
    const struct {
        const char* Encounter;
        uint64_t Seed;
        int Level;
    } battles[] = {
        {"Encounters/L0_R1_Filler_1", 1, 4}, {"Encounters/L0_R1_Progression_2", 1, 4},
        {"Encounters/L0_Boss", 1, 8},        {"Encounters/L1_Boss", 7, 8},
        {"Bench/Battery", 1234, 10},
    };
    Board board;
    board.Open();
    board.Define("Bench/Battery: !Encounter {RoomInstanceSets: [{Room: Rooms/Act3/Battery, Level: 9}]}");
    std::set<std::string> behaviours;
    int turns = 0;
    double acting = 0;
    for (auto _ : state) {
        for (const auto& [encounter, seed, level] : battles) {
            state.PauseTiming();
            Engine::Rng() = Engine::Random(seed);
            board.LoadBattle(encounter, Testing::AutoTeam, level);
            state.ResumeTiming();
            const KorvexEntityBase* previous = nullptr;
            Clock::time_point frameStart = Clock::now();
            board.PlayToEnd([&] {
                const Clock::time_point now = Clock::now();
                const KorvexEntityBase* current = board.Simulator->CurrentCombatEntity.Get();
                if (current) acting += Seconds(now - frameStart);
                if (current && current != previous) {
                    ++turns;
                    if (const auto* combatant = dynamic_cast<const Combatant*>(current);
                        combatant && combatant->CharacterInstanceData &&
                        combatant->CharacterInstanceData->ScriptableData) {
                        behaviours.insert(
                            combatant->CharacterInstanceData->ScriptableData->BehaviourOverride.Address());
                    }
                }
                previous = current;
                frameStart = Clock::now();
            });
            state.PauseTiming();
            board.UnloadBattle();
            state.ResumeTiming();
        }
        state.SetIterationTime(turns ? acting / turns : 0);
        state.counters["Turns"] = turns;
        turns = 0;
        acting = 0;
    }
    for (const char* behaviour :
         {"Behaviours/Melee", "Behaviours/Ranged", "Behaviours/Healer", "Behaviours/Caster", "Behaviours/Ambusher",
          "Behaviours/Boss", "Behaviours/Cannoneer", "Behaviours/Held/Melee", "Behaviours/Held/Ranged",
          "Behaviours/Held/Healer", "Behaviours/Held/Caster"}) {
        if (!behaviours.contains(behaviour)) state.SkipWithError(fmt::format("{} never acted", behaviour).c_str());
    }
    board.Finish();
}
BENCHMARK(AiTurnAuthored)
    ->Name("Battle/AiTurn/Authored")
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

}  // namespace
