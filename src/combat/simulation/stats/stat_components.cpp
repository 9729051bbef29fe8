/*
 * Holds the stat code that does more than store a number: the record of the last target, the
 * alignment flag, and the tables of bonuses, immunities and weaknesses. Removal from a table
 * undoes one earlier addition and keeps the entry, so several sources can share a key.
 */
#include "combat/simulation/stats/stat_components.h"

#include "combat/simulation/arena/korvex_grid_cell.h"
#include "combat/simulation/entities/korvex_entity_base.h"

namespace Korvex::Combat {
namespace {

EntityFlag FlagOf(CharacterAlignment alignment) {
    switch (alignment) {
        case CharacterAlignment::Chaos:
            return EntityFlag::Chaos;
        case CharacterAlignment::Order:
            return EntityFlag::Order;
        case CharacterAlignment::Might:
            return EntityFlag::Might;
        case CharacterAlignment::None:
            break;
    }
    return {};
}

}  // namespace

void KorvexCEStrength::RecordTarget(KorvexEntityBase& target) {
    LastAttackedEntity = target;
    LastAttackedCellIndex = target.CurrentCell ? target.CurrentCell->Index : -1;
}

void KorvexCEAlignment::OnPostValueSet() {
    if (!OwningEntity) return;
    // The old flag goes first, so a change from Chaos to Order leaves Order alone. `None` maps to
    // no flag and only clears.
    OwningEntity->EntityFlags = (OwningEntity->EntityFlags & ~FlagOf(PreviousValue)) | FlagOf(Value());
}

void KorvexCEResistDeath::Describe(Engine::Type<KorvexCEResistDeath>& type) {
    type.Extends<KorvexCEComponentValueBase>();
    type.Field("ResistMechanism", &KorvexCEResistDeath::ResistMechanism);
}

void KorvexCEDamageBonuses::ResetToInitialValue() {
    KorvexCEComponentValueBase::ResetToInitialValue();
    Bonuses.clear();
}

void KorvexCEDamageBonuses::RemoveDamageBonus(EntityFlag flag, float value) {
    // Bonuses of 0.2 and 0.1 on one flag leave about 0.1 once the first is removed.
    if (float* bonus = Bonuses.Find(flag)) *bonus -= value;
}

void KorvexCEStatusImmunity::ResetToInitialValue() {
    KorvexCEComponentValueBase::ResetToInitialValue();
    Immunities.clear();
}

void KorvexCEStatusImmunity::RemoveImmunity(StatusType status) {
    // With two sources, removing one leaves a count of 1 and the immunity holds. Each call needs
    // an earlier `AddImmunity`.
    if (int* sources = Immunities.Find(status)) --*sources;
}

void KorvexCEWeakness::RemoveWeakness(DamageType type, float value) {
    if (float* weakness = Weaknesses.Find(type)) *weakness -= value;
}

}  // namespace Korvex::Combat
