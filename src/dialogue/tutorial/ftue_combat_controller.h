// The link between the tutorial's timeline and its battle: the timeline pauses itself and starts the battle through
// it, and the battle's simulator plays the timeline on through it when the battle is over. An object of the tutorial
// scene; the scene's simulator refers back to it.
#pragma once

#include "combat/simulation/battle/i_tutorial_battle.h"
#include "engine/async/task.h"
#include "engine/scene/component.h"

namespace Engine {
class PlayableDirector;
}

namespace Korvex::Combat {

class CombatSimulator;

class FTUECombatController : public Engine::Component, public ITutorialBattle {
public:
    static void Describe(Engine::Type<FTUECombatController>& type);

    /// Only in the tutorial's state.
    void PauseDirector();
    /// Only in the tutorial's state.
    void RunCombat();
    /// Plays the timeline on from where it stands.
    void EndCombat() override;
    Engine::Task<> ResetCombat();

    Engine::Ref<Engine::PlayableDirector> Director;
    /// The simulator of its own scene when none is named.
    Engine::Ref<Combat::CombatSimulator> CombatSimulator;

private:
    void OnStart() override;
};

}  // namespace Korvex::Combat
