#pragma once

#include "state/scene_state_controller.h"

namespace Korvex::Combat {

class CombatSimulator;

/// The bridge between the state machine and the battle: the battle's scene and driver are the data of the state.
class KorvexCombatController : public Studio::StateManagement::SceneStateController,
                               public Studio::StateManagement::IStateDataHandler<State::Combat> {
private:
    /// The battle starts here, before its state is current. Dialogues rely on that order of events.
    Engine::Task<> LoadStateData(State::Combat) override;
    Engine::Task<> UnloadStateData(State::Combat) override;

    Engine::Ref<Combat::CombatSimulator> CombatSimulator;
};

}  // namespace Korvex::Combat
