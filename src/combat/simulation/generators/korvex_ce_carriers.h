// The game's distributor and receiver. They know about linked tiles, so that walking through one pool of fire counts
// as entering it once, and they hand what their stored modifiers do to the effects' visual command sets.
#pragma once

#include "combat/effects/ce_distributor.h"
#include "combat/effects/ce_receiver.h"
#include "combat/simulation/battle_asset.h"
#include "combat/simulation/korvex_ce_system.h"

namespace Korvex::Combat {

class KorvexCEDistributor : public CombatEffects::CEDistributor<KorvexEntityBase> {
public:
    static void Describe(Engine::Type<KorvexCEDistributor>& type);

    Combat::KorvexCESystem& CESystem() const override { return *KorvexCESystem; }

    BattleAsset<Combat::KorvexCESystem> KorvexCESystem;

private:
    bool CheckStoredDistributeCriteria(const CombatEffects::CEModifierInstance<KorvexEntityBase>& modifier,
                                       KorvexEntityBase* entity, KorvexEntityBase& receivingEntity,
                                       const CombatEffects::EntityList<KorvexEntityBase>& involved,
                                       CombatEffectPhase phase) override;
    void OnDistributeStoredModifiersEnd(CombatEffects::GenerationSets<KorvexEntityBase>& sets) override;
    void OnClearExpiredModifiersEnd(CombatEffects::GenerationSets<KorvexEntityBase>& sets) override;
};

class KorvexCEReceiver : public CombatEffects::CEReceiver<KorvexEntityBase> {
public:
    static void Describe(Engine::Type<KorvexCEReceiver>& type);

    Combat::KorvexCESystem& CESystem() const override { return *KorvexCESystem; }

    BattleAsset<Combat::KorvexCESystem> KorvexCESystem;

private:
    bool CheckDecrementLifetimeCriteria(const CombatEffects::CEModifierInstance<KorvexEntityBase>& modifier,
                                        KorvexEntityBase* entity, const CombatEffectCondition& condition,
                                        const CombatEffects::EntityList<KorvexEntityBase>& involved) override;
    void OnApplyStoredModifiersEnd(CombatEffects::GenerationSets<KorvexEntityBase>& sets) override;
    void OnClearExpiredModifiersEnd(CombatEffects::GenerationSets<KorvexEntityBase>& sets) override;
};

}  // namespace Korvex::Combat
