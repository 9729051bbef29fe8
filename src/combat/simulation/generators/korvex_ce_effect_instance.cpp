/*
 * Builds a running effect from its authored data and works out which cells it would cover.
 * GetRuntimeRangeData clears one shared buffer, then pairs each distributor with each modifier,
 * resolves the direction of the shape and lets AddRangeCells turn the shape into grid cells. Merge
 * folds every cell into the buffer, so overlapping shapes add to one record. The entities passed
 * in are read, except that the forward of the starting entity is changed for a moment while
 * distributors are selected.
 */
#include "combat/simulation/generators/korvex_ce_effect_instance.h"

#include "combat/effects/ce_distributor.h"
#include "combat/effects/ce_generator.h"
#include "combat/effects/ce_receiver.h"
#include "combat/grid/grid_utilities.h"
#include "combat/simulation/arena/korvex_arena_grid.h"
#include "combat/simulation/commands/ce_visual_command_set.h"
#include "combat/simulation/entities/korvex_entity_base.h"
#include "core/services/i_localisation_manager.h"

namespace Korvex::Combat {
namespace {

using Engine::Vec2i;

/// The cell of a big entity that its shapes are laid out from.
Vec2i PivotOffset(const KorvexEntityBase& entity) {
    Vec2i pivot;
    for (const Vec2i& offset : entity.RangeOffsets) {
        // Favours low x and high y. With the pivot starting at (0,0), offsets (0,0), (1,0), (0,1),
        // (1,1) give (0,1). Either test alone is enough to replace the pivot, so where no single
        // offset is best in both, the order of RangeOffsets decides.
        if (offset.x < pivot.x || offset.y > pivot.y) pivot = offset;
    }
    return pivot;
}

}  // namespace

// EffectAssetRef is read without a test, and the base is built from data.EffectInstance, which the
// data's OnLoaded connects to that effect. The data must therefore have been loaded first.
KorvexCEEffectInstance::KorvexCEEffectInstance(const KorvexCEGeneratorData& data)
    : CEEffectInstance(data.EffectInstance),
      UsePickedTargetDistributor(data.EffectAssetRef->UsePickedTargetDistributor),
      FacePickedTargetOnGenerate(data.EffectAssetRef->FacePickedTargetOnGenerate) {
    if (!data.VisualCommandSet) return;
    VisualCommandSet = Engine::Clone(*data.VisualCommandSet);
    VisualCommandSet->Initialise();
}

std::string KorvexCEEffectInstance::LocalisedName() const {
    return Studio::Presentation::Localised(LocID);
}

const std::vector<RuntimeRangeCellWrapper>& KorvexCEEffectInstance::GetRuntimeRangeData(
    KorvexEntityBase& fromEntity, KorvexEntityBase& sourceEntity, KorvexEntityBase* directionEntity,
    bool faceFromEntity, bool usePickedDist) {
    RuntimeRangeData.clear();
    // A picked distributor is used as it is, without running the targeting. Otherwise the
    // direction entity is passed on only when facing is asked for, as null means that the current
    // forward is kept.
    const Selection distributors = usePickedDist
                                       ? Selection{&fromEntity}
                                       : DistributorEntities(fromEntity, faceFromEntity ? directionEntity : nullptr);
    for (KorvexEntityBase* distributor : distributors) {
        for (const auto& modifier : ModifierInstances) {
            auto* selector = dynamic_cast<KorvexReceiverTargetsDataBase*>(modifier->ReceiverTargetData.get());
            // A modifier whose selector is missing or of another type adds no cells and does not
            // stop the others.
            if (!selector || modifier->ExcludeFromRangeCaching) continue;
            const auto* shape = dynamic_cast<ReceiverTargets_GridRangeBased*>(selector);
            const Vec2i direction = GetAbilityRangeDirection(shape ? shape->Direction : Direction::None, &sourceEntity,
                                                             directionEntity, faceFromEntity);
            AddRangeCells(*modifier, *selector, *distributor, sourceEntity, GridUtilities::Normalise(direction));
        }
    }
    return RuntimeRangeData;
}

Vec2i KorvexCEEffectInstance::GetAbilityRangeDirection(Direction rangeDirection, const KorvexEntityBase* source,
                                                       const KorvexEntityBase* destination, bool faceDestination) {
    switch (rangeDirection) {
        case Direction::SourceForward:
            if (!source) return {};
            // Facing the destination makes forward mean the line towards it, so a preview can aim
            // at a target that the source has not turned to yet.
            if (destination && faceDestination) rangeDirection = Direction::SourceToDestination;
            break;
        case Direction::DestinationForward:
            if (!destination) return {};
            break;
        case Direction::SourceBackward:
            return {};
        default:
            break;
    }
    return GridUtilities::DirectionToVector(rangeDirection, source, destination);
}

Selection KorvexCEEffectInstance::DistributorEntities(KorvexEntityBase& fromEntity, KorvexEntityBase* toFace) const {
    const Vec2i forward = fromEntity.Forward;
    // The selectors are handed the entity itself, so it is turned for the length of the loop and
    // put back afterwards. A return added in between would leave the entity facing the wrong way
    // after a mere query.
    if (toFace) fromEntity.Forward = GridUtilities::GetNormalisedGridDirectionToEntity(&fromEntity, toFace);
    Selection entities;
    for (const auto& selector : DistributorTargetingData) {
        // An entity chosen by two selectors is listed twice. That does no harm to the range data,
        // since Merge folds the repeated cells together.
        std::ranges::copy(Select::OwnersOf(selector->GetTargetDistributors(fromEntity, nullptr)),
                          std::back_inserter(entities));
    }
    fromEntity.Forward = forward;
    return entities;
}

void KorvexCEEffectInstance::AddRangeCells(const CombatEffects::CEModifierInstance<KorvexEntityBase>& modifier,
                                           KorvexReceiverTargetsDataBase& selector, KorvexEntityBase& distributor,
                                           KorvexEntityBase& sourceEntity, Vec2i forward) {
    // No value means that nothing can block the shape, so all its cells are reachable. An empty
    // selection is different: the shape can be blocked and reached nobody, so none are.
    std::optional<Selection> reached;
    if (selector.BlockedBy != ArenaGrid::GridEntityCategory::None) {
        reached = Select::OwnersOf(
            selector.GetTargetReceivers(distributor, sourceEntity, GridUtilities::VectorToDirection(forward)));
    }
    const auto* shape = dynamic_cast<ReceiverTargets_GridRangeBased*>(&selector);
    // Moves the turning point to the middle of the centre block. A CenterSize of 1 gives 0 and
    // leaves the pivot alone; a size of 2 gives 0.5, which takes a pivot offset of (0,1) to (0.5,
    // 0.5).
    const float halfCentre = shape ? (shape->Range->CenterSize - 1) * 0.5f : 0.0f;
    const Vec2i offset = PivotOffset(distributor);
    const Engine::Vec2 pivot = Engine::Vec2(offset) + Engine::Vec2(halfCentre, -halfCentre);
    const ArenaGrid::GridEntityCategory filter = selector.UpdateFilter(modifier.Source());
    const KorvexArenaGrid& grid = *distributor.GridSystem;

    for (const ArenaGrid::RangeCellWrapper& place : selector.GetRangeCells(distributor, sourceEntity)) {
        if (place.RangeCellType == ArenaGrid::RangeCellType::CellOnly) continue;
        // Absolute places are already grid positions, so only relative ones get the pivot offset
        // and the rotation.
        KorvexGridCell* cell =
            place.Absolute
                ? grid.GetGridCell(place.GridCellPositon)
                : grid.GetGridCellRelative(*distributor.CurrentCell, place.GridCellPositon + offset, pivot, forward);
        if (!cell) continue;
        // Only the CurrentCell of a reached entity is compared, not the other cells that a big
        // entity may cover.
        const bool reachable =
            !reached || std::ranges::any_of(*reached, [&](auto* entity) { return entity->CurrentCell == cell; });
        Merge({.Cell = cell,
               .GridEntityCategories = filter,
               .BuffCategory = modifier.ModifierData->BuffType,
               .Targetable = reachable && Meets(cell->CurrentCategories(), filter),
               .Reachable = reachable});
    }
}

// Flags only ever gain, and Negative wins over any other category. An unreachable record merged
// with a reachable Negative one becomes reachable and Negative, and a later record of another
// category leaves it so. Otherwise the first category stays.
void KorvexCEEffectInstance::Merge(const RuntimeRangeCellWrapper& record) {
    const auto held = std::ranges::find(RuntimeRangeData, record);
    if (held == RuntimeRangeData.end()) return RuntimeRangeData.push_back(record);
    if (record.BuffCategory == CombatEffects::ModifierEffectCategory::Negative)
        held->BuffCategory = record.BuffCategory;
    held->Reachable |= record.Reachable;
    held->Targetable |= record.Targetable;
    held->GridEntityCategories |= record.GridEntityCategories;
}

}  // namespace Korvex::Combat
