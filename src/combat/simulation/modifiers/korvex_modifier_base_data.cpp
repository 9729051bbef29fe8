/*
 * Gives the game's modifiers their common frame. ApplyModifier bundles one delivery into an
 * Application and hands it to Preview or Apply, where the derived modifiers do their work. The
 * class also marks the entity that distributes a modifier with grid categories, and runs the
 * phases that follow a death. Modifiers reach the effect system through the Application.
 */
#include "combat/simulation/modifiers/korvex_modifier_base_data.h"

#include "combat/effects/ce_generator.h"
#include "combat/simulation/arena/korvex_grid_cell.h"
#include "combat/simulation/combat_globals.h"
#include "combat/simulation/entities/korvex_entity_base.h"
#include "engine/render/resources/texture.h"

namespace Korvex::Combat {

KorvexModifierBaseData::KorvexModifierBaseData(ModifierCategory category, ModifierEffectCategory buffType) {
    Category = category;
    BuffType = buffType;
}

void KorvexModifierBaseData::Describe(Engine::Type<KorvexModifierBaseData>& type) {
    type.Extends<ModifierBaseData>();
    type.Field("CombatGlobals", &KorvexModifierBaseData::CombatGlobals);
    type.Field("StoredModifierImage", &KorvexModifierBaseData::StoredModifierImage);
    type.Field("StoredModifierDescription", &KorvexModifierBaseData::StoredModifierDescription, Engine::NameIn("Text"));
    type.Field("DistributorStoredCategories", &KorvexModifierBaseData::DistributorStoredCategories);
}

void KorvexModifierBaseData::ApplyModifier(KorvexEntityBase& source, KorvexEntityBase& destination, Instance& instance,
                                           CombatEffectPhase phase, bool simulated) {
    // Instance is held by reference, so what a modifier writes to AppliedValue is still there when
    // the strip reads it.
    const Application application{source, destination, instance, phase};
    simulated ? Preview(application) : Apply(application);
}

void KorvexModifierBaseData::StoreModifierOnDistributorInternal(KorvexEntityBase& distributorEntity, Instance&) {
    distributorEntity.GridCategories |= DistributorStoredCategories;
    // Comes after the change, so that the cell works from the new set. An entity without a cell
    // only keeps the flags.
    if (distributorEntity.CurrentCell) distributorEntity.CurrentCell->RefreshCategories();
}

void KorvexModifierBaseData::StripDistributorModifierInternal(KorvexEntityBase& distributorEntity, Instance&, bool) {
    distributorEntity.GridCategories &= ~DistributorStoredCategories;
    if (distributorEntity.CurrentCell) distributorEntity.CurrentCell->RefreshCategories();
}

// Every phase here runs on the dead entity, with the killer, parent or summoner handed over as the
// other party. Its own Death comes first. A summon that also has a parent goes through all three.
void KorvexModifierBaseData::RunDeathPhases(const Application& applied, KorvexEntityBase& killer) {
    KorvexEntityBase& dead = applied.Destination;
    applied.System().RunPhase(dead, {killer}, CombatEffectPhase::Death);
    if (dead.Parent) applied.System().RunPhase(dead, {dead.Parent}, CombatEffectPhase::ChildDeath);
    if (dead.Summoner) applied.System().RunPhase(dead, {dead.Summoner}, CombatEffectPhase::SummonDeath);
}

CombatEffects::CombatEffectSystem<KorvexEntityBase>& KorvexModifierBaseData::Application::System() const {
    // The instance must have its Generator, through which the system is reached.
    return Instance.Generator->CESystem();
}

int KorvexModifierBaseData::Application::Amount() const {
    // Rounds to the nearest: 7.6 gives 8.
    return Engine::RoundToInt(Instance.Value);
}

}  // namespace Korvex::Combat
