/*
 * Holds the scenes, runs the frame's passes over their components and carries out destruction.
 * Loading copies a template, links the copy to a new scene and refreshes its components together.
 * Enabled components wait in Starting_ until RunStarts puts them into the Ticking_ lists that
 * RunPass goes through. Destruction requests wait in Doomed_ until RunDestruction, which runs the
 * last callbacks while the tree is still whole, then takes it apart, and cancels the tokens at the
 * end.
 */
#include "engine/scene/world.h"

#include "engine/assets/asset_store.h"
#include "engine/assets/template.h"

namespace Engine {
namespace {

std::optional<std::string> FindSceneAddress(const std::string& name) {
    // The name is tried as a full address first: "Menu" is looked up as "Menu" and then as
    // "Scenes/Menu".
    for (const std::string& address : {name, "Scenes/" + name}) {
        if (Assets().ClassAt(address) == "Scene") return address;
    }
    return std::nullopt;
}

SceneObject* FindActive(SceneObject& object, std::string_view name, std::string_view rest) {
    if (!object.ActiveSelf()) return nullptr;
    if (object.Name() == name) {
        SceneObject* found = rest.empty() ? &object : object.FindChild(rest);
        // If the rest of the path leads nowhere or to an inactive object, the search goes on
        // below, where another object may have the same name.
        if (found && found->ActiveInHierarchy()) return found;
    }
    for (const auto& child : object.Children()) {
        if (SceneObject* found = FindActive(*child, name, rest)) return found;
    }
    return nullptr;
}

}  // namespace

Scene* World::FindScene(std::string_view name) const {
    const auto found = std::ranges::find(Scenes_, name, &Scene::Name);
    return found != Scenes_.end() ? found->get() : nullptr;
}

Scene& World::CreateScene(std::string name) {
    return *Scenes_.emplace_back(std::make_shared<Scene>(std::move(name)));
}

Scene& World::ActiveScene() {
    // Without a chosen scene the oldest one serves, and with no scenes at all one is created, so
    // callers always get a scene.
    return Active_ ? *Active_ : Scenes_.empty() ? CreateScene("Untitled") : *Scenes_.front();
}

Scene& World::LoadScene(const std::string& address) {
    const std::optional<std::string> found = FindSceneAddress(address);
    const std::shared_ptr<SceneTemplate> source = found ? Assets().Get<SceneTemplate>(*found) : nullptr;
    if (!source) throw std::runtime_error("Failed to find scene " + address);

    Scene& scene = CreateScene(source->Name());
    // The template's root is only a container: its children become the scene's top level and the
    // copied root is dropped. Emptying its list also means that its destructor does not reach
    // them.
    scene.Roots_ = std::exchange(source->Root().CopyDetached()->Children_, {});
    std::vector<std::shared_ptr<Component>> components;
    for (const auto& root : scene.Roots_) {
        // The pointer still leads to the dropped root, and the activity check below would follow
        // it. The scene must be set first as well, since a top-level object without one counts as
        // inactive.
        root->Parent_ = nullptr;
        root->SetSceneRecursively(&scene);
        root->CollectActivityChanges(components);
    }
    // One refresh for the whole scene lets every collected component that is active wake before
    // any is enabled, across all top-level objects.
    Component::Refresh(components);
    return scene;
}

Task<Ref<Scene>> World::LoadSceneAsync(std::string address, std::function<void(float)> progress) {
    // The load's four steps: the frame it waits for, the building, the start, and the frame after it.
    const auto reached = [&progress](int step) {
        if (progress) progress(static_cast<float>(step) / 4.0f);
    };
    reached(0);
    // An unknown address skips the wait, and LoadScene then throws.
    if (FindSceneAddress(address)) co_await NextUpdate();
    reached(1);
    const Ref<Scene> scene = LoadScene(address);
    reached(2);
    // Components register with services one frame after they start; whoever awaits the load expects to find them.
    co_await NextUpdate();
    reached(3);
    co_await NextUpdate();
    reached(4);
    co_return scene;
}

Task<> World::UnloadSceneAsync(Ref<Scene> scene) {
    // The request is made during this call, not when the returned task is awaited. For a null
    // reference nothing is requested and the wait has nothing to wait for.
    if (scene) DestroyAtEndOfFrame(*scene);
    return WaitWhile([scene] { return bool(scene); });
}

SceneObject* World::FindObject(std::string_view path) const {
    const size_t slash = path.find('/');
    for (SceneObject* root : ActiveRoots()) {
        // "A/B/C" is split into the name A, which may lie at any depth, and "B/C", which must be a
        // path of direct children below it.
        SceneObject* found = FindActive(*root, path.substr(0, slash), slash == path.npos ? "" : path.substr(slash + 1));
        if (found) return found;
    }
    return nullptr;
}

std::vector<SceneObject*> World::FindObjectsWithTag(std::string_view tag) const {
    std::vector<SceneObject*> tagged;
    for (SceneObject* root : ActiveRoots()) CollectTagged(*root, tag, tagged);
    return tagged;
}

void World::CollectTagged(SceneObject& object, std::string_view tag, std::vector<SceneObject*>& into) {
    if (!object.ActiveInHierarchy()) return;
    if (object.Tag() == tag) into.push_back(&object);
    for (int index = 0; index < object.ChildCount(); ++index) CollectTagged(object.Child(index), tag, into);
}

std::vector<SceneObject*> World::ActiveRoots() const {
    std::vector<SceneObject*> roots;
    for (const auto& scene : Scenes_) {
        for (const auto& root : scene->Roots_) {
            if (root->ActiveInHierarchy()) roots.push_back(root.get());
        }
    }
    return roots;
}

void World::RunStarts() {
    // OnStart may enable further components and lengthen the queue, so they are started in this
    // same run.
    for (size_t index = 0; index < Starting_.size(); ++index) {
        Component* component = Starting_[index].Get();
        // A component switched off and on before its start is queued twice, and Started_ drops the
        // second entry. One that is off at its turn is dropped unstarted, and SetRunning queues it
        // again when it is enabled.
        if (!component || !component->Running_ || std::exchange(component->Started_, true)) continue;
        for (auto& ticking : Ticking_) ticking.emplace_back(component);
        component->Call(&Component::OnStart);
    }
    Starting_.clear();
}

void World::RunPass(Component::Tick tick, void (Component::*callback)()) {
    // What was activated earlier in this frame takes part in the rest of it, and so is never drawn unprepared.
    RunStarts();
    for (const Ref<Component>& entry : Ticking_[tick]) {
        if (Component* component = entry.Get(); component && component->Running_) component->Call(callback);
    }
    // The base callbacks set the idle flag, so a component that does not override one is called
    // once and then dropped from this pass. Components that are merely disabled stay in the list.
    std::erase_if(Ticking_[tick], [tick](const Ref<Component>& entry) { return !entry || entry->Idle_[tick]; });
}

void World::RunDestruction() {
    for (size_t index = 0; index < Doomed_.size(); ++index) {
        // The entry is copied because callbacks may add requests and move the vector's storage.
        const Ref<Object> doomed = Doomed_[index];
        if (auto* scene = doomed.As<Scene>()) {
            DestroyScene(*scene);
        } else if (auto* object = doomed.As<SceneObject>()) {
            DestroyObjects({Shared(*object)});
        } else if (auto* component = doomed.As<Component>()) {
            // Keeps the component in memory after its object has let go of it.
            const std::shared_ptr<Component> held = Shared(*component);
            EndComponents({component});
            std::erase(component->Owner().Components_, held);
            std::vector<CancellationSource> cancellations;
            Dismantle(*component, cancellations);
            for (CancellationSource& source : cancellations) source.Cancel();
        }
    }
    Doomed_.clear();
}

void World::DestroyScene(Scene& scene) {
    // The components' last callbacks may create objects in the scene.
    while (!scene.Roots_.empty()) DestroyObjects(scene.Roots_);
    std::erase(Scenes_, Shared(scene));
}

void World::DestroyObjects(std::vector<std::shared_ptr<SceneObject>> objects) {
    // An OnDestroy may add components or children. If three components end and one adds a fourth,
    // the second round ends that one and the third finds nothing new.
    for (bool more = true; more;) {
        std::vector<Component*> components;
        for (const auto& object : objects) {
            for (Component* component : object->GetComponentsInChildren<Component>(Inactive::Include)) {
                if (!component->Ending_) components.push_back(component);
            }
        }
        EndComponents(components);
        more = !components.empty();
    }

    std::vector<CancellationSource> cancellations;
    for (const auto& object : objects) {
        // Unlink needs the parent and scene pointers to find the sibling list, and Dismantle
        // clears them.
        object->Unlink();
        Dismantle(*object, cancellations);
    }
    // Last, so that the tasks this resumes find all of it destroyed and not half.
    for (CancellationSource& source : cancellations) source.Cancel();
}

void World::EndComponents(const std::vector<Component*>& components) {
    // Marking the whole group first means that no callback can enable a member again. The separate
    // loops let all of them be disabled before the first OnDestroy runs.
    for (Component* component : components) component->Ending_ = true;
    for (Component* component : components) component->SetRunning(false);
    for (Component* component : components) {
        if (component->Woken_) component->Call(&Component::OnDestroy);
    }
}

void World::Dismantle(SceneObject& object, std::vector<CancellationSource>& cancellations) {
    object.MarkDestroyed();
    object.Scene_ = nullptr;
    object.Parent_ = nullptr;
    object.ActiveInHierarchy_ = false;
    object.Source = nullptr;
    // The list is taken out of the object but lives until the loop ends, so components are
    // detached before their last reference can go.
    for (const auto& component : std::exchange(object.Components_, {})) Dismantle(*component, cancellations);
    for (const auto& child : std::exchange(object.Children_, {})) Dismantle(*child, cancellations);
}

void World::Dismantle(Component& component, std::vector<CancellationSource>& cancellations) {
    component.Detach();
    // A copy of the source is kept because the component may be freed before the cancelling
    // starts. Without a source, nobody has asked for a token.
    if (component.Destroyed_) cancellations.push_back(*component.Destroyed_);
}

void World::NotifyFocus(bool focused) {
    for (Component* component : FindComponents<Component>()) component->Call(&Component::OnApplicationFocus, focused);
}

void World::NotifyPause(bool paused) {
    for (Component* component : FindComponents<Component>()) component->Call(&Component::OnApplicationPause, paused);
}

void World::NotifyQuit() {
    for (Component* component : FindComponents<Component>()) component->Call(&Component::OnApplicationQuit);
}

void World::DestroyAll() {
    // Newest first: the first scene holds the services that the others sign off from.
    while (!Scenes_.empty()) DestroyScene(*Scenes_.back());
    // The queues are emptied after the scenes, because those callbacks may still have added to
    // them.
    Starting_.clear();
    Ticking_ = {};
    Doomed_.clear();
}

}  // namespace Engine
