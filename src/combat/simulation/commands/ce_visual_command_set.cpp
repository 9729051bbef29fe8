/*
 * Expands the result of a combat effect into a flat run of queued visual commands.
 * ProcessGenerationSet walks the generator's commands, ProcessDistributionSet repeats a block for
 * each distributor, and the two receiver methods repeat inner blocks for each receiver; failures
 * go through ProcessFailedCondition. Command objects belong to the set and are bound again for
 * each use, so binding and queueing go together. A global Counter carries state to the bindings,
 * such as how many hits back they are, and must be restored after use.
 */
#include "combat/simulation/commands/ce_visual_command_set.h"

#include "combat/effects/ce_distributor.h"
#include "combat/effects/ce_modifier_instance.h"
#include "combat/effects/ce_receiver.h"
#include "combat/simulation/battle/simulation_command_system.h"
#include "combat/simulation/commands/block_commands.h"
#include "combat/simulation/commands/simulation_command_visualiser.h"
#include "combat/simulation/entities/korvex_entity_base.h"
#include "combat/simulation/korvex_ce_system.h"
#include "combat/simulation/stats/korvex_ce_health.h"
#include "core/studio_debug.h"
#include "engine/reflect/type.h"

namespace Korvex::Combat {

using Engine::IsA;
using Studio::Core::StudioDebug::LogError;

std::vector<CEVisualCommandSet::Command> CEVisualCommandSet::CommandWrapperBase::Commands() const {
    std::vector<Command> commands;
    Collect(commands);
    return commands;
}

void CEVisualCommandSet::CommandWrapperBase::Collect(std::vector<Command>& into) const {
    // A single wrapper adds its command even when it is null, so that Initialise can report it;
    // the other callers skip nulls themselves.
    if (!IsList_) return into.push_back(Command_);
    // Goes depth first, so nested lists flatten in authored order: [a, [b, c], d] gives a, b, c,
    // d.
    for (const CommandWrapperBase& wrapper : CommandWrappers_) wrapper.Collect(into);
}

void CEVisualCommandSet::CommandWrapperBase::Read(const Engine::DataNode& node, Engine::Reader& reader) {
    // The shape of the data decides: a list node becomes nested wrappers, anything else a single
    // command.
    IsList_ = node.IsList();
    if (IsList_) {
        Engine::ReadValue(CommandWrappers_, node, reader);
    } else {
        Engine::ReadValue(Command_, node, reader);
    }
}

void CEVisualCommandSet::CommandWrapperBase::CopyFrom(const CommandWrapperBase& other, Engine::Copier& copier) {
    IsList_ = other.IsList_;
    Engine::CopyValue(Command_, other.Command_, copier);
    Engine::CopyValue(CommandWrappers_, other.CommandWrappers_, copier);
}

auto CEVisualCommandSet::CommandWrapperBase::CommandWrapper(Command command) -> CommandWrapperBase {
    CommandWrapperBase wrapper;
    wrapper.Command_ = std::move(command);
    return wrapper;
}

auto CEVisualCommandSet::CommandWrapperBase::CommandWrapperList(std::vector<CommandWrapperBase> wrappers)
    -> CommandWrapperBase {
    CommandWrapperBase list;
    list.IsList_ = true;
    list.CommandWrappers_ = std::move(wrappers);
    return list;
}

void CEVisualCommandSet::Describe(Engine::Type<CEVisualCommandSet>& type) {
    type.Field("SimulationCommandSystem", &CEVisualCommandSet::SimulationCommandSystem);
    type.Field("SimulationCommandVisualiser", &CEVisualCommandSet::SimulationCommandVisualiser);
    type.Field("CombatEffectSystem", &CEVisualCommandSet::CombatEffectSystem);
    type.Field("DuplicateCriteria", &CEVisualCommandSet::DuplicateCriteria);
    type.Field("RunInParallel", &CEVisualCommandSet::RunInParallel);
    type.Field("GenerateSuccessCommands", &CEVisualCommandSet::GenerateSuccessCommands);
    type.Field("GenerateFailedCommands", &CEVisualCommandSet::GenerateFailedCommands);
    type.Field("DistributorStoredCommands", &CEVisualCommandSet::DistributorStoredCommands);
    type.Field("DistributorReappliedCommands", &CEVisualCommandSet::DistributorReappliedCommands);
    type.Field("DistributorExpiredCommands", &CEVisualCommandSet::DistributorExpiredCommands);
    type.Field("DistributorFailedCommands", &CEVisualCommandSet::DistributorFailedCommands);
    type.Field("ReceiverStoredCommands", &CEVisualCommandSet::ReceiverStoredCommands);
    type.Field("ReceiverReappliedCommands", &CEVisualCommandSet::ReceiverReappliedCommands);
    type.Field("ReceiverExpiredCommands", &CEVisualCommandSet::ReceiverExpiredCommands);
    type.Field("ReceiverFailedCommands", &CEVisualCommandSet::ReceiverFailedCommands);
    type.Field("CommandContainerType", &CEVisualCommandSet::CommandContainerType);
    type.Field("AddressableAssetsToLoad", &CEVisualCommandSet::AddressableAssetsToLoad);
    type.Field("AddressableAssetInstancesToLoad", &CEVisualCommandSet::AddressableAssetInstancesToLoad);
}

CEVisualCommandSet::CEVisualCommandSet() = default;

// Counts back from the newest of `size` entries: with 5 entries and 2 earlier hits the index is 2.
// The result is -1 when the log does not reach back that far, or when another expansion has
// already bound this entry or a later one. Within one expansion several commands may share an
// entry.
int CEVisualCommandSet::EntryShownNow(std::size_t size, const BoundLogEntry& bound) {
    const int index = static_cast<int>(size) - 1 - EarlierHits();
    return index < 0 || (index <= bound.Index && bound.Expansion != CurrentExpansion()) ? -1 : index;
}

// Returns the index from EntryShownNow and records it in `bound`, so that later expansions start
// after it. While BindingTakesEntries() is false the caller still gets the index, but `bound`
// stays unchanged.
int CEVisualCommandSet::BindEntryShownNow(std::size_t size, BoundLogEntry& bound) {
    const int index = EntryShownNow(size, bound);
    const int expansion = CurrentExpansion();
    // The entries up to the latest bound in this expansion stay taken for later ones.
    if (index >= 0 && BindingTakesEntries()) {
        // In a new expansion the mark moves to `index`. Within the same one it does not go back:
        // after 3, binding 2 leaves it at 3.
        bound = {bound.Expansion == expansion ? std::max(bound.Index, index) : index, expansion};
    }
    return index;
}

std::vector<const CEVisualCommandSet::WrapperList*> CEVisualCommandSet::AllLists() const {
    return {&GenerateSuccessCommands,      &GenerateFailedCommands,     &DistributorStoredCommands,
            &DistributorReappliedCommands, &DistributorExpiredCommands, &DistributorFailedCommands,
            &ReceiverStoredCommands,       &ReceiverReappliedCommands,  &ReceiverExpiredCommands,
            &ReceiverFailedCommands};
}

void CEVisualCommandSet::Initialise() {
    // Runs parallel to AllLists(): a list added there needs its name at the same place here, or an
    // error names the wrong list or reads past the array.
    static constexpr const char* ListNames[] = {"GenerateSuccessCommands",    "GenerateFailedCommands",
                                                "DistributorStoredCommands",  "DistributorReappliedCommands",
                                                "DistributorExpiredCommands", "DistributorFailedCommands",
                                                "ReceiverStoredCommands",     "ReceiverReappliedCommands",
                                                "ReceiverExpiredCommands",    "ReceiverFailedCommands"};
    UID = NextID();
    // A missing system is logged but does not stop the setup; Add then returns without binding or
    // queueing.
    if (!SimulationCommandSystem) LogError(fmt::format("SimulationCommandSystem null in: {}", Name()));
    const std::vector<const WrapperList*> lists = AllLists();
    for (size_t list = 0; list < lists.size(); ++list) {
        for (const CommandWrapperBase& wrapper : *lists[list]) {
            for (const Command& command : wrapper.Commands()) {
                if (command) {
                    // GetCommand searches by these ids, so an id taken before this call may no
                    // longer find its command.
                    command->RefreshUID();
                } else {
                    LogError(fmt::format("null command in {} for {}", ListNames[list], Name()));
                }
            }
        }
    }
}

Engine::Task<> CEVisualCommandSet::PreloadAddressableAssets() {
    if (!SimulationCommandVisualiser) co_return;
    co_await SimulationCommandVisualiser->LoadCommandVisualAssetsAsync(AddressableAssetsToLoad,
                                                                       AddressableAssetInstancesToLoad);
}

// Searches nested wrappers too, in the order of AllLists(). The caller gets a plain pointer and no
// ownership; null means that no command has the id.
VisualCommandBase* CEVisualCommandSet::GetCommand(int uid) const {
    for (const WrapperList* list : AllLists()) {
        for (const CommandWrapperBase& wrapper : *list) {
            for (const Command& command : wrapper.Commands()) {
                if (command && command->UID == uid) return command.get();
            }
        }
    }
    return nullptr;
}

void CEVisualCommandSet::Add(VisualCommandBase& command, KorvexEntityBase& origin, KorvexEntityBase& source,
                             KorvexEntityBase& target, KorvexEntityBase* previousTarget) {
    if (!SimulationCommandSystem) return;
    // The for-each markers fail this cast and are queued unbound.
    if (auto* bound = dynamic_cast<CEVisualCommandBase*>(&command)) {
        bound->SetEntities(origin, source, target, previousTarget, CombatEffectSystem.get());
    }
    SimulationCommandSystem->AddCommand(command, *this);
}

// Serves the lists that do not look at modifiers: SetModInstance is not called and
// ActivatingModIndex is not tested.
void CEVisualCommandSet::AddAll(const WrapperList& wrappers, KorvexEntityBase& origin, KorvexEntityBase& source,
                                KorvexEntityBase& target, KorvexEntityBase* previousTarget) {
    for (const CommandWrapperBase& wrapper : wrappers) {
        for (const Command& command : wrapper.Commands()) {
            if (command) Add(*command, origin, source, target, previousTarget);
        }
    }
}

void CEVisualCommandSet::AddPassing(const CommandWrapperBase& wrapper, const ModList& modifiers,
                                    KorvexEntityBase& origin, KorvexEntityBase& source, KorvexEntityBase& target,
                                    KorvexEntityBase* previousTarget) {
    for (const Command& command : wrapper.Commands()) {
        // The test has to come first, because PassesActivation also offers the modifiers to the
        // command, and SetEntities in Add may rely on them.
        if (command && PassesActivation(*command, modifiers)) Add(*command, origin, source, target, previousTarget);
    }
}

namespace {

template <class... Markers>
bool IsAny(const VisualCommandBase& command) {
    return (IsA<Markers>(command) || ...);
}

// Gives null both for a missing carrier and for one without an owning entity; the loops below skip
// such sets.
KorvexEntityBase* OwnerOf(const auto& carrier) {
    return carrier ? carrier->OwningEntity.Get() : nullptr;
}

}  // namespace

void CEVisualCommandSet::ProcessGenerationSet(GenSet& genSet, bool includeGenCommands, bool includeDistCommands) {
    // Comes before any binding, so that EntryShownNow can tell entries bound in this run from
    // those of earlier ones.
    BeginExpansion();
    KorvexEntityBase* generator = genSet.GeneratingEntity.Get();
    if (!generator) return;
    // A failed generation plays its failed commands in place of the success commands and the
    // distributors; the generator fills all the roles.
    if (genSet.FailedCondition && includeGenCommands) {
        return ProcessFailedCondition(GenerateFailedCommands, *genSet.FailedCondition, *generator, *generator,
                                      *generator, generator);
    }
    const int duplicates = DuplicateCriteria ? DuplicateCriteria->GetDuplicationCount(generator) : 0;
    bool body = false;
    for (const CommandWrapperBase& wrapper : GenerateSuccessCommands) {
        // The wrapper after a distributor start is its body. For [start], [x, y], [end] the first
        // sets the flag, the second is expanded for each distributor and the third is queued as
        // usual. A body that is not a list is passed on as null.
        if (body) {
            ProcessDistributionSet(wrapper.IsList() ? &wrapper : nullptr, genSet, duplicates, includeDistCommands);
            body = false;
            continue;
        }
        for (const Command& command : wrapper.Commands()) {
            if (!command) continue;
            if (includeGenCommands) Add(*command, *generator, *generator, *generator, generator);
            // Tested even when the generator's commands are not queued, since the block after the
            // marker must still be found.
            body |= IsAny<CESCParallelForEachDistributorContainerStart, CESCSeriesForEachDistributorContainerStart>(
                *command);
        }
    }
}

void CEVisualCommandSet::ProcessDistributionSet(const CommandWrapperBase* body, GenSet& genSet, int duplicateCount,
                                                bool includeDistCommands) {
    KorvexEntityBase& generator = *genSet.GeneratingEntity;
    KorvexEntityBase* previous = nullptr;
    for (const auto& [distributor, set] : Engine::OrderedMap(genSet.DistributionSets)) {
        KorvexEntityBase* owner = OwnerOf(set->Distributor);
        if (!owner) continue;
        // The first distributor counts as its own predecessor, unlike the first receiver, which
        // has none.
        if (!previous) previous = owner;
        if (!set->StoredModifiers.empty()) AddAll(DistributorStoredCommands, generator, *owner, *owner, previous);

        bool receivers = false;
        bool duplicates = false;
        for (const CommandWrapperBase& wrapper : body ? body->CommandWrappers() : WrapperList()) {
            // The flags refer to the wrapper directly after a receiver start. It is handed over
            // whole, and its commands are not queued for the distributor.
            if (receivers) {
                ProcessReceiverSet(wrapper, genSet, *set);
                receivers = false;
                continue;
            }
            if (duplicates) {
                ProcessDuplicateReceiverSet(wrapper, genSet, *set, duplicateCount);
                receivers = duplicates = false;
                continue;
            }
            for (const Command& command : wrapper.Commands()) {
                if (!command) continue;
                if (auto* bound = dynamic_cast<CEVisualCommandBase*>(command.get())) {
                    // The command is bound even when it will not be queued. The flag keeps such a
                    // binding from taking log entries, and goes back to true at once because it is
                    // global.
                    Engine::Global<Counter>().TakeEntries = includeDistCommands;
                    bound->SetEntities(generator, *owner, *owner, previous, CombatEffectSystem.get());
                    Engine::Global<Counter>().TakeEntries = true;
                }
                if (includeDistCommands && SimulationCommandSystem)
                    SimulationCommandSystem->AddCommand(*command, *this);
                if (IsAny<CESCParallelForEachReceiverContainerStart, CESCSeriesForEachReceiverContainerStart>(
                        *command)) {
                    receivers = true;
                } else if (IsAny<CESCParallelForEachReceiverDuplicateContainerStart,
                                 CESCSeriesForEachReceiverDuplicateContainerStart>(*command)) {
                    duplicates = true;
                }
            }
        }
        if (!set->ExpiredModifiers.empty()) AddAll(DistributorExpiredCommands, generator, *owner, *owner, previous);
        previous = owner;
    }
}

// Does two jobs: it offers the modifiers to the command and tests ActivatingModIndex. With
// modifiers 0 and 2 in the list, a command for 2 or for -1 passes and one for 1 does not.
bool CEVisualCommandSet::PassesActivation(VisualCommandBase& command, const ModList& modifiers) {
    auto* bound = dynamic_cast<CEVisualCommandBase*>(&command);
    if (!bound) return true;
    bool matched = false;
    // Goes on after a match, because a command such as CESCWaitForAnimEvent keeps what the last
    // suitable modifier gave it.
    for (const auto& modifier : modifiers) {
        if (!modifier) continue;
        bound->SetModInstance(*modifier);
        matched |= modifier->EffectModIndex == bound->ActivatingModIndex;
    }
    return bound->ActivatingModIndex == -1 || matched;
}

// Queues for each receiver in turn its stored, applied, reapplied, expired and failed commands.
// These are separate tests, so one receiver can set off several of them.
void CEVisualCommandSet::ProcessReceiverSet(const CommandWrapperBase& commandWrapper, GenSet& genSet,
                                            DistSet& distSet) {
    KorvexEntityBase& generator = *genSet.GeneratingEntity;
    KorvexEntityBase* source = OwnerOf(distSet.Distributor);
    if (!source) return;
    KorvexEntityBase* previous = nullptr;
    for (const auto& [receiver, set] : Engine::OrderedMap(distSet.ReceiverSets)) {
        KorvexEntityBase* target = OwnerOf(set.Receiver);
        if (!target) continue;
        // A stored modifier with a Lifetime() below 1 does not set off the stored commands.
        if (std::ranges::any_of(set.StoredModifiers, [](const auto& mod) { return mod && mod->Lifetime() >= 1; })) {
            AddAll(ReceiverStoredCommands, generator, *source, *target, previous);
        }
        if (!set.AppliedModifiers.empty())
            AddPassing(commandWrapper, set.AppliedModifiers, generator, *source, *target, previous);
        if (!set.ReappliedModifiers.empty()) {
            for (const CommandWrapperBase& wrapper : ReceiverReappliedCommands)
                AddPassing(wrapper, set.ReappliedModifiers, generator, *source, *target, previous);
        }
        if (!set.ExpiredModifiers.empty()) AddAll(ReceiverExpiredCommands, generator, *source, *target, previous);
        if (set.FailCondition) {
            ProcessFailedCondition(ReceiverFailedCommands, *set.FailCondition, generator, *source, *target, previous);
        }
        previous = target;
    }
}

// Plays the block again for the earlier hits of an attack, on receivers that applied modifiers and
// did not fail.
void CEVisualCommandSet::ProcessDuplicateReceiverSet(const CommandWrapperBase& commandWrapper, GenSet& genSet,
                                                     DistSet& distSet, int duplicationCount) {
    KorvexEntityBase& generator = *genSet.GeneratingEntity;
    KorvexEntityBase* source = OwnerOf(distSet.Distributor);
    if (!source) return;
    KorvexEntityBase* previous = nullptr;
    for (const auto& [receiver, set] : Engine::OrderedMap(distSet.ReceiverSets)) {
        KorvexEntityBase* target = OwnerOf(set.Receiver);
        if (!target) continue;
        if (!set.FailCondition && !set.AppliedModifiers.empty()) {
            for (int repeat = 0; repeat < duplicationCount; ++repeat) {
                // Counts down towards the newest hit: for 2 repeats it is 2, then 1. With 5 log
                // entries EntryShownNow then looks at index 2, then 3, which leaves 4 for a pass
                // with no earlier hits.
                Engine::Global<Counter>().EarlierHits = duplicationCount - repeat;
                AddPassing(commandWrapper, set.AppliedModifiers, generator, *source, *target, previous);
            }
            // Without this reset, later bindings would look up entries too far back.
            Engine::Global<Counter>().EarlierHits = 0;
        }
        // A receiver passed over for its failure still counts as the previous target of the next
        // one.
        previous = target;
    }
}

// Queues the commands outside failed blocks and the blocks whose class matches the failure. The
// skip flags live across wrappers, since a block's start and end may lie in different ones.
void CEVisualCommandSet::ProcessFailedCondition(const WrapperList& wrappers, const FailCondition& failCondition,
                                                KorvexEntityBase& origin, KorvexEntityBase& source,
                                                KorvexEntityBase& target, KorvexEntityBase* previousTarget) {
    bool skipParallel = false;
    bool skipSeries = false;
    for (const CommandWrapperBase& wrapper : wrappers) {
        for (const Command& command : wrapper.Commands()) {
            if (!command) continue;
            if (const auto* start = dynamic_cast<const CESCFailedContainerParallelStart*>(command.get())) {
                skipParallel |= !start->Matches(failCondition);
            } else if (const auto* start = dynamic_cast<const CESCFailedContainerSeriesStart*>(command.get())) {
                skipSeries |= !start->Matches(failCondition);
            }
            // The end of a skipped block clears the flag and is dropped like its start, so that
            // the queue keeps matching pairs. If the failure is a miss, a parallel block for
            // another class loses its start, contents and end, and the next command after it
            // plays.
            if (IsA<CESCFailedContainerParallelEnd>(*command) && skipParallel) {
                skipParallel = false;
                continue;
            }
            if (IsA<CESCFailedContainerSeriesEnd>(*command) && skipSeries) {
                skipSeries = false;
                continue;
            }
            if (skipParallel || skipSeries) continue;
            Add(*command, origin, source, target, previousTarget);
        }
    }
}

}  // namespace Korvex::Combat
