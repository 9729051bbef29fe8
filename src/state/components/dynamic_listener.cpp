/*
 * Ties a component to one state: it joins the state machine's list for that state when it starts
 * and leaves it when destroyed, and the calls it gets in between on entering and leaving switch
 * its objects on and off.
 */
#include "state/components/dynamic_listener.h"

#include "core/studio_debug.h"
#include "engine/reflect/type.h"
#include "state/state_manager.h"

namespace Studio::StateManagement {

void DynamicListenerBase::Describe(Engine::Type<DynamicListenerBase>& type) {
    type.Field("TypeName", &DynamicListenerBase::TypeName);
}

void DynamicListenerBase::OnStart() {
    if (!TypeName) return Core::StudioDebug::LogError("The state listener on {} names no state", Owner().Path());
    StateManager::Instance()->RegisterDynamicListener(TypeName, *this);
}

void DynamicListenerBase::OnDestroy() {
    // The list is found by TypeName again, so the name must not change after OnStart, or the entry
    // is looked for under the wrong state.
    if (!StateManager::IsNull()) StateManager::Instance()->RemoveDynamicListener(TypeName, *this);
}

void ObjectStateListener::Describe(Engine::Type<ObjectStateListener>& type) {
    type.Extends<DynamicListenerBase>();
    type.Field("Objects", &ObjectStateListener::Objects);
}

void ObjectStateListener::Show(bool shown) const {
    for (const auto& object : Objects) {
        if (object) object->SetActive(shown);
    }
}

}  // namespace Studio::StateManagement
