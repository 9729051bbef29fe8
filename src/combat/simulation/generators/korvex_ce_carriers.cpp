/*
 * Decides whether a stored modifier may be distributed to an entity or lose lifetime on its
 * receiver, and passes the resulting reports on to be shown. Both criteria checks ask whether one
 * of the modifier's linked distributors is owned by the tile of a given cell. The distributor
 * looks back to the receiving entity's last cell, the receiver ahead to the next one. The End
 * hooks share one helper and differ only in its flag.
 */
#include "combat/simulation/generators/korvex_ce_carriers.h"

#include "combat/simulation/arena/korvex_grid_cell.h"
#include "combat/simulation/commands/ce_visual_command_set.h"
#include "combat/simulation/entities/combatant.h"
#include "combat/simulation/entities/tile.h"
#include "combat/simulation/generators/korvex_ce_effect_instance.h"

namespace Korvex::Combat {
namespace {

using ModifierInstance = CombatEffects::CEModifierInstance<KorvexEntityBase>;
using Entities = CombatEffects::EntityList<KorvexEntityBase>;
using Reports = CombatEffects::GenerationSets<KorvexEntityBase>;

// A null cell or a missing list gives false, so an entity with no last or next cell counts as
// coming from, or going to, unlinked ground.
bool IsLinkedTile(const ModifierInstance& modifier, const KorvexGridCell* cell) {
    if (!cell || !modifier.LinkedDistributorList) return false;
    return std::ranges::any_of(*modifier.LinkedDistributorList, [&](const auto& distributor) {
        return distributor && distributor->OwningEntity == cell->Tile;
    });
}

void Show(Reports& reports, bool includeDistCommands) {
    for (auto& [key, report] : reports) {
        const auto* effect = key.Effect.As<KorvexCEEffectInstance>();
        if (!effect || !effect->VisualCommandSet) continue;
        effect->VisualCommandSet->ProcessGenerationSet(report, false, includeDistCommands);
    }
}

}  // namespace

void KorvexCEDistributor::Describe(Engine::Type<KorvexCEDistributor>& type) {
    type.Field("KorvexCESystem", &KorvexCEDistributor::KorvexCESystem);
}

bool KorvexCEDistributor::CheckStoredDistributeCriteria(const ModifierInstance& modifier, KorvexEntityBase* entity,
                                                        KorvexEntityBase& receivingEntity, const Entities&,
                                                        CombatEffectPhase) {
    const CombatEffectCondition& condition = modifier.DistributeCondition;
    // With linked distributors on tiles A and B, an entity whose last cell was A's is refused by
    // B, because A's tile owns a distributor in the list.
    if (condition.Has(CombatEffectCriteria::PrevTileIsNotLinkedDist) &&
        IsLinkedTile(modifier, receivingEntity.LastCell.Get())) {
        return false;
    }
    if (!condition.Has(CombatEffectCriteria::InvolvedCombatantOccupiedTileMatch)) return true;
    // The cast also turns away a null entity, before its cell is read.
    return dynamic_cast<Combatant*>(entity) && entity->CurrentCell == OwningEntity->CurrentCell;
}

void KorvexCEDistributor::OnDistributeStoredModifiersEnd(Reports& sets) {
    Show(sets, true);
}

void KorvexCEDistributor::OnClearExpiredModifiersEnd(Reports& sets) {
    Show(sets, true);
}

void KorvexCEReceiver::Describe(Engine::Type<KorvexCEReceiver>& type) {
    type.Field("KorvexCESystem", &KorvexCEReceiver::KorvexCESystem);
}

bool KorvexCEReceiver::CheckDecrementLifetimeCriteria(const ModifierInstance& modifier, KorvexEntityBase* entity,
                                                      const CombatEffectCondition& condition, const Entities&) {
    // Lifetime is held back only when the criterion is set and the entity's next cell is linked; a
    // null entity lets it count down.
    return !condition.Has(CombatEffectCriteria::NextTileIsNotLinkedDist) || !entity ||
           !IsLinkedTile(modifier, entity->NextCell.Get());
}

void KorvexCEReceiver::OnApplyStoredModifiersEnd(Reports& sets) {
    Show(sets, false);
}

void KorvexCEReceiver::OnClearExpiredModifiersEnd(Reports& sets) {
    Show(sets, false);
}

}  // namespace Korvex::Combat
