/*
 * Finds handlers by command class and executor UID, plays a flat command list as a tree of blocks,
 * and keeps the pool of effect copies that handlers show. RunCommandsAsync has the tree built,
 * RunAsync walks it, and TryRunCommand looks up the handlers for a leaf. In the pool, loading has
 * to come before taking: LoadOneAsync fills AssetReferenceObjects and the queues,
 * TakeInstanceAsync draws from them, and ReturnAssetInstance puts an instance back. Unload
 * destroys what is queued, releases the loads and clears all of this state.
 */
#include "combat/simulation/commands/simulation_command_visualiser.h"

#include "core/studio_debug.h"
#include "engine/assets/template.h"
#include "engine/reflect/copier.h"

namespace Korvex::Combat {

using Engine::CancellationToken;
using Engine::IsA;
using Engine::Task;

void SimulationCommandVisualiser::Register(Key key, Handler handler, bool allowMultiple) {
    std::vector<Handler>& handlers = Visualisers[key];
    // Entries whose owner is gone are dropped first, or a dead handler would keep the single place
    // from a newcomer.
    std::erase_if(handlers, [](const Handler& entry) { return !entry.Owner; });
    if (allowMultiple || handlers.empty()) handlers.push_back(std::move(handler));
}

void SimulationCommandVisualiser::Deregister(Key key, const Engine::Object& owner, bool allowMultiple) {
    std::vector<Handler>& handlers = Visualisers[key];
    if (!allowMultiple) return handlers.clear();
    const auto latest =
        std::find_if(handlers.rbegin(), handlers.rend(), [&](const Handler& entry) { return entry.Owner == &owner; });
    // The base of a reverse iterator lies one past its element, so it is advanced first: for a
    // match at index 2, latest.base() is index 3 and std::next(latest).base() is index 2.
    if (latest != handlers.rend()) handlers.erase(std::next(latest).base());
}

std::string SimulationCommandVisualiser::InUseKey(const std::string& name, int sourceUID, int targetUID) {
    return fmt::format("{}_{}_{}", name, sourceUID, targetUID);
}

namespace {

const Engine::Vec3 ParkingPlace{-100.0f, -100.0f, -100.0f};

}  // namespace

// Gives null when the key is unknown, still loading, or holds an asset that is no template.
Engine::Ref<Engine::SceneObject> SimulationCommandVisualiser::MakeInstance(const std::string& name, bool park) {
    const auto* loaded = AssetReferenceObjects.Find(name);
    const auto* original = loaded ? dynamic_cast<const Engine::Template*>(loaded->get()) : nullptr;
    if (!original) return nullptr;
    Engine::SceneObject& instance = Engine::Instantiate(*original);
    // Only the place and rotation change; the template's scale is kept. Taking an instance from
    // the queue does not move it back, so whoever takes it has to place it.
    if (park) instance.SetLocalPose(ParkingPlace, Engine::Quat(), instance.LocalScale());
    return instance;
}

Task<> SimulationCommandVisualiser::LoadOneAsync(Engine::AssetReference reference, int count) {
    // A key that is present may still be loading, so an early return here does not promise that
    // the asset can be taken yet.
    if (!reference.IsValid() || AssetReferenceObjects.Contains(reference.Address())) co_return;
    const std::string key = reference.Address();
    // Claimed before the load, so that a second request in the meantime loads nothing.
    AssetReferenceObjects[key] = nullptr;
    // The right side of an assignment is evaluated first, so the slot is looked up after the wait
    // and no reference into the map is held across it.
    AssetReferenceObjects[key] = co_await reference.LoadAs<Engine::Asset>();
    Loads_.push_back(reference);
    std::deque<Engine::Ref<Engine::SceneObject>>& queue = CachedAssetInstances[key];
    const std::shared_ptr<Engine::Asset>& loaded = AssetReferenceObjects[key];
    const bool isTemplate = dynamic_cast<const Engine::Template*>(loaded.get()) != nullptr;
    // A load that yields null makes no copies, and its null slot then reads like a load that is
    // still running.
    for (int made = 0; made < count && loaded; ++made) {
        if (!isTemplate) {
            CachedDataAssetInstances_[key].push_back(Engine::Clone(*loaded));
        } else if (const Engine::Ref<Engine::SceneObject> instance = MakeInstance(key, true)) {
            queue.push_back(instance);
        }
    }
}

// Hands out the prepared copies in the order they were made, then clones the loaded asset for each
// further call. With two prepared, the third call clones.
std::shared_ptr<Engine::Asset> SimulationCommandVisualiser::TakeDataAssetInstance(const std::string& name) {
    const auto* loaded = AssetReferenceObjects.Find(name);
    if (!loaded || !*loaded) return nullptr;
    std::deque<std::shared_ptr<Engine::Asset>>* queue = CachedDataAssetInstances_.Find(name);
    if (!queue || queue->empty()) return Engine::Clone(**loaded);
    std::shared_ptr<Engine::Asset> instance = std::move(queue->front());
    queue->pop_front();
    return instance;
}

Task<> SimulationCommandVisualiser::LoadCommandVisualAssetsAsync(
    std::vector<Engine::AssetReference> addressablReferences, std::vector<int> numberToLoad) {
    // Each load finishes before the next begins. Three references with the counts 4 and 2 get 4, 2
    // and 1 copies; a count of 0 loads the asset and prepares none.
    for (size_t index = 0; index < addressablReferences.size(); ++index) {
        co_await LoadOneAsync(addressablReferences[index], index < numberToLoad.size() ? numberToLoad[index] : 1);
    }
}

Task<> SimulationCommandVisualiser::LoadCommandVisualAssetsAsync(Engine::AssetReference addressablReference) {
    return LoadOneAsync(std::move(addressablReference), 1);
}

Task<Engine::Ref<Engine::SceneObject>> SimulationCommandVisualiser::TakeInstanceAsync(std::string name, int sourceUID,
                                                                                      int targetUID) {
    // A load that is still running yields nothing rather than wait in the middle of an action.
    if (!AssetReferenceObjects.Contains(name) || !AssetReferenceObjects[name]) co_return nullptr;
    Engine::Ref<Engine::SceneObject> instance;
    std::deque<Engine::Ref<Engine::SceneObject>>& queue = CachedAssetInstances[name];
    // A queued object may have been destroyed in the meantime, which leaves its reference null.
    // With two such entries ahead of a live one, three are popped and the third is handed out.
    while (!instance && !queue.empty()) {
        instance = queue.front();
        queue.pop_front();
    }
    if (!instance) {
        // A loaded asset that is no template ends up here too: it costs the frame and still yields
        // null.
        instance = MakeInstance(name, false);
        co_await Engine::NextUpdate();
    }
    // With -1 for either UID the instance is not remembered. A second instance under the same name
    // and UIDs takes the first one's entry, so GetInUseAssetInstance finds the later one.
    if (instance && sourceUID != -1 && targetUID != -1) InUseObjects[InUseKey(name, sourceUID, targetUID)] = instance;
    co_return instance;
}

// The UIDs must be those it was taken with, or its entry in InUseObjects stays behind. The
// instance joins the back of the queue exactly as it is, neither moved nor reset.
void SimulationCommandVisualiser::ReturnAssetInstance(const std::string& name, Engine::SceneObject& instance,
                                                      int sourceUID, int targetUID) {
    if (sourceUID != -1 && targetUID != -1) InUseObjects.Remove(InUseKey(name, sourceUID, targetUID));
    CachedAssetInstances[name].emplace_back(instance);
}

void SimulationCommandVisualiser::Unload() {
    for (auto& [name, queue] : CachedAssetInstances) {
        for (const Engine::Ref<Engine::SceneObject>& instance : queue) {
            if (instance) instance->Destroy();
        }
    }
    for (Engine::AssetReference& reference : Loads_) reference.ReleaseAsset();
    Loads_.clear();
    Visualisers.clear();
    AssetReferenceObjects.clear();
    CachedAssetInstances.clear();
    CachedDataAssetInstances_.clear();
    InUseObjects.clear();
}

/// Blocks that are still open simply end with the list.
auto SimulationCommandVisualiser::ProcessCommands(const std::vector<Command>& commands) -> std::vector<Item> {
    std::vector<Item> root;
    // A stack of the lists being filled, innermost last. The pointers stay valid because a list
    // grows only while it is innermost, so no parent reallocates under an open child. A parallel
    // start, A, B, an end and C give a root with a parallel block of A and B, then the leaf C.
    std::vector<std::vector<Item>*> open{&root};
    for (const Command& command : commands) {
        const bool isParallel = IsA<IParallelContainerStart>(*command);
        if (isParallel || IsA<ISeriesContainerStart>(*command)) {
            open.push_back(&open.back()->emplace_back(Item{.IsParallel = isParallel}).ToRun);
        } else if (!IsA<IContainerEnd>(*command)) {
            open.back()->push_back({command});
        } else if (open.size() > 1) {
            open.pop_back();
        } else {
            Studio::Core::StudioDebug::LogWarning("{} closes a block that was never opened", command->Name());
        }
    }
    return root;
}

Task<> SimulationCommandVisualiser::RunCommandsAsync(std::vector<Command> commands,
                                                     CancellationToken cancellationToken) {
    for (Item& item : ProcessCommands(commands)) {
        if (cancellationToken.IsCancellationRequested()) co_return;
        co_await RunAsync(std::move(item), cancellationToken);
    }
}

// The item is taken by value, so the task owns its part of the tree while it waits. In a parallel
// block of A and a series of B and C, A overlaps the series, C waits for B, and the block ends
// when both branches have.
Task<> SimulationCommandVisualiser::RunAsync(Item item, CancellationToken token) {
    if (item.Leaf) {
        co_await TryRunCommand(item.Leaf, token);
    } else if (item.IsParallel) {
        std::vector<Task<>> running;
        for (Item& inner : item.ToRun) running.push_back(RunAsync(std::move(inner), token));
        co_await Engine::WhenAll(std::move(running));
    } else {
        for (Item& inner : item.ToRun) co_await RunAsync(std::move(inner), token);
    }
}

Task<> SimulationCommandVisualiser::TryRunCommand(Command command, CancellationToken cancellationToken) {
    // typeid needs the object itself to give its real class; on the shared pointer it would name
    // the pointer type, which no key holds.
    const VisualCommandBase& record = *command;
    const auto found = Visualisers.find({typeid(record), record.CommandExecutorEntityUID});
    if (found == Visualisers.end() || record.DisabledByConditions) co_return;

    // A copy, since handlers come and go while one of them plays.
    for (const Handler& handler : std::vector(found->second)) {
        // Checked before each handler, since an owner may have gone while an earlier handler was
        // playing.
        if (handler.Owner) co_await handler.Play(command, cancellationToken);
    }
}

}  // namespace Korvex::Combat
