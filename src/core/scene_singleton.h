#pragma once

#include "engine/application/globals.h"
#include "engine/scene/world.h"

namespace Studio::Core {

/// Marks a singleton that `ClearAllSingletons` spares.
class IPersistentSingleton {
public:
    virtual ~IPersistentSingleton() = default;
};

/// What all scene singletons share: the list of those that have been handed out.
class SceneSingletonBase : public Engine::Component {
public:
    /// In the order in which they were first handed out.
    static std::vector<Engine::Ref<SceneSingletonBase>>& ActiveSceneSingletons();
    static void AddSingleton(SceneSingletonBase& singleton);

    /// Destroys them, newest first, except the persistent ones.
    static void ClearAllSingletons();

    virtual void ClearInstance() = 0;

protected:
    using Factory = std::shared_ptr<SceneSingletonBase> (*)();

    /// Settles on one of `candidates`, or makes one; `create` is null for an abstract class.
    static SceneSingletonBase* Adopt(const std::type_info& type, const std::vector<SceneSingletonBase*>& candidates,
                                     Factory create);
    static bool ApplicationIsQuitting();

    virtual void OnSingletonDestroy() {}
    void OnDestroy() final;
};

/// A component of which there is one in all loaded scenes. It lives as long as its scene object.
template <class T>
class SceneSingleton : public SceneSingletonBase {
public:
    /// Finds the component, or creates it in the active scene. Null while the application is quitting.
    static T* Instance() {
        if (ApplicationIsQuitting()) return nullptr;
        if (!Held()) {
            const std::vector<T*> found = Engine::Scenes().FindComponents<T>();
            Held() = static_cast<T*>(Adopt(typeid(T), {found.begin(), found.end()}, FactoryOf()));
        }
        return Held().Get();
    }

    /// True until someone has read `Instance`. It never searches or creates.
    static bool IsNull() { return ApplicationIsQuitting() || !Held(); }

    static void ForceInitSingleton() { Instance(); }

    void ClearInstance() override {
        Held() = nullptr;
        Destroy();
    }

protected:
    void OnSingletonDestroy() override { ClearInstance(); }

private:
    struct Holder {
        Engine::Ref<T> Instance;
    };

    static Engine::Ref<T>& Held() { return Engine::Global<Holder>().Instance; }

    static Factory FactoryOf() {
        if constexpr (std::is_abstract_v<T>) {
            return nullptr;
        } else {
            return []() -> std::shared_ptr<SceneSingletonBase> { return std::make_shared<T>(); };
        }
    }
};

}  // namespace Studio::Core
