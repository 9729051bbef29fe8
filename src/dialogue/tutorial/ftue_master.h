// The tutorial scene's director: it owns the tutorial's timeline, which plays the cinematic phases, the dialogues and
// the battle in turn, and it ends the tutorial with a fresh default save and a return to loading. Its operations are
// the entry points that the timeline's signals and the scene's controls call. An object of the tutorial scene.
#pragma once

#include "engine/async/task.h"
#include "engine/reflect/type_info.h"
#include "engine/scene/component.h"

namespace Engine {
class Camera;
class PlayableDirector;
class PostProcessProfile;
class PostProcessVolume;
class RenderQuality;
class SignalReceiver;
}  // namespace Engine

namespace Korvex::Combat {

class FTUECombatController;

class FTUEMaster : public Engine::Component {
public:
    static void Describe(Engine::Type<FTUEMaster>& type);

    /// Once the prompt and the terms are through.
    void Run();
    /// As `Run`, for a tutorial taken up again in its battle: the timeline starts where a skip of the prologue lands.
    void RunFromBattle();
    /// As `Run`, for a tutorial whose battle was won before the game was closed: it ends, and what follows it plays.
    void RunPastBattle();
    /// Gives the player the default save and goes back to loading; outside the tutorial's state only hides the overlay.
    void End();
    void Pause();
    void Play();
    void SetCinematicRenderer();
    void SetCombatRenderer();
    /// Fixes the graphics tier for the rest of the tutorial: the cinematic cameras draw post-processing above `Low`,
    /// and each phase's volume takes the profile of that tier.
    void SetPerformanceLevel();
    /// Back to the start of the timeline, with the battle reset. Not awaited.
    void ResetFTUE();

    Engine::Ref<Engine::PlayableDirector> MasterDirector;
    /// One for each graphics level: low, medium, high.
    std::vector<std::shared_ptr<Engine::RenderQuality>> CinematicRenderPipelineTiers;
    std::vector<std::shared_ptr<Engine::RenderQuality>> CombatRenderPipelineTiers;
    std::vector<Engine::Ref<Engine::Camera>> CinematicCameras;
    Engine::Ref<Engine::PostProcessVolume> Phase1PostProcessVolume;
    Engine::Ref<Engine::PostProcessVolume> Phase2PostProcessVolume;
    Engine::Ref<Engine::PostProcessVolume> Phase3PostProcessVolume;
    /// One for each graphics level, as above; an empty entry leaves that phase without post-processing.
    std::vector<std::shared_ptr<Engine::PostProcessProfile>> Phase1PostProcessTiers;
    std::vector<std::shared_ptr<Engine::PostProcessProfile>> Phase2PostProcessTiers;
    std::vector<std::shared_ptr<Engine::PostProcessProfile>> Phase3PostProcessTiers;
    /// Stays hidden.
    Engine::Ref<Engine::SceneObject> DebugCanvsObject;
    Engine::Ref<FTUECombatController> CombatController;
    /// Binds the timeline's signals to the operations above; nothing here reads it.
    Engine::Ref<Engine::SignalReceiver> SignalReceiver;
    int GraphicsLevel = 2;

private:
    void OnStart() override;
    void Check(Engine::Problems& problems) const;
    /// The cinematic that follows the tutorial, and the graphics tier.
    void PreloadWhatFollows();
    Engine::Task<> EndAsync();
    Engine::Task<> ResetAsync();
    void UseTier(const std::vector<std::shared_ptr<Engine::RenderQuality>>& tiers) const;

    bool Ending_ = false;
};

}  // namespace Korvex::Combat
