// CharacterFactory: giving a battle's entities their stats.
#include "combat/simulation/entities/combatant.h"
#include "combat/simulation/stats/korvex_ce_health.h"
#include "combat/simulation/stats/korvex_ce_mover.h"
#include "combat/simulation/stats/stat_components.h"
#include "heroes/character_factory.h"
#include "heroes/character_instance_data.h"

namespace Korvex::Characters {

using namespace Combat;
using Engine::Ref;
using Engine::Task;

// The order of the three steps matters: the hero is handed over first, because
// ReinitialiseCombatant returns at once while the entity has no CharacterInstanceData, and the
// stats go in last, after the awaited load.
Task<> CharacterFactory::InitialisePlayerCombatant(Ref<Combatant> combatant,
                                                   std::shared_ptr<CharacterInstanceData> instanceData,
                                                   std::vector<std::shared_ptr<SynergyData>> synergies) {
    // A null hero also arrives from InitialiseCombatantFromScriptableDataAsync when the class
    // could not be loaded; the entity is then left as it was.
    if (!combatant || !instanceData) co_return;
    combatant->SetCharacterInstanceData(instanceData, synergies);
    co_await combatant->LoadInstanceDependentAsync();
    ReinitialiseCombatant(*combatant);
}

Task<> CharacterFactory::InitialiseCombatantFromScriptableDataAsync(Ref<Combatant> combatant, int level) {
    if (!combatant || !combatant->ScriptableCharacterInitData) co_return;
    const auto hero = co_await AsyncGenerateInstanceData(combatant->ScriptableCharacterInitData, level);
    // An authored fighter is given an empty synergy list; from here on it takes the same path as a
    // player's hero.
    co_await InitialisePlayerCombatant(combatant, hero, {});
}

// Copies the hero's stats as they stand and computes none, so they must be up to date before the
// call. GetOrAddCEComponent reuses a component that is already there, which lets this run again on
// the same entity.
void CharacterFactory::ReinitialiseCombatant(Combatant& combatant) {
    if (!combatant.CharacterInstanceData) return;
    const CharacterInstanceData& hero = *combatant.CharacterInstanceData;
    combatant.GetOrAddCEComponent<KorvexCEStrength>().Initialise(hero.Strength);
    combatant.GetOrAddCEComponent<KorvexCEDefense>().Initialise(hero.Defence);
    combatant.GetOrAddCEComponent<KorvexCEDexterity>().Initialise(hero.Dexterity);
    combatant.GetOrAddCEComponent<KorvexCEAccuracy>().Initialise(hero.Accuracy);
    combatant.GetOrAddCEComponent<KorvexCEMover>().Initialise(hero.Movement);
    combatant.GetOrAddCEComponent<KorvexCEHealth>().Initialise(hero.Health);
    combatant.GetOrAddCEComponent<KorvexCEDodge>().Initialise(hero.Dodge);
    combatant.GetOrAddCEComponent<KorvexCECriticalChanceBonus>().Initialise(hero.CriticalChance);
}

}  // namespace Korvex::Characters
