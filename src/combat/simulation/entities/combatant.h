// An entity that takes turns: a hero or an enemy.
//
// It loads in two stages. `LoadAsync` loads what its template defines. The hero factory then binds a hero with
// `SetCharacterInstanceData`, and `LoadInstanceDependentAsync` loads that hero's effects, behaviour and pictures.
#pragma once

#include <set>

#include "combat/grid/range_data.h"
#include "combat/simulation/entities/korvex_entity_base.h"
#include "heroes/ability_category.h"

namespace Engine {
class Sprite;
}

namespace Korvex::Characters {
class CharacterInstanceData;
class CharacterPerkData;
class ScriptableCharacterInitData;
class SynergyData;
}  // namespace Korvex::Characters

namespace Korvex::Combat {

class AbilityGenerator;
class AttackGenerator;
class KorvexCEGenerator;
class KorvexCEHealth;
class KorvexCEMover;
class KorvexCEShield;
class KorvexDistributorTargetDataBase;
class PerkGenerator;

class Combatant : public KorvexEntityBase {
public:
    using Pickers = std::vector<std::shared_ptr<KorvexDistributorTargetDataBase>>;
    using Ranges = std::vector<std::shared_ptr<ArenaGrid::RangeData>>;

    static void Describe(Engine::Type<Combatant>& type);

    Engine::Task<> LoadAsync() override;
    void SetCharacterInstanceData(std::shared_ptr<Characters::CharacterInstanceData> instanceData,
                                  const std::vector<std::shared_ptr<Characters::SynergyData>>& synergies = {});
    Engine::Task<> LoadInstanceDependentAsync();

    /// A hero's visual is left alone: the presenter runs it onto the field.
    void EnterSimilation() override;
    void Unload() override;

    // Previews of acting from `cell`. They write only simulated values, which the caller resets.

    /// The change to the enemy's health and shield together: negative for damage.
    int SimulateAttack(KorvexEntityBase& enemy, KorvexGridCell& cell);
    /// The blow that this combatant, on watch where it stands, strikes at `walker` as it steps into `cell`.
    void SimulateWatchBlow(KorvexEntityBase& walker, KorvexGridCell& cell);
    /// The health that the target would be left with.
    int SimulateShove(KorvexEntityBase& kickable, KorvexGridCell& cell);
    /// The ability aimed at `pickable`. Faces `fromCell` unless told otherwise. A null `cell` is the current one.
    void SimulateAbility(Engine::Ref<KorvexEntityBase> pickable, const KorvexGridCell* fromCell, bool overrideForward,
                         Engine::Vec2i forwardOverride, KorvexGridCell* cell);

    /// Fills the two sets of attackable cells.
    void CacheReachableTiles();
    KorvexEntityBase* FindInAttackRangeTarget(GridEntityCategory exclude);
    bool IsEntityInAttackRange(const KorvexEntityBase& entity);

    /// Who an enemy or a scripted combatant is. Heroes of the team have none.
    Engine::AssetReferenceT<Characters::ScriptableCharacterInitData> ScriptableInitDataRef;
    std::shared_ptr<Characters::ScriptableCharacterInitData> ScriptableCharacterInitData;
    std::shared_ptr<Characters::CharacterInstanceData> CharacterInstanceData;

    Engine::Ref<Combat::AttackGenerator> AttackGenerator;
    Engine::Ref<Combat::AbilityGenerator> AbilityGenerator;
    Engine::Ref<Combat::PerkGenerator> PerkGenerator;
    Engine::Ref<KorvexCEGenerator> TurnEndGenerator;
    /// The shove.
    Engine::Ref<KorvexCEGenerator> InteractGenerator;
    Engine::Ref<KorvexCEGenerator> ForcedToMoveGenerator;
    /// On a hero, the effects of the encounter itself.
    Engine::Ref<KorvexCEGenerator> EncounterGenerator;

    Engine::Ref<Combat::KorvexCEMover> KorvexCEMover;
    Engine::Ref<Combat::KorvexCEHealth> KorvexCEHealth;
    Engine::Ref<Combat::KorvexCEShield> KorvexCEShield;

    /// What each action can pick, and the shapes of those pickers that have one.
    Pickers AttackPicking;
    Pickers AbilityPicking;
    Pickers InteractPicking;
    Ranges AttackRangeData;
    Ranges AbilityRangeData;
    Ranges InteractPickingRangeData;
    /// One for each attack range.
    std::vector<GridEntityCategory> AttackBlockedBy;
    Korvex::AbilityAICategory AbilityAICategory = AbilityAICategory::Positive;

    GridEntityCategory AllyFilter = GridEntityCategory::Ally;
    GridEntityCategory OpponentFilter = GridEntityCategory::Opponent;
    std::set<int> AttackableCellIndicesWithoutMovement;
    std::set<int> AttackableCellIndices;

    std::vector<std::shared_ptr<Characters::CharacterPerkData>> CombatInspectPerks;
    std::shared_ptr<Engine::Sprite> Thumbnail;
    std::shared_ptr<Engine::Sprite> BattleImage;

protected:
    /// A hero's record is the roster's own view of the saved hero, so this takes up what the last fight earned.
    void ReinitialiseValues() override;

private:
    std::array<KorvexCEGenerator*, 7> Generators() const;
    void AddAbilityData();
    void AddPerkData(const std::shared_ptr<Characters::CharacterPerkData>& perkData, int tier);
    void CacheAttackPickingRangeData();
    void CacheAbilityPickingRangeData();
    void CacheInteractPickingRangeData();
    Engine::Task<> LoadPicturesAsync();
    Engine::Task<> LoadBehaviourAsync();
    std::vector<KorvexEntityBase*> EntitiesInAttackRange();
    void AddAttackableCells(KorvexGridCell* from, std::set<int>& indices);
};

}  // namespace Korvex::Combat
