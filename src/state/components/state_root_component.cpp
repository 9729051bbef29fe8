/*
 * Anchors a state's screen in the scene. The component registers itself as the root of its state;
 * when that state's data loads, LoadAsync creates the screen below it and leaves it hidden, and
 * Unload releases it again.
 */
#include "state/components/state_root_component.h"

#include "core/core_manager.h"
#include "core/services/i_localisation_manager.h"
#include "core/studio_debug.h"
#include "engine/reflect/type.h"
#include "state/state_manager.h"

namespace Studio::StateManagement {

void StateRootComponent::Describe(Engine::Type<StateRootComponent>& type) {
    type.Field("State", &StateRootComponent::State, Engine::Required);
    type.Field("ContentReference", &StateRootComponent::ContentReference);
}

void StateRootComponent::OnStart() {
    if (!StateManager::Instance()->RegisterStateRoot(State, *this)) {
        Core::StudioDebug::LogError("{} is a second root for the state {}", Owner().Path(), State.Name());
    }
}

void StateRootComponent::OnDestroy() {
    // A second root that was refused in OnStart can make this call too, since the registry removes
    // an entry just when it holds this very root.
    if (!StateManager::IsNull()) StateManager::Instance()->RemoveStateRoot(State, *this);
}

Engine::Task<> StateRootComponent::LoadAsync() {
    if (!ContentReference.IsValid()) co_return;
    ContentComponent = co_await ContentReference.InstantiateAsync(Owner());
    if (!ContentComponent) co_return;

    ContentObject = ContentComponent->Owner();
    if (const auto* texts = Core::CoreManager::Loc()) texts->LocaliseTexts(*ContentObject);
    // Hidden before OnLoad is awaited, so the screen does not show however long that takes. The
    // state's data handlers load after this method has finished, so OnLoad cannot count on their
    // data.
    ContentObject->SetActive(false);
    co_await ContentComponent->OnLoad();
}

void StateRootComponent::Unload() {
    if (ContentObject) Engine::ReleaseInstance(*ContentObject);
    ContentObject = nullptr;
    ContentComponent = nullptr;
}

}  // namespace Studio::StateManagement
