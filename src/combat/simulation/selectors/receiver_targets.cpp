/*
 * Turns each selector's rule into the receivers that get a modifier. Both GetTargetReceivers
 * overloads pack their arguments into a Query and pass it to ReceiversFor, which asks the subclass
 * for raw entities, filters them and maps them to receiver components. GetRangeCells is a separate
 * path that skips the filter, and some subclasses replace it so that showing cells does not run
 * their selection. Subclasses differ mainly in whether they start from Query.From, Query.Source or
 * both. Of the optional Query fields, only the shape selector reads DirectionOverride and only the
 * chain selector reads Simulated.
 */
#include "combat/simulation/selectors/receiver_targets.h"

#include "combat/grid/grid_utilities.h"
#include "combat/simulation/arena/korvex_arena_grid.h"
#include "combat/simulation/battle/combat_simulator.h"
#include "combat/simulation/entities/combatant.h"
#include "combat/simulation/entities/non_combatant.h"
#include "combat/simulation/generators/korvex_ce_carriers.h"

namespace Korvex::Combat {
namespace {

using RangeCells = KorvexReceiverTargetsDataBase::RangeCells;
using Receivers = KorvexReceiverTargetsDataBase::Receivers;

Selection PreviousReceiversOf(KorvexEntityBase& entity) {
    const auto* distributor = entity.GetCEComponent<KorvexCEDistributor>();
    return distributor ? Select::OwnersOf(distributor->PreviousReceivers) : Selection();
}

}  // namespace

void KorvexReceiverTargetsDataBase::Describe(Engine::Type<KorvexReceiverTargetsDataBase>& type) {
    type.Field("Include", &KorvexReceiverTargetsDataBase::Include);
    type.Field("BlockedBy", &KorvexReceiverTargetsDataBase::BlockedBy);
    type.Field("IncludeDeadEntities", &KorvexReceiverTargetsDataBase::IncludeDeadEntities);
}

Receivers KorvexReceiverTargetsDataBase::GetTargetReceivers(KorvexEntityBase& from, KorvexEntityBase& source,
                                                            bool simulated) {
    return ReceiversFor({.From = from, .Source = source, .Simulated = simulated});
}

Receivers KorvexReceiverTargetsDataBase::GetTargetReceivers(KorvexEntityBase& from, KorvexEntityBase& source,
                                                            ArenaGrid::Direction overrideDirection) {
    return ReceiversFor({.From = from, .Source = source, .DirectionOverride = overrideDirection});
}

RangeCells KorvexReceiverTargetsDataBase::GetRangeCells(KorvexEntityBase& from, KorvexEntityBase& source) {
    // Runs the real selection with Simulated left false, so a subclass that draws at random would
    // draw here too if it did not override this.
    return Select::CellsOf(GetTargetReceiverEntitiesInternal({from, source}));
}

GridEntityCategory KorvexReceiverTargetsDataBase::UpdateFilter(const KorvexEntityBase& entity) const {
    return GridUtilities::UpdateOpponentAllyFilter(Include, entity);
}

Receivers KorvexReceiverTargetsDataBase::ReceiversFor(const Query& query) {
    // Eligible has to run first: it removes null entries, and ComponentsOf dereferences every
    // entity it is given.
    const std::vector<KorvexCEReceiver*> receivers = Select::ComponentsOf<KorvexCEReceiver>(
        Select::Eligible(GetTargetReceiverEntitiesInternal(query), IncludeDeadEntities));
    // A vector of derived pointers does not convert to a vector of base pointers, so the elements
    // are converted one by one.
    return {receivers.begin(), receivers.end()};
}

Selection ReceiverTargets_Distributor::GetTargetReceiverEntitiesInternal(const Query& query) {
    return {&query.From};
}

Selection ReceiverTargets_Self::GetTargetReceiverEntitiesInternal(const Query& query) {
    return {&query.Source};
}

Selection ReceiverTargets_Parent::GetTargetReceiverEntitiesInternal(const Query& query) {
    return {query.Source.Parent ? query.Source.Parent.Get() : &query.Source};
}

Selection ReceiverTargets_Allies::GetTargetReceiverEntitiesInternal(const Query& query) {
    return Select::Allies(query.Source);
}

Selection ReceiverTargets_Team::GetTargetReceiverEntitiesInternal(const Query& query) {
    return Select::Team(query.Source);
}

Selection ReceiverTargets_Opponents::GetTargetReceiverEntitiesInternal(const Query& query) {
    return Select::Opponents(query.Source);
}

RangeCells ReceiverTargets_PreviousReceivers::GetRangeCells(KorvexEntityBase&, KorvexEntityBase& source) {
    return Select::CellsOf(PreviousReceiversOf(source));
}

Selection ReceiverTargets_PreviousReceivers::GetTargetReceiverEntitiesInternal(const Query& query) {
    return PreviousReceiversOf(query.From);
}

RangeCells ReceiverTargets_BetweenTwoPositions::GetRangeCells(KorvexEntityBase& from, KorvexEntityBase& source) {
    RangeCells cells;
    for (const auto& between : from.GridSystem->CellsBetween(*from.CurrentCell, *source.CurrentCell)) {
        cells.push_back({.GridCellPositon = between.Cell->Coordinates, .Absolute = true});
    }
    return cells;
}

Selection ReceiverTargets_BetweenTwoPositions::GetTargetReceiverEntitiesInternal(const Query& query) {
    const KorvexArenaGrid& grid = *query.From.GridSystem;
    // Both entities must stand on a cell, since each CurrentCell is dereferenced untested. Ally
    // and Opponent are resolved from the source's point of view.
    return grid.GetEntitiesFromRangeCells(grid.CellsBetween(*query.From.CurrentCell, *query.Source.CurrentCell),
                                          UpdateFilter(query.Source));
}

void ReceiverTargets_GridRangeBased::Describe(Engine::Type<ReceiverTargets_GridRangeBased>& type) {
    type.Extends<KorvexReceiverTargetsDataBase>();
    type.Field("Range", &ReceiverTargets_GridRangeBased::Range, Engine::Required);
    type.Field("Direction", &ReceiverTargets_GridRangeBased::Direction);
}

RangeCells ReceiverTargets_GridRangeBased::GetRangeCells(KorvexEntityBase&, KorvexEntityBase&) {
    RangeCells cells = Range->GridCellPositions;
    // The list is a copy, so setting the flag on its cells leaves the shared Range as it was.
    for (ArenaGrid::RangeCellWrapper& cell : cells) cell.Absolute = Range->AbsolutePositions;
    return cells;
}

Selection ReceiverTargets_GridRangeBased::GetTargetReceiverEntitiesInternal(const Query& query) {
    KorvexEntityBase& from = query.From;
    const bool overridden = query.DirectionOverride != ArenaGrid::Direction::None;
    // An override is taken as it stands, without an entity to turn it by; the configured Direction
    // is resolved against the distributor.
    const Engine::Vec2i forward = GridUtilities::DirectionToVector(overridden ? query.DirectionOverride : Direction,
                                                                   overridden ? nullptr : &from, nullptr);
    // The shape is centred on the distributor, but the filter is resolved for the source, so the
    // two may belong to different sides.
    return Select::EntitiesOf(from.GridSystem->GetEntityPathsFromRangeData(
        from.CurrentCell.Get(), forward, Range.get(), UpdateFilter(query.Source), GridEntityCategory::None, BlockedBy,
        GridEntityCategory::None, from.RangeOffsets));
}

void ReceiverTargets_Random::Describe(Engine::Type<ReceiverTargets_Random>& type) {
    type.Extends<KorvexReceiverTargetsDataBase>();
    type.Field("NumberOfTargets", &ReceiverTargets_Random::NumberOfTargets);
}

RangeCells ReceiverTargets_Random::GetRangeCells(KorvexEntityBase& from, KorvexEntityBase&) {
    // Shows just the distributor's cell; the base version would make a random draw of its own,
    // unrelated to the one that later picks the receivers.
    return Select::CellsOf({&from});
}

Selection ReceiverTargets_Random::GetTargetReceiverEntitiesInternal(const Query& query) {
    Selection candidates;
    for (const Engine::Ref<KorvexGridCell>& cell : query.From.GridSystem->Cells()) {
        // One BlockedBy category rules out the whole cell, even if another occupant matches
        // Include.
        if (!Meets(cell->CurrentCategories(), Include) || Meets(cell->CurrentCategories(), BlockedBy)) continue;
        for (const auto& occupant : cell->OccupyingEntities) {
            if (occupant->HasCategory(Include)) candidates.push_back(occupant.Get());
        }
    }
    Selection picked;
    // The draw comes before ReceiversFor filters, so fewer than NumberOfTargets may remain.
    Select::AddAtRandom(picked, candidates, NumberOfTargets);
    return picked;
}

void ReceiverTargets_SelectionAndOthers::Describe(Engine::Type<ReceiverTargets_SelectionAndOthers>& type) {
    type.Extends<KorvexReceiverTargetsDataBase>();
    type.Field("NumberOfOthersToSelect", &ReceiverTargets_SelectionAndOthers::NumberOfOthersToSelect);
    type.Field("ChanceReductionPerSelected", &ReceiverTargets_SelectionAndOthers::ChanceReductionPerSelected);
    type.Field("MaxDistanceBetween", &ReceiverTargets_SelectionAndOthers::MaxDistanceBetween);
}

RangeCells ReceiverTargets_SelectionAndOthers::GetRangeCells(KorvexEntityBase& from, KorvexEntityBase&) {
    return Select::CellsOf({&from});
}

Selection ReceiverTargets_SelectionAndOthers::GetTargetReceiverEntitiesInternal(const Query& query) {
    Selection chain{&query.From};
    // A simulated query stops before any roll, so it gives the same answer each time and leaves
    // CurrentChance alone.
    if (query.Simulated) return chain;

    const Selection candidates = ChainCandidates(query.From);
    const float falloff = (100 - ChanceReductionPerSelected) * 0.01f;
    // The reduction already applies to the first leap: with ChanceReductionPerSelected at 25 the
    // chances run 75, 56.25, then about 42.2 percent.
    CurrentChance = falloff * 100.0f;
    // Capped by the number of candidates: 5 wanted with 2 available gives at most 2 rolls, and no
    // candidates gives none.
    for (int left = std::min<int>(NumberOfOthersToSelect, candidates.size()); left > 0;
         --left, CurrentChance *= falloff) {
        // The roll comes before the search for a target, and one failed roll ends the chain,
        // whoever is still in reach.
        if (CurrentChance < Engine::Rng().Range(0, 100)) break;
        Selection inReach = candidates;
        // Distance is measured from the latest link, not from the start. With a limit of 2, an
        // entity 4 away from the distributor can still be reached through a link that is 2 away
        // from both.
        std::erase_if(inReach, [&](const KorvexEntityBase* candidate) {
            return std::ranges::count(chain, candidate) > 0 ||
                   (MaxDistanceBetween >= 1 &&
                    GridUtilities::DistanceTo(*candidate->CurrentCell, *chain.back()->CurrentCell) >
                        MaxDistanceBetween);
        });
        if (inReach.empty()) break;
        // Appending to the chain makes the pick its last link, which the next round measures from.
        Select::AddAtRandom(chain, inReach, 1);
    }
    return chain;
}

Selection ReceiverTargets_SelectionAndOthers::ChainCandidates(KorvexEntityBase& from) const {
    // An empty list leaves the chain with the distributor alone.
    if (!from.CombatSimulator || !dynamic_cast<Combatant*>(&from)) return {};
    Selection candidates = Select::Allies(from);
    // Include is consulted only for props; allies are candidates whatever it holds.
    if (!Engine::HasAll(Include, GridEntityCategory::Prop)) return candidates;
    for (KorvexEntityBase* prop : Select::InSimulation(from.CombatSimulator->NonCombatants)) {
        if (prop->HasCategory(GridEntityCategory::Damageable)) candidates.push_back(prop);
    }
    return candidates;
}

}  // namespace Korvex::Combat
