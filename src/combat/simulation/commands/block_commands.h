// The markers that open and close blocks in a command set's lists. The runner plays what lies between a start and its
// end in series or in parallel; the for-each markers also make the set repeat the block for every distributor, every
// receiver or every further hit, and a failed block plays only for a failure of its class.
#pragma once

#include "combat/simulation/commands/ce_visual_command_base.h"

namespace Korvex::Combat {

// Gives the markers types of their own with next to no behaviour; their meaning lies in the
// interfaces they inherit and in the checks that CEVisualCommandSet makes for them. The plain and
// failed markers build on CEVisualCommandBase and are bound like other commands, while the
// for-each markers skip that step. The set repeats the wrapper that follows the one holding a
// for-each start, so the two must stay next to each other in the authored list.
class CESCContainerParallelStart : public VisualCommand<CESCContainerParallelStart, CEVisualCommandBase>,
                                   public IParallelContainerStart {};
class CESCContainerSeriesStart : public VisualCommand<CESCContainerSeriesStart, CEVisualCommandBase>,
                                 public ISeriesContainerStart {};
class CESCContainerParallelEnd : public VisualCommand<CESCContainerParallelEnd, CEVisualCommandBase>,
                                 public IContainerEnd {};
class CESContainerSeriesEnd : public VisualCommand<CESContainerSeriesEnd, CEVisualCommandBase>, public IContainerEnd {};

/// Names the class of failure, such as "CEFailConditionAttackMiss", for which the block plays.
class FailedContainerStart {
public:
    bool Matches(const Engine::Object& failCondition) const;

    // Must equal the name under which the failure's class is registered.
    std::string FailConditionType;
};

// When the name does not match, the set drops this marker, the commands up to the next parallel
// failed end, and that end too, so that no lone start or end is queued.
class CESCFailedContainerParallelStart : public VisualCommand<CESCFailedContainerParallelStart, CEVisualCommandBase>,
                                         public IParallelContainerStart,
                                         public FailedContainerStart {
public:
    static void Describe(Engine::Type<CESCFailedContainerParallelStart>& type);
};
// Has a skip flag of its own in the set, so the series failed end must close it, not the parallel
// one.
class CESCFailedContainerSeriesStart : public VisualCommand<CESCFailedContainerSeriesStart, CEVisualCommandBase>,
                                       public ISeriesContainerStart,
                                       public FailedContainerStart {
public:
    static void Describe(Engine::Type<CESCFailedContainerSeriesStart>& type);
};
class CESCFailedContainerParallelEnd : public VisualCommand<CESCFailedContainerParallelEnd, CEVisualCommandBase>,
                                       public IContainerEnd {};
class CESCFailedContainerSeriesEnd : public VisualCommand<CESCFailedContainerSeriesEnd, CEVisualCommandBase>,
                                     public IContainerEnd {};

/// A for-each marker is never bound to entities.
template <class Self>
class ForEachMarker : public VisualCommand<Self> {
public:
    // The set's cast to CEVisualCommandBase fails for these markers, so they are queued without
    // SetEntities and pass the activation test whatever the modifiers.
    ForEachMarker() : VisualCommand<Self>(-1) {}
};

// Looked for in GenerateSuccessCommands. The wrapper after it must be a list, or its command does
// not play.
class CESCParallelForEachDistributorContainerStart : public ForEachMarker<CESCParallelForEachDistributorContainerStart>,
                                                     public IParallelContainerStart {};
// Looked for inside a distributor's block; the wrapper after it is expanded for each receiver that
// applied modifiers.
class CESCParallelForEachReceiverContainerStart : public ForEachMarker<CESCParallelForEachReceiverContainerStart>,
                                                  public IParallelContainerStart {};
// The wrapper after it is repeated by the generator's duplicate count: a count of 2 gives two
// passes for each receiver that applied modifiers and did not fail.
class CESCParallelForEachReceiverDuplicateContainerStart
    : public ForEachMarker<CESCParallelForEachReceiverDuplicateContainerStart>,
      public IParallelContainerStart {};
class CESCSeriesForEachDistributorContainerStart : public ForEachMarker<CESCSeriesForEachDistributorContainerStart>,
                                                   public ISeriesContainerStart {};
class CESCSeriesForEachReceiverContainerStart : public ForEachMarker<CESCSeriesForEachReceiverContainerStart>,
                                                public ISeriesContainerStart {};
class CESCSeriesForEachReceiverDuplicateContainerStart
    : public ForEachMarker<CESCSeriesForEachReceiverDuplicateContainerStart>,
      public ISeriesContainerStart {};

// The expansion goes by the start marker and the position of the wrapper after it; the end marker
// is there to close the container in the queue.
class CESCParallelForEachDistributorContainerEnd : public ForEachMarker<CESCParallelForEachDistributorContainerEnd>,
                                                   public IContainerEnd {};
class CESCParallelForEachReceiverContainerEnd : public ForEachMarker<CESCParallelForEachReceiverContainerEnd>,
                                                public IContainerEnd {};
class CESCParallelForEachReceiverDuplicateContainerEnd
    : public ForEachMarker<CESCParallelForEachReceiverDuplicateContainerEnd>,
      public IContainerEnd {};
class CESCSeriesForEachDistributorContainerEnd : public ForEachMarker<CESCSeriesForEachDistributorContainerEnd>,
                                                 public IContainerEnd {};
class CESCSeriesForEachReceiverContainerEnd : public ForEachMarker<CESCSeriesForEachReceiverContainerEnd>,
                                              public IContainerEnd {};
class CESCSeriesForEachReceiverDuplicateContainerEnd
    : public ForEachMarker<CESCSeriesForEachReceiverDuplicateContainerEnd>,
      public IContainerEnd {};

}  // namespace Korvex::Combat
