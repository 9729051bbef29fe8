/*
 * Makes the game's effect and modifier instances for the generic generator and answers its hooks
 * about picks, criteria and visuals. PickedEntity is the state that the hooks share: an override
 * selector may fill it when it is empty, the distributor choice and the opening turn read it, and
 * the end of a generation clears it. A preview swaps in its own pick and then restores the old
 * one. The criteria only read the board, either as it stands or with simulated positions.
 */
#include "combat/simulation/generators/korvex_ce_generator.h"

#include "combat/grid/grid_utilities.h"
#include "combat/simulation/arena/korvex_grid_cell.h"
#include "combat/simulation/battle/simulation_command_system.h"
#include "combat/simulation/commands/ce_visual_command_set.h"
#include "combat/simulation/commands/movement_commands.h"
#include "combat/simulation/conditions/fail_conditions.h"
#include "combat/simulation/entities/combatant.h"
#include "combat/simulation/generators/korvex_ce_carriers.h"

namespace Korvex::Combat {
namespace {

// An empty list counts as all dead, so an entity that never had children or summons meets the
// matching criterion.
template <class Entities>
bool AllDead(const Entities& entities) {
    return std::ranges::all_of(entities, [](const auto& entity) { return entity->HasFlag(EntityFlag::Dead); });
}

}  // namespace

void KorvexCEGenerator::Describe(Engine::Type<KorvexCEGenerator>& type) {
    type.Field("KorvexCESystem", &KorvexCEGenerator::KorvexCESystem);
    type.Field("GeneratorAssetRefs", &KorvexCEGenerator::GeneratorAssetRefs);
    type.Field("NotificationCondition", &KorvexCEGenerator::NotificationCondition);
}

KorvexCEEffectInstance* KorvexCEGenerator::FirstEffect() const {
    return EffectInstanceWrappers.empty() ? nullptr : &KorvexEffectInstance(*EffectInstanceWrappers.front());
}

auto KorvexCEGenerator::CombatGeneratorDataAssets() const -> std::vector<std::shared_ptr<Data>> {
    // A vector of derived pointers does not convert to a vector of base pointers, so each pointer
    // is converted through the iterators. Both vectors then share the same data.
    return {GeneratorAssetRefs.begin(), GeneratorAssetRefs.end()};
}

std::vector<CombatEffects::SubGenerateDataWrapper<KorvexEntityBase>> KorvexCEGenerator::AdditionSubDataWrappers()
    const {
    std::vector<CombatEffects::SubGenerateDataWrapper<KorvexEntityBase>> additions;
    for (const auto& added : AdditionalSubGeneratorData) {
        additions.push_back({added.SubGenerateData(), added.GenerateFailConditionOverrides});
    }
    return additions;
}

auto KorvexCEGenerator::CreateNewEffectInstance(const Data& data) const -> std::shared_ptr<Effect> {
    // The cast is unchecked. It holds because GeneratorAssetRefs and the sub-generator entries can
    // only refer to KorvexCEGeneratorData; another kind of data let in here would be read as the
    // wrong type.
    return std::make_shared<KorvexCEEffectInstance>(static_cast<const KorvexCEGeneratorData&>(data));
}

std::shared_ptr<CombatEffects::CEModifierInstance<KorvexEntityBase>> KorvexCEGenerator::CreateNewModifierInstance(
    const CombatEffects::CEModInstanceData<KorvexEntityBase>& entry, Effect& effect) const {
    // Relies on the entries coming from KorvexCEEffectData, whose ModifierInstances hands out
    // pointers to KorvexCEModInstanceData.
    return std::make_shared<KorvexCEModInstance>(static_cast<const KorvexCEModInstanceData&>(entry),
                                                 static_cast<KorvexCEEffectInstance&>(effect));
}

auto KorvexCEGenerator::ZeroDistributorFailCondition() const -> Wrapper::FailCondition {
    return std::make_shared<CEFailConditionZeroDistributors>();
}

Engine::Task<> KorvexCEGenerator::LoadGeneratorDataInternal(std::shared_ptr<Data> data) {
    const auto& visuals = static_cast<KorvexCEGeneratorData&>(*data).VisualCommandSet;
    return visuals ? visuals->PreloadAddressableAssets() : Engine::Task<>();
}

/// These criteria replace the test of the phase; they do not narrow it.
void KorvexCEGenerator::AdditionalCheckGenerateCriteria(bool& passes, KorvexEntityBase* entity,
                                                        const CombatEffectCondition& condition, bool simulated) const {
    using enum CombatEffectCriteria;
    if (condition.Has(InvolvedCombatantOccupiedTileMatch)) passes = IsStoodOnBy(entity, simulated);
    // The criteria below need an entity. Without one, the result so far stands.
    if (!entity) return;
    if (condition.Has(NoLiveChildren)) {
        passes = AllDead(entity->Children);
        // Leaving here keeps a living child decisive. Otherwise the summons test would overwrite
        // the failure when both criteria are set.
        if (!passes) return;
    }
    if (condition.Has(NoLiveSummons)) passes = AllDead(entity->Summons);
}

bool KorvexCEGenerator::IsStoodOnBy(const KorvexEntityBase* entity, bool simulated) const {
    if (!dynamic_cast<const Combatant*>(entity)) return false;
    const auto standsHere = [&](const KorvexEntityBase& part) {
        // Only the visitor's cell is simulated; the owner is always taken where it stands now. A
        // combatant previewed onto the owner's cell therefore matches before it has moved.
        return (simulated ? part.SimulatedCell : part.CurrentCell) == OwningEntity->CurrentCell;
    };
    // Children that are not independent count as parts of the body, so a big combatant matches
    // when just one such part is on the cell. An independent child does not count for its parent.
    return standsHere(*entity) || std::ranges::any_of(entity->Children, [&](const auto& child) {
               return !IsIndependent(child->ChildMode) && standsHere(*child);
           });
}

void KorvexCEGenerator::SimulatePicked(KorvexEntityBase& entity, Engine::Ref<KorvexEntityBase> pickable,
                                       CombatEffectPhase phase) {
    const Engine::Ref<KorvexEntityBase> acting = std::exchange(PickedEntity, std::move(pickable));
    Simulate(&entity, {&entity}, phase);
    // Put back after the call, whatever Simulate has left in PickedEntity.
    PickedEntity = acting;
}

bool KorvexCEGenerator::SetPickedEntityByWrapperOverride(Wrapper& wrapper) {
    const auto& selector = wrapper.Instance->PickedEntityOverrideTargetData;
    // An existing pick wins over the selector, and an effect without a selector needs no pick to
    // succeed. The only failure is a selector that finds nobody, and PickedEntity then stays null.
    // Of several targets, the first is taken.
    if (!selector || PickedEntity) return true;
    const Selection targets = selector->GetTargetEntities(*OwningEntity);
    if (!targets.empty()) PickedEntity = targets.front();
    return !targets.empty();
}

auto KorvexCEGenerator::GetDistributorsOverride(const Wrapper& wrapper) const -> DistributorList {
    if (!PickedEntity || !KorvexEffectInstance(wrapper).UsePickedTargetDistributor) return {};
    // A picked entity that has no distributor component gives the same empty list as having no
    // override at all.
    auto* distributor = PickedEntity->GetCEComponent<KorvexCEDistributor>();
    return distributor ? DistributorList{distributor} : DistributorList();
}

void KorvexCEGenerator::OnGenerateStart(Wrapper& wrapper, Wrapper* parent) {
    const KorvexCEEffectInstance& effect = KorvexEffectInstance(wrapper);
    // Sub-generations have a parent and do not turn the owner again. The pick is tested here
    // because it is what the owner turns to.
    if (parent || !PickedEntity || !effect.VisualCommandSet || !effect.FacePickedTargetOnGenerate) return;

    KorvexEntityBase& owner = *OwningEntity;
    // Read before FaceEntity changes Forward, since the command's direction is worked out from
    // both the new and the old facing.
    const Engine::Vec2i before = owner.Forward;
    GridUtilities::FaceEntity(&owner, PickedEntity.Get());
    SimulationCommandFace turn(&owner, GridUtilities::VectorToDirection(owner.Forward, before));
    owner.SimulationCommandSystem->AddCommand(turn, *effect.VisualCommandSet);
}

void KorvexCEGenerator::OnGenerateEnd(Report& report, Wrapper& wrapper, bool distributed, Wrapper* parent) {
    CEGenerator::OnGenerateEnd(report, wrapper, distributed, parent);
    // Cleared whether or not anything was distributed, so a failed action cannot leave its pick to
    // the next one. The visual command set runs after this, so it can no longer read the pick from
    // the generator.
    PickedEntity = nullptr;
    if (CEVisualCommandSet* visuals = GetVisualCommandSet(wrapper, parent))
        visuals->ProcessGenerationSet(report, true, true);
}

// The parent is ignored here, so a sub-generation is shown by its own effect's set; an override
// may choose by the parent instead.
CEVisualCommandSet* KorvexCEGenerator::GetVisualCommandSet(const Wrapper& wrapper, const Wrapper*) const {
    return KorvexEffectInstance(wrapper).VisualCommandSet.get();
}

}  // namespace Korvex::Combat
