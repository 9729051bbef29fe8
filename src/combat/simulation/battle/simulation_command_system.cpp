/*
 * Queues copies of visual commands by set and plays them when flushed. Each add goes through
 * `PrepareToAdd`, which finds or makes the set's buffer; the map and one of the two lists share
 * that buffer, so adds go in by UID and playback goes by list. `Flush` takes both lists, plays
 * them through the runner, tells the simulator and then clears everything, which also wakes
 * whoever waits on `FlushWaitHandle`.
 */
#include "combat/simulation/battle/simulation_command_system.h"

#include "combat/simulation/battle/combat_simulator.h"
#include "combat/simulation/commands/ce_visual_command_set.h"
#include "combat/simulation/commands/simulation_command_visualiser.h"
#include "core/studio_debug.h"
#include "engine/reflect/type.h"

namespace Korvex::Combat {

using Engine::CancellationToken;
using Engine::Task;
namespace StudioDebug = Studio::Core::StudioDebug;

void SimulationCommandSystem::Describe(Engine::Type<SimulationCommandSystem>& type) {
    type.Field("SimulationCommandVisualisation", &SimulationCommandSystem::SimulationCommandVisualisation);
}

// Lowers the flag too, as `Unload` does not, so that a new battle's first adds are not logged as
// errors.
void SimulationCommandSystem::SetCombatSimulator(Combat::CombatSimulator& combatSimulator) {
    CombatSimulator = combatSimulator;
    Flushing = false;
}

void SimulationCommandSystem::AddCommand(VisualCommandBase& command, const CEVisualCommandSet& visualCommandSet) {
    if (command.ForceUnique) return AddCommandUnique(command, visualCommandSet);
    auto& commands = PrepareToAdd(command, visualCommandSet.UID, visualCommandSet.RunInParallel).Commands;
    // A `DuplicateCount` of 2 adds three entries, and a negative one still adds one. The entries
    // share a single copy, so a change made through one shows in all.
    commands.insert(commands.end(), std::max(command.DuplicateCount, 0) + 1, command.ShallowCopy());
}

void SimulationCommandSystem::AddCommandUnique(VisualCommandBase& command, const CEVisualCommandSet& visualCommandSet) {
    auto& commands = PrepareToAdd(command, visualCommandSet.UID, visualCommandSet.RunInParallel).Commands;
    // Compares by value and within this set only: an equal command in another set does not count.
    if (std::ranges::none_of(commands, [&](const auto& stored) { return *stored == command; })) {
        commands.push_back(command.ShallowCopy());
    }
}

void SimulationCommandSystem::AddCommand(VisualCommandBase& command, int commandSetUID, bool runInParallel) {
    // The buffer is prepared before the argument is evaluated, so the copy is taken after the
    // conditions were judged.
    PrepareToAdd(command, commandSetUID, runInParallel).Commands.push_back(command.ShallowCopy());
}

void SimulationCommandSystem::AddCommandUnique(VisualCommandBase& command, int commandSetUID, bool runInParallel) {
    // Must be read before `PrepareToAdd`, which makes the buffer. Here any earlier command in the
    // set blocks the new one, even an unlike one.
    const bool isFirst = !CommandBuffers.Contains(commandSetUID);
    CommandBuffer& buffer = PrepareToAdd(command, commandSetUID, runInParallel);
    if (isFirst) buffer.Commands.push_back(command.ShallowCopy());
}

SimulationCommandSystem::CommandBuffer& SimulationCommandSystem::PrepareToAdd(VisualCommandBase& command,
                                                                              int commandSetUID, bool runInParallel) {
    // Only logs: the command is still queued.
    if (Flushing) StudioDebug::LogError("Adding command while flushing: " + command.Name());
    if (CombatSimulator) command.CheckConditions(*CombatSimulator);

    // A new UID gets a null pointer in the map, and the reference lets the lines below fill that
    // same slot.
    std::shared_ptr<CommandBuffer>& buffer = CommandBuffers[commandSetUID];
    if (!buffer) {
        buffer = std::make_shared<CommandBuffer>();
        (runInParallel ? ParallelCommandBufferList : SeriesCommandBufferList).push_back(buffer);
    }
    return *buffer;
}

Task<> SimulationCommandSystem::Flush(CancellationToken cancellationToken) {
    if (CommandBuffers.empty()) {
        // With nothing queued, waiters are released but the simulator is not told.
        FlushWaitHandle.Set();
        co_return;
    }
    FlushWaitHandle.Reset();
    if (SimulationCommandVisualisation) {
        Flushing = true;
        // The lists are moved out, so an add during playback cannot disturb the loops over them. A
        // set first made meanwhile lands in the emptied members, which `Clear` then drops.
        const Task<> series = PlaySeriesAsync(std::exchange(SeriesCommandBufferList, {}), cancellationToken);
        co_await Engine::WhenAll(series,
                                 PlayParallelAsync(std::exchange(ParallelCommandBufferList, {}), cancellationToken));
    }
    // Comes before `Clear`, so commands that the simulator added in this call would be dropped,
    // and waiters wake only after it returns.
    if (CombatSimulator) CombatSimulator->OnSimulationCommandSystemFlushComplete();
    Clear();
}

Task<> SimulationCommandSystem::PlaySeriesAsync(BufferList buffers, CancellationToken token) {
    for (const std::shared_ptr<CommandBuffer>& buffer : buffers) {
        // Cancelling stops the series between sets; `Flush` still goes on to tell the simulator
        // and clear.
        if (token.IsCancellationRequested()) co_return;
        co_await PlayAsync(buffer, token);
    }
}

Task<> SimulationCommandSystem::PlayParallelAsync(BufferList buffers, CancellationToken token) {
    std::vector<Task<>> playing;
    for (const std::shared_ptr<CommandBuffer>& buffer : buffers) {
        if (token.IsCancellationRequested()) return {};
        // Each task gets its own share of the buffer, which keeps it alive after this function's
        // list is gone.
        playing.push_back(PlayAsync(buffer, token));
    }
    return Engine::WhenAll(std::move(playing));
}

Task<> SimulationCommandSystem::PlayAsync(std::shared_ptr<CommandBuffer> buffer, CancellationToken token) {
    // The rules have already happened, so a broken animation must not freeze the battle.
    try {
        // Takes the commands out whole, so one added to this set from now on is not played.
        co_await Engine::WasCancelled(
            SimulationCommandVisualisation->RunCommandsAsync(std::exchange(buffer->Commands, {}), token));
    } catch (const std::exception& error) {
        StudioDebug::LogError("A visual command failed, and the rest of its set was skipped: {}", error.what());
    }
}

void SimulationCommandSystem::Clear() {
    CommandBuffers.clear();
    SeriesCommandBufferList.clear();
    ParallelCommandBufferList.clear();
    Flushing = false;
    FlushWaitHandle.Set();
}

// Keeps the runner but drops the simulator: until another is set, adds skip the condition check
// and a flush reports to nobody.
void SimulationCommandSystem::Unload() {
    if (SimulationCommandVisualisation) SimulationCommandVisualisation->Unload();
    CommandBuffers.clear();
    SeriesCommandBufferList.clear();
    ParallelCommandBufferList.clear();
    CombatSimulator = nullptr;
}

void SimulationCommandSystem::LogOutCurrentCommands() const {
    // During a playing flush the lists have been moved out, so the sets being played are not
    // printed.
    for (const BufferList* buffers : {&SeriesCommandBufferList, &ParallelCommandBufferList}) {
        for (const std::shared_ptr<CommandBuffer>& buffer : *buffers) {
            for (const std::shared_ptr<VisualCommandBase>& command : buffer->Commands) {
                StudioDebug::Log("COMMAND INFO: {}:     executor {}, source {}, target {}{}", command->Name(),
                                 command->CommandExecutorEntityUID, command->CommandSourceUID,
                                 command->CommandTargetUID, command->DisabledByConditions ? ", disabled" : "");
            }
        }
    }
}

}  // namespace Korvex::Combat
