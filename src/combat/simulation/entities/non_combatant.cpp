/*
 * Lists the fields of a prop and its numbers for the engine, and loads and unloads its generator
 * along with the base entity.
 */
#include "combat/simulation/entities/non_combatant.h"

#include "combat/simulation/generators/korvex_ce_generator.h"

namespace Korvex::Combat {

void ScriptableEntityInitData::Describe(Engine::Type<ScriptableEntityInitData>& type) {
    type.Field("Strength", &ScriptableEntityInitData::Strength);
    type.Field("Defence", &ScriptableEntityInitData::Defence);
    type.Field("Dexterity", &ScriptableEntityInitData::Dexterity);
}

void NonCombatant::Describe(Engine::Type<NonCombatant>& type) {
    type.Extends<KorvexEntityBase>();
    type.Field("InitData", &NonCombatant::InitData);
    type.Field("Generator", &NonCombatant::Generator, Engine::Required);
}

Engine::Task<> NonCombatant::LoadAsync() {
    co_await KorvexEntityBase::LoadAsync();
    // The base has finished loading by now. Generator is used without a null test here and in
    // Unload, so it has to be set.
    co_await Generator->LoadAsync();
}

void NonCombatant::Unload() {
    KorvexEntityBase::Unload();
    Generator->Unload();
}

}  // namespace Korvex::Combat
