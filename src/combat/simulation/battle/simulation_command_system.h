// The seam between the rules, which run at once, and their presentation, which takes time. The rules add visual
// commands here, grouped into sets; after each action the simulator flushes them to the runner and waits.
//
// A shared asset. It owns copies of the commands, and holds the simulator only by a handle.
#pragma once

#include "engine/assets/asset.h"
#include "engine/async/signals.h"
#include "engine/base/ordered_map.h"

namespace Korvex::Combat {

class CEVisualCommandSet;
class CombatSimulator;
class SimulationCommandVisualiser;
class VisualCommandBase;

class SimulationCommandSystem : public Engine::Asset {
public:
    static constexpr const char* StandardAddress = "Combat/Commands";
    /// The series set for commands that need none of their own.
    static constexpr int SharedSetUID = 0;

    static void Describe(Engine::Type<SimulationCommandSystem>& type);

    void SetCombatSimulator(Combat::CombatSimulator& combatSimulator);

    // A command's conditions are judged as it is added. Whether a set plays in parallel is fixed by its first command.

    /// Adds the command `DuplicateCount` + 1 times, or at most once if it is `ForceUnique`.
    void AddCommand(VisualCommandBase& command, const CEVisualCommandSet& visualCommandSet);
    void AddCommandUnique(VisualCommandBase& command, const CEVisualCommandSet& visualCommandSet);
    void AddCommand(VisualCommandBase& command, int commandSetUID, bool runInParallel);
    void AddCommand(VisualCommandBase&& command, int commandSetUID, bool runInParallel) {
        AddCommand(command, commandSetUID, runInParallel);
    }
    /// Adds nothing when the set already has a command.
    void AddCommandUnique(VisualCommandBase& command, int commandSetUID, bool runInParallel);

    /// Plays the series sets one after another and the parallel sets alongside them, tells the simulator, and clears.
    /// A set that fails is logged and the rest play on. What is added meanwhile is an error, and may never play.
    Engine::Task<> Flush(Engine::CancellationToken cancellationToken);

    void Clear();
    void Unload();
    void LogOutCurrentCommands() const;

    /// Without a runner, a flush plays nothing.
    std::shared_ptr<SimulationCommandVisualiser> SimulationCommandVisualisation;
    /// Set while no flush is running.
    Engine::AsyncManualResetEvent FlushWaitHandle{true};
    bool Flushing = false;

private:
    struct CommandBuffer {
        std::vector<std::shared_ptr<VisualCommandBase>> Commands;
    };
    using BufferList = std::vector<std::shared_ptr<CommandBuffer>>;

    CommandBuffer& PrepareToAdd(VisualCommandBase& command, int commandSetUID, bool runInParallel);
    Engine::Task<> PlaySeriesAsync(BufferList buffers, Engine::CancellationToken token);
    Engine::Task<> PlayParallelAsync(BufferList buffers, Engine::CancellationToken token);
    Engine::Task<> PlayAsync(std::shared_ptr<CommandBuffer> buffer, Engine::CancellationToken token);

    Engine::OrderedMap<int, std::shared_ptr<CommandBuffer>> CommandBuffers;
    // Each buffer joins one of these when it is made, and a later add for its set cannot move it: the list, not the
    // set, decides how it plays. Both keep the order in which the buffers were made.
    BufferList SeriesCommandBufferList;
    BufferList ParallelCommandBufferList;
    Engine::Ref<Combat::CombatSimulator> CombatSimulator;
};

}  // namespace Korvex::Combat
