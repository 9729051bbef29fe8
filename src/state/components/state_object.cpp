/*
 * Switches listed scene objects as the state changes. StateObjectManager looks up the list of the
 * current state, turns off the listed objects that are not in it and then turns on those that are;
 * how an object goes on or off is up to its StateObject type. Both calls can be repeated for an
 * object that is already on or off, so overrides must tolerate that.
 */
#include "state/components/state_object.h"

#include "core/studio_debug.h"
#include "engine/animation/animator.h"
#include "engine/reflect/type.h"
#include "state/state_manager.h"

namespace Studio::StateManagement {

using Core::StudioDebug::LogError;

void StateObject::EnableStateObjectAsyncVoid() {
    // The source exists before the object is activated, so code that runs on activation can
    // already use its token.
    if (!StateObjectDisableTokenSource) StateObjectDisableTokenSource.emplace();
    Owner().SetActive(true);
}

void StateObject::DisableStateObjectAsyncVoid() {
    if (auto source = std::exchange(StateObjectDisableTokenSource, std::nullopt)) source->Cancel();
    Owner().SetActive(false);
}

void SimpleAnimationStateObject::Describe(Engine::Type<SimpleAnimationStateObject>& type) {
    type.Field("Animator", &SimpleAnimationStateObject::Animator, Engine::Required);
}

// The base method is not called, so the object's active flag and the token source stay untouched.
// While the animator's current state has neither tag, a call sets no trigger and is not made up
// for later.
void SimpleAnimationStateObject::EnableStateObjectAsyncVoid() {
    if (Animator->CurrentState().Tag == "disabled") Animator->SetTrigger("enable");
}

void SimpleAnimationStateObject::DisableStateObjectAsyncVoid() {
    if (Animator->CurrentState().Tag == "enabled") Animator->SetTrigger("disable");
}

void CameraPanStateObject::Describe(Engine::Type<CameraPanStateObject>& type) {
    type.Field("PanCamera", &CameraPanStateObject::PanCamera, Engine::Required);
}

void StateObjectManager::StateObjectList::Describe(Engine::Type<StateObjectList>& type) {
    type.Field("StateName", &StateObjectList::StateName, Engine::Required);
    type.Field("StateObjects", &StateObjectList::StateObjects);
}

void StateObjectManager::Describe(Engine::Type<StateObjectManager>& type) {
    type.Field("StateObjectLists", &StateObjectManager::StateObjectLists);
}

// With the lists A: {x, y} and B: {y, z}, entering B turns off x, leaves y out of the first loop,
// and then turns on y and z. A state without a list turns off all listed objects.
void StateObjectManager::OnEnterState(State::All, StateType) {
    const StateType state = StateManager::CurrentState();
    // The first list with the state's name is the one used; objects found just in a later list of
    // the same name are turned off.
    const auto own = std::ranges::find(StateObjectLists, state, &StateObjectList::StateName);
    const auto toEnable = own == StateObjectLists.end() ? std::vector<Engine::Ref<StateObject>>() : own->StateObjects;

    for (const StateObjectList& list : StateObjectLists) {
        for (const auto& object : list.StateObjects) {
            if (!object) {
                LogError("null stateObject in stateObjectList for state: {}", list.StateName.Name());
            } else if (std::ranges::find(toEnable, object) == toEnable.end()) {
                object->DisableStateObjectAsyncVoid();
            }
        }
    }
    for (const auto& object : toEnable) {
        if (object) {
            object->EnableStateObjectAsyncVoid();
        } else {
            LogError("null stateObject in toEnableStateObjectList for state: {}", state.Name());
        }
    }
}

}  // namespace Studio::StateManagement
