/*
 * Decides when a daily reward may be claimed and which authored month is being played, and loads
 * that month's hero for the calendar. The save holds only the id of the month, which is looked up
 * in `Master` on each request. The calendar writes a claim into the record and then calls
 * `RefreshDailyLoginData`, which moves on once the hero day is past. `CanClaim` and `RotateMonths`
 * take everything they need as arguments.
 */
#include "economy/daily_login/daily_login_system.h"

#include "core/feature_controller.h"
#include "core/time/timer_manager.h"
#include "data/save/i_database_manager.h"
#include "economy/daily_login/daily_login_data.h"
#include "engine/reflect/type.h"
#include "heroes/character_factory.h"
#include "heroes/character_instance_data.h"
#include "heroes/scriptable_character_init_data.h"

namespace Korvex::Economy {

using Studio::Core::CoreManager;
namespace TimerManager = Studio::Core::TimerManager;

void DailyLoginMonth::Describe(Engine::Type<DailyLoginMonth>& type) {
    type.Field("CharacterReward", &DailyLoginMonth::CharacterReward, Engine::Required);
    type.Field("Rewards", &DailyLoginMonth::Rewards);
}

void DailyLoginMaster::Describe(Engine::Type<DailyLoginMaster>& type) {
    type.Field("Months", &DailyLoginMaster::Months);
}

void DailyLoginSystem::Describe(Engine::Type<DailyLoginSystem>& type) {
    type.Field("Master", &DailyLoginSystem::Master, Engine::Required);
}

void DailyLoginSystem::OnListenerDestroy() {
    // The manager may already be gone when the scene is torn down.
    if (CoreManager::Instance()) CoreManager::DeregisterCoreGameplaySystem(this);
}

std::shared_ptr<DailyLoginData> DailyLoginSystem::Data() const {
    auto* database = CoreManager::DB();
    return database ? database->Get<DailyLoginData>() : nullptr;
}

bool DailyLoginSystem::CanClaim(const DailyLoginData& data, const DailyLoginMonth* month, double startOfDay) {
    if (data.ID_.Value().empty() || !month) return false;
    // The extra one is the hero day: with 27 rewards, indices 0 to 27 can be claimed and 28 means
    // that the month is over.
    if (data.NextClaimIndex_.Value() >= static_cast<int>(month->Rewards.size()) + 1) return false;
    // Strictly earlier, so a claim made exactly at midnight counts for the day that begins then.
    return data.LastClaimedTime_.Value() < startOfDay;
}

bool DailyLoginSystem::CanClaimReward() const {
    if (!FeatureController::IsFeatureUnlocked(Feature::DailyLogin)) return false;
    const auto data = Data();
    return data && CanClaim(*data, GetCurrentMonth().get(), TimerManager::StartOfDay());
}

double DailyLoginSystem::TimeUntilAvailable() {
    return TimerManager::StartOfNextDay() - TimerManager::GetTime();
}

std::shared_ptr<DailyLoginMonth> DailyLoginSystem::GetCurrentMonth() const {
    const auto data = Data();
    if (!data || !Master || data->ID_.Value().empty()) return nullptr;
    for (const auto& month : Master->Months)
        if (month && month->ID == data->ID_.Value()) return month;
    return nullptr;
}

// An unfinished month is left untouched. A finished one is recorded, and the record then moves to
// the first authored month not yet completed, with the index back at 0. When none is left the id
// stays empty, which closes the calendar through `CanClaim`.
bool DailyLoginSystem::RotateMonths(DailyLoginData& data, const DailyLoginMaster& master) {
    const std::string current = data.ID_.Value();
    const auto named =
        std::ranges::find_if(master.Months, [&](const auto& month) { return month && month->ID == current; });
    if (!current.empty() && named != master.Months.end()) {
        if (data.NextClaimIndex_.Value() < static_cast<int>((*named)->Rewards.size()) + 1) return false;
        data.CompletedMonths.AddAndWrap(current);
    }
    // An id that names no authored month is dropped without counting as finished.
    data.ID_.SetValue("");
    data.NextClaimIndex_.SetValue(0);
    for (const auto& month : master.Months) {
        if (month && !data.CompletedMonths.ContainsValue(month->ID)) {
            data.ID_.SetValue(month->ID);
            break;
        }
    }
    return true;
}

void DailyLoginSystem::RefreshDailyLoginData() {
    const auto data = Data();
    if (!data || !Master) return;
    if (RotateMonths(*data, *Master)) CoreManager::DB()->PushDataChanges();
}

Engine::Task<> DailyLoginSystem::LoadNewCharacter() {
    // Dropped before the load, so the old hero is not offered while the new one is on its way.
    Character.reset();
    const auto month = GetCurrentMonth();
    if (!month) co_return;
    auto& factory = CoreManager::Require<Characters::CharacterFactory>();
    Character = co_await factory.AsyncGenerateInstanceData(month->CharacterReward, 0);
}

Engine::Task<> DailyLoginSystem::UnloadStateData(State::DailyLogin) {
    Character.reset();
    co_return;
}

}  // namespace Korvex::Economy
