// The loaded scenes and the passes of a frame over them. The application owns the world.
#pragma once

#include <array>
#include <functional>

#include "engine/scene/component.h"

namespace Engine {

/// A loaded scene: the owner of its top-level objects.
class Scene final : public Object {
public:
    explicit Scene(std::string name) : Name_(std::move(name)) {}

    const std::string& Name() const { return Name_; }
    const std::vector<std::shared_ptr<SceneObject>>& Roots() const { return Roots_; }

private:
    friend class SceneObject;
    friend class World;

    std::string Name_;
    std::vector<std::shared_ptr<SceneObject>> Roots_;
};

/// The loaded scenes, and the passes of a frame over their components. Owned by the application. Scenes are additive;
/// new top-level objects land in the active one.
class World {
public:
    World() = default;
    World(const World&) = delete;

    Scene* FindScene(std::string_view name) const;
    Scene& CreateScene(std::string name);

    /// The first scene, unless another has been made active and is still loaded.
    Scene& ActiveScene();
    void SetActiveScene(Scene& scene) { Active_ = scene; }

    /// Builds and wakes the scene at that address, or at "Scenes/" and that name, inside this call.
    /// Throws std::runtime_error when there is none.
    Scene& LoadScene(const std::string& address);

    /// Loads on a later frame, and completes once the components have started and one more frame has run. `progress`
    /// hears, as the load begins and after each of its frames, how much of it is done, from 0 to 1.
    Task<Ref<Scene>> LoadSceneAsync(std::string address, std::function<void(float)> progress = {});

    /// Destroys the scene's objects at the end of this frame and completes in the next.
    Task<> UnloadSceneAsync(Ref<Scene> scene);

    /// The first active object of that name, or at the end of that "/" path.
    SceneObject* FindObject(std::string_view path) const;

    /// The active objects that carry the tag, depth first in child order.
    std::vector<SceneObject*> FindObjectsWithTag(std::string_view tag) const;

    /// The first such component on an active object, enabled or not.
    template <class T>
    T* FindComponent() const {
        for (const SceneObject* root : ActiveRoots()) {
            if (T* found = root->GetComponentInChildren<T>()) return found;
        }
        return nullptr;
    }

    template <class T>
    std::vector<T*> FindComponents() const {
        std::vector<T*> all;
        for (const SceneObject* root : ActiveRoots()) {
            for (T* found : root->GetComponentsInChildren<T>()) all.push_back(found);
        }
        return all;
    }

    std::vector<SceneObject*> ActiveRoots() const;

private:
    friend class Application;
    friend class Component;
    friend class SceneObject;

    static void CollectTagged(SceneObject& object, std::string_view tag, std::vector<SceneObject*>& into);
    void QueueStart(Component& component) { Starting_.emplace_back(component); }
    void DestroyAtEndOfFrame(Object& object) { Doomed_.emplace_back(object); }

    void RunUpdate() { RunPass(Component::Update, &Component::OnUpdate); }
    void RunAnimation() { RunPass(Component::Animate, &Component::OnAnimate); }
    void RunLateUpdate() { RunPass(Component::LateUpdate, &Component::OnLateUpdate); }
    void RunStarts();
    void RunPass(Component::Tick tick, void (Component::*callback)());
    void RunDestruction();

    void NotifyFocus(bool focused);
    void NotifyPause(bool paused);
    void NotifyQuit();
    void DestroyAll();

    void DestroyScene(Scene& scene);
    void DestroyObjects(std::vector<std::shared_ptr<SceneObject>> objects);
    static void EndComponents(const std::vector<Component*>& components);
    static void Dismantle(SceneObject& object, std::vector<CancellationSource>& cancellations);
    static void Dismantle(Component& component, std::vector<CancellationSource>& cancellations);

    std::vector<std::shared_ptr<Scene>> Scenes_;
    Ref<Scene> Active_;
    std::vector<Ref<Component>> Starting_;
    std::array<std::vector<Ref<Component>>, Component::TickCount> Ticking_;
    std::vector<Ref<Object>> Doomed_;
};

/// The running application's world.
World& Scenes();

}  // namespace Engine
