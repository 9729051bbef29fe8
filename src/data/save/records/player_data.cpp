/*
 * Keeps the player's running stats, and gives the time since the first session and the display
 * name.
 */
#include "data/save/records/player_data.h"

#include "core/core_manager.h"
#include "core/services/i_localisation_manager.h"
#include "core/time/timer_manager.h"
#include "engine/application/globals.h"
#include "engine/base/numbers.h"

namespace Studio::Data::Database {

void PlayerData::AddStat(PlayerStatType type, int value) {
    // The key is the enumerator's name, so renaming an enumerator would start its stat again from
    // 0.
    DatabaseObjectVariable<int>& stat = PlayerStats_.GetOrAdd(Engine::EnumName(type))->StatValue;
    stat.SetValue(Engine::Saturate(int64_t{stat.Value()} + value));
}

int PlayerData::GetStat(PlayerStatType type) const {
    const auto stat = PlayerStats_.TryGetValue(Engine::EnumName(type));
    return stat ? stat->StatValue.Value() : 0;
}

int PlayerData::MinutesSinceFirstSession() const {
    return Engine::ToInt((Core::TimerManager::GetTime() - FirstSessionTime.Value()) / 60.0);
}

const std::string& ProfileData::GetName() {
    // The first read of an empty name draws a numbered one and stores it through `SetName`, so
    // that later reads agree. This is why the getter is not const.
    if (Name_.Value().empty()) {
        SetName(Presentation::Localised("SETTINGS_PLAYER") + std::to_string(Engine::Rng().Range(10'000, 1'000'000)));
    }
    return Name_.Value();
}

}  // namespace Studio::Data::Database
