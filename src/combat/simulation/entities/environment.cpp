/*
 * Loads and unloads a piece of scenery together with its optional generator, and lets it change
 * the movement costs of the cell it is placed on.
 */
#include "combat/simulation/entities/environment.h"

#include "combat/simulation/generators/korvex_ce_generator.h"

namespace Korvex::Combat {

void Environment::Describe(Engine::Type<Environment>& type) {
    type.Extends<KorvexEntityBase>();
    type.Field("PathingWeightOverride", &Environment::PathingWeightOverride);
    type.Field("StepCostOverride", &Environment::StepCostOverride);
    type.Field("Generator", &Environment::Generator);
}

Engine::Task<> Environment::LoadAsync() {
    co_await KorvexEntityBase::LoadAsync();
    if (Generator) co_await Generator->LoadAsync();
}

void Environment::Unload() {
    KorvexEntityBase::Unload();
    if (Generator) Generator->Unload();
}

void Environment::OccupyGridInitial() {
    KorvexEntityBase::OccupyGridInitial();
    // The base placement can leave the entity without a cell, and then there is nothing to
    // override. It runs first so that the values below have the last word.
    if (!CurrentCell) return;
    if (PathingWeightOverride > 0) CurrentCell->SetPathingWeight(PathingWeightOverride);
    if (StepCostOverride > 0) CurrentCell->SetStepCost(StepCostOverride);
}

}  // namespace Korvex::Combat
