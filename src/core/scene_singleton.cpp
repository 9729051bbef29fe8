/*
 * Keeps the list of scene singletons that have been handed out and settles which component serves
 * as the instance of a type. `SceneSingleton<T>::Instance` searches the scenes and passes what it
 * finds to `Adopt`, which picks or creates one and lists it; destruction takes it off again.
 */
#include "core/scene_singleton.h"

#include "engine/application/application.h"

namespace Studio::Core {

std::vector<Engine::Ref<SceneSingletonBase>>& SceneSingletonBase::ActiveSceneSingletons() {
    return Engine::Global<std::vector<Engine::Ref<SceneSingletonBase>>>();
}

void SceneSingletonBase::AddSingleton(SceneSingletonBase& singleton) {
    auto& singletons = ActiveSceneSingletons();
    if (std::find(singletons.begin(), singletons.end(), &singleton) == singletons.end())
        singletons.emplace_back(singleton);
}

void SceneSingletonBase::ClearAllSingletons() {
    // The list is emptied first because destroying a singleton erases it from the active list,
    // which would upset a loop running over that list.
    const auto singletons = std::exchange(ActiveSceneSingletons(), {});
    for (auto singleton = singletons.rbegin(); singleton != singletons.rend(); ++singleton) {
        // An entry may already be gone by its turn, so the reference is tested before use.
        if (*singleton && !singleton->As<IPersistentSingleton>()) (*singleton)->ClearInstance();
    }
}

SceneSingletonBase* SceneSingletonBase::Adopt(const std::type_info& type,
                                              const std::vector<SceneSingletonBase*>& candidates, Factory create) {
    const std::string name = Engine::DisplayName(type);
    SceneSingletonBase* instance = candidates.empty() ? nullptr : candidates.front();
    if (candidates.size() > 1) {
        Engine::Log::Error(
            "Something went really wrong {} - there should never be more than 1 singleton! Reopening the scene might "
            "fix it.",
            instance->Owner().Name());
    } else if (instance) {
        instance->Owner().SetName("(singleton) " + name);
    } else if (create) {
        instance = &static_cast<SceneSingletonBase&>(
            Engine::SceneObject::Create("(singleton) " + name).AddComponent(create()));
    } else {
        Engine::Log::Error(
            "{} could not be created and the singleton will not be valid, ensure a valid instance is available in the "
            "scene before using. We're you trying to create an abstract type?",
            name);
        return nullptr;
    }
    // Reached with a found or a new instance; with several candidates the first one serves, after
    // the error.
    AddSingleton(*instance);
    return instance;
}

bool SceneSingletonBase::ApplicationIsQuitting() {
    const Engine::Application* application = Engine::Application::Current();
    // Having no application counts as quitting, so `Instance` then gives null instead of creating
    // an object.
    return !application || application->IsQuitting();
}

// Final, so that no subclass can skip the removal from the list; subclasses add their own steps in
// `OnSingletonDestroy`.
void SceneSingletonBase::OnDestroy() {
    OnSingletonDestroy();
    std::erase(ActiveSceneSingletons(), this);
}

}  // namespace Studio::Core
