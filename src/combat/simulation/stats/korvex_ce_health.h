// Hit points and the shield in front of them. Both log the changes of the running action, because the rules finish an
// action before the presentation begins to show it.
#pragma once

#include "combat/simulation/stats/damage_types.h"
#include "combat/simulation/stats/korvex_ce_component_base.h"

namespace Korvex::Combat {

/// The latest entry of a change log that the presentation has bound a command to, and the expansion of a command set
/// that bound it. Another expansion finds the entry taken, so no change is shown twice.
struct BoundLogEntry {
    int Index = -1;
    int Expansion = -1;
};

/// A write of 0 takes the entity out of the battle, along with whoever dies with it.
class KorvexCEHealth : public KorvexCEComponentIntMinMaxValue {
public:
    /// Stands in `LastActionActualHealthChanges` for a death that no damage caused.
    static constexpr int OutrightKill = std::numeric_limits<int>::max();

    void OnCombatActionEnd() override;

    int CurrentHealthPercentage() const;
    int AccumulatedTotalHealthChange() const;
    int AccumulatedActualHealthChange() const;
    int TotalPositiveHealthChange() const;
    int TotalNegativeHealthChange() const;

    /// Logs what the latest write did, and whether `entity` has left the battle.
    void LogActualChange(const KorvexEntityBase& entity);
    /// Logs how one hit landed or was avoided, so that each hit of an action is shown with its own outcome.
    void LogHitFlags(HealthChangeFlag flags);

    Engine::Ref<KorvexEntityBase> LastHealerEntity;
    Engine::Ref<KorvexEntityBase> LastAttackerEntity;
    /// Of the latest damage only.
    HealthChangeFlag LastActionHealthChangeFlags = HealthChangeFlag::none;
    /// Before the shield and the limits. Not every change writes all three logs, so their indices do not line up.
    std::vector<int> LastActionTotalHealthChanges;
    std::vector<int> LastActionActualHealthChanges;
    std::vector<bool> LastActionActualHealthDeaths;
    /// One entry for each hit, landed or avoided, in the order they came.
    std::vector<HealthChangeFlag> LastActionHitFlags;
    BoundLogEntry BoundTotalHealthChange;
    BoundLogEntry BoundActualHealthChange;
    BoundLogEntry BoundHitFlags;

protected:
    void OnPostValueSet() override;
};

class KorvexCEShield : public KorvexCEComponentValueBase<int> {
public:
    void OnCombatActionEnd() override {
        LastActionActualShieldChanges.clear();
        BoundActualShieldChange = {};
    }

    int AccumulatedActualShieldChange() const;
    void SetValueAndLog(int value);

    std::vector<int> LastActionActualShieldChanges;
    BoundLogEntry BoundActualShieldChange;
};

}  // namespace Korvex::Combat
