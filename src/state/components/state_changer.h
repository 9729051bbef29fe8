#pragma once

#include "engine/scene/component.h"
#include "state/states.h"

namespace Studio::StateManagement {

/// Changes to the state that content names; by default it goes back. Buttons call `ChangeState`.
class StateChanger : public Engine::Component {
public:
    static void Describe(Engine::Type<StateChanger>& type);

    void ChangeState() const { ChangeStateUnder({}); }
    void ChangeStateUnder(StateType majorOverride) const;

    template <std::derived_from<IMajorState> MajorState>
    void ChangeStateWithMajorverride() const {
        ChangeStateUnder(StateOf<MajorState>());
    }

    StateProperty StateQualifiedName = StateOf<State::Previous>();
};

}  // namespace Studio::StateManagement
