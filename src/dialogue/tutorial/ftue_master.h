// The tutorial scene's director: it owns the tutorial's timeline, which plays the cinematic phases, the dialogues and
// the battle in turn, and it ends the tutorial with a fresh default save and a return to loading. Its operations are
// the entry points that the timeline's signals and the scene's controls call. An object of the tutorial scene.
#pragma once

#include "engine/async/task.h"
#include "engine/scene/component.h"

namespace Engine {
class PlayableDirector;
class RenderQuality;
}  // namespace Engine

namespace Korvex::Combat {

class FTUECombatController;

class FTUEMaster : public Engine::Component {
public:
    static void Describe(Engine::Type<FTUEMaster>& type);

    /// Once the prompt and the terms are through.
    void Run();
    /// Gives the player the default save and goes back to loading; outside the tutorial's state only hides the overlay.
    void End();
    void Pause();
    void Play();
    void SetCinematicRenderer();
    void SetCombatRenderer();
    /// Fixes the graphics tier for the rest of the tutorial.
    void SetPerformanceLevel();
    /// Back to the start of the timeline, with the battle reset. Not awaited.
    void ResetFTUE();

    Engine::Ref<Engine::PlayableDirector> MasterDirector;
    /// One for each graphics level: low, medium, high.
    std::vector<std::shared_ptr<Engine::RenderQuality>> CinematicRenderPipelineTiers;
    std::vector<std::shared_ptr<Engine::RenderQuality>> CombatRenderPipelineTiers;
    /// Stays hidden.
    Engine::Ref<Engine::SceneObject> DebugCanvsObject;
    Engine::Ref<FTUECombatController> CombatController;
    int GraphicsLevel = 2;

private:
    void OnStart() override;
    Engine::Task<> EndAsync();
    Engine::Task<> ResetAsync();
    void UseTier(const std::vector<std::shared_ptr<Engine::RenderQuality>>& tiers) const;

    bool Ending_ = false;
};

}  // namespace Korvex::Combat
