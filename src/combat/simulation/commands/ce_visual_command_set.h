// The authored presentation of one combat effect: lists of visual commands for each outcome of the effect. After each
// phase of the effect the set expands its lists against what happened into the command buffer, binding each command
// to the entities of its use. Marker commands repeat parts of a list for every distributor, every receiver and every
// further hit.
//
// Each effect instance owns its own copy, so that one instance's bindings never disturb another's.
#pragma once

#include "combat/effects/generation_set.h"
#include "combat/simulation/commands/ce_visual_command_base.h"
#include "engine/application/globals.h"
#include "engine/assets/asset.h"
#include "engine/assets/asset_reference.h"
#include "engine/async/task.h"

namespace Korvex::Combat {

struct BoundLogEntry;
class KorvexEntityBase;
class SimulationCommandSystem;
class SimulationCommandVisualiser;

ENGINE_ENUM(CEVisualCommandContainerType, Series, Parallel, SeriesDist, ParallelDist, SeriesRec, ParallelRec,
            SeriesRecDup, ParallelRecDup, SeriesGen, ParallelGen, SeriesFailed, ParallelFailed);

class CEVisualCommandSet : public Engine::Asset {
public:
    using Command = std::shared_ptr<VisualCommandBase>;
    using GenSet = CombatEffects::GenerationSet<KorvexEntityBase>;
    using DistSet = CombatEffects::DistributionSet<KorvexEntityBase>;

    /// One command, or a list of further wrappers. Written as a command, or as a YAML list.
    class CommandWrapperBase {
    public:
        /// Depth first through nested lists.
        std::vector<Command> Commands() const;
        bool IsList() const { return IsList_; }
        const std::vector<CommandWrapperBase>& CommandWrappers() const { return CommandWrappers_; }

        void Read(const Engine::DataNode& node, Engine::Reader& reader);
        void CopyFrom(const CommandWrapperBase& other, Engine::Copier& copier);

        static CommandWrapperBase CommandWrapper(Command command);
        static CommandWrapperBase CommandWrapperList(std::vector<CommandWrapperBase> wrappers);

    private:
        void Collect(std::vector<Command>& into) const;

        bool IsList_ = false;
        Command Command_;
        std::vector<CommandWrapperBase> CommandWrappers_;
    };
    using WrapperList = std::vector<CommandWrapperBase>;

    static void Describe(Engine::Type<CEVisualCommandSet>& type);
    /// A key of the command buffer that nobody else uses.
    static int NextID() { return Engine::Global<Counter>().Next++; }
    /// Numbers the expansions of all sets. Commands bound in one expansion, and their repeats, share the log entries
    /// they show; a later expansion does not show those entries again.
    static int CurrentExpansion() { return Engine::Global<Counter>().Expansion; }
    static void BeginExpansion() { ++Engine::Global<Counter>().Expansion; }
    /// False while commands are bound only to keep their state and will not be added: they then take no entry.
    static bool BindingTakesEntries() { return Engine::Global<Counter>().TakeEntries; }
    /// How many hits before a receiver's latest the commands bound now show: a further-hit block shows the hits that
    /// came before the last one, the earliest first, and leaves the last one to the receiver block.
    static int EarlierHits() { return Engine::Global<Counter>().EarlierHits; }
    /// The entry of a change log of `size` entries that the commands bound now show: the latest, or as many hits before
    /// it as `EarlierHits`; -1 when there is none or an earlier expansion has bound it to a command that it added.
    static int EntryShownNow(std::size_t size, const BoundLogEntry& bound);
    /// The same, and records the entry as bound by this expansion when the binding takes entries.
    static int BindEntryShownNow(std::size_t size, BoundLogEntry& bound);

    CEVisualCommandSet();

    void Initialise();
    Engine::Task<> PreloadAddressableAssets();
    void ProcessGenerationSet(GenSet& genSet, bool includeGenCommands, bool includeDistCommands);

    VisualCommandBase* GetCommand(int uid) const;
    template <class T>
    T* GetCommand() const {
        for (const CommandWrapperBase& wrapper : GenerateSuccessCommands) {
            for (const Command& command : wrapper.Commands()) {
                const VisualCommandBase* found = command.get();
                if (found && typeid(*found) == typeid(T)) return static_cast<T*>(command.get());
            }
        }
        return nullptr;
    }

    int UID = -1;
    std::shared_ptr<Combat::SimulationCommandSystem> SimulationCommandSystem;
    std::shared_ptr<Combat::SimulationCommandVisualiser> SimulationCommandVisualiser;
    std::shared_ptr<KorvexCESystem> CombatEffectSystem;
    std::shared_ptr<CEVisualCommandDuplicateCriteriaBase> DuplicateCriteria;
    bool RunInParallel = false;
    WrapperList GenerateSuccessCommands;
    WrapperList GenerateFailedCommands;
    WrapperList DistributorStoredCommands;
    WrapperList DistributorReappliedCommands;
    WrapperList DistributorExpiredCommands;
    WrapperList DistributorFailedCommands;
    WrapperList ReceiverStoredCommands;
    WrapperList ReceiverReappliedCommands;
    WrapperList ReceiverExpiredCommands;
    WrapperList ReceiverFailedCommands;
    CEVisualCommandContainerType CommandContainerType = CEVisualCommandContainerType::Series;
    std::vector<Engine::AssetReference> AddressableAssetsToLoad;
    std::vector<int> AddressableAssetInstancesToLoad;

private:
    struct Counter {
        /// 0 is the buffer's shared set.
        int Next = 1;
        int Expansion = 0;
        bool TakeEntries = true;
        int EarlierHits = 0;
    };
    using ModList = CombatEffects::ModifierList<KorvexEntityBase>;
    using ReceiverSet = CombatEffects::ReceiverSet<KorvexEntityBase>;
    using FailCondition = CombatEffects::CEFailCondition<KorvexEntityBase>;

    void ProcessDistributionSet(const CommandWrapperBase* body, GenSet& genSet, int duplicateCount,
                                bool includeDistCommands);
    void ProcessReceiverSet(const CommandWrapperBase& commandWrapper, GenSet& genSet, DistSet& distSet);
    void ProcessDuplicateReceiverSet(const CommandWrapperBase& commandWrapper, GenSet& genSet, DistSet& distSet,
                                     int duplicationCount);
    void ProcessFailedCondition(const WrapperList& wrappers, const FailCondition& failCondition,
                                KorvexEntityBase& origin, KorvexEntityBase& source, KorvexEntityBase& target,
                                KorvexEntityBase* previousTarget);

    /// Binds the command to the entities of its use, unless it is a for-each marker, and adds it to the buffer.
    void Add(VisualCommandBase& command, KorvexEntityBase& origin, KorvexEntityBase& source, KorvexEntityBase& target,
             KorvexEntityBase* previousTarget);
    void AddAll(const WrapperList& wrappers, KorvexEntityBase& origin, KorvexEntityBase& source,
                KorvexEntityBase& target, KorvexEntityBase* previousTarget);
    /// Adds those of the wrapper's commands that should play for the modifiers.
    void AddPassing(const CommandWrapperBase& wrapper, const ModList& modifiers, KorvexEntityBase& origin,
                    KorvexEntityBase& source, KorvexEntityBase& target, KorvexEntityBase* previousTarget);
    /// Offers each modifier to the command; true when it should play for them.
    static bool PassesActivation(VisualCommandBase& command, const ModList& modifiers);
    std::vector<const WrapperList*> AllLists() const;
};

}  // namespace Korvex::Combat
