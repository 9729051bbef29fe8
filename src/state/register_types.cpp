/*
 * Adds the state system's component types to the registry, pairing each type with the name it is
 * registered under. The strings are separate from the C++ names, so renaming a class does not
 * change its registered name.
 */
#include "state/register_types.h"

#include "engine/reflect/type_registry.h"
#include "state/components/dynamic_listener.h"
#include "state/components/state_changer.h"
#include "state/components/state_object.h"
#include "state/components/state_root_component.h"
#include "state/scene_state_controller.h"
#include "state/state_manager.h"
#include "state/transition/screen_transition.h"

namespace Studio::StateManagement {

void RegisterTypes(Engine::TypeRegistry& registry) {
    registry.Add<StateMaster>("StateMaster");
    registry.Add<StateManager>("StateManager");
    registry.Add<StateRootComponent>("StateRootComponent");
    registry.Add<StateContentComponent>("StateContentComponent");
    registry.Add<StateChanger>("StateChanger");
    // DynamicListenerBase is abstract and has no entry; its TypeName field is brought in by
    // Extends in this type's Describe.
    registry.Add<ObjectStateListener>("ObjectStateListener");
    registry.Add<StateObject>("StateObject");
    registry.Add<StateObjectManager>("StateObjectManager");
    // An alias for PlainSceneController with one state. The template itself is not registered, so
    // another state handled that way needs its own instantiation and entry.
    registry.Add<EmptyController>("EmptyController");
    registry.Add<SimpleAnimationStateObject>("SimpleAnimationStateObject");
    registry.Add<ScreenTransitionIntroStateBehaviour>("ScreenTransitionIntroStateBehaviour");
    registry.Add<ScreenTransitionOutroStateBehaviour>("ScreenTransitionOutroStateBehaviour");
    registry.Add<CameraPanStateObject>("CameraPanStateObject");
}

}  // namespace Studio::StateManagement
