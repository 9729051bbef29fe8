// Starting battles from the development scenes, before any game flow leads to one.
#include "combat/scene/combat_test_bed.h"
#include "combat/simulation/battle/combat_simulator.h"
#include "drive/steps/steps.h"
#include "engine/scene/world.h"

namespace Drive {

void AddBattleSteps(StepTable& steps) {
    steps.Add("load test battle", "[within SECONDS]: the scene's test bed loads its battle, up to its first room",
              [](Driver& driver, Arguments& words) {
                  driver.App();
                  auto* bed = Engine::Scenes().FindComponent<Korvex::Combat::CombatTestBed>();
                  if (!bed) throw Failure("no test bed is active");
                  const Engine::Ref<Korvex::Combat::CombatTestBed> held = bed;
                  held->LoadCombatSceneAsyncFireAndForget();
                  driver.StepUntil("the battle to load", [&] {
                      return held && held->CombatSimulator && held->CombatSimulator->CurrentRoomIndex >= 0 &&
                             held->CombatSimulator->CombatVisualiser;
                  }, words.Limit());
              });
}

}  // namespace Drive
