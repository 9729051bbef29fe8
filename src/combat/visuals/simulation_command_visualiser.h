// The command runner: a shared asset that knows which handlers play which class of command for which entity, and
// plays a list of commands as a tree of series and parallel blocks. It owns no handler's component.
#pragma once

#include <map>
#include <typeindex>

#include "combat/visuals/commands/visual_command_base.h"
#include "engine/assets/asset_reference.h"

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

    /// TODO: the pool of effect instances.
    Engine::Task<> LoadCommandVisualAssetsAsync(Engine::AssetReference /*reference*/) { return {}; }

    void Unload();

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

    void Register(Key key, Handler handler, bool allowMultiple);
    void Deregister(Key key, const Engine::Object& owner, bool allowMultiple);
    static std::vector<Item> ProcessCommands(const std::vector<Command>& commands);
    Engine::Task<> RunAsync(Item item, Engine::CancellationToken token);

    std::map<Key, std::vector<Handler>> Visualisers;
};

}  // namespace Korvex::Combat
