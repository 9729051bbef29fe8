// The command runner: a shared asset that knows which handlers play which class of command for which entity, and
// plays a list of commands as a tree of series and parallel blocks. It owns no handler's component.
//
// It also keeps the pool of effects that commands show: each is loaded once before the battle, and copies are made
// in advance and parked out of sight, so that nothing loads or is built in the middle of an action.
#pragma once

#include <deque>
#include <map>
#include <typeindex>

#include "combat/simulation/commands/visual_command_base.h"
#include "engine/assets/asset_reference.h"
#include "engine/base/ordered_map.h"
#include "engine/scene/scene_object.h"

namespace Korvex::Combat {

class SimulationCommandVisualiser : public Engine::Asset {
public:
    using Command = std::shared_ptr<VisualCommandBase>;

    static constexpr const char* StandardAddress = "Combat/CommandRunner";

    /// `function(std::shared_ptr<T>, CancellationToken)` plays commands of exactly class `T` for as long as `owner`
    /// lives. Unless several are allowed, a handler that is already there keeps its place.
    template <class T, class Function>
    void RegisterCommandVisualiser(int uid, const Engine::Object& owner, Function function,
                                   bool allowMultipleVisualisers) {
        const auto play = [function](const Command& command, Engine::CancellationToken token) {
            return function(std::static_pointer_cast<T>(command), std::move(token));
        };
        Register({typeid(T), uid}, {owner, play}, allowMultipleVisualisers);
    }

    /// Removes the owner's latest handler; or, unless several are allowed, everyone's.
    template <class T>
    void DeregisterCommandVisualiser(int uid, const Engine::Object& owner, bool allowMultipleVisualisers) {
        Deregister({typeid(T), uid}, owner, allowMultipleVisualisers);
    }

    /// Fails when a handler does. Cancellation is looked at only between the items outside all blocks.
    Engine::Task<> RunCommandsAsync(std::vector<Command> commands, Engine::CancellationToken cancellationToken);

    /// Runs the command's handlers one after another. A command that has none is skipped in silence.
    Engine::Task<> TryRunCommand(Command command, Engine::CancellationToken cancellationToken);

    // The pool. An asset's key is its address; an instance handed out for a source and a target is remembered under
    // "address_source_target" until it is given back.

    /// Makes `numberToLoad[i]` instances of the i-th (1 where the list is short). A second load of a key does nothing.
    Engine::Task<> LoadCommandVisualAssetsAsync(std::vector<Engine::AssetReference> addressablReferences,
                                                std::vector<int> numberToLoad);
    /// A single template, with one instance.
    Engine::Task<> LoadCommandVisualAssetsAsync(Engine::AssetReference addressablReference);

    /// Nothing for a name that was never loaded. An empty queue costs a new instance and a frame.
    template <class T>
    Engine::Task<Engine::Ref<T>> GetLoadedComponentAssetInstance(std::string name, int sourceUID, int targetUID) {
        const Engine::Ref<Engine::SceneObject> instance = co_await TakeInstanceAsync(name, sourceUID, targetUID);
        co_return instance ? instance->GetComponent<T>() : nullptr;
    }
    /// A copy of a loaded data asset, such as a camera pose; nothing for a name that was never loaded. The source is
    /// not used, and the copy is not given back.
    template <class T>
    Engine::Task<std::shared_ptr<T>> GetLoadedScriptableObjecttAssetInstance(std::string name, int /*sourceUID*/) {
        co_return std::dynamic_pointer_cast<T>(TakeDataAssetInstance(name));
    }
    template <class T>
    T* GetInUseAssetInstance(const std::string& name, int sourceUID, int targetUID) const {
        const Engine::Ref<Engine::SceneObject>* found = InUseObjects.Find(InUseKey(name, sourceUID, targetUID));
        return found && *found ? (*found)->GetComponent<T>() : nullptr;
    }
    void ReturnAssetInstance(const std::string& name, Engine::SceneObject& instance, int sourceUID, int targetUID);

    /// Empties the pool and forgets every handler.
    void Unload();

    Engine::OrderedMap<std::string, std::shared_ptr<Engine::Asset>> AssetReferenceObjects;
    Engine::OrderedMap<std::string, std::deque<Engine::Ref<Engine::SceneObject>>> CachedAssetInstances;
    Engine::OrderedMap<std::string, Engine::Ref<Engine::SceneObject>> InUseObjects;

private:
    /// A command's class and its executor's UID.
    using Key = std::pair<std::type_index, int>;

    struct Handler {
        Engine::Ref<const Engine::Object> Owner;
        std::function<Engine::Task<>(const Command&, Engine::CancellationToken)> Play;
    };

    /// One command, or else a block of further items.
    struct Item {
        Command Leaf;
        bool IsParallel = false;
        std::vector<Item> ToRun;
    };

    static std::string InUseKey(const std::string& name, int sourceUID, int targetUID);
    Engine::Task<Engine::Ref<Engine::SceneObject>> TakeInstanceAsync(std::string name, int sourceUID, int targetUID);
    /// A copy of a loaded template, parked where nobody sees it.
    Engine::Ref<Engine::SceneObject> MakeInstance(const std::string& name, bool park);
    std::shared_ptr<Engine::Asset> TakeDataAssetInstance(const std::string& name);
    /// The copies made in advance of loaded data assets, which are no scene objects, by key.
    Engine::OrderedMap<std::string, std::deque<std::shared_ptr<Engine::Asset>>> CachedDataAssetInstances_;
    Engine::Task<> LoadOneAsync(Engine::AssetReference reference, int count);
    std::vector<Engine::AssetReference> Loads_;

    void Register(Key key, Handler handler, bool allowMultiple);
    void Deregister(Key key, const Engine::Object& owner, bool allowMultiple);
    static std::vector<Item> ProcessCommands(const std::vector<Command>& commands);
    Engine::Task<> RunAsync(Item item, Engine::CancellationToken token);

    std::map<Key, std::vector<Handler>> Visualisers;
};

}  // namespace Korvex::Combat
