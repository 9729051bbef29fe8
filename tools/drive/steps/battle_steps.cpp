// Starting battles from the development scenes, before any game flow leads to one.
#include "combat/hud/combat_ui_input_system.h"
#include "combat/scene/combat_test_bed.h"
#include "combat/simulation/battle/combat_simulator.h"
#include "combat/simulation/encounters/encounter.h"
#include "combat/simulation/encounters/encounter_theme.h"
#include "combat/visuals/stage/visuals_stage.h"
#include "core/core_manager.h"
#include "drive/steps/steps.h"
#include "engine/assets/asset_store.h"
#include "engine/scene/world.h"
#include "heroes/character_collection.h"

namespace Drive {

void AddBattleSteps(StepTable& steps) {
    steps.Add(
        "fight", "ENCOUNTER THEME [within SECONDS]: the roster's best three fight it in the combat scene, on auto-play",
        [](Driver& driver, Arguments& words) {
            using namespace Korvex::Combat;
            const std::string encounter = words.Word();
            const std::string theme = words.Word();
            const double limit = words.Limit();
            driver.App();
            auto* roster = Studio::Core::CoreManager::Get<Korvex::Characters::CharacterCollection>();
            if (!roster) throw Failure("there is no roster: start the game first");
            // Only the boot scene stays, as when the combat state takes over from another.
            for (const auto& loaded : Engine::Scenes().LoadedScenes()) {
                if (loaded->Name() == "Boot") continue;
                for (const auto& root : loaded->Roots()) root->SetActive(false);
            }
            const Engine::Ref<Engine::Scene> scene = driver.Await(Engine::Scenes().LoadSceneAsync("Combat"), limit);
            Engine::Ref<CombatSimulator> simulator = Engine::Scenes().FindComponent<CombatSimulator>();
            if (!scene || !simulator) throw Failure("the combat scene has no simulator");
            simulator->Encounter = Engine::Assets().Get<Encounter>(encounter);
            simulator->EncounterThemeAssetRef = AssetReferenceEncounterTheme(theme);
            simulator->CharacterInstanceData = roster->GetTopXCharacters(3);
            driver.Await(simulator->LoadAsync(), limit);
            if (simulator->CombatInput && !simulator->CombatInput->AutoPlay) simulator->CombatInput->OnAutoPlay();
            simulator->Run();
        });
    steps.Add("load test battle", "[within SECONDS]: the scene's test bed loads its battle, up to its first room",
              [](Driver& driver, Arguments& words) {
                  driver.App();
                  auto* bed = Engine::Scenes().FindComponent<Korvex::Combat::CombatTestBed>();
                  if (!bed) throw Failure("no test bed is active");
                  const Engine::Ref<Korvex::Combat::CombatTestBed> held = bed;
                  held->LoadCombatSceneAsyncFireAndForget();
                  driver.StepUntil("the battle to load", [&] { return held && held->IsLoaded(); }, words.Limit());
              });
    steps.Add("run test battle", ": the loaded battle plays on by its own rules, as the combat state starts it",
              [](Driver& driver, Arguments&) {
                  driver.App();
                  auto* simulator = Engine::Scenes().FindComponent<Korvex::Combat::CombatSimulator>();
                  if (!simulator) throw Failure("no battle is loaded");
                  simulator->Run();
              });
    steps.Add("stage",
              "SHOW [within SECONDS]: the visuals stage plays melee, ranged, heal, shove, summon or death, up to "
              "its telling moment",
              [](Driver& driver, Arguments& words) {
                  driver.App();
                  auto* stage = Engine::Scenes().FindComponent<Korvex::Combat::VisualsStage>();
                  if (!stage) throw Failure("no visuals stage is active");
                  const Engine::Ref<Korvex::Combat::VisualsStage> held = stage;
                  const std::string show = words.Word();
                  held->PlayAsync(show).Forget();
                  driver.StepUntil("the show's moment", [&] { return held && held->Moment; }, words.Limit());
              });
    steps.Add("wait room", "NUMBER [within SECONDS]: until the battle has entered that room, counted from 1",
              [](Driver& driver, Arguments& words) {
                  const int room = static_cast<int>(words.Number()) - 1;
                  driver.StepUntil(
                      "the room",
                      [&] {
                          driver.App();
                          auto* simulator = Engine::Scenes().FindComponent<Korvex::Combat::CombatSimulator>();
                          return simulator && simulator->CurrentRoomIndex >= room;
                      },
                      words.Limit());
              });
}

}  // namespace Drive
