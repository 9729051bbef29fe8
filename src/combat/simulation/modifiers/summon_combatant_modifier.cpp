#include "combat/simulation/modifiers/summon_combatant_modifier.h"

#include "combat/simulation/battle/combat_simulator.h"
#include "combat/simulation/battle/i_combat_visualiser.h"
#include "combat/simulation/entities/combatant.h"
#include "combat/simulation/entities/i_entity_visual.h"
#include "combat/simulation/stats/stat_components.h"
#include "core/core_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "heroes/character_factory.h"
#include "heroes/character_instance_data.h"
#include "heroes/scriptable_character_init_data.h"

namespace Korvex::Combat {
namespace {

int LevelOf(const KorvexEntityBase& entity) {
    const auto* combatant = dynamic_cast<const Combatant*>(&entity);
    return combatant && combatant->CharacterInstanceData ? combatant->CharacterInstanceData->Level : 0;
}

GridEntityCategory SideOf(const KorvexEntityBase& summoner) {
    using enum GridEntityCategory;
    if (summoner.HasCategory(Player)) return Player | BlocksEnemyMovement;
    return summoner.HasCategory(Enemy) ? Enemy | BlocksPlayerMovement : None;
}

}  // namespace

void SummonCombatantModifier::Describe(Engine::Type<SummonCombatantModifier>& type) {
    type.Extends<KorvexModifierBaseData>();
    type.Field("Template", &SummonCombatantModifier::SimulationTemplateAssetRef, Engine::Required);
    type.Field("InitData", &SummonCombatantModifier::InitDataAssetRef, Engine::Required);
    type.Field("MaxSummonCount", &SummonCombatantModifier::MaxSummonCount);
    type.Field("AddSummonToChildren", &SummonCombatantModifier::AddSummonToChildren);
}

Engine::Task<> SummonCombatantModifier::LoadAsync(Engine::Ref<KorvexEntityBase> owningEntity) {
    MaxSummonCount = std::max(MaxSummonCount, 1);
    CombatSimulator = Engine::Scenes().FindComponent<Combat::CombatSimulator>();
    if (!CombatSimulator || !SimulationTemplateAssetRef.IsValid() || !InitDataAssetRef.IsValid()) co_return;
    for (int count = 0; count < MaxSummonCount; ++count) co_await AddToPoolAsync(owningEntity);
}

Engine::Task<> SummonCombatantModifier::AddToPoolAsync(Engine::Ref<KorvexEntityBase> owner) {
    // Under the simulator, so that the summon ends with the battle's scene whichever scene is the active one.
    const Engine::Ref<Combatant> summon =
        co_await SimulationTemplateAssetRef.InstantiateAsync(CombatSimulator->Owner());
    summon->ScriptableInitDataRef = InitDataAssetRef;
    summon->Summoner = owner;
    owner->Summons.push_back(summon);
    if (AddSummonToChildren && owner.As<Combatant>()) {
        summon->Parent = owner;
        owner->Children.push_back(summon);
    }
    co_await CombatSimulator->InitialiseEntity(summon, LevelOf(*owner));
    summon->GridCategories &= ~(GridEntityCategory::Combatant | GridEntityCategory::BlocksAllMovement);

    if (ICombatVisualiser* presenter = CombatSimulator->CombatVisualiser.Get()) {
        const bool isEnemy = owner->HasCategory(GridEntityCategory::Enemy);
        // A loaded picture is linked to its entity before the load completes.
        if (co_await presenter->LoadSummonVisualAsync(summon, isEnemy, true)) {
            if (IEntityVisual* visual = summon->VisualEntity.Get()) {
                visual->FadeOut(true, 0);
                visual->VisualObject().SetActive(false);
            }
        }
    }
    SimulationEntities.push_back({summon});
}

void SummonCombatantModifier::Apply(const Application& applied) {
    if (!CombatSimulator || SimulationEntities.empty()) return;
    PooledSummon& pooled = SimulationEntities[CurrentSummonIndex++ % SimulationEntities.size()];
    Combatant& summon = *pooled.Summon;
    KorvexEntityBase& summoner = applied.Source;

    Recall(summon);
    summon.ResetEntity();
    summon.GridCategories |= SideOf(summoner);
    summon.AllyFilter = GridUtilities::UpdateOpponentAllyFilter(GridEntityCategory::Ally, summon);
    summon.OpponentFilter = GridUtilities::UpdateOpponentAllyFilter(GridEntityCategory::Opponent, summon);
    UpdateSummonStats(summoner, pooled);
    summon.SetPositionAndRotation(applied.Destination.Owner().Position(),
                                  GridUtilities::VectorToQuaternion(summoner.Forward), true);
    summon.Forward = summoner.Forward;

    applied.System().RunPhase(summon, {summon}, CombatEffectPhase::Summoned);
    CombatSimulator->AddRuntimeEntity(summon, &summoner, -1, true);
    SummonsAwaitingVisualEnter.emplace_back(summon);
}

/// Takes a summon that is still in the fight off the board.
void SummonCombatantModifier::Recall(Combatant& summon) const {
    if (std::erase(CombatSimulator->TurnOrder, &summon) == 0) return;
    summon.VacateGridCell(nullptr, false);
    std::erase(CombatSimulator->OpenTurnList, &summon);
}

void SummonCombatantModifier::UpdateSummonStats(KorvexEntityBase& source, PooledSummon& pooled) {
    Characters::CharacterInstanceData& record = *pooled.Summon->CharacterInstanceData;
    const auto renew = [](int& stat, int& held, int bonus) { stat += bonus - std::exchange(held, bonus); };
    renew(record.Strength, pooled.Strength, StatOf<KorvexCESummonStrengthBonus>(source));
    renew(record.Defence, pooled.Defence, StatOf<KorvexCESummonDefenseBonus>(source));
    renew(record.Dexterity, pooled.Dexterity, StatOf<KorvexCESummonDexterityBonus>(source));

    const Engine::Ref factory = Studio::Core::CoreManager::Get<Characters::CharacterFactory>();
    factory->RecalculateStats(record);
    factory->ReinitialiseCombatant(*pooled.Summon);
}

Combatant* SummonCombatantModifier::NextSummonAwaitingVisualEntry() {
    if (SummonsAwaitingVisualEnter.empty()) return nullptr;
    Combatant* summon = SummonsAwaitingVisualEnter.front().Get();
    SummonsAwaitingVisualEnter.pop_front();
    return summon;
}

}  // namespace Korvex::Combat
