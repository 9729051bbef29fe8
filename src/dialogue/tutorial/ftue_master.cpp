/*
 * Drives the tutorial by one timeline: it starts it, jumps it to the battle, pauses it, or passes
 * it over and ends. Each way in first preloads the cinematic that follows and fixes
 * `GraphicsLevel`, which the later switches between cinematic and combat rendering read to pick
 * their tier. Ending runs detached, writes the default save and only then changes the state. A
 * reset goes through the combat controller before the timeline starts again.
 */
#include "dialogue/tutorial/ftue_master.h"

#include "core/core_manager.h"
#include "core/device/kernel.h"
#include "core/services/i_dialogue_system.h"
#include "data/save/i_database_manager.h"
#include "dialogue/tutorial/ftue_combat_controller.h"
#include "engine/animation/timeline/playable_director.h"
#include "engine/animation/timeline/signal_receiver.h"
#include "engine/reflect/type.h"
#include "engine/render/camera.h"
#include "engine/render/drawing.h"
#include "engine/render/post_processing.h"
#include "presentation/cinematics/cinematic_system.h"
#include "presentation/cinematics/timeline_skipper.h"
#include "state/state_manager.h"

namespace Korvex::Combat {

using Studio::Core::CoreManager;
using Studio::StateManagement::StateManager;

namespace {

/// Played when the tutorial has shown its first scenes, if the cinematics hold it.
constexpr const char* PostIntroCinematic = "PostIntro";

/// Low, medium and high.
constexpr size_t TierCount = 3;

// Null for a level outside the list as well as for an empty entry: with three tiers, level 2 gives
// the last and level 3 gives null. The callers treat null differently, so each must decide what it
// means.
template <class T>
std::shared_ptr<T> AtLevel(const std::vector<std::shared_ptr<T>>& tiers, int level) {
    return level >= 0 && level < std::ssize(tiers) ? tiers[static_cast<size_t>(level)] : nullptr;
}

}  // namespace

void FTUEMaster::Describe(Engine::Type<FTUEMaster>& type) {
    type.Field("MasterDirector", &FTUEMaster::MasterDirector, Engine::Required);
    type.Field("CinematicRenderPipelineTiers", &FTUEMaster::CinematicRenderPipelineTiers);
    type.Field("CombatRenderPipelineTiers", &FTUEMaster::CombatRenderPipelineTiers);
    type.Field("CinematicCameras", &FTUEMaster::CinematicCameras);
    type.Field("Phase1PostProcessVolume", &FTUEMaster::Phase1PostProcessVolume);
    type.Field("Phase2PostProcessVolume", &FTUEMaster::Phase2PostProcessVolume);
    type.Field("Phase3PostProcessVolume", &FTUEMaster::Phase3PostProcessVolume);
    type.Field("Phase1PostProcessTiers", &FTUEMaster::Phase1PostProcessTiers);
    type.Field("Phase2PostProcessTiers", &FTUEMaster::Phase2PostProcessTiers);
    type.Field("Phase3PostProcessTiers", &FTUEMaster::Phase3PostProcessTiers);
    type.Field("DebugCanvsObject", &FTUEMaster::DebugCanvsObject);
    type.Field("CombatController", &FTUEMaster::CombatController, Engine::Required);
    type.Field("SignalReceiver", &FTUEMaster::SignalReceiver);
    type.Check(&FTUEMaster::Check);
    type.Action("End", &FTUEMaster::End);
    type.Action("Pause", &FTUEMaster::Pause);
    type.Action("Play", &FTUEMaster::Play);
    type.Action("SetCinematicRenderer", &FTUEMaster::SetCinematicRenderer);
    type.Action("SetCombatRenderer", &FTUEMaster::SetCombatRenderer);
    type.Action("SetPerformanceLevel", &FTUEMaster::SetPerformanceLevel);
    type.Action("ResetFTUE", &FTUEMaster::ResetFTUE);
}

// Only the length of a list is tested: two entries are reported, three or more pass. An empty
// entry is not reported, since for a phase it means no post-processing.
void FTUEMaster::Check(Engine::Problems& problems) const {
    const auto check = [&](std::string_view name, size_t count) {
        if (count < TierCount)
            problems.push_back(fmt::format("{} needs an entry for each of the {} graphics levels", name, TierCount));
    };
    check("CinematicRenderPipelineTiers", CinematicRenderPipelineTiers.size());
    check("CombatRenderPipelineTiers", CombatRenderPipelineTiers.size());
    check("Phase1PostProcessTiers", Phase1PostProcessTiers.size());
    check("Phase2PostProcessTiers", Phase2PostProcessTiers.size());
    check("Phase3PostProcessTiers", Phase3PostProcessTiers.size());
}

void FTUEMaster::OnStart() {
    if (DebugCanvsObject) DebugCanvsObject->SetActive(false);
    // Opened on its own, as a development scene, the tutorial plays at once.
    if (StateManager::IsNull() && MasterDirector) MasterDirector->Play();
}

void FTUEMaster::PreloadWhatFollows() {
    if (auto* cinematics = CoreManager::Get<Studio::Cinematics::CinematicSystem>()) {
        cinematics->PreloadCinematic(PostIntroCinematic);
    }
    SetPerformanceLevel();
}

// The stop comes first so that the timeline starts over instead of playing on from where it stood.
void FTUEMaster::Run() {
    PreloadWhatFollows();
    if (!MasterDirector) return;
    MasterDirector->Stop();
    MasterDirector->Play();
}

// The jump must follow `Run`, whose stop and play would otherwise put the timeline back at its
// start. The earliest skip marker wins, whatever the order of the list: with markers at 95 and 40
// seconds, it lands at 40. Without a skip marker, the tutorial plays from its beginning.
void FTUEMaster::RunFromBattle() {
    Run();
    if (!MasterDirector || !MasterDirector->Timeline()) return;
    std::optional<double> battle;
    for (const auto& marker : MasterDirector->Timeline()->Markers) {
        if (!dynamic_cast<const Studio::Cinematics::TimelineSkipMarker*>(marker.get())) continue;
        if (!battle || marker->Time < *battle) battle = marker->Time;
    }
    // The signals at that very time, which begin the battle, are still sent.
    if (battle) MasterDirector->SetTime(*battle);
}

// The timeline is never started here, but the preload is still needed, because the cinematic that
// follows the tutorial is asked for nowhere else in this class.
void FTUEMaster::RunPastBattle() {
    PreloadWhatFollows();
    End();
}

void FTUEMaster::End() {
    if (DebugCanvsObject) DebugCanvsObject->SetActive(false);
    if (StateManager::IsState<State::FTUE>()) EndAsync().Forget();
}

// `Ending_` is set before the first wait, so a second call made while the save is still being
// generated returns at once.
Engine::Task<> FTUEMaster::EndAsync() {
    // The timeline's end and a skip can both end the tutorial; one change of state is enough.
    if (std::exchange(Ending_, true)) co_return;
    // The default save is built only for a player who has no save; an existing one is left as it is.
    co_await CoreManager::DB()->GenerateDefaultSave();
    // Comes after the awaited save, so that the next state finds one in place.
    StateManager::ChangeState<State::Blackboard>();
}

void FTUEMaster::Pause() {
    if (MasterDirector) MasterDirector->Pause();
}

void FTUEMaster::Play() {
    if (MasterDirector) MasterDirector->Play();
}

// A missing tier leaves the quality in use as it is. The setting belongs to the whole renderer,
// not to this scene's cameras.
void FTUEMaster::UseTier(const std::vector<std::shared_ptr<Engine::RenderQuality>>& tiers) const {
    if (auto quality = AtLevel(tiers, GraphicsLevel)) Engine::Rendering().Quality = std::move(quality);
}

void FTUEMaster::SetCinematicRenderer() {
    UseTier(CinematicRenderPipelineTiers);
}

void FTUEMaster::SetCombatRenderer() {
    UseTier(CombatRenderPipelineTiers);
}

// Must run before the first switch of renderer, since `UseTier` reads the level stored here and
// would otherwise use the field's initial 2. At level 0 the cinematic cameras lose their
// post-processing and each phase takes the first profile of its list; at 1 or 2 the cameras keep
// it.
void FTUEMaster::SetPerformanceLevel() {
    GraphicsLevel = static_cast<int>(Studio::Core::Kernel::GraphicsLevel());
    for (const Engine::Ref<Engine::Camera>& camera : CinematicCameras) {
        if (camera) camera->PostProcessing = GraphicsLevel > 0;
    }
    const auto usePhaseTier = [this](const Engine::Ref<Engine::PostProcessVolume>& volume, const auto& tiers) {
        // Unlike `UseTier`, a null is assigned too, and clears the profile that the volume had.
        if (volume) volume->Profile = AtLevel(tiers, GraphicsLevel);
    };
    usePhaseTier(Phase1PostProcessVolume, Phase1PostProcessTiers);
    usePhaseTier(Phase2PostProcessVolume, Phase2PostProcessTiers);
    usePhaseTier(Phase3PostProcessVolume, Phase3PostProcessTiers);
}

void FTUEMaster::ResetFTUE() {
    ResetAsync().Forget();
}

// The battle's reset is awaited before the timeline restarts, so that its signals do not reach a
// battle still being reset. The dialogue is stopped in between, or its lines would run on over the
// opening scenes. Without a director, the battle and the dialogue are still reset.
Engine::Task<> FTUEMaster::ResetAsync() {
    if (CombatController) co_await CombatController->ResetCombat();
    if (auto* dialogue = CoreManager::Dialogue()) dialogue->ForceStop();
    if (!MasterDirector) co_return;
    MasterDirector->Stop();
    MasterDirector->Play();
}

}  // namespace Korvex::Combat
