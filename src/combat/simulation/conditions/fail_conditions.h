// The rolls and tests that can stop an effect. A generator asks them before it distributes, and a distributor once for
// each receiver; the one that fails is reported, so that the presentation can show a miss or a dodge.
#pragma once

#include "combat/effects/effect_rules.h"
#include "combat/simulation/battle_asset.h"
#include "combat/simulation/korvex_ce_system.h"
#include "combat/simulation/stats/damage_types.h"

namespace Korvex::Combat {

class CombatGlobals;

using CEFailConditionBase = CombatEffects::CEFailCondition<KorvexEntityBase>;

// These tell in which list a condition is meant to stand.
class CEFailConditionGeneratorBase : public CEFailConditionBase {};
class CEFailConditionDistributorBase : public CEFailConditionBase {};
class CEFailConditionReceiverBase : public CEFailConditionBase {};

/// Accuracy and dexterity against the target's dexterity and avoidance.
class CEFailConditionAttackMiss : public CEFailConditionReceiverBase {
public:
    static void Describe(Engine::Type<CEFailConditionAttackMiss>& type);
    bool CheckFailCondition(KorvexEntityBase& source, KorvexEntityBase& destination, CombatEffectPhase phase,
                            bool simulated) override;

    BattleAsset<Combat::CombatGlobals> CombatGlobals;
    bool ForceMiss = false;
    bool ForceHit = false;
};

/// A dodge of d, from 1 up, avoids d + 1 attacks in 100.
class CEFailConditionAttackDodge : public CEFailConditionReceiverBase {
public:
    static void Describe(Engine::Type<CEFailConditionAttackDodge>& type);
    bool CheckFailCondition(KorvexEntityBase& source, KorvexEntityBase& destination, CombatEffectPhase phase,
                            bool simulated) override;

    /// How often in 100 the roll below sends a hit on `destination` aside, for a preview to show.
    int DodgeChance(const KorvexEntityBase& destination) const;

    bool ForceDodge = false;
    bool ForceHit = false;
};

/// Also fails for a target with no immunity component: props and tiles take no statuses.
class CEFailConditionStatusImmunity : public CEFailConditionReceiverBase {
public:
    static void Describe(Engine::Type<CEFailConditionStatusImmunity>& type);
    bool CheckFailCondition(KorvexEntityBase& source, KorvexEntityBase& destination, CombatEffectPhase phase,
                            bool simulated) override;

    Combat::StatusType StatusType = Combat::StatusType::None;
};

/// Fails when a roll from 0 to 100 is above `Chance`.
class CEFailConditionChance : public CEFailConditionBase {
public:
    static void Describe(Engine::Type<CEFailConditionChance>& type);
    bool CheckFailCondition(KorvexEntityBase& source, KorvexEntityBase& destination, CombatEffectPhase phase,
                            bool simulated) override;

    int Chance = 100;
};

/// Never fails by itself: it is what a generation that found nobody reports.
class CEFailConditionZeroDistributors : public CEFailConditionGeneratorBase {
public:
    bool CheckFailCondition(KorvexEntityBase&, KorvexEntityBase&, CombatEffectPhase, bool) override { return false; }
};

/// Carries an effect from its source to its destination. The rules never wait for one.
class CEDeliveryBase : public Engine::Asset {
public:
    virtual Engine::Task<> Deliver(Engine::Ref<KorvexEntityBase> source, Engine::Ref<KorvexEntityBase> destination) = 0;
};

class CEDeliveryInstant : public CEDeliveryBase {
public:
    Engine::Task<> Deliver(Engine::Ref<KorvexEntityBase>, Engine::Ref<KorvexEntityBase>) override { return {}; }
};

}  // namespace Korvex::Combat
