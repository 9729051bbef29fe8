/*
 * Turns a flat list of visual commands into a tree of series and parallel blocks and plays it,
 * passing each command to the handlers registered for its class and executor UID.
 * `RunCommandsAsync` builds the tree with `ProcessCommands` and walks it through `RunAsync`, which
 * calls itself for blocks and `TryRunCommand` for single commands. The handlers live in
 * `Visualisers`, which playing only reads.
 */
#include "combat/visuals/simulation_command_visualiser.h"

#include "core/studio_debug.h"

namespace Korvex::Combat {

using Engine::CancellationToken;
using Engine::IsA;
using Engine::Task;

void SimulationCommandVisualiser::Register(Key key, Handler handler, bool allowMultiple) {
    std::vector<Handler>& handlers = Visualisers[key];
    // Entries whose owner is gone go first; otherwise a dead handler would keep the only place and
    // shut out its successor.
    std::erase_if(handlers, [](const Handler& entry) { return !entry.Owner; });
    if (allowMultiple || handlers.empty()) handlers.push_back(std::move(handler));
}

void SimulationCommandVisualiser::Deregister(Key key, const Engine::Object& owner, bool allowMultiple) {
    std::vector<Handler>& handlers = Visualisers[key];
    if (!allowMultiple) return handlers.clear();
    const auto latest =
        std::find_if(handlers.rbegin(), handlers.rend(), [&](const Handler& entry) { return entry.Owner == &owner; });
    // A reverse iterator's `base()` lies one element further on, hence the `next`: for a match at
    // index 2, `latest.base()` is index 3 and `next(latest).base()` is 2.
    if (latest != handlers.rend()) handlers.erase(std::next(latest).base());
}

void SimulationCommandVisualiser::Unload() {
    Visualisers.clear();
}

/// Blocks that are still open simply end with the list.
auto SimulationCommandVisualiser::ProcessCommands(const std::vector<Command>& commands) -> std::vector<Item> {
    std::vector<Item> root;
    // Only the innermost list grows, so an outer vector can't reallocate while a pointer into one
    // of its items is on this stack. Series, A, parallel, B, C, end, D gives one series block of
    // A, a parallel block of B and C, and D.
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
    const VisualCommandBase& record = *command;
    // `typeid` on the dereferenced record gives the command's dynamic class; on the pointer it
    // would give the same key for every command.
    const auto found = Visualisers.find({typeid(record), record.CommandExecutorEntityUID});
    if (found == Visualisers.end() || record.DisabledByConditions) co_return;

    // A copy, since handlers come and go while one of them plays.
    for (const Handler& handler : std::vector(found->second)) {
        // Checked again for each handler, as an owner may go while an earlier handler is awaited.
        if (handler.Owner) co_await handler.Play(command, cancellationToken);
    }
}

}  // namespace Korvex::Combat
