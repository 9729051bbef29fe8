// Starting battles from the development scenes, before any game flow leads to one.
#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>

#include "combat/hud/combat_ui_input_system.h"
#include "combat/hud/results/end_of_mission_screen.h"
#include "combat/scene/combat_audio_test_bed.h"
#include "combat/scene/combat_test_bed.h"
#include "combat/scene/combat_visualiser.h"
#include "combat/simulation/battle/combat_simulator.h"
#include "combat/simulation/encounters/encounter.h"
#include "combat/simulation/encounters/encounter_master.h"
#include "combat/simulation/encounters/encounter_theme.h"
#include "combat/simulation/entities/combatant.h"
#include "combat/visuals/animation/animation_accessor.h"
#include "combat/visuals/entities/entity_visual_base.h"
#include "combat/visuals/handlers/animation_visualisers.h"
#include "combat/visuals/stage/visuals_stage.h"
#include "core/core_manager.h"
#include "data/save/i_database_manager.h"
#include "data/save/records/map_data.h"
#include "drive/cloud_access.h"
#include "drive/steps/steps.h"
#include "engine/animation/animator.h"
#include "engine/assets/asset_store.h"
#include "engine/async/clock.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/rect_transform.h"
#include "heroes/character_collection.h"
#include "heroes/character_data.h"
#include "heroes/character_instance_data.h"
#include "presentation/ui/tweeners/simple_tweener.h"
#include "state/state_manager.h"
#include "state/states.h"
#include "world/map/map_system.h"

namespace Drive {
namespace {

/// What says under the battle's note to tap it, and takes the tap over the whole note.
constexpr const char* GoOnPath = "Overlay/Info/NoteGoOn";

/// Starts the battle of `address` for the roster's best three (or for `team`, when given), through the combat state,
/// on auto-play.
void StartFight(Driver& driver, const std::string& address, const std::string& theme, double limit, bool byHand = false,
                const std::vector<int>& team = {}) {
    using namespace Korvex::Combat;
    auto* roster = Studio::Core::CoreManager::Get<Korvex::Characters::CharacterCollection>();
    auto* map = Studio::Core::CoreManager::Get<Korvex::Map::MapSystem>();
    if (!roster || !map || !map->EncounterMaster) throw Failure("the game has not started: start it first");
    const auto encounter = Engine::Assets().Get<Encounter>(address);
    if (!encounter) throw Failure("there is no encounter " + address);
    // A development battle joins the campaign's list for this run, since the combat state looks it up there.
    if (!map->EncounterMaster->GetEncounter(encounter->ID)) map->EncounterMaster->Encounters.push_back(encounter);
    map->PendingEncounter = encounter->ID;
    map->PendingEncounterThemeAssetRef = AssetReferenceEncounterTheme(theme);
    map->PendingEncounterSource = Korvex::Map::EncounterSource::Test;
    map->TeamIDs = team;
    if (team.empty()) {
        for (const auto& hero : roster->GetTopXCharacters(3)) {
            if (hero->InitData) map->TeamIDs.push_back(hero->InitData->ID.Value());
        }
    }
    Studio::StateManagement::StateManager::ChangeState<Korvex::StateManagement::State::Combat>();
    driver.StepUntil(
        "the battle to start",
        [] {
            auto* simulator = Engine::Scenes().FindComponent<CombatSimulator>();
            return Studio::StateManagement::StateManager::IsState<Korvex::StateManagement::State::Combat>() &&
                   simulator && simulator->IsRunning();
        },
        limit);
    auto* simulator = Engine::Scenes().FindComponent<CombatSimulator>();
    if (!byHand && simulator->CombatInput && !simulator->CombatInput->AutoPlay) simulator->CombatInput->OnAutoPlay();
}

/// The name of a figure whose combatant has left the battle but which still stands on the board as if alive, once
/// `grace` seconds have passed since it was first seen so; `firstSeen` keeps those times from one call to the next.
std::string FallenStillStanding(std::map<const void*, double>& firstSeen, double now, double grace) {
    using namespace Korvex::Combat;
    auto* simulator = Engine::Scenes().FindComponent<CombatSimulator>();
    if (!simulator) return {};
    const int death = StateHashOf(AnimationStates::death);
    for (const CombatantList* side : {&simulator->Players, &simulator->Enemies}) {
        for (const Engine::Ref<Combatant>& combatant : *side) {
            if (!combatant || combatant->InSimulation() || combatant->StartOutOfCombat || !combatant->VisualEntity)
                continue;
            const auto* visual = combatant->VisualEntity.As<EntityVisualBase>();
            if (!visual || !visual->Owner().ActiveInHierarchy()) continue;
            const AnimationAccessor* accessor = visual->AnimationAccessor.Get();
            const Engine::Animator* animator = accessor ? accessor->Animator.Get() : nullptr;
            const bool fallen =
                visual->HasFlag(EntityVisualFlag::DeathAnimPlaying) && animator &&
                (animator->CurrentState().ShortNameHash == death || accessor->LastExitStateShortNameHash == death);
            if (fallen) continue;
            const double since = firstSeen.try_emplace(combatant.Get(), now).first->second;
            if (now - since >= grace) return combatant->Owner().Name();
        }
    }
    return {};
}

/// Until the town is current and settled, as a fight from the town needs it.
void WaitForTown(Driver& driver, double limit) {
    using Studio::StateManagement::StateManager;
    namespace State = Korvex::StateManagement::State;
    driver.StepUntil(
        "the town", [] { return StateManager::IsState<State::Hub>() && !StateManager::IsChangingState(); }, limit);
}

/// The heroes of the team who lie fallen on the board as the battle ends.
int FallenHeroes(const Korvex::Combat::CombatSimulator& simulator) {
    return static_cast<int>(std::ranges::count_if(simulator.Players, [](const auto& hero) {
        return hero && hero->CharacterInstanceData && hero->HasFlag(Korvex::Combat::EntityFlag::Dead);
    }));
}

/// Fights the encounter as `StartFight` does, with the team that a tally fields, and tells whether it was won, how many
/// seconds a player watched it for, from its first turn to its end, how many rounds it took and how many heroes fell.
/// The game is left at the end of the battle.
bool FightToTheEnd(Driver& driver, const std::string& address, const std::string& theme, double limit, double& seconds,
                   int& rounds, int& fallen) {
    using Studio::StateManagement::StateManager;
    namespace State = Korvex::StateManagement::State;
    StartFight(driver, address, theme, limit, false, TallyTeam());
    const double started = Engine::Time().RealTime();
    driver.StepUntil(
        "the battle to end",
        [] {
            auto* screen = Engine::Scenes().FindComponent<Korvex::Combat::EndOfMissionScreen>();
            return StateManager::IsState<State::PostBattle>() && screen;
        },
        limit);
    seconds = Engine::Time().RealTime() - started;
    const auto* simulator = Engine::Scenes().FindComponent<Korvex::Combat::CombatSimulator>();
    rounds = simulator ? simulator->TotalTurnCount : 0;
    fallen = simulator ? FallenHeroes(*simulator) : 0;
    return Engine::Scenes().FindComponent<Korvex::Combat::EndOfMissionScreen>()->Victory();
}

/// Fights each encounter that many times, each from the town as the save stood before the first fight: whatever a
/// fight earns (experience, levels, rewards, the map's progress) is given back before the next, and after the last.
/// Prints how many of each were won, and how long a fight lasted, on the median.
void TallyEncounters(Driver& driver, const std::vector<std::pair<std::string, std::string>>& encounters, int times,
                     double limit) {
    driver.App();
    WaitForTown(driver, limit);
    const Platform::Json before = StoredSave(driver);
    bool spent = false;
    for (const auto& [address, theme] : encounters) {
        int won = 0;
        std::vector<double> lengths;
        std::vector<int> wonIn;
        int fallen = 0;
        for (int fight = 0; fight < times; ++fight) {
            if (std::exchange(spent, true)) {
                StartFromWholeSave(driver, before);
                driver.App();
                WaitForTown(driver, limit);
            }
            double seconds = 0;
            int rounds = 0;
            int fell = 0;
            const bool victory = FightToTheEnd(driver, address, theme, limit, seconds, rounds, fell);
            fallen += fell;
            if (victory) {
                ++won;
                wonIn.push_back(rounds);
            }
            lengths.push_back(seconds);
        }
        std::ranges::sort(lengths);
        std::ranges::sort(wonIn);
        const double median = lengths.empty() ? 0.0 : lengths[lengths.size() / 2];
        const std::string rounds = wonIn.empty() ? "" : fmt::format(", won in {} rounds", wonIn[wonIn.size() / 2]);
        fmt::print("{}: {} of {} won, in {:.0f} s a fight{}, {} heroes fallen in all\n", address, won, times, median,
                   rounds, fallen);
        std::fflush(stdout);
    }
    if (spent) {
        StartFromWholeSave(driver, before);
        driver.App();
        WaitForTown(driver, limit);
    }
}

/// Every encounter of the map's catalogue, each with the theme that the game fights it on: its region's, the act's
/// boss theme, or the dungeons'.
std::vector<std::pair<std::string, std::string>> EveryEncounter(const std::string& dungeonTheme) {
    auto* map = Studio::Core::CoreManager::Get<Korvex::Map::MapSystem>();
    if (!map || !map->EncounterMaster) throw Failure("the game has not started: start it first");
    const auto& master = *map->EncounterMaster;
    const auto themeOf = [&](const std::string& id) -> std::string {
        for (const auto& loop : master.Loops) {
            if (!loop) continue;
            if (loop->BossEncounter == id) return loop->BossEncounterThemeAssetRef.Address();
            for (const auto& region : loop->EncounterRegions) {
                if (region && std::ranges::count(region->Encounters, id) != 0)
                    return region->EncounterThemeAssetRef.Address();
            }
        }
        return dungeonTheme;
    };
    std::vector<std::pair<std::string, std::string>> encounters;
    for (const auto& encounter : master.Encounters) {
        if (encounter) encounters.emplace_back(encounter->Address(), themeOf(encounter->ID));
    }
    return encounters;
}

/// Whether the saved map counts the mission won: an act's boss as his act ended, a region's master as his region
/// complete, any other mission among its region's completed ones.
bool IsWon(const std::string& id) {
    using namespace Korvex::Map;
    const auto* db = Studio::Core::CoreManager::DB();
    const auto map = db ? db->Get<MapData>() : nullptr;
    auto* system = Studio::Core::CoreManager::Get<MapSystem>();
    if (!map || !system || !system->EncounterMaster) throw Failure("the game has no saved map");
    const auto encounter = system->EncounterMaster->GetEncounter(id);
    // The act moves on as its boss falls.
    for (const auto& loop : system->EncounterMaster->Loops) {
        if (loop && loop->BossEncounter == id)
            return loop->Loop < map->LoopIndex.Value() ||
                   (loop->Loop == map->LoopIndex.Value() && map->LoopComplete.Value());
    }
    if (encounter && encounter->Type == Korvex::Combat::EncounterType::Miniboss) {
        const auto loop = system->EncounterMaster->GetLoop(map->LoopIndex.Value());
        for (const auto& listed : loop ? loop->EncounterRegions : decltype(loop->EncounterRegions){}) {
            if (!listed || std::ranges::count(listed->Encounters, id) == 0) continue;
            return map->MapRegions.Find([&](const MapRegionData& region) {
                return region.Region.Value() == listed->EncounterRegionType && region.IsComplete.Value();
            }) != nullptr;
        }
    }
    return map->MapRegions.Find(
               [&](const MapRegionData& region) { return region.CompletedEncounters.ContainsValue(id); }) != nullptr;
}

/// A player who loses a mission tries it again: taps the mission on the war map and plays the script, which fights
/// it from its pop-up, until the map counts it won.
void UntilWon(Driver& driver, Arguments& words) {
    const std::string id = words.Word();
    const int tries = words.Integer();
    const std::filesystem::path script = words.ScriptFolder / words.Word();
    for (int attempt = 1;; ++attempt) {
        Play(driver, "tap " + id);
        PlayScriptFile(driver, script);
        // The map counts the result once the game has left the battle for the war map or the act's end.
        driver.StepUntil(
            "the war map or the act's end",
            [] {
                using Studio::StateManagement::StateManager;
                namespace State = Korvex::StateManagement::State;
                return (StateManager::IsState<State::Campaign>() || StateManager::IsState<State::EndOfAct>()) &&
                       !StateManager::IsChangingState();
            },
            60);
        if (IsWon(id)) return;
        if (attempt == tries) throw Failure(fmt::format("{} was lost {} times", id, tries));
        fmt::print("{} lost, and tried again\n", id);
        std::fflush(stdout);
        // Back on the war map after the defeat, once its nodes have settled, past the guide's words on the defeat.
        Play(driver, "wait 8");
        if (Engine::Scenes().FindObject("Dialogue/Box/Content"))
            Play(driver, "tap SkipDialogue\nwait no object Dialogue/Box within 5\nwait 3");
    }
}

void Tally(Driver& driver, Arguments& words) {
    const std::string address = words.Word();
    const std::string theme = words.Word();
    const int times = static_cast<int>(words.Number());
    TallyEncounters(driver, {{address, theme}}, times, words.Limit());
}

void TallyEvery(Driver& driver, Arguments& words) {
    const std::string dungeonTheme = words.Word();
    const int times = static_cast<int>(words.Number());
    const double limit = words.Limit();
    driver.App();
    WaitForTown(driver, limit);
    TallyEncounters(driver, EveryEncounter(dungeonTheme), times, limit);
}

/// Points the sound readout of the scene at the figure whose name begins with the next word.
void ListenTo(Driver& driver, Arguments& words) {
    using namespace Korvex::Combat;
    driver.App();
    auto* bed = Engine::Scenes().FindComponent<CombatAudioTestBed>();
    if (!bed) throw Failure("no sound readout is active");
    const std::string name = words.Word();
    std::vector<std::string> figures;
    for (CESCVAnim* handler : Engine::Scenes().FindComponents<CESCVAnim>()) {
        if (!handler->OwningVisualEntity) continue;
        const std::string& figure = handler->OwningVisualEntity->Owner().Name();
        if (figure.starts_with(name)) {
            bed->SetSelectedAnimVisualiser(handler);
            return;
        }
        figures.push_back(figure);
    }
    throw Failure(fmt::format("no figure in the battle is called {}: there are {}", name, fmt::join(figures, ", ")));
}

/// The End turn control's disc, which takes the tap.
constexpr const char* EndTurnDisc = "Hud/SafeArea/Parts/EndTurn/Look/Disc";

/// Whether End turn is drawn lit and takes a tap, as a player waits for before pressing it: in the foes' turns and
/// while a hero's move plays out it stands faint, and a tap on it is refused with a note.
bool EndTurnCanBePressed() {
    const Engine::SceneObject* disc = Engine::Scenes().FindObject(EndTurnDisc);
    const auto* button = disc ? disc->GetComponent<Engine::Button>() : nullptr;
    return button && button->IsInteractable() && Engine::CanvasGroup::Opacity(*disc) >= 0.95f;
}

}  // namespace

/// Whether the battle's note says to tap it to go on, and stands in full.
bool NoteAsksForATap() {
    const auto* view = Engine::Scenes().FindComponent<Korvex::Combat::CombatVisualiser>();
    const Engine::SceneObject* line = Engine::Scenes().FindObject(GoOnPath);
    return view && view->NoteAsksForATap() && line && line->ActiveInHierarchy() && view->InfoTextFader &&
           Engine::CanvasGroup::Opacity(view->InfoTextFader->Owner()) >= 0.95f;
}

/// Taps the middle of the note's words, whatever takes the tap there, as a guide that waits for the note passes it
/// on: what counts is that the note goes.
void TapTheNote(Driver& driver) {
    auto* view = Engine::Scenes().FindComponent<Korvex::Combat::CombatVisualiser>();
    const std::optional<std::string> note = view->NoteBeingRead();
    const Engine::Vec2 point = Engine::RectTransform::Of(view->InfoTextFader->Owner()).ScreenRect().Center();
    for (const auto kind : {Engine::InputEvent::Kind::PointerMove, Engine::InputEvent::Kind::PointerDown,
                            Engine::InputEvent::Kind::PointerUp})
        Post(driver, kind, point);
    driver.Step(2);
    if (view->NoteAsksForATap() && view->NoteBeingRead() == note)
        throw Failure(
            fmt::format("a tap at ({:.0f}, {:.0f}), on the note's words, did not put it away", point.x, point.y));
}

void AddBattleSteps(StepTable& steps) {
    steps.Add("tap note",
              "[within SECONDS]: once the battle's note says to tap it to go on and stands in full, taps its words, as "
              "a player who has read it does; fails when the tap does not put it away",
              [](Driver& driver, Arguments& words) {
                  const double limit = words.Limit();
                  driver.App();
                  driver.StepUntil("the battle's note to say to tap it", NoteAsksForATap, limit);
                  TapTheNote(driver);
              });
    steps.Add("tap notes until",
              "PATH | text TEXT [within SECONDS]: taps each battle note that says to tap it, as tap note does, until "
              "the object is active, or some active label shows the text, as a player goes on past the notes to what "
              "comes after them",
              [](Driver& driver, Arguments& words) {
                  const bool byText = words.Accept("text");
                  const std::string what = words.Word();
                  const double limit = words.Limit();
                  driver.App();
                  const auto arrived = [&] {
                      return byText ? ShowsText(driver, what) : Engine::Scenes().FindObject(what) != nullptr;
                  };
                  for (double waited = 0; !arrived(); waited += driver.FrameSeconds) {
                      if (waited > limit) throw Failure(fmt::format("waited {} s in vain for {}", limit, what));
                      if (NoteAsksForATap()) TapTheNote(driver);
                      driver.Step();
                  }
              });
    steps.Add(
        "fight",
        "ENCOUNTER THEME [by hand] [within SECONDS]: the roster's best three fight it through the combat state, on "
        "auto-play unless by hand",
        [](Driver& driver, Arguments& words) {
            const std::string address = words.Word();
            const std::string theme = words.Word();
            const bool byHand = words.Accept("by") && words.Accept("hand");
            StartFight(driver, address, theme, words.Limit(), byHand);
        });
    steps.Add("tally",
              "ENCOUNTER THEME TIMES [within SECONDS]: fights it that many times on auto-play with the saved team "
              "(the best three when none is saved), each from the town and with nothing gained, and prints how "
              "many were won",
              Tally);
    steps.Add("until won",
              "MISSION TRIES SCRIPT: taps the mission on the war map and plays the script, which fights it from its "
              "pop-up; while the map does not count it won, does it again from the war map, at most TRIES times",
              UntilWon);
    steps.Add("tally every",
              "DUNGEON_THEME TIMES [within SECONDS]: the same for every encounter of the map's catalogue, each on its "
              "region's theme, and the dungeons' on DUNGEON_THEME",
              TallyEvery);
    steps.Add("load test battle", "[within SECONDS]: the scene's test bed loads its battle, up to its first room",
              [](Driver& driver, Arguments& words) {
                  driver.App();
                  auto* bed = Engine::Scenes().FindComponent<Korvex::Combat::CombatTestBed>();
                  if (!bed) throw Failure("no test bed is active");
                  const Engine::Ref<Korvex::Combat::CombatTestBed> held = bed;
                  held->LoadCombatSceneAsyncFireAndForget();
                  driver.StepUntil("the battle to load", [&] { return held && held->IsLoaded(); }, words.Limit());
              });
    steps.Add("listen to", "NAME: the scene's sound readout follows the animation of the figure whose name begins so",
              ListenTo);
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
    steps.Add("end every turn",
              "[within SECONDS]: a player who does nothing but tap the End turn control whenever it is lit, and the "
              "battle's note whenever it says to tap it, until the battle is decided; fails when a fallen figure goes "
              "on standing on the board",
              [](Driver& driver, Arguments& words) {
                  const double limit = words.Accept("within") ? words.Number() : 600.0;
                  std::map<const void*, double> fallenSince;
                  for (double spent = 0; spent < limit; spent += 1.0) {
                      driver.App();
                      if (!Studio::StateManagement::StateManager::IsState<Korvex::StateManagement::State::Combat>())
                          return;
                      // However a combatant fell, its figure plays its fall and does not go on standing there.
                      if (const std::string standing = FallenStillStanding(fallenSince, spent, 4.0); !standing.empty())
                          throw Failure(standing + " has left the battle but its figure still stands on the board");
                      if (NoteAsksForATap()) TapTheNote(driver);
                      if (EndTurnCanBePressed()) {
                          try {
                              Play(driver, std::string("tap ") + EndTurnDisc);
                          } catch (const Failure&) {
                              // Lit but covered, as by a note: the player waits a moment.
                          }
                      }
                      driver.Wait(1.0);
                  }
                  throw Failure("the battle was not decided");
              });
}

}  // namespace Drive
