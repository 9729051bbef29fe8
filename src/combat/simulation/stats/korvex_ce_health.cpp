/*
 * Takes an entity out of the battle when a write leaves its health at 0 or less, and sums the
 * change logs of the running action. `OnPostValueSet` removes the dead entity and writes 0 to the
 * health of its dependants; each of those writes runs the same hook, so deaths spread by
 * recursion. The log methods read `LastChange` and therefore belong right after the write they
 * describe. The logs grow until `OnCombatActionEnd` empties them.
 */
#include "combat/simulation/stats/korvex_ce_health.h"

#include "combat/simulation/battle/combat_simulator.h"
#include "combat/simulation/entities/combatant.h"

namespace Korvex::Combat {
namespace {

/// Sums the entries from `low` to `high`. An outright kill is the largest integer, so the sum saturates.
int Sum(const std::vector<int>& changes, int low = std::numeric_limits<int>::min(),
        int high = std::numeric_limits<int>::max()) {
    int64_t sum = 0;
    for (const int change : changes) sum += change >= low && change <= high ? change : 0;
    return Engine::Saturate(sum);
}

/// Takes the list by copy, since a death may change it. Those already at 0 are left alone: among them are the parts of
/// a big entity, which answer with its health.
template <class Entities>
void KillAll(Entities entities) {
    for (const auto& entity : entities) {
        auto* health = entity ? entity->template GetCEComponent<KorvexCEHealth>() : nullptr;
        // The test also ends cycles: an entity's value is already down when its hook runs, so an
        // ally that would kill it in return passes it by.
        if (health && health->Value() > 0) health->SetValue(0);
    }
}

void KillAllies(KorvexEntityBase& dead) {
    const auto isAlive = [](const auto& entity) { return entity && entity->InSimulation(); };
    // A single listed entity still in the simulation spares all the allies. An empty list spares
    // nobody, and null entries count as dead.
    if (std::ranges::any_of(dead.KillAllAlliesOnDeathUnlessTheseAlive, isAlive)) return;
    if (dynamic_cast<Combatant*>(&dead) && dead.CombatSimulator) KillAll(dead.CombatSimulator->GetAllies(dead));
}

}  // namespace

void KorvexCEHealth::OnCombatActionEnd() {
    LastActionTotalHealthChanges.clear();
    LastActionActualHealthChanges.clear();
    LastActionActualHealthDeaths.clear();
    LastActionHitFlags.clear();
    // The bound entries hold indices into the lists just cleared, so they go back to -1 with them.
    BoundTotalHealthChange = BoundActualHealthChange = BoundHitFlags = {};
    LastActionHealthChangeFlags = HealthChangeFlag::none;
}

int KorvexCEHealth::CurrentHealthPercentage() const {
    // A maximum of 0 would divide by zero. Rounding lets a living entity read 0: 1 of 300 is 0.33
    // percent.
    return MaxValue == 0 ? 0 : Engine::RoundToInt(static_cast<float>(Value()) / MaxValue * 100.0f);
}

int KorvexCEHealth::AccumulatedTotalHealthChange() const {
    return Sum(LastActionTotalHealthChanges);
}

int KorvexCEHealth::AccumulatedActualHealthChange() const {
    return Sum(LastActionActualHealthChanges);
}

int KorvexCEHealth::TotalPositiveHealthChange() const {
    return Sum(LastActionTotalHealthChanges, 0);
}

int KorvexCEHealth::TotalNegativeHealthChange() const {
    return Sum(LastActionTotalHealthChanges, std::numeric_limits<int>::min(), 0);
}

void KorvexCEHealth::LogActualChange(const KorvexEntityBase& entity) {
    // This is the change after clamping: with a minimum of 0, a write of -15 at 10 hit points logs
    // -10.
    LastActionActualHealthChanges.push_back(LastChange());
    LastActionActualHealthDeaths.push_back(!entity.InSimulation());
}

void KorvexCEHealth::LogHitFlags(HealthChangeFlag flags) {
    LastActionHitFlags.push_back(flags);
}

void KorvexCEHealth::OnPostValueSet() {
    if (Value() > 0 || !OwningEntity) return;
    KorvexEntityBase& dead = *OwningEntity;
    // A further write at 0 stops here, so the dependants are not killed a second time.
    if (!dead.InSimulation()) return Engine::Log::Error("DEATH! when already dead! {}", dead.Owner().Name());

    // Removal comes before the cascade, because `KillAllies` on a dependant may ask whether this
    // entity is still in the simulation.
    dead.RemoveFromSimulation();
    if (dead.KillChildrenOnDeath) KillAll(dead.Children);
    if (dead.KillSummonsOnDeath) KillAll(dead.Summons);
    if (dead.KillAllAlliesOnDeath) KillAllies(dead);
}

int KorvexCEShield::AccumulatedActualShieldChange() const {
    return Sum(LastActionActualShieldChanges);
}

void KorvexCEShield::SetValueAndLog(int value) {
    SetValue(value);
    LastActionActualShieldChanges.push_back(LastChange());
}

}  // namespace Korvex::Combat
