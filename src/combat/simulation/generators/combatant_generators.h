// A combatant's three specialised generators. A template authors no data on them: the hero's set-up adds it.
#pragma once

#include "combat/simulation/generators/korvex_ce_generator.h"

namespace Korvex::Combat {

/// Makes three effects of one data: the attack, a counter-attack, and an overwatch shot at whoever steps into range.
/// The last two are off until a modifier switches them on.
class AttackGenerator : public KorvexCEGenerator {
public:
    static void Describe(Engine::Type<AttackGenerator>& type);

    Engine::Task<> LoadAsync() override;
    void Unload() override;

    /// `generateChance` may be null, for a counter-attack that always comes.
    void EnableCounterAttack(Wrapper::FailCondition generateChance);
    void DisableCounterAttack() { SetDisabled(CounterAttack, true); }
    void EnableOverwatch() { SetDisabled(Overwatch, false); }
    void DisableOverwatch() { SetDisabled(Overwatch, true); }
    /// Whether the owner strikes an opponent who steps into its reach.
    bool IsOnWatch() const;

    /// Shown in place of the attack's own set after a critical hit.
    std::shared_ptr<CEVisualCommandSet> CriticalAttackVisualCommandSet;
    /// Unless authored: the last attacker if it is within reach, and the opponent whose turn it is, likewise.
    AssetReferenceDistributorTargetData CounterAttackTargetDataAssetRef;
    AssetReferenceDistributorTargetData OverwatchTargetDataAssetRef;

private:
    enum Slot : size_t { Attack, CounterAttack, Overwatch };

    void LoadEffectInstanceWrapperDataInternal(Wrapper& wrapper, int dataIndex) override;
    CEVisualCommandSet* GetVisualCommandSet(const Wrapper& wrapper, const Wrapper* parent) const override;
    void SetDisabled(Slot slot, bool disabled);
};

/// Counts the ability's uses. Each phase of its notification condition gives one back.
class AbilityGenerator : public KorvexCEGenerator {
public:
    static constexpr int UnlimitedUses = std::numeric_limits<int>::max();

    void AddAbility(const AbilityEffectGeneratorWrapper& entry);

    Engine::Task<> LoadAsync() override;
    void ResetToInitialValue() override { CurrentAbilityUseCount = MostUses(); }
    void PhaseNotify(CombatEffectPhase phase) override;

    /// The most uses that it can hold; -1 for no limit.
    int AbilityUsePerPhase = 0;
    int CurrentAbilityUseCount = 0;
    /// Gained at the latest refill. The presentation shows it and sets it back to 0.
    int AbilityPointChange = 0;

private:
    void LoadEffectInstanceWrapperDataInternal(Wrapper& wrapper, int dataIndex) override;
    void OnGenerateEnd(Report& report, Wrapper& wrapper, bool distributed, Wrapper* parent) override;
    int MostUses() const { return AbilityUsePerPhase == -1 ? UnlimitedUses : AbilityUsePerPhase; }

    std::vector<AbilityEffectGeneratorWrapper> AbilityEffectGeneratorWrappers;
};

class PerkGenerator : public KorvexCEGenerator {
public:
    void AddPerk(const PerkEffectGeneratorWrapper& entry);

private:
    void LoadEffectInstanceWrapperDataInternal(Wrapper& wrapper, int dataIndex) override;

    std::vector<PerkEffectGeneratorWrapper> PerkEffectGeneratorWrappers;
};

}  // namespace Korvex::Combat
