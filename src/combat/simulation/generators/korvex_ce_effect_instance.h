// The game's running effects and modifiers. Their generator's wrappers own them.
#pragma once

#include "combat/effects/ce_effect_instance.h"
#include "combat/simulation/generators/korvex_ce_generator_data.h"
#include "combat/simulation/selectors/receiver_targets.h"

namespace Korvex::Combat {

class KorvexCEEffectInstance : public CombatEffects::CEEffectInstance<KorvexEntityBase> {
public:
    explicit KorvexCEEffectInstance(const KorvexCEGeneratorData& data);

    void Unload() override { VisualCommandSet = nullptr; }

    /// Empty when there is no localisation service.
    std::string LocalisedName() const;

    /// Where the effect would land, one record for each cell; valid until the next call. With `usePickedDist` it is
    /// distributed by `fromEntity`, and otherwise by whoever its targeting selects from there.
    const std::vector<RuntimeRangeCellWrapper>& GetRuntimeRangeData(KorvexEntityBase& fromEntity,
                                                                    KorvexEntityBase& sourceEntity,
                                                                    KorvexEntityBase* directionEntity,
                                                                    bool faceFromEntity, bool usePickedDist);

    /// Not normalised.
    static Engine::Vec2i GetAbilityRangeDirection(ArenaGrid::Direction rangeDirection, const KorvexEntityBase* source,
                                                  const KorvexEntityBase* destination, bool faceDestination);

    /// This instance's own copy; null when the effect shows nothing.
    std::shared_ptr<CEVisualCommandSet> VisualCommandSet;
    bool UsePickedTargetDistributor;
    bool FacePickedTargetOnGenerate;

private:
    std::vector<KorvexEntityBase*> DistributorEntities(KorvexEntityBase& fromEntity, KorvexEntityBase* toFace) const;
    void AddRangeCells(const CombatEffects::CEModifierInstance<KorvexEntityBase>& modifier,
                       KorvexReceiverTargetsDataBase& selector, KorvexEntityBase& distributor,
                       KorvexEntityBase& sourceEntity, Engine::Vec2i forward);
    void Merge(const RuntimeRangeCellWrapper& record);

    std::vector<RuntimeRangeCellWrapper> RuntimeRangeData;
};

class KorvexCEModInstance : public CombatEffects::CEModifierInstance<KorvexEntityBase> {
public:
    KorvexCEModInstance(const KorvexCEModInstanceData& entry, KorvexCEEffectInstance& effect)
        : CEModifierInstance(entry, effect), AnimationHandleIndex(entry.AnimationEventIndex) {}

    std::shared_ptr<CEModifierInstance> ShallowCopy() const override {
        return std::make_shared<KorvexCEModInstance>(*this);
    }

    int AnimationHandleIndex;
};

}  // namespace Korvex::Combat
