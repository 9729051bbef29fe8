/*
 * Turns an action triggered from content into a request to StateManager for the state that the
 * component names.
 */
#include "state/components/state_changer.h"

#include "core/studio_debug.h"
#include "engine/reflect/type.h"
#include "state/state_manager.h"

namespace Studio::StateManagement {

void StateChanger::Describe(Engine::Type<StateChanger>& type) {
    type.Field("State", &StateChanger::StateQualifiedName);
    type.Action("ChangeState", &StateChanger::ChangeState);
    type.Action("ChangeStateWithMajorverride", &StateChanger::ChangeStateUnder);
}

void StateChanger::ChangeStateUnder(StateType majorOverride) const {
    if (!StateQualifiedName)
        return Core::StudioDebug::LogError("The state changer on {} names no state", Owner().Path());
    // ChangeState comes through here with an empty majorOverride, the template variant with the
    // major state it was given.
    StateManager::ChangeState(StateQualifiedName, majorOverride);
}

}  // namespace Studio::StateManagement
