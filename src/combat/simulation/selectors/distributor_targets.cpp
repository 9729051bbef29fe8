/*
 * Chooses which entities a combat effect reaches, seen from the entity that owns it. The base
 * class does the shared work: it asks the derived selector for a raw selection, then turns that
 * into distributors, entities or cells. Selectors therefore decide on candidates and leave the
 * test for the dead to the base. They read the current state of the grid and battle, so the same
 * selector can answer differently from one moment to the next.
 */
#include "combat/simulation/selectors/distributor_targets.h"

#include "combat/grid/grid_utilities.h"
#include "combat/simulation/arena/korvex_arena_grid.h"
#include "combat/simulation/battle/combat_simulator.h"
#include "combat/simulation/entities/combatant.h"
#include "combat/simulation/entities/tile.h"
#include "combat/simulation/generators/combatant_generators.h"
#include "combat/simulation/generators/korvex_ce_carriers.h"
#include "combat/simulation/stats/korvex_ce_health.h"

namespace Korvex::Combat {
namespace {

using GridUtilities::DirectionToVector;
using GridUtilities::UpdateOpponentAllyFilter;

// Null for an entity that stands on no cell.
KorvexEntityBase* TileUnder(const KorvexEntityBase& entity) {
    return entity.CurrentCell ? entity.CurrentCell->Tile.Get() : nullptr;
}

// Looks the cell up in the set of indices kept on the attacker and works out no range here, so the
// answer is as current as that set.
bool CanAttackWithoutMoving(const Combatant& attacker, const KorvexEntityBase& target) {
    return target.CurrentCell && attacker.AttackableCellIndicesWithoutMovement.contains(target.CurrentCell->Index);
}

/// The enemies, and then the players, whose health remembers `owner` in that field.
Selection LastTouchedBy(KorvexEntityBase& owner, Engine::Ref<KorvexEntityBase> KorvexCEHealth::* last) {
    // Passing the field as a pointer to member lets one walk serve both the last attacker and the
    // last healer.
    if (!owner.CombatSimulator) return {};
    Selection selection;
    for (const auto* side : {&owner.CombatSimulator->Enemies, &owner.CombatSimulator->Players}) {
        for (const auto& member : *side) {
            // Null members and those without a health component are passed over.
            const KorvexCEHealth* health = member ? member->GetCEComponent<KorvexCEHealth>() : nullptr;
            if (health && health->*last == &owner) selection.push_back(member.Get());
        }
    }
    return selection;
}

}  // namespace

void KorvexDistributorTargetDataBase::Describe(Engine::Type<KorvexDistributorTargetDataBase>& type) {
    type.Field("Include", &KorvexDistributorTargetDataBase::Include);
    type.Field("Exclude", &KorvexDistributorTargetDataBase::Exclude);
    type.Field("BlockedBy", &KorvexDistributorTargetDataBase::BlockedBy);
    type.Field("IncludeDeadEntities", &KorvexDistributorTargetDataBase::IncludeDeadEntities);
}

std::vector<CombatEffects::CEDistributor<KorvexEntityBase>*> KorvexDistributorTargetDataBase::GetTargetDistributors(
    KorvexEntityBase& fromEntity, Generator* callingGenerator) {
    // The raw selection is filtered for eligibility before its distributor components are
    // gathered.
    const std::vector<KorvexCEDistributor*> distributors = Select::ComponentsOf<KorvexCEDistributor>(
        Select::Eligible(GetTargetDistributorEntitiesInternal(fromEntity, callingGenerator), IncludeDeadEntities));
    // A vector of derived pointers does not convert to a vector of base pointers, so the elements
    // are copied across one by one.
    return {distributors.begin(), distributors.end()};
}

Selection KorvexDistributorTargetDataBase::GetTargetEntities(KorvexEntityBase& fromEntity) {
    // No generator is passed, so a selector that depends on its caller has none to work from here.
    return Select::Eligible(GetTargetDistributorEntitiesInternal(fromEntity, nullptr), IncludeDeadEntities);
}

std::vector<ArenaGrid::RangeCellWrapper> KorvexDistributorTargetDataBase::GetRangeCells(KorvexEntityBase& fromEntity) {
    // The selection is not put through the eligibility filter, so IncludeDeadEntities has no
    // influence on the cells.
    return Select::CellsOf(GetTargetDistributorEntitiesInternal(fromEntity, nullptr));
}

Selection DistributorTargets_Self::GetTargetDistributorEntitiesInternal(KorvexEntityBase& owner, Generator*) {
    return {&owner};
}

Selection DistributorTargets_OccupiedTile::GetTargetDistributorEntitiesInternal(KorvexEntityBase& owner, Generator*) {
    // The selection has one element even if the owner stands on no cell, and that element is then
    // null.
    return {TileUnder(owner)};
}

Selection DistributorTargets_Allies::GetTargetDistributorEntitiesInternal(KorvexEntityBase& owner, Generator*) {
    return Select::Allies(owner);
}

Selection DistributorTargets_Team::GetTargetDistributorEntitiesInternal(KorvexEntityBase& owner, Generator*) {
    return Select::Team(owner);
}

Selection DistributorTargets_Opponents::GetTargetDistributorEntitiesInternal(KorvexEntityBase& owner, Generator*) {
    return Select::Opponents(owner);
}

Selection DistributorTargets_Players::GetTargetDistributorEntitiesInternal(KorvexEntityBase& owner, Generator*) {
    // Names the players' side whichever side the owner is on, unlike the selectors for allies and
    // opponents. Without a simulator it is empty.
    return owner.CombatSimulator ? Select::InSimulation(owner.CombatSimulator->Players) : Selection();
}

Selection DistributorTargets_RandomOpponent::GetTargetDistributorEntitiesInternal(KorvexEntityBase& owner, Generator*) {
    Selection picked;
    // The draw is made anew on every call, so asking for entities and then for cells can give two
    // different opponents.
    Select::AddAtRandom(picked, Select::Opponents(owner), 1);
    return picked;
}

Selection DistributorTargets_ClosestSingle::GetTargetDistributorEntitiesInternal(KorvexEntityBase& owner, Generator*) {
    using enum GridEntityCategory;
    // The search itself accepts all categories, and Include and Exclude are tested on its one
    // result. If the closest entity fails them, the selection is empty and the next closest is not
    // tried.
    KorvexEntityBase* closest =
        owner.GridSystem->GetClosestReachableEntity(owner.CurrentCell.Get(), All, BlockedBy, None, None);
    const bool passes = closest && closest->HasCategory(UpdateOpponentAllyFilter(Include, owner)) &&
                        !closest->HasCategory(UpdateOpponentAllyFilter(Exclude, owner));
    return passes ? Selection{closest} : Selection();
}

// Range is required because the selectors that extend this pass it to the grid without a test of
// their own.
void DistributorTargetsInShape::Describe(Engine::Type<DistributorTargetsInShape>& type) {
    type.Extends<KorvexDistributorTargetDataBase>();
    type.Field("Range", &DistributorTargetsInShape::Range, Engine::Required);
    type.Field("Direction", &DistributorTargetsInShape::Direction);
}

void DistributorTargets_GridRangeBased::Describe(Engine::Type<DistributorTargets_GridRangeBased>& type) {
    type.Extends<DistributorTargetsInShape>();
    type.Field("ReturnOccupiedTiles", &DistributorTargets_GridRangeBased::ReturnOccupiedTiles);
}

Selection DistributorTargets_GridRangeBased::GetTargetDistributorEntitiesInternal(KorvexEntityBase& owner, Generator*) {
    // The path search starts at the owner's cell and follows Direction. Include and Exclude are
    // first adjusted to the owner, so that opponent and ally are meant from its side, while
    // BlockedBy is passed as it stands.
    Selection selection = Select::EntitiesOf(owner.GridSystem->GetEntityPathsFromRangeData(
        owner.CurrentCell.Get(), DirectionToVector(Direction, &owner, nullptr), Range.get(),
        UpdateOpponentAllyFilter(Include, owner), UpdateOpponentAllyFilter(Exclude, owner), BlockedBy,
        GridEntityCategory::None, owner.RangeOffsets));
    if (ReturnOccupiedTiles) {
        // Each entity is replaced in place by the tile under it, so the length stays the same: two
        // entities on one cell give that tile twice.
        for (KorvexEntityBase*& entity : selection) entity = TileUnder(*entity);
    }
    return selection;
}

Selection DistributorTargets_GridRangeValidTerminalTiles::GetTargetDistributorEntitiesInternal(KorvexEntityBase& owner,
                                                                                               Generator*) {
    // Here the grid looks for cells where the range could validly be placed and returns the
    // entities from those, using the same adjusted filters as the selector above.
    return owner.GridSystem->GetEntitiesFromValidCellsForRangePlacement(
        Range.get(), DirectionToVector(Direction, &owner, nullptr), UpdateOpponentAllyFilter(Include, owner),
        UpdateOpponentAllyFilter(Exclude, owner), BlockedBy, false);
}

Selection DistributorTargets_InStationaryAttackRange::GetTargetDistributorEntitiesInternal(KorvexEntityBase& owner,
                                                                                           Generator*) {
    // An owner that is not a combatant has no reach, so the cast leaves it watching nobody.
    const auto* watcher = dynamic_cast<Combatant*>(&owner);
    // The candidate is whoever is acting now, so the selection holds one entity at most. It must
    // belong to the watcher's opponents and stand on a cell that the watcher can strike from where
    // it is.
    KorvexEntityBase* acting = owner.CombatSimulator ? owner.CombatSimulator->CurrentCombatEntity.Get() : nullptr;
    // A watcher who has fallen keeps the reach that it had where it stood, and its watch, but strikes nobody.
    const bool inSight = watcher && watcher->InSimulation() && acting && acting->HasCategory(watcher->OpponentFilter) &&
                         CanAttackWithoutMoving(*watcher, *acting);
    return inSight ? Selection{acting} : Selection();
}

void DistributorTargets_LastAttackedBy::Describe(Engine::Type<DistributorTargets_LastAttackedBy>& type) {
    type.Extends<KorvexDistributorTargetDataBase>();
    type.Field("ExcludeOutOfRange", &DistributorTargets_LastAttackedBy::ExcludeOutOfRange);
}

Selection DistributorTargets_LastAttackedBy::GetTargetDistributorEntitiesInternal(KorvexEntityBase& owner, Generator*) {
    const auto* victim = dynamic_cast<Combatant*>(&owner);
    const auto* health = owner.GetCEComponent<KorvexCEHealth>();
    if (!victim || !health || !health->LastAttackerEntity) return {};
    // The reach is measured from the victim to its attacker. With ExcludeOutOfRange off, the
    // attacker is returned at any distance.
    if (ExcludeOutOfRange && !CanAttackWithoutMoving(*victim, *health->LastAttackerEntity)) return {};
    return {health->LastAttackerEntity.Get()};
}

Selection DistributorTargets_LastAttackedBySource::GetTargetDistributorEntitiesInternal(KorvexEntityBase& owner,
                                                                                        Generator*) {
    // The reverse of the selector above: not who struck the owner, but whom the owner struck last.
    // If the owner hits A and B, and somebody else then hits A, only B still remembers the owner.
    return LastTouchedBy(owner, &KorvexCEHealth::LastAttackerEntity);
}

Selection DistributorTargets_LastHealedBySource::GetTargetDistributorEntitiesInternal(KorvexEntityBase& owner,
                                                                                      Generator*) {
    // Works like the attacker search, on the memory of the last healer: a later heal by somebody
    // else takes the entity out of the selection.
    return LastTouchedBy(owner, &KorvexCEHealth::LastHealerEntity);
}

void DistributorTargets_PreviousDistributors::Describe(Engine::Type<DistributorTargets_PreviousDistributors>& type) {
    type.Extends<KorvexDistributorTargetDataBase>();
    type.Field("PreviousGeneratorType", &DistributorTargets_PreviousDistributors::PreviousGeneratorType);
}

Selection DistributorTargets_PreviousDistributors::GetTargetDistributorEntitiesInternal(KorvexEntityBase& owner,
                                                                                        Generator* caller) {
    const auto* combatant = dynamic_cast<Combatant*>(&owner);
    if (!combatant) return {};
    // The caller stands in when the type is None. Any other type replaces it with the owner's own
    // generator of that kind, even if that one is null, and a null generator gives an empty
    // selection.
    const Generator* generator = caller;
    switch (PreviousGeneratorType) {
        case GeneratorType::Perk:
            generator = combatant->PerkGenerator.Get();
            break;
        case GeneratorType::Attack:
            generator = combatant->AttackGenerator.Get();
            break;
        case GeneratorType::Ability:
            generator = combatant->AbilityGenerator.Get();
            break;
        case GeneratorType::TurnEnd:
            generator = combatant->TurnEndGenerator.Get();
            break;
        case GeneratorType::None:
            break;
    }
    // The generator remembers distributors, so these are mapped back to the entities that own
    // them.
    return generator ? Select::OwnersOf(generator->PreviousDistributors) : Selection();
}

void DistributorTargets_Random::Describe(Engine::Type<DistributorTargets_Random>& type) {
    type.Extends<KorvexDistributorTargetDataBase>();
    type.Field("NumberOfTargets", &DistributorTargets_Random::NumberOfTargets);
    type.Field("NumberOfFavouredTargets", &DistributorTargets_Random::NumberOfFavouredTargets);
    type.Field("FavouredTargets", &DistributorTargets_Random::FavouredTargets);
}

// Gathers at most one candidate per cell, then draws the favoured ones first and fills up from all
// of them. Include, BlockedBy and FavouredTargets are used as they stand, with no adjustment to
// the owner's side.
Selection DistributorTargets_Random::GetTargetDistributorEntitiesInternal(KorvexEntityBase& owner, Generator*) {
    Selection candidates;
    Selection favoured;
    for (const Engine::Ref<KorvexGridCell>& cell : owner.GridSystem->Cells()) {
        // Tests the cell's combined categories first, so that one blocking category rules out the
        // whole cell, whoever else is on it.
        if (cell->Deadzone() || !Meets(cell->CurrentCategories(), Include) ||
            Meets(cell->CurrentCategories(), BlockedBy)) {
            continue;
        }
        KorvexEntityBase* candidate = nullptr;
        bool isFavoured = false;
        for (const auto& occupant : cell->OccupyingEntities) {
            if (occupant->HasCategory(BlockedBy)) continue;
            // If several occupants match, the last one in the list becomes the candidate.
            if (occupant->HasCategory(Include)) candidate = occupant.Get();
            // The favour may come from a different occupant than the candidate: it is enough that
            // both share the cell.
            isFavoured |= occupant->HasCategory(FavouredTargets);
        }
        if (candidate) candidates.push_back(candidate);
        // A favoured candidate is in both lists, so it can still be drawn in the second round if
        // the first passes it over.
        if (candidate && isFavoured) favoured.push_back(candidate);
    }
    Selection picked;
    Select::AddAtRandom(picked, favoured, NumberOfFavouredTargets);
    // Subtracts the number actually picked, so a shortage of favoured targets is made up from the
    // rest. With 3 targets of which 2 favoured, and just one favoured candidate found, the first
    // draw gives 1 and the second asks for 2.
    Select::AddAtRandom(picked, candidates, NumberOfTargets - static_cast<int>(picked.size()));
    return picked;
}

}  // namespace Korvex::Combat
